// Student's t-tests and the variance-ratio F test: workers on matrix records
// (every element of a matrix is one observation) and their wrappers.
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// Workers: each returns its new result column and, when print is non-zero,
// prints its explanation.
// TMT: [t, P, Q, two-sided] of mean(d) = m.
harray *_tmtest(const harray *d, double m, int16_t print);
// TST: [t, P, Q, two-sided] of equal means with a pooled variance.
harray *_tstest(const harray *d1, const harray *d2, int16_t print);
// TDT: [t, df, P, Q, two-sided] of equal means with unequal variances
// (Welch's degrees of freedom, fractional).
harray *_tdtest(const harray *d1, const harray *d2, int16_t print);
// TPT: [t, P, Q, two-sided] of paired samples; samples of different sizes
// are the shape error "TPT".
harray *_tptest(const harray *d1, const harray *d2, int16_t print);
// FTEST: [F, P, Q, two-sided] of v1/v2 = 1; two-sided is the probability
// outside (1/f, f), f = max(F, 1/F).
harray *_ftest(const harray *d1, const harray *d2, int16_t print);

// Wrappers (-763 TMT, -708 TST, -709 TDT, -710 TPT, -711 FTEST): symbol
// indices in, the index of the temporary result out. TMT's m defaults to 0.
int16_t tmtest(int16_t d, int16_t m);
int16_t tstest(int16_t d1, int16_t d2);
int16_t tdtest(int16_t d1, int16_t d2);
int16_t tptest(int16_t d1, int16_t d2);
int16_t ftest(int16_t d1, int16_t d2);

}  // namespace tavo
