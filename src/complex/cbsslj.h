// Declares J_nu(z) of a complex order in scaled arithmetic (cbsslj.cpp):
// the scaled values beyond the doubles and their arithmetic, and the Hankel
// and K routes that the built-ins of cbessel.cpp and cbessint.cpp take.
#pragma once
#include <cstdint>
#include <type_traits>

#include "core/cmplx.h"

namespace tavo {

// A value beyond the doubles: m 2^e, the larger part of m in [1/2, 1) (0
// with e = 0).
struct cscaled {
    cmplx m;
    int64_t e;
};
static_assert(std::is_trivially_copyable_v<cscaled>);
// m 2^e normalised; e^w; products, quotient, negation and sum.
cscaled cscaledof(cmplx m, int64_t e);
cscaled cscaledexp(cmplx w);
cscaled cscaledmul(cscaled x, cscaled y);
cscaled cscaleddiv(cscaled x, cscaled y);
cscaled cscaledneg(cscaled x);
cscaled cscaledadd(cscaled x, cscaled y);
// Keeps the last two members x, y of a three-term recurrence in range: when
// the larger part passes 2^600 (or falls below 2^-600) both are scaled by a
// power of 2, which *e counts.
void cscaledrescale(cmplx *x, cmplx *y, int64_t *e);
// e^(i c pi nu) (c a small multiple of 1/2), the phase from the real part
// reduced exactly.
cscaled cscaledexpipi(cmplx nu, double c);
// cos chi and sin chi as mantissas of the common factor e^|Im chi|; sin(pi
// nu) and cos(pi nu) likewise, the real part reduced exactly.
void cossinscaled(cmplx chi, cmplx *c, cmplx *s, cscaled *factor);
void csincospiscaled(cmplx nu, cmplx *s, cmplx *c, cscaled *factor);
// The value as a cmplx: a part beyond the doubles is MAXPOS with its sign,
// after the overflow report ("Floating Point Error: Overflow", once); a
// value below the least normal double is 0 after the underflow report of
// the exponential ("matherr: underflow error in exp", its argument the
// logarithm of the modulus).
cmplx cunscale(cscaled v);

// H1_nu(w) for w in the first quadrant (Re w, Im w >= 0), where it is the
// recessive Hankel function, scaled: Hankel's expansion for |w| > 17.5 +
// |nu|^2/2, else Debye's branch at nu (Re nu >= 0, else by H1_-nu =
// e^(i nu pi) H1_nu) or at the highest order below it between the turning
// points where they converge, and the upward recurrence, along which H1
// grows against H2. False where no such order lies above 1, or where H1 is
// not the recessive one there (cbsslj.cpp).
bool chankel1scaled(cmplx w, cmplx nu, cscaled *h);
// K_nu(z), Re z > 0, Re nu >= 1/2, scaled: Debye's expansion at nu, or at
// the highest order nu - j where it converges (away from the turning points
// +-iz) and the upward recurrence, which keeps K (it grows with the order);
// false where no such order lies above 1/2 (cbsslj.cpp).
bool ckdebyescaled(cmplx z, cmplx nu, cscaled *k);
// K of the order m + steps from K_(m-1) (prev) and K_m (cur) by the upward
// recurrence K_(j+1) = K_(j-1) + (2j/z) K_j, which keeps K on the right (it
// grows with the order), the members rescaled (cbsslj.cpp).
cscaled ckupward(cmplx z, cmplx m, cscaled prev, cscaled cur, int64_t steps);
// J_nu(z), z != 0, scaled (cbsslj.cpp).
cscaled cbssljscaled(cmplx z, cmplx nu);
// Within NEARINT of an integer a real order is next to the poles of the
// gamma functions that the series and M's and U's forms divide by, and Y's
// quotient by sin(nu pi) loses 1e-16/|sin(nu pi)|: there J of a negative
// order, Y, and K of a real order come from Temme's K (cbsslk).
constexpr double NEARINT = 1e-2;
// A real order within NEARINT of an integer, not on it.
bool nearinteger(cmplx nu);
// H1_m(z) = -(2i/pi) e^(-i m pi/2) K_m(-iz) where arg z > -pi/2 (*first
// set), else H2_m(z) = (2i/pi) e^(i m pi/2) K_m(iz) (A and S 9.6.4), of a
// real order m by cbsslk, scaled (cbsslj.cpp).
cscaled chankelbyk(cmplx z, double m, bool *first);


// The routes and sectors of cbssljscaled. The test build compiles cbsslj.cpp
// with TAVO_ROUTECOUNTS (core/routecount.h), which counts each route taken
// in cbssljroutes, so that a test can show that the reference table meets
// every one; the program counts nothing.
enum cbssljroute {
    JROUTEHANKEL,        // Hankel's expansion beyond 17.5 + |nu|^2/2
    JROUTESERIESAT,      // the power series at nu itself
    JROUTESERIESABOVE,   // the series above nu and the downward recurrence
    JROUTESERIESBELOW,   // the series far below nu and the upward recurrence
    JROUTEDEBYEAT,       // Debye's expansions at nu
    JROUTEDEBYEABOVE,    // Debye's expansions above nu and the downward recurrence
    JROUTEREFLECT,       // the reflection next to the turning point -z
    JROUTEUNIFORMSERIES, // between 17.5 and 17.5 + |nu|^2/2, the series from far below
    JROUTENEARINT,       // next to a negative integer, the reflection with Temme's K
    JSECTORBEYOND,       // Debye: T1 alone, beyond the turning point z
    JSECTORBETWEEN,      // T1 + T2, between the turning points
    JSECTORNEGATIVE,     // T2 -+ (1 - E) T1, beyond -z
    JSECTORONAXIS,       // a real argument and order taken just above the axis
    JROUTES
};
#ifdef TAVO_ROUTECOUNTS
extern int64_t cbssljroutes[JROUTES];  // counted by cbsslj.cpp, read and cleared by the tests
#endif

}  // namespace tavo
