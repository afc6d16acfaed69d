// The Bessel functions of real order as identities (Wronskians, recurrences,
// reflections) on grids that cross their routes, and the sequence routines
// that no built-in reaches (besy, besynu, besks, beskes, r9knus) with their
// errors.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "refblocks.h"
#include "specfun/airy.h"
#include "specfun/besselik.h"
#include "specfun/besseljy.h"
#include "specfun/spherical.h"
#include "testenv.h"

using namespace tavo;

namespace {

class BesselIdentities : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

constexpr double PI = 3.141592653589793;

// Orders off the integers, halves and thirds, and arguments across 6, 8, 20.
const std::vector<double> orders = {0.1, 0.7, 1.3, 2.45, 5.9, 12.2, 30.6, -0.4, -1.7, -7.35};
// The pairs straddle the switches: 5.5 and 6.5 around 6, 7.9 and 8.1 around 8, 15 and 25 around
// 20. Every value must stay above 0, since the tests divide by x.
const std::vector<double> args = {0.3, 1.9, 5.5, 6.5, 7.9, 8.1, 15.0, 25.0, 60.0};

}  // namespace

TEST_F(BesselIdentities, WronskiansOfJYAndIK) {
    double worst = 0;
    for (double nu : orders)
        for (double x : args) {
            SCOPED_TRACE(testing::Message() << nu << " " << x);
            // J_(nu+1) Y_nu - J_nu Y_(nu+1) = 2/(pi x)
            double w = bessjn(x, nu + 1) * bessyn(x, nu) - bessjn(x, nu) * bessyn(x, nu + 1);
            // The two products can be far larger than their difference, above all at negative
            // orders, so the error is judged against their sizes. In exact arithmetic scale is at
            // least 2/(pi x); the max below matters only when the products come out too small, so
            // that two zeros give e = 1 and not a division by zero.
            double scale = std::fabs(bessjn(x, nu + 1) * bessyn(x, nu)) + std::fabs(bessjn(x, nu) * bessyn(x, nu + 1));
            double e = std::fabs(w - 2 / (PI * x)) / std::max(scale, 2 / (PI * x));
            EXPECT_LT(e, 1e-12);
            worst = std::max(worst, e);
            // I_nu K_(nu+1) + I_(nu+1) K_nu = 1/x (both terms positive for nu >= 0)
            if (nu >= 0) {
                double v = bessin(x, nu) * besskn(x, nu + 1) + bessin(x, nu + 1) * besskn(x, nu);
                // With no cancellation in the sum, multiplying by x makes the absolute tolerance a
                // relative one.
                EXPECT_NEAR(v * x, 1.0, 1e-12);
            }
        }
    std::printf("  worst Wronskian of J and Y %.2g\n", worst);
}

TEST_F(BesselIdentities, RecurrencesAcrossTheRoutes) {
    for (double nu : orders)
        for (double x : args) {
            SCOPED_TRACE(testing::Message() << nu << " " << x);
            double jm = bessjn(x, nu - 1), j = bessjn(x, nu), jp = bessjn(x, nu + 1);
            // Near a zero of J_nu the neighbours nearly cancel, so the tolerance follows their
            // sizes and not that of the right-hand side.
            EXPECT_NEAR(jm + jp, 2 * nu / x * j, 1e-12 * (std::fabs(jm) + std::fabs(jp) + 1e-300));
            double km = besskn(x, nu - 1), k = besskn(x, nu), kp = besskn(x, nu + 1);
            // K is even in the order, so for negative nu kp is the smaller neighbour (nu = -7.35
            // compares K_6.35 with K_8.35) and the bound is tighter there.
            EXPECT_NEAR(kp - km, 2 * nu / x * k, 1e-12 * kp);
        }
}

TEST_F(BesselIdentities, ClosedFormsAndReflections) {
    for (double x : {0.4, 3.0, 9.0, 30.0}) {
        SCOPED_TRACE(x);
        double c = std::sqrt(2 / (PI * x));
        EXPECT_NEAR(bessjn(x, 0.5), c * std::sin(x), 1e-15);
        EXPECT_NEAR(bessyn(x, 0.5), -c * std::cos(x), 1e-15);
        EXPECT_NEAR(bessjn(x, -1.5), -c * (std::sin(x) + std::cos(x) / x), 1e-14 * c / x);
        // A ratio, because K is only about 2e-14 at x = 30, where an absolute 1e-15 would let an
        // error of some 5 percent pass.
        EXPECT_NEAR(besskn(x, 0.5) / (std::sqrt(PI / (2 * x)) * std::exp(-x)), 1.0, 1e-15);
        // J_(-n) = (-1)^n J_n, so the odd order 3 changes sign, while K is even in its order.
        EXPECT_DOUBLE_EQ(bessjn(x, -3), -bessjn(x, 3));
        EXPECT_DOUBLE_EQ(besskn(x, -1.0 / 3), besskn(x, 1.0 / 3));
        EXPECT_DOUBLE_EQ(besskn(x, -2.5), besskn(x, 2.5));
        // an order within 1e-14 of an integer is that integer; 2e-14 off is not
        EXPECT_EQ(bessjn(x, 2 - 5e-15), bessjn(x, 2));
        EXPECT_NE(bessjn(x, 2 - 2e-14), bessjn(x, 2));
    }
}

