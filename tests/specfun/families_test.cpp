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

// Each of the eight Kelvin functions relative to itself up to x = 1, where
// one part of a pair can be structurally small beside the other (ber_6(0.01)
// is 1e-5 of bei_6(0.01); BER(0.01, 6) gave -2.3e-5 for -7.75e-23, BEI(0.01,
// 5) -2.5e-8 for -1.84e-14, BERD(0.01, 6) 0.0138 for -6.2e-20, BER(0.001, 3)
// was 6% off), relative to the modulus of its pair beyond (KEI(27.89, 5) was
// 1.1e-5 off). ker and kei are not defined for x < 0.
TEST_F(Families, KelvinSmallXLargeOrders) {
    for (int c = 0; c < 8; ++c) {
        const bool kers = c == 2 || c == 3 || c == 6 || c == 7;
        worstcase w;
        for (const refrow &r : refs()["kelvin"]) {
            const double x = r.args[0], want = r.vals[size_t(c)];
            if (kers && x < 0) continue;
            const double got = kelvin(x, r.args[1], int16_t(-281 - c));
            const int p = c & ~1;
            const double scale = std::fabs(x) <= 1 ? std::fabs(want) : std::hypot(r.vals[size_t(p)], r.vals[size_t(p + 1)]);
            w.add(r.args, got, want, 0, 3e-14 * scale);
        }
        w.check((std::string("kelvin ") + std::to_string(c)).c_str());
    }
}

