// The exact test of Thomas that k 2-by-2 tables all have odds ratio 1.
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// Most vectors of upper-left cells that THOMAST enumerates; a set of tables
// with more is refused.
constexpr double THOMASMAX = 1e8;

// lf[0..n]: lf[j] = log j!, built by summing logarithms; the caller releases
// it with xxfarfree.
double *loadlogfac(int32_t n);

// The 2-by-1 column [LeftP, RightP] of the k-by-4 matrix of tables (A, B, C,
// D per row, truncated to integers): the exact probabilities that the sum of
// the upper-left cells is at most and at least the observed sum, conditional
// on every table's margins. Cells negative, not numbers or with a table
// total above 32767 are refused ("THOMAST: argument out of range"), and so
// are tables with more than THOMASMAX vectors. Polls Q. Prints the
// explanation when print is set.
harray *_thomastest(const harray *m, bool print);

}  // namespace tavo
