// The Kolmogorov-Smirnov tests: a sample or a tabulated empirical
// distribution function against a named distribution function, or two of
// them against each other, judged by the limiting Kolmogorov distribution.
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// Workers: [K, deviation 1, deviation 2, P(K > k), point], K = D s, s the
// scale (sqrt(n), or sqrt(n1 n2 / (n1 + n2)) for two samples), point the
// abscissa where the largest deviation was reached (the smallest value of
// the data when D stays 0, 0 for no data). f is the symbol index of a
// function of one argument.
// KS1T: a sample against f; rows 2 and 3 are D+ s and D- s.
harray *_ks1t(const harray *m, int16_t f, int16_t print);
// KS2T: two samples; rows 2 and 3 are A s and B s, A the largest gap of the
// two empirical functions just after a step, B just before one.
harray *_ks2t(const harray *m1, const harray *m2, int16_t print);
// KSF1T: a k-by-2 table (x, cdf value; sorted on x) against f ("KSF1T"
// shape error when not 2 columns).
harray *_ksf1t(const harray *m, int16_t f, int16_t print);
// KSF2T: two k-by-2 tables taken in their stored order; rows 2 and 3 are A
// and B unscaled ("KSF2T" shape error when not 2 columns).
harray *_ksf2t(const harray *m1, const harray *m2, int16_t print);

// P(K > k) of the limiting Kolmogorov distribution: 1 - K(k) below 1, its
// alternating series 2 sum (-1)^(j-1) exp(-2 j^2 k^2) above, where the
// difference would lose the digits of a small probability.
double ksupper(double k);

// Wrappers (-712 KS1T, -713 KS2T, -734 KSF1T, -735 KSF2T).
int16_t ks1t(int16_t m, int16_t f);
int16_t ks2t(int16_t m1, int16_t m2);
int16_t ksf1t(int16_t m, int16_t f);
int16_t ksf2t(int16_t m1, int16_t m2);

}  // namespace tavo
