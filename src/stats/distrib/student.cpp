// The Student t and |t| families, central and noncentral: distribution
// functions and densities.
//
// Methods:
// - Central distribution: the tail P(T > |t|) = I_x(n/2, 1/2)/2 with
//   x = n/(n + t^2), taken from the side of the incomplete beta function
//   where it is the smaller value (sampling.h, betacdf), so that the lower
//   tail keeps its relative accuracy (it was formed as (1 - (1 - I))/2).
// - Noncentral distribution: Algorithm AS 243 (R. V. Lenth, Appl. Statist.
//   38 (1989) 185-189), the series in the incomplete beta functions of odd
//   and even half-integer shapes, to its published error bound 1e-12 and at
//   most 1000 terms (it was stopped at 1e-6 and 100 terms). Where it gives a
//   lower tail below 1e-3 (formed as 1 less a sum near 1), and beyond
//   d^2 = 1416, where its Poisson weights underflow (it gave 0 or 1 there),
//   the integral of the normal distribution over the chi-square variable by
//   composite Gauss-Legendre quadrature in its logarithm (quadrature.h).
// - Central density: gamma((n+1)/2)/(gamma(n/2) sqrt(n pi)) (1 + t^2/n)^-(n+1)/2
//   with the ratio of gammas from Stirling's errors (gammahalfratio), not
//   from two rounded logarithms.
// - Noncentral density: for t d > 0 the series in y = t d sqrt 2/sqrt(t^2 + n)
//   summed until a term is below 1e-16 of the sum (it was stopped at an
//   absolute 1e-8, that is after one term wherever the density is small),
//   at most 5000 terms; where t d < 0 (its terms alternate and cancel) and
//   beyond d = 37.5 (where e^(d^2/2) overflows), the quadrature.
// Accuracy (tests/stats/distrib/reference_test.cpp,
// DistribReference.StudentT, against R's pt and dt in data/rtables.txt, and
// mpmath for the noncentral forms in data/pytables.txt): the test holds the
// central distribution within 4e-14 relative plus 3 eps |ln value| (measured
// 1.9e-13 at 7.7e-142, where the second term allows 2.2e-13), the central
// density within 4e-15 plus 3 eps |ln value|; the noncentral distribution
// within 1e-11 absolute (the series' bound) plus 1e-13 relative (measured
// 6.1e-13 absolute), the noncentral density within 1e-13 relative plus 1e-15
// absolute (measured 1.4e-15 absolute; relative up to 3.4e-13 on values
// below 1e-2, where the absolute term carries it), and SciPy's noncentral density within 5e-12 (SciPy's
// own error; measured 2.2e-12).
// Beyond the series: from n = 1e30 on the central distribution is the
// normal one (STUTF(171, MAXPOS) ran for ever); where n/(n + t^2) is below
// e^-660 its tail is the leading term of its series, with the power of |t|
// apart (it underflowed to 0 from |t| = 1e154 on): both in
// tests/stats/distrib/fartails_test.cpp (BoundedLoopsEndWithTheirValueOrRefusal,
// QuantilesInTheFarTails).
// Errors: refusals (refuse) with the built-in's label; "STUTF: did not
// converge" and "STUTD(t,n,l): did not converge" through warning when the
// series run out of terms, with the sum reached.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/mathfns.h"
#include "core/output.h"
#include "core/routecount.h"
#include "core/samesign.h"
#include "specfun/incomplete.h"
#include "specfun/sfcommon.h"
#include "stats/distrib/dcommon.h"
#include "stats/distrib/dkernels.h"
#include "stats/distrib/normal.h"
#include "stats/distrib/quadrature.h"
#include "stats/distrib/sampling.h"

