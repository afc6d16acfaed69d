// The complex value and its arithmetic: the special cases of the division,
// the small operations, and the accuracy of the quotient, product and
// modulus against mpmath (data/cmplxref.txt, made by data/mkcmplx.py).
#include <gtest/gtest.h>

#include <cmath>

#include "core/cmplx.h"
#include "core/memory.h"
#include "cmplxcheck.h"
#include "refblocks.h"
#include "testenv.h"

using namespace tavo;
using tavotest::abandons;
using tavotest::expectc;
using tavotest::refblocks;
using tavotest::worstcase;

namespace {

// Checks complex arithmetic in two ways: against hand-worked values, and against reference rows
// read from a data file. The fixture sets up the workspace before each test. The hand-worked tests
// compare results directly, while the reference test feeds every row into error accumulators and
// judges them only after the loops. EPS, the spacing of doubles just above 1, scales the
// tolerances.
constexpr double EPS = 2.220446049250313e-16;

class CoreCmplxTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

TEST_F(CoreCmplxTest, DivisionAndItsSpecialCases) {
    EXPECT_EQ(abandons([] { cdiv(cmplx(1, 1), czero); }), "##Error: complex division by zero\n");
    // A zero dividend does not excuse a zero divisor: 0/0 gives the same report, although 0/5i in
    // the table below is plain zero.
    EXPECT_EQ(abandons([] { cdiv(czero, czero); }), "##Error: complex division by zero\n");
    // The last two rows rule out forming |w|^2 directly: 1e300 squared overflows to infinity and
    // 1e-300 squared underflows to 0, yet both quotients are ordinary numbers. In the tie row,
    // 1/(1+i) = (1-i)/2.
    struct {
        const char *id;
        cmplx z, w, want;
    } cases[] = {
        {"zero dividend", czero, cmplx(0, 5), czero},
        {"imaginary divisor", cmplx(1, 2), cmplx(0, 2), cmplx(1, -0.5)},
        {"real divisor", cmplx(1, 2), cmplx(2, 0), cmplx(0.5, 1)},
        {"tie takes the first branch", cmplx(1, 0), cmplx(1, 1), cmplx(0.5, -0.5)},
        {"no overflow in |w|^2", cmplx(1e300, 1e300), cmplx(1e300, 1e300), one},
        {"no underflow in |w|^2", cmplx(1e-300, 0), cmplx(1e-300, 1e-300), cmplx(0.5, -0.5)},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        expectc(cdiv(c.z, c.w), c.want, EPS);
    }
    expectc(rcdiv(2, plusi), cmplx(0, -2));
    expectc(rcdiv(1, cmplx(3, 4)), cmplx(0.12, -0.16), 1e-17);
    expectc(crdiv(cmplx(3, -6), 3), cmplx(1, -2));
}

TEST_F(CoreCmplxTest, SmallOperations) {
    cmplx c = conjg(one);
    // The conjugate of 1+0i has imaginary part -0, which only the sign bit reveals; ceq still
    // finds it equal to one.
    EXPECT_TRUE(std::signbit(c.im));
    EXPECT_EQ(ceq(c, one), 1);
    EXPECT_EQ(ceq(plusi, minusi), 0);
    expectc(cneg(cmplx(1, -2)), cmplx(-1, 2));
    expectc(cadd(cmplx(1, 2), cmplx(3, 4)), cmplx(4, 6));
    expectc(csub(cmplx(1, 2), cmplx(3, 5)), cmplx(-2, -3));
    expectc(rcadd(2, cmplx(1, 2)), cmplx(3, 2));
    expectc(rcmult(2, cmplx(1, -2)), cmplx(2, -4));
    expectc(cmult(plusi, plusi), mone);
    // each product rounded by itself: (1 + e)(1 - e) - e^2 keeps the e^2
    // that a fused multiply-add would lose or keep differently
    double e = std::ldexp(1.0, -30);
    cmplx m = cmult(cmplx(1 + e, e), cmplx(1 - e, e));
    EXPECT_EQ(m.re, (1 + e) * (1 - e) - e * e);
    EXPECT_EQ(cabsv(cmplx(3, 4)), 5.0);
    EXPECT_EQ(cabsv(cmplx(0, -7)), 7.0);
    EXPECT_EQ(cabsv(czero), 0.0);
    // Squaring 1e300 would overflow, so the modulus has to be formed without the plain sum of
    // squares.
    EXPECT_DOUBLE_EQ(cabsv(cmplx(1e300, 1e300)), 1e300 * std::sqrt(2.0));
    cmplx *v = alloccmplx(4);
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(ceq(v[k], czero));
    xfree(v);
}

TEST_F(CoreCmplxTest, AccuracyAgainstMpmath) {
    refblocks ref("core/data/cmplxref.txt");
    worstcase q, p, a;
    for (const tavotest::refrow &r : ref["cdivmult"]) {
        // A row holds z then w as real and imaginary pairs; its values are the quotient, then the
        // product.
        cmplx z = cmplx(r.args[0], r.args[1]), w = cmplx(r.args[2], r.args[3]);
        cmplx d = cdiv(z, w), m = cmult(z, w);
        // each part within a few units of the larger part
        double qs = std::hypot(r.vals[0], r.vals[1]), ps = std::hypot(r.vals[2], r.vals[3]);
        q.add(r.args, d.re, r.vals[0], 0, 3 * EPS * qs);
        q.add(r.args, d.im, r.vals[1], 0, 3 * EPS * qs);
        // The real part is a difference that can cancel, as in (1+i)(1+i) where 1 - 1 = 0, so the
        // bound scales with the modulus of the product.
        p.add(r.args, m.re, r.vals[2], 0, 2 * EPS * ps);
        p.add(r.args, m.im, r.vals[3], 0, 2 * EPS * ps);
    }
    for (const tavotest::refrow &r : ref["cabs"]) a.add(r.args, cabsv(cmplx(r.args[0], r.args[1])), r.vals[0], 2 * EPS, 0);
    q.check("cdiv");
    p.check("cmult");
    a.check("cabsv");
}

}  // namespace
