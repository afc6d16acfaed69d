// The Kruskal-Wallis test of the columns of a matrix (groups, with absent
// cells) and the Friedman test of treatments (columns) within blocks (rows).
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// KWTEST: [H, U] over the columns of d (each a group; cells equal to the
// marker absent), H corrected for ties, U = P(chi-square(c - 1) > H); one
// column is the shape error "KWTEST".
harray *_kwtest(const harray *d, double marker, int16_t print);
// The Friedman test: [Q, U] of the columns (treatments) of d within its rows
// (blocks); fewer than 2 columns is the shape error "FRIEDT".
harray *_friedt(const harray *d, int16_t print);

// Wrappers: KWTEST (-737), marker MAXPOS when absent; the Friedman test
// (a library routine, no built-in code).
int16_t kwtest(int16_t d, int16_t marker);
int16_t friedt(int16_t d);

}  // namespace tavo
