// The classical orthogonal polynomials (Abramowitz and Stegun, chapter 22)
// and the rising factorial, each at one point x with its order n given as
// a double and floored (2.7 is order 2).
#pragma once

namespace tavo {

// JACOBI1: P_n^(a,b)(x); n < 0, a <= -1 or b <= -1 warns "JACOBI1" (0).
double jacobi1(double x, double n, double a, double b);
// JACOBI2: the monic shifted Jacobi polynomial G_n(p, q, x) on [0, 1] (A and
// S 22.2.2); n < 0 warns "JACOBI2", p - q <= -1 or q <= 0 "parameters
// invalid" (0).
double jacobi2(double x, double n, double p, double q);
// GEGENP: C_n^(lambda)(x); n < 0, lambda <= -1/2 or lambda = 0 warns
// "GEGENP" (0).
double gegenbauer(double x, double n, double lambda);
// CHEBYSHEV1 to CHEBYSHEV4: T_n(x), U_n(x), S_n(x) = U_n(x/2) and
// C_n(x) = 2 T_n(x/2).
double chebyshev1(double x, double n);
double chebyshev2(double x, double n);
double chebyshev3(double x, double n);
double chebyshev4(double x, double n);
// LEGENDRE: P_n(x).
double legendre(double x, double n);
// LAGUERRE and GLAGUERRE: L_n^(alpha)(x) (alpha 0 for L_n).
double laguerre(double x, double n, double alpha);
// HERMITE1: H_n(x) (H_1 = 2x); HERMITE2: He_n(x) (He_1 = x).
double hermite1(double x, double n);
double hermite2(double x, double n);
// The polynomials of one variable above warn "polynomial order must be a
// positive integer" for n < 0 (0); every routine refuses orders above 32767
// with its own message.

// RFACT: x (x + 1) ... (x + n - 1); n not an integer from 0 to 32767 warns
// "RFACT" (0).
double rfact(double x, double n);

}  // namespace tavo
