// The complex gamma family: values against mpmath (data/cref.txt), the poles
// and their messages, the reflection and conjugate symmetries, and the
// Stirling correction, relative logarithm and log-beta at their edges.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "complex/celem.h"
#include "complex/cgamma.h"
#include "complex/cmplx.h"
#include "core/fptrap.h"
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

class CgammaTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

TEST_F(CgammaTest, ValuesAgainstMpmath) {
    refblocks ref("complex/data/cref.txt");
    // within rtol of the value, and 8 units of its sensitivity |z f'(z)| to
    // the rounding of z (for Gamma about |z ln z| |Gamma|: its phase)
    struct {
        const char *name;
        cmplx (*f)(cmplx);
        double rtol, floor;
    } fns[] = {
        {"cgamma", cgamma, 1e-14, 0},
        {"clngam", clngam, 1e-14, 1e-14},
        {"cpsi", cpsi, 1e-14, 1e-14},
    };
    for (auto &fn : fns) {
        worstcase w;
        for (const tavotest::refrow &r : ref[fn.name]) {
            cmplx v;
            printed([&] { v = fn.f(cmplx(r.args[0], r.args[1])); });
            const double tol = fn.rtol * std::hypot(r.vals[0], r.vals[1]) + 8 * EPS * r.vals[2] + fn.floor;
            w.add(r.args, v.re, r.vals[0], 0, tol);
            w.add(r.args, v.im, r.vals[1], 0, tol);
        }
        w.check(fn.name);
    }
}

TEST_F(CgammaTest, PolesAndWarnings) {
    for (cmplx z : {czero, cmplx(-3, 0), cmplx(-3, 5e-8), cmplx(-1e6, 0)}) {
        SCOPED_TRACE(z.re);
        EXPECT_EQ(abandons([&] { cgamma(z); }), "##Error: CGAMMA: argument out of range\n");
    }
    // just outside the tolerance of a pole: a large value
    EXPECT_GT(cabsv(cgamma(cmplx(-3, 2e-7))), 1e5);
    struct {
        const char *id;
        cmplx (*f)(cmplx);
        cmplx z;
        std::string prints;
    } warns[] = {
        {"lngamma 0", clngam, czero, rangewarning("CLNGAM")},
        {"lngamma -2", clngam, cmplx(-2, 0), "Warning: CLNGAM: reduced precision\n" + rangewarning("CLNGAM")},
        {"psi 0", cpsi, czero, rangewarning("CPSI")},
        {"psi -2", cpsi, cmplx(-2, 0), "Warning: CPSI: reduced precision\n" + rangewarning("CPSI")},
        {"c9lgmc small", c9lgmc, cmplx(2, 0), rangewarning("C9LGMC")},
        {"c9lgmc negative", c9lgmc, cmplx(-20, 1), rangewarning("C9LGMC")},
    };
    for (auto &c : warns) {
        SCOPED_TRACE(c.id);
        cmplx v = one;
        EXPECT_EQ(printed([&] { v = c.f(c.z); }), c.prints);
        expectc(v, czero, 0);
    }
    cmplx v;
    EXPECT_EQ(printed([&] { v = cpsi(cmplx(-1.999999999, 0)); }), "Warning: CPSI: reduced precision\n");
    EXPECT_LT(v.re, -1e8);
    EXPECT_EQ(printed([&] { v = cpsi(cmplx(-2.5, 0)); }), "");
    EXPECT_EQ(printed([&] { v = clnrel(cmplx(-1 + 1e-9, 0)); }), rangewarning("CLNREL: reduced precision"));
    expectc(v, cmplx(std::log(1e-9), 0), 1e-6);
    EXPECT_EQ(printed([&] { v = clbeta(czero, one); }), rangewarning("LOGBETA"));
    expectc(v, czero, 0);
}

