// The Pochhammer symbol and its relative form, the reciprocal gamma
// function, and Tricomi's confluent hypergeometric function U(a, b, x).
#pragma once
#include <cstdint>

namespace tavo {

struct ddouble;

// lg = ln |gamma(x)| and sg = the sign of gamma(x).
void algams(double x, double *lg, double *sg);
// 1/gamma(x): 0 at the poles of gamma, never a warning.
double gamr(double x);
// POCH: (a)_x = gamma(a + x)/gamma(a) for real a and x. a + x a
// non-positive integer with a not one warns "poch" and gives 0.
double poch(double a, double x);
// ((a)_x - 1)/x, accurate for small x; psi(a) at x = 0, to full precision.
double poch1(double a, double x);
// CHU: U(a, b, x). x < 0 warns "CHU" and gives 0; at x = 0 the limit, or
// the warning "CHU" and MAXPOS where U has a pole.
double chu(double a, double b, double x);
// U(a, b, x) e^ls, the factor joined to U's own exponent where U is formed
// with it apart (its integral and recurrences, and the Laguerre line, where
// ls is taken in double-double, its rounding kept out of the value), so
// that a product within the doubles comes out though U alone leaves them
// (Whittaker's W). Its warnings and refusals say name where CHU's say CHU
// (the built-in whose value it serves); *refused, when given, tells whether
// it refused (gave 0 after the range warning or "no convergence").
double chutimesexp(double a, double b, double x, const ddouble &ls, const char *name = "CHU",
                   bool *refused = nullptr);
// U(a, b, x) e^ls on the Laguerre line, a or 1 + a - b a whole number from
// -1E5 to 0, where CHU takes it as a polynomial, x > 0: m 2^e (|m| in [1/2,
// 1), or 0), as chutimesexp gives it but with the exponent apart, so that a
// value beyond the doubles is reported where it is taken (WHITWDER's two
// W). False, nothing done, off the line.
bool chulaguerre(double a, double b, double x, const ddouble &ls, const char *name, double *m, int64_t *e,
                 bool *refused = nullptr);
// M(a, b, x) on the Laguerre line, a a whole number from -1E5 to 0 and
// x > 0, b no whole number from 1 + a to 0 (where M has its pole): m 2^e,
// m a double-double, within the relative error *err (an estimate); false,
// nothing done, elsewhere. CHU's U there is (-1)^n (b)_n times it, n = -a.
bool mlaguerre(double a, double b, double x, ddouble *m, int64_t *e, double *err);
// ln(x^p e^(q x) G(a, c, x)), G = (1/Gamma(a)) int_0^inf e^(-u) u^(a-1)
// (1 + u/x)^c du, for a > 0, any c and x > 0, as a double-double (its low
// part keeps the digits that a long double loses in a logarithm of 1e23),
// and in *err a bound of its absolute error (the relative error of its
// exponential): U(a, b, x) = x^-a G(a, b - a - 1, x) = x^-a G(1 + a - b, -a,
// x) (A and S 13.2.5 with u = x t, and with Kummer's relation), and
// W_kappa,mu(x) = x^kappa e^(-x/2) G(1/2 + |mu| - kappa, |mu| + kappa - 1/2,
// x). For parameters so large that U's other forms lose them: the value
// lies within the doubles only where terms of the size of a, c and x
// cancel, which are formed in double-double (a, c and p are double-double
// for that). With rough, in long double and by Laplace's method alone,
// within some units where the log-integrand's curvature k at its peak is
// small (*err says 10/k): enough to tell a value far beyond the doubles.
ddouble chulogg(const ddouble &a, const ddouble &c, double x, const ddouble &p, double q, double *err,
                bool rough = false);
// The parabolic cylinder functions of order nu at z, by code: -275 Weber's
// D_nu(z), -276 its derivative D_nu'(z), -277 U(a, z), -278 U'(a, z), -279
// V(a, z), -280 V'(a, z) with a = nu (A and S 19); any other code 0. Every
// real z (|z| up to about 50: beyond, the values under- or overflow).
double weber(double z, double nu, int16_t code);

}  // namespace tavo