TEST_F(BesselIdentities, SequencesAgreeWithTheSingleValues) {
    // The sequence routines fill from index 1, y[i] holding order 1.25 + i - 1, so five members
    // need six elements.
    double y[6];
    besy(7.5, 1.25, 5, y);
    for (int i = 1; i <= 5; ++i) EXPECT_NEAR(y[i], bessyn(7.5, 1.25 + i - 1), 1e-13 * std::fabs(y[i])) << i;
    besynu(2.0, 0.5, 1, y);
    EXPECT_NEAR(y[1], -0.797884560802865 * std::cos(2.0) / std::sqrt(2.0), 1e-15);
    double k[4];
    // besks and beskes take the order before x, the reverse of besy and besynu.
    besks(0.3, 4.0, 3, k);
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(k[i], besskn(4.0, 0.3 + i - 1), 1e-14 * k[i]) << i;
    // nin = -2: the orders 0.3 and -0.7, the second from its own call
    beskes(0.3, 2.0, -2, k);
    // beskes returns e^x K, hence the factor exp(2); the member of order -0.7 is compared with
    // K_0.7, which equals it.
    EXPECT_NEAR(k[1], std::exp(2.0) * besskn(2.0, 0.3), 1e-14 * k[1]);
    EXPECT_NEAR(k[2], std::exp(2.0) * besskn(2.0, 0.7), 1e-14 * k[2]);
}

TEST_F(BesselIdentities, SequenceOfIAcrossItsRegions) {
    // the series (shifted), the uniform expansion from order 36 and the
    // large-x expansion, each recurred down
    struct c {
        double x, alpha;
        int16_t n;
    } cases[] = {{0.3, 0.25, 4}, {5.0, 1.7, 6}, {11.9, 0.4, 3}, {15.0, 2.2, 5}, {40.0, 0.6, 3}, {30.0, 20.3, 4},
                 {200.0, 5.5, 2}, {3.0, 80.2, 3}};
    for (const c &k : cases) {
        for (int16_t kode = 1; kode <= 2; ++kode) {
            SCOPED_TRACE(testing::Message() << k.x << " " << k.alpha << " kode " << kode);
            double y[8];
            // A value no case expects, so the check fails if besi leaves nz unwritten.
            int16_t nz = 99;
            besi(k.x, k.alpha, kode, k.n, y, &nz);
            EXPECT_EQ(nz, 0);
            for (int i = 1; i <= k.n; ++i) {
                double want = bessin(k.x, k.alpha + i - 1) * (kode == 2 ? std::exp(-k.x) : 1.0);
                EXPECT_NEAR(y[i], want, 2e-13 * want) << i;
            }
        }
    }
    // The sevens show that the zeros at x = 0 are really stored; these exact zeros are not counted
    // in nz as underflows.
    double y[4] = {7, 7, 7, 7};
    int16_t nz;
    besi(0.0, 0.0, 1, 3, y, &nz);
    EXPECT_EQ(y[1], 1);
    EXPECT_EQ(y[2], 0);
    EXPECT_EQ(nz, 0);
    // e^-x I survives where I overflows
    besi(800.0, 0.5, 1, 1, y, &nz);
    // A negative nz is an error code (-1 x, -2 alpha, -3 n, -4 kode, -5 overflow), a positive one
    // the number of members that underflowed.
    EXPECT_EQ(nz, -5);
    besi(800.0, 0.5, 2, 1, y, &nz);
    EXPECT_EQ(nz, 0);
    // The leading term of the large-x expansion suffices: its corrections carry the factor 4 nu^2
    // - 1, which is 0 at nu = 0.5.
    EXPECT_NEAR(y[1], 1 / std::sqrt(2 * PI * 800.0), 1e-15);
    // high orders underflow and are counted
    besi(1.0, 300.0, 1, 3, y, &nz);
    EXPECT_EQ(nz, 3);
    // One loop serves two arguments: 0 is passed as n and 3 as kode.
    for (int16_t bad : {0, 3})
        if (bad) {
            besi(1.0, 0.5, bad, 1, y, &nz);
            EXPECT_EQ(nz, -4);
        } else {
            besi(1.0, 0.5, 1, bad, y, &nz);
            EXPECT_EQ(nz, -3);
        }
    besi(-1.0, 0.5, 1, 1, y, &nz);
    EXPECT_EQ(nz, -1);
    besi(1.0, -0.5, 1, 1, y, &nz);
    EXPECT_EQ(nz, -2);
}

