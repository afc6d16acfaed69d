// The complex elementary functions: values against mpmath on grids that cross
// every cut from both sides (data/cref.txt, made by data/mkrefs.py), the
// singular points, the sides taken on the real axis, identities, and the
// values that the tangents keep near their poles and zeros.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "complex/celem.h"
#include "complex/cmplx.h"
#include "cmplxcheck.h"
#include "refblocks.h"
#include "testenv.h"

using namespace tavo;
using tavotest::abandons;
using tavotest::expectc;
using tavotest::printed;
using tavotest::rangewarning;
using tavotest::refblocks;
using tavotest::worstcase;

namespace {

constexpr double EPS = 2.220446049250313e-16;
constexpr double PI = 3.141592653589793;

class CelemTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

// Each function's tolerance per part, in units of the last place of the
// value's modulus plus its sensitivity |z f'(z)| to the argument's rounding
// (large near a branch point), and an absolute floor.
struct fnref {
    const char *name;
    cmplx (*f)(cmplx);
    double ulps, floor;
};

const fnref functions[] = {
    {"exp", cexpTAVO, 3, 0},       {"log", clog, 3, 0},           {"sin", csinTAVO, 3, 0},
    {"cos", ccosTAVO, 3, 0},       {"tan", ctanTAVO, 6, 0},       {"cot", ccotan, 8, 0},
    {"sec", csec, 6, 0},           {"csc", ccosec, 6, 0},         {"sinh", csinhTAVO, 3, 0},
    {"cosh", ccoshTAVO, 3, 0},     {"tanh", ctanhTAVO, 6, 0},     {"csch", ccosech, 6, 0},
    {"sech", csech, 6, 0},         {"coth", ccotanh, 8, 0},       {"asin", casinTAVO, 4, 0},
    {"acos", cacosTAVO, 4, 0},     {"atan", catanTAVO, 4, 0},     {"asinh", casinhTAVO, 4, 0},
    {"acosh", cacoshTAVO, 4, 0},   {"atanh", catanhTAVO, 4, 0},   {"acot", cacotan, 6, 0},
    {"asec", casec, 6, 0},         {"acsc", cacosec, 6, 0},       {"acoth", cactnh, 6, 0},
    {"asech", casech, 6, 0},       {"acsch", cacsch, 6, 0},
    // gd subtracts pi/2 from 2 arctan e^z: absolute accuracy near 0
    {"gd", cguder, 6, 4 * EPS},
    // log tan(pi/4 + z/2): the sum's rounding, about |z| eps, for large |z|
    {"agd", caguder, 8, 64 * EPS},
};

TEST_F(CelemTest, ValuesAgainstMpmath) {
    refblocks ref("complex/data/cref.txt");
    for (const fnref &fn : functions) {
        worstcase w;
        for (const tavotest::refrow &r : ref[fn.name]) {
            const cmplx v = fn.f(cmplx(r.args[0], r.args[1]));
            const double tol = fn.ulps * EPS * (std::hypot(r.vals[0], r.vals[1]) + r.vals[2]) + fn.floor;
            w.add(r.args, v.re, r.vals[0], 0, tol);
            w.add(r.args, v.im, r.vals[1], 0, tol);
        }
        w.check(fn.name);
    }
    worstcase w;
    for (const tavotest::refrow &r : ref["cpow"]) {
        const cmplx v = cpowTAVO(cmplx(r.args[0], r.args[1]), cmplx(r.args[2], r.args[3]));
        const double tol = 16 * EPS * std::hypot(r.vals[0], r.vals[1]);
        w.add(r.args, v.re, r.vals[0], 0, tol);
        w.add(r.args, v.im, r.vals[1], 0, tol);
    }
    w.check("cpow");
}

// Where the function inverted is exactly 0, or the logarithm's argument is.
TEST_F(CelemTest, SingularPoints) {
    struct {
        const char *id;
        cmplx (*f)(cmplx);
        cmplx z;
    } division[] = {
        {"csc 0", ccosec, czero},      {"cot 0", ccotan, czero},    {"csch 0", ccosech, czero},
        {"coth 0", ccotanh, czero},    {"atan i", catanTAVO, plusi}, {"atanh 1", catanhTAVO, one},
        {"acot 0", cacotan, czero},    {"acot -i", cacotan, minusi}, {"asec 0", casec, czero},
        {"acsc 0", cacosec, czero},    {"asech 0", casech, czero},  {"acsch 0", cacsch, czero},
        {"acoth 0", cactnh, czero},    {"acoth 1", cactnh, one},
    };
    for (auto &c : division) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(abandons([&] { c.f(c.z); }), "##Error: complex division by zero\n");
    }
    struct {
        const char *id;
        cmplx (*f)(cmplx);
        cmplx z;
    } logofzero[] = {
        {"log 0", clog, czero},          {"atan -i", catanTAVO, minusi}, {"atanh -1", catanhTAVO, mone},
        {"acot i", cacotan, plusi},      {"acoth -1", cactnh, mone},
        {"agd -pi/2", caguder, cmplx(-PI / 2, 0)},
    };
    for (auto &c : logofzero) {
        SCOPED_TRACE(c.id);
        cmplx v = one;
        EXPECT_EQ(printed([&] { v = c.f(c.z); }), rangewarning("CLOG"));
        expectc(v, czero, 0);
    }
    cmplx v = one;
    EXPECT_EQ(printed([&] { v = cpowTAVO(czero, czero); }), rangewarning("CPOW"));
    expectc(v, czero, 0);
}

