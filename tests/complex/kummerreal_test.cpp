// Kummer's M of real parameters and argument, and what is built on it
// (CHMDER, WHITM): the rows where the forms in doubles failed, and a random
// sweep over -200 <= a, b <= 200, -100 <= x <= 300 against mpmath
// (tests/specfun/data/kummerrows_ref.txt, made by mkkummerrows.py), with the
// error estimate that CHM's warning reads held to the true error.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "complex/kummer.h"
#include "specfun/pochchu.h"
#include "core/maxpos.h"
#include "refblocks.h"
#include "testenv.h"

using namespace tavo;
using tavotest::printed;
using tavotest::refrow;

namespace {

class KummerReal : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

const tavotest::refblocks &rows() {
    static const tavotest::refblocks r("specfun/data/kummerrows_ref.txt");
    return r;
}

cmplx re(double v) { return cmplx(v, 0); }

// Every row of a block within rtol of mpmath, printing nothing.
void rowswithin(const char *block, double (*f)(const refrow &), double rtol) {
    for (const refrow &r : rows()[block]) {
        char id[96];
        std::snprintf(id, sizeof id, "%s(%g, %g, %g)", block, r.args[0], r.args[1], r.args[2]);
        SCOPED_TRACE(id);
        double v = 0;
        const std::string out = printed([&] { v = f(r); });
        if (std::fabs(r.vals[0]) < MAXPOSV) {
            EXPECT_EQ(out, "");
            EXPECT_NEAR(v, r.vals[0], rtol * std::fabs(r.vals[0]));
        } else {
            // beyond the doubles: MAXPOS with its sign after the report
            EXPECT_NE(out.find("Overflow"), std::string::npos) << out;
            EXPECT_EQ(v, std::copysign(MAXPOSV, r.vals[0]));
        }
    }
}

TEST_F(KummerReal, RowsThatFailedInDoubles) {
    // CHM(1, 175, 21) was 2.04E87 for 1.136, CHM(200, 200, 21) 0 for e^21,
    // CHM(-150.5, 20, 300) -1.07E94 for 1.87E36 with a warning of 0.78,
    // CHMDER(-83.18, 12.53, 238.79) -5.35E98 for 1.78E31, WHITM(89.49,
    // -33.59, 105.99) -3.5E-8 for 3.3E-28
    rowswithin("chm", [](const refrow &r) { return cchm(re(r.args[0]), re(r.args[1]), re(r.args[2]), -1).re; }, 2e-14);
    rowswithin("chmder", [](const refrow &r) { return cchmder(re(r.args[0]), re(r.args[1]), re(r.args[2])).re; },
               2e-14);
    rowswithin("whitm", [](const refrow &r) { return Mwhit(re(r.args[0]), re(r.args[1]), re(r.args[2])).re; }, 2e-14);
}

TEST_F(KummerReal, TricomiRowsThatFailed) {
    // CHU(-56.21, -194.81, 0.0527) was 9.4E57 for 7.2E124 (x^195.81 times an
    // integral beyond the doubles), WHITW(95.40, -57.57, 1.09) 2.56E256 for
    // 1.12E228, CHUDER(0.5, 200, 0.1) -8.99E307 for -2.46E572
    rowswithin("chu", [](const refrow &r) { return cchu(re(r.args[0]), re(r.args[1]), re(r.args[2])).re; }, 2e-14);
    // (next to the end of the doubles the value comes through e^s, s about
    // 700, and keeps |s| eps: 1.7e-13 at CHUDER(2.5, 150, 0.5))
    rowswithin("chuder", [](const refrow &r) { return cchuder(re(r.args[0]), re(r.args[1]), re(r.args[2])).re; },
               3e-13);
    rowswithin("whitw", [](const refrow &r) { return Wwhit(re(r.args[0]), re(r.args[1]), re(r.args[2])).re; }, 1e-13);
}

TEST_F(KummerReal, TricomiNextToZero) {
    // a and 1 + a - b negative, 1e-5 <= x <= 1e-2: the recurrence in b from
    // below b = 1 and the ascending series lost up to 3.8e-6 (CHU(-24.067,
    // 29.097, 1.57E-5)); 2.8e-12 at most now
    tavotest::against(rows()["chusmallx"], "U next to 0",
                      [](const std::vector<double> &v) { return chu(v[0], v[1], v[2]); }, 5e-12, 0);
}

TEST_F(KummerReal, SweepAndItsErrorEstimate) {
    // Each value within 1e-13, or its estimate at least a tenth of its true
    // error (the warning never missing where the value is off); and no
    // estimate above 1e-6 (the warning) on a value right to 1e-13.
    double worst = 0, worstest = 0;
    int beyond = 0;
    for (const refrow &r : rows()["chmsweep"]) {
        char id[96];
        std::snprintf(id, sizeof id, "M(%.17g, %.17g, %.17g)", r.args[0], r.args[1], r.args[2]);
        SCOPED_TRACE(id);
        const double want = r.vals[0];
        if (!(std::fabs(want) < MAXPOSV)) {
            ++beyond;
            continue;
        }
        double err = 0, v = 0;
        printed([&] { v = cchm(re(r.args[0]), re(r.args[1]), re(r.args[2]), -1, &err).re; });
        const double rel = std::fabs(v - want) / std::fabs(want);
        worst = std::max(worst, rel);
        worstest = std::max(worstest, err);
        if (rel > 1e-13) {
            EXPECT_GE(err, rel / 10) << v << " for " << want;
        } else {
            EXPECT_LE(err, 1e-6) << v << " for " << want;
        }
        EXPECT_LE(rel, 1e-13) << v << " for " << want << ", estimate " << err;
    }
    std::printf("  M sweep: %d points beyond the doubles, worst error %.2g, largest estimate %.2g\n", beyond,
                worst, worstest);
}

TEST_F(KummerReal, ComplexWarningOnlyWhereOff) {
    // The estimate behind CHM's warning "the value may be off by about ..."
    // (above 1e-6) never on a value right to 1e-13, always on one off by
    // more than 1e-6. (Of the 300 points of this draw, the first 100 here,
    // 54 were off by more than 1e-6 before the recurrence in b, 17 after it,
    // 7 of these 100; after the series in double-double none, one warned.)
    int off = 0, warned = 0;
    for (const refrow &r : rows()["chmcomplex"]) {
        char id[160];
        std::snprintf(id, sizeof id, "M(%g%+gi, %g%+gi, %g%+gi)", r.args[0], r.args[1], r.args[2], r.args[3],
                      r.args[4], r.args[5]);
        SCOPED_TRACE(id);
        double err = 0;
        cmplx v;
        printed([&] {
            v = cchm(cmplx(r.args[0], r.args[1]), cmplx(r.args[2], r.args[3]), cmplx(r.args[4], r.args[5]), -1, &err);
        });
        const double rel = std::hypot(v.re - r.vals[0], v.im - r.vals[1]) / std::hypot(r.vals[0], r.vals[1]);
        if (rel > 1e-6) ++off;
        if (err > 1e-6) ++warned;
        if (rel <= 1e-13) {
            EXPECT_LE(err, 1e-6) << "a false warning";
        }
        if (rel > 1e-6) {
            EXPECT_GT(err, 1e-6) << "off by " << rel << " without a warning";
        }
    }
    std::printf("  M complex: %d of %zu points off by more than 1e-6, %d warned\n", off, rows()["chmcomplex"].size(),
                warned);
}

}  // namespace

