// GAMMA, E1, EXPINTN and LOGINT: poles and limits, warnings, published values
// and the recurrences.
#include <gtest/gtest.h>

#include <cmath>

#include "refblocks.h"
#include "specfun/gamma.h"
#include "specfun/sfcommon.h"
#include "testenv.h"

using namespace tavo;
using tavotest::expectcalls;
using tavotest::printed;

namespace {

class GammaTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

const std::string GAMMAWARN = tavotest::rangewarning("GAMMA");

TEST_F(GammaTest, PolesAndLimits) {
    // Each row holds a label, the call, the value it must return and the exact text it must print.
    // -180 is an integer too, but it lies below gamlim's lower limit, so 0 without a warning is
    // expected.
    expectcalls({
        {"0", [] { return gammaTAVO(0); }, 0, GAMMAWARN},
        {"-1", [] { return gammaTAVO(-1); }, 0, GAMMAWARN},
        {"-7", [] { return gammaTAVO(-7); }, 0, GAMMAWARN},
        // below -10 too: the reflection would turn the rounding of pi x into
        // a meaningless finite value
        {"-11", [] { return gammaTAVO(-11); }, 0, GAMMAWARN},
        {"-100", [] { return gammaTAVO(-100); }, 0, GAMMAWARN},
        {"172", [] { return gammaTAVO(172); }, MAXPOS, GAMMAWARN},
        {"-180", [] { return gammaTAVO(-180); }, 0, ""},
    });
    EXPECT_NEAR(gammaTAVO(1), 1, 1e-14);
    EXPECT_NEAR(gammaTAVO(10), 362880, 362880e-14);
    EXPECT_NEAR(gammaTAVO(0.5), std::sqrt(M_PI), 1e-14 * std::sqrt(M_PI));
    double r = 0;
    EXPECT_EQ(printed([&] { r = gammaTAVO(-2.5); }), "");
    EXPECT_NEAR(r, -0.94530872048294190, 1e-15);
    // Near -1, gamma(-1 + e) is about -1/e, so e = -1e-10 gives 1e10. The argument is stored only
    // to about 1e-16, a millionth of e, hence the tolerance of 1e4.
    EXPECT_EQ(printed([&] { r = gammaTAVO(-1.0000000001); }),
              "Warning: gamma(x) precision reduced: x too close to -integer\n");
    EXPECT_NEAR(r, 1e10, 1e4);
    EXPECT_EQ(printed([&] { r = gammaTAVO(-20.000000001); }), GAMMAWARN);
    // Here the range warning does not mean a result of 0: the value is about 1/(20! e) with e =
    // -1e-9, some -4e-10.
    EXPECT_NE(r, 0.0);
    double lo, hi;
    gamlim(&lo, &hi);
    EXPECT_GT(hi, 171.6);
    EXPECT_LT(hi, 171.63);
    EXPECT_GT(lo, -170.6);
    // Reflection needs gamma(1 - x), which stays finite only while 1 - x <= hi, that is x >= 1 -
    // hi.
    EXPECT_GE(lo, 1 - hi);
    EXPECT_LT(gammaTAVO(171.6), MAXPOS);
}

TEST_F(GammaTest, RecurrenceAcrossTheSwitchAt10) {
    for (double x : {9.5, 10.5, -9.5, -10.5}) {
        SCOPED_TRACE(x);
        // gamma(x + 1) = x gamma(x): 9.5 and -10.5 pair arguments on either side of 10 and -10,
        // the other two stay on one side.
        EXPECT_NEAR(gammaTAVO(x + 1) / gammaTAVO(x), x, 2e-9 * std::fabs(x));
    }
}

const std::string EXPINTNWARN = tavotest::rangewarning("EXPINTN");

TEST_F(GammaTest, ExponentialIntegralsOfIntegerOrder) {
    // For n > 1, E_n(0) = 1/(n - 1), so E3(0) is 0.5; E0 and E1 are infinite there. expintn
    // refuses that with 0 and a warning, e1 returns MAXPOS silently.
    expectcalls({
        {"E0(0)", [] { return expintn(0, 0); }, 0, EXPINTNWARN},
        {"E1(0)", [] { return expintn(0, 1); }, 0, EXPINTNWARN},
        {"E3(0)", [] { return expintn(0, 3); }, 0.5, ""},
        {"order 2.5", [] { return expintn(1, 2.5); }, 0, EXPINTNWARN},
        {"order -1", [] { return expintn(1, -1); }, 0, EXPINTNWARN},
        {"order 40000", [] { return expintn(1, 40000); }, 0, EXPINTNWARN},
        {"E0", [] { return expintn(2, 0); }, std::exp(-2.0) / 2, ""},
        {"e1 0", [] { return e1(0); }, MAXPOS, ""},
        {"e1 800", [] { return e1(800); }, 0, ""},
    });
    // n E_(n+1) + x E_n = e^-x across the switch at 2 (a sum of positive terms)
    for (double x : {0.5, 1.9, 2.1, 30.0})
        for (double n : {2.0, 7.0, 30.0}) {
            SCOPED_TRACE(x);
            SCOPED_TRACE(n);
            // The tolerance scales with e^-x, since at x = 30 both sides are only about 1e-13.
            EXPECT_NEAR(n * expintn(x, n + 1) + x * expintn(x, n), std::exp(-x), 8e-15 * std::exp(-x));
        }
    // E_20(50), which the recurrence alone gave 8 per cent off
    EXPECT_NEAR(expintn(50, 20), 2.7664230809768887e-24, 1e-38);
}

TEST_F(GammaTest, LogarithmicIntegral) {
    expectcalls({
        {"1", [] { return logint(1); }, 0, ""},
        {"0.5", [] { return logint(0.5); }, 0, tavotest::rangewarning("LOGINT")},
    });
    EXPECT_NEAR(logint(10), 6.1655995047872979, 1e-14);
    // This is the zero of li, so the tolerance is absolute; with a slope of 1/ln x, about 2.7,
    // rounding the argument alone shifts the value by up to 3e-16.
    EXPECT_NEAR(logint(1.4513692348833810), 0, 1e-15);
}

}  // namespace
