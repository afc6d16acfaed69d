// Kummer's M of complex arguments with large parameters at random points
// against mpmath (tests/complex/data/chmgrid_ref.txt, made by mkchmgrid.py):
// the estimate behind CHM's warning "the value may be off by about ..."
// (above 1e-6) must be on every value off by more than 1e-6, and on few
// values right to 1e-10; the rows that were wrong are held to 1e-8.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "complex/kummer.h"
#include "refblocks.h"
#include "testenv.h"

using namespace tavo;
using tavotest::printed;
using tavotest::refrow;

namespace {

class ChmGrid : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

const tavotest::refblocks &rows() {
    static const tavotest::refblocks r("complex/data/chmgrid_ref.txt");
    return r;
}

constexpr double WARNAT = 1e-6;   // CHM's warning
constexpr double REFUSEAT = 1e-2;  // CHM's refusal (CHMDER, WHITM and WHITMDER through it)

struct tally {
    int n = 0, off = 0, warned = 0, falsewarn = 0, refused = 0;
    double worst = 0;  // the worst error of a value not warned
};

tally sweep(const char *block) {
    tally t;
    const bool verbose = std::getenv("CHMGRID_VERBOSE") != nullptr;
    for (const refrow &r : rows()[block]) {
        const cmplx a(r.args[0], r.args[1]), b(r.args[2], r.args[3]), z(r.args[4], r.args[5]);
        double est = 0;
        cmplx v;
        printed([&] { v = cchm(a, b, z, -1, &est); });
        const double err = std::hypot(v.re - r.vals[0], v.im - r.vals[1]) / std::hypot(r.vals[0], r.vals[1]);
        char id[200];
        std::snprintf(id, sizeof id, "M(%g%+gi, %g%+gi, %g%+gi) off %.2g, estimate %.2g", a.re, a.im, b.re, b.im,
                      z.re, z.im, err, est);
        if (verbose && (err > 1e-10 || est > WARNAT)) std::printf("  %s %s\n", block, id);
        ++t.n;
        if (err > WARNAT) ++t.off;
        if (est > WARNAT) {
            ++t.warned;
            if (err <= 1e-10) ++t.falsewarn;
        } else {
            t.worst = std::max(t.worst, err);
        }
        EXPECT_TRUE(err <= WARNAT || est > WARNAT) << id << ": off without a warning";
        if (est >= REFUSEAT) {
            ++t.refused;
            EXPECT_GT(err, WARNAT) << id << ": right, but refused";
        }
    }
    std::printf("  %s: %d points, %d off by more than 1e-6, %d warned (%d of them right to 1e-10, %d refused), "
                "worst unwarned %.2g\n",
                block, t.n, t.off, t.warned, t.falsewarn, t.refused, t.worst);
    return t;
}

TEST_F(ChmGrid, WarnedWhereOff) {
    // the figures the help states: of 300 points with |Re a|, |Re b| <= 30
    // none is warned and the worst is 4.1e-12 (before the series in
    // double-double 13 were off by more than 1e-6, one of them by 4.3e-6
    // unwarned); with |Re a|, |Re b| <= 150 and |z| to 300, 4 are off, 5
    // warned, none right to 1e-10, and the worst unwarned 3.8e-11 (16
    // warned though right to 1e-10); 3 of the 5 are refused, each off by
    // more than 1e-3, and none right to 1e-6 may be
    const tally g = sweep("chmgrid");
    EXPECT_LE(g.falsewarn, 1);
    EXPECT_LE(g.worst, 1e-11);
    const tally l = sweep("chmlarge");
    EXPECT_LE(l.falsewarn, 2);
    EXPECT_LE(l.worst, 1e-10);
    EXPECT_GE(l.refused, 1);  // the refusal is reached at all
}

TEST_F(ChmGrid, EstimateReachesOneWhereNoDigitIsRight) {
    // Rows that no form serves: the series' rounding, measured by a sum that
    // was itself rounding, read 0.34 at M(-143.87 - 4.24i, -50.82 + 4.71i,
    // 96.78 + 68.2i), 1E14 times off, and CHM returned it with that warning;
    // the estimate must reach 1, where CHM refuses
    for (const refrow &r : rows()["chmrefused"]) {
        const cmplx a(r.args[0], r.args[1]), b(r.args[2], r.args[3]), z(r.args[4], r.args[5]);
        double est = 0;
        cmplx v;
        printed([&] { v = cchm(a, b, z, -1, &est); });
        const double err = std::hypot(v.re - r.vals[0], v.im - r.vals[1]) / std::hypot(r.vals[0], r.vals[1]);
        EXPECT_GE(est, 1) << a.re << " " << b.re << " " << z.re << "+" << z.im << "i off " << err;
        EXPECT_GT(err, 0.5);  // (no digit right: the rows still need the refusal)
    }
}

TEST_F(ChmGrid, ExpansionBoundsItsError) {
    // With a term limit of its own, M beyond |z| = 20 on the right half-plane
    // is the expansion alone: its estimate (the terms omitted near the
    // smallest, the rounding of the terms, the exponentials and the gamma
    // functions) must bound its error. From the smallest term alone it was
    // 5.8 times too small at M(-12.95, -14.69, 46.64 + 3.78i), where the
    // terms keep one sign past their smallest, and for large parameters,
    // whose terms rise by orders before they fall, it missed their rounding.
    int n = 0, held = 0;
    double worstratio = 0;
    for (const char *block : {"chmgrid", "chmlarge"})
        for (const refrow &r : rows()[block]) {
            const cmplx a(r.args[0], r.args[1]), b(r.args[2], r.args[3]), z(r.args[4], r.args[5]);
            if (z.re < 0 || std::hypot(z.re, z.im) <= 20) continue;
            double est = 0;
            cmplx v;
            printed([&] { v = cchm(a, b, z, 999, &est); });
            const double err = std::hypot(v.re - r.vals[0], v.im - r.vals[1]) / std::hypot(r.vals[0], r.vals[1]);
            ++n;
            if (est >= 0.1) continue;  // no value
            ++held;
            worstratio = std::max(worstratio, err / est);
            EXPECT_LE(err, est) << "M(" << a.re << "+" << a.im << "i, " << b.re << "+" << b.im << "i, " << z.re << "+"
                                << z.im << "i) off " << err;
        }
    std::printf("  expansion: %d points, %d with an estimate below 0.1, error at most %.2g of it\n", n, held,
                worstratio);
    EXPECT_GE(held, 20);
}

TEST_F(ChmGrid, RowsThatWereOff) {
    // CHM(137.7, -137.9, -11.8 + 18.4i) was 2e-5 off with the warning
    for (const refrow &r : rows()["chmrows"]) {
        const cmplx a(r.args[0], r.args[1]), b(r.args[2], r.args[3]), z(r.args[4], r.args[5]);
        double est = 0;
        cmplx v;
        const std::string out = printed([&] { v = cchm(a, b, z, -1, &est); });
        const double err = std::hypot(v.re - r.vals[0], v.im - r.vals[1]) / std::hypot(r.vals[0], r.vals[1]);
        EXPECT_LE(err, 1e-8) << a.re << " " << b.re << " " << z.re << "+" << z.im << "i";
        EXPECT_LE(est, WARNAT);
        EXPECT_EQ(out, "");
    }
}

}  // namespace
