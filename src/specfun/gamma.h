// The gamma function of a real argument, the exponential integrals E1 and
// E_n, and the logarithmic integral.
#pragma once
#include <cstdint>

namespace tavo {

// gamma(x) (built-in GAMMA). 0 and the negative integers warn "GAMMA" and
// give 0; above the overflow limit (171.6) it warns "GAMMA" and gives MAXPOS;
// below the underflow limit (-170.57) it gives 0.
double gammaTAVO(double x);
// out[k] = gammaTAVO(x[k]) for k < n, the same values bit for bit, with the
// warnings in element order.
void gammablock(const double *x, int64_t n, double *out);
// gammablock through the form of the given lanes: 8 (AVX-512F), 4 (AVX2) or
// 2 (SSE2), for the tests of each form; call a width only where the
// processor has its instruction set. gammablock takes the form of the vector
// kernels (core/vecmath.h).
void gammablocklanes(int lanes, const double *x, int64_t n, double *out);
// The smallest and largest arguments for which gamma neither underflows nor
// overflows.
void gamlim(double *xmin, double *xmax);
// ln gamma(x) - ((x - 0.5) ln x - x + ln sqrt(2 pi)) for x >= 10.
double r9lgmc(double x);
// E1(x) for real x; for x < 0 the principal value -Ei(-x); MAXPOS at 0.
double e1(double x);
// E_n(x) for an integer order 0 <= n <= 32767 given as a double (built-in
// EXPINTN); another n, or x = 0 with n <= 1, warns "EXPINTN" and gives 0.
double expintn(double x, double n);
// li(x) for x >= 1 (built-in LOGINT); x < 1 warns "LOGINT" and gives 0.
double logint(double x);
// The routes of gamma's arguments left by the lanes, E1 and E_n, counted in
// the test build (core/routecount.h): gamma's negative arguments within 10
// (downward recurrence) and beyond (reflection), its poles and the warning
// next to them, beyond the overflow and underflow limits; E1's six ranges
// and its underflow; E_n's recurrence up to x = 2 and its fraction above.
enum gammaroute {
    GAMMADOWNWARD,     // -10 <= x < 1 off the poles: the series and the downward recurrence
    GAMMAPOLE,         // 0 or a negative integer: the warning and 0
    GAMMANEARPOLE,     // next to a negative integer: computed after the warning
    GAMMAREFLECT,      // below -10: Stirling's formula and the reflection
    GAMMAUNDERFLOW,    // below the underflow limit: 0
    GAMMAOVERFLOW,     // beyond the overflow limit: the warning and MAXPOS
    E1BELOWM10, E1BELOWM4, E1BELOWM1, E1NEAR0, E1BELOW4, E1ABOVE4, E1UNDERFLOW,
    EXPINTNRECURRENCE, // E_n, x up to 2: the upward recurrence from E1
    EXPINTNFRACTION,   // x above 2: the continued fraction
    GAMMAROUTES
};
#ifdef TAVO_ROUTECOUNTS
extern int64_t gammaroutes[GAMMAROUTES];  // counted by gamma.cpp, read and cleared by the tests
#endif

}  // namespace tavo