TEST_F(BesselIdentities, SequenceOfJAndTheOrderDispatcher) {
    double y[7];
    int16_t nz;
    besj(4.0, 0.35, 6, y, &nz);
    EXPECT_EQ(nz, 0);
    for (int i = 1; i <= 6; ++i) EXPECT_NEAR(y[i], bessjn(4.0, 0.35 + i - 1), 1e-13) << i;
    besj(0.0, 0.0, 3, y, &nz);
    EXPECT_EQ(y[1], 1);
    EXPECT_EQ(y[3], 0);
    EXPECT_NEAR(abess(3.0, 1.5, -270), bessjn(3.0, 1.5), 1e-15);
    EXPECT_NEAR(abess(3.0, 1.5, -271), bessyn(3.0, 1.5), 1e-14);
    EXPECT_NEAR(abess(2.7, 3.0, -272), besskn(3.0, 2.7), 1e-14 * besskn(3.0, 2.7));  // the order first
    EXPECT_NEAR(abess(3.0, 1.5, -273), bessin(3.0, 1.5), 1e-14);
    // The inner check takes the returned 0 and the outer one the warning, which is the same for a
    // bad x and for an unknown function code.
    EXPECT_EQ(tavotest::printed([] { EXPECT_EQ(abess(-1.0, 1.0, -270), 0); }), "Warning: ABESSJ/Y/I/K\n");
    EXPECT_EQ(tavotest::printed([] { EXPECT_EQ(abess(1.0, 1.0, -274), 0); }), "Warning: ABESSJ/Y/I/K\n");
}

TEST_F(BesselIdentities, SequenceRoutinesRefuseTheirBadArguments) {
    double y[3];
    int16_t nz;
    EXPECT_EQ(tavotest::abandons([&] { besy(-1.0, 0.5, 1, y); }), "##Error: besy: argument out of range\n");
    EXPECT_EQ(tavotest::abandons([&] { besj(1.0, -0.5, 1, y, &nz); }), "##Error: besj: argument out of range\n");
    EXPECT_EQ(tavotest::abandons([&] { besynu(1.0, -0.5, 1, y); }), "##Error: besynu: argument out of range\n");
    EXPECT_EQ(tavotest::abandons([&] { besks(0.3, 709.0, 1, y); }), "##Error: BESKS: argument out of range\n");
    // With the line above this brackets the limit at order 0.3: x = 708 is accepted silently, 709
    // abandons.
    EXPECT_EQ(tavotest::printed([&] { besks(0.3, 708.0, 1, y); }), "");
    EXPECT_EQ(tavotest::abandons([&] { beskes(1.5, 1.0, 1, y); }), "##Error: BESKES: argument out of range\n");
    double a, b;
    int16_t sw;
    EXPECT_EQ(tavotest::abandons([&] { r9knus(1.0, 1.0, &a, &b, &sw); }), "##Error: RNKNUS: argument out of range\n");
}

TEST_F(BesselIdentities, SphericalEdgesAndNegativeOrders) {
    for (double x : {0.7, 4.0, 11.0}) {
        SCOPED_TRACE(x);
        // Negative orders follow from y_n = (-1)^(n+1) j_(-n-1): n = 0 gives j_(-1) = -y_0 = cos x
        // / x, n = 1 gives j_(-2) = y_1. For k the orders -n-1 and n coincide, so -4 pairs with 3.
        EXPECT_NEAR(spbjn(x, -1), std::cos(x) / x, 1e-15);
        EXPECT_NEAR(spbjn(x, -2), spbyn(x, 1), 1e-15 * std::fabs(spbyn(x, 1)));
        EXPECT_NEAR(spbyn(x, -1), std::sin(x) / x, 1e-15);
        EXPECT_NEAR(spbyn(x, -2), -spbjn(x, 1), 1e-15);
        EXPECT_EQ(spbkn(x, -4), spbkn(x, 3));
    }
    EXPECT_EQ(spbjn(0, 0), 1);
    EXPECT_EQ(spbjn(0, 5), 0);
    EXPECT_EQ(spbin(0, 4), 0);
    EXPECT_EQ(spbyn(0, 1), std::numeric_limits<double>::max());
}
