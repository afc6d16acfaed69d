// The kernel of the sine, cosine, exponential and hyperbolic integrals: its
// limits, signs and warnings, and the modes. (The switches between methods,
// at 2 and at 36.74, are rows of the accuracy tables.)
#include <gtest/gtest.h>

#include <cmath>

#include "refblocks.h"
#include "specfun/sfcommon.h"
#include "specfun/siciei.h"
#include "testenv.h"

using namespace tavo;
using tavotest::printed;

namespace {

constexpr double BIG = 8.98846567431158e307;
constexpr double EULER = 0.5772156649015329;

class SicieiTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

double si(double x) { return sicieif(x, -61); }
double ci(double x) { return sicieif(x, -62); }
double ei(double x) { return sicieif(x, -71); }
double shi(double x) { return sicieif(x, -293); }
double chi(double x) { return sicieif(x, -294); }

TEST_F(SicieiTest, ZeroAndTheLimits) {
    EXPECT_EQ(si(0), 0.0);
    EXPECT_EQ(shi(0), 0.0);
    EXPECT_EQ(ci(0), -BIG);
    EXPECT_EQ(chi(0), -BIG);
    double r = 1;
    EXPECT_EQ(printed([&] { r = ei(0); }), "Warning: function: EXPINT. argument out of range\n");
    EXPECT_EQ(r, 0.0);
    EXPECT_EQ(printed([&] { r = ei(-2); }), "Warning: function: EXPINT. argument out of range\n");
    EXPECT_EQ(si(1e17), 1.5707963267948966);
    EXPECT_EQ(ci(1e17), 0.0);
    // beyond the doubles: MAXPOS with the sign after the overflow report
    // (the kernel's 2^1023 was given as the value, without a report)
    const std::string over = "\nFloating Point Error: Overflow\n";
    EXPECT_EQ(printed([&] { r = ei(716); }), over);
    EXPECT_EQ(r, MAXPOS);
    EXPECT_LT(shi(716.3), BIG);
    EXPECT_GT(shi(716.3), 1e307);
    EXPECT_EQ(printed([&] { r = shi(716.4); }), over);
    EXPECT_EQ(r, MAXPOS);
    EXPECT_EQ(printed([&] { r = shi(-716.4); }), over);
    EXPECT_EQ(r, -MAXPOS);
    EXPECT_EQ(sicieif(1, -60), 0.0);
    // below 2^-510.5 the series are their first terms
    for (double x : {1e-300, 2.1e-154}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(si(x), x);
        EXPECT_EQ(shi(x), x);
        EXPECT_EQ(ci(x), std::log(x) + EULER);
        EXPECT_EQ(chi(x), EULER + std::log(x));
    }
}

TEST_F(SicieiTest, NegativeArguments) {
    for (double x : {0.3, 2.0, 2.5, 40.0, 500.0}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(si(-x), -si(x));
        EXPECT_EQ(shi(-x), -shi(x));
        double r = 0;
        EXPECT_EQ(printed([&] { r = ci(-x); }), "Warning: COSINT has imaginary part -pi\n");
        EXPECT_EQ(r, ci(x));
        EXPECT_EQ(printed([&] { r = chi(-x); }), "Warning: COSHINT has imaginary part -pi\n");
        EXPECT_EQ(r, chi(x));
    }
}

TEST_F(SicieiTest, ModesComputeWhatTheyAskFor) {
    double si_, ci_, ciim, ei_, eis, shi_, chi_, chiim;
    int16_t neg = 7;
    // Ei of a negative argument is not computed
    siciei(2, -3, &si_, &ci_, &ciim, &ei_, &eis, &shi_, &chi_, &chiim, &neg);
    EXPECT_EQ(neg, 1);
    EXPECT_EQ(ei_, 0.0);
    EXPECT_EQ(eis, BIG);
    EXPECT_EQ(si_, BIG);
    // mode 1: Si and Ci only, the imaginary part -pi for x < 0
    siciei(1, -3, &si_, &ci_, &ciim, &ei_, &eis, &shi_, &chi_, &chiim, &neg);
    EXPECT_EQ(neg, 0);
    EXPECT_EQ(si_, -si(3));
    EXPECT_EQ(ciim, -3.141592653589793);
    EXPECT_EQ(shi_, 0.0);
    EXPECT_EQ(chiim, BIG);
    // mode 3: Ei, Shi and Chi; the scaled Ei
    siciei(3, 5, &si_, &ci_, &ciim, &ei_, &eis, &shi_, &chi_, &chiim, &neg);
    EXPECT_EQ(si_, BIG);
    EXPECT_DOUBLE_EQ(eis, ei_ * std::exp(-5.0));
    EXPECT_DOUBLE_EQ(ei_, shi_ + chi_);
    // any other mode acts as 4
    siciei(9, 5, &si_, &ci_, &ciim, &ei_, &eis, &shi_, &chi_, &chiim, &neg);
    EXPECT_EQ(si_, si(5));
    EXPECT_EQ(chi_, chi(5));
}

}  // namespace
