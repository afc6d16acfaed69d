// Bessel, Hankel and Struve functions of integer order and complex argument,
// and the real Struve functions with their derivatives (cbessint.cpp; the
// Struve functions in cstruve.cpp).
#pragma once
#include <cstdint>

#include "complex/cbsslj.h"
#include "core/cmplx.h"

namespace tavo {

// J0, J1, Y0, Y1 of z != 0 and, when asked, the Struve functions H0, H1;
// from |z| = 30 also the Hankel functions of orders 0 and 1 (hk1, hk2, large
// set), formed without the cancellation of J + iY.
struct jyhvalues {
    cmplx j0, j1, y0, y1, h0, h1;
    cmplx hk1[2], hk2[2];
    bool large;
};
jyhvalues cjyhbs(cmplx z, bool struve);

// The function that code names, of the integral order nu (a double), at z:
// -289 Struve H, -290 modified Struve L, -658 and -659 the Hankel functions
// H1 and H2, -26 J, -27 Y, -28 I, -29 K. A non-integral order or one beyond
// CBESSORDERMAX in modulus, z = 0 (except H and L of orders >= -1, whose values there
// are 0, and 2/pi at order -1), or a J or I order beyond 50 in modulus
// abandons ("CBESS", "CBESSJ"). A value beyond the doubles is MAXPOS with
// its sign after the overflow report, one below them 0 after the underflow
// report.
cmplx cbess(cmplx z, double nu, int16_t code);
// The largest modulus of cbess's order: its recurrences and series take up
// to that many steps (about 0.1 s there).
constexpr double CBESSORDERMAX = 1e6;

// The real part of cbess((x, 0), nu, code) for code -289 or -290.
double struve(double x, double nu, int16_t code);
// dH_nu/dx and dL_nu/dx of an integral order; a non-integral order, or one
// beyond CBESSORDERMAX in modulus, warns "STRUVED" ("STRUVELD") and gives 0.
double struvehder(double x, double nu);
double struvelder(double x, double nu);

// Shared by cbessint.cpp and cstruve.cpp.
// Struve H_n(z) of z != 0 (cstruve.cpp): cbess's code -289.
cmplx struveh(cmplx z, int n);
// Y_n(z) and J_n(z) (n >= 0) of an integral order, scaled: cbess's routes in
// doubles where they serve, the scaled ones beyond (cbessint.cpp).
cscaled cbessyscaled(cmplx z, int n);
cscaled cbessjscaled(cmplx z, int n);
// Y_n(z), Re z >= 0 and 4n^2 < |z|, by the Hankel function that dominates it
// beyond |Im z| = 700, scaled (cbessint.cpp).
cscaled cbessydominant(cmplx z, int n);

// The routes of struveh (cstruve.cpp). The test build compiles cstruve.cpp
// with TAVO_ROUTECOUNTS (core/routecount.h), which counts each route taken
// in struveroutes, so that a test can show that the reference table meets
// every one; the program counts nothing.
enum struveroute {
    SROUTEKERNEL,     // orders 0 and +-1: the kernel cjyhbs
    SROUTEDOMINANT,   // beyond |Im z| = 700 with 4n^2 < |z|: Y alone (cbessydominant)
    SROUTESERIES,     // the power series, where its cancellation allows
    SROUTEYK,         // Y + the Laplace integral of H - Y
    SROUTEJA,         // J and the integral over [0, pi/2] of cos^2n t e^(iz sin t)
    SROUTEUPWARD,     // the kernel and the recurrence upward, below |z| = 30 and the order |z|
    SROUTEDOWNWARD,   // the kernel and the recurrence downward to negative orders
    SROUTES
};
#ifdef TAVO_ROUTECOUNTS
extern int64_t struveroutes[SROUTES];  // counted by cstruve.cpp, read and cleared by the tests
#endif

}  // namespace tavo
