// The reproducers of the mended faults of the complex routines with their
// neighbours (specfun/data/families_ref.txt, mpmath at 50 digits, made by
// specfun/data/mkfamilies.py): U of a complex a for |z| from 8 to 25, where
// neither its expansion nor its convergent forms held, and the Gudermannian
// pair next to 0.
#include <gtest/gtest.h>

#include <cmath>

#include "complex/celem.h"
#include "complex/kummer.h"
#include "refblocks.h"
#include "testenv.h"

using namespace tavo;
using tavotest::refrow;
using tavotest::worstcase;

namespace {

const tavotest::refblocks &refs() {
    static const tavotest::refblocks r("specfun/data/families_ref.txt");
    return r;
}

class ComplexFamilies : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

// Both parts of f over a block within rtol of the reference's modulus, an
// exact 0 exactly.
void within(const char *block, cmplx (*f)(const refrow &), double rtol) {
    worstcase w;
    for (const refrow &r : refs()[block]) {
        const cmplx v = f(r);
        const double m = std::hypot(r.vals[0], r.vals[1]);
        w.add(r.args, v.re, r.vals[0], 0, rtol * m);
        w.add(r.args, v.im, r.vals[1], 0, rtol * m);
    }
    w.check(block);
}

// U(2.40 - 3.65i, 1.70, 17.1 + 4.94i) gave (-1.2345E-3, -9.99E-4) for
// (-2.614E-4, -5.438E-4): the expansion stopped at its first term, which
// grew, and the convergent forms cancelled e^17 |z|^(2 Re a - b); the
// neighbours near the negative axis and with both Re a and Re(1 + a - b)
// negative (the recurrence in a).
TEST_F(ComplexFamilies, TricomiUOfComplexParameters) {
    within("cchu", [](const refrow &r) {
        return cchu(cmplx(r.args[0], r.args[1]), cmplx(r.args[2], r.args[3]), cmplx(r.args[4], r.args[5]));
    }, 1e-11);
}

// AGUDER(0) gave -2.22E-16, AGUDER(1E-10) was 8.3e-8 off; both sides of
// |z| = 1, where the forms change.
TEST_F(ComplexFamilies, GudermannianNearZero) {
    within("cguder", [](const refrow &r) { return cguder(cmplx(r.args[0], r.args[1])); }, 6e-16);
    within("caguder", [](const refrow &r) { return caguder(cmplx(r.args[0], r.args[1])); }, 6e-16);
}

}  // namespace
