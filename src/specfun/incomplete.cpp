// The incomplete beta and gamma functions (IBETA, IGAMMA), the complete beta
// function (BETA), and JBETA and JGAMMA, the integrals of their integrands
// times ln t.
//
// Methods by region, with their sources (each function's head gives the
// details and the inputs that forced them):
// - IBETA: the continued fraction BETACF of Numerical Recipes (Press,
//   Flannery, Teukolsky and Vetterling, 1st ed., 1986; Abramowitz and Stegun
//   26.5.8) in x below (a + 1)/(a + b + 2), else in 1 - x; where that gives
//   1 - J with J above 1/2, the series of DLMF 8.17.8; a + b up to 1e-13,
//   the first terms of DLMF 8.17.8 in the shapes; beyond the fraction's 100
//   rounds, more rounds to a sharp stop, and for a, b >= 1e4 (1e7 at once)
//   Temme's uniform expansion (Special functions, Wiley 1996, 11.3.3; DLMF
//   8.18(ii)); the prefactor from loggamma, or past a + b = 1e5 without
//   cancellation.
// - BETA: exp of the loggammas below 100, Stirling's formula above.
// - IGAMMA: Numerical Recipes' GSER below x = a + 1 and GCF from it; beyond
//   their term limits the same iterations to a sharp stop, and above a = 1e8
//   Temme's uniform expansion (SIAM J. Math. Anal. 10, 1979; DLMF 8.12).
// - JBETA, JGAMMA: QSIMP on MIDPNT (the same book's open Simpson's rule by
//   trisection) over intervals halving down to 1e-16, the rest below a = 1
//   in closed form; JBETA next to a singular t = 1 in u = 1 - t; JGAMMA
//   above t = 1 by unit pieces, scaled by its largest integrand.
//
// Accuracy measured (relative, against mpmath at 30 digits or more), each
// bound held by the test named:
// - IBETA, a and b from 0.1 to 1000: 1.6e-10 (tests/specfun/
//   accuracy_test.cpp, IncompleteAndCompleteBeta, tolerance 1.7e-10); large
//   shapes up to 1e10: 3.9e-9 with the fraction, 2.2e-8 beyond its rounds
//   (IncompleteBetaOfLargeShapes); next to x = 1 (tests/stats/distrib/
//   fartails_test.cpp, IncompleteBetaAndNoncentralBeta); tiny shapes within
//   4 eps (tests/specfun/incomplete_test.cpp, TinyShapes).
// - BETA, a and b from 0.001 to 1000: 2.9e-11 (IncompleteAndCompleteBeta,
//   tolerance 3e-11); large arguments up to 1e18 within 4 eps (10 + |ln B|)
//   (tests/specfun/ends_test.cpp, BetaOfALargeArgument).
// - IGAMMA: 4.4e-7 for a up to 500 and 1.6e-5 for large a where the series
//   and fraction settle (their 3e-7 stop), 3.2e-13 beyond their limits
//   (accuracy_test.cpp, IncompleteGamma: 4.5e-7, 1.7e-5 and 5e-13;
//   incomplete_test.cpp, GammaBranchesAndLargeShapes, a to 1e15).
// - JBETA: 8.6e-9 for a >= 1 on a grid, 1.8e-9 below (accuracy_test.cpp,
//   DerivativesOfTheIncompleteIntegrals); on random points 8.2e-7 and 6e-9
//   (HelpFigures).
// - JGAMMA: 9.8e-9 for a >= 1, 6.2e-7 at a = 0.5; on random points 3.1e-8
//   and 5.3e-7 (HelpFigures); a from 100 to 300, 3.9e-10 above x = 1 and
//   4.5e-7 below (incomplete_test.cpp, JgammaOfLargeShapes).
//
// Errors: arguments out of range warn with the built-in's label and give 0
// or MAXPOS (incomplete_test.cpp, RefusedArguments); JBETA and JGAMMA print
// their accuracy note whatever WARNSW holds (AccuracyNotesShowWhateverWarnsw);
// BETA beyond the doubles is MAXPOS after the overflow report
// (tests/e2e/specfun/beyonddoubles.do), JGAMMA's integrand is scaled so
// that it stays inside them wherever the integral does
// (tests/e2e/specfun/largeshapes.do).
#include "specfun/incomplete.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/mathfns.h"
#include "core/output.h"
#include "core/routecount.h"
#include "core/vecmath.h"
#include "specfun/besseljy.h"
#include "specfun/chebgamma.h"
#include "specfun/erf.h"
#include "specfun/gamma.h"
#include "specfun/sfcommon.h"