// Published values and the sides taken on the real axis.
TEST_F(CelemTest, ListedValues) {
    const double l23 = std::log(2 + std::sqrt(3.0));
    struct {
        const char *id;
        cmplx (*f)(cmplx);
        cmplx z, want;
    } cases[] = {
        {"exp i pi", cexpTAVO, cmplx(0, PI), cmplx(-1, std::sin(PI))},
        {"log -1", clog, mone, cmplx(0, PI)},
        {"log -1 - 0i", clog, cmplx(-1, -0.0), cmplx(0, PI)},
        {"log -2i", clog, cmplx(0, -2), cmplx(std::log(2.0), -PI / 2)},
        {"sin i", csinTAVO, plusi, cmplx(0, std::sinh(1.0))},
        {"cos i", ccosTAVO, plusi, cmplx(std::cosh(1.0), 0)},
        {"tanh i pi/4", ctanhTAVO, cmplx(0, PI / 4), plusi},
        {"atan 1", catanTAVO, one, cmplx(PI / 4, 0)},
        {"asin 2, below the cut", casinTAVO, cmplx(2, 0), cmplx(PI / 2, -l23)},
        {"asin 2 - 0i", casinTAVO, cmplx(2, -0.0), cmplx(PI / 2, -l23)},
        {"asin -2, above", casinTAVO, cmplx(-2, 0), cmplx(-PI / 2, l23)},
        {"acos 1/2", cacosTAVO, cmplx(0.5, 0), cmplx(PI / 3, 0)},
        {"acos -2, below", cacosTAVO, cmplx(-2, 0), cmplx(PI, l23)},
        {"acosh -2, above", cacoshTAVO, cmplx(-2, 0), cmplx(l23, PI)},
        {"atanh 2, above", catanhTAVO, cmplx(2, 0), cmplx(std::atanh(0.5), PI / 2)},
        {"gd 0", cguder, czero, czero},
        {"agd 0", caguder, czero, czero},
        {"gd 1", cguder, one, cmplx(2 * std::atan(std::exp(1.0)) - PI / 2, 0)},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        expectc(c.f(c.z), c.want, 4 * EPS);
    }
    expectc(cpowTAVO(mone, cmplx(0.5, 0)), cmplx(std::cos(PI / 2), 1), EPS);
}

