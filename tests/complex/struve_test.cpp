// The Struve functions H_n(z) and L_n(z) of integer order where the order
// crosses |z| (cstruve.cpp), against the mpmath tables of
// data/struve_ref.txt (made by data/mkstruve.py): the complex functions on
// the real axis, over the plane and at random points, L at small x, the real
// built-ins and their derivatives, each within the error that the help
// states (the worst case printed), every route met by the table; the
// statements of the report that found the faults; values beyond the
// doubles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "complex/cbessint.h"
#include "complex/cmplx.h"
#include "core/maxpos.h"
#include "refblocks.h"
#include "testenv.h"

using namespace tavo;
using tavotest::refrow;

namespace {

class Struve : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

const tavotest::refblocks &refs() {
    static const tavotest::refblocks r("complex/data/struve_ref.txt");
    return r;
}

// The help's figure: every value within STATED of its modulus (the worst
// measured is 5e-13, printed by each test).
constexpr double STATED = 1e-12;

// A row of the complex blocks: z (re, im), n; the value (re, im).
cmplx zof(const refrow &r) { return cmplx(r.args[0], r.args[1]); }
cmplx valof(const refrow &r) { return cmplx(r.vals[0], r.vals[1]); }

// The blocks of H (code -289) and of L (-290).
struct blockcode {
    const char *block;
    int16_t code;
};
const blockcode BLOCKS[] = {{"haxis", -289}, {"hplane", -289}, {"hrandom", -289}, {"laxis", -290},
                            {"lplane", -290}, {"lrandom", -290}, {"lsmall", -290}};

// The worst error of got(row) over the rows of a block that keep selects,
// relative to the value's modulus; printed, and expected below STATED.
template <class F, class K>
void within(const char *block, F got, K keep) {
    double worst = 0;
    std::string at;
    for (const refrow &r : refs()[block]) {
        if (!keep(r)) continue;
        const cmplx want = valof(r);
        const double e = cabsv(csub(got(r), want)) / cabsv(want);
        if (!(e <= worst)) {
            worst = e;
            char s[120];
            std::snprintf(s, sizeof s, "z (%.17g, %.17g), n %g", r.args[0], r.args[1], r.args[2]);
            at = s;
        }
    }
    std::printf("  %s: worst %.2g at %s\n", block, worst, at.c_str());
    EXPECT_LT(worst, STATED) << block << " at " << at;
}

}  // namespace

// H and L through cbess, as STRUVEH and STRUVEL of a complex row take them;
// and every route of struveh meets rows of the table (the test build counts
// them: TAVO_ROUTECOUNTS).
TEST_F(Struve, ComplexAgainstMpmathOnEveryRoute) {
    for (int64_t &c : struveroutes) c = 0;
    for (const blockcode &b : BLOCKS) {
        SCOPED_TRACE(b.block);
        within(b.block, [&](const refrow &r) { return cbess(zof(r), r.args[2], b.code); },
               [](const refrow &) { return true; });
    }
    static const char *const names[SROUTES] = {"kernel (orders 0, +-1)", "Y alone beyond |Im z| = 700", "series",
                                               "Y + K", "J and A", "upward recurrence", "downward recurrence"};
    tavotest::expectroutes("struveh", struveroutes, names, SROUTES);
}

// The real built-ins STRUVEH and STRUVEL at the rows of the real axis, and
// STRUVED and STRUVELD (made from H and L of two orders): at small x L and
// its derivative had been 1.8e-8 and 4.1e-9 off.
TEST_F(Struve, RealBuiltinsAgainstMpmath) {
    for (const blockcode &b : {blockcode{"haxis", -289}, blockcode{"laxis", -290}, blockcode{"lsmall", -290}}) {
        SCOPED_TRACE(b.block);
        within(b.block, [&](const refrow &r) { return cmplx(struve(r.args[0], r.args[2], b.code), 0); },
               [](const refrow &r) { return r.args[1] == 0; });
    }
    // a row x, n; the derivative
    const struct {
        const char *block;
        double (*f)(double, double);
    } ders[] = {{"hder", struvehder}, {"lder", struvelder}};
    for (const auto &d : ders) {
        tavotest::worstcase w;
        for (const refrow &r : refs()[d.block]) w.add(r.args, d.f(r.args[0], r.args[1]), r.vals[0], STATED, 0);
        w.check(d.block);
    }
}

