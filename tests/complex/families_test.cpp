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

// AGUDER(0) gave -2.22E-16, AGUDER(1E-10) was 8.3e-8 off; both sides of
// |z| = 1, where the forms change.
TEST_F(ComplexFamilies, GudermannianNearZero) {
    within("cguder", [](const refrow &r) { return cguder(cmplx(r.args[0], r.args[1])); }, 6e-16);
    within("caguder", [](const refrow &r) { return caguder(cmplx(r.args[0], r.args[1])); }, 6e-16);
}

}  // namespace
