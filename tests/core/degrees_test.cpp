// The trigonometric functions in degrees and their inverses against mpmath
// (data/degreesref.txt, made by data/mkdegrees.py): every multiple of 15
// degrees up to 10^6 and back through the inverses, random angles up to
// 1e17, and the reports at the poles and past 2^53 radians.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "core/degrees.h"
#include "core/fptrap.h"
#include "refblocks.h"
#include "testenv.h"

using namespace tavo;
using tavotest::printed;

namespace {

constexpr double EPS = 2.220446049250313e-16;

const tavotest::refblocks &refs() {
    static const tavotest::refblocks r("core/data/degreesref.txt");
    return r;
}

class DegreesTest : public testing::Test {
  protected:
    void SetUp() override {
        tavotest::workspace();
        nflterrs = 100;
        zeroerrcts();
    }
};

// |got - want| in units of the last place of want.
double ulps(double got, double want) {
    const double a = std::fabs(want);
    return std::fabs(got - want) / (std::nextafter(a, INFINITY) - a);
}

// Expects f within maxulps of every row of a block; prints the worst.
void withinulps(const char *block, const std::function<double(const std::vector<double> &)> &f, double maxulps) {
    double worst = 0;
    std::vector<double> at;
    for (const tavotest::refrow &r : refs()[block]) {
        const double e = ulps(f(r.args), r.vals[0]);
        if (!(e <= worst)) {
            worst = e;
            at = r.args;
        }
    }
    std::printf("  %s: worst error %.2f ulp at %.17g\n", block, worst, at.empty() ? 0.0 : at[0]);
    EXPECT_LE(worst, maxulps) << block;
}

using degreefn = double (*)(double);
struct forward {
    const char *name;
    degreefn f;
    int col;  // the value's column in quarter15
};
constexpr forward forwards[] = {{"sind", sindTAVO, 0}, {"cosd", cosdTAVO, 1}, {"tand", tandTAVO, 2}};

// A 13-digit factor gave SIND(180) 5.9E-13 and SIND(1E6) 5.8E-10 off. The
// values of the first turn are mpmath's rounded, exactly at the multiples of
// 30 and 45 (0, 1/2, 1, and the rounded sqrt(1/2), sqrt(3)/2, 1/sqrt(3),
// sqrt(3)); every multiple of 15 up to 10^6, either sign, gives the bits of
// its remainder modulo 360 (negated for the odd sine and tangent).
TEST_F(DegreesTest, EveryMultipleOf15UpToAMillion) {
    const auto &turn = refs()["quarter15"];
    ASSERT_EQ(turn.size(), 24u);
    for (const forward &fw : forwards) {
        SCOPED_TRACE(fw.name);
        for (const tavotest::refrow &r : turn) {
            const double a = r.args[0], want = r.vals[fw.col];
            if (std::isinf(want)) continue;  // the poles of the tangent: below
            const double got = fw.f(a);
            if (std::fmod(a, 30) == 0 || std::fmod(a, 45) == 0)
                EXPECT_EQ(got, want) << a;
            else
                EXPECT_NEAR(got, want, EPS * std::fabs(want)) << a;
        }
        const double sign = fw.col == 1 ? 1 : -1;
        for (int k = 1; 15.0 * k <= 1e6; ++k) {
            const double a = 15.0 * k, first = fw.f(15.0 * (k % 24));
            if (fw.col == 2 && k % 6 == 0 && k % 12 != 0) continue;
            const double up = fw.f(a), down = fw.f(-a);
            if (up != first || down != sign * first) {
                ADD_FAILURE() << a << ": " << up << " and " << down << " for " << first;
                break;
            }
        }
    }
}

// The round trip: the inverse of each rounded value of the first turn comes
// back to the principal angle exactly where the value is exact (0, 1/2, 1),
// and within 4 ulps elsewhere (the rounding of TAND(15) alone moves the
// angle by 1.7 ulps of 15).
TEST_F(DegreesTest, MultiplesOf15BackThroughTheInverses) {
    for (const tavotest::refrow &r : refs()["quarter15"]) {
        const double a = r.args[0];
        SCOPED_TRACE(a);
        const double s = sindTAVO(a), c = cosdTAVO(a);
        const double asinangle = a <= 90 ? a : a <= 270 ? 180 - a : a - 360;
        const double acosangle = a <= 180 ? a : 360 - a;
        const double atan2angle = a <= 180 ? a : a - 360;
        const double atanangle = a < 90 ? a : a < 270 ? a - 180 : a - 360;
        auto near = [](double got, double want, bool exact) {
            if (exact)
                EXPECT_EQ(got, want);
            else
                EXPECT_LE(ulps(got, want), 4) << got << " for " << want;
        };
        auto exactvalue = [](double v) { return v == 0 || std::fabs(v) == 0.5 || std::fabs(v) == 1; };
        near(asindTAVO(s), asinangle, exactvalue(s));
        near(acosdTAVO(c), acosangle, exactvalue(c));
        near(atan2dTAVO(s, c), atan2angle, s == 0 || c == 0 || std::fabs(s) == std::fabs(c));
        if (std::fmod(a, 180) != 90) near(atandTAVO(tandTAVO(a)), atanangle, exactvalue(tandTAVO(a)));
    }
}

TEST_F(DegreesTest, InversesWithinAnUlp) {
    withinulps("asind", [](auto &a) { return asindTAVO(a[0]); }, 1);
    withinulps("acosd", [](auto &a) { return acosdTAVO(a[0]); }, 1);
    withinulps("atand", [](auto &a) { return atandTAVO(a[0]); }, 1);
    withinulps("atan2d", [](auto &a) { return atan2dTAVO(a[0], a[1]); }, 1);
}

// Angles with fractions up to 1e17, tiny angles and angles within 1e-9 of the
// multiples of 90, where the values are zeros or poles: the sine and cosine
// within an ulp of the rounded value, the tangent within two (the cotangent
// of the remainder is a reciprocal).
TEST_F(DegreesTest, AnglesAtRandomWithinAnUlpOrTwo) {
    for (const forward &fw : forwards) withinulps(fw.name, [&](auto &a) { return fw.f(a[0]); }, fw.col == 2 ? 2 : 1);
}

TEST_F(DegreesTest, PolesLostAnglesAndDomainErrors) {
    const std::string divide = "\nFloating Point Error: Divide by Zero\n";
    const double maxpos = 1.7976931348623157e308;
    tavotest::expectnear({
        {"tand(90)", [] { return tandTAVO(90); }, maxpos, 0, divide},
        {"tand(-90)", [] { return tandTAVO(-90); }, -maxpos, 0, divide},
        {"tand(270)", [] { return tandTAVO(270); }, -maxpos, 0, divide},
        {"tand(1e6+170)", [] { return tandTAVO(1e6 + 170); }, maxpos, 0, divide},
        {"sind(1e18)", [] { return sindTAVO(1e18); }, 0, 0,
         "matherr: loss of significance in sin\n         arg = 1.745329e+16\n         return value: 0.000000e+00\n"},
        {"sind(5e17) kept", [] { return sindTAVO(5e17); }, -0.6427876096865393, 0, ""},
        {"asind(2)", [] { return asindTAVO(2); }, 0, 0,
         "matherr: domain error in asin\n         arg = 2.000000e+00\n         return value: 0.000000e+00\n"},
        {"atan2d(0, 0)", [] { return atan2dTAVO(0, 0); }, 0, 0,
         "matherr: domain error in atan2\n         arg = 0.000000e+00\n         return value: 0.000000e+00\n"},
    });
    // an exact zero is +0 in every quarter
    for (double a : {0.0, 180.0, -180.0, 360.0, -360.0, 1e6 * 0.36}) EXPECT_FALSE(std::signbit(sindTAVO(a))) << a;
    for (double a : {90.0, -90.0, 270.0, -270.0}) EXPECT_FALSE(std::signbit(cosdTAVO(a))) << a;
}

}  // namespace
