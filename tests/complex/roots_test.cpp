// Polynomial roots by ZROOT (Laguerre) and PROOT (simultaneous iteration):
// the listed cases, their errors, and their accuracy against the exact roots
// beside numpy.roots' (data/roots.txt, made by data/mkrefs.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "complex/roots.h"
#include "core/cmplx.h"
#include "refblocks.h"
#include "testenv.h"

using namespace tavo;
using tavotest::abandons;
using tavotest::refblocks;

namespace {

class RootsTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

harrayptr matrix(int64_t rows, int64_t cols, std::vector<double> v) {
    harrayptr m = newharray(rows, cols);
    for (size_t k = 0; k < v.size(); ++k) hslots(m.get())[k + 1] = v[k];
    return m;
}

std::vector<cmplx> rowsof(const harray *m) {
    std::vector<cmplx> r;
    for (int64_t i = 1; i <= m->rows; ++i) r.push_back(cmplx(hel(m, i, 1), hel(m, i, 2)));
    return r;
}

std::vector<cmplx> zroot(int64_t rows, int64_t cols, std::vector<double> v) {
    harrayptr m = matrix(rows, cols, std::move(v));
    harrayptr r(_zroots(m.get()));
    return rowsof(r.get());
}

std::vector<cmplx> proot(int64_t rows, int64_t cols, std::vector<double> v) {
    harrayptr m = matrix(rows, cols, std::move(v));
    harrayptr r(_pzero(m.get(), nullptr));
    return rowsof(r.get());
}

void expectroots(const std::vector<cmplx> &got, const std::vector<cmplx> &want, double tol) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t k = 0; k < got.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(got[k].re, want[k].re, tol);
        EXPECT_NEAR(got[k].im, want[k].im, tol);
    }
}

TEST_F(RootsTest, ZrootListedCases) {
    const double s2 = std::sqrt(2.0), h = std::sqrt(3.0) / 2;
    // rows in any order, powers left out, complex coefficients
    expectroots(zroot(3, 2, {2, 1, 0, 2, 1, -3}), {cmplx(1, 0), cmplx(2, 0)}, 1e-15);
    expectroots(zroot(4, 2, {0, -6, 1, 11, 2, -6, 3, 1}), {cmplx(1, 0), cmplx(2, 0), cmplx(3, 0)}, 1e-14);
    std::vector<cmplx> r = zroot(2, 2, {2, 1, 0, 2});
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].re, 0.0);
    EXPECT_EQ(r[1].re, 0.0);
    EXPECT_NEAR(std::fabs(r[0].im), s2, 1e-15);
    EXPECT_NEAR(r[0].im + r[1].im, 0, 1e-15);
    expectroots(zroot(2, 3, {1, 1, 0, 0, 0, -1}), {cmplx(0, 1)}, 1e-15);
    r = zroot(3, 2, {0, 1, 2, 1, 4, 1});  // the sixth roots of unity but +-1
    ASSERT_EQ(r.size(), 4u);
    for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(cabsv(r[k]), 1, 1e-15);
    EXPECT_NEAR(r[0].re, -0.5, 1e-15);
    EXPECT_NEAR(r[3].re, 0.5, 1e-15);
    EXPECT_NEAR(std::fabs(r[0].im), h, 1e-15);
    // x^4 - 1 and x^3 - 1: both Laguerre denominators vanish at the start
    r = zroot(2, 2, {0, -1, 4, 1});
    ASSERT_EQ(r.size(), 4u);
    EXPECT_NEAR(r[0].re, -1, 1e-15);
    EXPECT_NEAR(r[3].re, 1, 1e-15);
    EXPECT_NEAR(std::fabs(r[1].im), 1, 1e-15);
    EXPECT_NEAR(r[1].im + r[2].im, 0, 1e-15);
    r = zroot(2, 2, {0, -1, 3, 1});
    ASSERT_EQ(r.size(), 3u);
    EXPECT_NEAR(r[2].re, 1, 1e-15);
    EXPECT_NEAR(r[0].re, -0.5, 1e-15);
    // a constant, or no rows: no roots
    EXPECT_TRUE(zroot(1, 2, {0, 5}).empty());
    EXPECT_TRUE(zroot(0, 2, {}).empty());
    // the last row of a power gives its coefficient
    expectroots(zroot(3, 2, {1, 7, 0, -2, 1, 1}), {cmplx(2, 0)}, 1e-15);
    // powers listed with 0 above the highest coefficient add no roots
    expectroots(zroot(4, 2, {0, 2, 1, -3, 2, 1, 6, 0}), {cmplx(1, 0), cmplx(2, 0)}, 1e-15);
}

