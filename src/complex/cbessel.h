// Bessel functions J, Y, I and K of a complex argument and a complex order:
// Kummer's and Tricomi's functions where they hold, cbsslj's methods beyond.
#pragma once
#include "core/cmplx.h"

namespace tavo {

// J_nu(z), Y_nu(z), I_nu(z), K_nu(z): the argument first, the order second;
// principal branches (arg z in (-pi, pi]). Y of an integral order is that of
// the integer-order functions (cbess). Errors are those of M, U and Gamma;
// J_0(0) = I_0(0) = 1 and J_nu(0) = I_nu(0) = 0 for Re nu > 0; a value
// beyond the doubles is MAXPOS after the overflow report, below them 0
// after the underflow report; an order beyond 10000 in modulus warns
// ("BESSJ", ...) and gives 0, as the real functions do; K reports a loss of
// significance (and gives 0) where neither its expansions, its integral nor
// its difference of I's hold 2^-13 of its digits (cbessel.cpp).
cmplx Jbessel(cmplx z, cmplx nu);
cmplx Ybessel(cmplx z, cmplx nu);
cmplx Ibessel(cmplx z, cmplx nu);
cmplx Kbessel(cmplx z, cmplx nu);
// I_nu(z) as Ibessel takes it, scaled where it leaves the doubles.
struct cscaled;
cscaled Ibesselscaled(cmplx z, cmplx nu);

// The principal square root, arg in (-pi/2, pi/2] (csqrtTAVO keeps Im >= 0).
cmplx cprincipalsqrt(cmplx z);

}  // namespace tavo
