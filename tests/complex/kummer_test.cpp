// The confluent hypergeometric, Whittaker, Bessel, Hankel, Struve and
// Weierstrass functions of complex arguments: accuracy against the mpmath
// tables of data/kummer_ref.txt (made by data/mkkummer.py), the identities
// that tie them together, the values where a pole of Gamma only makes a term
// vanish, the limits at 0, and the refused arguments.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "complex/cbessel.h"
#include "complex/cbessint.h"
#include "complex/kummer.h"
#include "complex/weierstrass.h"
#include "refblocks.h"
#include "testenv.h"

using namespace tavo;
using tavotest::abandons;
using tavotest::printed;
using tavotest::refrow;
using tavotest::worstcase;

namespace {

class Kummer : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

const tavotest::refblocks &refs() {
    static const tavotest::refblocks r("complex/data/kummer_ref.txt");
    return r;
}

cmplx arg(const refrow &r, int k) { return cmplx(r.args[k], r.args[k + 1]); }

// Both parts of f at every row of a block within rtol of the reference's
// modulus (the rows' last two values).
// floor: the least modulus counted (a value that vanishes is compared absolutely).
void within(const char *block, const std::function<cmplx(const refrow &)> &f, double rtol,
            const std::function<bool(const refrow &)> &keep = nullptr, double floor = 0) {
    worstcase w;
    for (const refrow &r : refs()[block]) {
        if (keep && !keep(r)) continue;
        const cmplx v = f(r);
        const double m = std::max(floor, std::hypot(r.vals[0], r.vals[1]));
        w.add(r.args, v.re, r.vals[0], 0, rtol * m);
        w.add(r.args, v.im, r.vals[1], 0, rtol * m);
    }
    w.check(block);
}

double mod(const refrow &r) { return std::hypot(r.args[r.args.size() - 2], r.args[r.args.size() - 1]); }

TEST_F(Kummer, ConfluentAgainstMpmath) {
    auto m = [](const refrow &r) { return cchm(arg(r, 0), arg(r, 2), arg(r, 4), -1); };
    auto u = [](const refrow &r) { return cchu(arg(r, 0), arg(r, 2), arg(r, 4)); };
    within("chm", m, 1e-8, [](const refrow &r) { return mod(r) <= 20; });
    within("chm", m, 1e-7, [](const refrow &r) { return mod(r) > 20; });
    within("chmder", [](const refrow &r) { return cchmder(arg(r, 0), arg(r, 2), arg(r, 4)); }, 1e-7);
    within("chu", u, 1e-8, [](const refrow &r) { return mod(r) <= 8; });
    // near |z| = 20 neither the expansion nor the convergent forms reach the
    // rounding for parameters away from 0 (8e-5 at U(1.2, -1, z))
    within("chu", u, 1e-4, [](const refrow &r) { return mod(r) > 8; });
    within("chuder", [](const refrow &r) { return cchuder(arg(r, 0), arg(r, 2), arg(r, 4)); }, 3e-4);
}

TEST_F(Kummer, WhittakerAgainstMpmath) {
    within("whitm", [](const refrow &r) { return Mwhit(arg(r, 0), arg(r, 2), arg(r, 4)); }, 1e-7);
    within("whitw", [](const refrow &r) { return Wwhit(arg(r, 0), arg(r, 2), arg(r, 4)); }, 1e-6);
    within("whitmder", [](const refrow &r) { return Mwhitder(arg(r, 0), arg(r, 2), arg(r, 4)); }, 1e-7);
    within("whitwder", [](const refrow &r) { return Wwhitder(arg(r, 0), arg(r, 2), arg(r, 4)); }, 1e-6);
}

TEST_F(Kummer, ComplexOrderBesselAgainstMpmath) {
    within("besselj", [](const refrow &r) { return Jbessel(arg(r, 0), arg(r, 2)); }, 1e-8);
    within("besseli", [](const refrow &r) { return Ibessel(arg(r, 0), arg(r, 2)); }, 1e-8);
    within("bessely", [](const refrow &r) { return Ybessel(arg(r, 0), arg(r, 2)); }, 3e-8);
    within("besselk", [](const refrow &r) { return Kbessel(arg(r, 0), arg(r, 2)); }, 1e-6);
}

TEST_F(Kummer, IntegerOrderAgainstMpmath) {
    const struct {
        const char *block;
        int16_t code;
        double rtol;
    } codes[] = {{"hankel1", -658, 1e-10}, {"hankel2", -659, 1e-10}, {"struveh", -289, 1e-10},
                 {"struvel", -290, 1e-10}, {"jn", -26, 1e-12},        {"yn", -27, 1e-12},
                 {"in", -28, 1e-12},       {"kn", -29, 1e-10}};
    for (auto c : codes) {
        SCOPED_TRACE(c.block);
        within(c.block, [c](const refrow &r) { return cbess(arg(r, 0), r.args[2], c.code); }, c.rtol);
    }
}

TEST_F(Kummer, WeierstrassAgainstThetaFunctions) {
    // the zeros of P' at the half-periods are compared against 1
    within("peq", [](const refrow &r) { return peq(arg(r, 0)); }, 1e-11, nullptr, 1);
    within("peqder", [](const refrow &r) { return peqder(arg(r, 0)); }, 1e-11, nullptr, 1);
    within("plem", [](const refrow &r) { return plem(arg(r, 0)); }, 1e-11, nullptr, 1);
    within("plemder", [](const refrow &r) { return plemder(arg(r, 0)); }, 1e-11, nullptr, 1);
}

}  // namespace