TEST_F(RootsTest, ZrootErrors) {
    harrayptr neg = matrix(2, 2, {-2, 1, 1, 1}), four = matrix(1, 4, {1, 1, 1, 1});
    EXPECT_EQ(abandons([&] { _zroots(neg.get()); }), "##Error: ZROOT: polynomial indices must be non-negative\n");
    EXPECT_EQ(abandons([&] { _zroots(four.get()); }), "##Error: Incorrect row/col shape of an argument of ZROOT\n\n");
    // the polynomial 0, also listed with higher powers
    harrayptr zero = matrix(2, 2, {0, 0, 5, 0});
    EXPECT_EQ(abandons([&] { _zroots(zero.get()); }), "##Error: ZROOT: every coefficient is 0, so every number is a root\n");
    // a power beyond any allocation
    harrayptr huge = matrix(1, 2, {1e12, 1});
    EXPECT_NE(abandons([&] { _zroots(huge.get()); }).find("Too many elements"), std::string::npos);
}

TEST_F(RootsTest, ProotListedCases) {
    std::vector<cmplx> r = proot(3, 1, {1, -3, 2});
    expectroots(r, {cmplx(2, 0), cmplx(1, 0)}, 1e-15);
    expectroots(proot(4, 1, {1, -6, 11, -6}), {cmplx(3, 0), cmplx(1, 0), cmplx(2, 0)}, 1e-14);
    expectroots(proot(4, 1, {1, 0, 0, -1}),
                {cmplx(1, 0), cmplx(-0.5, std::sqrt(3.0) / 2), cmplx(-0.5, -std::sqrt(3.0) / 2)}, 1e-15);
    // zero roots from zero constant terms stand last
    expectroots(proot(4, 1, {1, -1, 0, 0}), {one, czero, czero}, 1e-15);
    expectroots(proot(2, 1, {2, 4}), {cmplx(-2, 0)}, 0);
    expectroots(proot(2, 2, {1, 0, 0, -1}), {plusi}, 1e-15);
    // a one-column second argument changes nothing
    harrayptr m = matrix(3, 1, {1, -3, 2}), col = matrix(2, 1, {5, 6});
    harrayptr with(_pzero(m.get(), col.get()));
    expectroots(rowsof(with.get()), r, 0);
}

TEST_F(RootsTest, ProotErrors) {
    const std::string zero = "##Error: zero degree or highest coefficient equal to zero not allowed\n";
    harrayptr constant = matrix(1, 1, {5}), lead0 = matrix(3, 1, {0, 1, 2}), three = matrix(2, 3, {1, 2, 3, 4, 5, 6});
    harrayptr m = matrix(3, 1, {1, -3, 2}), two = matrix(2, 2, {1, 2, 3, 4});
    EXPECT_EQ(abandons([&] { _pzero(constant.get(), nullptr); }), zero);
    EXPECT_EQ(abandons([&] { _pzero(lead0.get(), nullptr); }), zero);
    const std::string shape = "##Error: Incorrect row/col shape of an argument of PROOT\n\n";
    EXPECT_EQ(abandons([&] { _pzero(three.get(), nullptr); }), shape);
    EXPECT_EQ(abandons([&] { _pzero(m.get(), two.get()); }), shape);
}

// The largest error of roots got against the exact roots (matched by
// nearness), in units of eps times each root's condition number and
// max(1, |root|): a backward-stable method stays within a modest multiple.
double worsterror(std::vector<cmplx> got, const std::vector<cmplx> &exact, const std::vector<double> &cond) {
    double worst = 0;
    for (size_t k = 0; k < exact.size(); ++k) {
        size_t best = 0;
        double d = HUGE_VAL;
        for (size_t j = 0; j < got.size(); ++j) {
            const double e = cabsv(csub(got[j], exact[k]));
            if (e < d) d = e, best = j;
        }
        worst = std::max(worst, d / (2.22e-16 * cond[k] * std::max(1.0, cabsv(exact[k]))));
        got.erase(got.begin() + long(best));
    }
    return worst;
}

