// The Bessel and Hankel functions of integer order at complex arguments
// (cbess) where the order exceeds |z| or z lies far from the real axis,
// against the mpmath tables of data/cbessint_ref.txt (80 digits; made by
// data/mkcbessint.py): each function within its stated error of the
// modulus of its value, the worst case printed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "complex/cbessel.h"
#include "complex/cbessint.h"
#include "complex/cmplx.h"
#include "refblocks.h"
#include "testenv.h"

using namespace tavo;
using tavotest::refrow;

namespace {

class Cbessint : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

const tavotest::refblocks &refs() {
    static const tavotest::refblocks r("complex/data/cbessint_ref.txt");
    return r;
}

// The functions of a row in the order of its values, with their codes.
struct fn {
    const char *name;
    int16_t code;
};
constexpr fn fns[] = {{"HANKEL1", -658}, {"HANKEL2", -659}, {"J", -26}, {"Y", -27}, {"I", -28}, {"K", -29}};

// Every function at every row of a block within rtol of the modulus of its
// value; J and I, which cbess refuses beyond order 50, only up to it.
void within(const char *block, double rtol) {
    for (size_t f = 0; f < std::size(fns); ++f) {
        double worst = 0;
        std::string at;
        for (const refrow &r : refs()[block]) {
            const double n = r.args[2];
            if ((fns[f].code == -26 || fns[f].code == -28) && std::fabs(n) > 50) continue;
            const cmplx want(r.vals[2 * f], r.vals[2 * f + 1]), z(r.args[0], r.args[1]);
            const cmplx got = cbess(z, n, fns[f].code);
            const double e = cabsv(csub(got, want)) / cabsv(want);
            if (!(e <= worst)) {
                worst = e;
                char b[96];
                std::snprintf(b, sizeof b, "z (%.17g, %.17g) order %g", z.re, z.im, n);
                at = b;
            }
        }
        std::printf("  %s %s: worst %.2g at %s\n", block, fns[f].name, worst, at.c_str());
        EXPECT_LT(worst, rtol) << fns[f].name << " at " << at;
    }
}

}  // namespace

// The published reproducer, HANKEL1 of order 13 at 24.06 + 10.45i (it gave
// (-1.5e-5, -6.9e-6) for (1.36e-5, -1.18e-5): no digit right beyond |Im z| =
// 9), HANKEL1 of order 43 at 0.6 - 27i (1e7 times its value off: the upward
// recurrence of the dominant function) and their neighbours: either side of
// |Im z| = 2.5 and of |z| = 30, the axes, orders up to 200.
TEST_F(Cbessint, FarFromTheRealAxisAndBeyondTheOrder) { within("faroff", 3e-13); }

// 1500 arguments, |z| from 0.1 to 80 in every direction, orders from -60 to 60.
TEST_F(Cbessint, SweepOfTheIntegerOrders) { within("sweep", 3e-13); }

// BESSY of an integer order at a complex argument is this Y (Ybessel).
TEST_F(Cbessint, ComplexBessyOfAnIntegerOrderIsThisY) {
    for (const refrow &r : refs()["faroff"]) {
        const cmplx z(r.args[0], r.args[1]);
        const cmplx y = Ybessel(z, cmplx(r.args[2], 0)), want = cbess(z, r.args[2], -27);
        EXPECT_EQ(y.re, want.re);
        EXPECT_EQ(y.im, want.im);
    }
}