// The inverses give principal values off the real axis: continuous where the
// function is analytic, the real part of arcosh never negative, and no
// cancelled sums for large negative arguments.
TEST_F(CelemTest, PrincipalValuesOffTheAxis) {
    expectc(casinTAVO(cmplx(0.5, 0.5)), cmplx(0.4522784471511907, 0.5306375309525178), 4 * EPS);
    const cmplx on = casinTAVO(cmplx(0.5, 0)), off = casinTAVO(cmplx(0.5, 1e-9));
    EXPECT_LT(std::fabs(off.re - on.re) + std::fabs(off.im - on.im), 2e-9);
    EXPECT_GT(cacoshTAVO(cmplx(1, -1)).re, 0);
    for (double y : {-3.0, -1.0, -1e-9, 1e-9, 1.0, 3.0}) EXPECT_GE(cacoshTAVO(cmplx(-2, y)).re, 0) << y;
    expectc(casinhTAVO(cmplx(-1e9, 0)), cmplx(std::asinh(-1e9), 0), 4 * EPS * 22);
    expectc(casinhTAVO(cmplx(1e9, 0)), cmplx(std::asinh(1e9), 0), 4 * EPS * 22);
    expectc(cacoshTAVO(cmplx(-1e9, 0)), cmplx(std::acosh(1e9), PI), 4 * EPS * 22);
}

// The tangents near their poles and zeros, where cos 2x + cosh 2y and
// cosh 2x -+ cos 2y cancel: the values of the double arguments.
TEST_F(CelemTest, TangentsNearPolesAndZeros) {
    const double h = 1.5707963267948966;
    struct {
        const char *id;
        cmplx (*f)(cmplx);
        cmplx z, want;
    } cases[] = {
        {"tan pi/2", ctanTAVO, cmplx(h, 0), cmplx(std::tan(h), 0)},
        {"tan near pi/2", ctanTAVO, cmplx(h - 1e-8, 0), cmplx(std::tan(h - 1e-8), 0)},
        {"tanh i pi/2", ctanhTAVO, cmplx(0, h), cmplx(0, std::tan(h))},
        {"coth 1e-7", ccotanh, cmplx(1e-7, 0), cmplx(1 / std::tanh(1e-7), 0)},
        {"coth i pi/2", ccotanh, cmplx(0, h), cmplx(0, -1 / std::tan(h))},
        {"cot 1e-7 i", ccotan, cmplx(0, 1e-7), cmplx(0, -1 / std::tanh(1e-7))},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        const cmplx v = c.f(c.z);
        const double m = std::hypot(c.want.re, c.want.im);
        expectc(v, c.want, 4 * EPS * m);
    }
    // large imaginary parts saturate the doubled hyperbolic functions: tan -> i
    cmplx t;
    printed([&] { t = ctanTAVO(cmplx(0.3, 400)); });
    expectc(t, plusi, EPS);
}

TEST_F(CelemTest, Identities) {
    refblocks ref("complex/data/cref.txt");
    worstcase el, sa, ch;
    for (const tavotest::refrow &r : ref["log"]) {
        const cmplx z = cmplx(r.args[0], r.args[1]);
        const double m = std::hypot(z.re, z.im);
        if (m > 1e3) continue;
        const cmplx l = clog(z), v = cexpTAVO(l);
        // the exponential magnifies the rounding of log z by |log z|
        el.add(r.args, v.re, z.re, 0, (4 + cabsv(l)) * EPS * m);
        el.add(r.args, v.im, z.im, 0, (4 + cabsv(l)) * EPS * m);
        const cmplx s = csinTAVO(casinTAVO(z));
        sa.add(r.args, s.re, z.re, 0, 8 * EPS * std::max(m, 1.0));
        sa.add(r.args, s.im, z.im, 0, 8 * EPS * std::max(m, 1.0));
        const cmplx c = ccoshTAVO(cacoshTAVO(z));
        ch.add(r.args, c.re, z.re, 0, 8 * EPS * std::max(m, 1.0));
        ch.add(r.args, c.im, z.im, 0, 8 * EPS * std::max(m, 1.0));
    }
    el.check("exp(log z) = z");
    sa.check("sin(asin z) = z");
    ch.check("cosh(acosh z) = z");
}

}  // namespace