TEST_F(RootsTest, AgainstExactRootsAndNumpy) {
    refblocks ref("complex/data/roots.txt");
    for (const char *name : {"cubic123", "tenroots", "unity5", "xsq2", "random5", "random12", "random20", "random40",
                             "realcoef7"}) {
        SCOPED_TRACE(name);
        const std::string p = name;
        std::vector<cmplx> a, numpy, exact;
        std::vector<double> cond;
        for (const tavotest::refrow &r : ref[p + ".coefs"]) a.push_back(cmplx(r.args[0], r.args[1]));
        for (const tavotest::refrow &r : ref[p + ".numpy"]) numpy.push_back(cmplx(r.args[0], r.args[1]));
        for (const tavotest::refrow &r : ref[p + ".exact"]) {
            exact.push_back(cmplx(r.args[0], r.args[1]));
            cond.push_back(r.vals[0]);
        }
        const int64_t n = int64_t(a.size()) - 1;
        std::vector<double> dense, rows;
        for (int64_t k = 0; k <= n; ++k) {
            dense.insert(dense.end(), {a[size_t(k)].re, a[size_t(k)].im});
            rows.insert(rows.end(), {double(n - k), a[size_t(k)].re, a[size_t(k)].im});
        }
        const std::vector<cmplx> pr = proot(n + 1, 2, dense), zr = zroot(n + 1, 3, rows);
        const double ep = worsterror(pr, exact, cond), ez = worsterror(zr, exact, cond),
                     en = worsterror(numpy, exact, cond);
        std::printf("  %s: worst error in eps times condition: PROOT %.2g, ZROOT %.2g, numpy.roots %.2g\n", name, ep,
                    ez, en);
        EXPECT_LE(ep, 4 * double(n));
        EXPECT_LE(ez, 4 * double(n));
        // ZROOT's roots are sorted by real part
        for (size_t k = 1; k < zr.size(); ++k) EXPECT_LE(zr[k - 1].re, zr[k].re);
    }
}

// Polynomials of degree 50 to 400 (data/bigroots.txt, made by
// data/mkbigroots.py: integer coefficients to degree 100, roots by
// mpmath.polyroots; from degree 250 numpy's roots polished at 40 digits):
// ZROOT's roots matched with the exact ones as sets, each within 4n units
// of eps times its condition and max(1, |root|). The polishing on the
// whole polynomial once carried two estimates to one root, so that a root
// came twice and another not at all ("issue50": -0.7199 + 0.5731i twice,
// -0.7216 + 0.7344i missing), or stopped far from any root, in 7 of the 25
// to degree 100; from degree 250 every one stopped with "did not
// converge" (where p left the doubles, and on "cycle1" and "cycle2" where
// the steps went back and forth between two points).
TEST_F(RootsTest, ZrootOfPolynomialsOfHighDegree) {
    refblocks ref("complex/data/bigroots.txt");
    std::vector<std::string> names = {"issue50"};
    for (int k = 1; k <= 24; ++k) names.push_back("int" + std::to_string(k));
    for (int k = 1; k <= 6; ++k) names.push_back("wide" + std::to_string(k));
    names.insert(names.end(), {"cycle1", "cycle2"});
    double worst = 0;
    for (const std::string &name : names) {
        SCOPED_TRACE(name);
        std::vector<double> rows;
        std::vector<cmplx> exact;
        std::vector<double> cond;
        const auto &coefs = ref[name + ".coefs"];
        const int64_t n = int64_t(coefs.size()) - 1;
        for (int64_t k = 0; k <= n; ++k) rows.insert(rows.end(), {double(n - k), coefs[size_t(k)].args[0]});
        for (const tavotest::refrow &r : ref[name + ".exact"]) {
            exact.push_back(cmplx(r.args[0], r.args[1]));
            cond.push_back(r.vals[0]);
        }
        const std::vector<cmplx> zr = zroot(n + 1, 2, rows);
        ASSERT_EQ(int64_t(zr.size()), n);
        const double e = worsterror(zr, exact, cond);
        worst = std::max(worst, e / double(n));
        EXPECT_LE(e, 4 * double(n));
        for (size_t k = 1; k < zr.size(); ++k) EXPECT_LE(zr[k - 1].re, zr[k].re);
    }
    std::printf("  worst error in eps times condition, over the degree: %.2g\n", worst);
}

}  // namespace
