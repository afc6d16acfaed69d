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
#include "linalg/bidiag.h"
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
        dcmin = svddcmin;
        leaf = dcleaf;
    }
    void TearDown() override {
        svdpanel = panel;
        svddcmin = dcmin;
        dcleaf = leaf;
    }
    // the defaults, restored after each test
    int64_t panel = 0, dcmin = 0, leaf = 0;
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
    svddcmin = std::numeric_limits<int64_t>::max();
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
    svddcmin = std::numeric_limits<int64_t>::max();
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
// The larger of w and e, NaN once either is NaN (std::max would drop it).
double worse(double w, double e) { return std::isnan(w) || e <= w ? w : e; }

// The errors of the decomposition d of a in units of k eps (k = min(m, n)),
// against ref: the singular values (both sorted) relative to the largest,
// max |A - U S V'| relative to the largest, max |U'U - I| and |V'V - I|.
struct svderrors {
    double sv = 0, rec = 0, orth = 0;
    double worst() const { return worse(worse(sv, rec), orth); }
};

svderrors errorsof(const harray *a, const parts &d, const parts &ref) {
    const int64_t m = a->rows, n = a->cols, k = std::min(m, n);
    svderrors r;
    std::vector<double> sv(hslots(d.s.get()) + 1, hslots(d.s.get()) + 1 + k),
        rv(hslots(ref.s.get()) + 1, hslots(ref.s.get()) + 1 + k);
    std::sort(sv.begin(), sv.end());
    std::sort(rv.begin(), rv.end());
    const double smax = k > 0 ? std::max(rv.back(), std::numeric_limits<double>::min()) : 1, unit = double(k) * EPS;
    for (int64_t j = 0; j < k; ++j) r.sv = worse(r.sv, std::fabs(sv[size_t(j)] - rv[size_t(j)]) / (smax * unit));
    // Raw rows: the tests are built unoptimised.
    const double *u = hslots(d.u.get()) + 1, *vv = hslots(d.v.get()) + 1, *sg = hslots(d.s.get()) + 1;
    std::vector<double> us(static_cast<size_t>(k));
    for (int64_t i = 0; i < m; ++i) {
        for (int64_t t = 0; t < k; ++t) us[size_t(t)] = u[i * k + t] * sg[t];
        for (int64_t j = 0; j < n; ++j) {
            double x = 0;
            const double *vj = vv + j * k;
            for (int64_t t = 0; t < k; ++t) x += us[size_t(t)] * vj[t];
            r.rec = worse(r.rec, std::fabs(x - hel(a, i + 1, j + 1)) / (smax * unit));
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
            for (int64_t y = 0; y < k; ++y) r.orth = worse(r.orth, std::fabs(g[size_t(x * k + y)] - (x == y ? 1 : 0)) / unit);
    }
    return r;
}

// Each of the errors of d against ref below bound; returns the worst.
double expectclose(const harray *a, const parts &d, const parts &ref, double bound) {
    const svderrors e = errorsof(a, d, ref);
    EXPECT_LT(e.sv, bound);
    EXPECT_LT(e.rec, bound);
    EXPECT_LT(e.orth, bound);
    return e.worst();
}

TEST_F(SvdTest, PanelReductionIsAccurate) {
    struct shape {
        const char *id;
        int64_t m, n, block;  // block: order of the non-zero leading block (0: all)
    };
    const shape shapes[] = {{"96x96", 96, 96, 0},     {"130x100", 130, 100, 0}, {"100x130", 100, 130, 0},
                            {"224x224", 224, 224, 0}, {"200x230", 200, 230, 0}, {"230x200 block 40", 230, 200, 40}};
    svddcmin = std::numeric_limits<int64_t>::max();
    double worst = 0;
    for (const shape &sh : shapes) {
        SCOPED_TRACE(sh.id);
        std::vector<double> v = lcgseries(unsigned(sh.m * 7 + sh.n), size_t(sh.m * sh.n));
        if (sh.block)
            for (int64_t i = 0; i < sh.m; ++i)
                for (int64_t j = 0; j < sh.n; ++j)
                    if (i >= sh.block || j >= sh.block) v[size_t(i * sh.n + j)] = 0;
        harrayptr a = fromvector(sh.m, sh.n, v);
        parts d, ref;
        ASSERT_EQ(d.run(a.get()), 1);
        svdpanel = 1;
        ASSERT_EQ(ref.run(a.get()), 1);
        svdpanel = panel;
        worst = worse(worst, expectclose(a.get(), d, ref, 1.0));
    }
    std::printf("worst error of the panel reduction %.3g k eps\n", worst);
}

// Divide and conquer against the QR sweeps, on matrices that deflate in
// every way: equal singular values (the identity, an orthogonal matrix,
// repeated diagonal values), negligible ones (low rank, zero columns, the
// zero matrix), a graded matrix of singular values from 1 to about 1e-10
// (all above the rank cut-off), and
// random ones, tall, wide and square; with small blocks of 3 rows, so that
// the merges nest deeply, and with the default blocks.
TEST_F(SvdTest, DivideAndConquerAgreesWithTheSweeps) {
    struct dccase {
        std::string id;
        harrayptr a;
    };
    std::vector<dccase> cases;
    auto random = [](int64_t m, int64_t n) { return fromvector(m, n, lcgseries(unsigned(m * 31 + n), size_t(m * n))); };
    cases.push_back({"random 60x60", random(60, 60)});
    cases.push_back({"random 90x40", random(90, 40)});
    cases.push_back({"random 40x90", random(40, 90)});
    cases.push_back({"random 130x130", random(130, 130)});
    {
        harrayptr id(allocharray(50, 50));
        for (int64_t i = 1; i <= 50; ++i) hel(id.get(), i, i) = 1;
        cases.push_back({"identity 50", std::move(id)});
    }
    {
        // I - 2 v v'/(v'v): orthogonal, every singular value 1
        std::vector<double> v = lcgseries(3, 64), h(64 * 64);
        double vv = 0;
        for (double x : v) vv += x * x;
        for (int i = 0; i < 64; ++i)
            for (int j = 0; j < 64; ++j) h[size_t(i * 64 + j)] = (i == j ? 1 : 0) - 2 * v[size_t(i)] * v[size_t(j)] / vv;
        cases.push_back({"reflection 64", fromvector(64, 64, h)});
    }
    {
        // repeated values 1, 2, 3 on the diagonal of a 45-by-45 matrix, mixed
        // by the reflection of the last case's kind
        std::vector<double> v = lcgseries(4, 45), a(45 * 45);
        double vv = 0;
        for (double x : v) vv += x * x;
        for (int i = 0; i < 45; ++i)
            for (int j = 0; j < 45; ++j)
                a[size_t(i * 45 + j)] = ((i == j ? 1 : 0) - 2 * v[size_t(i)] * v[size_t(j)] / vv) * double(1 + j % 3);
        cases.push_back({"repeated values 45", fromvector(45, 45, a)});
    }
    {
        // rank 8: a 70-by-8 times an 8-by-50
        std::vector<double> l = lcgseries(5, 70 * 8), r = lcgseries(6, 8 * 50), a(70 * 50);
        for (int i = 0; i < 70; ++i)
            for (int j = 0; j < 50; ++j)
                for (int t = 0; t < 8; ++t) a[size_t(i * 50 + j)] += l[size_t(i * 8 + t)] * r[size_t(t * 50 + j)];
        cases.push_back({"rank 8 70x50", fromvector(70, 50, a)});
    }
    {
        std::vector<double> a = lcgseries(7, 55 * 55);
        for (int i = 0; i < 55; ++i)
            for (int j = 0; j < 55; j += 3) a[size_t(i * 55 + j)] = 0;
        cases.push_back({"zero columns 55", fromvector(55, 55, a)});
        std::vector<double> g = lcgseries(8, 48 * 48);
        for (int i = 0; i < 48; ++i)
            for (int j = 0; j < 48; ++j) g[size_t(i * 48 + j)] *= std::pow(10.0, -10.0 * j / 47);
        cases.push_back({"graded 48", fromvector(48, 48, g)});
    }
    cases.push_back({"zero 30x30", harrayptr(allocharray(30, 30))});
    double worst = 0;
    for (int64_t blocks : {int64_t(3), int64_t(25)}) {
        for (const dccase &c : cases) {
            SCOPED_TRACE(c.id + ", blocks of " + std::to_string(blocks));
            parts d, ref;
            svddcmin = std::numeric_limits<int64_t>::max();
            ASSERT_EQ(ref.run(c.a.get()), 1);
            svddcmin = 2;
            dcleaf = blocks;
            ASSERT_EQ(d.run(c.a.get()), 1);
            worst = worse(worst, expectclose(c.a.get(), d, ref, 2.0));
        }
    }
    std::printf("worst error of divide and conquer %.3g k eps\n", worst);
}

// Without the memory for divide and conquer's work (2.5 q^2 doubles, here
// 1.8 MB), svd takes the QR sweeps, which need none of it: the same bits as
// they give.
TEST_F(SvdTest, DivideAndConquerWithoutMemoryTakesTheSweeps) {
    harrayptr a = fromvector(300, 300, lcgseries(21, 300 * 300));
    parts d, ref;
    svddcmin = std::numeric_limits<int64_t>::max();
    ASSERT_EQ(ref.run(a.get()), 1);
    svddcmin = 250;
    xalloclimit = 1000000;
    const int ok = d.run(a.get());
    xalloclimit = 0;
    ASSERT_EQ(ok, 1);
    EXPECT_TRUE(samebits(d.s.get(), ref.s.get()));
    EXPECT_TRUE(samebits(d.u.get(), ref.u.get()));
    EXPECT_TRUE(samebits(d.v.get(), ref.v.get()));
}

// bidiagdc on bidiagonal matrices as they come: zeros on the diagonal and
// above it (a split), equal diagonal elements, elements of 1e-100 and 1e100,
// and orders on either side of the small blocks and of a merge.
TEST_F(SvdTest, BidiagonalDivideAndConquer) {
    struct bcase {
        const char *id;
        std::vector<double> d, f;
    };
    std::vector<bcase> cases;
    for (int64_t n : {1, 2, 3, 4, 7, 26, 51, 100}) {
        std::vector<double> d = lcgseries(unsigned(n), size_t(n)), f = lcgseries(unsigned(n + 1000), size_t(n));
        f.resize(size_t(n - 1));
        cases.push_back({"random", d, f});
    }
    {
        std::vector<double> d = lcgseries(11, 40), f = lcgseries(12, 39);
        for (int i = 0; i < 40; i += 5) d[size_t(i)] = 0;
        f[19] = 0;
        cases.push_back({"zero diagonal elements and a split", d, f});
        cases.push_back({"equal diagonal, small superdiagonal", std::vector<double>(40, 2.0), std::vector<double>(39, 1e-9)});
        cases.push_back({"equal diagonal, no superdiagonal", std::vector<double>(40, 2.0), std::vector<double>(39, 0.0)});
        std::vector<double> huge = d, tiny = d, fh = f, ft = f;
        for (double &x : huge) x *= 1e100;
        for (double &x : fh) x *= 1e100;
        for (double &x : tiny) x *= 1e-100;
        for (double &x : ft) x *= 1e-100;
        cases.push_back({"1e100", huge, fh});
        cases.push_back({"1e-100", tiny, ft});
    }
    for (int64_t blocks : {int64_t(2), int64_t(25)}) {
        dcleaf = blocks;
        for (const bcase &c : cases) {
            const int64_t n = int64_t(c.d.size());
            SCOPED_TRACE(std::string(c.id) + ", order " + std::to_string(n) + ", blocks of " + std::to_string(blocks));
            double norm = 0;
            for (int64_t i = 0; i < n; ++i)
                norm = std::max(norm, std::fabs(c.d[size_t(i)]) + (i + 1 < n ? std::fabs(c.f[size_t(i)]) : 0));
            std::vector<double> sigma(static_cast<size_t>(n)), U(static_cast<size_t>(n * n)), V(static_cast<size_t>(n * n));
            ASSERT_EQ(bidiagdc(n, c.d.data(), c.f.data(), 1e-15 * norm, sigma.data(), U.data(), V.data()), 1);
            EXPECT_TRUE(std::is_sorted(sigma.begin(), sigma.end()));
            // the same values as the sweeps
            std::vector<double> s(size_t(n + 1)), e(size_t(n + 1));
            for (int64_t i = 1; i <= n; ++i) s[size_t(i)] = c.d[size_t(i - 1)];
            for (int64_t i = 2; i <= n; ++i) e[size_t(i)] = c.f[size_t(i - 2)];
            std::vector<double> wt(size_t(n * n)), vt(size_t(n * n));
            sweepqueue wq{wt.data(), n, true}, vq{vt.data(), n, false};
            ASSERT_TRUE(bidiagqr(s.data(), e.data(), n, 1e-15 * norm, wq, vq));
            std::sort(s.begin() + 1, s.end());
            const double unit = double(n) * EPS * norm;
            double esv = 0, erec = 0, eorth = 0;
            for (int64_t i = 0; i < n; ++i) esv = worse(esv, std::fabs(sigma[size_t(i)] - s[size_t(i + 1)]) / unit);
            for (int64_t i = 0; i < n; ++i)
                for (int64_t j = 0; j < n; ++j) {
                    double x = 0;
                    for (int64_t t = 0; t < n; ++t) x += U[size_t(i * n + t)] * sigma[size_t(t)] * V[size_t(j * n + t)];
                    const double b = j == i ? c.d[size_t(i)] : j == i + 1 ? c.f[size_t(i)] : 0;
                    erec = worse(erec, std::fabs(x - b) / unit);
                }
            for (const std::vector<double> *f : {&U, &V})
                for (int64_t x = 0; x < n; ++x)
                    for (int64_t y = 0; y < n; ++y) {
                        double g = 0;
                        for (int64_t i = 0; i < n; ++i) g += (*f)[size_t(i * n + x)] * (*f)[size_t(i * n + y)];
                        eorth = worse(eorth, std::fabs(g - (x == y ? 1 : 0)) / (double(n) * EPS));
                    }
            EXPECT_LT(esv, 2.0);
            EXPECT_LT(erec, 2.0);
            EXPECT_LT(eorth, 2.0);
        }
    }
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
// With the QR sweeps, and with divide and conquer on every order from 2 on in
// small blocks of 3 rows.
TEST_F(SvdTest, AccuracyAgainstNumPy) {
    for (bool dc : {false, true}) {
        SCOPED_TRACE(dc ? "divide and conquer" : "QR sweeps");
        if (dc) {
            svddcmin = 2;
            dcleaf = 3;
        }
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
        std::printf("%s: worst singular value %.3g k eps smax, reconstruction %.3g k eps smax, orthogonality %.3g k eps\n",
                    dc ? "divide and conquer" : "QR sweeps", worstsv, worstrec, worstorth);
    }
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

