// The sequences of J and Y of real order (besj, besy) and the uniform
// expansion behind them (asyjy), against the mpmath tables of
// data/turning_ref.txt (50 digits; made by data/mkturning.py). Errors are
// relative, and where x lies beyond the order (J and Y oscillate) absolute
// in units of the pair's size sqrt(J^2 + Y^2), so that a value near a zero
// is judged by the digits it keeps of that size.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "refblocks.h"
#include "specfun/besseljy.h"
#include "testenv.h"
#include "worstat.h"

using namespace tavo;
using tavotest::refrow;
using tavotest::worst;

namespace {

const tavotest::refblocks &refs() {
    static const tavotest::refblocks r("specfun/data/turning_ref.txt");
    return r;
}

class BesselUniform : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

// The error of got against want, J or Y of order nu at x, whose pair of
// values is (j, y).
double error(double got, double want, double x, double nu, double j, double y) {
    return std::fabs(got - want) / (x > nu ? std::hypot(j, y) : std::fabs(want));
}

}  // namespace

// The size of the rounding errors of the exponent and the phase: the
// logarithm of the size of the value (the exponent of an exponentially small
// J or large Y) plus x (the phase of the oscillation).
namespace {
double exponent(double x, double nu, double j, double y, double want) {
    return std::fabs(std::log(x > nu ? std::hypot(j, y) : std::fabs(want))) + x;
}
}  // namespace

// Orders 50 to 5000 within three times nu^(1/3) of the turning point x = nu:
// besj and besy keep at least the accuracy of bessjn and bessyn, which besj
// and besy were before (J of integer orders upward from J0 and J1 or by
// Miller's recurrence, J of other orders from the continued fraction; Y
// upward from low orders), integer and other orders each. J of orders below
// about 100 comes from Hankel's expansion at orders below x - 1.35 sqrt(x)
// and the upward recurrence, above from the uniform expansion; Y from the
// uniform expansion from order 70, below from Y0 and Y1 (integer orders, as
// before) or besynu.
TEST_F(BesselUniform, JAndYNearTheTurningPointOfLargeOrders) {
    worst wj, wy, hankel, y0y1, oldj[2], oldy[2], newj[2], newy[2];
    for (const refrow &r : refs()["turning"]) {
        double x = r.args[0], nu = r.args[1], j = r.vals[0], y = r.vals[1];
        bool integer = nu == std::floor(nu);
        SCOPED_TRACE(testing::Message() << "x " << x << " order " << nu);
        double v[2];
        int16_t nz = -1;
        besj(x, nu, 1, v, &nz);
        EXPECT_EQ(nz, 0);
        double e = error(v[1], j, x, nu, j, y);
        (nu < 100 && x > nu ? hankel : wj).add(e, x, nu);
        newj[integer].add(e, x, nu);
        besy(x, nu, 1, v);
        e = error(v[1], y, x, nu, j, y);
        (nu < 70 && integer ? y0y1 : wy).add(e, x, nu);
        newy[integer].add(e, x, nu);
        oldj[integer].add(error(bessjn(x, nu), j, x, nu, j, y), x, nu);
        oldy[integer].add(error(bessyn(x, nu), y, x, nu, j, y), x, nu);
    }
    wj.print("besj by the uniform expansion");
    hankel.print("besj by Hankel's expansion and upward");
    wy.print("besy by the expansion or besynu");
    y0y1.print("besy from Y0 and Y1");
    EXPECT_LT(wj.err, 6e-15);
    EXPECT_LT(hankel.err, 3.5e-14);
    EXPECT_LT(wy.err, 4e-15);
    for (int integer = 0; integer <= 1; ++integer) {
        SCOPED_TRACE(integer ? "integer orders" : "other orders");
        oldj[integer].print("bessjn");
        oldy[integer].print("bessyn");
        EXPECT_LE(newj[integer].err, oldj[integer].err);
        EXPECT_LE(newy[integer].err, oldy[integer].err);
    }
}

// The expansion from order 36 (the least besj uses) across its switch from
// the power series at |1 - (x/nu)^2| = 0.2775 to the closed forms. Away from
// the turning point its Airy functions carry the rounding of their argument,
// and the closed forms the cancellation in the exponent per unit order
// (ln((1 + w)/z) - w, w - atan w) just beyond the switch: the error grows
// with the exponent of the leading behaviour, wk.expo (the logarithm of the
// size of J or Y below x = nu, the phase of the oscillation above).
TEST_F(BesselUniform, TheExpansionFromOrder36) {
    worst w;
    for (const refrow &r : refs()["asyjy"]) {
        double x = r.args[0], nu = r.args[1], j = r.vals[0], y = r.vals[1];
        SCOPED_TRACE(testing::Message() << "x " << x << " order " << nu);
        for (double flg : {1.0, -1.0}) {
            double v[3];
            asyjywork wk;
            int16_t iflw = -1;
            asyjy(x, nu, flg, 2, v, &wk, &iflw);
            ASSERT_EQ(iflw, 0);
            double want = flg > 0 ? j : y;
            double e = error(v[1], want, x, nu, j, y);
            EXPECT_LT(e, 4e-15 + 2.5e-15 * wk.expo);
            w.add((e - 4e-15) / wk.expo, x, nu);
        }
    }
    w.print("asyjy less 4e-15, per unit of the exponent");
}

