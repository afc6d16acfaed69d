// The special functions at the ends of their range, against the mpmath
// tables of data/endsref.txt (made by data/mkends.py): the Airy functions far
// left, where the phase 2/3 |x|^1.5 runs beyond 1e30, the signs of the
// Bernoulli numbers beyond the doubles, and Tricomi's U with large
// parameters. Each check prints its worst case.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "refblocks.h"
#include "core/fptrap.h"
#include "specfun/airy.h"
#include "specfun/combinat.h"
#include "specfun/pochchu.h"
#include "testenv.h"

using namespace tavo;
using tavotest::printed;
using tavotest::worstcase;

namespace {

const tavotest::refblocks &refs() {
    static const tavotest::refblocks r("specfun/data/endsref.txt");
    return r;
}

class EndsTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

// Ai, Bi, Ai', Bi' from -1e3 to -1e20: within 1e-13 of their modulus, and
// the error of the phase c in double-double (c 2^-103) times the modulus
// beyond (-1e13: 3e-13 relative; -1e20: 5e-3 of the modulus). Before, the
// phase's low part was taken to first order and the values left the
// modulus from -1e9 on (AIRY(-1E13) gave -0.5386 for -2.264e-4).
TEST_F(EndsTest, AiryFarLeft) {
    worstcase w[4];
    const char *names[4] = {"AIRY", "BAIRY", "AIRYD", "BAIRYD"};
    for (const tavotest::refrow &r : refs()["airy_far"]) {
        const double x = r.args[0], m = r.vals[4], n = r.vals[5], c = r.vals[6];
        const double got[4] = {airy(x), bairy(x), airyderiv(x, 0), airyderiv(x, 1)};
        for (int k = 0; k < 4; ++k) {
            const double mod = k < 2 ? m : n;
            w[k].add(r.args, got[k], r.vals[k], 0, mod * (1e-13 + c * 0x1p-103));
        }
    }
    for (int k = 0; k < 4; ++k) w[k].check(names[k]);
}

// Where the phase is not known to a radian (x below -9.7e20) the value has
// no digit: a loss of significance is reported and 0 given, as SIN does
// beyond 2^53 (AIRY(-1E200) gave -4.8e232 for a value of size 5.6e-51).
TEST_F(EndsTest, AiryPhaseLost) {
    struct {
        const char *name;
        double (*f)(double);
    } cases[] = {
        {"AIRY", [](double x) { return airy(x); }},
        {"BAIRY", [](double x) { return bairy(x); }},
        {"AIRYD", [](double x) { return airyderiv(x, 0); }},
        {"BAIRYD", [](double x) { return airyderiv(x, 1); }},
    };
    for (const auto &c : cases) {
        for (double x : {-1e21, -1e200, -1e300, -1.7976931348623157e308}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(x));
            double v = 1;
            nflterrs = 100;  // the reports shown
            matherrs = 0;
            const std::string out = printed([&] { v = c.f(x); });
            EXPECT_EQ(v, 0.0);
            EXPECT_NE(out.find(std::string("loss of significance in ") + c.name), std::string::npos) << out;
        }
    }
}

// B_n beyond n = 1000 overflows with its sign: negative for n a multiple of
// 4 (BERNUM(1004) gave +MAXPOS); odd n give 0.
TEST_F(EndsTest, BernumBeyondTheDoublesKeepsItsSign) {
    for (const tavotest::refrow &r : refs()["bernum_sign"]) {
        SCOPED_TRACE(r.args[0]);
        EXPECT_EQ(bernum(r.args[0]), r.vals[0] * HUGE_VAL);
    }
    EXPECT_EQ(bernum(1003), 0.0);
}

// U(a, b, x) with a and 1 + a - b positive and b down to -300: within
// 1e-12 (CHU(0.5, -250, 2) gave 4.9e-4 for 0.0629, its integral's spike at
// t = 0 missed).
TEST_F(EndsTest, KummerUOfLargeParameters) {
    tavotest::against(
        refs()["chu_large"], "CHU large b", [](const std::vector<double> &a) { return chu(a[0], a[1], a[2]); },
        1e-12, 0);
}

}  // namespace
