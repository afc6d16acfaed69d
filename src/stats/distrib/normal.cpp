// The normal family: distribution functions, densities and quantiles of the
// normal, half-normal and lognormal distributions.
//
// Methods:
// - phistd(z) = erfc(-z/sqrt 2)/2. In the lower tail (z < -0.665) it is
//   e^(-z^2/2) times e^(t^2) erfc(t)/2, t = -z/sqrt 2, the second factor by
//   W. J. Cody's rationals (specfun/erf.h) and e^(-z^2/2) formed as
//   e^(-s^2/2) e^(-(z - s)(z + s)/2) with s = z rounded to 1/16, whose square
//   is exact: the rounding of z^2 would otherwise cost about z^2/2 units in
//   the last place (20 at z = -6). Near 0 it is (1 - erf(t))/2; above 0,
//   1 - phistd(-z). (It used to be the power series of Abramowitz and Stegun
//   26.2.11, cut to 0 below z = -10 and good only to 6.7e-16 absolute:
//   GAUSSF(-8) was 20% off.)
// - phid: e^(-z^2/2) formed as above, divided by sqrt(v) sqrt(2 pi) in
//   double-double arithmetic.
// - phii: Algorithm AS 70 (R. E. Odeh and J. O. Evans, Appl. Statist. 23
//   (1974) 96-97), good to 1.5e-8 (1e-6 below p = 1e-20), and Halley steps
//   on phistd, which take it to the accuracy of phistd.
// - hnormf: erf(z/sqrt 2); hnormi: m + sqrt(2 v) erfinv(p) (specfun/erf.h),
//   the same as phii(p/2 + 1/2, m, v) without losing a small p.
// Accuracy (tests/stats/distrib against R's pnorm and qnorm and mpmath):
// phistd within 4 units in the last place relative, from z = -38 (where it
// reaches the smallest normal numbers; the row -37.5 of R's pnorm table
// holds the cut to 0 below -40, which at -37 would lose 4.6e-308) to 8.3
// (where it rounds to 1), and within 1.1e-15 (6 units) over the 2000 random
// points of the sweep of tests/stats/distrib/data/mkfar.py; phid
// within 3 units; phii within 4 units relative to its result.
// Errors: the refusals of each routine (refuse, dcommon.h).
#include "stats/distrib/normal.h"

#include <cmath>
#include <numbers>

#include "core/mathfns.h"
#include "core/routecount.h"
#include "specfun/erf.h"
#include "stats/distrib/dcommon.h"

