// pFq, the Sievert integral and the Abramowitz functions: the admitted
// pairs of counts, the partial sum beyond |x| < 1, poles and terminating
// series; the Sievert integral at its edges and across its two routes; the
// Abramowitz functions at 0, their recurrence and every refusal.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "refblocks.h"
#include "specfun/hypergeo.h"
#include "specfun/sfcommon.h"
#include "testenv.h"

using namespace tavo;
using tavotest::expectcalls;
using tavotest::expectnear;
using tavotest::printed;
using tavotest::rangewarning;

namespace {

constexpr double SQRTPI = 1.7724538509055159;
constexpr double EPS = 2.220446049250313e-16;

class Hypergeo : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

TEST_F(Hypergeo, HypergeometricSeries) {
    // the series stop before a term below 1e-12 of the sum
    expectnear({
        {"x = 0", [] { return ghgeof(2, 1, 3, 4, 5, 0); }, 1, 0, ""},
        {"2F1(1, 1; 2; 1/2) = 2 ln 2", [] { return ghgeof(2, 1, 1, 1, 2, 0.5); }, 2 * LN2, 2e-12, ""},
        {"0F0 = e^x", [] { return ghgeof(0, 0, 0, 0, 0, 1); }, 2.71828182845904523536, 1e-12, ""},
        {"1F1(1; 2; x) = (e^x - 1)/x", [] { return ghgeof(1, 1, 1, 2, 0, 0.7); }, 1.44821815352925213787, 1e-12, ""},
        // a numerator parameter ends the series before c reaches 0
        {"terminating", [] { return ghgeof(2, 1, -2, 1, -3, 0.5); }, 17.0 / 12, 1e-15, ""},
        {"c a pole", [] { return ghgeof(2, 1, 1, 1, -2, 0.5); }, MAXPOS, 0, rangewarning("GHGEOF")},
        {"p + q > 3", [] { return ghgeof(2, 2, 1, 1, 1, 0.5); }, 0, 0, rangewarning("GHGEOF")},
        {"negative count", [] { return ghgeof(-1, 1, 1, 1, 1, 0.5); }, 0, 0, rangewarning("GHGEOF")},
    });
    // no continuation beyond |x| < 1: the warning and the partial sum of
    // terms 0 to 41 (mpmath, 30 digits)
    double r = 0;
    EXPECT_EQ(printed([&] { r = ghgeof(2, 1, 1, 1, 2, 1.5); }), rangewarning("HGEOF"));
    EXPECT_NEAR(r, 1249442.99333821834194759379324, 1e-15 * r);
}

// 2F1(-n, b; c; x), a polynomial, against mpmath (data/hyppoly_ref.txt, made
// by data/mkhyppoly.py): rows whose plain series lost every digit, b and c
// whole, half-integer and random, degrees 1 to 3000, x to 6 in size. Each
// value within a unit in the last place (measured: every one the double
// nearest the reference), without a warning, and the same with a and b
// exchanged.
TEST_F(Hypergeo, PolynomialAgainstReference) {
    const tavotest::refblocks &refs = tavotest::cachedblocks("specfun/data/hyppoly_ref.txt");
    for (const char *block : {"hyppolyrows", "hyppolygrid", "hyppolyfar", "hyppolyhigh"}) {
        tavotest::worstcase w;
        std::string said;
        for (const tavotest::refrow &r : refs[block]) {
            const std::vector<double> &a = r.args;
            double v = 0, u = 0;
            said += printed([&] {
                v = ghgeof(2, 1, a[0], a[1], a[2], a[3]);
                u = ghgeof(2, 1, a[1], a[0], a[2], a[3]);
            });
            w.add(a, v, r.vals[0], EPS, 0);
            EXPECT_EQ(u, v) << block << " at " << a[0] << " " << a[1] << " " << a[2] << " " << a[3];
        }
        w.check(block);
        EXPECT_EQ(said, "") << block;
    }
}

TEST_F(Hypergeo, PolynomialEnds) {
    expectnear({
        // 41 terms and more, once "HGEOF"
        {"degree 41", [] { return ghgeof(2, 1, -41, 1, 1, 0.5); }, std::ldexp(1, -41), 0, ""},
        // c = -n: the sum of (b)_k x^k / k!, k <= n; c below -n is passed
        // by the series
        {"c = a = -3", [] { return ghgeof(2, 1, -3, 2.5, -3, 0.4); }, 3.12, EPS, ""},
        {"c = -3, a = -4", [] { return ghgeof(2, 1, -4, 2.5, -3, 0.4); }, MAXPOS, 0, rangewarning("GHGEOF")},
        {"c = -3, b = -4", [] { return ghgeof(2, 1, 2.5, -4, -3, 0.4); }, MAXPOS, 0, rangewarning("GHGEOF")},
        // zeros of Legendre polynomials at 0, exactly
        {"P_3(0)", [] { return ghgeof(2, 1, -3, 4, 1, 0.5); }, 0, 0, ""},
        {"P_201(0)", [] { return ghgeof(2, 1, -201, 202, 1, 0.5); }, 0, 0, ""},
        // (1 - x)^n below the smallest numbers
        {"0.5^1100", [] { return ghgeof(2, 1, -1100, 1, 1, 0.5); }, 0, 0, ""},
        {"2^1100", [] { return ghgeof(2, 1, -1100, 1, 1, -1); }, MAXPOS, 0, "\nFloating Point Error: Overflow\n"},
        // beyond degree 1e6 the series as for any a: (1 - x)^(2e6)
        {"degree 2e6", [] { return ghgeof(2, 1, -2e6, 1, 1, 1e-9); }, 0.998001998666335065, 1e-12, ""},
    });
}

// Legendre polynomials of degree 17400 and 20000 at 0.4 cancel by 2^16300
// and 2^18800: beyond the work, the first with the size of its loss, the
// second with all digits lost (mpmath: -0.0038815944286269040656).
TEST_F(Hypergeo, PolynomialBeyondTheWork) {
    double v = 0;
    EXPECT_EQ(printed([&] { v = ghgeof(2, 1, -17400, 17401, 1, 0.3); }),
              "Warning: GHGEOF: the value may be off by about 1.1e-10 of its size\n");
    EXPECT_NEAR(v, -0.0038815944286269040656, 1.1e-10 * 0.0039);
    EXPECT_EQ(printed([&] { v = ghgeof(2, 1, -20000, 20001, 1, 0.3); }),
              "Warning: GHGEOF: all digits of the value lost to cancellation\n");
    EXPECT_EQ(v, 0);
}

TEST_F(Hypergeo, SievertEdgesAndRoutes) {
    expectcalls({
        {"x = 0", [] { return sievert(0, 0.7); }, 0.7, ""},
        {"theta = 0", [] { return sievert(2, 0); }, 0, ""},
        {"x large", [] { return sievert(800, 1); }, 0, ""},
        {"theta beyond pi/2", [] { return sievert(1, 1.6); }, 0, rangewarning("SIEVERT")},
        {"theta the double above pi/2", [] { return sievert(1, 1.5707963267948968); }, 0, rangewarning("SIEVERT")},
        {"negative theta", [] { return sievert(1, -0.1); }, 0, rangewarning("SIEVERT")},
        {"negative x", [] { return sievert(-1, 0.5); }, 0, rangewarning("SIEVERT")},
    });
    // the double below pi/2 is accepted: S(x, pi/2) = Ki1(x)
    EXPECT_EQ(printed([] { sievert(0.5, 1.5707963267948966); }), "");
    // quadrature below theta = 1 or from x = 1, the series about pi/2 else
    for (double x : {0.2, 0.9}) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(sievert(x, std::nextafter(1.0, 0)), sievert(x, 1), 4e-8);
    }
    EXPECT_NEAR(sievert(std::nextafter(1.0, 0), 1.4), sievert(1, 1.4), 4e-8);
}

