// The error functions, their inverses and the Fresnel integrals: limits,
// symmetries, warnings and round trips.
#include <gtest/gtest.h>

#include <cmath>

#include "refblocks.h"
#include "specfun/erf.h"
#include "specfun/sfcommon.h"
#include "testenv.h"

using namespace tavo;
using tavotest::printed;
using tavotest::rangewarning;

namespace {

class ErfTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};


TEST_F(ErfTest, ErrorFunctionLimitsAndSymmetry) {
    EXPECT_EQ(erfcTAVO(-6), 2.0);
    EXPECT_EQ(erfcTAVO(-5.5), 2.0);
    EXPECT_EQ(erfcTAVO(51), 0.0);
    EXPECT_EQ(erfcTAVO(0), 1.0);
    EXPECT_EQ(erfTAVO(0), 0.0);
    for (double x : {0.1, 0.46, 0.47, 1.0, 3.9, 4.1, 5.4}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(erfTAVO(-x), -erfTAVO(x));
        EXPECT_NEAR(erfcTAVO(-x), 2 - erfcTAVO(x), 2.3e-16);
        EXPECT_NEAR(erfTAVO(x) + erfcTAVO(x), 1, 1.2e-15);
    }
    // the ranges of erfc join
    for (double x : {0.47, 4.0}) EXPECT_NEAR(erfcTAVO(std::nextafter(x, 0)) / erfcTAVO(x), 1, 5e-15);
    // erf's series and 1 - erfc meet at 1/2; from 6 on erf is +-1 without
    // erfc, whose exponential would report its underflow beyond 26.6
    EXPECT_NEAR(erfTAVO(std::nextafter(0.5, 0)) / erfTAVO(0.5), 1, 3e-16);
    EXPECT_EQ(erfTAVO(1e-300), 1e-300 * 1.1283791670955126);
    for (double x : {6.0, 30.0, 1e300}) {
        SCOPED_TRACE(x);
        double r = 0;
        EXPECT_EQ(printed([&] { r = erfTAVO(-x); }), "");
        EXPECT_EQ(r, -1.0);
    }
}

struct icase {
    const char *id;
    double x;
    int16_t code;
    double want;
    const char *warns;
};

TEST_F(ErfTest, InversesTheirRangesAndWarnings) {
    const icase cases[] = {
        {"erfi 0", 0, -265, MAXPOS, nullptr},     {"erfi 1", 1, -265, 0, nullptr},
        {"erfi 1.5", 1.5, -265, 0, "ERFI"},       {"erfi -0.1", -0.1, -265, 0, "ERFI"},
        {"erfci 0", 0, -269, 0, nullptr},         {"erfci 1", 1, -269, MAXPOS, nullptr},
        {"erfci 1.2", 1.2, -269, 0, "ERFCI"},     {"erfci -0.5", -0.5, -269, 0, "ERFI"},
    };
    for (const icase &c : cases) {
        SCOPED_TRACE(c.id);
        double r = -1;
        EXPECT_EQ(printed([&] { r = erfi(c.x, c.code); }), c.warns ? rangewarning(c.warns) : "");
        EXPECT_EQ(r, c.want);
    }
    // erf(x) = erfc(x) = 1/2 at the same x
    EXPECT_NEAR(erfi(0.5, -265), 0.47693627620446987, 5e-16);
    EXPECT_EQ(erfi(0.5, -265), erfi(0.5, -269));
}

TEST_F(ErfTest, InversesRoundTrip) {
    // erfc's inverse takes ln x itself in the tail, so that x below 1.1e-16
    // keeps its digits (1 - (1 - x) would be 0)
    for (double q : {1e-300, 1e-100, 1e-20, 1e-16, 0.01, 0.3, 0.9}) {
        SCOPED_TRACE(q);
        double y = erfi(q, -265);
        EXPECT_NEAR(erfcTAVO(y) / q, 1, 2e-15 * (1 + 2 * y * y));
    }
    for (double p : {1e-300, 1e-8, 0.3, 0.75, 0.9, 0.9375, 0.99, 1 - 1e-12}) {
        SCOPED_TRACE(p);
        EXPECT_NEAR(erfTAVO(erfi(p, -269)), p, 1.3e-15);
    }
}

TEST_F(ErfTest, FresnelIntegrals) {
    for (int16_t code : {-263, -264}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(fresnelsc(0, code), 0.0);
        EXPECT_NEAR(fresnelsc(1.65, code), fresnelsc(std::nextafter(1.65, 0), code), 1e-7);
        for (double x : {0.6, 2.0, 3.0, 4.0, 6.0})
            EXPECT_NEAR(fresnelsc(x, code), fresnelsc(std::nextafter(x, 0), code), 4e-15);
        EXPECT_EQ(fresnelsc(-2, code), -fresnelsc(2, code));
        EXPECT_EQ(fresnelsc(5000, code), 0.5);
        EXPECT_EQ(fresnelsc(-5000, code), -0.5);
    }
    // the phase x^2/2 is reduced modulo 2 exactly: at x = 4368.5 it is 1/8
    // plus an even number, so S = 1/2 - (f cos(pi/8) + g sin(pi/8))
    double f = 1 / (M_PI * 4368.5);
    EXPECT_NEAR(fresnelsc(4368.5, -263), 0.5 - f * std::cos(M_PI / 8), 1e-12);
}

}  // namespace
