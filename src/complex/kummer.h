// Kummer's function M(a, b, z) and Tricomi's function U(a, b, z) of complex
// parameters and argument, their derivatives in z, Whittaker's functions built
// on them, and the rising factorial and reciprocal gamma function they share.
#pragma once
#include <cstdint>

#include "core/cmplx.h"

namespace tavo {

// The rising factorial (z)_n = z (z + 1) ... (z + n - 1); 1 for n = 0, and z
// itself for a negative n. A value beyond the doubles is MAXPOS with each
// part's sign after the overflow report; a count beyond 1E7 abandons
// ("CPOCH").
cmplx cpochhammer(cmplx z, int64_t n);
// The same with the count x given as a double, truncated toward zero.
cmplx cpoch(cmplx z, double x);
// Gamma(z) as cgamma gives it, remembering the last few values.
cmplx cgammarows(cmplx z);
// 1/Gamma(z): 0 within 1e-7 of a pole, where a formula's term vanishes.
cmplx crgamma(cmplx z);

// M(a, b, z). limit: the number of terms of the power series after the
// leading 1; -1 is the default (1000 terms) and answers a non-positive
// integral b by the regularised limit M(a, b, z)/Gamma(b); another positive
// limit ends the series quietly, and 0 gives 0. Warns "C1F1" when the
// series meets b + k = 0 or runs to 1000 terms. *err, when given, gets the
// error the sums leave relative to the value (the rounding of the series'
// largest term, the smallest term of the expansion, a |z| below 1e-7 taken
// as 0; 1 where the series did not converge).
cmplx cchm(cmplx a, cmplx b, cmplx z, int16_t limit, double *err = nullptr);
// dM/dz = (a/b) M(a + 1, b + 1, z); b exactly 0 abandons ("CHMDER"). *err,
// when given, as cchm's.
cmplx cchmder(cmplx a, cmplx b, cmplx z, double *err = nullptr);
// U(a, b, z) on the principal branch. z = 0 gives Gamma(1 - b)/Gamma(1 + a - b)
// for Re b < 1 (1 for a = 0) and abandons ("CHU") otherwise.
cmplx cchu(cmplx a, cmplx b, cmplx z);
// The same with *err an estimate of its error relative to the value where
// the parameters are large (0 where the form taken holds to the rounding).
cmplx cchuest(cmplx a, cmplx b, cmplx z, double *err);
// dU/dz = -a U(a + 1, b + 1, z); *err, when given, as cchuest's of that U.
// Refused as U is, by the name CHUDER.
cmplx cchuder(cmplx a, cmplx b, cmplx z, double *err = nullptr);

// Whittaker's functions M_kappa,mu(z) = e^(-z/2) z^(1/2+mu) M(1/2 + mu - kappa,
// 1 + 2 mu, z) and W_kappa,mu(z) (the same with U), principal powers; z = 0
// gives 0 with the warning "CPOW". Their derivatives in z by the recurrences
// in kappa; z = 0 abandons ("complex division by zero"). *err, when given,
// gets the error of M's sums relative to the value, as cchm's.
cmplx Mwhit(cmplx kappa, cmplx mu, cmplx z, double *err = nullptr);
cmplx Wwhit(cmplx kappa, cmplx mu, cmplx z);
// W with *err the estimate of its U's error, as cchuest's.
cmplx Wwhitest(cmplx kappa, cmplx mu, cmplx z, double *err);
cmplx Mwhitder(cmplx kappa, cmplx mu, cmplx z, double *err = nullptr);
// W's derivative with *err, when given, the two W's estimates relative to
// the value; refused as W is, by the name WHITWDER.
cmplx Wwhitder(cmplx kappa, cmplx mu, cmplx z, double *err = nullptr);

}  // namespace tavo
