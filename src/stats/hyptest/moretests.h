// Tests without a built-in code, ready to be given one: the two-dimensional
// Kolmogorov-Smirnov tests, the exact McNemar test, Bartlett's test of equal
// variances and Hotelling's T^2 tests of mean vectors. Their entry points
// take symbol indices like the built-ins' wrappers and return a temporary
// result column.
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// The fractions of the points (rows of the n-by-2 m) in the quadrants
// around (x, y): f[0] upper right, f[1] upper left, f[2] lower left, f[3]
// lower right (a point on a dividing line counts left or below).
void quadct(double x, double y, const harray *m, double f[4]);
// The same probabilities of a bivariate distribution function F(x, y),
// the symbol index of a function of two arguments.
void quadvl(double x, double y, int16_t F, double f[4]);
// The Pearson correlation of the two columns of m.
double ppear(const harray *m);
// The two-dimensional one-sample test of the n-by-2 sample m against F:
// [lambda, P(K > lambda)] (Fasano and Franceschini, as Numerical Recipes'
// ks2d1s); m without 2 columns is the value error "KS2D1T".
harray *_ksf2d1t(const harray *m, int16_t F);
// The two-sample test: [lambda, P(K > lambda)] ("KS2D2T").
harray *_ksf2d2t(const harray *m1, const harray *m2);

// McNemar's exact test of a square table: [P, below, above], P the binomial
// probability of a split of the off-diagonal counts at least as uneven as
// the observed one (one tail); a table not square is the value error
// "MCNEMAR".
harray *_mcnemar(const harray *t);
// Bartlett's test of equal variances of the columns of d (each column's
// observations end before its first cell equal to the marker): [P, F, M, k]
// with M Bartlett's statistic, F Box's F approximation of it and P = P(F' >
// F), k the number of columns of non-zero variance.
harray *_bartlettt(const harray *d, double marker, int16_t print);
// Hotelling's one-sample T^2 = n (m - u0)' S^-1 (m - u0) of the n-by-p
// sample Y against the mean vector u0 (null: zero): [T2, P(T2' > T2)].
harray *_hotelt(const harray *y, const harray *u0, int16_t print);
// The two-sample T^2 = (nd ne / (nd + ne)) (m1 - m2)' S^-1 (m1 - m2) with
// the pooled covariance S: [T2, Q, P(F > Q)], Q = (nd + ne - p - 1) T2 /
// (p (nd + ne - 2)) of F(p, nd + ne - p - 1); samples with different
// numbers of columns are the shape error "HOTELT".
harray *_hotel2t(const harray *d, const harray *e, int16_t print);

// Entry points (symbol indices in, a temporary result out).
int16_t ksf2d1t(int16_t m, int16_t F);
int16_t ksf2d2t(int16_t m1, int16_t m2);
int16_t mcnemar(int16_t t);
int16_t bartlettt(int16_t d, int16_t marker);
int16_t hotelt(int16_t y, int16_t u0);
int16_t hotel2t(int16_t d, int16_t e);

}  // namespace tavo
