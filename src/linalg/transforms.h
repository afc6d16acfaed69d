// Element-wise transforms: complex products and quotients of columns, the
// logarithmic transforms of (x, y) data and the polar-to-Cartesian step of the
// polar curves.
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// Row-by-row complex product and quotient a/b of complex vectors (n-by-1 real
// or n-by-2 real and imaginary parts; a shorter one is reused cyclically):
// max(ra, rb)-by-2. More than 2 columns: the shape error of CPROD or CDIV.
harray *_cprod(const harray *a, const harray *b);
harray *_cdivf(const harray *a, const harray *b);
// The (x, y) rows of xy with x (LOGLIN -693, LOGLOG -694) and y (LINLOG -692,
// LOGLOG) replaced by their base-10 logarithms; xy must have 2 columns.
harray *_logtrans(const harray *xy, int16_t code);
// The points (r cos t, r sin t) of a polar curve: for each row k of the
// points p and of the function values f, t = p_k and r = f(k,1) (code -700),
// r = p_k and t = f(k,1) (-699), or r = f(k,1) and t = f(k,2) (-701).
harray *_polartrans(const harray *p, const harray *f, int16_t code);

}  // namespace tavo
