// Declares Bessel functions of a complex argument: cbsslj (J of a complex
// order), cbssly (Y of an integer order) and cbsslk (K of a real order, with
// Temme's kernels ckm and ckml), and the small real kernels they use; library
// routines that no built-in calls. The scaled values and J's own methods
// are in complex/cbsslj.h.
#pragma once
#include <cstdint>

#include "complex/cbsslj.h"
#include "core/cmplx.h"

namespace tavo {

// K_nu(z) of a real order, scaled (cbsslk is its value).
cscaled cbsslkscaled(cmplx z, double nu);

// J_nu(z) of a complex order by Hankel's expansion, the series at a working
// order with the recurrence, and Debye's expansions (cbsslj.cpp: within
// 6.9e-13 of the larger of |J| and (|H1| + |H2|)/2 for |z| up to 200 and
// |nu| up to 100); Y_n(z) of the integral order trunc(n) (the integer-order
// route; z = 0 abandons "CBESS"); K_nu(z) of a real order, z != 0,
// principal branch. A value beyond the doubles is MAXPOS after the
// overflow report, below them 0 after the underflow report.
cmplx cbsslj(cmplx z, cmplx nu);
cmplx cbssly(cmplx z, double n);
cmplx cbsslk(cmplx z, double nu);

// Temme's series (rho = |z| <= 1) and backward recurrence (rho > 1,
// Re z >= 0) for K_nu(z) and K_(nu+1)(z), |nu| <= 1/2, t = 2/z.
void ckm(cmplx z, double rho, cmplx t, double nu, cmplx *k0, cmplx *k1);
void ckml(cmplx z, double rho, cmplx t, double nu, cmplx *k0, cmplx *k1);

// 1/Gamma(1 + a) - 1 for -0.5 <= a <= 1.5, without cancellation near 0 and 1.
double gam1(double a);
// sin(pi x/2) and cos(pi x/2) for |x| <= 1/2.
double sin0(double x);
double cos0(double x);
// e^(-i pi (n + x)/2) for n >= 0, |x| <= 1/2.
cmplx cxp(int16_t n, double x);
// u + iv = 1/(x + iy) by Smith's scaling; x = y = 0 gives infinities.
void crec(double x, double y, double *u, double *v);

}  // namespace tavo
