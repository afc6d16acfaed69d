// Spence's and Dawson's integrals, the relative logarithm and exponential,
// Ritchie's function and the repeated integrals of erfc: their fixed values
// and symmetries, the warnings, the order's cut, and the joins of the
// routes (forward and backward recurrences, Ritchie's asymptotic tail).
#include <gtest/gtest.h>

#include <cmath>

#include "refblocks.h"
#include "specfun/chebfns.h"
#include "specfun/erf.h"
#include "testenv.h"

using namespace tavo;
using tavotest::expectcalls;
using tavotest::printed;
using tavotest::rangewarning;

namespace {

constexpr double PI = 3.141592653589793;
constexpr double TWOOSQRTPI = 1.1283791670955126;
// RITCHIE(30) (mpmath, 25 digits)
constexpr double RITCHIE30 = 0.02900116233794086763554015;

class ChebFns : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

TEST_F(ChebFns, FixedValuesAndLimits) {
    const double a = std::log1p(1e20);
    expectcalls({
        {"Li2(1) as stored", [] { return spence(1); }, 1.644934066848226, ""},
        {"Li2(0)", [] { return spence(0); }, 0, ""},
        // no math error: the term that would underflow is left out
        {"Li2(-1e20)", [] { return spence(-1e20); }, -1.644934066848226 - 0.5 * a * (2 * std::log(1e20) - a), ""},
        {"F(1e-9)", [] { return dawson(1e-9); }, 1e-9, ""},
        {"F(1e8)", [] { return dawson(1e8); }, 0.5 / 1e8, ""},
        {"F(1e307)", [] { return dawson(1e307); }, 0, ""},
        {"exprel(0)", [] { return exprel(0); }, 1, ""},
        {"exprel(1)", [] { return exprel(1); }, std::exp(1.0) - 1, ""},
        {"exprel(1e-3)", [] { return exprel(1e-3); }, std::expm1(1e-3) / 1e-3, ""},
        {"lnrel(1e-10)", [] { return lnrel(1e-10); }, std::log1p(1e-10), ""},
        {"lnrel(-1)", [] { return lnrel(-1); }, 0, rangewarning("LOGREL")},
        {"lnrel near -1", [] { return lnrel(-0.99999999); }, std::log1p(-0.99999999),
         "Warning: LOGREL: reduced precision\n"},
    });
    for (double x : {0.3, 1.5, 3.9, 40.0}) EXPECT_EQ(dawson(-x), -dawson(x)) << x;
}

TEST_F(ChebFns, RitchieAtZeroAndAcrossItsAsymptoticTail) {
    double r = 1;
    EXPECT_EQ(printed([&] { r = ritchie(0); }), rangewarning("EXPINTN"));
    EXPECT_EQ(r, 0.0);
    // x^2 = 50 separates the formula from the asymptotic series; beyond 26.6
    // the formula's factors used to overflow and underflow into 0
    const double x = std::sqrt(50.0);
    EXPECT_NEAR(ritchie(std::nextafter(x, 0)), ritchie(std::nextafter(x, 100)), 1e-15);
    EXPECT_EQ(printed([&] { r = ritchie(30); }), "");
    EXPECT_NEAR(r, RITCHIE30, 4 * 2.2e-16 * RITCHIE30);
}

TEST_F(ChebFns, RepeatedIntegralsOfErfc) {
    for (double x : {-2.0, -0.1, 0.5, 3.0}) {
        SCOPED_TRACE(x);
        // orders -1 and 0 for every x, also negative
        EXPECT_EQ(ierfc(x, 0), erfcTAVO(x));
        EXPECT_EQ(ierfc(x, -1), TWOOSQRTPI * std::exp(-x * x));
        EXPECT_EQ(ierfc(x, -1.7), ierfc(x, -1));
    }
    // the order is cut toward zero: 2.6 is 2
    EXPECT_EQ(ierfc(0.4, 2.6), ierfc(0.4, 2));
    EXPECT_EQ(ierfc(1.4, 2.6), ierfc(1.4, 2));
    // i^1 erfc(x) = e^-x^2/sqrt(pi) - x erfc(x), i^2 erfc(0) = 1/4
    EXPECT_NEAR(ierfc(0.7, 1), std::exp(-0.49) / std::sqrt(PI) - 0.7 * std::erfc(0.7), 1e-16);
    EXPECT_NEAR(ierfc(0, 2), 0.25, 1e-16);
    // the forward recurrence below 0.9, the backward one from 0.9
    for (int n : {3, 10, 30}) {
        SCOPED_TRACE(n);
        double lo = ierfc(std::nextafter(0.9, 0), n), hi = ierfc(0.9, n);
        EXPECT_NEAR(lo, hi, 1e-13 * hi);
    }
    EXPECT_EQ(hhf(1.3, 2), ierfc(1.3 / std::sqrt(2.0), 2));
    expectcalls({
        {"negative x", [] { return ierfc(-0.1, 1); }, 0, rangewarning("IERFC")},
        // orders below -1 are refused, -2 among them
        {"order -2", [] { return ierfc(0.5, -2); }, 0, rangewarning("IERFC")},
        {"order -2.5", [] { return ierfc(0.5, -2.5); }, 0, rangewarning("IERFC")},
        {"order above 32767", [] { return ierfc(0.5, 40000); }, 0, rangewarning("IERFC")},
        {"HHF order", [] { return hhf(1, -2); }, 0, "Warning: HHF\n"},
        {"HHF negative x", [] { return hhf(-1, 2); }, 0, rangewarning("IERFC")},
    });
}

}  // namespace
