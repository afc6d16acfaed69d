// The Pochhammer symbol and U(a, b, x): the values at and between the poles
// of gamma, the reciprocal gamma function, poch1 at 0, U at x = 0, at the
// zeros of the Laguerre line and at 1 + a - b = 0, Kummer's transformation,
// the join of Luke's approximation and the ascending series, and U beyond
// Luke's reach.
#include <gtest/gtest.h>

#include <cmath>

#include "refblocks.h"
#include "specfun/chebgamma.h"
#include "specfun/pochchu.h"
#include "specfun/sfcommon.h"
#include "testenv.h"

using namespace tavo;
using tavotest::expectnear;
using tavotest::printed;
using tavotest::rangewarning;

namespace {

constexpr double SQRTPI = 1.7724538509055159;

class PochChu : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

TEST_F(PochChu, PochhammerAtAndBetweenThePoles) {
    expectnear({
        {"x = 0", [] { return poch(2.7, 0); }, 1, 0, ""},
        {"product", [] { return poch(3, 4); }, 360, 0, ""},
        {"both poles", [] { return poch(-3, 2); }, 6, 0, ""},
        {"both poles, x = 0", [] { return poch(-3, 0); }, 1, 0, ""},
        // (-25)(-24)(-23) by Stirling's formula below -20: its correction
        // is cut at 1e-8
        {"both poles below -20", [] { return poch(-25, 3); }, -13800, 1e-9, ""},
        {"a + x at a pole", [] { return poch(-2.5, -0.5); }, 0, 0, rangewarning("poch")},
        {"a at a pole", [] { return poch(-2, 1.5); }, 0, 0, ""},
        {"gamr at a pole", [] { return gamr(-3); }, 0, 0, ""},
        {"gamr(1/2)", [] { return gamr(0.5); }, 1 / SQRTPI, 1e-15, ""},
        {"gamr beyond 10", [] { return gamr(12); }, 1 / 39916800.0, 2e-13, ""},
        // ((a)_x - 1)/x (mpmath, 30 digits)
        {"poch1 by its series", [] { return poch1(15, 0.03); }, 2.78567588943610077871563801476, 1e-14, ""},
        {"poch1 shifted up", [] { return poch1(0.3, 0.05); }, -2.97784882988510246005279817468, 1e-13, ""},
        {"poch1 reflected", [] { return poch1(-3.7, 0.02); }, -0.696110347563081238544057103707, 1e-13, ""},
        {"poch1 near 0", [] { return poch1(2.5, 1e-5); }, 0.703161564599427723491617370323, 1e-14, ""},
    });
    // psi(a) at x = 0, to full precision (DIGAMMA keeps 1e-8; U's logarithmic
    // series for an integer b, which takes it there, lost 6.5e-5 so at
    // CHU(3.75, 0, 1.42)): mpmath, 30 digits
    expectnear({
        {"poch1(a, 0) = psi(a)", [] { return poch1(0.3, 0); }, -3.50252422220013298896449450737, 2e-16, ""},
        {"psi reflected", [] { return poch1(-3.7, 0); }, -0.845076858870416718071753026393, 5e-15, ""},
        {"psi by its series", [] { return poch1(23.5, 0); }, 3.13557295486394581951953481831, 2e-16, ""},
    });
}

TEST_F(PochChu, UAtZero) {
    expectnear({
        {"negative x", [] { return chu(1, 2, -1); }, 0, 0, rangewarning("CHU")},
        {"pole, b >= 1", [] { return chu(1, 2.5, 0); }, MAXPOS, 0, rangewarning("CHU")},
        {"pole, integer b", [] { return chu(1, 2, 0); }, MAXPOS, 0, rangewarning("CHU")},
        {"b < 1: gamma(1-b)/gamma(1+a-b)", [] { return chu(0, 0.5, 0); }, 1, 1e-15, ""},
        {"1 + a - b an integer", [] { return chu(0.5, 0.5, 0); }, SQRTPI, 1e-14, ""},
        {"1 + a - b a pole", [] { return chu(-1.5, 0.5, 0); }, 0, 0, ""},
        {"integer b < 1", [] { return chu(1.5, 0, 0); }, 1 / (0.75 * SQRTPI), 1e-14, ""},
        // a = -n: the polynomial (-1)^n (b)_n M(-n, b, x)
        {"a = -2", [] { return chu(-2, 3, 0); }, 12, 0, ""},
    });
}

// An exact zero of the Laguerre line's polynomial is 0 without a word: the
// estimate of the recurrence's error, from a run with every step's products
// moved by 2^-80, is relative to the value and says nothing at 0 (it made
// such a value a refusal). U(-2, 3, x) = x^2 - 8x + 12, U(-1, b, x) = x - b,
// and M(-2, 3, x) = U(-2, 3, x)/12.
TEST_F(PochChu, ExactZerosOfTheLaguerreLine) {
    expectnear({
        {"U(-2, 3, 2)", [] { return chu(-2, 3, 2); }, 0, 0, ""},
        {"U(-2, 3, 6)", [] { return chu(-2, 3, 6); }, 0, 0, ""},
        {"U(-1, 5, 5)", [] { return chu(-1, 5, 5); }, 0, 0, ""},
        {"U(-2, 3, 7)", [] { return chu(-2, 3, 7); }, 5, 0, ""},
    });
    ddouble m;
    int64_t e;
    double err;
    ASSERT_TRUE(mlaguerre(-2, 3, 6, &m, &e, &err));
    EXPECT_EQ(m.hi, 0.0);
    EXPECT_EQ(err, 0.0);
}

TEST_F(PochChu, UWhere1PlusAMinusBVanishes) {
    // U(a, a + 1, x) = x^-a: the ascending series cannot take it, Kummer's
    // transformation turns it into x^-a U(0, 1 - a, x), and U(0, b, x) = 1
    expectnear({
        {"U(1, 2, x) = 1/x", [] { return chu(1, 2, 0.3); }, 1 / 0.3, 1e-15, ""},
        {"U(2.5, 3.5, x)", [] { return chu(2.5, 3.5, 1.7); }, std::pow(1.7, -2.5), 1e-15, ""},
        {"a = 0", [] { return chu(0, 1, 0.05); }, 1, 0, ""},
        // a > 0 takes the integral: the series' refusal of a and 1 + a - b
        // both near 0 (a warning and 0) is left to a <= 0
        {"a and 1 + a - b both close to 0", [] { return chu(1e-9, 1, 0.05); }, 1.00000000299573227287290408288, 2e-15, ""},
        {"both close to 0 and negative", [] { return chu(-1e-9, 1, 0.05); }, 0, 0, rangewarning("CHU")},
    });
    // close to it, and Kummer's transformation in general
    EXPECT_NEAR(chu(2.5, 3.5 + 1e-10, 1.7), std::pow(1.7, -2.5), 1e-10);
    for (double a : {0.4, 1.3})
        for (double b : {-1.6, 0.7, 2.2})
            for (double x : {0.2, 2.0}) {
                SCOPED_TRACE(testing::Message() << a << " " << b << " " << x);
                double u = chu(a, b, x);
                EXPECT_NEAR(u, std::pow(x, 1 - b) * chu(1 + a - b, 2 - b, x), 1e-9 * std::fabs(u));
            }
}

// Where Luke's numerator and denominator leave the doubles (x from about
// 1e150 beside small parameters) the asymptotic series: x^-a (1 - a (1 + a
// - b)/x + ...), whose correction is below the rounding here (both warned
// "r9chu" and gave 0). Where x - b passes 1e290 with 1 + a - b positive the
// integrand's peak leaves the doubles: refused by the name of the
// built-in that asks (they gave 0 without a word); U there is about
// (x - b)^-a.
TEST_F(PochChu, BeyondTheReachOfLukesForm) {
    expectnear({
        {"x = 1e200", [] { return chu(0.5, 0.3, 1e200); }, 1e-100, 4e-16, ""},
        {"x = 1e250, b = -1e16", [] { return chu(-0.5, -1e16, 1e250); }, 1e125, 4e-16, ""},
        {"x - b = 1e300", [] { return chu(0.5, -1e300, 1); }, 0, 0, rangewarning("CHU")},
        {"x - b = 1e300, as CHUDER", [] { return chutimesexp(1.5, -1e300, 1, {0, 0}, "CHUDER"); }, 0, 0, rangewarning("CHUDER")},
    });
    bool refused = false;
    (void)printed([&] { (void)chutimesexp(1.5, -1e300, 1, {0, 0}, "CHUDER", &refused); });
    EXPECT_TRUE(refused);
    (void)chutimesexp(1.5, -1e3, 1, {0, 0}, "CHUDER", &refused);
    EXPECT_FALSE(refused);
}

TEST_F(PochChu, LukesApproximationMeetsTheSeries) {
    // Luke's approximation below max(|a|, 1) max(|1 + a - b|, 1) = 0.99 x
    for (double a : {0.8, 2.5}) {
        double b = 0.35, x = std::max(a, 1.0) * std::max(std::fabs(1 + a - b), 1.0) / 0.99;
        SCOPED_TRACE(a);
        double lo = chu(a, b, std::nextafter(x, 0)), hi = chu(a, b, x);
        EXPECT_NEAR(lo, hi, 1e-10 * hi);
    }
}

}  // namespace
