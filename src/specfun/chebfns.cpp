// Spence's and Dawson's integrals, the relative logarithm and exponential,
// Ritchie's function and the repeated integrals of erfc.
//
// Method: SPENCE, DAWSON and the relative logarithm after the SLATEC
// routines SPENC, DAWS and ALNREL (W. Fullerton, Los Alamos, 1977): one
// Chebyshev series per range, with the single-precision tables' lengths,
// recomputed here (coefs/mkcoefs.py), and the reflections of Li2 about 0, 1/2,
// 1 and 2 (Abramowitz and Stegun 27.7); the relative exponential by its
// Taylor series below 1/2 (SLATEC EXPREL); the repeated integrals of erfc by
// the three-term recurrence of A and S 7.2.5, forwards for small x and by
// Miller's backward recurrence, normalised by i^-1 erfc, beyond.
//
// Accuracy: see each routine. The tables are those of
// tests/specfun/seriesacc_test.cpp, ChebyshevSeriesFunctions, against mpmath
// at 30 digits (data/series_ref.txt, made by data/mkseries.py), which prints
// the worst case of each; the figures below name the test that holds them.
//
// Errors: see each routine (LOGREL and IERFC warn and give 0 outside their
// domains; tests/specfun/chebfns_test.cpp, FixedValuesAndLimits).
#include "specfun/chebfns.h"

#include <algorithm>
#include <cmath>

#include "core/mathfns.h"
#include "core/output.h"
#include "specfun/chebgamma.h"
#include "specfun/erf.h"
#include "specfun/gamma.h"
#include "specfun/sfcommon.h"

