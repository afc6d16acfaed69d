// The Pochhammer symbol and its relative form, the reciprocal gamma
// function, and Tricomi's confluent hypergeometric function U(a, b, x).
#pragma once
#include <cstdint>

namespace tavo {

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
// with it apart (its integral and recurrences), so that a product within
// the doubles comes out though U alone leaves them (Whittaker's W). Its
// warnings and refusals say name where CHU's say CHU (the built-in whose
// value it serves); *refused, when given, tells whether it refused (gave
// 0 after the range warning or "no convergence").
double chutimesexp(double a, double b, double x, double ls, const char *name = "CHU", bool *refused = nullptr);
// The parabolic cylinder functions of order nu at z, by code: -275 Weber's
// D_nu(z), -276 its derivative D_nu'(z), -277 U(a, z), -278 U'(a, z), -279
// V(a, z), -280 V'(a, z) with a = nu (A and S 19); any other code 0. Every
// real z (|z| up to about 50: beyond, the values under- or overflow).
double weber(double z, double nu, int16_t code);

}  // namespace tavo
