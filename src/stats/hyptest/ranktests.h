// The rank tests: Spearman's rank correlation, Wilcoxon's signed-rank tests
// of one sample and of pairs, and the Mann-Whitney-Wilcoxon rank-sum test.
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// SPEART: [R, P, Q, two-sided], R the correlation of the midranks; samples
// of different sizes are the shape error "SPEART".
harray *_spearmant(const harray *d1, const harray *d2, int16_t print);
// WIL1T, WIL2T: [n', T+, T-, P(W >= T+), P(W >= T-), two-sided] of the
// differences d - m (d1 - d2), zero differences dropped; WIL2T's samples of
// different sizes are the shape error "WIL2T".
harray *_wilcox1t(double m, const harray *d, int16_t print);
harray *_wilcox2t(const harray *d1, const harray *d2, int16_t print);
// MWT: [W, sample of W (1 or 2), P(S <= W), P(S >= W), two-sided], W the
// rank sum of the smaller sample (of the one with the smaller sum when the
// sizes are equal).
harray *_mannwhitt(const harray *d1, const harray *d2, int16_t print);

// Wrappers (-719 SPEART, -720 WIL1T with m 0 when absent, -721 WIL2T, -722
// MWT).
int16_t spearmant(int16_t d1, int16_t d2);
int16_t wilcox1t(int16_t d, int16_t m);
int16_t wilcox2t(int16_t d1, int16_t d2);
int16_t mannwhitt(int16_t d1, int16_t d2);

}  // namespace tavo