// Each region of besj, with the members whose values underflow: they are 0
// and counted at the top of the sequence.
TEST_F(BesselUniform, SequencesOfJInEachRegion) {
    worst w;
    for (const refrow &r : refs()["besjseq"]) {
        double x = r.args[0], a = r.args[1];
        int n = int(r.args[2]);
        SCOPED_TRACE(testing::Message() << "x " << x << " orders from " << a << ", " << n);
        std::vector<double> v(size_t(n) + 1, -7.0);
        int16_t nz = -1;
        besj(x, a, int16_t(n), v.data(), &nz);
        int zeros = 0;
        for (int k = n; k >= 1 && v[size_t(k)] == 0.0; --k) ++zeros;
        EXPECT_EQ(nz, zeros);
        for (int k = 1; k <= n; ++k) {
            double j = r.vals[size_t(k - 1)], y = r.vals[size_t(n + k - 1)], nu = a + k - 1;
            if (k > n - nz) {
                // below e^-700.9 (2e-305): J underflows there
                EXPECT_LT(std::fabs(j), 2.1e-305) << "member " << k;
                continue;
            }
            double e = error(v[size_t(k)], j, x, nu, j, y), c = exponent(x, nu, j, y, j);
            EXPECT_LT(e, 4e-15 + 1e-15 * c) << "member " << k;
            w.add((e - 4e-15) / c, x, nu);
        }
    }
    w.print("besj less 4e-15, per unit of the exponent and x");
}

// From order 70 (one member) or 100 besy takes the uniform expansion at the
// two lowest orders; below, Y0 and Y1 or besynu; then upward.
TEST_F(BesselUniform, SequencesOfY) {
    worst w;
    for (const refrow &r : refs()["besyseq"]) {
        double x = r.args[0], a = r.args[1];
        int n = int(r.args[2]);
        SCOPED_TRACE(testing::Message() << "x " << x << " orders from " << a << ", " << n);
        std::vector<double> v(size_t(n) + 1);
        besy(x, a, int16_t(n), v.data());
        for (int k = 1; k <= n; ++k) {
            double y = r.vals[size_t(k - 1)], j = r.vals[size_t(n + k - 1)];
            double nu = a + k - 1, e = error(v[size_t(k)], y, x, nu, j, y), c = exponent(x, nu, j, y, y);
            if (a == std::floor(a) && a < (n == 1 ? 70 : 100)) {
                // Y0 and Y1's approximations carry 1e-9 to the integer orders below the expansion's
                EXPECT_LT(e, 1e-9) << "member " << k;
                continue;
            }
            EXPECT_LT(e, 4e-15 + 1e-15 * c) << "member " << k;
            w.add((e - 4e-15) / c, x, nu);
        }
    }
    w.print("besy beyond Y0 and Y1, less 4e-15, per unit of the exponent and x");
}

// The limits of the sequences: J below 1e-300 is still a value (the
// published limit, formed from the decimal exponent range, made every J
// below 1e-90 a 0), as is Y up to about 1e303 (it refused Y above 1e88);
// beyond (Y_292(19) = -2.4e306), besy abandons the statement.
TEST_F(BesselUniform, UnderflowAndOverflowLimits) {
    double v[4];
    int16_t nz = -1;
    // "underflow limit": J_128.3(0.5) = 3.4e-294 and the next (the error is
    // that of the exponent, -676, as everywhere above)
    besj(0.5, 128.3, 3, v, &nz);
    EXPECT_EQ(nz, 0);
    EXPECT_NEAR(v[1] / 3.4396151824524323e-294, 1.0, 1e-12);
    // "Y near 1e300": Y_288(19) = -2.8e300 by the uniform expansion
    besy(19.0, 288.0, 1, v);
    EXPECT_NEAR(v[1] / -2.8368753069225341e300, 1.0, 1e-12);
    EXPECT_EQ(tavotest::abandons([&] { besy(19.0, 292.0, 1, v); }), "##Error: besy: argument out of range\n");
    EXPECT_EQ(tavotest::abandons([&] { besj(1.0, 2.0, 0, v, &nz); }), "##Error: besj: argument out of range\n");
    // every member underflows: all 0 and counted
    besj(15.0, 400.0, 3, v, &nz);
    EXPECT_EQ(nz, 3);
    EXPECT_EQ(v[1], 0.0);
}
