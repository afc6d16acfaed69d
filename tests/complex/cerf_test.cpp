// The complex error function, Fresnel integral, exponential integral and
// dilogarithm: values against mpmath in every region (data/cref.txt), the
// side Ei takes on its cut by the sign of the imaginary part in every
// region, symmetries and listed values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "complex/cerf.h"
#include "complex/cmplx.h"
#include "core/fptrap.h"
#include "cmplxcheck.h"
#include "refblocks.h"
#include "testenv.h"

using namespace tavo;
using tavotest::expectc;
using tavotest::printed;
using tavotest::refblocks;
using tavotest::worstcase;

namespace {

constexpr double EPS = 2.220446049250313e-16;
constexpr double PI = 3.141592653589793;

class CerfTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

cmplx erfz(cmplx z) { return cerf(z, -21); }
cmplx erfcz(cmplx z) { return cerf(z, -24); }

TEST_F(CerfTest, ValuesAgainstMpmath) {
    refblocks ref("complex/data/cref.txt");
    struct {
        const char *name;
        cmplx (*f)(cmplx);
        double rtol;
    } fns[] = {
        {"cerf", erfz, 2e-12},         {"cerfc", erfcz, 2e-12},     {"cfresnel", cfresnel, 6e-13},
        {"cexpint", cexpint, 1e-13},   {"cdilog", cdilog, 1e-14},
    };
    for (auto &fn : fns) {
        worstcase w;
        for (const tavotest::refrow &r : ref[fn.name]) {
            cmplx v;
            printed([&] { v = fn.f(cmplx(r.args[0], r.args[1])); });
            // within rtol of the value and 8 units of its sensitivity to the
            // rounding of z; values below the smallest normal number as zero
            const double tol = fn.rtol * std::hypot(r.vals[0], r.vals[1]) + 8 * EPS * r.vals[2] + 1e-300;
            w.add(r.args, v.re, r.vals[0], 0, tol);
            w.add(r.args, v.im, r.vals[1], 0, tol);
        }
        w.check(fn.name);
    }
}

// Ei's cut along the positive real axis: a zero imaginary part takes the
// side of its sign, in the series (x < 40) and the continued fraction alike.
TEST_F(CerfTest, ExponentialIntegralTakesTheSideOfTheSign) {
    for (double x : {1.0, 5.0, 39.0, 40.0, 50.0, 100.0}) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(cexpint(cmplx(x, 0.0)).im, -PI, 1e-13);
        EXPECT_NEAR(cexpint(cmplx(x, -0.0)).im, PI, 1e-13);
        EXPECT_NEAR(cexpint(cmplx(x, 1e-300)).im, -PI, 1e-13);
        EXPECT_NEAR(cexpint(cmplx(x, -1e-300)).im, PI, 1e-13);
    }
    expectc(cexpint(one), cmplx(1.8951178163559368, -PI), 4 * EPS * PI);
    // the negative real axis: -E1(|x|), real
    expectc(cexpint(cmplx(-50, 0)), cmplx(-3.7832640295504590e-24, 0), 1e-13 * 3.8e-24);
    // Ei(0): the logarithm's and atan2's reports, and (MAXNEG, 0)
    nflterrs = 5;
    cmplx v;
    const std::string out = printed([&] { v = cexpint(czero); });
    EXPECT_NE(out.find("overflow error in log"), std::string::npos) << out;
    EXPECT_NE(out.find("domain error in atan2"), std::string::npos) << out;
    EXPECT_EQ(v.re, -std::numeric_limits<double>::max());
    EXPECT_EQ(v.im, 0.0);
}

TEST_F(CerfTest, SymmetriesAndListedValues) {
    worstcase w;
    for (cmplx z : {cmplx(0.3, 0.1), cmplx(2, 1), cmplx(0.5, 3), cmplx(4, -4), cmplx(7, 0.5), cmplx(0.004, 6.5)}) {
        const std::vector<double> at = {z.re, z.im};
        const cmplx e = erfz(z), en = erfz(cneg(z)), c = erfcz(z), cn = erfcz(cneg(z));
        const double m = std::max(cabsv(e), 1.0);
        w.add(at, en.re, -e.re, 0, 4 * EPS * m);
        w.add(at, en.im, -e.im, 0, 4 * EPS * m);
        w.add(at, cn.re, 2 - c.re, 0, 8 * EPS * m);
        w.add(at, cn.im, -c.im, 0, 8 * EPS * m);
        w.add(at, c.re + e.re, 1, 0, 8 * EPS * m);
        w.add(at, c.im + e.im, 0, 0, 8 * EPS * m);
    }
    w.check("erf(-z) = -erf z, erfc(-z) = 2 - erfc z, erf + erfc = 1");
    expectc(erfz(czero), czero, 0);
    expectc(erfcz(czero), one, 0);
    expectc(erfz(one), cmplx(0.8427007929497149, 0), 2 * EPS);
    EXPECT_NEAR(erfcz(cmplx(6.5, 0)).re, 3.8421483271206475e-20, 1e-13 * 3.8e-20);
    expectc(cfresnel(czero), czero, 0);
    expectc(cfresnel(cmplx(0, PI / 2)), cmplx(0.24157189697233209, 0.15425714585929350), 1e-15);
    expectc(cdilog(one), czero, 0);
    expectc(cdilog(czero), cmplx(PI * PI / 6, 0), 0);
    expectc(cdilog(cmplx(2, 0)), cmplx(-PI * PI / 12, 0), 2 * EPS);
    expectc(cdilog(cmplx(0.5, 0)), cmplx(PI * PI / 12 - 0.5 * std::log(2.0) * std::log(2.0), 0), 2 * EPS);
}

}  // namespace
