// The complex value's argument, square root, exponential and polar form, and
// ABS of a two-element matrix; the value and its arithmetic are the core's
// (core/cmplx.h).
#pragma once
#include <cstdint>

#include "core/cmplx.h"
#include "core/memory.h"

namespace tavo {

// The argument of z in (-pi, pi]; 0 for z = 0.
double cargTAVO(cmplx z);
// The square root with a non-negative imaginary part (the negative of the
// principal root where z.im < 0).
cmplx csqrtTAVO(cmplx z);
// e^z through the guarded real exponential, cosine and sine.
cmplx cexpTAVO(cmplx z);
// (r, t) read as polar (modulus, angle) to rectangular, and back.
cmplx cpolrect(cmplx p);
cmplx crectpol(cmplx z);
// z i^k, exactly (the parts exchanged and negated): a product with i^k
// formed as a complex product made an infinite part times a zero part.
cmplx rotquarter(cmplx z, int k);
// Keeps the members v[0..n-1] of a recurrence in range under a common
// binary scale: all are divided by the power of 2 that brings the largest
// part into [1/2, 1), which *e counts (each step may multiply by 1e200). The
// value is then cunscale(cscaledof(v[k], *e)): a part beyond the doubles
// MAXPOS with its sign after the overflow report, where an infinite part
// times a zero one gave a 0/0 repaired to 0.
void crescale(cmplx *v, int n, int64_t *e);
// ABS of a matrix of exactly two elements, read as (re, im) in storage order;
// another shape abandons with the shape error of "ABS".
double KWOcabsf(const harray *m);

}  // namespace tavo
