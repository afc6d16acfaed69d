// The Chebyshev helpers, log-gamma, digamma, trigamma and tetragamma, and the
// near-integer test: their edges, messages and poles.
#include <gtest/gtest.h>

#include <cmath>

#include "refblocks.h"
#include "core/mathfns.h"
#include "specfun//chebgamma.h"
#include "specfun/sfcommon.h"
#include "testenv.h"

using namespace tavo;
using tavotest::abandons;
using tavotest::printed;
using tavotest::rangewarning;

namespace {

class ChebGammaTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};


TEST_F(ChebGammaTest, ClenshawSumAndItsLimits) {
    const double cs[] = {0, 2, 3, 5};
    EXPECT_EQ(csevl(0.3, cs, 1), 1.0);        // the first coefficient counts half
    EXPECT_EQ(csevl(0.5, cs, 2), 2.5);        // 1 + 3 T1(0.5)
    EXPECT_EQ(csevl(0.5, cs, 3), 0.0);        // 1 + 3 T1 + 5 T2, T2(0.5) = -0.5
    EXPECT_EQ(csevl(-1, cs, 3), 1 - 3 + 5);   // the ends are accepted
    std::vector<double> long1000(1001, 0.0);
    long1000[1] = 4;
    EXPECT_EQ(csevl(1, long1000.data(), 1000), 2.0);
    for (int16_t n : {0, 1001})
        EXPECT_EQ(abandons([&] { csevl(0.5, long1000.data(), n); }),
                  "##Error: CSEVL: number of terms must be 1 < n < 1000\n");
    EXPECT_EQ(abandons([&] { csevl(1.0000001, cs, 3); }), "##Error: CSEVL: value must be in -1 <= x <= 1\n");
}

TEST_F(ChebGammaTest, TermCounts) {
    const double cs[] = {0, 1e-3, 1e-6, 1e-9};
    int16_t n = 0;
    EXPECT_EQ(printed([&] { n = inits(cs, 3, 1e-10); }), "Warning: inits: tolerance too small\n\n");
    EXPECT_EQ(n, 3);
    EXPECT_EQ(inits(cs, 3, 1e-7), 2);   // 1e-9 can go, 1e-6 + 1e-9 cannot
    EXPECT_EQ(inits(cs, 3, 1.0), 0);    // everything sums to less than the tolerance
}

TEST_F(ChebGammaTest, ClampedExponential) {
    EXPECT_EQ(expck(-708), expTAVO(-708.0));
    EXPECT_EQ(expck(-708.5), 0.0);
    EXPECT_EQ(expck(709), expTAVO(709.0));
    EXPECT_EQ(expck(709.5), MAXPOS);
    EXPECT_EQ(printed([] { expck(-1000); expck(1000); }), "");
}

TEST_F(ChebGammaTest, NearIntegerTest) {
    struct {
        const char *id;
        double v;
        int want;
    } cases[] = {{"below", 3 - 5e-15, 1}, {"above", 3 + 5e-15, 1}, {"too far", 3 + 1e-13, 0},
                 {"half", 2.5, 0},        {"negative", -4 + 5e-15, 1}, {"zero", 0, 1}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(isnearint(c.v), c.want);
    }
}

TEST_F(ChebGammaTest, LogGammaEdges) {
    double r = 0;
    EXPECT_EQ(printed([&] { r = loggamma(0); }), "");
    EXPECT_EQ(r, MAXPOS);
    EXPECT_EQ(printed([&] { r = loggamma(-1); }), rangewarning("LOGGAMMA"));
    EXPECT_EQ(r, 0.0);
    // the four-term series at 7 leaves -2.0e-11 where the value is 0
    EXPECT_NEAR(loggamma(1), -2.0e-11, 1e-12);
    EXPECT_NEAR(loggamma(2), -2.0e-11, 1e-12);
    // 7 takes the shifting branch with no step: the plain series at 7
    double w = 1.0 / 49;
    double plain = (6.5 * std::log(7.0) + 0) - 7 + 0.918938533204673 +
                   (((-0.000595238095238 * w + 0.000793650793651) * w - 0.0027777777777778) * w + 0.0833333333333333) /
                       7;
    EXPECT_EQ(loggamma(7), plain);
    EXPECT_DOUBLE_EQ(loggamma(100), 359.13420536957540);
}

TEST_F(ChebGammaTest, DigammaPolesAndNearIntegers) {
    // every non-positive integer is a pole: 0 gives MAXPOS, the others 0, each
    // with the warning (not the huge value of the reflection formula)
    struct {
        const char *id;
        double x, want;
    } poles[] = {{"zero", 0, MAXPOS}, {"-1", -1, 0}, {"-2", -2, 0}, {"-7", -7, 0}, {"-1000", -1000, 0}};
    for (auto &c : poles) {
        SCOPED_TRACE(c.id);
        double r = 1;
        EXPECT_EQ(printed([&] { r = digamma(c.x); }), rangewarning("DIGAMMA"));
        EXPECT_EQ(r, c.want);
    }
    double r = 0;
    EXPECT_EQ(printed([&] { r = digamma(-1.0001); }), "Warning: digamma: x too near an integer: reduced precision\n\n");
    EXPECT_NEAR(r, 10000.4225198, 1e-4);
    EXPECT_EQ(printed([&] { r = digamma(-0.4999); }), "");  // the test holds below -0.5 only
    EXPECT_NEAR(digamma(1), -0.57721563, 3e-8);
    EXPECT_NEAR(digamma(-0.5), 0.036489944, 1e-9);
    // above 4096 no correction series
    EXPECT_EQ(digamma(5000), std::log(5000.0) + (-0.5) / 5000);
    // the reflection below -2
    EXPECT_NEAR(digamma(-2.5), 1.1031566406452431, 4e-8);
}

TEST_F(ChebGammaTest, TrigammaAndTetragammaPoles) {
    for (double x : {0.0, -3.0, -3.000000001}) {
        SCOPED_TRACE(x);
        double r = 0;
        EXPECT_EQ(printed([&] { r = pgamma(x, 2); }), rangewarning("PGAMMA"));
        EXPECT_EQ(r, MAXPOS);
    }
    // 1 goes by the recurrence to psi'(2) from the asymptotic series
    EXPECT_NEAR(pgamma(1, 1), 1.6449126, 1e-7);
    // the expansion about 1 (its coefficients mend the slipped digits of the
    // ten-digit tables, which gave 1.19733855 here)
    EXPECT_NEAR(pgamma(1.25, 1), 1.1973291545071107, 1e-11);
    EXPECT_NEAR(pgamma(1.25, 2), -1.3277399375369203, 1e-10);
    EXPECT_NEAR(pgamma(-0.5, 1), 8.934802200544679, 1e-4);
}

}  // namespace