TEST_F(CgammaTest, SymmetriesAndListedValues) {
    // e^(ln Gamma): the rounding of ln Gamma(10.5) = 13.9 after the shift
    expectc(cgamma(one), one, 16 * EPS);
    expectc(cgamma(cmplx(2, 0)), one, 16 * EPS);
    expectc(cgamma(cmplx(0.5, 0)), cmplx(std::sqrt(PI), 0), 16 * EPS);
    expectc(cgamma(cmplx(-2.5, 0)), cmplx(-8 * std::sqrt(PI) / 15, 0), 8 * EPS);
    expectc(cgamma(cmplx(1, 1)), cmplx(0.49801566811835604, -0.15494982830181069), 4 * EPS);
    expectc(clngam(cmplx(-2.5, 0)), cmplx(std::log(8 * std::sqrt(PI) / 15), -3 * PI), 16 * EPS);
    expectc(cpsi(one), cmplx(-0.5772156649015329, 0), 4 * EPS);
    EXPECT_TRUE(std::signbit(cpsi(one).im));
    expectc(clbeta(one, one), czero, 1e-14);
    expectc(clbeta(cmplx(2, 1), cmplx(0.5, -1)),
            csub(cadd(clngam(cmplx(2, 1)), clngam(cmplx(0.5, -1))), clngam(cmplx(2.5, 0))), 8 * EPS);
    // conjugates, and Gamma(z) Gamma(1 - z) = pi / sin(pi z)
    worstcase c, r;
    for (cmplx z : {cmplx(0.3, 0.7), cmplx(-4.2, 1.5), cmplx(12, -9), cmplx(-0.5, 3), cmplx(2.5, 25)}) {
        const std::vector<double> at = {z.re, z.im};
        const cmplx g = cgamma(z), gc = cgamma(conjg(z));
        c.add(at, gc.re, g.re, 0, 4 * EPS * cabsv(g));
        c.add(at, gc.im, -g.im, 0, 4 * EPS * cabsv(g));
        const cmplx p = cmult(g, cgamma(csub(one, z)));
        const cmplx want = cdiv(cmplx(PI, 0), csinTAVO(rcmult(PI, z)));
        r.add(at, p.re, want.re, 0, 1e-13 * cabsv(want));
        r.add(at, p.im, want.im, 0, 1e-13 * cabsv(want));
        const cmplx q = cpsi(z), qc = cpsi(conjg(z));
        c.add(at, qc.re, q.re, 0, 4 * EPS * cabsv(q));
        c.add(at, qc.im, -q.im, 0, 4 * EPS * cabsv(q));
    }
    c.check("conjugate symmetry");
    r.check("reflection");
}

// Left of the imaginary axis and far from the real one (data/cref.txt,
// block cgammafar: Re z from -20 to -0.5, |Im z| from 200 to 1000): a value
// within the normal numbers to the tolerance of ValuesAgainstMpmath and
// without a report, one below them 0 after the underflow report. The
// reflection divided by sin(pi z), whose cosh and sinh leave the doubles
// from |Im z| = 226: GAMMA(-0.5 + 300i) was (-5.58E-107, 8.94E-107) after
// two overflow reports, GAMMA(-3.3 + 1000i) about 1.7E308.
TEST_F(CgammaTest, ReflectionFarOffTheAxis) {
    refblocks ref("complex/data/cref.txt");
    worstcase w;
    for (const tavotest::refrow &r : ref["cgammafar"]) {
        const std::vector<double> &at = r.args;
        SCOPED_TRACE(testing::Message() << at[0] << " " << at[1]);
        cmplx v;
        zeroerrcts();  // each row its own statement: its own report budget
        const std::string out = printed([&] { v = cgamma(cmplx(at[0], at[1])); });
        if (std::hypot(r.vals[0], r.vals[1]) < std::numeric_limits<double>::min()) {
            EXPECT_NE(out.find("underflow error in exp"), std::string::npos) << out;
            expectc(v, czero, 0);
            continue;
        }
        EXPECT_EQ(out, "");
        const double tol = 1e-14 * std::hypot(r.vals[0], r.vals[1]) + 8 * EPS * r.vals[2];
        w.add(at, v.re, r.vals[0], 0, tol);
        w.add(at, v.im, r.vals[1], 0, tol);
    }
    w.check("cgamma far off the axis");
}

// Large imaginary parts: many shifts, and Gamma underflows beyond them.
TEST_F(CgammaTest, LargeImaginaryParts) {
    const cmplx g = cgamma(cmplx(1, 400));
    // |Gamma(1 + iy)|^2 = pi y / sinh(pi y)
    const double want = std::exp(0.5 * (std::log(PI * 400) - PI * 400 + std::log(2.0)));
    EXPECT_NEAR(cabsv(g), want, 1e-13 * want);
    cmplx v = one;
    printed([&] { v = cgamma(cmplx(1, 1e6)); });
    expectc(v, czero, 0);
}

}  // namespace
