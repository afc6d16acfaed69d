// The complex value's argument, polar form and square root (its branch, and
// its accuracy against mpmath: data/cref.txt, made by data/mkrefs.py), and
// ABS of a two-element matrix.
#include <gtest/gtest.h>

#include <cmath>

#include "complex/cmplx.h"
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

// Checks the conventions for complex values on hand-worked cases with exact or near-exact
// comparison, then runs the square root over a reference table. The fixture sets up the workspace
// before each test. The table test collects its errors in one worstcase and judges them after the
// last row.
constexpr double EPS = 2.220446049250313e-16;
constexpr double PI = 3.141592653589793;

class CmplxTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

TEST_F(CmplxTest, Argument) {
    // The cut belongs to the upper side: -1 gives +pi, while -1 - i gives -3pi/4. Zero has
    // argument 0 by convention.
    EXPECT_EQ(cargTAVO(mone), PI);
    EXPECT_EQ(cargTAVO(cmplx(0, -2)), -PI / 2);
    EXPECT_EQ(cargTAVO(cmplx(-1, -1)), -3 * PI / 4);
    EXPECT_EQ(cargTAVO(czero), 0.0);
    // Polar form travels in a cmplx too, with the modulus in re and the angle in im.
    expectc(crectpol(mone), cmplx(1, PI));
    cmplx p = cpolrect(cmplx(2, PI / 2));
    EXPECT_EQ(p.re, 2 * std::cos(PI / 2));  // twice the cosine of the double nearest pi/2
    EXPECT_NE(p.re, 0.0);
    EXPECT_EQ(p.im, 2.0);
}

// The root returned has im >= 0, so it isn't always the principal one: 3 - 4i gives -2 + i, not 2
// - i.
TEST_F(CmplxTest, SquareRootInTheUpperHalfPlane) {
    struct {
        const char *id;
        cmplx z, want;
    } cases[] = {
        {"positive", cmplx(4, 0), cmplx(2, 0)},      {"negative", cmplx(-4, 0), cmplx(0, 2)},
        {"up", cmplx(0, 2), cmplx(1, 1)},            {"down", cmplx(0, -2), cmplx(-1, 1)},
        {"fourth quadrant", cmplx(3, -4), cmplx(-2, 1)}, {"zero", czero, czero},
        {"third quadrant", cmplx(-3, -4), cmplx(-1, 2)},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        expectc(csqrtTAVO(c.z), c.want, 4 * EPS * 2);
    }
}

TEST_F(CmplxTest, AbsOfATwoElementMatrix) {
    harrayptr row = newharray(1, 2), col = newharray(2, 1), three = newharray(1, 3);
    // Elements start at slot 1.
    hslots(row.get())[1] = 3, hslots(row.get())[2] = 4;
    hslots(col.get())[1] = 3, hslots(col.get())[2] = 4;
    EXPECT_EQ(KWOcabsf(row.get()), 5.0);
    EXPECT_EQ(KWOcabsf(col.get()), 5.0);
    EXPECT_EQ(abandons([&] { KWOcabsf(three.get()); }), "##Error: Incorrect row/col shape of an argument of ABS\n\n");
}

TEST_F(CmplxTest, SquareRootAgainstMpmath) {
    refblocks ref("complex/data/cref.txt");
    worstcase s;
    for (const tavotest::refrow &r : ref["csqrt"]) {
        cmplx v = csqrtTAVO(cmplx(r.args[0], r.args[1]));
        double m = std::hypot(r.vals[0], r.vals[1]);
        // The bound scales with the root's modulus, since a part near zero can't be held to its
        // own size.
        s.add(r.args, v.re, r.vals[0], 0, 4 * EPS * m);
        s.add(r.args, v.im, r.vals[1], 0, 4 * EPS * m);
    }
    s.check("csqrtTAVO");
}

}  // namespace
