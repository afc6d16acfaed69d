// J, Y, I and K of a complex order at complex arguments over the whole plane
// (cbsslj and the built-ins' routes of cbessel.cpp), and the Hankel
// functions of integer order out to |z| = 200 and order 100 and beyond |z|
// = 1000, against the mpmath tables of data/cbsslj_ref.txt (made by
// data/mkcbsslj.py): each within its stated error, the worst case printed.
// The blocks halfodd (K of half-odd orders left of the imaginary axis),
// imorder (K of imaginary and complex orders where it was refused) and
// nearint (orders within 1e-12 to 1e-6 of the integers -20 to 20) hold the
// mends of the built-ins' routes. J and Y are measured
// against m = (|H1| + |H2|)/2 where they oscillate (their zeros), the others
// against their own modulus.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "complex/cbessarg.h"
#include "complex/cbessel.h"
#include "complex/cbessint.h"
#include "complex/cbsslj.h"
#include "complex/cmplx.h"
#include "refblocks.h"
#include "testenv.h"

using namespace tavo;
using tavotest::refrow;

namespace {

class Cbsslj : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

const tavotest::refblocks &refs() {
    static const tavotest::refblocks r("complex/data/cbsslj_ref.txt");
    return r;
}

// A row: z, nu; J, Y, I, K as (re, im) at vals[0..7], m at vals[8].
cmplx zof(const refrow &r) { return cmplx(r.args[0], r.args[1]); }
cmplx nuof(const refrow &r) { return cmplx(r.args[2], r.args[3]); }
cmplx valof(const refrow &r, int k) { return cmplx(r.vals[2 * k], r.vals[2 * k + 1]); }

enum fnid { J, Y, I, K };

// The stated errors of K over the plane and of the Hankel functions beyond
// |z| = 1000 (relative; there Hankel's phase is carried past its rounding:
// 4.9e-12 at 77207 without).
constexpr double KTOL = 2e-12;
constexpr double HANKELFARTOL = 5e-13;
const char *const names[] = {"J", "Y", "I", "K"};

// The worst error of f (the function k of a row) over the rows of blocks,
// relative to the value's modulus, or to max(|f|, m) for J and Y; printed,
// and expected below rtol.
template <class F>
void within(std::initializer_list<const char *> blocks, fnid k, F f, double rtol) {
    double worst = 0;
    std::string at;
    for (const char *b : blocks)
        for (const refrow &r : refs()[b]) {
            const cmplx want = valof(r, k), got = f(r);
            double scale = cabsv(want);
            if (k == J || k == Y) scale = std::max(scale, r.vals[8]);
            const double e = cabsv(csub(got, want)) / scale;
            if (!(e <= worst)) {
                worst = e;
                char s[160];
                std::snprintf(s, sizeof s, "%s: z (%.17g, %.17g) order (%.17g, %.17g)", b, r.args[0], r.args[1],
                              r.args[2], r.args[3]);
                at = s;
            }
        }
    std::printf("  %s: worst %.2g at %s\n", names[k], worst, at.c_str());
    EXPECT_LT(worst, rtol) << names[k] << " at " << at;
}

}  // namespace

// The routine of J itself (Hankel's expansion, the series with the
// recurrence, Debye's expansions and the reflection next to -z) over the
// grid, the switch lines, the zeros and far from the real axis.
const std::initializer_list<const char *> ALL = {"edges", "switch", "zeros", "farim", "grid", "halfodd", "imorder",
                                                 "nearint", "axisneg"};

TEST_F(Cbsslj, CbssljOverThePlane) {
    within(ALL, J, [](const refrow &r) { return cbsslj(zof(r), nuof(r)); },
           1e-12);
}

// Every route and sector of cbsslj meets rows of the table: the test build
// counts them (TAVO_ROUTECOUNTS). The sector rule's nudge off the real axis
// is held by the axisneg block: without it J_nu(x) of a real order below
// -1.7 x turned by e^(2 pi i frac|nu|).
TEST_F(Cbsslj, EveryRouteHasRows) {
    static const char *const routenames[JROUTES] = {
        "Hankel's expansion", "series at nu", "series above", "series below", "Debye at nu", "Debye above",
        "reflection at -z", "series between", "reflection next to a negative integer", "sector beyond z",
        "sector between", "sector beyond -z", "nudge off the axis"};
    for (int64_t &c : cbssljroutes) c = 0;
    for (const char *b : ALL)
        for (const refrow &r : refs()[b]) (void)cbsslj(zof(r), nuof(r));
    tavotest::expectroutes("cbsslj", cbssljroutes, routenames, JROUTES);
}

// BESSJ of a complex row: M where its sums hold, cbsslj elsewhere.
TEST_F(Cbsslj, BessjOverThePlane) {
    within(ALL, J, [](const refrow &r) { return Jbessel(zof(r), nuof(r)); },
           1e-12);
}

// BESSY: (J_nu cos(nu pi) - J_-nu)/sin(nu pi) of the two J; within 1e-2
// of an integer -i (H1 - J) with H1 from K (the nearint block); an integral
// order by the integer-order functions.
TEST_F(Cbsslj, BessyOverThePlane) {
    within(ALL, Y, [](const refrow &r) { return Ybessel(zof(r), nuof(r)); },
           3e-11);
}

