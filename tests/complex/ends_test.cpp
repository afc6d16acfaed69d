// The complex functions at the ends of their range, against the mpmath
// tables of data/endsref.txt (made by data/mkends.py): the square root and
// the polar form of parts from 1e-300 to 1e300, Kummer's M and Tricomi's U
// with parameters up to 300 in size, and the roots of quadratics scaled to
// 1e-300 and 1e300. Each check prints its worst case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "complex/cerf.h"
#include "complex/cmplx.h"
#include "complex/kummer.h"
#include "complex/roots.h"
#include "refblocks.h"
#include "testenv.h"

using namespace tavo;
using tavotest::worstcase;

namespace {

constexpr double EPS = 2.220446049250313e-16;

const tavotest::refblocks &refs() {
    static const tavotest::refblocks r("complex/data/endsref.txt");
    return r;
}

class EndsTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

// Each part within 4 units of the last place of the modulus, from the least
// normal number to MAXPOS: the root squared its parts (SQRT of 1e200 +
// 1e200i gave MAXPOS + MAXPOS i, of 1e-170 + 1e-170i 0, of 3e-160 - 4e-160i
// six digits), and so did the modulus of CRECTPOL.
TEST_F(EndsTest, SquareRootAndPolarFormAcrossTheRange) {
    worstcase root, mod, arg;
    for (const tavotest::refrow &r : refs()["csqrt_wide"]) {
        const cmplx v = csqrtTAVO(cmplx(r.args[0], r.args[1]));
        const double m = std::hypot(r.vals[0], r.vals[1]);
        root.add(r.args, v.re, r.vals[0], 0, 4 * EPS * m);
        root.add(r.args, v.im, r.vals[1], 0, 4 * EPS * m);
    }
    for (const tavotest::refrow &r : refs()["crectpol_wide"]) {
        const cmplx v = crectpol(cmplx(r.args[0], r.args[1]));
        if (std::isinf(r.vals[0])) {
            // a modulus beyond the doubles: the repair gives MAXPOS and the report
            EXPECT_TRUE(std::isinf(v.re));
            continue;
        }
        mod.add(r.args, v.re, r.vals[0], 2 * EPS, 0);
        arg.add(r.args, v.im, r.vals[1], 2 * EPS, 0);
    }
    root.check("SQRT");
    mod.check("CRECTPOL modulus");
    arg.check("CRECTPOL argument");
}

// M(a, b, x) with |a| and |b| up to 300: where the estimate of its error is
// within CHM's warning bound (1e-6) the value is within that bound, so a
// value off by more is never silent; the rows (the first three,
// from the recurrence in a) within 1e-12. The series gave -2.2e63 for
// M(-100.5, 2, 10) = -0.0727, 8.3e8 for M(60, 2.5, -15) = 2.8e-7.
TEST_F(EndsTest, KummerMOfLargeParameters) {
    worstcase held, rows;
    int warned = 0, k = 0;
    for (const tavotest::refrow &r : refs()["chm_large"]) {
        double err = 0;
        const cmplx v = cchm(cmplx(r.args[0], 0), cmplx(r.args[1], 0), cmplx(r.args[2], 0), -1, &err);
        if (k++ < 3) rows.add(r.args, v.re, r.vals[0], 1e-12, 0);
        if (err > 1e-6) {
            ++warned;
            continue;
        }
        held.add(r.args, v.re, r.vals[0], 1e-6, 0);
    }
    std::printf("  %d of %d rows beyond the warning bound\n", warned, k);
    rows.check("CHM, the issue's rows");
    held.check("CHM within its estimate");
}

// U(a, b, z) of complex a and b down to -300: within 1e-10 (the integral by
// Kummer's relation at Re a beyond 171, where Gamma(a) overflowed: U of
// a = 0.5 + 0.001i, b = -170, z = 2 gave 0 after an overflow report).
TEST_F(EndsTest, TricomiUOfLargeParameters) {
    worstcase w;
    for (const tavotest::refrow &r : refs()["cchu_large"]) {
        const cmplx v = cchu(cmplx(r.args[0], r.args[1]), cmplx(r.args[2], r.args[3]), cmplx(r.args[4], r.args[5]));
        const double m = std::hypot(r.vals[0], r.vals[1]);
        w.add(r.args, v.re, r.vals[0], 0, 1e-10 * m);
        w.add(r.args, v.im, r.vals[1], 0, 1e-10 * m);
    }
    w.check("CHU");
}

// ZROOT and PROOT of quadratics whose roots lie near 1e-300 to 1e300: each
// root within 1e-13 of the larger root's modulus, times the roots' condition
// (their spread over their distance). In x, Horner's rule overflowed:
// ZROOT of 1e-200 x^2 + x + 1e200 gave -1e200 and 0, PROOT refused it.
TEST_F(EndsTest, RootsOfScaledQuadratics) {
    worstcase z, p;
    for (const tavotest::refrow &r : refs()["quadratic_scaled"]) {
        const double c2 = r.args[0], c1 = r.args[1], c0 = r.args[2];
        const cmplx want[2] = {cmplx(r.vals[0], r.vals[1]), cmplx(r.vals[2], r.vals[3])};
        const double big = std::max(cabsv(want[0]), cabsv(want[1]));
        const double tol = 1e-13 * big * std::max(1.0, big / cabsv(csub(want[0], want[1])));
        harrayptr zm = newharray(3, 2), pm = newharray(3, 1);
        const double zv[6] = {0, c0, 1, c1, 2, c2}, pv[3] = {c2, c1, c0};
        std::copy(zv, zv + 6, hslots(zm.get()) + 1);
        std::copy(pv, pv + 3, hslots(pm.get()) + 1);
        harrayptr zr(_zroots(zm.get())), pr(_pzero(pm.get(), nullptr));
        for (harray *got : {zr.get(), pr.get()}) {
            // matched by nearness
            std::vector<cmplx> g = {cmplx(hel(got, 1, 1), hel(got, 1, 2)), cmplx(hel(got, 2, 1), hel(got, 2, 2))};
            const double d0 = cabsv(csub(g[0], want[0])) + cabsv(csub(g[1], want[1]));
            const double d1 = cabsv(csub(g[1], want[0])) + cabsv(csub(g[0], want[1]));
            if (d1 < d0) std::swap(g[0], g[1]);
            worstcase &w = got == zr.get() ? z : p;
            for (int k = 0; k < 2; ++k) {
                w.add(r.args, g[k].re, want[k].re, 0, tol);
                w.add(r.args, g[k].im, want[k].im, 0, tol);
            }
        }
    }
    z.check("ZROOT");
    p.check("PROOT");
    // a root beyond the doubles: 1e-300 x + 1e300
    harrayptr zm = newharray(2, 2), pm = newharray(2, 1);
    const double zv[4] = {0, 1e300, 1, 1e-300}, pv[2] = {1e-300, 1e300};
    std::copy(zv, zv + 4, hslots(zm.get()) + 1);
    std::copy(pv, pv + 2, hslots(pm.get()) + 1);
    EXPECT_EQ(tavotest::abandons([&] { _zroots(zm.get()); }), "##Error: ZROOT: the roots lie beyond the range of numbers\n");
    EXPECT_EQ(tavotest::abandons([&] { _pzero(pm.get(), nullptr); }), "##Error: PROOT: the roots lie beyond the range of numbers\n");
}

// DILOG(z) = Li2(1 - z) next to z = 0: each part within 1e-14 of itself
// (plus 1e-15 of the modulus for a part that passes through 0). ln z came
// from |z|^2, which underflowed at 1e-170 (the imaginary part of
// DILOG(LIST(0, 1E-170)') was -9e137 for -3.9e-168), and ln |1 - z| rounded
// to 0 below |z| = 1e-8 (the imaginary part 0.2 to 2 % off).
TEST_F(EndsTest, DilogNearZero) {
    worstcase w;
    for (const tavotest::refrow &r : refs()["dilog_small"]) {
        const cmplx v = cdilog(cmplx(r.args[0], r.args[1]));
        const double m = std::hypot(r.vals[0], r.vals[1]);
        w.add(r.args, v.re, r.vals[0], 1e-14, 1e-15 * m);
        w.add(r.args, v.im, r.vals[1], 1e-14, 1e-15 * m * (std::fabs(r.vals[1]) > 1e-3 ? 1 : 0));
    }
    w.check("DILOG");
}

}  // namespace
