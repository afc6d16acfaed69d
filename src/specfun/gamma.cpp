// The gamma function and the exponential and logarithmic integrals, after the
// SLATEC routines GAMMA, GAMLIM, R9LGMC and E1 (W. Fullerton, Los Alamos,
// 1977) with their single-precision Chebyshev series, recomputed here
// (coefs/mkcoefs.py).
//
// Methods by region (each function's head gives the details):
// - GAMMA: for |x| <= 10 the Chebyshev series of gamma(1 + y), 0 <= y < 1,
//   and the recurrence; above 10 Stirling's formula with the correction
//   R9LGMC; below -10 the reflection with sin(pi y) from the exact remainder
//   and the quotient in double-double.
// - E1: SLATEC's E1, Chebyshev series on six ranges; E_n (EXPINTN): the
//   upward recurrence (Abramowitz and Stegun 5.1.14) up to x = 2, the
//   continued fraction above; LOGINT: li(x) = -E1(-ln x).
//
// Accuracy measured (relative, against mpmath at 30 digits; the bounds are
// held by tests/specfun/accuracy_test.cpp, Gamma and
// ExponentialAndLogarithmicIntegrals, and tests/specfun/edges_test.cpp,
// GammaNextToItsPoles): GAMMA 5.0e-15 for |x| <= 10 (test bound 23 eps) and
// 5.2e-15 next to its poles there (24 eps), above 10 in magnitude up to
// 9.8e-9/|x| (9.8e-10 and 9.9e-10 next to the poles); E1 8.9e-16 (4 eps,
// 1.2e-16 absolute at the zero of -Ei(-x)); E_n 3.2e-15 for n <= 50
// (15 eps); LOGINT 1.1e-15 (5 eps, 2.3e-16 absolute at its zero). Poles,
// limits and the recurrence across x = 10: tests/specfun/gamma_test.cpp
// (PolesAndLimits, RecurrenceAcrossTheSwitchAt10).
//
// Errors: the built-ins' range warnings, "GAMMA" at the poles and beyond
// 171.61, "EXPINTN", "LOGINT" (gamma_test.cpp, PolesAndLimits,
// ExponentialIntegralsOfIntegerOrder, LogarithmicIntegral).
#include "specfun/gamma.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>

#include "core/mathfns.h"
#include "core/output.h"
#include "core/routecount.h"
#include "core/vecmath.h"
#include "core/vecmathlanes.h"
#include "specfun/chebgamma.h"
#include "specfun/gammalanes.h"
#include "specfun/sfcommon.h"