namespace tavo {

double gammahalfratio(double m) {
    // gamma(z) = sqrt(2 pi/z) (z/e)^z e^stirlerr(z), so the ratio is
    // sqrt(m) e^(m ln(1 + 1/(2m)) - 1/2 + stirlerr(m + 1/2) - stirlerr(m))
    return std::sqrt(m) * std::exp(m * std::log1p(0.5 / m) - 0.5 + stirlerr(m + 0.5) - stirlerr(m));
}

// n/(n + t^2) and t^2/(n + t^2), without overflow for huge |t|.
static void tbeta(double t, double n, double *x, double *y) {
    const double at = std::fabs(t);
    if (at > 1e150) {
        const double r = (n / at) / at;
        *x = r / (1 + r);
        *y = 1 / (1 + r);
        return;
    }
    const double s = n + t * t;
    *x = n / s;
    *y = t * t / s;
}

// From these degrees of freedom on the t distribution is the normal one to
// the rounding wherever its tail is above the least double (|t| < 40: the
// relative difference is about t^4/(4n)); its incomplete beta function,
// with n + t^2 rounded to n, took for ever (STUTF(171, MAXPOS)).
constexpr double TNORMALDF = 1e30;

#ifdef TAVO_ROUTECOUNTS
int64_t stutroutes[STUTROUTES];  // counted here, read and cleared by the tests
#endif

// Below this ln x, x = n/(n + t^2), the tail I_x(n/2, 1/2)/2 is its leading
// term x^(n/2)/(n B(n/2, 1/2)) to the rounding; x itself underflowed there,
// and the tail was 0 from |t| = 1e154 on (STUTF(-1E200, 1) is 3.2e-201, and
// STUTI1(1E-200, 1) gave -6.4e161 for -3.2e199).
constexpr double TLEADLNX = -660;

// P(T > |t|) for the central t.
static double ttail(double t, double n) {
    if (n >= TNORMALDF) {
        TAVO_ROUTE(stutroutes, STUTNORMAL);
        return phistd(-std::fabs(t));
    }
    const double at = std::fabs(t);
    if (at >= MAXPOS) return 0.0;  // MAXPOS stands for an infinite statistic
    const double lnx = std::log(n) - 2 * std::log(at);
    TAVO_ROUTE(stutroutes, lnx < TLEADLNX ? STUTLEADING : STUTBETA);
    if (lnx < TLEADLNX) {
        // n^(n/2) |t|^-n/(n B(n/2, 1/2)), the power apart while it is a
        // normal number (its exponent in the logarithm would cost some
        // units of 1e-14)
        const double a = n / 2, lnc = a * std::log(n) - std::log(n) - std::lgamma(a) - std::lgamma(0.5) +
                                      std::lgamma(a + 0.5);
        const double power = std::pow(at, -n);
        return power > 1e-300 ? std::exp(lnc) * power : std::exp(lnc - n * std::log(at));
    }
    double x, y;
    tbeta(t, n, &x, &y);
    return 0.5 * betacdf(x, y, n / 2, 0.5);
}

// The published bounds of AS 243, and where its weights e^(-d^2/2) underflow.
constexpr double AS243ERRMAX = 1e-12;
constexpr double AS243ITRMAX = 1000;
constexpr double AS243LAMBDAMAX = 1416;

// P(T <= t) (dens false) or the density at t (dens true) by quadrature over
// the chi-square variable U of n degrees of freedom: the integral of
// Phi(t sqrt(U/n) - d), or of Phi'(t sqrt(U/n) - d) sqrt(U/n), over the
// density of y = ln U, e^(n y/2 - e^y/2)/(2^(n/2) gamma(n/2)). The
// integrand is unimodal in y; its peak is found by golden-section search,
// its range where it lies within e^-40 of the peak, and the stretch around
// y0, where t sqrt(U/n) = d and the normal factor turns within about 2/d,
// is integrated apart. Every term is positive, so the value keeps its
// relative accuracy in both tails.
static double stutquad(double t, double n, double d, bool dens) {
    const double sn = std::sqrt(n);
    auto lnf = [&](double y) {
        const double s = std::exp(y / 2) / sn, z = t * s - d;
        const double lnnormal = dens ? -z * z / 2 - 0.5 * std::log(2 * std::numbers::pi) + std::log(s) : logphistd(z);
        return n / 2 * y - std::exp(y) / 2 + lnnormal;
    };
    // the peak, between far below and a little above that of the chi-square,
    // or of y0 where the normal factor turns
    double a = std::log(n) - 60 - 200 / n, b = std::log(n) + 10;
    const bool turns = t != 0 && d != 0 && samesign(t, d);
    const double y0 = turns ? 2 * std::log(d / t * sn) : 0;
    if (turns) a = std::min(a, y0 - 10), b = std::max(b, y0 + 10);
    constexpr double GOLD = 0.6180339887498949;
    double c = b - GOLD * (b - a), e = a + GOLD * (b - a), fc = lnf(c), fe = lnf(e);
    for (int i = 0; i < 200 && b - a > 1e-10 * (1 + std::fabs(c)); ++i) {
        if (fc > fe) {
            b = e, e = c, fe = fc;
            c = b - GOLD * (b - a), fc = lnf(c);
        } else {
            a = c, c = e, fc = fe;
            e = a + GOLD * (b - a), fe = lnf(e);
        }
    }
    const double peak = (a + b) / 2, top = lnf(peak);
    if (!(top > -MAXPOS)) return 0.0;  // below the smallest numbers everywhere
    double lo = 0, hi = 0;
    concaverange(lnf, peak, 1, -MAXPOS, &lo, &hi);
    auto f = [&](double y) { return std::exp(lnf(y) - top); };
    double sum = 0, from = lo;
    if (turns) {
        const double w = 16 / std::fabs(d);
        for (double cut : {y0 - w, y0 + w}) {
            cut = std::clamp(cut, lo, hi);
            if (cut > from) sum += glpanels(f, from, cut);
            from = std::max(from, cut);
        }
    }
    if (hi > from) sum += glpanels(f, from, hi);
    return sum * std::exp(top - n / 2 * std::numbers::ln2 - std::lgamma(n / 2));
}

// Below this value a lower tail of AS 243, formed as 1 less a sum near 1,
// is computed again by the quadrature, which keeps its relative accuracy.
constexpr double AS243TAILMIN = 1e-3;

// The noncentral t distribution (d != 0) at t.
static double stutfnc(double t, double n, double d) {
    const bool neg = t < 0;
    const double del = neg ? -d : d;
    TAVO_ROUTE(stutroutes, del * del > AS243LAMBDAMAX ? STUTQUADLAMBDA : STUTAS243);
    if (del * del > AS243LAMBDAMAX) return stutquad(t, n, d, false);
    double x, xc;
    tbeta(t, n, &xc, &x);  // x = t^2/(t^2 + n), xc = 1 - x
    double tnc = 0;
    if (x > 0) {
        const double lambda = del * del;
        double p = 0.5 * std::exp(-lambda / 2);
        double q = std::sqrt(2 / std::numbers::pi) * p * del;
        double s = 0.5 - p;
        double a = 0.5;
        const double b = n / 2;
        const double rxb = std::pow(xc, b);
        double xodd = betacdf(x, xc, 0.5, b);
        double godd = 2 * rxb * std::exp(0.5 * std::log(x) - 0.5 * std::log(std::numbers::pi)) * gammahalfratio(b);
        double xeven = 1 - rxb;
        double geven = b * x * rxb;
        tnc = p * xodd + q * xeven;
        double en = 1;
        double errbd = 2 * s * (xodd - godd);
        while (en <= AS243ITRMAX && errbd > AS243ERRMAX) {
            a += 1;
            xodd -= godd;
            xeven -= geven;
            godd *= x * (a + b - 1) / a;
            geven *= x * (a + b - 0.5) / (a + 0.5);
            p *= lambda / (2 * en);
            q *= lambda / (2 * en + 1);
            s -= p;
            tnc += p * xodd + q * xeven;
            en += 1;
            errbd = 2 * s * (xodd - godd);
        }
        if (en > AS243ITRMAX) warning("STUTF: did not converge");
    }
    tnc += phistd(-del);
    const double p = neg ? 1 - tnc : tnc;
    if (p < AS243TAILMIN) TAVO_ROUTE(stutroutes, STUTAS243TAIL);
    return p < AS243TAILMIN ? stutquad(t, n, d, false) : p;
}

double stutfraw(double t, double n, double d) {
    if (n <= 0) return refuse("STUTF");
    if (d != 0) return stutfnc(t, n, d);
    if (t == 0) return 0.5;
    const double tail = ttail(t, n);
    return t < 0 ? tail : 1 - tail;
}

double stutf(double t, double n, double d) { return settle(stutfraw(t, n, d), "STUTF"); }

static double stutdc(double t, double n);
static double stutdnc(double t, double n, double d);

// Below this x, ASTUT is 2 x f(0), f the density: F(x) - F(-x) has no even
// terms, so the next is x^3 f''(0)/3, x^2 f''(0)/(6 f(0)) of the first:
// below 1e-40 times that ratio. Below ASTUTGAUSS (with d != 0) the integral
// of the density over [-x, x] by the 20-point Gauss-Legendre rule, whose
// error there is of the order of x^40 times the density's 40th derivative.
constexpr double ASTUTSMALL = 1e-20;
constexpr double ASTUTGAUSS = 1e-2;

double astutfraw(double x, double n, double d) {
    if (n <= 0) return refuse("ASTUT");
    if (x <= 0) return 0.0;
    // x^2 underflows below 1e-162, and I_y(1/2, n/2) of y = 0 was 0: the
    // search of ASTUTI1(1E-200, 5) then met 0 for every x below that, and
    // ended at 2.2E-162 for 1.3E-200 (tests/e2e/values/signscaled.do);
    // with d != 0 the difference of F(x) and F(-x) kept only its rounding
    // (ASTUT(1E-100, 5, 1) was -2.8E-17 for 4.6E-101, ASTUT(1E-19, 5, 1)
    // -2.8E-17 for 4.6E-20, and ASTUTI1(1E-17, 5, 1) 1.8E-16 for 2.2E-17)
    if (x < ASTUTSMALL) return 2 * x * (d == 0 ? stutdc(0, n) : stutdnc(0, n, d));
    if (d != 0 && x < ASTUTGAUSS) {
        double s = 0;
        for (int k = 0; k < 10; ++k) s += gl20[10 + k] * (stutdnc(x * gl20[k], n, d) + stutdnc(-x * gl20[k], n, d));
        return x * s;
    }
    if (d != 0) return stutfnc(x, n, d) - stutfnc(-x, n, d);
    if (n >= TNORMALDF) return 1 - 2 * phistd(-x);
    // where n/(n + x^2) underflows, the tails' leading term (ASTUT(1E175,
    // 0.01) was 1 for 0.9827)
    if (std::log(n) - 2 * std::log(x) < TLEADLNX) return 1 - 2 * ttail(x, n);
    double xb, y;
    tbeta(x, n, &xb, &y);
    return betacdf(y, xb, 0.5, n / 2);
}

double astutf(double x, double n, double d) { return settle(astutfraw(x, n, d), "ASTUT"); }

// The central t density at t.
static double stutdc(double t, double n) {
    const double m = n / 2;
    return gammahalfratio(m) / std::sqrt(n * std::numbers::pi) * std::exp(-(m + 0.5) * std::log1p(t / n * t));
}

// Where e^(d^2/2) of the series overflows, and its term limit.
constexpr double STUTDSERIESMAX = 37.5;
constexpr int STUTDTERMS = 5000;

// The noncentral t density (d != 0) at t.
static double stutdnc(double t, double n, double d) {
    // where the series alternates (t d < 0) it cancels: the quadrature
    const bool alternates = t != 0 && !samesign(t, d);
    TAVO_ROUTE(stutroutes, std::fabs(d) > STUTDSERIESMAX ? STUTDQUADFAR : alternates ? STUTDQUADSIGNS : STUTDSERIES);
    if (std::fabs(d) > STUTDSERIESMAX || alternates) return stutquad(t, n, d, true);
    const double s = t * t + n;
    const double k = std::pow(n / s, (n + 1) / 2) / (std::exp(d * d / 2) * std::sqrt(n));
    const double y = ddround(dddiv(ddmul(twoprod(t, d), std::numbers::sqrt2), std::sqrt(s)));
    const double y2 = y * y;
    // 1/beta(1/2, n/2) = gamma((n+1)/2)/(gamma(n/2) sqrt(pi))
    const double ib = gammahalfratio(n / 2) / std::sqrt(std::numbers::pi);
    double a = y * 0.5 * n / std::sqrt(std::numbers::pi);
    double bt = y2 * 0.25 * (n + 1) * ib;
    double sum = (ib + a + bt) * k;
    int kk = 1;
    for (double last = sum, previous = 0; kk <= STUTDTERMS; ++kk) {
        if (std::fabs(last - previous) <= 1e-16 * std::fabs(sum) && std::fabs(last) <= 1e-16 * std::fabs(sum)) break;
        a *= y2 * 0.25 * (2 * kk + n) / ((2 * kk + 1) * kk);
        bt *= y2 * 0.25 * (2 * kk + n + 1) / ((kk + 1) * (2 * kk + 1));
        previous = last;
        last = (a + bt) * k;
        sum += last;
    }
    if (kk > STUTDTERMS) warning("STUTD(t,n,l): did not converge");
    return sum;
}

double stutd(double t, double n, double d) {
    if (n <= 0 || d < 0) return refuse("STUTD");
    return settle(d == 0 ? stutdc(t, n) : stutdnc(t, n, d), "STUTD");
}

double astutd(double x, double n, double d) {
    if (n <= 0) return refuse("ASTUTD");
    if (x <= 0) return 0.0;
    if (d == 0) return 2 * stutdc(x, n);
    return settle(stutdnc(x, n, d) + stutdnc(-x, n, d), "ASTUTD");
}

}  // namespace tavo
