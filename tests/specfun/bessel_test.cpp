// The Bessel family of real order against the mpmath tables of
// data/bessel_ref.txt (30 digits; made by data/mkbessel.py): J, Y, I, K of
// real order across every switch of their routes, the Airy, Kelvin, Anger
// and Weber functions, the spherical functions, P_l^m, the order
// derivatives, the Struve functions and the Bessel integrals. Each check
// states its tolerance as rtol |ref| + atol and prints the worst case; the
// figures are those quoted in the routines' headers.
#include <gtest/gtest.h>

#include <cmath>

#include "refblocks.h"
#include "specfun/airy.h"
#include "specfun/angerweber.h"
#include "specfun/besselik.h"
#include "specfun/besseljy.h"
#include "specfun/kelvin.h"
#include "specfun/orderderiv.h"
#include "specfun/spherical.h"
#include "specfun/sfcommon.h"
#include "specfun/struve.h"
#include "testenv.h"

using namespace tavo;
using tavotest::refrow;
using tavotest::worstcase;

namespace {

const tavotest::refblocks &refs() {
    static const tavotest::refblocks r("specfun/data/bessel_ref.txt");
    return r;
}

class BesselAccuracy : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

using keepfn = bool (*)(const std::vector<double> &);

// Compares column col of a block with f over the rows that keep selects.
template <class F>
void against(const char *block, size_t col, F f, double rtol, double atol, keepfn keep = nullptr) {
    worstcase w;
    for (const refrow &r : refs()[block]) {
        if (keep && !keep(r.args)) continue;
        w.add(r.args, f(r.args), r.vals[col], rtol, atol);
    }
    w.check(block);
}

bool isint(double v) { return std::fabs(v - std::round(v)) < 1e-14; }
bool integerorder(const std::vector<double> &a) { return isint(a[1]); }
bool otherorder(const std::vector<double> &a) { return !isint(a[1]); }

}  // namespace

TEST_F(BesselAccuracy, JAndYOfOrdersThatAreNotIntegers) {
    // absolute in units of the size of the functions, sqrt(2/(pi x)), near their zeros
    against("besselj", 0, [](auto &a) { return bessjn(a[0], a[1]); }, 3e-13, 3e-15, otherorder);
    against("bessely", 0, [](auto &a) { return bessyn(a[0], a[1]); }, 3e-13, 3e-15, otherorder);
}

TEST_F(BesselAccuracy, JAndYOfIntegerOrdersFromTheOrderZeroAndOneApproximations) {
    against("besselj", 0, [](auto &a) { return bessjn(a[0], a[1]); }, 1e-6, 3e-8, integerorder);
    against("bessely", 0, [](auto &a) { return bessyn(a[0], a[1]); }, 1e-6, 3e-8, integerorder);
    // J of a whole order where it oscillates, against max(|J|, 1e-3 of the
    // modulus sqrt(J^2 + Y^2)): 3.6e-7 at BESSJ(85.55502391350545, 3), the
    // worst of a sweep (the help's figure)
    worstcase w;
    for (const refrow &r : refs()["besseljint"]) {
        const double j = r.vals[0], scale = std::max(std::fabs(j), 1e-3 * std::hypot(j, r.vals[1]));
        w.add(r.args, bessjn(r.args[0], r.args[1]) / scale, j / scale, 0, 4e-7);
    }
    w.check("besseljint, of max(|J|, 1e-3 of the modulus)");
}

TEST_F(BesselAccuracy, IAndKOfOrdersThatAreNotIntegers) {
    against("besseli", 0, [](auto &a) { return bessin(a[0], a[1]); }, 5e-13, 0, otherorder);
    against("besselk", 0, [](auto &a) { return besskn(a[0], a[1]); }, 1e-13, 0, otherorder);
}

TEST_F(BesselAccuracy, IAndKOfIntegerOrders) {
    against("besseli", 0, [](auto &a) { return bessin(a[0], a[1]); }, 6e-7, 0, integerorder);
    against("besselk", 0, [](auto &a) { return besskn(a[0], a[1]); }, 3e-7, 0, integerorder);
}