TEST_F(Cbsslj, BessiOverThePlane) {
    within(ALL, I, [](const refrow &r) { return Ibessel(zof(r), nuof(r)); },
           3e-12);
}

// BESSK: no row refused (orders more than 2.5 off the real axis on the
// right take the integral along the line through the saddle, where the
// difference of I's lost its digits), and the sign of K of an imaginary
// order right (imorder).
TEST_F(Cbsslj, BesskOverThePlane) {
    within(ALL, K, [](const refrow &r) { return Kbessel(zof(r), nuof(r)); }, KTOL);
}

// The statements, to 1e-12: J_24(30), J_12(30 + 5i), Y_24.3(30);
// J_-3 = -J_3 exactly; |z| = 20 with the orders 1 (Hankel's expansion) and
// 7 (between): the edges block, rows 12 to 14 and 0 to 10.
TEST_F(Cbsslj, PublishedStatementsAndEdges) {
    const auto &rows = refs()["edges"];
    ASSERT_EQ(rows.size(), 14u);
    for (size_t k = 11; k < 14; ++k) {
        const refrow &r = rows[k];
        const cmplx got = k == 13 ? Ybessel(zof(r), nuof(r)) : Jbessel(zof(r), nuof(r));
        const cmplx want = valof(r, k == 13 ? Y : J);
        EXPECT_LT(cabsv(csub(got, want)), 1e-12 * cabsv(want)) << k;
    }
    for (cmplx z : {cmplx(1.5, 2), cmplx(-7.5, 3), cmplx(20, -30)}) {
        const cmplx a = cbsslj(z, cmplx(-3, 0)), b = cbsslj(z, cmplx(3, 0));
        EXPECT_EQ(a.re, -b.re);
        EXPECT_EQ(a.im, -b.im);
    }
}

// K at z = 0, where it has no value, is refused by BESSK's name for every
// kind of order: it went to U and gave 0 after the warning "CPOW" (order
// -3), stopped with "CHU: argument out of range" (3) or "complex division by
// zero" (the closed forms of the half-odd orders).
TEST_F(Cbsslj, KAtZeroIsRefused) {
    for (cmplx nu : {cmplx(-3, 0), cmplx(3, 0), cmplx(0, 0), cmplx(0.5, 0), cmplx(-2.5, 0), cmplx(1.7, 0),
                     cmplx(0, 0.5), cmplx(2, -3), cmplx(20, 0)})
        for (cmplx z : {czero, cmplx(-0.0, 0), cmplx(0, -0.0)}) {
            SCOPED_TRACE(testing::Message() << nu.re << " " << nu.im << " at " << z.re << " " << z.im);
            EXPECT_EQ(tavotest::abandons([&] { Kbessel(z, nu); }), "##Error: BESSK: argument out of range\n");
        }
}

// HANKEL1 and HANKEL2 of integer orders -100 to 100 out to |z| = 200, and
// far from the axis where one of them is recessive; beyond |z| = 1000 out
// to 1E5 (where K's backward recurrence kept one term of Hankel's
// expansion: 1/(8|z|) off).
namespace {

void hankelwithin(const char *block, double tol) {
    for (int kind = 0; kind < 2; ++kind) {
        double worst = 0;
        std::string at;
        for (const refrow &r : refs()[block]) {
            const cmplx want(r.vals[2 * kind], r.vals[2 * kind + 1]);
            const cmplx got = cbess(zof(r), r.args[2], kind ? -659 : -658);
            const double e = cabsv(csub(got, want)) / cabsv(want);
            if (!(e <= worst)) {
                worst = e;
                at = std::to_string(r.args[0]) + " " + std::to_string(r.args[1]) + " " + std::to_string(r.args[2]);
            }
        }
        std::printf("  %s HANKEL%d: worst %.2g at %s\n", block, kind + 1, worst, at.c_str());
        EXPECT_LT(worst, tol) << at;
    }
}

}  // namespace

TEST_F(Cbsslj, HankelOfIntegerOrders) { hankelwithin("hankel", 2e-12); }

TEST_F(Cbsslj, HankelBeyondOneThousand) { hankelwithin("hankelfar", HANKELFARTOL); }

// Orders far beyond the argument end at once with the real forms' refusal
// (the warning and 0): J_1E40(30 + i) searched for a working order by steps
// of 1 that no longer changed it, Y_(1E9 - 1E9i)(0.5) recurred a billion
// steps.
TEST_F(Cbsslj, HugeOrdersEndAtOnce) {
    const cmplx j = Jbessel(cmplx(30, 1), cmplx(1e40, 0));
    EXPECT_EQ(j.re, 0);
    EXPECT_EQ(j.im, 0);
    const cmplx y = Ybessel(cmplx(0.5, 0), cmplx(1e9, -1e9));
    EXPECT_EQ(y.re, 0);
    EXPECT_EQ(y.im, 0);
    // cbsslj itself: the search bounded by a count
    const cmplx c = cbsslj(cmplx(30, 1), cmplx(1e40, 0));
    EXPECT_EQ(c.re, 0);
    EXPECT_EQ(c.im, 0);
}
