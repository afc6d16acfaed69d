// The reproducers of the mended faults with their neighbours, one table per
// family (data/families_ref.txt, mpmath at 50 digits, made by
// data/mkfamilies.py): small x and large orders of the Kelvin functions,
// the integrals of the Bessel functions near 10 and beyond, the Anger and
// Weber functions where |nu| is not small beside x, U with an integer b and
// a large a, i^n erfc far out, Ai up to its underflow; and the routines built
// on U, Dawson's integral, Lerch's series and J_n: the parabolic cylinder
// functions, F(x)/x, the Fermi-Dirac integral and the integrals of J_n,
// J_n(t)/t and their kin, with their edge cases.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/fptrap.h"
#include "refblocks.h"
#include "specfun/airy.h"
#include "specfun/angerweber.h"
#include "specfun/besseljy.h"
#include "specfun/chebfns.h"
#include "specfun/kelvin.h"
#include "specfun/pochchu.h"
#include "specfun/sfcommon.h"
#include "specfun/struve.h"
#include "specfun/zeta.h"
#include "testenv.h"

using namespace tavo;
using tavotest::expectcalls;
using tavotest::expectnear;
using tavotest::printed;
using tavotest::rangewarning;
using tavotest::refrow;
using tavotest::worstcase;

namespace {

const tavotest::refblocks &refs() {
    static const tavotest::refblocks r("specfun/data/families_ref.txt");
    return r;
}

class Families : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

// Column col of every row of a block against f, within rtol times the
// scale that scale gives the row (its own value when null) plus atol.
void against(const char *block, size_t col, const std::function<double(const refrow &)> &f, double rtol,
             double atol = 0, const std::function<double(const refrow &)> &scale = nullptr) {
    worstcase w;
    for (const refrow &r : refs()[block]) {
        const double want = r.vals[col];
        w.add(r.args, f(r), want, 0, rtol * (scale ? scale(r) : std::fabs(want)) + atol);
    }
    w.check((std::string(block) + " " + std::to_string(col)).c_str());
}

// IBESSJ0 at 10.047 was 1.3e-5 off, IBESSY0 at 10.459 8.3e-6 (help 1e-8):
// the Struve functions' asymptotic series at its smallest term; IBESSI0(100)
// was 100 times too large, IBESSI0(40) 39 times, IBESSI0(10) 3e-3 off: L1 I0
// - L0 I1 cancelled I0^2 to I0. Both sides of 2 and 40.
TEST_F(Families, IntegralsOfBesselFunctions) {
    against("besselint", 0, [](const refrow &r) { return ibessj0(r.args[0]); }, 0, 3e-15);
    against("besselint", 1, [](const refrow &r) { return ibessy0(r.args[0]); }, 0, 3e-15);
    against("besselint", 2, [](const refrow &r) { return ibessk0(r.args[0]); }, 0, 3e-15);
    // odd: the integral of J0 from 0 to -x is -that to x
    against("besselintneg", 0, [](const refrow &r) { return ibessj0(r.args[0]); }, 0, 3e-15);
    against("besseli0int", 0, [](const refrow &r) { return ibessi0(r.args[0]); }, 3e-15);
    double r = -1;
    EXPECT_EQ(printed([&] { r = ibessi0(-1); }), rangewarning("IBESSI0"));
    EXPECT_EQ(r, 0);
    EXPECT_EQ(ibessj0(0), 0);
    EXPECT_EQ(ibessk0(0), 0);
    // beyond 713 the integral of I0 overflows: the report of the exponential
    nflterrs = 100;
    matherrs = 0;
    EXPECT_NE(printed([&] { r = ibessi0(720); }).find("overflow error in exp"), std::string::npos);
    EXPECT_EQ(r, MAXPOS);
}

// AIRY(95) gave 0 for 7.37e-270, and every x from 92.6 to 104; below -8
// relative to the modulus of Ai and Bi.
TEST_F(Families, AiryUpToItsUnderflow) {
    for (size_t c = 0; c < 4; ++c)
        against("airy", c, [c](const refrow &r) {
            const double x = r.args[0];
            return c == 0 ? airy(x) : c == 1 ? bairy(x) : airyderiv(x, int16_t(c - 2));
        }, 1e-14, 0, [c](const refrow &r) {
            const size_t p = c & 2;
            return r.args[0] >= -1 ? std::fabs(r.vals[c]) : std::hypot(r.vals[p], r.vals[p + 1]);
        });
    // the last x with Ai(x) >= MINPOS is about 103.89; beyond, 0 without a message
    double v = 1;
    EXPECT_EQ(printed([&] { v = airy(103.9); }), "");
    EXPECT_EQ(v, 0);
    EXPECT_GE(airy(103.89), MINPOS);
}

// The integrals of J_n and J_n(t)/t from 0 to x (their Neumann sums over
// BESSJ's J_k: 2.8e-9 absolute at worst), of (I0(t) - 1)/t and (1 - J0(t))/t
// from 0 to x and of Y0(t)/t and K0(t)/t from x to infinity, by series cut
// at 3e-7 and tables of 7 digits: 4.1e-5 relative beyond 5 for the first
// (the table's own accuracy), 1e-8 for the second, 4e-8 absolute for the
// third at 10, 8.5e-6 relative for the last at 5.
TEST_F(Families, IntegralsOfJnAndKin) {
    against("besselintn", 0, [](const refrow &r) { return ibessjn(r.args[0], r.args[1]); }, 0, 5e-9);
    worstcase w;
    for (const refrow &r : refs()["besselintn"])
        if (r.args[1] >= 1) w.add(r.args, ibessjnox(r.args[0], r.args[1]), r.vals[1], 0, 5e-9);
    w.check("ibessjnox");
    against("besselintx", 0, [](const refrow &r) { return ibessi0m1ox(r.args[0]); }, 5e-5);
    against("besselintx", 1, [](const refrow &r) { return ibessj0m1ot(r.args[0]); }, 2e-8);
    against("besselintx", 2, [](const refrow &r) { return ibessy0ox(r.args[0]); }, 0, 5e-8);
    against("besselintx", 3, [](const refrow &r) { return ibessk0ox(r.args[0]); }, 1e-5);
    // the edge cases: order 0 refused, 0 at x = 0, J_n(t)/t for n = 2 is
    // 1/2 - J1(x)/x
    expectcalls({
        {"ibessjnox order 0", [] { return ibessjnox(2, 0); }, 0, rangewarning("IBESSJOXI")},
        {"ibessjnox order 0.4 rounds to 0", [] { return ibessjnox(2, 0.4); }, 0, rangewarning("IBESSJOXI")},
        {"ibessjnox(0, 3)", [] { return ibessjnox(0, 3); }, 0, ""},
    });
    for (double x : {0.5, 3.0, 17.5}) EXPECT_NEAR(ibessjnox(x, 2), 0.5 - bessj1(x) / x, 1e-16) << x;
    // n = 1: 1 - J0; the order rounds to the nearest integer
    EXPECT_EQ(ibessjn(3, 1), 1 - bessj0(3));
    EXPECT_EQ(ibessjn(3, 2.4), ibessjn(3, 2));
}

}  // namespace
