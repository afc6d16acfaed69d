// D'Agostino's tests of normality: the sample skewness and kurtosis turned
// into standard normal deviates, alone (SKEWT, KURTT) or together (NORMT).
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// The normal deviate of a skewness b1 (mean cube of z-scores) in a sample
// of n (D'Agostino's transformation).
double pskewt(double b1, double n);
// The normal deviate of a kurtosis b2 (mean fourth power of z-scores, 3 for
// normal data) in a sample of n (Anscombe and Glynn); the cube root keeps
// its sign.
double pkurtt(double b2, double n);

// SKEWT, KURTT: [Z, P, Q, two-sided]; NORMT: [b1, b2, K2, U], K2 the sum of
// the two squared deviates, U = P(chi-square(2) > K2). Every element of d
// is one observation.
harray *_skewt(const harray *d, int16_t print);
harray *_kurtt(const harray *d, int16_t print);
harray *_normt(const harray *d, int16_t print);

// Wrappers (-727 SKEWT, -728 KURTT, -729 NORMT).
int16_t skewt(int16_t d);
int16_t kurtt(int16_t d);
int16_t normt(int16_t d);

}  // namespace tavo
