// Jacobi elliptic functions (sn, cn, dn, the amplitude and the nine ratios)
// and the theta functions of Jacobi and Neville.
#pragma once
#include <cstdint>

namespace tavo {

// JACOBISN (-39), JACOBICN (-40), JACOBIDN (-41), JACOBIAM (-55) and the
// ratios JACOBICD, SD, ND, DC, NC, SC, NS, DS, CS (-150 to -158) of u and the
// parameter m, 0 <= m <= 1 (else the warning "JACOBIELF" and 0); other codes
// give 0. A ratio with a zero denominator is a division by zero.
double jacobielf(double u, double m, int16_t code);

// THETA1 to THETA4 (-161 to -164): Jacobi's theta functions of the angle x
// and the nome q of the parameter m; THETAS, THETAC, THETAD, THETAN (-165 to
// -168): Neville's theta functions of u = x, with sn = THETAS/THETAN, cn =
// THETAC/THETAN and dn = THETAD/THETAN. m outside [0, 1] warns "THETA" (0);
// other codes give 0.
double theta(double x, double m, int16_t code);

}  // namespace tavo
