// LU decomposition, inverse, determinant and linear equations: the blocked
// factorisation against the plain elimination bit for bit, the documented
// edge cases and messages, and accuracy against NumPy on Hilbert, Pascal and
// random matrices.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/output.h"
#include "densecases.h"
#include "denseref.h"
#include "linalg/lu.h"
#include "refblocks.h"

using namespace tavo;
using namespace densetest;

namespace {

class LuTest : public testing::Test {
  protected:
    void SetUp() override { environment = true; }
};

// Factors a copy with decomp and with the plain elimination and compares
// factors, pivots and status bit for bit.
void expectsamefactors(const harray *a, const char *id) {
    SCOPED_TRACE(id);
    int32_t n = a->rows;
    harrayptr f1 = harrayptr(copyharray(a)), f2 = harrayptr(copyharray(a));
    std::vector<int32_t> p1(n + 1), p2(n + 1);
    decomp(f1.get(), n, p1.data());
    refdecomp(f2.get(), n, p2.data());
    EXPECT_EQ(p1, p2);
    EXPECT_TRUE(samebits(f1.get(), f2.get()));
    if (n == 0 || p1[n] == 0) return;
    // One right-hand side, and several at once with exact zeros among them.
    std::vector<double> b = lcgseries(unsigned(n) + 5, n + 1), bref = b;
    b[n / 2 + 1] = bref[n / 2 + 1] = 0.0;
    solve(f1.get(), n, p1.data(), b.data());
    refsolve(f2.get(), n, p2.data(), bref.data());
    EXPECT_EQ(0, std::memcmp(b.data() + 1, bref.data() + 1, sizeof(double) * n));
    int64_t p = 7;
    std::vector<double> rhs = lcgseries(unsigned(n) + 9, size_t(n) * p);
    for (size_t k = 0; k < rhs.size(); k += 3) rhs[k] = 0.0;
    harrayptr B = fromvector(n, p, rhs);
    solvemany(f1.get(), n, p1.data(), B.get());
    for (int64_t j = 1; j <= p; ++j) {
        std::vector<double> col(n + 1);
        for (int64_t i = 1; i <= n; ++i) col[i] = rhs[(i - 1) * p + (j - 1)];
        refsolve(f2.get(), n, p2.data(), col.data());
        for (int64_t i = 1; i <= n; ++i) ASSERT_EQ(hel(B.get(), i, j), col[i]) << i << "," << j;
    }
}

TEST_F(LuTest, BlockedFactorsAndSolvesMatchThePlainAlgorithmBitForBit) {
    for (int n : {1, 2, 3, 31, 32, 33, 64, 65, 100, 150}) {
        harrayptr a = fromvector(n, n, lcgseries(unsigned(n) * 3 + 1, size_t(n) * n));
        expectsamefactors(a.get(), ("random " + std::to_string(n)).c_str());
    }
    for (const char *name : {"hilb10", "pascal10", "hilb100", "pascal100", "lowrank10"}) {
        harrayptr a = makecase(name);
        expectsamefactors(a.get(), name);
    }
}

TEST_F(LuTest, ZeroPivotInALaterPanelLeavesThePlainPartialFactors) {
    // Column 40 is zero, so step 40 meets an exactly zero pivot with the
    // columns right of the second panel still waiting for their updates.
    int n = 70;
    std::vector<double> v = lcgseries(99, size_t(n) * n);
    for (int i = 0; i < n; ++i) v[size_t(i) * n + 39] = 0.0;
    harrayptr a = fromvector(n, n, v);
    expectsamefactors(a.get(), "zero column 40");
    std::vector<int32_t> p(n + 1);
    harrayptr f = harrayptr(copyharray(a.get()));
    decomp(f.get(), n, p.data());
    EXPECT_EQ(p[n], 0);
    EXPECT_EQ(determ(a.get()), 0.0);
}

TEST_F(LuTest, SmallCasesPivotsAndStatus) {
    struct {
        const char *id;
        int n;
        std::vector<double> a;
        double det;
        std::vector<int32_t> ipvt;  // slots 1..n
    } cases[] = {
        {"1x1", 1, {4}, 4, {1}},
        {"1x1 zero", 1, {0}, 0, {0}},
        {"exchange", 2, {0, 1, 1, 0}, -1, {2, 2}},
        {"tie keeps row 1", 2, {1, 2, -1, 3}, 5, {1, 1}},
        {"first column zero", 3, {0, 1, 2, 0, 3, 4, 0, 5, 7}, 0, {1, 0, 0}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        harrayptr a = fromvector(c.n, c.n, c.a);
        EXPECT_EQ(determ(a.get()), c.det);
        harrayptr f = harrayptr(copyharray(a.get()));
        std::vector<int32_t> p(c.n + 1);
        decomp(f.get(), c.n, p.data());
        // The status word of the first-column case is set at step 1; later
        // slots are never written.
        EXPECT_EQ(p[c.n], c.ipvt[c.n - 1]);
        if (p[c.n] != 0) {
            for (int k = 1; k < c.n; ++k) EXPECT_EQ(p[k], c.ipvt[k - 1]);
        }
    }
    harrayptr swap = fromrows(2, 2, {0, 1, 1, 0});
    harrayptr i = harrayptr(inv(swap.get()));
    EXPECT_TRUE(samebits(i.get(), swap.get()));
    harrayptr one = fromrows(1, 1, {4});
    harrayptr i1 = harrayptr(inv(one.get()));
    EXPECT_EQ(hel(i1.get(), 1, 1), 0.25);
}

TEST_F(LuTest, SingularAndEmptyMatricesAndTheirMessages) {
    harrayptr zero = fromrows(1, 1, {0}), empty = harrayptr(allocharray(0, 0));
    harrayptr col0 = fromrows(3, 3, {0, 1, 2, 0, 3, 4, 0, 5, 7});
    for (const harray *a : {zero.get(), empty.get(), col0.get()}) {
        EXPECT_EQ(determ(a), 0.0);
        EXPECT_EQ(errorof([&] { harrayptr r = harrayptr(_invf(0, a)); }),
                  "##Error: INV: numerically singular matrix\n");
        harrayptr b = harrayptr(allocharray(a->rows, 1));
        EXPECT_EQ(errorof([&] { harrayptr r = harrayptr(_lineqf(a, b.get())); }),
                  "##Error: LINEQ: numerically singular matrix\n");
    }
    harrayptr r23 = harrayptr(allocharray(2, 3)), b3 = harrayptr(allocharray(3, 1));
    EXPECT_EQ(errorof([&] { determ(r23.get()); }), "##Error: Incorrect row/col shape of an argument of DET\n\n");
    EXPECT_EQ(errorof([&] { harrayptr r = harrayptr(_invf(0, r23.get())); }),
              "##Error: Incorrect row/col shape of an argument of INV\n\n");
    harrayptr sq = fromrows(2, 2, {1, 2, 3, 4});
    EXPECT_EQ(errorof([&] { harrayptr r = harrayptr(_lineqf(sq.get(), b3.get())); }),
              "##Error: Incorrect row/col shape of an argument of LINEQ\n\n");
    EXPECT_EQ(errorof([&] { harrayptr r = harrayptr(_lineqf(r23.get(), b3.get())); }),
              "##Error: Incorrect row/col shape of an argument of LINEQ\n\n");
}

TEST_F(LuTest, NearlySingularIsNotReportedAndLineqpLeavesBOnFailure) {
    harrayptr a = fromrows(2, 2, {1, 2, 2, 4.000000000000001});
    harrayptr i = harrayptr(inv(a.get()));
    EXPECT_GT(maxabs(i.get()), 1e14);
    harrayptr s = fromrows(2, 2, {1, 2, 2, 4}), b = fromrows(2, 2, {1, 2, 3, 4});
    harrayptr bcopy = harrayptr(copyharray(b.get()));
    EXPECT_EQ(lineqp(s.get(), b.get()), 0);
    EXPECT_TRUE(samebits(b.get(), bcopy.get()));
}

TEST_F(LuTest, LineqSolvesEveryColumnAndKeepsItsInputs) {
    harrayptr a = fromrows(3, 3, {2, 1, 1, 1, 3, 2, 1, 0, 0});
    harrayptr b = fromrows(3, 2, {4, 8, 6, 13, 1, 2});  // X = [1 2; 1 3; 1 1]
    harrayptr ac = harrayptr(copyharray(a.get())), bc = harrayptr(copyharray(b.get()));
    harrayptr x = harrayptr(_lineqf(a.get(), b.get()));
    harrayptr want = fromrows(3, 2, {1, 2, 1, 3, 1, 1});
    for (int64_t k = 1; k <= 6; ++k) EXPECT_NEAR(hslots(x.get())[k], hslots(want.get())[k], 4 * EPS);
    EXPECT_TRUE(samebits(a.get(), ac.get()));
    EXPECT_TRUE(samebits(b.get(), bc.get()));
}

// Backward error of A x = b, the forward error against NumPy, the
// determinant against slogdet, and ||A inv(A) - I||, in units of n eps and
// of n eps cond(A).
TEST_F(LuTest, AccuracyAgainstNumPy) {
    double worstres = 0, worstfwd = 0, worstinv = 0;
    for (const refcase &c : refcases()) {
        if (c.m != c.n || c.x.empty() || c.name == "lowrank10") continue;
        SCOPED_TRACE(c.name);
        harrayptr a = makecase(c.name);
        int64_t n = c.n;
        std::vector<double> b = rhs(a.get());
        harrayptr B = fromvector(n, 1, b);
        harrayptr x = harrayptr(_lineqf(a.get(), B.get()));
        double anorm = 0, xnorm = maxabs(x.get()), res = 0;
        for (int64_t i = 1; i <= n; ++i) {
            double rs = 0, ax = 0;
            for (int64_t j = 1; j <= n; ++j) {
                rs += std::fabs(hel(a.get(), i, j));
                ax += hel(a.get(), i, j) * hslots(x.get())[j];
            }
            anorm = std::max(anorm, rs);
            res = std::max(res, std::fabs(ax - b[i - 1]));
        }
        double rel = res / (anorm * xnorm) / (n * EPS);
        worstres = std::max(worstres, rel);
        EXPECT_LT(rel, 1.0);
        if (c.cond < 1e12) {
            double fwd = 0;
            for (int64_t i = 1; i <= n; ++i) fwd = std::max(fwd, std::fabs(hslots(x.get())[i] - c.x[i - 1]));
            double unit = fwd / maxabs(x.get()) / (n * EPS * c.cond);
            worstfwd = std::max(worstfwd, unit);
            EXPECT_LT(unit, 1.0);
            double d = determ(a.get());
            EXPECT_EQ(d < 0 ? -1.0 : 1.0, c.detsign);
            // Relative error of the determinant, as log|det|, within n eps cond.
            EXPECT_NEAR(std::log(std::fabs(d)), c.logdet, n * EPS * c.cond);
            harrayptr ai = harrayptr(inv(a.get()));
            harrayptr prod = matmul(a.get(), ai.get());
            for (int64_t i = 1; i <= n; ++i) hel(prod.get(), i, i) -= 1;
            double u = maxabs(prod.get()) / (n * EPS * c.cond);
            worstinv = std::max(worstinv, u);
            EXPECT_LT(u, 1.0);
        }
    }
    RecordProperty("worst_residual_n_eps", std::to_string(worstres));
    RecordProperty("worst_forward_n_eps_cond", std::to_string(worstfwd));
    RecordProperty("worst_inverse_n_eps_cond", std::to_string(worstinv));
    std::printf("worst residual %.3g n eps, forward error %.3g n eps cond, ||A inv(A) - I|| %.3g n eps cond\n",
                worstres, worstfwd, worstinv);
}

// Every route of the scaled substitution meets a row of
// ScaledSubstitutionNearTheLargestDouble's: a column solved again scaled,
// its back substitution scaling the vector down.
TEST_F(LuTest, ScaledSubstitutionEveryRouteHasRows) {
    for (int64_t &c : luroutes) c = 0;
    static const char *const names[LUROUTES] = {"a column solved again scaled", "the back substitution's scaling down"};
    const double M = 0x1p100, d = 0x1p-1000;
    harrayptr A = fromvector(3, 3, {1, M, M, 0, 1, 1, 0, 0, d}), B = fromvector(3, 1, {0, 0, 1});
    harrayptr x = harrayptr(_lineqf(A.get(), B.get()));
    EXPECT_EQ(hel(x.get(), 3, 1), 1 / d);
    tavotest::expectroutes("the scaled substitution", luroutes, names, LUROUTES);
}

}  // namespace

// The scaled substitution, on A = [1 M M; 0 1 1; 0 0 d] with M = 2^100 and
// a pivot d of 2^-1000 or 2^-1023 (below the normal doubles): A x = (0, 0,
// 1) has x = (0, -1/d, 1/d) exactly, whose first element the plain
// substitution forms as 0 - M/d + M/d, inf - inf beyond the doubles; the
// scaled one keeps every product in range and gives 0. The rows
// are also taken in the order (2, 3, 1), whose factors exchange them, and
// the right-hand side times 2^k gives x times 2^k exactly. The inverse of A
// is [1 -M 0; 0 1 -1/d; 0 0 1/d] exactly. Beyond the doubles (d = 2^-1030)
// the two large elements leave with their signs and the first is still 0.
TEST_F(LuTest, ScaledSubstitutionNearTheLargestDouble) {
    const double M = 0x1p100;
    for (int de : {-1000, -1023, -1030}) {
        const double d = std::ldexp(1.0, de);
        const std::vector<double> rows = {1, M, M, 0, 1, 1, 0, 0, d};
        for (bool exchanged : {false, true}) {
            const int order[3] = {exchanged ? 1 : 0, exchanged ? 2 : 1, exchanged ? 0 : 2};
            std::vector<double> a(9);
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) a[size_t(3 * i + j)] = rows[size_t(3 * order[i] + j)];
            for (int k : {0, -20, -60}) {
                SCOPED_TRACE(testing::Message() << "d = 2^" << de << (exchanged ? ", rows 2 3 1" : "") << ", b 2^" << k);
                const double b0[3] = {0, 0, std::ldexp(1.0, k)};
                std::vector<double> b(3);
                for (int i = 0; i < 3; ++i) b[size_t(i)] = b0[order[i]];
                harrayptr A = fromvector(3, 3, a), B = fromvector(3, 1, b);
                harrayptr x = harrayptr(_lineqf(A.get(), B.get()));
                EXPECT_EQ(hel(x.get(), 1, 1), 0.0);
                if (k - de <= 1023) {
                    EXPECT_EQ(hel(x.get(), 2, 1), -std::ldexp(1.0, k - de));
                    EXPECT_EQ(hel(x.get(), 3, 1), std::ldexp(1.0, k - de));
                } else {
                    EXPECT_LE(hel(x.get(), 2, 1), -DBL_MAX);
                    EXPECT_GE(hel(x.get(), 3, 1), DBL_MAX);
                }
            }
        }
        if (de < -1023) continue;
        SCOPED_TRACE(testing::Message() << "INV, d = 2^" << de);
        harrayptr A = fromvector(3, 3, rows);
        harrayptr r = harrayptr(inv(A.get()));
        const double want[9] = {1, -M, 0, 0, 1, -1 / d, 0, 0, 1 / d};
        for (int64_t q = 1; q <= 9; ++q) EXPECT_EQ(hslots(r.get())[q], want[q - 1]) << q;
    }
}