// Orders are counted in 16 bits on the integer, half and third routes: one
// beyond 10000 in size (or not a number) warns and gives 0, where it was
// converted out of range (the most negative number, as Y of order 2 at 0
// gives, taken as an order).
TEST_F(BesselAccuracy, OrdersBeyondTheRangeWarnAndGiveZero) {
    const double nan = std::nan("");
    tavotest::expectcalls({
        {"J of order 40000", [] { return bessjn(1, 40000); }, 0, tavotest::rangewarning("BESSJ")},
        {"Y of the most negative order", [] { return bessyn(0, -1.7976931348623157e308); }, 0,
         tavotest::rangewarning("BESSY")},
        {"I of order -20000.5", [] { return bessin(2, -20000.5); }, 0, tavotest::rangewarning("BESSI")},
        {"K of a third beyond", [] { return besskn(2, 10000 + 1.0 / 3); }, 0, tavotest::rangewarning("BESSK")},
        {"J of no order", [nan] { return bessjn(1, nan); }, 0, tavotest::rangewarning("BESSJ")},
        {"J of order 10000 itself", [] { return bessjn(0, 10000); }, 0, ""},
    });
}

// sin(pi x) and cos(pi x) next to the integers and half-integers, and of
// doubles that are integers, against mpmath (block sincospi of
// data/endsref.txt, made by data/mkends.py), within 2 units in the last
// place: the reduction to [-1, 1] left pi r beside pi next to an odd
// integer and gave 1e-4 of sin(pi x) at x = 7 + 1e-12.
TEST_F(BesselAccuracy, SinCosPiNextToIntegers) {
    static const tavotest::refblocks ends("specfun/data/endsref.txt");
    worstcase ws, wc;
    for (const refrow &r : ends["sincospi"]) {
        double s = 1, c = 1;
        sincospi(r.args[0], &s, &c);
        ws.add(r.args, s, r.vals[0], 4.5e-16, 1e-320);
        wc.add(r.args, c, r.vals[1], 4.5e-16, 1e-320);
    }
    ws.check("sin(pi x)");
    wc.check("cos(pi x)");
}

TEST_F(BesselAccuracy, AiryFunctionsAndDerivatives) {
    // below -8 and beyond 8 the phase and the exponent c = 2/3 |x|^1.5 are
    // formed in double-double (rounded, they carried c eps); below -1
    // absolute (the functions oscillate)
    keepfn middle = [](const std::vector<double> &a) { return a[0] >= -1; };
    keepfn below = [](const std::vector<double> &a) { return a[0] < -1; };
    for (size_t c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        auto f = [c](auto &a) { return c == 0 ? airy(a[0]) : c == 1 ? bairy(a[0]) : airyderiv(a[0], int16_t(c - 2)); };
        against("airy", c, f, 1e-14, 0, middle);
        against("airy", c, f, 0, c < 2 ? 5e-15 : 5e-14, below);
    }
}

TEST_F(BesselAccuracy, AiryIntegralsToTheirSeriesAndOneAsymptoticTerm) {
    // for x < 0 the routines give the integral from x to 0
    auto sgn = [](double x) { return x < 0 ? -1.0 : 1.0; };
    against("airyint", 0, [&](auto &a) { return sgn(a[0]) * Airyint(a[0]); }, 3e-3, 3e-3);
    against("airyint", 1, [&](auto &a) { return sgn(a[0]) * Bairyint(a[0]); }, 3e-2, 3e-3);
}

TEST_F(BesselAccuracy, KelvinFunctions) {
    // the power series of order n up to 2 (ker, kei) and 10 (ber, bei), the
    // continued fractions of K and I at x e^(pi i/4) beyond
    for (int c = 0; c < 8; ++c) {
        SCOPED_TRACE(c);
        // (absolute up to the moduli, 1e6 at 25: near the zeros)
        against("kelvin", size_t(c), [c](auto &a) { return kelvin(a[0], a[1], int16_t(-281 - c)); }, 2e-14, 1e-9);
    }
}

