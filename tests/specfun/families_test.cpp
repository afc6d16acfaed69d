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

}  // namespace
