// The accuracy sweep of the complex routines: Tricomi's U and the
// Gudermannian pair over one to two thousand random points each
// (specfun/data/sweep_ref.txt, made by specfun/data/mksweep.py, which gives
// the ranges), the error relative to the value's modulus. Each case prints
// the worst error it meets; the bounds are the figures of the help topics
// and of the routines' heads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "complex/celem.h"
#include "complex/kummer.h"
#include "refblocks.h"
#include "testenv.h"

using namespace tavo;
using tavotest::refrow;

namespace {

const tavotest::refblocks &refs() {
    static const tavotest::refblocks r("specfun/data/sweep_ref.txt");
    return r;
}

class ComplexSweep : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

// The worst of |f - ref|/|ref| over a block whose two values are the
// reference's parts.
void sweep(const char *block, const char *what, cmplx (*f)(const refrow &), double bound) {
    double worst = 0;
    const refrow *at = nullptr;
    cmplx got{};
    size_t n = 0;
    for (const refrow &r : refs()[block]) {
        ++n;
        const cmplx v = f(r);
        const double re = r.vals[0], im = r.vals[1];
        // an exact 0 (GUDER(0)) must come out exactly
        const double m = std::hypot(re, im);
        double e = m == 0 ? (v.re == 0 && v.im == 0 ? 0.0 : HUGE_VAL) : std::hypot(v.re - re, v.im - im) / m;
        if (!(e == e)) e = HUGE_VAL;
        if (e > worst || at == nullptr) {
            worst = e;
            at = &r;
            got = v;
        }
    }
    std::string args;
    if (at)
        for (double a : at->args) args += " " + std::to_string(a);
    std::printf("  %s: %zu points, worst error %.2g (bound %.2g) at (%s): (%.17g, %.17g) for (%.17g, %.17g)\n", what, n,
                worst, bound, args.empty() ? "" : args.c_str() + 1, got.re, got.im, at ? at->vals[0] : 0.0,
                at ? at->vals[1] : 0.0);
    EXPECT_LE(worst, bound) << what;
    EXPECT_GT(n, 0u) << what;
}

TEST_F(ComplexSweep, TricomiU) {
    // |a| parts up to 4, b in [-4, 4] (cchu) and complex (cchucb), 0.1 <=
    // |z| <= 40 off the negative axis
    auto u = [](const refrow &r) {
        return cchu(cmplx(r.args[0], r.args[1]), cmplx(r.args[2], r.args[3]), cmplx(r.args[4], r.args[5]));
    };
    sweep("cchu", "CHU", u, 1e-11);
    sweep("cchucb", "CHU, b complex", u, 2e-11);
}

TEST_F(ComplexSweep, GudermannianNearZero) {
    // |z| from 1e-20 to 3, the real and imaginary axes included
    sweep("cguder", "GUDER", [](const refrow &r) { return cguder(cmplx(r.args[0], r.args[1])); }, 6e-16);
    sweep("caguder", "AGUDER", [](const refrow &r) { return caguder(cmplx(r.args[0], r.args[1])); }, 6e-16);
}

}  // namespace