// Orders -1 to 2 next to 0, x from 1e-300 to 1.5 (data/mkstruve.py, the
// series at 40 digits): the kernel's H_1 = (2/pi)(1 - J_0 + ...) cancelled
// to its rounding, so STRUVEH(1E-8, 1) and STRUVEL(1E-8, 1) were 5.31e-18
// for 2.12e-17, STRUVEL(1.088E-4, 1) 1.8e-8 off; STRUVED(1E-8, 2) had the
// wrong sign (-3.18e-18 for 1.27e-17), STRUVELD(1.656E-4, 1) was 4.1e-9
// off, STRUVED(1E-8, -1) lost its digits to the two terms 2/(pi x) of its
// rule, and STRUVED(1E-300, 1) was 6.4e-301 for 4.2e-301, H_1 having passed
// below the doubles before H_1/x; the derivatives of orders up to 101 where
// H_n nears the least double (STRUVED(1E-102, 3) was 43% off). A value
// below the least normal double within two units of the least subnormal.
TEST_F(Struve, OrdersMinusOneToTwoNearZero) {
    constexpr double NEAR0TOL = 2e-15;
    const struct {
        const char *block;
        double (*f)(double, double);
    } blocks[] = {
        {"hnear0", [](double x, double n) { return struve(x, n, -289); }},
        {"lnear0", [](double x, double n) { return struve(x, n, -290); }},
        {"hdernear0", struvehder},
        {"ldernear0", struvelder},
    };
    for (const auto &b : blocks) {
        tavotest::worstcase w;
        for (const refrow &r : refs()[b.block]) {
            double got = 0;
            EXPECT_EQ(tavotest::printed([&] { got = b.f(r.args[0], r.args[1]); }), "") << b.block << " " << r.args[0];
            w.add(r.args, got, r.vals[0], NEAR0TOL, 1e-323);
        }
        w.check(b.block);
    }
}

// The statements of the report, each to 1e-13 (mpmath at 60 digits and
// more): orders within 5 to 20 percent below x, where the recurrence upward
// from H_0 and H_1 had cancelled.
TEST_F(Struve, ReportedStatements) {
    const struct {
        const char *id;
        cmplx z;
        int n;
        int16_t code;
        cmplx want;
    } cases[] = {
        {"STRUVEL(40, 37), was 2131376342.7", cmplx(40, 0), 37, -290, cmplx(1266769916.1997528, 0)},
        {"STRUVEL(35, 30), was 467897585.5", cmplx(35, 0), 30, -290, cmplx(468031032.11526754, 0)},
        {"STRUVEL(30.5, 30), was 1073585.398", cmplx(30.5, 0), 30, -290, cmplx(1080246.2764191676, 0)},
        {"STRUVEL(70, 60), was -2.63E24", cmplx(70, 0), 60, -290, cmplx(2.6331915495546119e18, 0)},
        {"STRUVEL(100, 60), was -2.73E32", cmplx(100, 0), 60, -290, cmplx(2.4691003858200669e34, 0)},
        {"STRUVEH(-13.4 - 40.2i, 37), was -2.984E9 - 5.528E9 i", cmplx(-13.4, -40.2), 37, -289,
         cmplx(-2767387601.5909039, -5353493813.0400831)},
        {"STRUVEH(40i, 37), was -2.13E9 + 4.3E6 i", cmplx(0, 40), 37, -289, cmplx(-1266769916.1997528, 0)},
        {"STRUVEH(500, 480), was -3.93E89", cmplx(500, 0), 480, -289, cmplx(2.7094213872448114e69, 0)},
        {"STRUVEL(720, 700), was -MAXPOS", cmplx(720, 0), 700, -290, cmplx(1.9259188809960415e172, 0)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        const cmplx v = cbess(c.z, c.n, c.code);
        EXPECT_NEAR(v.re, c.want.re, 1e-13 * cabsv(c.want));
        // on the axes the value lies on one, exactly
        if (c.want.im == 0) {
            EXPECT_EQ(v.im, 0.0);
        } else {
            EXPECT_NEAR(v.im, c.want.im, 1e-13 * cabsv(c.want));
        }
        if (c.z.im == 0) {
            EXPECT_NEAR(struve(c.z.re, c.n, c.code), c.want.re, 1e-13 * cabsv(c.want));
        }
    }
}

// Values beyond the doubles are MAXPOS with their sign after the overflow
// report (L_n(x) > 0, L_n(-x) = (-1)^(n+1) L_n(x), H_37(iy) = -L_37(y) on
// the real axis exactly, H_-n(x) of an even n next to 0 from its first term
// (x/2)^(1-n)/(Gamma(3/2) Gamma(3/2 - n)) < 0, H_n(x) > 0 for n near x); the
// series and the integrals carry them scaled.
TEST_F(Struve, BeyondTheDoubles) {
    const struct {
        const char *call;
        double re, im;  // the expected parts, 0 exactly
    } cases[] = {
        {"STRUVEL(2000, 1900)", MAXPOSV, 0},
        {"STRUVEL(-2000, 1900)", -MAXPOSV, 0},
        {"STRUVEL(-2000, 1901)", MAXPOSV, 0},
        {"STRUVEH(5, -100000)", -MAXPOSV, 0},
        {"STRUVEH(20000, 19000)", MAXPOSV, 0},
        {"STRUVEH(LIST(0, 2000)', 37)", -MAXPOSV, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.call);
        tavotest::workspace();
        const std::string out = tavotest::run(std::string("V = ") + c.call);
        EXPECT_NE(out.find("Floating Point Error: Overflow"), std::string::npos) << out;
        const std::vector<std::vector<double>> v = tavotest::rowsof("V");
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0][0], c.re);
        if (v[0].size() > 1) {
            EXPECT_EQ(v[0][1], c.im);
        }
    }
}
