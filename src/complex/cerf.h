// Complex error function and its complement, the complex Fresnel integral,
// the exponential integral Ei and the dilogarithm.
#pragma once
#include <cstdint>

#include "core/cmplx.h"

namespace tavo {

// erf z for code -21, erfc z for code -24.
cmplx cerf(cmplx z, int16_t code);
// F(z) = (erfi(r) - i)/sqrt 2 with r the root of z with Im r >= 0: for real
// t >= 0, F(i pi t^2/2) = e^(i pi/4) ((C(t) - 1/2) + i (S(t) - 1/2)).
cmplx cfresnel(cmplx z);
// Ei(z) = gamma + log(-z) + sum z^k/(k k!), the logarithm's cut along the
// positive real axis: a zero imaginary part takes the side of its sign, so
// Ei(x + 0i) = Ei(x) - i pi and Ei(x - 0i) = Ei(x) + i pi for x > 0.
cmplx cexpint(cmplx z);
// f(z) = Li2(1 - z) = -integral from 1 to z of ln t/(t - 1) dt.
cmplx cdilog(cmplx z);

}  // namespace tavo