// At x = 0: the limits, after the report of the logarithm for ker and kei.
TEST_F(Families, KelvinAtZero) {
    nflterrs = 100;
    auto report = [](double x, double n, int16_t code) {
        matherrs = 0;
        return printed([&] { kelvin(x, n, code); });
    };
    const std::string logreport =
        "matherr: overflow error in log\n         arg = 0.000000e+00\n         return value: -1.797693e+308\n";
    EXPECT_EQ(report(0, 0, -283), logreport);
    EXPECT_EQ(report(0, 2, -288), logreport);
    EXPECT_EQ(report(0, 0, -281), "");
    matherrs = 0;
    nflterrs = 0;
    expectnear({
        {"ber_0(0)", [] { return kelvin(0, 0, -281); }, 1, 0, ""},
        {"bei_0(0)", [] { return kelvin(0, 0, -282); }, 0, 0, ""},
        {"ber_1'(0)", [] { return kelvin(0, 1, -285); }, -0.5 * std::sqrt(0.5), 1e-16, ""},
        {"bei_1'(0)", [] { return kelvin(0, 1, -286); }, 0.5 * std::sqrt(0.5), 1e-16, ""},
        {"ber_3(0)", [] { return kelvin(0, 3, -281); }, 0, 0, ""},
        {"ker_0(0)", [] { return kelvin(0, 0, -283); }, MAXPOS, 0, ""},
        {"kei_0(0)", [] { return kelvin(0, 0, -284); }, -0.7853981633974483, 0, ""},
        {"ker_0'(0)", [] { return kelvin(0, 0, -287); }, MAXNEG, 0, ""},
        {"kei_0'(0)", [] { return kelvin(0, 0, -288); }, 0, 0, ""},
        // ker_1 ~ -(1/x)/sqrt(2), kei_2 ~ 2/x^2, ker_2(0) = 1/2
        {"ker_1(0)", [] { return kelvin(0, 1, -283); }, MAXNEG, 0, ""},
        {"ker_1'(0)", [] { return kelvin(0, 1, -287); }, MAXPOS, 0, ""},
        {"kei_2(0)", [] { return kelvin(0, 2, -284); }, MAXPOS, 0, ""},
        {"ker_2(0)", [] { return kelvin(0, 2, -283); }, 0.5, 0, ""},
        // negative orders: (-1)^n
        {"ker_-1(0)", [] { return kelvin(0, -1, -283); }, MAXPOS, 0, ""},
    });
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

// WEBER(-9.9, 12.47) was 8.4e-5 off (help 1e-9 at 12), and where |nu|
// exceeds x the asymptotic series gave values 100 times too large: relative
// to the modulus |J + i E|.
TEST_F(Families, AngerWeberOrdersBeyondX) {
    auto mod = [](const refrow &r) { return std::hypot(r.vals[0], r.vals[1]); };
    against("angerweber", 0, [](const refrow &r) { return aw(r.args[0], r.args[1], -297); }, 4e-14, 0, mod);
    against("angerweber", 1, [](const refrow &r) { return aw(r.args[0], r.args[1], -298); }, 4e-14, 0, mod);
}

// CHU(3.75, 0, 1.42) was 6.5e-5 off (help 3e-7 for an integer b): psi to
// 1e-8 in the logarithmic series; with b = -5 and a = 9.1 the series gave
// 1.4e-4 for 1.4e-12; CHU(3.29, -1.05, 15.8) at the bound of Luke's
// approximation (the series, taken up to 100 times beyond it, gave -3.5e-4
// for 4.6e-5).
TEST_F(Families, TricomiUIntegerBAndLargeA) {
    against("chu", 0, [](const refrow &r) { return chu(r.args[0], r.args[1], r.args[2]); }, 2e-14);
}

// IERFC(24.4, 1) meets its help's 1e-13 (the 1.3e-4 reported came from a
// reference value, not from IERFC); IERFC(0.89, 200), where the forward
// recurrence lost 1e-2, comes from the backward one.
TEST_F(Families, RepeatedIntegralsOfErfcFarOut) {
    against("ierfc", 0, [](const refrow &r) { return ierfc(r.args[0], r.args[1]); }, 6e-14);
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

// weber: D_nu, D_nu', U(a, z), U'(a, z), V(a, z), V'(a, z) at both signs of
// z and orders up to 20, relative (exact zeros exactly).
TEST_F(Families, ParabolicCylinderFunctions) {
    for (int c = 0; c < 6; ++c) {
        worstcase w;
        for (const refrow &r : refs()["pcf"]) {
            const double want = r.vals[size_t(c)];
            w.add(r.args, weber(r.args[0], r.args[1], int16_t(-275 - c)), want, 0, 2e-13 * std::fabs(want) + 1e-300);
        }
        w.check((std::string("weber ") + std::to_string(-275 - c)).c_str());
    }
    // D_nu(0) = sqrt(pi) 2^(nu/2)/gamma((1 - nu)/2): D_2(0) = -1, D_1(0) = 0;
    // D_nu'(0) = -sqrt(pi) 2^((nu+1)/2)/gamma(-nu/2): D_1'(0) = 1
    expectnear({
        {"D_2(0)", [] { return weber(0, 2, -275); }, -1, 1e-15, ""},
        {"D_1(0)", [] { return weber(0, 1, -275); }, 0, 0, ""},
        {"D_1'(0)", [] { return weber(0, 1, -276); }, 1, 1e-15, ""},
        {"D_1'(z), not only at 0", [] { return weber(1.5, 1, -276); }, (1 - 1.5 * 1.5 / 2) * std::exp(-1.5 * 1.5 / 4), 1e-15, ""},
        {"another code", [] { return weber(1.5, 1, -281); }, 0, 0, ""},
    });
}

// F(x)/x by its rational forms: about 1 at 0 (the ratio of the constant
// terms as they came), continuous at 2.5, 3.5 and 5 to their accuracy.
TEST_F(Families, DawsonOverX) {
    against("dawsonx", 0, [](const refrow &r) { return dawsonx(r.args[0]); }, 3e-9);
    EXPECT_EQ(dawsonx(0), 10832.6558873 / 10832.6558772);
    EXPECT_EQ(dawsonx(-3), dawsonx(3));
    EXPECT_EQ(dawsonx(1e200), 0);
}

// Lerch's series for x < 0; x >= 0, where it diverges, and s <= -1 are
// refused.
TEST_F(Families, FermiDirac) {
    against("fermi", 0, [](const refrow &r) { return fermi(r.args[0], r.args[1]); }, 3e-5);
    expectcalls({
        {"x = 0", [] { return fermi(0, 1); }, 0, rangewarning("FERMI")},
        {"x > 0", [] { return fermi(0.5, 1); }, 0, rangewarning("FERMI")},
        {"s = -1", [] { return fermi(-1, -1); }, 0, rangewarning("FERMI")},
    });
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
