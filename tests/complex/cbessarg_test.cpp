// K of a real order, J of a complex order and Y of an integral order at
// complex arguments, and their kernels: accuracy against the mpmath tables of
// data/cbessarg_ref.txt (made by data/mkcbessarg.py), the two methods for K
// agreeing where both apply, and the exact values of the small kernels.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "complex/cbessarg.h"
#include "complex/cmplx.h"
#include "refblocks.h"
#include "testenv.h"

using namespace tavo;
using tavotest::refrow;
using tavotest::worstcase;

namespace {

class Cbessarg : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

const tavotest::refblocks &refs() {
    static const tavotest::refblocks r("complex/data/cbessarg_ref.txt");
    return r;
}

// Both parts of f at every row of a block within rtol of the reference's modulus.
void within(const char *block, const std::function<cmplx(const refrow &)> &f, double rtol,
            const std::function<bool(const refrow &)> &keep = nullptr) {
    worstcase w;
    for (const refrow &r : refs()[block]) {
        if (keep && !keep(r)) continue;
        const cmplx v = f(r);
        const double m = std::hypot(r.vals[0], r.vals[1]);
        w.add(r.args, v.re, r.vals[0], 0, rtol * m);
        w.add(r.args, v.im, r.vals[1], 0, rtol * m);
    }
    w.check(block);
}

cmplx zof(const refrow &r) { return cmplx(r.args[0], r.args[1]); }

TEST_F(Cbessarg, KAgainstMpmath) {
    // every quadrant, both axes, |z| on both sides of 1 (series, recurrence),
    // Re z < 0 by continuation; orders near 0, half-odd, integral, negative
    within("besselk", [](const refrow &r) { return cbsslk(zof(r), r.args[2]); }, 1e-13);
}

TEST_F(Cbessarg, JAndYAgainstMpmath) {
    within("besselj", [](const refrow &r) { return cbsslj(zof(r), cmplx(r.args[2], r.args[3])); }, 1e-10);
    within("bessely", [](const refrow &r) { return cbssly(zof(r), r.args[2]); }, 1e-10);
}

// Y of an integral order beyond 10000 warns and gives 0, as BESSY does for
// every order: its order was clamped to 32767 (Y_40000 was Y_32767).
TEST_F(Cbessarg, YPastTheOrderBound) {
    for (double n : {10001.0, 20000.0, 40000.0, -40000.0, 1e300}) {
        SCOPED_TRACE(n);
        cmplx v = one;
        EXPECT_EQ(tavotest::printed([&] { v = cbssly(cmplx(1, 1), n); }), tavotest::rangewarning("BESSY"));
        EXPECT_EQ(v.re, 0);
        EXPECT_EQ(v.im, 0);
    }
}

TEST_F(Cbessarg, Gam1AgainstMpmath) {
    worstcase w;
    for (const refrow &r : refs()["gam1"]) w.add(r.args, gam1(r.args[0]), r.vals[0], 4e-15, 1e-17);
    w.check("gam1");
    // exact zeros where 1/Gamma(1 + a) = 1
    EXPECT_EQ(gam1(0), 0);
    EXPECT_EQ(gam1(1), 0);
}

// Temme's series is convergent everywhere: just beyond |z| = 1, where the
// recurrence takes over, the two must agree for K_nu and K_(nu+1).
TEST_F(Cbessarg, SeriesAndRecurrenceAgreeAtTheSwitch) {
    for (const cmplx z : {cmplx(1.05, 0), cmplx(0.8, 0.7), cmplx(0, -1.1), cmplx(0.2, 1.3)}) {
        for (const double nu : {-0.5 + 1e-9, -0.2, 0.0, 1e-11, 0.37}) {
            SCOPED_TRACE(std::to_string(z.re) + "," + std::to_string(z.im) + " nu " + std::to_string(nu));
            const double rho = cabsv(z);
            cmplx t;
            crec(z.re / 2, z.im / 2, &t.re, &t.im);
            cmplx s0, s1, r0, r1;
            ckm(z, rho, t, nu, &s0, &s1);
            ckml(z, rho, t, nu, &r0, &r1);
            EXPECT_NEAR(s0.re, r0.re, 1e-13 * cabsv(r0));
            EXPECT_NEAR(s0.im, r0.im, 1e-13 * cabsv(r0));
            EXPECT_NEAR(s1.re, r1.re, 1e-13 * cabsv(r1));
            EXPECT_NEAR(s1.im, r1.im, 1e-13 * cabsv(r1));
        }
    }
}

TEST_F(Cbessarg, SmallKernels) {
    const double pi = 3.141592653589793;
    for (int i = -50; i <= 50; i++) {
        const double x = i / 100.0;
        SCOPED_TRACE(x);
        EXPECT_NEAR(sin0(x), std::sin(pi * x / 2), 3e-15);
        EXPECT_NEAR(cos0(x), std::cos(pi * x / 2), 3e-15);
        for (int16_t n = 0; n < 6; n++) {
            const cmplx e = cxp(n, x);
            EXPECT_NEAR(e.re, std::cos(pi * (n + x) / 2), 3e-15);
            EXPECT_NEAR(e.im, -std::sin(pi * (n + x) / 2), 3e-15);
        }
    }
    EXPECT_EQ(cxp(2, 0).re, -1);
    EXPECT_EQ(cxp(2, 0).im, 0);
    EXPECT_EQ(cxp(1, 0).re, 0);
    EXPECT_EQ(cxp(1, 0).im, -1);
    // crec scales: neither 1e300^2 nor 1e-300^2 is formed
    struct {
        double x, y, u, v;
    } const recs[] = {{2, 0, 0.5, 0}, {0, 4, 0, -0.25}, {3, 4, 0.12, -0.16}, {-4, 3, -0.16, -0.12},
                      {1e300, 1e300, 0.5e-300, -0.5e-300}, {1e-300, -1e-300, 0.5e300, 0.5e300}};
    for (const auto &c : recs) {
        double u, v;
        crec(c.x, c.y, &u, &v);
        EXPECT_NEAR(u, c.u, 1e-15 * std::fabs(c.u) + 1e-320);
        EXPECT_NEAR(v, c.v, 1e-15 * std::fabs(c.v) + 1e-320);
    }
}

}  // namespace
