// The Abramowitz functions of a complex argument: accuracy against the
// mpmath quadratures of specfun/data/series_ref.txt (made by
// specfun/data/mkseries.py), the values at 0, agreement with the real
// functions on the real axis, the recurrence, and the refused orders.
#include <gtest/gtest.h>

#include <cmath>

#include "complex/cabram.h"
#include "refblocks.h"
#include "specfun/hypergeo.h"
#include "testenv.h"

using namespace tavo;
using tavotest::abandons;
using tavotest::refrow;
using tavotest::worstcase;

namespace {

class CAbram : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

TEST_F(CAbram, AgainstQuadrature) {
    // real and imaginary parts in units of the modulus of the value
    static const tavotest::refblocks refs("specfun/data/series_ref.txt");
    worstcase w;
    for (const refrow &r : refs["cabram"]) {
        cmplx v = cabram(cmplx(r.args[0], r.args[1]), r.args[2]);
        double m = std::hypot(r.vals[0], r.vals[1]);
        w.add(r.args, v.re, r.vals[0], 0, 5e-8 * m);
        w.add(r.args, v.im, r.vals[1], 0, 5e-8 * m);
    }
    w.check("cabram");
}

TEST_F(CAbram, RealAxisZeroAndRecurrence) {
    const double halfsqrtpi = 0.88622692545275801;
    const double at0[4] = {0, 0.5, halfsqrtpi / 2, 0.5};
    for (int n = 1; n <= 3; ++n) {
        cmplx v = cabram(czero, n);
        EXPECT_NEAR(v.re, at0[n], 1e-15) << n;
        EXPECT_EQ(v.im, 0) << n;
    }
    // both sides of every switch of the real functions, and beyond
    for (int n : {1, 2, 3, 4, 6})
        for (double x : {0.4, 2.9, 7.99, 8.01, 9.99, 10.01, 14.99, 15.01, 25.0}) {
            SCOPED_TRACE(testing::Message() << "n = " << n << ", x = " << x);
            cmplx v = cabram(cmplx(x, 0), n);
            double r = abram(x, n);
            EXPECT_NEAR(v.re, r, 1e-12 * std::fabs(r));
            EXPECT_NEAR(v.im, 0, 1e-12 * std::fabs(r));
        }
    // F_4(z) = (3 F_2(z) + z F_1(z))/2
    for (cmplx z : {cmplx(1.2, 0.7), cmplx(6, -4), cmplx(0.3, 2.1)}) {
        cmplx f4 = cabram(z, 4), f2 = cabram(z, 2), f1 = cabram(z, 1);
        cmplx want = rcmult(0.5, cadd(rcmult(3, f2), cmult(z, f1)));
        EXPECT_NEAR(f4.re, want.re, 1e-14 * cabsv(want));
        EXPECT_NEAR(f4.im, want.im, 1e-14 * cabsv(want));
    }
}

TEST_F(CAbram, RefusedOrders) {
    for (double n : {0.0, 1.5, -1.0, 2e7})
        EXPECT_EQ(abandons([n] { cabram(cmplx(1, 1), n); }), "##Error: CABRAM: argument out of range\n") << n;
}

}  // namespace