namespace tavo {

#ifdef TAVO_ROUTECOUNTS
int64_t normalroutes[NORMALROUTES];  // counted here, read and cleared by the tests
#endif

// The lognormal density (lnormd): beyond these ends of x - x0 the
// double-double product sqrt(2 pi) (x - x0) sqrt(v) loses its low part or the
// quotient lies beyond the doubles; there the division by x - x0 is made last
// in doubles (LNORMD(1E-310, LOG(1E-310), 1) reported a Zero Divide by Zero
// and gave 0 for 1.6E309, beyond the doubles).
constexpr double LNORMTINY = 0x1p-930;

// Below this |z| (t = |z|/sqrt 2 below 0.47) the lower tail is (1 - erf)/2.
constexpr double PHIMID = 0.66;

// e^(-z^2/2) without the rounding of z^2.
static double halfgauss(double z) {
    const double s = std::round(z * 16) / 16;
    return std::exp(-s * s / 2) * std::exp(-(z - s) * (z + s) / 2);
}

double phistd(double z) {
    TAVO_ROUTE(normalroutes, z > 0 ? PHIUPPER : z > -PHIMID ? PHIMIDDLE : z < -40 ? PHIBELOW40 : PHITAIL);
    if (z > 0) return 1 - phistd(-z);
    if (z > -PHIMID) return 0.5 * (1 - erfTAVO(-z * (1 / std::numbers::sqrt2)));
    if (z < -40) return 0.0;
    return 0.5 * erfcscaled(-z * (1 / std::numbers::sqrt2)) * halfgauss(z);
}

double logphistd(double z) {
    if (z > -PHIMID) return std::log(phistd(z));
    return std::log(0.5 * erfcscaled(-z * (1 / std::numbers::sqrt2))) - z * z / 2;
}

double phi(double x, double m, double v) {
    if (v <= 0) return refuse("GAUSSF");
    return phistd((x - m) / sqrtTAVO(v));
}

// sqrt(2 pi) as a pair of doubles.
constexpr ddouble DDSQRT2PI = {2.5066282746310007, -1.8328579980459167e-16};

double phid(double x, double m, double v) {
    if (v < 0) return refuse("GAUSSD");
    if (v == 0) return x == m ? 1.0 : 0.0;
    const double sv = std::sqrt(v);
    return ddround(dddiv(ddouble{halfgauss((x - m) / sv), 0.0}, ddmul(DDSQRT2PI, sv)));
}

// The coefficients of AS 70.
constexpr double AS70P[5] = {-4.53642210148e-05, -0.0204231210245, -0.342242088547, -1.0, -0.322232431088};
constexpr double AS70Q[5] = {0.0038560700634, 0.10353775285, 0.531103462366, 0.588581570495, 0.099348462606};

// Halley steps of phii at most.
constexpr int HALLEYSTEPS = 3;

double as70(double pp) {
    const double y = std::sqrt(-2 * std::log(pp));
    return -(y + horner(AS70P, y) / horner(AS70Q, y));
}

double phii(double p, double m, double v) {
    if (p < 0 || p > 1 || v < 0) return refuse("GAUSSI");
    if (p == 0) return MAXNEG;
    if (p == 1) return MAXPOS;
    if (p == 0.5 || v == 0) return m;
    const double pp = p <= 0.5 ? p : 1 - p;
    // u: the lower quantile of pp, then Halley steps on phistd(u) = pp: one
    // takes AS 70's 1.5e-8 to the rounding, a second is needed below 1e-20,
    // where AS 70 is good to only about 1e-6
    double u = as70(pp);
    int i = 0;
    for (; i < HALLEYSTEPS; ++i) {
        const double step = (phistd(u) - pp) / (halfgauss(u) / DDSQRT2PI.hi);
        u -= step / (1 + u * step / 2);
        if (std::fabs(step) <= 1e-15 * std::fabs(u)) break;
    }
    TAVO_ROUTE(normalroutes, i <= 1 ? PHIIONESTEP : PHIIMORESTEPS);
    return p < 0.5 ? m + std::sqrt(v) * u : m - std::sqrt(v) * u;
}

double hnormf(double x, double m, double v) {
    if (v <= 0) return refuse("HNORMF");
    const double z = (x - m) / std::sqrt(v);
    if (z < 0) return 0.0;
    return erfTAVO(z * (1 / std::numbers::sqrt2));
}

double hnormd(double x, double m, double v) {
    if (v <= 0) return refuse("HNORD");
    if (x < m) return 0.0;
    return 2 * phid(x, m, v);
}

double hnormi(double p, double m, double v) {
    if (p < 0 || p > 1 || v <= 0) return refuse("LNORMI");
    if (p == 0) return m;
    if (p == 1) return MAXPOS;
    // sqrt 2 apart from sqrt v: 2 v overflows for a variance past MAXPOS/2
    return m + std::numbers::sqrt2 * std::sqrt(v) * erfi(p, -269);
}

double lnormf(double x, double m, double v, double x0) {
    if (v <= 0) return refuse("LNORMF");
    if (x <= x0) return 0.0;
    return phistd((std::log(x - x0) - m) / std::sqrt(v));
}

double lnormd(double x, double m, double v, double x0) {
    if (v <= 0) return refuse("LNORMD");
    if (x <= x0) return 0.0;
    const double d = x - x0, sv = std::sqrt(v);
    if (d < LNORMTINY || d > 1 / LNORMTINY)
        return ddround(dddiv(ddouble{halfgauss((std::log(d) - m) / sv), 0.0}, ddmul(DDSQRT2PI, sv))) / d;
    return ddround(dddiv(ddouble{halfgauss((std::log(d) - m) / sv), 0.0}, ddmul(ddmul(DDSQRT2PI, d), sv)));
}

double lnormi(double p, double m, double v, double x0) {
    if (p < 0 || p > 1 || v <= 0) return refuse("LNORMI");
    if (p == 0) return x0;
    if (p == 1) return MAXPOS;
    return x0 + expTAVO(phii(p, m, v));
}

}  // namespace tavo
