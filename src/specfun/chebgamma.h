// Chebyshev series and the gamma helpers at the bottom of the special
// functions: csevl, inits, expck, loggamma, digamma, pgamma and isnearint.
#pragma once
#include <cstdint>

namespace tavo {

// Sum of the Chebyshev series cs[1]/2 + cs[2] T1(x) + ... + cs[n] T(n-1)(x);
// cs is 1-based (cs[0] unused). n outside 1..1000 or |x| > 1 abandon the
// statement.
double csevl(double x, const double *cs, int16_t n);
// Number of leading terms of the 1-based table cs[1..n] to keep so that the
// dropped ones sum to at most tol; warns "inits: tolerance too small" when
// none can be dropped (and returns n).
int16_t inits(const double *cs, int16_t n, double tol);
// e^x with the argument range checked: 0 below -708, MAXPOS above 709.
double expck(double x);
// out[k] = expck(x[k]) for k < n (out may be x).
void expckblock(const double *x, int64_t n, double *out);
// ln gamma(x) for x > 0 (built-in LOGGAMMA); 0 gives MAXPOS, x < 0 the
// warning "LOGGAMMA" and 0.
double loggamma(double x);
// out[k] = loggamma(x[k]) for k < n, the same values bit for bit, with the
// warnings in element order.
void loggammablock(const double *x, int64_t n, double *out);
// loggammablock through its form of the given lanes: 8 (AVX-512F), 4 (AVX2)
// or 2 (the baseline set), for the tests of each form; call a width only
// where the processor has its instruction set.
void loggammablocklanes(int lanes, const double *x, int64_t n, double *out);
// psi(x) = gamma'(x)/gamma(x) (built-in DIGAMMA); warns "DIGAMMA" at the poles
// (MAXPOS at 0, 0 at a negative integer).
double digamma(double x);
// The trigamma function (n = 1) or the tetragamma function (any other n);
// warns "PGAMMA" at a pole and gives MAXPOS.
double pgamma(double x, int16_t n);
// 1 when v lies within 1e-14 of an integer, else 0.
int isnearint(double v);

// The routes of digamma and pgamma, counted in the test build
// (core/routecount.h): digamma on both sides of 2 and of xbig (4096), its
// reflection, poles and the warning next to them; pgamma's expansion about 1
// (1 < x <= 1.5), its asymptotic series from 2, the recurrence, the
// reflection and the poles.
enum digammaroute {
    DIGASYMPTOTIC,   // digamma from 2: ln x - 0.5/x and the correction series
    DIGBIG,          // from xbig: without the correction series
    DIGREFLECT,      // up to -2, off the poles: the reflection
    DIGSERIES,       // from 1 to 2: the Chebyshev series
    DIGRECURRENCE,   // between -2 and 1 off the poles: the series and the downward recurrence
    DIGNEARPOLE,     // next to a negative integer between -2 and -0.5: computed after the warning
    DIGPOLE,         // 0 or a negative integer: the warning
    PGABOUT1,        // pgamma, 1 < x <= 1.5: the expansion about 1
    PGASYMPTOTIC,    // from 2: the asymptotic series
    PGRECURRENCE,    // between 0 and 2 otherwise: the recurrence up to 2
    PGREFLECT,       // x <= 0 off the poles: the reflection
    PGPOLE,          // within 1e-8 of 0 or a negative integer: the warning
    DIGAMMAROUTES
};
#ifdef TAVO_ROUTECOUNTS
extern int64_t digammaroutes[DIGAMMAROUTES];  // counted by chebgamma.cpp, read and cleared by the tests
#endif

}  // namespace tavo
