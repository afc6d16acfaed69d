// The library routines that no built-in reaches: the cubic solver, the
// functions built on M and U against their polynomials and closed forms,
// and the complete elliptic integrals against mpmath (ellipk, ellipe).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "complex/celem.h"
#include "complex/cmplx.h"
#include "complex/cmufns.h"
#include "complex/kummer.h"
#include "refblocks.h"
#include "testenv.h"

using namespace tavo;
using tavotest::abandons;

namespace {

class CMuFns : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

bool near(cmplx v, cmplx want, double tol) { return cabsv(csub(v, want)) <= tol * std::max(cabsv(want), 1.0); }

TEST_F(CMuFns, Cubics) {
    double r[3];
    // three real roots: d = -4/27 (the reduced cubic's q^2 + 4 P^3)
    EXPECT_EQ(cubic(-6, 11, -6, &r[0], &r[1], &r[2]), 0);
    std::sort(r, r + 3);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(r[k], k + 1, 1e-12);
    // x^3 - 1: P = 0, the real root first, then the pair
    EXPECT_EQ(cubic(0, 0, -1, &r[0], &r[1], &r[2]), 1);
    EXPECT_NEAR(r[0], 1, 1e-15);
    EXPECT_NEAR(r[1], -0.5, 1e-15);
    EXPECT_NEAR(std::fabs(r[2]), std::sqrt(3.0) / 2, 1e-15);
    // a triple root
    EXPECT_EQ(cubic(-3, 3, -1, &r[0], &r[1], &r[2]), 0);
    for (double v : r) EXPECT_NEAR(v, 1, 1e-15);
    // complex coefficients: (x - i)(x - 2)(x + 1 + i)
    const cmplx z1 = plusi, z2 = cmplx(2, 0), z3 = cmplx(-1, -1);
    const cmplx a = cneg(cadd(cadd(z1, z2), z3));
    const cmplx b = cadd(cadd(cmult(z1, z2), cmult(z1, z3)), cmult(z2, z3));
    const cmplx c = cneg(cmult(cmult(z1, z2), z3));
    cmplx x[3], d;
    EXPECT_EQ(ccubic(a, b, c, &x[0], &x[1], &x[2], &d), 0);
    for (cmplx want : {z1, z2, z3})
        EXPECT_TRUE(std::any_of(x, x + 3, [&](cmplx v) { return near(v, want, 1e-9); }))
            << want.re << " " << want.im;
}

TEST_F(CMuFns, FunctionsOnMAndU) {
    const cmplx x = cmplx(1, 1), a = cmplx(0.5, 0);
    EXPECT_TRUE(near(cpochhammer(x, 0), one, 0));
    EXPECT_TRUE(near(cpochhammer(x, 1), x, 0));
    EXPECT_TRUE(near(cpochhammer(x, 3), cmult(x, cmult(rcadd(1, x), rcadd(2, x))), 1e-15));
    EXPECT_TRUE(near(cpochhammer(x, -2), x, 0));
    EXPECT_TRUE(near(claguerre(x, 0, a), one, 1e-15));
    EXPECT_TRUE(near(claguerre(x, 1, a), csub(rcadd(1, a), x), 1e-14));
    EXPECT_TRUE(near(claguerre(x, 3.4, a), cmplx(-1.85416666666667, -1.20833333333333), 1e-13));
    const cmplx x2 = cmult(x, x);
    EXPECT_TRUE(near(chermite(x, 2), rcadd(-1, x2), 1e-14));
    EXPECT_TRUE(near(chermite(x, 4), rcadd(3, csub(cmult(x2, x2), rcmult(6, x2))), 1e-14));
    EXPECT_TRUE(near(chermite(x, 3), cmplx(-5, -1), 1e-14));
    EXPECT_TRUE(near(chermite(x, 1.999995), rcadd(-1, x2), 1e-14));
    EXPECT_TRUE(near(charlier(x, 1, cmplx(2, 0.5)), cdiv(csub(cmplx(2, 0.5), x), cpowTAVO(x, cmplx(0.5, 0))), 1e-14));
    EXPECT_TRUE(near(bateman(cmplx(2, 1), czero), cexpTAVO(cmplx(-2, -1)), 1e-14));
    // Cunningham with alpha = 0 (m = 2n): e^-x
    EXPECT_TRUE(near(cunningham(x, one, cmplx(2, 0)), cexpTAVO(cneg(x)), 1e-14));
    // Toronto T(m, n, r) with m = 2n + 1, n = 0: e^-r^2 Gamma(1) M(1, 1, r^2) = 1
    EXPECT_TRUE(near(torontof(cmplx(0.7, 0.2), one, czero), one, 1e-13));
    const std::pair<std::function<void()>, const char *> refused[] = {
        {[] { chermite(one, 2.00002); }, "HERMITE"},
        {[] { charlier(one, 2.7, one); }, "CHARLIER"},
        {[] { chermite(one, -1); }, "HERMITE"}};
    for (const auto &[f, label] : refused)
        EXPECT_NE(abandons(f).find(std::string(label) + ": argument out of range"), std::string::npos) << label;
}

TEST_F(CMuFns, EllipticIntegrals) {
    const double halfpi = 1.5707963267948966;
    EXPECT_TRUE(near(cce1(czero), cmplx(halfpi, 0), 1e-15));
    EXPECT_TRUE(near(cce2(czero), cmplx(halfpi, 0), 1e-15));
    // mpmath ellipk(m), ellipe(m) with m = k^2
    EXPECT_TRUE(near(cce1(cmplx(0.5, 0)), cmplx(1.6857503548126, 0), 1e-12));
    EXPECT_TRUE(near(cce2(cmplx(0.5, 0)), cmplx(1.46746220933943, 0), 1e-12));
    EXPECT_TRUE(near(cce1(cmplx(0.3, 0.4)), cmplx(1.53357671121517, 0.0856592412963945), 1e-12));
    EXPECT_TRUE(near(cce2(cmplx(0.3, 0.4)), cmplx(1.60178710551149, -0.0915172859913428), 1e-12));
    for (cmplx k : {cmplx(halfpi, 0), one, mone})
        EXPECT_NE(abandons([k] { cce1(k); }).find("CCE1: argument out of range"), std::string::npos);
}

}  // namespace
