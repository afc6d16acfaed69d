// The complex elementary functions: exponential, logarithm and power, the
// trigonometric and hyperbolic functions with their reciprocals and
// inverses, and the Gudermannian function and its inverse.
#pragma once
#include "core/cmplx.h"

namespace tavo {

// The logarithm with its imaginary part in (-pi, pi] (pi on the whole
// negative real axis, whatever the sign of a zero imaginary part); log 0
// warns "CLOG" and gives 0.
cmplx clog(cmplx z);
// z^w = e^(w log z); 0^w warns "CPOW" and gives 0.
cmplx cpowTAVO(cmplx z, cmplx w);

cmplx csinTAVO(cmplx z);
cmplx ccosTAVO(cmplx z);
cmplx ctanTAVO(cmplx z);
cmplx ccotan(cmplx z);
cmplx csec(cmplx z);
cmplx ccosec(cmplx z);
cmplx csinhTAVO(cmplx z);
cmplx ccoshTAVO(cmplx z);
cmplx ctanhTAVO(cmplx z);
cmplx ccosech(cmplx z);
cmplx csech(cmplx z);
cmplx ccotanh(cmplx z);

// The inverses take their principal values (continuous off the cuts); on the
// real axis, where a cut lies, the value of one side (see celem.cpp).
cmplx casinTAVO(cmplx z);
cmplx cacosTAVO(cmplx z);
cmplx catanTAVO(cmplx z);
cmplx cacotan(cmplx z);
cmplx casec(cmplx z);
cmplx cacosec(cmplx z);
cmplx casinhTAVO(cmplx z);
cmplx cacoshTAVO(cmplx z);
cmplx catanhTAVO(cmplx z);
cmplx cactnh(cmplx z);
cmplx casech(cmplx z);
cmplx cacsch(cmplx z);

// gd z = 2 arctan(e^z) - pi/2 and its inverse log tan(pi/4 + z/2).
cmplx cguder(cmplx z);
cmplx caguder(cmplx z);

}  // namespace tavo