TEST_F(BesselAccuracy, AngerAndWeber) {
    // the series up to 6 (it cancels e^6/6 there), the asymptotic series or
    // the quadrature beyond
    against("angerweber", 0, [](auto &a) { return aw(a[0], a[1], -297); }, 0, 2e-14);
    against("angerweber", 1, [](auto &a) { return aw(a[0], a[1], -298); }, 0, 2e-14);
}

TEST_F(BesselAccuracy, LegendreAndSpherical) {
    against("aleg", 0, [](auto &a) { return aleg(a[0], int16_t(a[1]), int16_t(a[2])); }, 1e-13, 1e-14);
    against("spherical", 0, [](auto &a) { return spbjn(a[0], a[1]); }, 1e-13, 1e-15);
    against("spherical", 1, [](auto &a) { return spbyn(a[0], a[1]); }, 1e-12, 1e-15);
    against("spherical", 2, [](auto &a) { return spbin(a[0], a[1]); }, 1e-12, 1e-15);
    against("spherical", 3, [](auto &a) { return spbkn(a[0], a[1]); }, 1e-12, 1e-15);
}

// The derivatives in the order against mpmath: the rows of bessel_ref.txt
// (x to 15) and the wide grid of orderderiv_ref.txt (|nu| to 100 and x from
// 1e-3 to 100, rows to 1000; made by data/mkorderderiv.py). J' and Y' where
// they oscillate (nu <= x, negative orders) relative to their modulus
// sqrt(J'^2 + Y'^2), elsewhere relative; I' and K' relative. A value beyond
// the doubles is MAXPOS with its sign (after the overflow report), one far
// below them 0.
TEST_F(BesselAccuracy, OrderDerivatives) {
    static const tavotest::refblocks wide("specfun/data/orderderiv_ref.txt");
    using derivfn = double (*)(double, double);
    const derivfn fns[4] = {bessjdn, bessydn, bessidn, besskdn};
    const char *names[4] = {"J'", "Y'", "I'", "K'"};
    constexpr double tol = 2e-13;
    for (size_t c = 0; c < 4; ++c) {
        worstcase w;
        for (const char *block : {"orderderiv", "orderderiv_wide"}) {
            for (const refrow &r : (std::string(block) == "orderderiv" ? refs() : wide)[block]) {
                const double x = r.args[0], nu = r.args[1], want = r.vals[c], got = fns[c](x, nu);
                if (std::isinf(want)) {
                    EXPECT_EQ(got, std::copysign(MAXPOS, want)) << names[c] << " at " << x << ", " << nu;
                    continue;
                }
                if (std::fabs(want) < 1e-290) {
                    EXPECT_LE(std::fabs(got), 1e-290) << names[c] << " at " << x << ", " << nu;
                    continue;
                }
                const double modulus = c < 2 && nu <= x ? std::hypot(r.vals[0], r.vals[1]) : 0.0;
                w.add(r.args, got, want, tol, tol * modulus);
            }
        }
        w.check(names[c]);
    }
}

TEST_F(BesselAccuracy, StruveAndBesselIntegrals) {
    // the asymptotic series of H - Y and L - I just above 10 keep 3e-5
    against("struve", 0, [](auto &a) { return struveh0(a[0]); }, 3e-5, 1e-8);
    against("struve", 1, [](auto &a) { return struveh1(a[0]); }, 1e-5, 1e-8);
    against("struve", 2, [](auto &a) { return struvel0(a[0]); }, 3e-7, 0);
    against("struve", 3, [](auto &a) { return struvel1(a[0]); }, 3e-7, 0);
    // the integrals no longer through the Struve functions for x > 0
    against("besselint", 0, [](auto &a) { return ibessj0(a[0]); }, 0, 4e-15);
    against("besselint", 1, [](auto &a) { return ibessy0(a[0]); }, 0, 4e-15);
    against("besselint", 2, [](auto &a) { return ibessk0(a[0]); }, 0, 4e-15);
    against("besselint", 3, [](auto &a) { return ibessi0(a[0]); }, 2e-15, 0);
}