namespace tavo {

#ifdef TAVO_ROUTECOUNTS
int64_t ibetaroutes[IBETAROUTES];    // counted here, read and cleared by the tests
int64_t igammaroutes[IGAMMAROUTES];  // counted here, read and cleared by the tests
#endif

// Rounds of the continued fraction of ibeta and its relative tolerance.
constexpr int BETAITMAX = 100;
constexpr double BETAEPS = 1e-12;
// An argument that the fraction does not settle in BETAITMAX rounds (a and b
// of some thousands and more, x within a few standard deviations of the
// mean a/(a + b)) is finished, not abandoned: with both a and b from
// BETATEMME on by Temme's uniform expansion; below, the same fraction goes
// on for up to BETAEXTGROW sqrt(max(a, b)) more rounds to the sharp stop
// BETAEXTEPS, at most BETAEXTMAX, or BETAEXTTEMME where a and b are both
// from BETATEMMELOW on: the fraction settles ever more slowly, and its
// rounding grows, the further a and b lie apart, and there the expansion
// (good to 2.2e-8 from 1e4 on, 1e-10 from 1e5) takes over. Where a or b is
// below BETATEMMELOW (and the other above about 1e9) the statement is
// abandoned.
constexpr double BETATEMME = 1e7;
constexpr double BETATEMMELOW = 1e4;
constexpr double BETAEXTGROW = 20;
constexpr double BETAEXTMAX = 10000;
constexpr double BETAEXTTEMME = 1000;
constexpr double BETAEXTEPS = 1e-15;
// Up to this a + b the prefactor x^a (1 - x)^b/B(a, b) is formed from its
// logarithms as they stand; beyond, their rounding (about a + b units of
// MACHEPS) would cost more than the 1.6e-10 of the routine, and betaprefix
// forms it without cancellation.
constexpr double BETAPLAINMAX = 1e5;

namespace {

// The continued fraction of Numerical Recipes' BETACF between its rounds.
struct betafrac {
    double a, b, x;
    double am, bm, az, bz, qab, qap, qam;
    int m;  // rounds done
};

betafrac betastart(double a, double b, double x) {
    betafrac f;
    f.a = a;
    f.b = b;
    f.x = x;
    f.am = f.bm = f.az = 1;
    f.qab = a + b;
    f.qap = a + 1;
    f.qam = a - 1;
    f.bz = 1 - f.qab * x / f.qap;
    f.m = 0;
    return f;
}

// One round; true when the value az changed by less than eps of itself.
bool betaround(betafrac &f, double eps) {
    const int m = ++f.m;
    const double a = f.a, b = f.b, x = f.x;
    const double em = m, tem = em + em;
    double d = em * (b - m) * x / ((f.qam + tem) * (a + tem));
    const double ap = f.az + d * f.am, bp = f.bz + d * f.bm;
    d = -(a + em) * (f.qab + em) * x / ((a + tem) * (f.qap + tem));
    const double app = ap + d * f.az, bpp = bp + d * f.bz;
    const double aold = f.az;
    f.am = ap / bpp;
    f.bm = bp / bpp;
    f.az = app / bpp;
    f.bz = 1;
    return std::fabs(f.az - aold) < eps * std::fabs(f.az);
}

// ln gamma(z) - ((z - 1/2) ln z - z + ln sqrt(2 pi)), the correction of
// Stirling's formula: from 10 on its asymptotic series to the z^-13 term
// (the next one is below 3e-17 there), below from gammaTAVO (5e-15).
double stirlingcorr(double z) {
    if (z >= 10) {
        const double w = 1 / (z * z);
        return ((((((w / 156 - 691.0 / 360360) * w + 1.0 / 1188) * w - 1.0 / 1680) * w + 1.0 / 1260) * w -
                 1.0 / 360) * w + 1.0 / 12) / z;
    }
    // below 1e-8, ln gamma(z) = -ln z - Euler's constant z to O(z^2)
    const double lng = z < 1e-8 ? -std::log(z) - EULERGAMMA * z : std::log(gammaTAVO(z));
    return lng - ((z - 0.5) * std::log(z) - z + LNSQRT2PI);
}

// mu - ln(1 + mu) for mu = x r/a - 1 (or its like for 1 - x), given
// lnratio = ln(1 + mu) formed from the factors, not from 1 + mu (which
// loses the digits of x r/a far below 1).
double betadev(double mu, double lnratio) {
    return std::fabs(mu) < 0.1 ? xminuslog1p(mu) : mu - lnratio;
}

// x^a (1 - x)^b / B(a, b) without the cancellation of its logarithms (a ln x
// + b ln(1 - x) and ln B(a, b) are each about as large as a + b, and their
// difference keeps only its absolute rounding): with r = a + b,
// u = x r/a - 1 and v = (1 - x) r/b - 1, so that a u + b v = 0, it is
// exp(-a (u - ln(1 + u)) - b (v - ln(1 + v))) sqrt(a b/(2 pi r)) times the
// Stirling corrections e^(c(r) - c(a) - c(b)). x r - a is formed exactly.
double betaprefix(double x, double a, double b) {
    const double r = a + b, w = std::fma(x, r, -a);
    const double u = w / a, v = -w / b;
    const double du = betadev(u, std::log(x) + std::log(r / a));
    const double dv = betadev(v, std::log1p(-x) + std::log(r / b));
    return expck(-a * du - b * dv + 0.5 * std::log(a * b / r) - LNSQRT2PI + stirlingcorr(r) - stirlingcorr(a) -
                 stirlingcorr(b));
}

// I_x(a, b) for large a and b by Temme's uniform asymptotic expansion (N. M.
// Temme, Special functions: an introduction to the classical functions of
// mathematical physics, Wiley 1996, 11.3.3; DLMF 8.18(ii)) with its first
// term: with p = a/r, q = b/r, r = a + b and eta defined by
// eta^2/2 = p (u - ln(1 + u)) + q (v - ln(1 + v)) (u, v as in betaprefix),
// of the sign of x - p,
//   I = erfc(-eta sqrt(r/2))/2 + e^(-r eta^2/2)/sqrt(2 pi r) c0,
//   c0 = 1/eta - sqrt(p q)/(x - p).
// Near x = p the two terms of c0 cancel; there c0 comes from the series of
// T = eta^2 p q/(x - p)^2 = 1 + (x - p) D in u and v,
// D = sum over j >= 1 of 2/(j + 2) (p/q (-v)^(j-1) - q/p (-u)^(j-1)), as
// c0 = -sqrt(p q) D/(sqrt(T) (1 + sqrt(T))).
double betatemme(double x, double a, double b) {
    const double r = a + b, p = a / r, q = b / r, w = std::fma(x, r, -a);
    const double u = w / a, v = -w / b;
    const double h = a * xminuslog1p(u) + b * xminuslog1p(v);  // r eta^2/2
    const double s = w < 0 ? -std::sqrt(h) : std::sqrt(h);   // eta sqrt(r/2)
    double c0;
    if (std::fabs(u) < 0.1 && std::fabs(v) < 0.1) {
        double d = 0, pu = 1, pv = 1;
        for (int j = 1; j <= 40 && (std::fabs(pu) > 1e-18 || std::fabs(pv) > 1e-18); ++j) {
            d += 2.0 / (j + 2) * (p / q * pv - q / p * pu);
            pu *= -u;
            pv *= -v;
        }
        const double g = std::sqrt(1 + w / r * d);
        c0 = -std::sqrt(p * q) * d / (g * (1 + g));
    } else {
        c0 = 1 / (s * std::sqrt(2 / r)) - std::sqrt(p * q) * r / w;
    }
    // erfc(-s)/2, from erf's series near 0 (erfc's own rational there is
    // good to 5e-15 only), 0 where erfc would underflow
    const double half = std::fabs(s) < 0.5 ? 0.5 * (1 + erfTAVO(s)) : (-s > 26.5 ? 0.0 : 0.5 * erfcTAVO(-s));
    return half + std::exp(-h) / std::sqrt(2 * std::numbers::pi * r) * c0;
}

// The terms of betaseries at most; it serves below BETASERIESBELOW, where
// 1 - J would lose more, and up to x = BETASERIESX at any value, where its
// some 37/(1 - x) terms keep their rounding below that of 1 - J.
constexpr int BETASERIESTERMS = 2000000;
constexpr double BETASERIESBELOW = 0.05;
constexpr double BETASERIESX = 0.99;

// I_x(a, b) = x^a (1 - x)^b/(a B(a, b)) F(a + b, 1; a + 1; x) (DLMF 8.17.8),
// the hypergeometric series of positive terms summed to the rounding: for an
// I below 1/2 above the mean, which 1 - J would give only to J's absolute
// error (IBETA(0.999, 3, 1E-8) was 1.8e-7 off). NaN where it would need more
// than BETASERIESTERMS terms (x within some 2e-5 of 1).
double betaseries(double x, double a, double b) {
    double sum = 1, term = 1;
    for (int n = 0; n < BETASERIESTERMS; ++n) {
        term *= (a + b + n) / (a + 1 + n) * x;
        sum += term;
        // the ratio of the terms from here on is at most r: they fall
        // towards x from above for b > 1, rise towards it for b < 1
        const double r = std::max(1.0, (a + b + n + 1) / (a + n + 2)) * x;
        if (r < 1 && term * r <= 1e-17 * sum * (1 - r)) return betaprefix(x, a, b) / a * sum;
    }
    return std::nan("");
}

}  // namespace

// I_x(a, b) from its prefactor bt on: the continued fraction, and what
// follows where it does not settle.
static double ibetafrom(double x, double a, double b, double bt) {
    const bool plain = a + b <= BETAPLAINMAX;
    TAVO_ROUTE(ibetaroutes, plain ? IBETAPLAIN : IBETABEYONDPLAIN);
    const bool inx = x < (a + 1) / (a + b + 2);
    betafrac f = inx ? betastart(a, b, x) : betastart(b, a, 1 - x);
    // the value of the fraction's last round with the prefactor bt
    auto value = [&] { return inx ? bt * f.az / a : 1 - bt * f.az / b; };
    while (f.m < BETAITMAX)
        if (betaround(f, BETAEPS)) {
            // I = 1 - J with J above 1/2 keeps only the absolute error of J:
            // I from its own series where that settles, else J from its
            // prefactor without cancellation and the fraction to the sharp
            // stop
            if (inx || bt * f.az / b <= 0.5) {
                TAVO_ROUTE(ibetaroutes, inx ? IBETAINX : IBETAINY);
                return value();
            }
            if (value() < BETASERIESBELOW || x <= BETASERIESX) {
                const double series = betaseries(x, a, b);
                TAVO_ROUTE(ibetaroutes, x <= BETASERIESX ? IBETASERIESX : IBETASERIESSMALL);
                if (series == series) return series;
            }
            TAVO_ROUTE(ibetaroutes, IBETASHARP);
            bt = betaprefix(x, a, b);
            for (int more = 0; more < BETAITMAX && !betaround(f, BETAEXTEPS); ++more) {}
            return value();
        }
    const bool large = std::min(a, b) >= BETATEMMELOW;
    if (std::min(a, b) >= BETATEMME) {
        TAVO_ROUTE(ibetaroutes, IBETATEMME);
        return betatemme(x, a, b);
    }
    const double last =
        BETAITMAX + std::min(BETAEXTGROW * std::sqrt(std::max(a, b)), large ? BETAEXTTEMME : BETAEXTMAX);
    while (f.m < last)
        if (betaround(f, BETAEXTEPS)) {
            TAVO_ROUTE(ibetaroutes, large ? IBETAMOREROUNDSLARGE : IBETAMOREROUNDS);
            if (plain) bt = betaprefix(x, a, b);
            return value();
        }
    if (large) {
        TAVO_ROUTE(ibetaroutes, IBETATEMMEAFTER);
        return betatemme(x, a, b);
    }
    error("IBETA: a or b too big, or itmax too small");
}

// Both shapes so small that a + b is at most this: I_x(a, b) from the first
// terms of its series in the shapes (betatiny).
constexpr double BETATINY = 1e-13;

// I_x(a, b) for a + b <= BETATINY: x^a (1 - x)^b/(a B(a, b)) F(a + b, 1;
// a + 1; x) (DLMF 8.17.8), where 1/(a B(a, b)) = (b/(a + b)) gamma(1 + a +
// b)/(gamma(1 + a) gamma(1 + b)) = (b/(a + b)) e^(zeta(2) a b + ...) and F
// = 1 + sum_n (a + b)_n/(a + 1)_n x^n = 1 - (a + b) ln(1 - x) + O((a + b)^2
// ln(1 - x)^2), each to the double here (x below 1 - 2^-53). The prefactor
// from the logarithms of gamma, about -ln a - ln b each, lost itself below
// the doubles and B(a, b) ~ (a + b)/ab overflowed (IBETA(0.5, 1E-200,
// 1E-200) gave 0 and IBETA(0.5, 2E-308, 2E-308) 1 for 0.5).
static double betatiny(double x, double a, double b) {
    TAVO_ROUTE(ibetaroutes, IBETATINY);
    const double l1 = std::log1p(-x);
    return std::exp(a * std::log(x) + b * l1) * (b / (a + b)) * (1 - (a + b) * l1);
}

// The arguments that ibetastages leaves: those outside the ranges, x at 0 or
// 1, a + b beyond BETAPLAINMAX and up to BETATINY.
static double ibetaslow(double x, double a, double b) {
    if (x < 0 || x > 1 || a <= 0 || b <= 0) {
        valwarn("IBETA");
        return 0.0;
    }
    if (x == 0) return 0.0;
    if (x == 1) return 1.0;
    if (a + b <= BETATINY) return betatiny(x, a, b);
    const bool plain = a + b <= BETAPLAINMAX;
    return ibetafrom(x, a, b,
                     plain ? expck(loggamma(a + b) - loggamma(a) - loggamma(b) + a * logTAVO(x) + b * logTAVO(1 - x))
                           : betaprefix(x, a, b));
}

// ibeta over up to CAP elements at a time: for those with 0 < x < 1 and
// a + b up to BETAPLAINMAX the logarithms of the prefactor (three of gamma,
// ln x and ln(1 - x)) and its exponential through the vector kernels over the
// stage, then in element order the fraction, and ibetaslow for the rest. One
// argument (CAP 1) takes the same operations as an array.
template <int64_t CAP>
static void ibetastages(const double *x, const double *a, const double *b, int64_t n, double *out) {
    double ab[CAP] = {}, as[CAP] = {}, bs[CAP] = {}, xs[CAP] = {}, x1[CAP] = {};
    double lab[CAP], la[CAP], lb[CAP], lx[CAP], lx1[CAP];
    int64_t at[CAP];
    for (int64_t k0 = 0; k0 < n; k0 += CAP) {
        const int64_t m = std::min(n - k0, CAP);
        int64_t ne = 0;
        for (int64_t i = k0; i < k0 + m; ++i)
            if (x[i] > 0 && x[i] < 1 && a[i] > 0 && b[i] > 0 && a[i] + b[i] <= BETAPLAINMAX &&
                a[i] + b[i] > BETATINY) {
                ab[ne] = a[i] + b[i];
                as[ne] = a[i];
                bs[ne] = b[i];
                xs[ne] = x[i];
                x1[ne] = 1 - x[i];
                at[ne++] = i;
            }
        loggammablock(ab, ne, lab);
        loggammablock(as, ne, la);
        loggammablock(bs, ne, lb);
        vlog(xs, ne, lx);
        vlog(x1, ne, lx1);
        for (int64_t j = 0; j < ne; ++j) lab[j] = lab[j] - la[j] - lb[j] + as[j] * lx[j] + bs[j] * lx1[j];
        expckblock(lab, ne, lab);
        for (int64_t i = k0, j = 0; i < k0 + m; ++i)
            out[i] = j < ne && at[j] == i ? ibetafrom(x[i], a[i], b[i], lab[j++]) : ibetaslow(x[i], a[i], b[i]);
    }
}

// I_x(a, b).
// Method: the continued fraction of Numerical Recipes' BETACF (Abramowitz and
// Stegun 26.5.8) in x when x < (a + 1)/(a + b + 2), else in 1 - x by the
// symmetry I_x(a, b) = 1 - I_(1-x)(b, a); the prefactor from loggamma (over
// a block, its logarithms and exponential through the vector kernels), or
// for a + b > 1e5 formed without cancellation (betaprefix). Where
// the fraction does not settle in its 100 rounds: for a, b >= 1e7 Temme's
// uniform expansion (betatemme), below that more rounds of the same fraction
// to a sharp stop (up to 20 sqrt(max(a, b)), at most 1e4, or 1e3 where
// a, b >= 1e4) with the prefactor formed without cancellation, and where
// even those do not settle, the expansion again for a, b >= 1e4.
// Where the fraction in 1 - x gives I = 1 - J with J above 1/2 (x above
// the mean, b mostly below 1), I comes from its own series of positive
// terms, x^a (1 - x)^b/(a B(a, b)) F(a + b, 1; a + 1; x), for I below 0.05
// or x up to 0.99, and otherwise from J with its prefactor formed without
// cancellation and the fraction to the sharp stop: 1 - J kept only the
// absolute error of J, 4.7e-9 relative at IBETA(0.9681418948000019,
// 22.03411129995854, 0.011096320724009083) and 1.8e-7 at IBETA(0.999, 3,
// 1E-8) (tests/specfun/accuracy_test.cpp, IncompleteBetaOfLargeShapes: 2.5e-14
// over its table; tests/stats/distrib/fartails_test.cpp,
// IncompleteBetaAndNoncentralBeta). Within 2e-5 of x = 1, where the series
// would need more than 2e6 terms, a small I still has J's absolute error
// of some units of 1e-16 (IBETA(0.999999, 3, 1E-8), 1.2e-7, is 7e-8 off).
// Both shapes tiny (a + b up to 1e-13): the first terms of DLMF 8.17.8 in
// the shapes, within 4 eps (tests/specfun/
// incomplete_test.cpp, TinyShapes).
// Accuracy (mpmath, 30 digits; a, b from 0.1 to 1000): relative error at
// most 1.6e-10 where I > 1e-300, set by the 2e-11 absolute error of loggamma
// below 7 carried through the exponential; the continued fraction stops at
// 1e-12. The sweep of tests/stats/distrib/data/mkfar.py (2000 arguments, x
// in (0, 1), a and b from 0.01 to 1000): 3.2e-11, 2.8e-9 before the series.
// Beyond a + b = 1e5, where the rounding of the logarithms in the
// plain prefactor would grow with a + b (it gave 1e-9 for a = b = 1e6,
// 3e-5 for 1e10, 8e-7 for a = 1e8, b = 0.5, x some standard deviations from
// the mean), the fraction's values are within 3.9e-9 (a = 1e8, b = 0.5)
// and 6.5e-10 where a, b >= 1e4 (a = 1e10, b = 1e4): with a far above b and
// x close to 1 the fraction settles slowly, and its rounding grows.
// Beyond the 100 rounds (mpmath's binomial sums and quadrature, 40 digits;
// a and b up to 1e10, x up to 3 standard deviations from the mean, 10 below):
// 9e-11 with a, b >= 1e5 (the expansion at a = 1e9, b = 1e5; 1e-15 for
// a, b >= 1e7), 2.2e-8 with a, b >= 1e4 (the expansion at a = 1e10,
// b = 1e4), and 3.1e-9 for a = 1e8, b = 0.5.
// Errors: x outside [0, 1] or a, b <= 0 warn "IBETA" and give 0; a continued
// fraction that settles neither in its 100 rounds nor in the more rounds
// given to it, with a or b below 1e4, abandons the statement with "IBETA: a
// or b too big, or itmax too small" (a of 1e9 and more with b below 1e4, or
// the other way round, x within a few standard deviations of the mean).
double ibeta(double x, double a, double b) {
    double r = 0;
    ibetastages<1>(&x, &a, &b, 1, &r);
    return r;
}

void ibetablock(const double *x, const double *a, const double *b, int64_t n, double *out) {
    ibetastages<SFCHUNK>(x, a, b, n, out);
}

// B(a, b) = exp(ln gamma(a) + ln gamma(b) - ln gamma(a + b)) while both are
// below BETASTIRLING, beyond by Stirling's formula with the differences of
// the logarithms formed from log1p of the ratios (within 4 eps (10 + |ln B|)
// up to 1e18, tests/specfun/ends_test.cpp, BetaOfALargeArgument).
// Accuracy (mpmath, 30 digits; a, b from 0.001 to 1000): relative error at
// most 2.9e-11 (BETA(3.286054628875847, 6.174013993801389), the worst of a
// sweep, a row of tests/specfun/accuracy_test.cpp), that of loggamma below
// 7 carried through the exponential.
// Errors: a, b <= 0 warn "BETA" and give MAXPOS; results below e^-708 are 0
// (expck); above e^709 through besselscale: the value to e^709.78, beyond
// it the overflow report and MAXPOS (BETA(1E-310, 1) gave MAXPOS without
// the report; tests/e2e/specfun/beyonddoubles.do).
// BETA by Stirling's formula where the larger argument reaches this.
constexpr double BETASTIRLING = 100;
static double betaexp(double l) { return l > 709 ? besselscale(1.0, 0, l) : expck(l); }
double beta(double a, double b) {
    if (a <= 0 || b <= 0) {
        valwarn("BETA");
        return MAXPOS;
    }
    if (b < a) std::swap(a, b);
    if (b < BETASTIRLING) return betaexp(loggamma(a) + loggamma(b) - loggamma(a + b));
    // Beyond, the logarithms of the gamma functions, each about b ln b,
    // cancel: BETA(0.5, 1E18) gave 1 for 1.77e-9 and BETA(0.5, 1E15) was
    // 101 % off. Stirling's formula for the large ones with their
    // differences taken as log1p of the ratios: for a >= 10
    //   (a - 1/2) ln(a/(a+b)) + (b - 1/2) ln(b/(a+b)) - ln(a+b)/2 + ln sqrt(2 pi),
    // else ln gamma(a) - (b - 1/2) ln(1 + a/b) - a ln(a + b) + a, each with the
    // corrections c(a) + c(b) - c(a + b) (tests/specfun/ends_test.cpp,
    // BetaOfALargeArgument).
    const double r = a + b, cr = stirlingcorr(b) - stirlingcorr(r);
    if (a >= 10)
        return betaexp(-(a - 0.5) * std::log1p(b / a) - (b - 0.5) * std::log1p(a / b) - 0.5 * std::log(r) + LNSQRT2PI +
                     stirlingcorr(a) + cr);
    // (ln gamma(a) from gamma itself, 5e-15, where loggamma keeps 1e-11)
    const double lga = a > 1e-300 ? std::log(gammaTAVO(a)) : loggamma(a);
    return betaexp(lga - (b - 0.5) * std::log1p(a / b) - a * std::log(r) + a + cr);
}

// ---- P(a, x) ----

// The series and the continued fraction stop at this relative change (a
// tolerance on the last term, not on the sum: the error of a slowly converging
// series can be some times larger).
constexpr double GAMEPS = 3e-07;
// Their term limits. An argument that needs more terms than these goes on
// (see gser and gcf) with the limits grown with sqrt(a) and the sharp stop
// GAMEXTEPS; above GAMTEMME the uniform asymptotic expansion is used instead.
constexpr int GSERITMAX = 1000;
constexpr int GCFITMAX = 100;
constexpr double GAMEXTGROW = 20;
constexpr double GAMEXTEPS = 1e-15;
constexpr double GAMTEMME = 1e8;

// e^(a ln x - x - ln gamma(a)) for large a, formed as
// -a (mu - ln(1 + mu)) + 0.5 ln a - ln sqrt(2 pi) - (Stirling correction),
// mu = (x - a)/a, which keeps full accuracy where a ln x and ln gamma(a)
// agree to many digits (a = 1e8: ten digits are lost in the plain form).
static double gamprefix(double a, double x) {
    if (a < 10) return expck(a * logTAVO(x) - x - loggamma(a));
    double w = 1 / (a * a);
    double corr =
        (((-0.000595238095238 * w + 0.000793650793651) * w - 0.0027777777777778) * w + 0.0833333333333333) / a;
    return expck(-a * xminuslog1p((x - a) / a) + 0.5 * std::log(a) - 0.918938533204673 - corr);
}

// The prefactor as the series and the continued fraction take it: in the
// plain form up to a = 1e8, where it keeps the 3e-7 of the iterations; above,
// a ln x alone exceeds 2e9 and its rounding would cost more.
static double gamprefixof(double a, double x, double gln) {
    if (a > GAMTEMME) return gamprefix(a, x);
    return expck(a * logTAVO(x) - x - gln);
}

// P(a, x) (wantq 0) or Q(a, x) (wantq 1) for very large a by Temme's uniform
// asymptotic expansion (N. M. Temme, SIAM J. Math. Anal. 10 (1979) 757-766;
// DLMF 8.12.3-8.12.9) with its first term c0; the next term contributes
// below 1e-16 for a > 1e8.
double gtemme(double a, double x, int wantq) {
    double mu = (x - a) / a;
    double eta = std::sqrt(2 * xminuslog1p(mu));
    if (mu < 0) eta = -eta;
    double c0;
    if (std::fabs(eta) < 1e-3)
        c0 = -1.0 / 3 + eta * (1.0 / 12 + eta * (-2.0 / 135 + eta * (1.0 / 864)));
    else
        c0 = 1 / mu - 1 / eta;
    double r = std::exp(-a * eta * eta / 2) / std::sqrt(2 * std::numbers::pi * a) * c0;
    double s = eta * std::sqrt(a / 2);
    // erfc below 1e-300 is taken as 0 here, not left to the guarded
    // exponential, whose underflow report would mean nothing to the user
    auto erfc0 = [](double v) { return v > 26.5 ? 0.0 : erfcTAVO(v); };
    // Q = erfc(s)/2 + R and P = erfc(-s)/2 - R
    return wantq ? 0.5 * erfc0(s) + r : 0.5 * erfc0(-s) - r;
}

// The arguments that igammastages leaves: those outside the ranges, x = 0, a
// above GAMTEMME, and those whose series or fraction does not settle in its
// first terms.
static double igammaslow(double a, double x) {
    if (x < 0 || a <= 0) {
        valwarn("IGAMMA");
        return 0.0;
    }
    if (x == 0) return 0.0;
    if (x < a + 1) return gser(a, x);
    return 1 - gcf(a, x);
}

// The series' first GSERITMAX terms of P(a, x) e^x x^-a gamma(a), from the
// term del = 1/a on: true when the last one falls below GAMEPS of their sum;
// ap and del are left for the series to go on from.
static bool gserhead(double a, double x, double &sum, double &ap, double &del) {
    ap = a;
    del = 1 / a;
    sum = del;
    for (int n = 1; n <= GSERITMAX; ++n) {
        ap += 1;
        del *= x / ap;
        sum += del;
        if (std::fabs(del) < std::fabs(sum) * GAMEPS) return true;
    }
    return false;
}

double gser(double a, double x) {
    double gln = loggamma(a);
    if (x <= 0) return 0.0;
    double ap, del, sum;
    if (gserhead(a, x, sum, ap, del)) {
        TAVO_ROUTE(igammaroutes, a > GAMTEMME ? IGAMMASETTLEDABOVE : IGAMMASERIES);
        return sum * gamprefixof(a, x, gln);
    }
    if (a > GAMTEMME) {
        TAVO_ROUTE(igammaroutes, IGAMMATEMMESERIES);
        return gtemme(a, x, 0);
    }
    // The terms fall by the ratio x/(ap + 1) < 1 from here on: the rest of the
    // series is below del r/(1 - r).
    double more = GAMEXTGROW * std::sqrt(a);
    for (double n = 0; n < more; ++n) {
        ap += 1;
        del *= x / ap;
        sum += del;
        double r = x / (ap + 1);
        if (del * r / (1 - r) < GAMEXTEPS * sum) {
            TAVO_ROUTE(igammaroutes, IGAMMASERIESMORE);
            return sum * gamprefix(a, x);
        }
    }
    warning("gser(A: %le,X: %le) A too large; failed to converge", a, x);
    return 0.0;
}

namespace {
// The continued fraction of Q(a, x) e^x x^-a gamma(a) (Numerical Recipes'
// GCF) between its steps.
struct gcffrac {
    double a, x;
    double gold = 0, a0 = 1, a1, b0 = 0, b1 = 1, fac = 1, g = 0;
    gcffrac(double a_, double x_) : a(a_), x(x_), a1(x_) {}
    // step n; true when the value g changed by less than eps
    bool step(double n, double eps) {
        double ana = n - a;
        a0 = (a1 + a0 * ana) * fac;
        b0 = (b1 + b0 * ana) * fac;
        double anf = n * fac;
        a1 = x * a0 + anf * a1;
        b1 = x * b0 + anf * b1;
        if (a1 == 0) return false;
        fac = 1 / a1;
        g = b1 * fac;
        if (std::fabs((g - gold) / g) < eps) return true;
        gold = g;
        return false;
    }
};
}  // namespace

double gcf(double a, double x) {
    double gln = loggamma(a);
    gcffrac f(a, x);
    int n = 1;
    for (; n <= GCFITMAX; ++n)
        if (f.step(n, GAMEPS)) {
            TAVO_ROUTE(igammaroutes, a > GAMTEMME ? IGAMMASETTLEDABOVE : IGAMMAFRACTION);
            return gamprefixof(a, x, gln) * f.g;
        }
    if (a > GAMTEMME) {
        TAVO_ROUTE(igammaroutes, IGAMMATEMMEFRACTION);
        return gtemme(a, x, 1);
    }
    double last = GCFITMAX + GAMEXTGROW * std::sqrt(a);
    for (double m = n; m <= last; ++m)
        if (f.step(m, GAMEXTEPS)) {
            TAVO_ROUTE(igammaroutes, IGAMMAFRACTIONMORE);
            return gamprefix(a, x) * f.g;
        }
    warning("gcf(A,X): A too large, failed to converge");
    return 0.0;
}

// igamma over up to CAP elements at a time: for those with a in (0,
// GAMTEMME] and x > 0, ln gamma(a) and ln x through the vector kernels over
// the stage, the series or the fraction of each, and the exponentials of
// the prefactors over the stage; then in element order the values, and
// igammaslow for the rest. One argument (CAP 1) takes the same operations as
// an array.
template <int64_t CAP>
static void igammastages(const double *a, const double *x, int64_t n, double *out) {
    double as[CAP] = {}, xs[CAP] = {}, gln[CAP], lx[CAP], v[CAP], e[CAP];
    int64_t at[CAP];
    bool settled[CAP], upper[CAP];
    for (int64_t k0 = 0; k0 < n; k0 += CAP) {
        const int64_t m = std::min(n - k0, CAP);
        int64_t ne = 0;
        for (int64_t i = k0; i < k0 + m; ++i)
            if (a[i] > 0 && a[i] <= GAMTEMME && x[i] > 0) {
                as[ne] = a[i];
                xs[ne] = x[i];
                at[ne++] = i;
            }
        loggammablock(as, ne, gln);
        vlog(xs, ne, lx);
        for (int64_t j = 0; j < ne; ++j) {
            const double aj = as[j], xj = xs[j];
            upper[j] = !(xj < aj + 1);
            if (upper[j]) {
                gcffrac f(aj, xj);
                settled[j] = false;
                for (int k = 1; k <= GCFITMAX && !settled[j]; ++k) settled[j] = f.step(k, GAMEPS);
                v[j] = f.g;
            } else {
                double ap, del;
                settled[j] = gserhead(aj, xj, v[j], ap, del);
            }
            e[j] = aj * lx[j] - xj - gln[j];
        }
        expckblock(e, ne, e);
        for (int64_t i = k0, j = 0; i < k0 + m; ++i) {
            if (j < ne && at[j] == i) {
                if (settled[j]) {
                    TAVO_ROUTE(igammaroutes, upper[j] ? IGAMMAFRACTION : IGAMMASERIES);
                    out[i] = upper[j] ? 1 - e[j] * v[j] : v[j] * e[j];
                } else {
                    out[i] = igammaslow(a[i], x[i]);
                }
                ++j;
            } else {
                out[i] = igammaslow(a[i], x[i]);
            }
        }
    }
}

// P(a, x).
// Method: Numerical Recipes' GSER below a + 1 and GCF from a + 1 on, each
// stopped at 3e-7 relative change (over a block, ln gamma(a), ln x and the
// prefactor's exponential through the vector kernels). An argument that those do not settle
// within their 1000 and 100 terms (large a with x near a) is finished, not
// abandoned: the same iteration goes on for up to 20 sqrt(a) more terms to
// the sharp stop 1e-15 with the prefactor formed without cancellation, or,
// above a = 1e8, Temme's uniform expansion gives the value. Above a = 1e8 the
// prefactor is formed without cancellation also where the iterations settle
// (in the plain form it lost up to three digits there: 0.8404 for 0.8413 at
// IGAMMA(1e12, 1e12 + 1e6)).
// Accuracy (tests/specfun/accuracy_test.cpp, IncompleteGamma, against
// mpmath at 30 digits over the igamma and igamma_large blocks of
// data/sfref.txt): where the series and the continued fraction settle,
// their 3e-7 stop on the last term leaves a relative error of up to 4.4e-7
// for a <= 500 and up to 1.6e-5 for large a with x a few sqrt(a) below a
// (the series' terms then fall slowly, and the stop ignores the rest; the
// test holds 4.5e-7 and 1.7e-5, and up to a = 1e8 the literal iteration's
// value bit for bit); the continued iterations and the expansion give
// 3.2e-13 or better (the test holds 5e-13; IGAMMA(1e4, 10001) = 0.5053189,
// IGAMMA(1e5, 1e5) = 0.5004205).
// Errors: x < 0 or a <= 0 warn "IGAMMA" and give 0.
double igamma(double a, double x) {
    double r = 0;
    igammastages<1>(&a, &x, 1, &r);
    return r;
}

void igammablock(const double *a, const double *x, int64_t n, double *out) { igammastages<SFCHUNK>(a, x, n, out); }

// ---- JBETA and JGAMMA ----

// Stages of qsimp (3^6 = 729 integrand values at most) and its tolerance.
constexpr int QSIMPSTAGES = 7;
constexpr double QSIMPEPS = 1e-06;
// The integrals are summed over halving intervals down to this lower end.
constexpr double JLOWEST = 1e-16;

double JBetafunc(double t, double a, double b) {
    double l = logTAVO(t);
    return expTAVO((a - 1) * l) * l * expTAVO((b - 1) * logTAVO(1 - t));
}

double JGammafunc(double t, double a) {
    double l = logTAVO(t);
    return expTAVO((a - 1) * l) * l * expTAVO(-t);
}

// The beta integrand at t = 1 - u, from u: (1-u)^(a-1) u^(b-1) ln(1-u),
// whose points next to t = 1 keep their distance to it.
static double jbetaupper(double u, double a, double b) {
    double l = std::log1p(-u);
    return expTAVO((a - 1) * l) * l * expTAVO((b - 1) * logTAVO(u));
}

// The gamma integrand divided by e^c: e^((a-1) ln t - t - c) ln t. With c
// the largest exponent over the range, no factor leaves the doubles where
// the integral stays inside them: t^(a-1) alone overflowed from t = 165 at
// a = 140, and JGAMMA(300, 140) summed the infinities into a 0/0 and gave
// 0 (jgamma's head).
static double jgammashifted(double t, double a, double c) {
    double l = logTAVO(t);
    return expTAVO((a - 1) * l - t - c) * l;
}

static double jintegrand(double t, double p, double q, int16_t sw) {
    switch (sw) {
        case 1: return JBetafunc(t, p, q);
        case 2: return JGammafunc(t, p);
        case 3: return jbetaupper(t, p, q);
        default: return jgammashifted(t, p, q);
    }
}

double Midpnt(double p, double q, double lo, double hi, double s, int16_t n, int16_t sw) {
    if (n == 1) return (hi - lo) * jintegrand((lo + hi) / 2, p, q, sw);
    long it = 1;
    for (int j = 3; j <= n; ++j) it *= 3;
    double del = (hi - lo) / (3.0 * double(it)), ddel = del + del;
    double t = lo + del / 2, sum = 0;
    for (long j = 1; j <= it; ++j) {
        sum += jintegrand(t, p, q, sw);
        t += ddel;
        sum += jintegrand(t, p, q, sw);
        t += del;
    }
    return ((hi - lo) * sum / double(it) + s) / 3;
}

double qsimp(double p, double q, double lo, double hi, int16_t sw, bool *settled) {
    double os = -1e-20, ost = -1e-20, st = 0, s = 0;
    for (int16_t j = 1; j <= QSIMPSTAGES; ++j) {
        st = Midpnt(p, q, lo, hi, st, j, sw);
        s = (9 * st - ost) / 8;
        if (std::fabs(s - os) < QSIMPEPS * std::fabs(os)) return s;
        os = s;
        ost = st;
    }
    if (settled) *settled = false;
    return s;
}

// The beta integral over [lo, x], x > 1/2, in u = 1 - t: pieces halving
// towards u = 1 - x, [1 - x + w/2, 1 - lo], [1 - x + w/4, 1 - x + w/2], ...
// (w = x - lo) down to a width of JLOWEST. For b < 1 the integrand behaves
// as (1 - t)^b next to t = 1, whose infinite derivative the midpoint rule
// over [lo, 1] does not resolve in its seven stages: JBETA(1, 17.8636,
// 0.11153) came out 1.6e-4 off. Every piece is then a smooth one. unsettled
// keeps the largest magnitude of a piece that did not settle.
static double jbetanearx(double a, double b, double lo, double x, double &unsettled) {
    const double u0 = 1 - x;
    double w = x - lo, hi = 1 - lo, sum = 0;
    while (w > JLOWEST) {
        w /= 2;
        const double ulo = u0 + w;
        bool settled = true;
        const double piece = qsimp(a, b, ulo, hi, 3, &settled);
        if (!settled) unsettled = std::max(unsettled, std::fabs(piece));
        sum += piece;
        hi = ulo;
    }
    return sum;
}

// The integral over (bottom, hi] as pieces [lo, hi], [lo/2, lo], ... down to
// JLOWEST, bottom the lower end of the last; the last piece is left in last
// (0 when there was none), and unsettled keeps the largest magnitude of a
// piece that did not settle. A piece of the beta integrand next to an upper
// end above 1/2 that does not settle is taken again by jbetanearx.
static double halvingpieces(double p, double q, double lo, double hi, int16_t sw, double &last, double &unsettled,
                            double &bottom) {
    const double top = hi;
    double sum = 0;
    last = 0;
    unsettled = 0;
    bottom = hi;
    while (lo > JLOWEST) {
        bool settled = true;
        last = qsimp(p, q, lo, hi, sw, &settled);
        if (!settled && sw == 1 && hi == top && top > 0.5) last = jbetanearx(p, q, lo, hi, unsettled);
        else if (!settled) unsettled = std::max(unsettled, std::fabs(last));
        sum += last;
        hi = lo;
        bottom = lo;
        lo /= 2;
    }
    return sum;
}

// The beta integral over (0, h], h at most about JLOWEST: the integral of
// t^(a-1) (1 - (b - 1) t) ln t, t^s (ln t - 1/s)/s at s = a and a + 1.
static double jbetabelow(double h, double a, double b) {
    auto term = [h](double s) { return std::pow(h, s) * (std::log(h) - 1 / s) / s; };
    return term(a) - (b - 1) * term(a + 1);
}

// Integral of t^(a-1) (1-t)^(b-1) ln t over (0, x].
// Method: qsimp (Numerical Recipes' open Simpson's rule by trisection)
// over [lo, x] and then over halving intervals down to 1e-16, about 53 pieces;
// when the piece next to an x above 1/2 does not settle in qsimp's seven
// stages (b < 1, (1 - t)^(b-1) singular at 1), it is taken again in
// u = 1 - t over pieces halving towards 1 - x (jbetanearx). Below a = 1 the
// integral under the last piece, of the order of 1e-16^a, is added in closed
// form (jbetabelow).
// Accuracy (mpmath quadrature, 30 digits; a from 0.05 to 30, b from 0.11 to
// 3, x from 0.1 to 1): each piece stops at 1e-6 relative change, which the
// Richardson step makes about 1e-8: relative error at most 8.6e-9 for a >= 1
// on a grid of b from 0.5 to 3, 1.8e-9 below a = 1 (tests/specfun/
// accuracy_test.cpp, DerivativesOfTheIncompleteIntegrals: the part under
// 1e-16 was left out, 3.1e-7 at a = 0.5 and 2.3e-6 at JBETA(0.8010192619840413,
// 0.42717103356876923, 0.1777723860585888)), 1.2e-7 for b from 0.11 to 0.9
// and x from 0.95 to 1 (it was up to 4.9e-4 there: JBETA(1, 17.8636,
// 0.11153) 1.6e-4 off). Off that grid a piece can pass the 1e-6 test while
// further off: on random points up to 8.2e-7 for a >= 1 (JBETA(0.948, 4.25,
// 1.06)) and 6e-9 below (tests/specfun/accuracy_test.cpp, HelpFigures).
// Errors: a <= 0 warns "JBETA" and gives MAXPOS; x <= 0 or x > 1 (where the
// integrand is not defined) warn "JBETA" and give 0; a piece above 1e-6 of
// the sum that did not settle, or for a >= 1 a last piece above 1e-6 of it,
// prints "Numerical integral failed to reach specified accuracy for
// subdivision near 3^(-7)" whatever WARNSW holds.
double jbeta(double x, double a, double b) {
    if (a <= 0) {
        valwarn("JBETA");
        return MAXPOS;
    }
    if (!(x > 0 && x <= 1)) {
        valwarn("JBETA");
        return 0.0;
    }
    double lo = 1;
    while (x / 2 < lo) lo /= 2;
    double piece, unsettled, bottom;
    double sum = halvingpieces(a, b, lo, x, 1, piece, unsettled, bottom);
    // below 1 the part under about 1e-16, of the order of 1e-16^a, counts:
    // 2.3e-6 of JBETA(0.8010192619840413, 0.42717103356876923,
    // 0.1777723860585888) was missing, and is added in closed form
    if (a < 1) {
        sum += jbetabelow(bottom, a, b);
        piece = 0;
    }
    if (unsettled > 1e-06 * std::fabs(sum) || (piece != 0 && std::fabs(piece / sum) > 1e-06)) {
        ourprint("Numerical integral failed to reach specified accuracy");
        ourprint(" for subdivision near 3^(-7)\n");
    }
    return sum;
}

// Integral of t^(a-1) e^-t ln t over (0, x].
// Method: as jbeta over (0, min(x, 1)], then unit pieces above 1 until a
// piece falls below 1e-20 of the sum, the last ending at 301 at most. For
// a > 1 the integrand is taken divided by e^c, c the largest of
// (a - 1) ln t - t over the range (at t = a - 1, or at its upper end), and
// the sum multiplied by e^c with the exponent apart (besselscale): the
// integrand's factors and the sum stay inside the doubles wherever the
// integral does. JGAMMA(300, 140) and JGAMMA(150, 150) gave 0 after a
// "Zero Divide by Zero" (t^(a-1) overflowed), for 9.58E238 and 4.73E239.
// Accuracy (mpmath quadrature, 30 digits; a from 0.5 to 5): relative error
// at most 9.8e-9 for a >= 1 and 6.2e-7 for a = 0.5 (where the accuracy note
// is printed); on random points, relative to the integral of the integrand's
// size (the value passes through 0 where its parts below and above t = 1
// cancel), 3.1e-8 for a >= 1 and 5.3e-7 below (tests/specfun/
// accuracy_test.cpp, HelpFigures); a from 100 to 300 and x above 1 3.9e-10, below 1 (a = 120)
// 4.5e-7 (tests/specfun/incomplete_test.cpp, JgammaOfLargeShapes, block
// jgamma_large of data/endsref.txt); for x beyond 301 the integral is that
// up to 301.
// Errors: a <= 0 warns "JGAMMA" and gives MAXPOS; x <= 0 warns "JGAMMA" and
// gives 0; an integral beyond the doubles is MAXPOS with its sign after the
// overflow report ("Floating Point Error: Overflow"); a last piece of (0, 1]
// above 1e-10 of the sum prints "Numerical integral failed to reach
// specified accuracy for subdivision near 3^-7" whatever WARNSW holds.
double jgamma(double x, double a) {
    if (a <= 0) {
        valwarn("JGAMMA");
        return MAXPOS;
    }
    if (!(x > 0)) {
        valwarn("JGAMMA");
        return 0.0;
    }
    double c = 0;
    if (a > 1) {
        const double top = std::min(a - 1, std::min(x, 301.0));
        c = (a - 1) * std::log(top) - top;
    }
    double lo = 0.5, hi = 1, piece;
    if (x <= 1) {
        lo = 1;
        while (lo >= x) lo /= 2;
        hi = x;
    }
    double unsettled, bottom;  // not consulted: the note looks at the last piece
    double sum = halvingpieces(a, c, lo, hi, 4, piece, unsettled, bottom);
    if (piece != 0 && std::fabs(piece / sum) > 1e-10) {
        ourprint("Numerical integral failed to reach specified accuracy");
        ourprint(" for subdivision near 3^-7\n");
    }
    if (x > 1) {
        lo = 1;
        hi = std::min(x, 2.0);
        double rel = 1;
        while (rel > 1e-20) {
            piece = qsimp(a, c, lo, hi, 4);
            sum += piece;
            // a sum still 0 (its pieces below the least double) goes on
            rel = sum == 0 ? 1 : std::fabs(piece / sum);
            if (hi >= x || hi > 300) break;
            lo = hi;
            hi = std::min(hi + 1, x);
        }
    }
    return c == 0 ? sum : besselscale(sum, 0, c);
}

}  // namespace tavo
