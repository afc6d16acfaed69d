// The correlation tests: Pearson's R (t), two coefficients compared
// (Fisher's z), Kendall's tau of paired data and of a contingency table.
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// PEART: [R, t, P, Q, two-sided]; samples of different sizes are the shape
// error "PEART"; R = 1 gives t = MAXPOS and R = -1 t = MAXNEG.
harray *_pearson(const harray *x, const harray *y, int16_t print);
// The Pearson correlation of the n pairs (x[i stride], y[i stride]), i =
// 0..n-1, about their means, with the deviations of each divided by their
// largest (a power of 2) so that data near 1E200 or 1E-170 keep it; a sample
// without spread divides by zero (repaired and reported).
double pearsonr(const double *x, const double *y, int64_t n, int64_t stride);
// CORR2T: [z, P, Q, two-sided] of z = atanh(r1) - atanh(r2), normal with
// mean 0 and variance 1/(n1 - 3) + 1/(n2 - 3) (the second term 0 when n2 is
// 0: r2 a known value).
harray *_corr2t(double r1, double r2, double n1, double n2, int16_t print);
// KEN1T: [S, tau, P, Q, two-sided], S the excess of concordant pairs, tau
// = S / (n (n - 1) / 2) (tau-a), S normal with the tie-corrected variance;
// samples of different sizes are the shape error "KEN1T".
harray *_kendl1(const harray *x, const harray *y, int16_t print);
// KEN2T: [tau, P, Q, two-sided] of the row and column categories of a
// table of counts (tau-b).
harray *_kendl2(const harray *tab, int16_t print);

// Wrappers (-718 PEART, -782 CORR2T, -723 KEN1T, -724 KEN2T).
int16_t pearson(int16_t x, int16_t y);
int16_t corr2t(int16_t r1, int16_t r2, int16_t n1, int16_t n2);
int16_t kendl1(int16_t x, int16_t y);
int16_t kendl2(int16_t tab);

}  // namespace tavo
