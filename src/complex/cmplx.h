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
// ABS of a matrix of exactly two elements, read as (re, im) in storage order;
// another shape abandons with the shape error of "ABS".
double KWOcabsf(const harray *m);

}  // namespace tavo
