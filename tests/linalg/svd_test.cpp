// Singular value decomposition and its uses: the row-streaming decomposition
// against the column-loop procedure bit for bit, the packed result, RANK,
// COND, MNORM and the pseudo-inverse, and accuracy against NumPy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "core/output.h"
#include "densecases.h"
#include "denseref.h"
#include "linalg/lu.h"
#include "linalg/svd.h"
#include "testenv.h"

using namespace tavo;
using namespace densetest;

namespace {

class SvdTest : public testing::Test {
  protected:
    void SetUp() override {
        environment = true;
        panel = svdpanel;
    }
    void TearDown() override { svdpanel = panel; }
    int64_t panel = 0;  // the default panel width, restored after each test
};

struct parts {
    harrayptr s{}, u{}, v{};
    int run(const harray *a) {
        harray *ps = nullptr, *pu = nullptr, *pv = nullptr;
        int ok = svd(a, &ps, &pu, &pv);
        s.reset(ps);
        u.reset(pu);
        v.reset(pv);
        return ok;
    }
};

void expectsameassvdref(const harray *a, const std::string &id) {
    SCOPED_TRACE(id);
    parts d;
    ASSERT_EQ(d.run(a), 1);
    std::vector<double> s;
    harray *u, *v;
    ASSERT_EQ(refsvd(a, s, &u, &v), 1);
    harrayptr uh = harrayptr(u), vh = harrayptr(v);
    int64_t k = std::min(a->rows, a->cols);
    ASSERT_EQ(d.s->rows, k);
    EXPECT_EQ(0, std::memcmp(hslots(d.s.get()) + 1, s.data() + 1, sizeof(double) * k));
    EXPECT_TRUE(samebits(d.u.get(), u));
    EXPECT_TRUE(samebits(d.v.get(), v));
}

// With panels of one column the reduction is the column loop's, and so is
// every bit of the results.
TEST_F(SvdTest, MatchesTheColumnLoopProcedureBitForBit) {
    svdpanel = 1;
    int shapes[][2] = {{1, 1}, {1, 5}, {5, 1}, {3, 3}, {7, 4}, {4, 7}, {17, 17}, {40, 23}, {23, 40}, {64, 64}};
    for (auto &sh : shapes) {
        harrayptr a = fromvector(sh[0], sh[1], lcgseries(unsigned(sh[0] * 100 + sh[1]), size_t(sh[0]) * sh[1]));
        expectsameassvdref(a.get(), std::to_string(sh[0]) + "x" + std::to_string(sh[1]));
    }
    for (const char *name : {"hilb10", "pascal10", "lowrank10", "companion6"}) {
        harrayptr a = makecase(name);
        expectsameassvdref(a.get(), name);
    }
    // Zero columns and a zero matrix take the cancellation and the
    // zero-reflection paths.
    std::vector<double> v = lcgseries(5, 36);
    for (int i = 0; i < 6; ++i) v[i * 6 + 2] = v[i * 6 + 4] = 0;
    harrayptr z = fromvector(6, 6, v), zero = harrayptr(allocharray(4, 3));
    expectsameassvdref(z.get(), "zero columns");
    expectsameassvdref(zero.get(), "zero matrix");
    // A first row and column too small to reflect (sums of squares below
    // 1e-40, yet not 0): the accumulations skip both reflections and clear
    // what is left of the column, in the leftmost of two column strips.
    std::vector<double> tv = lcgseries(9, 80 * 45);
    for (int j = 0; j < 45; ++j) tv[j] *= 1e-22;
    for (int i = 1; i < 80; ++i) tv[i * 45] *= 1e-22;
    harrayptr tiny = fromvector(80, 45, tv);
    expectsameassvdref(tiny.get(), "tiny first row and column");
}

TEST_F(SvdTest, QueuedRotationsOfLargeMatricesMatchTheColumnLoopProcedure) {
    svdpanel = 1;
    // At these orders the sweeps' queued rotations are applied three to five
    // times during the iteration, over strips of 16, 4 and single columns
    // (230 = 14*16 + 4 + 2, 170 = 10*16 + 2*4 + 2); the wide matrix runs
    // through the transpose. Every third column zero gives the cancellation
    // step's rotations and rows of V negated, queued among the sweeps'.
    int shapes[][2] = {{230, 230}, {260, 170}, {170, 260}};
    for (auto &sh : shapes) {
        harrayptr a = fromvector(sh[0], sh[1], lcgseries(unsigned(sh[0] * 100 + sh[1]), size_t(sh[0]) * sh[1]));
        expectsameassvdref(a.get(), std::to_string(sh[0]) + "x" + std::to_string(sh[1]));
    }
    std::vector<double> v = lcgseries(7, 230 * 230);
    for (int i = 0; i < 230; ++i)
        for (int j = 0; j < 230; j += 3) v[i * 230 + j] = 0;
    harrayptr z = fromvector(230, 230, v);
    expectsameassvdref(z.get(), "230x230 zero columns");
}

// The reduction in panels of 16 columns, and from 200 columns on the
// accumulations a panel at a time: U and V orthogonal and A = U S V' within
// a few k eps, the singular values within a few k eps of those of the
// column-by-column procedure. Orders that are and are not multiples of the
// panel width, tall, wide and square; in the last case only the leading
// 40-by-40 block is not zero, so that from column 41, inside the third
// panel, every reflection is skipped.
TEST_F(SvdTest, PanelReductionIsAccurate) {
    struct shape {
        const char *id;
        int64_t m, n, block;  // block: order of the non-zero leading block (0: all)
    };
    const shape shapes[] = {{"96x96", 96, 96, 0},     {"130x100", 130, 100, 0}, {"100x130", 100, 130, 0},
                            {"224x224", 224, 224, 0}, {"200x230", 200, 230, 0}, {"230x200 block 40", 230, 200, 40}};
    // The larger of w and e, NaN once either is NaN (std::max would drop it).
    auto worse = [](double w, double e) { return std::isnan(w) || e <= w ? w : e; };
    double worst = 0;
    for (const shape &sh : shapes) {
        SCOPED_TRACE(sh.id);
        std::vector<double> v = lcgseries(unsigned(sh.m * 7 + sh.n), size_t(sh.m * sh.n));
        if (sh.block)
            for (int64_t i = 0; i < sh.m; ++i)
                for (int64_t j = 0; j < sh.n; ++j)
                    if (i >= sh.block || j >= sh.block) v[size_t(i * sh.n + j)] = 0;
        harrayptr a = fromvector(sh.m, sh.n, v);
        const int64_t k = std::min(sh.m, sh.n);
        parts d, ref;
        ASSERT_EQ(d.run(a.get()), 1);
        svdpanel = 1;
        ASSERT_EQ(ref.run(a.get()), 1);
        svdpanel = panel;
        std::vector<double> sv(hslots(d.s.get()) + 1, hslots(d.s.get()) + 1 + k),
            rv(hslots(ref.s.get()) + 1, hslots(ref.s.get()) + 1 + k);
        std::sort(sv.begin(), sv.end());
        std::sort(rv.begin(), rv.end());
        const double smax = rv.back(), unit = k * EPS;
        double esv = 0, erec = 0, eorth = 0;
        for (int64_t j = 0; j < k; ++j) esv = worse(esv, std::fabs(sv[size_t(j)] - rv[size_t(j)]) / (smax * unit));
        // Raw rows: the tests are built unoptimised.
        const double *u = hslots(d.u.get()) + 1, *vv = hslots(d.v.get()) + 1, *sg = hslots(d.s.get()) + 1;
        std::vector<double> us(static_cast<size_t>(k));
        for (int64_t i = 0; i < sh.m; ++i) {
            for (int64_t r = 0; r < k; ++r) us[size_t(r)] = u[i * k + r] * sg[r];
            for (int64_t j = 0; j < sh.n; ++j) {
                double x = 0;
                const double *vj = vv + j * k;
                for (int64_t r = 0; r < k; ++r) x += us[size_t(r)] * vj[r];
                erec = worse(erec, std::fabs(x - hel(a.get(), i + 1, j + 1)) / (smax * unit));
            }
        }
        for (const harray *f : {d.u.get(), d.v.get()}) {
            std::vector<double> g(size_t(k * k));  // F'F, row by row of F
            for (int64_t i = 0; i < f->rows; ++i) {
                const double *fi = hslots(f) + 1 + i * k;
                for (int64_t x = 0; x < k; ++x)
                    for (int64_t y = 0; y < k; ++y) g[size_t(x * k + y)] += fi[x] * fi[y];
            }
            for (int64_t x = 0; x < k; ++x)
                for (int64_t y = 0; y < k; ++y)
                    eorth = worse(eorth, std::fabs(g[size_t(x * k + y)] - (x == y ? 1 : 0)) / unit);
        }
        EXPECT_LT(esv, 1.0);
        EXPECT_LT(erec, 1.0);
        EXPECT_LT(eorth, 1.0);
        worst = worse(worse(worse(worst, esv), erec), eorth);
    }
    std::printf("worst error of the panel reduction %.3g k eps\n", worst);
}

TEST_F(SvdTest, PackedResultOfARowVectorAndOfADiagonalMatrix) {
    harrayptr row = fromrows(1, 4, {3, 0, 4, 0});
    harrayptr r = harrayptr(_svdf(row.get()));
    ASSERT_EQ(r->rows, 1 + 1 + 4);
    ASSERT_EQ(r->cols, 1);
    EXPECT_NEAR(hel(r.get(), 1, 1), 5, 4 * EPS);
    double sgn = hel(r.get(), 2, 1);
    EXPECT_EQ(std::fabs(sgn), 1.0);
    double want[] = {0.6, 0, 0.8, 0};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(hel(r.get(), 3 + i, 1), sgn * want[i], 4 * EPS);

    harrayptr d = fromrows(3, 3, {1, 0, 0, 0, 3, 0, 0, 0, 2});
    harrayptr p = harrayptr(_svdf(d.get()));
    ASSERT_EQ(p->rows, 7);
    EXPECT_EQ(hel(p.get(), 1, 1), 3);
    EXPECT_EQ(hel(p.get(), 1, 2), 2);
    EXPECT_EQ(hel(p.get(), 1, 3), 1);
    // Column j of U and V is the unit vector of the diagonal entry s[j].
    int at[] = {2, 3, 1};
    for (int j = 1; j <= 3; ++j) {
        EXPECT_EQ(std::fabs(hel(p.get(), 1 + at[j - 1], j)), 1.0);
        EXPECT_EQ(std::fabs(hel(p.get(), 4 + at[j - 1], j)), 1.0);
        EXPECT_EQ(hel(p.get(), 1 + at[j - 1], j), hel(p.get(), 4 + at[j - 1], j));
    }
}

TEST_F(SvdTest, EqualSingularValuesKeepTheirOrder) {
    // The identity's singular values all equal 1: the permutation stays the
    // identity, so U and V come out in the order the iteration gives them.
    harrayptr a = fromrows(3, 3, {0, 0, 2, 0, 2, 0, 2, 0, 0});
    parts d;
    ASSERT_EQ(d.run(a.get()), 1);
    harrayptr p = harrayptr(_svdf(a.get()));
    for (int64_t j = 1; j <= 3; ++j) {
        EXPECT_EQ(hel(p.get(), 1, j), 2);
        for (int64_t i = 1; i <= 3; ++i) {
            EXPECT_EQ(hel(p.get(), 1 + i, j), hel(d.u.get(), i, j));
            EXPECT_EQ(hel(p.get(), 4 + i, j), hel(d.v.get(), i, j));
        }
    }
}

TEST_F(SvdTest, RankConditionAndPseudoInverseShareTheOneTolerance) {
    tavotest::workspace();
    harrayptr tiny = fromrows(2, 2, {1, 0, 0, 1e-13}), small = fromrows(2, 2, {1, 0, 0, 1e-11});
    EXPECT_EQ(rank(tiny.get()), 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(cond(tiny.get()), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Warning: a singular value is 0.0: the strict condition number is infinite\n");
    harrayptr pi = harrayptr(pinv(tiny.get()));
    EXPECT_TRUE(samebits(pi.get(), fromrows(2, 2, {1, 0, 0, 0}).get()));
    EXPECT_EQ(rank(small.get()), 2);
    testing::internal::CaptureStdout();
    EXPECT_NEAR(cond(small.get()), 1e11, 1e11 * 4 * EPS);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    harrayptr zero = harrayptr(allocharray(2, 3));
    EXPECT_EQ(rank(zero.get()), 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(cond(zero.get()), 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("strict condition number"), std::string::npos);
    for (double k : {0.0, 1.0, 2.0, 3.0}) EXPECT_EQ(mnorm(zero.get(), k), 0);
    harrayptr pz = harrayptr(pinv(zero.get()));
    EXPECT_EQ(pz->rows, 3);
    EXPECT_EQ(pz->cols, 2);
    EXPECT_EQ(maxabs(pz.get()), 0);
}

// The tolerance is 1E-12 relative to the largest singular value: values just
// either side of it, at two scales.
TEST_F(SvdTest, RankToleranceIsOneInATrillionOfTheLargest) {
    tavotest::workspace();
    struct {
        const char *id;
        double big, small;
        double rank;
    } cases[] = {
        {"just above, unit scale", 1, 1.01e-12, 2}, {"just below, unit scale", 1, 0.99e-12, 1},
        {"just above, scale 1e6", 1e6, 1.01e-6, 2}, {"just below, scale 1e6", 1e6, 0.99e-6, 1},
        {"just above, scale 1e-6", 1e-6, 1.01e-18, 2}, {"just below, scale 1e-6", 1e-6, 0.99e-18, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        harrayptr m = fromrows(2, 2, {c.big, 0, 0, c.small});
        EXPECT_EQ(rank(m.get()), c.rank);
    }
}

TEST_F(SvdTest, MatrixNormKinds) {
    harrayptr a = fromrows(2, 2, {1, -2, 3, 4});
    struct {
        double k, want;
    } cases[] = {{0, std::sqrt(30.0)}, {-5, std::sqrt(30.0)}, {0.2, 6}, {1, 6}, {3, 7},
                 {2.5, 7},            {7, 7},                {100, 7}, {1e300, 7}, {70000, 7}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.k);
        EXPECT_EQ(mnorm(a.get(), c.k), c.want);
    }
    // Kind 2 is the largest singular value: sqrt(15 + sqrt(125)) here.
    EXPECT_NEAR(mnorm(a.get(), 2), std::sqrt(15 + std::sqrt(125.0)), 8 * EPS);
    harrayptr w = fromrows(2, 3, {1, -2, 3, -4, 5, -6});
    EXPECT_EQ(mnorm(w.get(), 3), 15);
    EXPECT_EQ(mnorm(w.get(), 1), 9);
    harrayptr t = fromrows(3, 2, {1, 0, 0, 2, 0, 0});
    EXPECT_NEAR(cond(t.get()), 2, 4 * EPS);
}

TEST_F(SvdTest, EmptyShapes) {
    for (auto sh : {std::pair<int, int>{0, 0}, {3, 0}, {0, 3}}) {
        SCOPED_TRACE(std::to_string(sh.first) + "x" + std::to_string(sh.second));
        harrayptr a = harrayptr(allocharray(sh.first, sh.second));
        harrayptr p = harrayptr(_svdf(a.get()));
        EXPECT_EQ(p->rows, sh.first + sh.second + 1);
        EXPECT_EQ(p->cols, 0);
        EXPECT_EQ(rank(a.get()), 0);
        EXPECT_EQ(cond(a.get()), 0);
        for (double k : {0.0, 1.0, 2.0, 3.0}) EXPECT_EQ(mnorm(a.get(), k), 0);
        harrayptr x = harrayptr(pinv(a.get()));
        EXPECT_EQ(x->rows, sh.second);
        EXPECT_EQ(x->cols, sh.first);
    }
}

TEST_F(SvdTest, FailureMessagesOfEachUse) {
    double nan = std::numeric_limits<double>::quiet_NaN();
    harrayptr a = fromrows(2, 2, {1, nan, 3, 4});
    EXPECT_EQ(errorof([&] { harrayptr r = harrayptr(_svdf(a.get())); }), "##Error: SVD failed to converge\n");
    EXPECT_EQ(errorof([&] { rank(a.get()); }), "##Error: svd failed in RANK\n");
    EXPECT_EQ(errorof([&] { cond(a.get()); }), "##Error: COND: svd analysis failed to converge\n");
    EXPECT_EQ(errorof([&] { mnorm(a.get(), 2); }), "##Error: MNORM: svd failed to converge\n");
    EXPECT_EQ(errorof([&] { harrayptr r = harrayptr(pinv(a.get())); }), "##Error: INV used svd, which failed\n");
}

// Singular values against NumPy (within c k eps of the largest), A = U S V'
// and the orthogonality of U and V, in units of k eps.
TEST_F(SvdTest, AccuracyAgainstNumPy) {
    double worstsv = 0, worstrec = 0, worstorth = 0;
    for (const refcase &c : refcases()) {
        SCOPED_TRACE(c.name);
        harrayptr a = makecase(c.name);
        int64_t m = c.m, n = c.n, k = std::min(m, n);
        harrayptr p = harrayptr(_svdf(a.get()));
        double smax = c.sv[0], dropped = 0;
        for (int64_t j = 1; j <= k; ++j) {
            double ref = c.sv[j - 1] < RANKTOL * smax ? 0.0 : c.sv[j - 1];
            dropped += c.sv[j - 1] - ref;
            double e = std::fabs(hel(p.get(), 1, j) - ref) / (smax * k * EPS);
            worstsv = std::max(worstsv, e);
            EXPECT_LT(e, 4.0) << j;
        }
        double rec = 0;
        for (int64_t i = 1; i <= m; ++i)
            for (int64_t j = 1; j <= n; ++j) {
                double s = 0;
                for (int64_t r = 1; r <= k; ++r) s += hel(p.get(), 1 + i, r) * hel(p.get(), 1, r) * hel(p.get(), m + 1 + j, r);
                rec = std::max(rec, std::fabs(s - hel(a.get(), i, j)));
            }
        // The singular values cut off below the rank tolerance are missing
        // from the product.
        rec = (rec - dropped) / (smax * k * EPS);
        worstrec = std::max(worstrec, rec);
        EXPECT_LT(rec, 2.0);
        // U'U and V'V over the columns of non-zero singular values.
        double orth = 0;
        for (int64_t base : {int64_t(1), m + 1}) {
            int64_t rows = base == 1 ? m : n;
            for (int64_t x = 1; x <= k; ++x)
                for (int64_t y = 1; y <= k; ++y) {
                    if (hel(p.get(), 1, x) == 0 || hel(p.get(), 1, y) == 0) continue;
                    double s = 0;
                    for (int64_t i = 1; i <= rows; ++i) s += hel(p.get(), base + i, x) * hel(p.get(), base + i, y);
                    orth = std::max(orth, std::fabs(s - (x == y ? 1 : 0)));
                }
        }
        orth /= k * EPS;
        worstorth = std::max(worstorth, orth);
        EXPECT_LT(orth, 2.0);
    }
    std::printf("worst singular value %.3g k eps smax, reconstruction %.3g k eps smax, orthogonality %.3g k eps\n",
                worstsv, worstrec, worstorth);
}

// The four Penrose conditions on well and badly conditioned rectangles.
TEST_F(SvdTest, PseudoInverseSatisfiesThePenroseConditions) {
    for (const char *name : {"rect7x4", "rect4x7", "rect100x30", "rect30x100", "lowrank10", "hilb10"}) {
        SCOPED_TRACE(name);
        harrayptr a = makecase(name);
        harrayptr x = harrayptr(_invf(1, a.get()));
        ASSERT_EQ(x->rows, a->cols);
        ASSERT_EQ(x->cols, a->rows);
        harrayptr ax = matmul(a.get(), x.get()), xa = matmul(x.get(), a.get());
        harrayptr axa = matmul(ax.get(), a.get()), xax = matmul(xa.get(), x.get());
        double na = maxabs(a.get()), nx = maxabs(x.get());
        double tol = 100 * std::max(a->rows, a->cols) * EPS;
        for (int64_t k = 1; k <= hcount(a.get()); ++k)
            EXPECT_LT(std::fabs(hslots(axa.get())[k] - hslots(a.get())[k]), tol * na * na * nx * a->cols);
        for (int64_t k = 1; k <= hcount(x.get()); ++k)
            EXPECT_LT(std::fabs(hslots(xax.get())[k] - hslots(x.get())[k]), tol * nx * nx * na * a->cols);
        for (harray *s : {ax.get(), xa.get()})
            for (int64_t i = 1; i <= s->rows; ++i)
                for (int64_t j = 1; j < i; ++j) EXPECT_NEAR(hel(s, i, j), hel(s, j, i), tol * na * nx * a->cols);
    }
}

}  // namespace
