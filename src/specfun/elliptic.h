// Elliptic integrals: Bulirsch's complete and incomplete general integrals
// with their Legendre forms, the third kind, Carlson's symmetric integrals,
// the Jacobi zeta function and Heuman's Lambda function.
//
// m is the parameter (m = k^2 for the modulus k), 1 - m the complementary
// parameter. Bad arguments give the warning "function: NAME. argument out of
// range" (shown while WARNSW is not 0) and the value 0; nothing here abandons
// a statement.
#pragma once
#include <cstdint>

namespace tavo {

// CEL: the integral over [0, pi/2] of (a cos^2 t + b sin^2 t) /
// ((cos^2 t + p sin^2 t) sqrt(cos^2 t + q sin^2 t)), 0 < q <= 1 ("CEL").
double cel(double q, double p, double a, double b);
// CEL1, CEL2, CEL3: K(m), E(m) and the third kind cel(1 - m, p, 1, 1).
double cel1(double m);
double cel2(double m);
double cel3(double m, double p);
// EL2: the integral over [0, atan x] of (a cos^2 t + b sin^2 t) /
// sqrt(1 - m sin^2 t), x >= 0 and 0 <= m < 1 ("EL2").
double el2(double x, double m, double a, double b);
// EL3: the integral over [0, atan x] of 1/((cos^2 t + p sin^2 t) Delta(t)).
double el3(double x, double m, double p);
// LE1, LE2: F(phi | m) and E(phi | m) of q = 1 - m, 0 < q <= 1 (else the
// warning with the name); any real amplitude phi. leB and leD: the integrals
// of cos^2 t / Delta and sin^2 t / Delta over [0, phi] ("LEB", "LED").
double le1(double phi, double q);
double le2(double phi, double q);
double leB(double phi, double q);
double leD(double phi, double q);
// LE3: Pi(phi, n | m), the integral over [0, phi] of
// 1/((1 + n sin^2 t) Delta(t)); any real amplitude.
double le3(double phi, double m, double n);
// JZETA: the Jacobi zeta function Z(phi, k) of the modulus k, |k| <= 1
// ("JZETA"); form 0 and form 1 are two formulas for the same value.
double jzeta(double phi, double k, double form);
// HLAMBDA0: Heuman's Lambda function of the modular angle alpha and the
// amplitude phi.
double hlambda0(double alpha, double phi);
// Carlson's symmetric integrals ("RC", "RD", "RF", "RJ").
double ellrc(double x, double y);
double ellrd(double x, double y, double z);
double ellrf(double x, double y, double z);
double ellrj(double x, double y, double z, double p);

// The routes of LE3 and EL3 (legendrepi, el3), counted in the test build
// (core/routecount.h; tests/specfun/routes_test.cpp).
enum ellroute {
    LE3PLAIN,      // s RF - n/3 s^3 RJ
    LE3EXCHANGED,  // n s^2 beyond LE3NBIG and |m| below n/16: n exchanged for m/n
    EL3EXCHANGED,  // EL3 of a large p taken as LE3 takes a large characteristic
    EL3FAR,        // |x| beyond EL3XBIG: Carlson's integrals at 1/x^2
    EL3PLAIN,      // x RF + (1 - p)/3 x^3 RJ
    ELLROUTES
};
#ifdef TAVO_ROUTECOUNTS
extern int64_t ellroutes[ELLROUTES];  // counted by elliptic.cpp, read and cleared by the tests
#endif

}  // namespace tavo