namespace tavo {

#ifdef TAVO_ROUTECOUNTS
int64_t gammaroutes[GAMMAROUTES];  // counted here, read and cleared by the tests
#endif

static constexpr double gcs[24] = {
    0.0,
#include "specfun/coefs/gcs.inc"
};
static constexpr double algmcs[7] = {
    0.0,
#include "specfun/coefs/algmcs.inc"
};
static constexpr double ae11cs[40] = {
    0.0,
#include "specfun/coefs/ae11cs.inc"
};
static constexpr double ae12cs[26] = {
    0.0,
#include "specfun/coefs/ae12cs.inc"
};
static constexpr double e11cs[20] = {
    0.0,
#include "specfun/coefs/e11cs.inc"
};
static constexpr double e12cs[17] = {
    0.0,
#include "specfun/coefs/e12cs.inc"
};
static constexpr double ae13cs[26] = {
    0.0,
#include "specfun/coefs/ae13cs.inc"
};
static constexpr double ae14cs[27] = {
    0.0,
#include "specfun/coefs/ae14cs.inc"
};

// Newton's iteration on Stirling's formula for the argument at which
// gamma reaches MINPOS (negated) or MAXPOS, after GAMLIM.
void gamlim(double *xmin, double *xmax) {
    double alnsml = logTAVO(MINPOS), lo = -alnsml;
    int i = 0;
    for (; i < 10; ++i) {
        double xold = lo, l = logTAVO(lo);
        lo -= lo * ((lo + 0.5) * l - lo - 0.2258 + alnsml) / (lo * l + 0.5);
        if (std::fabs(lo - xold) < 0.005) break;
    }
    if (i == 10) error("GAMMA: unable to find minimum limit for gamma function");
    lo = -lo + 0.01;
    double alnbig = logTAVO(MAXPOS), hi = alnbig;
    for (i = 0; i < 10; ++i) {
        double xold = hi, l = logTAVO(hi);
        hi -= hi * ((hi - 0.5) * l - hi + 0.9189 - alnbig) / (hi * l - 0.5);
        if (std::fabs(hi - xold) < 0.005) break;
    }
    if (i == 10) error("GAMMA: unable to find maximum limit for gamma function");
    hi -= 0.01;
    *xmin = std::max(lo, 1 - hi);
    *xmax = hi;
}

namespace {
// Term counts and limits that depend on the machine constants only, found
// once (the routines they come from find them on every call, to the same
// values).
struct gammalimits {
    int16_t ngcs, nalgm;
    double xmin, xmax, dxrel;
    double lgmcmax, lgmcbig;
    int16_t ntae11, ntae12, nte11, nte12, ntae13, ntae14;
    double e1max;
};
const gammalimits &glim() {
    static const gammalimits l = [] {
        gammalimits g{};
        g.ngcs = inits(gcs, 23, 1e-14);
        gamlim(&g.xmin, &g.xmax);
        g.dxrel = std::sqrt(3 * MACHEPS);
        g.nalgm = inits(algmcs, 6, 1e-8);
        g.lgmcmax = std::exp(std::min(std::log(MAXPOS / 12), -std::log(12 * MINPOS)));
        g.lgmcbig = 1 / std::sqrt(MACHEPS);
        g.ntae11 = inits(ae11cs, 39, MACHEPS);
        g.ntae12 = inits(ae12cs, 25, MACHEPS);
        g.nte11 = inits(e11cs, 19, MACHEPS);
        g.nte12 = inits(e12cs, 16, MACHEPS);
        g.ntae13 = inits(ae13cs, 25, MACHEPS);
        g.ntae14 = inits(ae14cs, 26, MACHEPS);
        double t = -std::log(MINPOS);
        g.e1max = t - std::log(t);
        return g;
    }();
    return l;
}
}  // namespace

// The Stirling correction from its Chebyshev series in 2(10/x)^2 - 1, cut
// at the tolerance 1e-8 (two of its six terms): an absolute error of up to
// 9.9e-10/x.
double r9lgmc(double x) {
    const gammalimits &l = glim();
    if (x > l.lgmcmax) return 0.0;
    if (x < l.lgmcbig) return csevl(2 * (10 / x) * (10 / x) - 1, algmcs, l.nalgm) / x;
    return 1 / (12 * x);
}

// The arguments that the lanes leave: 0 and the negative ones, and those
// beyond the overflow limit.
static double gammaslow(double x) {
    const gammalimits &l = glim();
    if (std::fabs(x) <= 10) {
        int16_t n = int16_t(x);
        if (x < 0) --n;
        double y = x - n;
        --n;
        double g = csevl(2 * y - 1, gcs, l.ngcs) + 0.9375;
        if (n == 0) return g;
        if (n > 0) {
            for (int i = 1; i <= n; ++i) g *= y + i;
            return g;
        }
        int m = -n;
        if (x == 0 || (x < 0 && x + (m - 2) == 0)) {
            TAVO_ROUTE(gammaroutes, GAMMAPOLE);
            valwarn("GAMMA");
            return 0.0;
        }
        const bool nearpole = x < -0.5 && std::fabs((x - std::ceil(x - 0.5)) / x) < l.dxrel;
        TAVO_ROUTE(gammaroutes, nearpole ? GAMMANEARPOLE : GAMMADOWNWARD);
        if (nearpole) warning("gamma(x) precision reduced: x too close to -integer");
        for (int i = 0; i < m; ++i) g /= x + i;
        return g;
    }
    if (x > l.xmax) {
        TAVO_ROUTE(gammaroutes, GAMMAOVERFLOW);
        valwarn("GAMMA");
        return MAXPOS;
    }
    TAVO_ROUTE(gammaroutes, x < l.xmin ? GAMMAUNDERFLOW : GAMMAREFLECT);
    if (x < l.xmin) return 0.0;
    double y = std::fabs(x);
    double g = std::exp((y - 0.5) * std::log(y) - y + LNSQRT2PI + r9lgmc(y));
    if (x > 0) return g;
    // A negative integer is a pole: the reflection below would turn the
    // rounding of pi y into a meaningless finite value.
    if (std::floor(x) == x) {
        valwarn("GAMMA");
        return 0.0;
    }
    if (std::fabs(x - std::ceil(x - 0.5)) < l.dxrel) valwarn("GAMMA");
    double s = sinpi(y);
    if (s == 0) {
        valwarn("GAMMA");
        return 0.0;
    }
    return -ddround(dddiv(DDPI, y * s * g));
}

namespace {
// The two-lane form (SSE2), compiled with this file.
struct x2ops {
    using V = gammavec<2>;
    template <class M>
    static uint32_t bits(M m) {
        return uint32_t(_mm_movemask_pd(__m128d(m)));
    }
    static V compress(V v, uint32_t b) { return b == 2 ? V{v[1], v[1]} : v; }
    static V expand(V v, uint32_t b) { return V{b & 1 ? v[0] : 0.0, b & 2 ? v[b & 1] : 0.0}; }
    static V log(V v) { return V(reinterpret_cast<__m128d (*)(__m128d)>(sleefkernel(VLOG, 2))(__m128d(v))); }
    static V exp(V v) { return V(reinterpret_cast<__m128d (*)(__m128d)>(sleefkernel(VEXP, 2))(__m128d(v))); }
};
void gammax2(const gammaseries &c, const double *x, int64_t n, double *out) { gammalanes<2, x2ops>(c, x, n, out); }

using gammaform = void (*)(const gammaseries &, const double *, int64_t, double *);
gammaform formof(int lanes) { return lanes == 8 ? gammax8 : lanes == 4 ? gammax4 : gammax2; }

// The series and limits, and the form as wide as the vector kernels of log
// and exp (core/vecmath.h), whose values it takes; found once.
struct gammachoice {
    gammaseries series;
    gammaform form;
};
const gammachoice &gammachosen() {
    static const gammachoice c = [] {
        const gammalimits &l = glim();
        const gammaseries s = {gcs, l.ngcs, algmcs, l.nalgm, l.xmax, LNSQRT2PI, gammaslow};
        return gammachoice{s, formof(vlanes())};
    }();
    return c;
}
}  // namespace

// gamma(x).
// Method: for |x| <= 10 the Chebyshev series of gamma(1 + y), 0 <= y < 1, and
// the recurrence gamma(x + 1) = x gamma(x) upwards or downwards; above 10
// exp of Stirling's formula with the correction r9lgmc (for positive x
// through the vector kernels of log and exp), and for x < -10 the
// reflection gamma(x) = -pi/(y sin(pi y) gamma(y)), y = -x, with sin(pi y)
// from the exact remainder y - round(y) (sinpi) and the final quotient in
// double-double.
// Accuracy (mpmath, 30 digits): relative error at most 5.0e-15 for
// |x| <= 10 (the series is cut at 1e-14, and the recurrence adds a few
// roundings), 5.2e-15 next to the poles there (x + n is exact); above 10 in
// magnitude up to 9.8e-9/|x| (7.1e-10 measured, 9.8e-10 next to the poles:
// tests/specfun/edges_test.cpp, x = -n +- 1e-10 .. 0.3 for n to 170), the
// correction series being cut at 1e-8 after two of its terms. (sin(pi y)
// with pi y rounded to double lost the digits of y - n beside n pi:
// GAMMA(-27.99999997) was 7e-8 off.)
// Errors: 0 and every negative integer warn "GAMMA" and give 0 (the series of
// the Bessel functions rely on this 0); x > 171.61 warns "GAMMA" and gives
// MAXPOS; x < -170.57 gives 0 without a message; a non-integer x < -0.5
// within 2.6e-8 relative (below -10: absolute) of an integer warns "gamma(x)
// precision reduced: x too close to -integer" (below -10: the "GAMMA"
// warning) and is computed.
double gammaTAVO(double x) {
    double r = 0;
    gammablock(&x, 1, &r);
    return r;
}

void gammablock(const double *x, int64_t n, double *out) {
    const gammachoice &c = gammachosen();
    c.form(c.series, x, n, out);
}

void gammablocklanes(int lanes, const double *x, int64_t n, double *out) {
    formof(lanes)(gammachosen().series, x, n, out);
}

// E1(x).
// Method: the SLATEC routine E1: Chebyshev series of x e^x E1(x) - 1 below
// -4 and above 1 (four ranges) and of E1(x) + ln|x| in between (two ranges),
// each cut at the machine precision.
// Accuracy (tests/specfun/accuracy_test.cpp,
// ExponentialAndLogarithmicIntegrals, against mpmath at 30 digits over the e1
// block of data/sfref.txt; it holds 4 eps relative plus 1.2e-16 absolute):
// relative error at most 8.9e-16 away from the zero of -Ei(-x) at
// x = -0.3725 (absolute 1.1e-16 there).
// Errors: x = 0 gives MAXPOS; above 701.8 the result underflows to 0; below
// -709 the guarded exponential reports an overflow (value near MAXPOS/x).
double e1(double x) {
    const gammalimits &l = glim();
    TAVO_ROUTE(gammaroutes, x <= -10  ? E1BELOWM10
                            : x <= -4 ? E1BELOWM4
                            : x <= -1 ? E1BELOWM1
                            : x <= 1  ? E1NEAR0
                            : x <= 4  ? E1BELOW4
                            : x <= l.e1max ? E1ABOVE4
                                           : E1UNDERFLOW);
    if (x <= -10) return expTAVO(-x) / x * (1 + csevl(20 / x + 1, ae11cs, l.ntae11));
    if (x <= -4) return expTAVO(-x) / x * (1 + csevl((40 / x + 7) / 3, ae12cs, l.ntae12));
    if (x <= -1) return -logTAVO(std::fabs(x)) + csevl((2 * x + 5) / 3, e11cs, l.nte11);
    if (x <= 1) {
        if (x == 0) return MAXPOS;
        return (-logTAVO(std::fabs(x)) - 0.6875 + x) + csevl(x, e12cs, l.nte12);
    }
    if (x <= 4) return expTAVO(-x) / x * (1 + csevl((8 / x - 5) / 3, ae13cs, l.ntae13));
    if (x <= l.e1max) return expTAVO(-x) / x * (1 + csevl(8 / x - 1, ae14cs, l.ntae14));
    return 0.0;
}

// Largest order of EXPINTN: orders are 16-bit numbers.
constexpr double EXPINTNMAX = 32767;

// E_n(x) for x > 1 by its continued fraction (Numerical Recipes, 2nd ed.,
// 6.3, EXPINT; A and S 5.1.22) in the modified Lentz form; it converges in
// a few dozen steps for every x > 1.
static double expintcf(double x, double n) {
    constexpr double tiny = 1e-300;
    double b = x + n, c = 1 / tiny, d = 1 / b, h = d;
    for (double i = 1; i < 10000; ++i) {
        double an = -i * (n - 1 + i);
        b += 2;
        d = an * d + b;
        if (std::fabs(d) < tiny) d = tiny;
        c = b + an / c;
        if (std::fabs(c) < tiny) c = tiny;
        d = 1 / d;
        double del = c * d;
        h *= del;
        if (std::fabs(del - 1) < MACHEPS) break;
    }
    return h * expck(-x);
}

// E_n(x).
// Method: E_0 = e^-x/x and E_1 = e1; for n >= 2 the upward recurrence
// E_(k+1) = (e^-x - x E_k)/k (A and S 5.1.14) from E_1 up to x = 2, and above
// 2 the continued fraction. (The recurrence alone multiplies the error of
// E_1 by about x/k at each step k < x: it gave E_20(50) 8 per cent off and
// E_50(55) with the wrong sign.)
// Accuracy (tests/specfun/accuracy_test.cpp,
// ExponentialAndLogarithmicIntegrals, against mpmath at 30 digits; it holds
// 15 eps, 3.3e-15): relative error at most 3.2e-15 for n <= 50 (the
// continued fraction a little above 2: measured at E_2(2.81) when run).
// Errors: a negative, non-integer or larger than 32767 order, or x = 0 with
// n <= 1, warns "EXPINTN" and gives 0.
double expintn(double x, double n) {
    if (n < 0 || std::floor(n) != n || n > EXPINTNMAX || (n <= 1 && x == 0)) {
        valwarn("EXPINTN");
        return 0.0;
    }
    if (x == 0) return 1 / (n - 1);
    if (n == 0) return expTAVO(-x) / x;
    if (n == 1) return e1(x);
    TAVO_ROUTE(gammaroutes, x > 2 ? EXPINTNFRACTION : EXPINTNRECURRENCE);
    if (x > 2) return expintcf(x, n);
    double e = e1(x), ex = expTAVO(-x);
    for (double i = 1; i < n; ++i) e = (ex - x * e) / i;
    return e;
}

// li(x) = -E1(-ln x).
// Accuracy (tests/specfun/accuracy_test.cpp,
// ExponentialAndLogarithmicIntegrals, against mpmath at 30 digits; it holds
// 5 eps relative plus 2.3e-16 absolute): that of e1, relative error at most
// 1.1e-15 away from the zero of li at 1.4513692 (absolute 2.3e-16 there).
// Errors: x < 1 warns "LOGINT" and gives 0 (li(1) is taken).
double logint(double x) {
    if (x < 1) {
        valwarn("LOGINT");
        x = 1;
    }
    if (x == 1) return 0.0;
    return -expintn(-logTAVO(x), 1);
}

}  // namespace tavo
