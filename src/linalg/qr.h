// The QR factorisation by Householder reflections (QR built-in).
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// Turns elements first..last of the 1-based v into a Householder vector with
// v[first] = 1.
void house(double *v, int64_t first, int64_t last);

// Replaces rows first..rows, columns first..cols of a by (I - 2 v v'/(v'v))
// times that block; v holds elements first..rows, w is work of at least
// cols+1 doubles.
void rowhouse(harray *a, double *w, const double *v, int64_t first);

// [Q | R] of the m-by-n a (unchanged) as a new m-by-(m+n) record: Q
// orthogonal m-by-m, R m-by-n upper trapezoidal, Q R = A.
harray *_qrfac(const harray *a);

}  // namespace tavo