namespace tavo {

namespace {

constexpr double spencs[20] = {
    0.0,
#include "specfun/coefs/spencs.inc"
};
constexpr double dawcs[14] = {
    0.0,
#include "specfun/coefs/dawcs.inc"
};
constexpr double daw2cs[30] = {
    0.0,
#include "specfun/coefs/daw2cs.inc"
};
constexpr double dawacs[27] = {
    0.0,
#include "specfun/coefs/dawacs.inc"
};
constexpr double lnrcs[24] = {
    0.0,
#include "specfun/coefs/lnrcs.inc"
};

constexpr double PISQ6 = 1.644934066848226;  // pi^2/6 as the routine stores it
// Doublings of the start index of the backward recurrence of IERFC: the
// start it needs grows about as 1/x^2, and x^2 n > 2 where it is used.
constexpr int IERFCDOUBLINGS = 16;
constexpr double TWOOSQRTPI = 1.1283791670955126;  // 2/sqrt(pi)
// Above this x^2 RITCHIE takes e^(-x^2) Ei(x^2) from its asymptotic series,
// whose smallest term there is below 1e-21.
constexpr double RITCHIEASYM = 50;
// Below this |x| Ritchie's function by its leading terms in ln |x|.
constexpr double RITCHIESMALL = 1e-10;

// The term counts and range limits, which depend only on the machine
// constants: found once.
struct chebfnlimits {
    int16_t nspenc, ndaw, ndaw2, ndawa, nlnrel;
    double dawxsml, dawxbig, dawxmax, lnrelxmin;
};
const chebfnlimits &lim() {
    static const chebfnlimits l = [] {
        chebfnlimits c{};
        c.nspenc = inits(spencs, 19, 2 * MACHEPS);
        c.ndaw = inits(dawcs, 13, MACHEPS);
        c.ndaw2 = inits(daw2cs, 29, MACHEPS);
        c.ndawa = inits(dawacs, 26, MACHEPS);
        c.nlnrel = inits(lnrcs, 23, MACHEPS);
        c.dawxsml = std::sqrt(1.5 * MACHEPS);
        c.dawxbig = std::sqrt(0.5 / MACHEPS);
        c.dawxmax = std::exp(std::min(-std::log(2 * MINPOS), std::log(MAXPOS)) - 1);
        c.lnrelxmin = -1 + std::sqrt(2 * MACHEPS);
        return c;
    }();
    return l;
}

// 1 + the Spence series at 4y - 1 for 0 <= y <= 1/2: Li2(y)/y.
double li2overy(double y) { return 1 + csevl(4 * y - 1, spencs, lim().nspenc); }

}  // namespace

// Spence's integral.
// Accuracy (mpmath, 30 digits): relative error at most 4.4e-16 for
// |x| <= 10 away from the zero at 0 (where it is x (1 + ...), relative
// 2.2e-16), 3.1e-15 beyond, where the logarithms dominate, but next to the
// zero of the real part at x = 12.595: 1.7e-15 absolute there (rows of
// tests/specfun/seriesacc_test.cpp, from a sweep above 1). That test holds
// 15 eps relative away from 12.0 to 13.2 and 15 eps plus 2e-15 absolute
// everywhere; measured by running it, the worst is 3.1e-15 relative.
double spence(double x) {
    const double xbig = 1 / MACHEPS;
    if (x <= -1) {
        double a = logTAVO(1 - x);
        double r = -PISQ6 - 0.5 * a * (2 * logTAVO(-x) - a);
        if (x > -xbig) r += li2overy(1 / (1 - x)) / (1 - x);
        return r;
    }
    if (x < 0) {
        double l = logTAVO(1 - x);
        return -0.5 * l * l - x * li2overy(x / (x - 1)) / (x - 1);
    }
    if (x <= 0.5) return x * li2overy(x);
    if (x <= 1) {
        if (x == 1) return PISQ6;
        return PISQ6 - logTAVO(x) * logTAVO(1 - x) - (1 - x) * li2overy(1 - x);
    }
    if (x <= 2)
        return PISQ6 - 0.5 * logTAVO(x) * logTAVO((x - 1) * (x - 1) / x) + (x - 1) * li2overy((x - 1) / x) / x;
    double l = logTAVO(x);
    double r = 2 * PISQ6 - 0.5 * l * l;
    if (x < xbig) r -= li2overy(1 / x) / x;
    return r;
}

// Dawson's integral.
// Accuracy (mpmath, 30 digits): relative error at most 2.5e-15 (2.4e-15
// measured at 3.76 on 1000 random points, where the series of 1 < |x| <= 4
// sums its terms to a value some seven times smaller; tests/specfun/
// accuracy_test.cpp, HelpFigures).
double dawson(double x) {
    const chebfnlimits &l = lim();
    double y = std::fabs(x);
    if (y <= 1) {
        if (y <= l.dawxsml) return x;
        return x * (0.75 + csevl(2 * y * y - 1, dawcs, l.ndaw));
    }
    if (y <= 4) return x * (0.25 + csevl(0.125 * y * y - 1, daw2cs, l.ndaw2));
    if (y > l.dawxmax) return 0.0;
    if (y > l.dawxbig) return 0.5 / x;
    return (0.5 + csevl(32 / (y * y) - 1, dawacs, l.ndawa)) / x;
}

// Accuracy: relative error at most 2.2e-16 by mpmath at 30 digits when
// written; no table holds it now: tests/specfun/chebfns_test.cpp,
// FixedValuesAndLimits, holds lnrel(1e-10) and lnrel(-0.99999999) within 4
// units in the last place of the library's log1p.
double lnrel(double x) {
    const chebfnlimits &l = lim();
    if (x <= -1) {
        valwarn("LOGREL");
        return 0.0;
    }
    if (x < l.lnrelxmin) warning("LOGREL: reduced precision");
    if (std::fabs(x) <= 0.375) return x * (1 - x * csevl(x / 0.375, lnrcs, l.nlnrel));
    return logTAVO(1 + x);
}

// Accuracy: relative error at most 4.4e-16 for |x| <= 0.5; above, that of
// e^x - 1 (for 0.5 < |x| < 1 up to 7e-16), by mpmath at 30 digits when
// written; no table holds it now: tests/specfun/chebfns_test.cpp,
// FixedValuesAndLimits, holds exprel(1e-3) and exprel(1) within 4 units in
// the last place of expm1(x)/x and e - 1.
double exprel(double x) {
    // the number of Taylor terms that reach the machine precision at |x| = 1/2
    static const int nterms = [] {
        double a = std::log(MACHEPS), xn = 3.72 - 0.3 * a, xl = std::log((xn + 1) / 1.36);
        return int(xn - (xn * xl + a) / (xl + 1.36) + 1.5);
    }();
    double ax = std::fabs(x);
    if (ax > 0.5) return (expTAVO(x) - 1) / x;
    if (ax < MACHEPS) return 1.0;
    double e = 0;
    for (int i = 1; i <= nterms; ++i) e = 1 + e * x / (nterms + 2 - i);
    return e;
}

// Ritchie's function.
// Accuracy (mpmath, 30 digits): relative error at most 2.6e-15, absolute
// 2e-16 next to its zeros near -0.36 and 0.7677: that of Dawson's integral
// and of E1 (tests/specfun/accuracy_test.cpp, HelpFigures).
// Method: the formula while e^(x^2) stays well in range; beyond, the
// product e^(-y) E1(-y) = -e^(-y) Ei(y), y = x^2, by its asymptotic series
// -sum k!/y^(k+1), cut at its first term below eps of the sum (the
// formula's factors overflow and underflow from x = 26.6 on, and gave 0
// for the product); below |x| = RITCHIESMALL, where x^2 leaves the doubles
// first, e^(-y) Ei(y) = EULERGAMMA + 2 ln |x| + O(y ln y) in ln |x| itself:
// RITCHIE(1E-300) warned that EXPINTN's argument was out of range and gave
// 1.77E-300 for 690.49 (tests/e2e/specfun/edgesbeyond.do).
double ritchie(double x) {
    if (x != 0 && std::fabs(x) < RITCHIESMALL)
        return std::sqrt(DDPI.hi) * dawson(x) - 0.5 * (EULERGAMMA + 2 * logTAVO(std::fabs(x)));
    double y = x * x;
    if (y <= RITCHIEASYM) return std::sqrt(DDPI.hi) * dawson(x) + 0.5 * expintn(-y, 1) * expTAVO(-y);
    double t = 1 / y, s = 0;
    for (int k = 1; t > MACHEPS * s; ++k) {
        s += t;
        t *= k / y;
    }
    return std::sqrt(DDPI.hi) * dawson(x) - 0.5 * s;
}

// i^n erfc(x) by the forward recurrence e_k = (e_(k-2)/2 - x e_(k-1))/k.
double ierfcf(double x, int16_t n) {
    double e0 = erfcTAVO(x);
    if (n == 0) return e0;
    double em1 = TWOOSQRTPI * expTAVO(-x * x);
    if (n == -1) return em1;
    if (n < -1) {
        valwarn("IERFC");
        return 0.0;
    }
    double e = e0;
    for (int k = 1; k <= n; ++k) {
        e = (0.5 * em1 - x * e0) / k;
        em1 = e0;
        e0 = e;
    }
    return e;
}

// Largest order of IERFC and HHF: orders are 16-bit numbers.
constexpr double IERFCMAX = 32767;
// Beyond this x erfc(x) lies below the least double.
constexpr double IERFCUNDER = 27.3;

// i^m erfc(x) by Miller's backward recurrence from the start index, with
// i^(start+1) = 1 and i^(start+2) = 0 unnormalised, normalised by
// i^-1 erfc(x) = 2/sqrt(pi) e^(-x^2). Rescaled as it grows.
static double ierfcback(double x, int m, int start) {
    double a2 = 0, a1 = 1, am = 0, v = 0;
    for (int k = start; k >= -1; --k) {
        v = 2 * (k + 2) * a2 + 2 * x * a1;
        a2 = a1;
        a1 = v;
        if (k == m) am = v;
        if (std::fabs(v) > 1e250) {
            a1 *= 1e-250;
            a2 *= 1e-250;
            am *= 1e-250;
        }
    }
    return am * (TWOOSQRTPI * expTAVO(-x * x)) / v;
}

// i^n erfc(x).
// Order: n truncated toward zero.
// Method: orders -1 and 0 directly; the forward recurrence for x < 0.9
// while x^2 n <= 2 or n <= 10; otherwise Miller's backward recurrence, its
// start index doubled from n + 15 (x >= 2) to n + 55 (x < 1) until two
// starts agree to 4 eps. (The fixed starts alone left 4e-7 at IERFC(1, 3)
// and 1.5e-4 at IERFC(0.9, 40); the forward recurrence loses 1e-2 at
// IERFC(0.89, 200).)
// Accuracy (mpmath, 30 digits): tests/specfun/sweep_test.cpp,
// RepeatedIntegralsOfErfc, over 0 <= x <= 30 and orders -1 to 100 where the
// value is above 1e-300 (data/mksweep.py), holds 7e-14 relative, measured
// 5.6e-14 (at x = 24.53, n = 20); tests/specfun/seriesacc_test.cpp,
// ChebyshevSeriesFunctions, holds 7.5e-14, measured 7.1e-14 at x = 0.89,
// n = 10, where the forward recurrence loses most; families_test.cpp,
// RepeatedIntegralsOfErfcFarOut (next to IERFC(24.4, 1) and IERFC(0.89,
// 200)), holds 6e-14, measured 3.1e-14. (The 1.5e-14 stated before was
// below what the tables show.)
// Errors: x < 0 with an order other than -1 and 0, or an order below -1 or
// above 32767, warns "IERFC" and gives 0; beyond x = 27.3 (HHF: 38.6) the
// orders from 1 on are 0 after the underflow report ("matherr: underflow
// error in IERFC").
double ierfc(double x, double n) {
    double t = std::trunc(n);
    if (t == -1) return TWOOSQRTPI * expTAVO(-x * x);
    if (t == 0) return erfcTAVO(x);
    if (x < 0 || t < -1 || t > IERFCMAX) {
        valwarn("IERFC");
        return 0.0;
    }
    int m = int(t);
    // beyond it every order lies below the doubles (i^m erfc(x) < erfc(x)
    // there): 0 after the underflow report, where the recurrence's members
    // grew by 2x a step past its rescaling and met inf/inf (IERFC(1E150, 1)
    // gave a false "Zero Divide by Zero")
    if (x > IERFCUNDER) return TavoMathErr(UNDERFLOW_ERR, "IERFC", &x, nullptr, 0.0);
    if (x < 0.9 && (m <= 10 || x * x * m <= 2)) return ierfcf(x, int16_t(m));
    int start = m + 15;
    if (x < 2) {
        start = m + 25;
        if (x < 1.75) start += 10;
        if (x < 1.5) start += 10;
        if (x < 1.0) start += 10;
    }
    double r = ierfcback(x, m, start);
    for (int i = 0; i < IERFCDOUBLINGS; ++i) {
        start *= 2;
        double r2 = ierfcback(x, m, start);
        if (std::fabs(r2 - r) <= 4 * MACHEPS * std::fabs(r2)) return r2;
        r = r2;
    }
    return r;
}

double hhf(double x, double n) {
    if (std::floor(n + 0.5) < -1) {
        warning("HHF");
        return 0.0;
    }
    return ierfc(x / std::sqrt(2.0), n);
}

// F(x)/x, Dawson's integral over x, by rational approximations in v = x^2
// on four ranges of |x| (the ranges and forms of W. J. Cody, K. A. Paciorek
// and H. C. Thacher, Chebyshev approximations for Dawson's integral, Math.
// Comp. 24 (1970), with their coefficients to 12 digits): P(v)/Q(v) of
// degree 5 up to 2.5, continued fractions in v beyond, the last one of the
// asymptotic form (1 + 1/(2v) + ...)/(2v) from 5 on.
// Accuracy (tests/specfun/sweep_test.cpp against mpmath and SciPy's
// dawsn(x)/x, which agree to 2e-14, |x| <= 40 and down to 1e-12): at most
// 3e-9 relative (2.5e-9 measured, at the ends of the middle ranges: the
// forms' coefficients carry 12 digits); 1 + 9.3e-10 at 0, the ratio of the
// constant terms as they came.
// Errors: none; beyond |x| = 1e154 v overflows and the value is 0, as F(x)/x
// underflows there.
double dawsonx(double x) {
    const double v = x * x, y = std::fabs(x);
    if (y <= 2.5) {
        double p = ((((-0.0238594565696 * v + 1.67795116189) * v - 15.1982152422) * v + 419.67290228) * v -
                    1284.05832279) * v + 10832.6558873;
        double q = ((((v + 19.9422336364) * v + 219.728331833) * v + 1489.43557242) * v + 5937.71276935) * v +
                   10832.6558772;
        return p / q;
    }
    if (y <= 3.5)
        return (0.500652754437 +
                0.214221965778 /
                    (v - 4.91605365741 +
                     37.3902763512 / (v + 4.07068101667 + 13.8216341182 / (v - 12.6817901598 + 88.7619386764 / (v + 3.47393742586))))) /
               v;
    if (y < 5)
        return (0.50000965199 +
                0.24924632421 / (v - 1.5853935006 - 0.53714272981 / (v - 10.385024821 + 17.761778077 / (v - 4.108323377)))) /
               v;
    return 0.5 *
           (1 + (0.500000001674 +
                 0.749999190567 / (v - 2.50017116686 - 2.48787658804 / (v - 4.67312022141 - 4.12544065608 / (v - 11.1952164237)))) /
                    v) /
           v;
}

}  // namespace tavo
