// The beta and F families, central and noncentral: distribution functions and
// densities.
//
// Methods: the regularized incomplete beta function by its continued
// fraction (dkernels.h, betaratio), taken from the side of (a + 1)/(a + b + 2)
// where the fraction settles fast and the value is the smaller one, with
// 1 - y passed as it was formed; F through the beta variable
// y = df1 x/(df1 x + df2), 1 - y = df2/(df1 x + df2), both from the ratio
// df2/(df1 x) where df1 x + df2 leaves the doubles (with few denominator
// degrees of freedom F is far from 1 there: tests/e2e/distrib/
// beyonddoubles_q.do, the F quantile beyond the doubles). The densities in
// Loader's form (dkernels.h). The noncentral forms are the Poisson mixtures
// sum e^-h h^j/j! (central form with first shape a + j), h = l/2, summed from
// the mode of the weights outwards until the rest is below 1e-16 of the sum.
// (They used to be summed from j = 0 and stopped once a term, without its
// weight e^-h, fell below 1e-4, which left errors of 1e-5 at l = 1, and gave
// 0 from l = 1490 on, where e^-h underflows (tests/stats/distrib/fartails_test.cpp,
// IncompleteBetaAndNoncentralBeta); QFD's mixture stopped at an absolute
// 1e-6 and so after one term wherever the density is small.)
// The F density below 2 numerator degrees of freedom has a pole at 0: MAXPOS
// there; with 2 it is e^(-l/2) at 0.
// Accuracy (tests/stats/distrib against R's pbeta, dbeta, pf and df, and
// mpmath for the noncentral forms): within 2e-14 relative, growing by some
// units of 1e-16 times |ln value| far out.
// Errors: refusals (refuse) with the built-in's label; a negative
// noncentrality is refused as well (the mixture has no meaning there).
#include <algorithm>
#include <cmath>

#include "specfun/sfcommon.h"
#include "stats/distrib/dcommon.h"
#include "stats/distrib/dkernels.h"
#include "stats/distrib/sampling.h"