TEST_F(KummerReal, LargeBAndXByTheIntegral) {
    // b and x beyond the series' reach (it needs about b terms): M(a, b, tb)
    // tends to (1 - t)^-a for t < 1, and M(1, b, b) = sqrt(pi b/2) + 4/3 +
    // O(b^-1/2). CHM(1, 1E300, 1E300) was 1 without a warning, CHM(1, 1E20,
    // 1E20) 200001 after one, CHM(1, 1E300, -1E300) MAXPOS for 1/2 (and the
    // integral cut at |d| = 1400 0.9930917 for CHM(0.01, 1E10, -1E10)).
    const double rootpi2 = std::sqrt(std::acos(-1.0) / 2);
    struct largecase {
        double a, b, x, want;
    };
    for (const largecase &c : std::vector<largecase>{{1, 1e300, 1e300, rootpi2 * 1e150},
                                                      {1, 1e20, 1e20, rootpi2 * 1e10 + 4.0 / 3},
                                                      {1, 1e6, 1e6, 1254.6475751213123394},  // mpmath
                                                      {1, 1e300, -1e300, 0.5},
                                                      {0.3, 1e300, -3e300, std::pow(4.0, -0.3)},
                                                      {2.5, 1e300, 5e299, std::pow(2.0, 2.5)},
                                                      {0.5, 1e300, -2e300, 1 / std::sqrt(3.0)},
                                                      // (1 - t)^-a (1 - a (a + 1) t^2/(2b (1 - t)^2) +
                                                      // O(b^-2)); the slow tails of a small a or b - a
                                                      {3, 1e9, -1e9, 0.125 * (1 - 12 / 8e9)},
                                                      {0.01, 1e10, -1e10, std::pow(2.0, -0.01) * (1 - 0.0101 / 8e10)},
                                                      {1e-5, 1e10, 5e9, std::pow(2.0, 1e-5) * (1 - 1.00001e-5 / 2e10)}}) {
        char id[96];
        std::snprintf(id, sizeof id, "CHM(%g, %g, %g)", c.a, c.b, c.x);
        SCOPED_TRACE(id);
        double v = 0, err = 1;
        EXPECT_EQ(printed([&] { v = cchm(re(c.a), re(c.b), re(c.x), -1, &err).re; }), "");
        EXPECT_NEAR(v, c.want, 2e-12 * std::fabs(c.want));
        EXPECT_LT(err, 1e-10);
    }
    // beyond the doubles: MAXPOS after the report (e^(1E300 (1 - ln 2)))
    std::string out = printed([] { EXPECT_EQ(cchm(re(150), re(1e300), re(2e300), -1).re, MAXPOSV); });
    EXPECT_NE(out.find("Overflow"), std::string::npos) << out;
    // a < 0 there: no form holds, and the value is refused by name
    EXPECT_NE(tavotest::abandons([] { (void)cchm(re(-0.5), re(1e20), re(1e20), -1); }).find("CHM: argument out of range"),
              std::string::npos);
    // the complex forms beyond the series' reach gave M(1.5E20, 1E20, -1E20)
    // of WHITM(1E20, 0.5E20, 1E20) as 0 without a word: refused by WHITM's name
    EXPECT_NE(tavotest::abandons([] { (void)Mwhit(re(1e20), re(0.5e20), re(1e20)); }).find("WHITM: argument out of range"),
              std::string::npos);
    // ... and where x is far beyond the parameters their expansion holds:
    // M(-0.5, 2, -1E10), mpmath
    EXPECT_NEAR(cchm(re(-0.5), re(2), re(-1e10), -1).re, 75225.2778120094007618, 1e-12 * 75225.28);
    // a polynomial keeps its value: M(-3, b, b) = -4/b^2 (1 - 3/b + ...)
    EXPECT_NEAR(cchm(re(-3), re(1e10), re(1e10), -1).re, -3.9999999988e-20, 1e-12 * 4e-20);
}