TEST_F(Hypergeo, AbramowitzFunctions) {
    expectcalls({
        {"F1(0)", [] { return abram(0, 1); }, 0.5, ""},
        {"F2(0)", [] { return abram(0, 2); }, SQRTPI / 4, ""},
        {"F3(0)", [] { return abram(0, 3); }, 0.5, ""},
        {"F4(0) = 3/2 F2(0)", [] { return abram(0, 4); }, 1.5 * SQRTPI / 4, ""},
        {"order 2.5", [] { return abram(1, 2.5); }, 0, rangewarning("ABRAM")},
        {"order 0", [] { return abram(1, 0); }, 0, rangewarning("ABRAM")},
        {"negative x", [] { return abram(-1, 1); }, 0, rangewarning("ABRAM")},
    });
    // the recurrence 2 F_k = (k - 1) F_(k-2) + x F_(k-3), across the switches
    for (double x : {1.0, 7.9, 9.5, 14.0, 20.0}) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(abram(x, 4), (3 * abram(x, 2) + x * abram(x, 1)) / 2, 1e-15 * abram(x, 4));
        EXPECT_NEAR(abram(x, 5), (4 * abram(x, 3) + x * abram(x, 2)) / 2, 1e-15 * abram(x, 5));
    }
    // F_n' = -F_(n-1): the series of F_2 and F_3 are those of F_1
    for (double x : {0.5, 2.9, 6.0}) {
        SCOPED_TRACE(x);
        const double h = 1e-5;
        for (int n : {2, 3})
            EXPECT_NEAR((abram(x + h, n) - abram(x - h, n)) / (2 * h), -abram(x, n - 1), 1e-9);
    }
}

}  // namespace