namespace tavo {

double betacdf(double y, double yc, double a, double b) {
    if (y <= 0) return 0.0;
    if (yc <= 0) return 1.0;
    double lower, upper;
    if (std::max(a, b) >= BIGSHAPE && betabig(y, yc, a, b, &lower, &upper)) return lower;
    // the fraction settles fast below (a + 1)/(a + b + 2): there the smaller
    // value, and the argument that was not formed as 1 less the other
    if (y * (a + b + 2) <= a + 1) return betaratio(y, yc, a, b);
    return 1 - betaratio(yc, y, b, a);
}

void betapqd(double y, double yc, double a, double b, double *lower, double *upper, double *d) {
    double k;
    if (y * (a + b + 2) <= a + 1) {
        *lower = betaratio(y, yc, a, b, &k);
        *upper = 1 - *lower;
        *d = k * (a / (y * yc));
    } else {
        *upper = betaratio(yc, y, b, a, &k);
        *lower = 1 - *upper;
        *d = k * (b / (y * yc));
    }
}

namespace {

struct betaterm {
    double y, yc, a, b;
};

double betacdfterm(double j, const void *ctx) {
    const auto &t = *static_cast<const betaterm *>(ctx);
    return betacdf(t.y, t.yc, t.a + j, t.b);
}

// The central density on (0, 1) with first shape a + j; 0 < y < 1.
double betadensterm(double j, const void *ctx) {
    const auto &t = *static_cast<const betaterm *>(ctx);
    return betadens(t.y, t.yc, t.a + j, t.b);
}

// I_y(a, b) or its noncentral mixture.
double betamix(const betaterm &t, double l) {
    if (l == 0) return betacdfterm(0, &t);
    return poissonmix(l / 2, betacdfterm, &t);
}

// The density on (0, 1) at 0 < y < 1, or its noncentral mixture.
double betadensmix(const betaterm &t, double l) {
    if (l == 0) return betadensterm(0, &t);
    return poissonmix(l / 2, betadensterm, &t);
}

}  // namespace

double betaunit(double y, double yc, double a, double b, double l) { return betamix({y, yc, a, b}, l); }

double betafraw(double x, double a, double b, double l, double lo, double hi) {
    if (a <= 0 || b <= 0 || hi < lo || l < 0) return refuse("BETAF");
    if (x <= lo) return 0.0;
    if (x >= hi) return 1.0;
    const double w = hi - lo;
    // a range wider than the largest double: the same point of the halved
    // range (BETAF(0, 1, 1, 0, -1.7E308, 1.7E308) gave 0 for 0.5)
    if (!std::isfinite(w)) return betafraw(x / 2, a, b, l, lo / 2, hi / 2);
    return betamix({(x - lo) / w, (hi - x) / w, a, b}, l);
}

double betaf(double x, double a, double b, double l, double lo, double hi) {
    return settle(betafraw(x, a, b, l, lo, hi), "BETAF");
}

double betad(double x, double a, double b, double l, double lo, double hi) {
    if (hi <= lo || a <= 0 || b <= 0 || l < 0) return refuse("BETA");
    if (x < lo || x > hi) return 0.0;
    if ((x == lo && a < 1) || (x == hi && b < 1)) return MAXPOS;
    const double w = hi - lo;
    // on a range wider than the largest double, half the density on the
    // halved range (BETAD(0, 1, 1, 0, -1.7E308, 1.7E308) gave 0)
    if (!std::isfinite(w)) return betad(x / 2, a, b, l, lo / 2, hi / 2) / 2;
    if (x == lo || x == hi) {
        // the central limits (a = 1 at lo: b; b = 1 at hi: a; else 0),
        // weighted for the mixture by the term j = 0 alone at hi and at lo
        // by no term but the first
        const double e = std::exp(-l / 2);
        if (x == lo) return a == 1 ? e * b / w : 0.0;
        if (b != 1) return 0.0;
        // at hi every term a + j has the limit (a + j): the mean of a + J
        return (a + l / 2) / w;
    }
    return settle(betadensmix({(x - lo) / w, (hi - x) / w, a, b}, l) / w, "BETA");
}

void fbetavar(double x, double df1, double df2, double *y, double *yc) {
    const double s = df1 * x + df2;
    if (std::isfinite(s)) {
        *y = df1 * x / s;
        *yc = df2 / s;
    } else {
        const double r = df2 / df1 / x;
        *y = 1 / (1 + r);
        *yc = r / (1 + r);
    }
}

// MAXPOS stands for an infinite statistic. (From 1e300 on F was taken as
// 1, where with few denominator degrees of freedom its upper tail is far
// from 0: 1 - QFF(1E300, 5, 0.01) is about 0.03, and QFI1(0.999, 5, 0.01),
// about 1E600, gave 4.67E305.)
double qffraw(double x, double df1, double df2, double l) {
    if (df1 <= 0 || df2 <= 0 || l < 0) return refuse("QFF");
    if (x <= 0) return 0.0;
    if (x >= MAXPOS) return 1.0;
    double y, yc;
    fbetavar(x, df1, df2, &y, &yc);
    return betamix({y, yc, df1 / 2, df2 / 2}, l);
}

double qff(double x, double df1, double df2, double l) { return settle(qffraw(x, df1, df2, l), "QFF"); }

double qfd(double x, double df1, double df2, double l) {
    if (df1 <= 0 || df2 <= 0 || l < 0) return refuse("QFD");
    if (x < 0) return 0.0;
    if (x == 0) return df1 < 2 ? MAXPOS : df1 == 2 ? std::exp(-l / 2) : 0.0;
    const double s = df1 * x + df2;
    if (!std::isfinite(s)) return 0.0;
    return settle(betadensmix({df1 * x / s, df2 / s, df1 / 2, df2 / 2}, l) * (df1 / s) * (df2 / s), "QFD");
}

}  // namespace tavo
