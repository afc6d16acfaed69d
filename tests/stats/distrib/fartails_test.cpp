// Far tails, large shapes and p near 1 against mpmath at 50 digits (the
// table of data/mkfar.py), and the loops of the distributions that ran for
// ever: each now ends with its value or its refusal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "refblocks.h"
#include "specfun/incomplete.h"
#include "specfun/sfcommon.h"
#include "stats/distrib/closedform.h"
#include "stats/distrib/discrete.h"
#include "stats/distrib/dkernels.h"
#include "stats/distrib/inverses.h"
#include "stats/distrib/normal.h"
#include "stats/distrib/power.h"
#include "stats/distrib/sampling.h"
#include "core/fptrap.h"
#include "testenv.h"

using namespace tavo;
using tavotest::printed;
using tavotest::rangewarning;
using tavotest::refblocks;
using tavotest::worstcase;

namespace {

constexpr double EPS = 2.220446049250313e-16;

class FarTails : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

const refblocks &far() {
    static const refblocks t("stats/distrib/data/fartables.txt");
    return t;
}

using args = std::vector<double>;

// One family of the table: each row within rtol of mpmath, and silent.
struct farcase {
    const char *block;
    std::function<double(const args &)> f;
    double rtol;
};

// STUTI1 below p = 2e-46 was clamped at -2500 or had the wrong sign (a
// residual below 1.2e-38 rounded to a single-precision 0 and taken for the
// root): STUTI1(1E-50, 40) gave 5426.6 for -104.758, STUTI1(1E-100, 1000)
// -2500 for -23.93. GAMMAI and CHISQI from shape 1000 and p below 1e-48
// were up to 55% off the same way (GAMMAI(1E-100, 2413) gave 808.5 for
// 1512.8, CHISQI(1E-50, 4826) 1696 for 3503). QFI1 within 1e-14 of 1 gave
// the end of its bracket (5e70 for 2.214e70): single precision held no
// point above 3.4e38. The t distribution was 0 from |t| = 1e154 on, where
// n/(n + t^2) underflows (STUTF(-1E200, 1) is 3.2e-201), and its quantiles
// beyond stopped there (STUTI1(1E-200, 1) gave -6.4e161 for -3.2e199);
// where the density underflows the Newton steps take the slope of the
// tail by differences (STUTI1(8.9E-298, 3.08) stopped 3e-11 off).
TEST_F(FarTails, QuantilesInTheFarTails) {
    const std::vector<farcase> cases = {
        {"stuti", [](const args &a) { return stuti(a[0], a[1], 0); }, 4e-14},
        {"stutf", [](const args &a) { return stutf(a[0], a[1], 0); }, 4e-14},
        {"gammai", [](const args &a) { return gammai(a[0], a[1], 1, 0); }, 1e-14},
        {"chisqi", [](const args &a) { return chisqi(a[0], a[1], 0); }, 1e-14},
        {"qfi", [](const args &a) { return qfi(a[0], a[1], a[2], 0); }, 4e-14},
    };
    for (const farcase &c : cases) {
        SCOPED_TRACE(c.block);
        worstcase w;
        for (const auto &r : far()[c.block]) {
            double got = 0;
            EXPECT_EQ(printed([&] { got = c.f(r.args); }), "");
            w.add(r.args, got, r.vals[0], c.rtol, 0);
        }
        w.check(c.block);
    }
}

// Below one degree of freedom the t quantile may lie beyond the doubles:
// STUTI1(1E-140, 0.3) is -1.4e465, and it gave +MAXPOS without a report. Such
// a quantile (infinite in the table) is MAXPOS of its sign with the overflow
// report; the others as the far tails above, the error of F over n (the
// tail goes as |t|^-n). The |t| distribution where
// n/(n + x^2) underflows is its tails' leading term (ASTUT(1E175, 0.01) was
// 1 for 0.9827), so that its quantile near 1 overflows the same way.
TEST_F(FarTails, TQuantilesBeyondTheDoubles) {
    nflterrs = 100;
    zeroerrcts();
    const std::string overflow = "\nFloating Point Error: Overflow\n";
    worstcase w;
    for (const auto &r : far()["stutismalldf"]) {
        double got = 0;
        const std::string said = printed([&] { got = stuti(r.args[0], r.args[1], 0); });
        SCOPED_TRACE(std::to_string(r.args[0]) + " " + std::to_string(r.args[1]));
        if (std::isinf(r.vals[0])) {
            EXPECT_EQ(got, std::copysign(MAXPOS, r.vals[0]));
            EXPECT_EQ(said, overflow);
        } else {
            EXPECT_EQ(said, "");
            w.add(r.args, got, r.vals[0], 4e-14 / r.args[1], 0);
        }
    }
    w.check("stutismalldf");
    double got = 0;
    EXPECT_EQ(printed([&] { got = astuti(0.9999999999999999, 0.01, 0); }), overflow);
    EXPECT_EQ(got, MAXPOS);
    EXPECT_NEAR(astutf(7.4475943277684217e174, 0.01, 0), 0.98269039051400053, 4 * EPS);
    EXPECT_NEAR(astutf(1e160, 0.01, 0), 0.97562147473600148, 4 * EPS);
}

// Tails that were cut to 0 at |z| = 300 although representable
// (LOGISF(-335) is 3.2e-146, LAPLACF(-700) 4.9e-305), and the Cauchy
// quantile, which gave -1.633e16 for every p below 1e-16 (CAUCHYI(1E-20)
// is -3.18e19). Values in the gradual underflow keep their absolute error.
TEST_F(FarTails, ClosedFormTails) {
    const std::vector<farcase> cases = {
        {"logisf", [](const args &a) { return logisf(a[0], 0, 1); }, 4 * EPS},
        {"logisd", [](const args &a) { return logisd(a[0], 0, 1); }, 4 * EPS},
        {"laplacef", [](const args &a) { return laplacef(a[0], 0, 1); }, 4 * EPS},
        {"laplaced", [](const args &a) { return laplaced(a[0], 0, 1); }, 4 * EPS},
        {"gumbelf", [](const args &a) { return gumbelf(a[0], 0, 1); }, 1e-13},
        {"gumbeld", [](const args &a) { return gumbeld(a[0], 0, 1); }, 1e-13},
        {"weibd", [](const args &a) { return weibd(a[0], 1, 1, 0); }, 1e-13},
        {"cauchyi", [](const args &a) { return cauchyi(a[0], 0, 1); }, 8 * EPS},
        {"phistd", [](const args &a) { return phistd(a[0]); }, 4 * EPS},
    };
    for (const farcase &c : cases) {
        SCOPED_TRACE(c.block);
        worstcase w;
        for (const auto &r : far()[c.block]) w.add(r.args, c.f(r.args), r.vals[0], c.rtol, 1e-320);
        w.check(c.block);
    }
}

// The Pareto family over heavy tails and at the ends of the doubles
// (data/paretotables.txt, made by data/mkpareto.py). PARETOF formed
// ln(1 + (a - x)/x), whose argument rounds to -1 once a/x is below 2^-53:
// PARETOF(1E16, 1, 0.01) and PARETOF(1E30, 1, 0.05) were 1 for 0.308 and
// 0.968, PARETOF(1E15, 1, 1E-10) 2.3e-5 off. Where a/x leaves the normal
// doubles the density and the distribution take ln a - ln x
// (PARETOD(1E10, 1E-310, 0.01) was 5e-6 off), where (a/x)^c does or c/x
// overflows the density is formed in logarithms (PARETOD(2E-300, 1E-300,
// 1100) was 0 for 4.0e-29, PARETOD(1E-10, 1E-11, 1E300) NaN for 0), and
// the quantile a e^t where e^t overflows and the product does not
// (PARETOI(1 - 1E-5, 1E-300, 0.01) was MAXPOS for 1e200). Each value
// silent; the quantile within 4 eps times its exponent t = -ln(1 - p)/c
// (the rounding of t, magnified by e^t), the logarithmic density within 4
// eps times the sum of the sizes of its logarithms.
TEST_F(FarTails, ParetoHeavyTails) {
    static const refblocks t("stats/distrib/data/paretotables.txt");
    const struct {
        const char *block;
        double (*f)(double, double, double);
        std::function<double(const args &)> rtol;
    } cases[] = {
        {"paretof", paretof, [](const args &) { return 4 * EPS; }},
        {"paretod", paretod, [](const args &a) { return 4 * EPS * std::max(1.0, a[2]); }},
        {"paretodfar", paretod,
         [](const args &a) {
             return 4 * EPS * (std::fabs(std::log(a[2])) + std::fabs(std::log(a[0])) + a[2] * (std::log(a[0]) - std::log(a[1])) + 1);
         }},
        {"paretoi", paretoi, [](const args &a) { return 4 * EPS * std::max(1.0, -std::log1p(-a[0]) / a[2]); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.block);
        worstcase w;
        for (const auto &r : t[c.block]) {
            double got = 0;
            EXPECT_EQ(printed([&] { got = c.f(r.args[0], r.args[1], r.args[2]); }), "");
            w.add(r.args, got, r.vals[0], c.rtol(r.args), 1e-320);
        }
        w.check(c.block);
    }
}

// Discrete quantiles of p within 1e-14 of 1 are exact: GEOMI(1 - 2^-53,
// 0.05517703495090476) gave 561 for 647 and POISSI(0.9999999999999557,
// 0.0010321907569951624) 3 for 4 (p less F(k) holds no digit there; the
// upper tail is compared with 1 - p instead).
TEST_F(FarTails, DiscreteQuantilesNearOne) {
    struct qcase {
        const char *block;
        std::function<double(const args &)> q;
    };
    const std::vector<qcase> cases = {
        {"geomi", [](const args &a) { return geoi(a[0], a[1]); }},
        {"poissi", [](const args &a) { return poissi(a[0], a[1]); }},
        {"binomi", [](const args &a) { return binomi(a[0], a[1], a[2]); }},
    };
    for (const qcase &c : cases)
        for (const auto &r : far()[c.block]) {
            SCOPED_TRACE(std::string(c.block) + " " + std::to_string(r.args[0]) + " " + std::to_string(r.args[1]));
            EXPECT_EQ(c.q(r.args), r.vals[0]);
        }
}

// P(a, x) and Q(a, x) from shape 1e15 on, far from the mean: the first
// term of Temme's expansion, whose next term is below 1e-15 of the value
// there (the series took some 4 sqrt(a) terms, 1.3e8 at a = 1e15); within
// 1.2e-14, the rounding of erfc. On both sides of the shape 1e8 from which
// the expansion serves near the mean, and beyond its band of 10 standard
// deviations, the series and the fraction sum some sqrt(a) terms, whose
// rounding gives up to 4.4e-14 (P(5e7, 5e7 - 3e4)).
TEST_F(FarTails, IncompleteGammaOfHugeShapes) {
    worstcase huge, band;
    for (const auto &r : far()["gammapq"]) {
        const double a = r.args[0], x = r.args[1], got = r.args[2] != 0 ? gammaq(a, x) : gammap(a, x);
        if (a >= 1e15) huge.add(r.args, got, r.vals[0], 2e-14, 0);
        else band.add(r.args, got, r.vals[0], 1e-13, 0);
    }
    huge.check("gammapq from shape 1e15 on");
    band.check("gammapq about shape 1e8");
}

// IBETA formed as 1 - J with J above 1/2 kept J's absolute error: 4.7e-9
// relative at IBETA(0.9681418948000019, 22.03411129995854,
// 0.011096320724009083), against the 1.6e-10 its help claims, and 1.8e-7 at
// IBETA(0.999, 3, 1E-8); its series gives those to 4e-13. The
// noncentral beta from l = 1490 on, where e^(-l/2) underflows, was 0 (its
// mixture was summed from j = 0).
TEST_F(FarTails, IncompleteBetaAndNoncentralBeta) {
    worstcase w;
    for (const auto &r : far()["ibeta"]) w.add(r.args, ibeta(r.args[0], r.args[1], r.args[2]), r.vals[0], 1e-12, 0);
    w.check("ibeta");
    worstcase nb;
    for (const auto &r : far()["nbeta"])
        nb.add(r.args, betaf(r.args[0], r.args[1], r.args[2], r.args[3], 0, 1), r.vals[0], 1e-12, 0);
    nb.check("nbeta");
    // the noncentral chi-square far below its mean, below the least double,
    // where the weights underflow on the way down
    worstcase nc;
    for (const auto &r : far()["nchisqfar"])
        nc.add(r.args, chisqf(r.args[0], r.args[1], r.args[2]), r.vals[0], 1e-12, 1e-300);
    nc.check("nchisqfar");
}

// I_x(a, b) with a huge second shape, from its expansion in incomplete gamma
// ratios: the continued fraction lost the shape times 2^-53 to the rounding
// of 1 - x (0.24% at b = 1e15, -2.7e279 at 1e20). Both tails, in both
// orientations (I_x(a, b) = 1 - I_(1-x)(b, a)).
TEST_F(FarTails, IncompleteBetaOfAHugeShape) {
    worstcase lower, upper;
    for (const auto &r : far()["betabig"]) {
        const double x = r.args[0], a = r.args[1], b = r.args[2];
        lower.add(r.args, betacdf(x, 1 - x, a, b), r.vals[0], 1e-13, 1e-300);
        upper.add(r.args, betacdf(1 - x, x, b, a), r.vals[1], 1e-13, 1e-300);
    }
    lower.check("betabig, lower tail");
    upper.check("betabig, upper tail from the other orientation");
    // beyond the expansion's bound (a first correction above 1e-3: (600,
    // 1e5), (2000, 1e6)) the continued fraction keeps about the shape times
    // 2^-53: 4.1e-12 at (2000, 1e6) in the bulk
    worstcase cflower, cfupper;
    for (const auto &r : far()["betabigfraction"]) {
        const double x = r.args[0], a = r.args[1], b = r.args[2];
        cflower.add(r.args, betacdf(x, 1 - x, a, b), r.vals[0], 1e-11, 0);
        cfupper.add(r.args, betacdf(1 - x, x, b, a), r.vals[1], 1e-11, 0);
    }
    cflower.check("beyond the expansion's bound, lower tail");
    cfupper.check("beyond the expansion's bound, upper tail");
}

// The beta quantile with a huge shape lies within about 1/shape of an end:
// the search on [0, 1] to single precision left the Newton steps too far
// off (BETAI(0.5, 1, 1E20, 3) gave 7.1e-18 for 2.03e-20, 1E15 0.11% off), and
// the distribution itself lost the shape times 2^-53 to the rounding of
// 1 - x (BETAF(2.0299E-15, 1, 1E15) was 0.24% off, -2.7e279 at 1E20). Next
// to 1 the search on x lost the distance (BETAI(0.99999, 0.5, 0.5) gave 1
// for 0.99999999975325989): the distance is compared, within the spacing of
// the doubles at 1.
TEST_F(FarTails, BetaQuantilesNextToTheEnds) {
    worstcase low, high;
    for (const auto &r : far()["betai"]) {
        double got = 0;
        EXPECT_EQ(printed([&] { got = betai(r.args[0], r.args[1], r.args[2], r.args[3], 0, 1); }), "");
        low.add(r.args, got, r.vals[0], 1e-13, 0);
    }
    low.check("betai next to 0");
    for (const auto &r : far()["betainear1"]) {
        double got = 0;
        EXPECT_EQ(printed([&] { got = betai(r.args[0], r.args[1], r.args[2], r.args[3], 0, 1); }), "");
        high.add(r.args, 1 - got, r.vals[0], 1e-13, EPS / 2);
    }
    high.check("betai next to 1, the distance");
}

// The loops that ran for ever (and ignored the signals) end with the
// sound value, or with the refusal where the method cannot reach it.
TEST_F(FarTails, BoundedLoopsEndWithTheirValueOrRefusal) {
    struct endcase {
        const char *id;
        std::function<double()> f;
        double want;  // NaN: a finite value only
        std::string prints;
    };
    const double any = std::nan("");
    const std::vector<endcase> cases = {
        // the t distribution of MAXPOS degrees of freedom is the normal one
        {"stutf-maxpos", [] { return stutf(171, MAXPOS, 0); }, 1.0, ""},
        {"stutf-maxpos-low", [] { return stutf(-3, MAXPOS, 0); }, phistd(-3), ""},
        {"astutf-maxpos", [] { return astutf(2, MAXPOS, 0); }, 1 - 2 * phistd(-2), ""},
        // Poisson mixtures of e^-h h^j/j! beyond h = 1e8
        {"qfd-huge-l", [] { return qfd(2, 7, 5, 9.5e15); }, 0.0, rangewarning("QFD")},
        {"qff-huge-l", [] { return qff(2, 7, 5, 9.5e15); }, 0.0, rangewarning("QFF")},
        {"qfi2-huge-l", [] { return qfi2(0.5, 7, 5, 9.5e15); }, 0.0, rangewarning("QFI2")},
        {"chisqf-huge-l", [] { return chisqf(3, 2, 1e17); }, 0.0, rangewarning("CHISQF")},
        // a chi-square quantile of MAXPOS degrees of freedom
        {"chisqi-maxpos", [] { return chisqi(0.95, MAXPOS, 0.95); }, MAXPOS, ""},
        // the power solvers over the searches: their own refusal or result
        {"chisqfd-refused", [] { return chisqfd(MACHEPS, 2147483648, 1e18); }, 0.0, rangewarning("CHISQI3")},
        {"qfn-huge-l", [] { return qfn(2, 7, 5, 9.5e15); }, any, ""},
        {"stutfa-huge", [] { return stutfa(0.5, 7, 5, 9.5e15); }, 0.0, rangewarning("STUTFA")},
        // a continued fraction of 1e7 rounds for every term of the mixture
        // and every point of the search (33 s, then the refusal): the
        // quantile, below the least normal double, and one below the least
        // double at all
        {"betai-maxpos", [] { return betai(0.5, 1, MAXPOS, 3, 0, 1); }, any, ""},
        {"betai-underflow", [] { return betai(MACHEPS, 1e-16, 1e300, 3, 0, 1); }, 4.9406564584124654e-324, ""},
    };
    for (const endcase &c : cases) {
        SCOPED_TRACE(c.id);
        double got = 0;
        EXPECT_EQ(printed([&] { got = c.f(); }), c.prints);
        EXPECT_TRUE(std::isfinite(got)) << got;
        if (!std::isnan(c.want)) {
            EXPECT_NEAR(got, c.want, 4 * EPS * std::fabs(c.want));
        }
    }
}

}  // namespace
