// Library routines of complex arithmetic that no built-in reaches: the roots
// of a cubic by Cardano's formula, the functions built on Kummer's M and
// Tricomi's U, and the complete elliptic integrals of a complex modulus.
#pragma once
#include "core/cmplx.h"

namespace tavo {

// The roots of x^3 + a x^2 + b x + c in *x1, *x2, *x3 and the discriminant
// q^2 + 4 P^3 of the reduced cubic in *d; 0 when the first root's residual
// is at most 1e-8, else 1 (the best of the nine pairs of cube-root branches).
int ccubic(cmplx a, cmplx b, cmplx c, cmplx *x1, cmplx *x2, cmplx *x3, cmplx *d);
// The same for real coefficients: 0 with three real roots in *r1, *r2, *r3,
// 1 with the real root in *r1 and the pair *r2 +- i *r3. A discriminant that
// is not real abandons ("INVP").
int cubic(double a, double b, double c, double *r1, double *r2, double *r3);

// Bateman's function k_nu(x) = U(nu/2, 0, 2x) e^-x / Gamma(1 + nu/2).
cmplx bateman(cmplx x, cmplx nu);
// Cunningham's function w_n,m(x) = e^(pi i alpha - x) U(alpha, 1 + m, x)/Gamma(1 - alpha), alpha = m/2 - n.
cmplx cunningham(cmplx x, cmplx n, cmplx m);
// The Charlier form x^(-m/2)/sqrt(m!) (alpha)_m M(-m, alpha, x), alpha = a - m + 1,
// of the order n rounded to m; n more than 1e-5 from m, or m < 0, abandons ("CHARLIER").
cmplx charlier(cmplx x, double n, cmplx a);
// The Toronto function T(m, n, r) = r^(2n - m + 1) e^(-r^2) Gamma((m + 1)/2)/Gamma(n + 1) M((m + 1)/2, n + 1, r^2),
// M's series limited to 50 terms.
cmplx torontof(cmplx r, cmplx m, cmplx n);
// The generalised Laguerre polynomial L_m^(a)(x) of the order n rounded to m.
cmplx claguerre(cmplx x, double n, cmplx a);
// The Hermite polynomial He_m(x) (weight e^(-x^2/2)) of the order n rounded
// to m; n more than 1e-5 from m, or m < 0, abandons ("HERMITE").
cmplx chermite(cmplx x, double n);

// The arithmetic-geometric mean of a and b (each geometric mean the root
// nearer the arithmetic one); *sum gets c^2 + 2 c_1^2 + 4 c_2^2 + ...
// over the half-differences c_j not below 1e-10 in modulus.
cmplx agm(cmplx a, cmplx b, cmplx c, cmplx *sum);
// The complete elliptic integrals K(k) and E(k) of a complex modulus; k within
// 1e-14 of pi/2, and k = +-1 (a logarithmic singularity), abandon ("CCE1").
cmplx cce1(cmplx k);
cmplx cce2(cmplx k);

}  // namespace tavo
