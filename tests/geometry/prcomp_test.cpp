// PRCOMP and its symmetric eigen-solver against numpy.linalg.eigh
// (data/clusref.txt): eigenvalues, eigenvectors up to sign where the
// eigenvalue stands apart, residuals and orthonormality everywhere; the
// small cases of the layout, and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "clusterfix.h"
#include "geometry/cluster.h"

using namespace tavo;
using namespace mbtest;

namespace {

class PrcompTest : public geomtest::clusterfixture {};

double maxabs(const harray *m) {
    double v = 0;
    for (int64_t k = 1; k <= hcount(m); ++k) v = std::max(v, std::fabs(hslots(m)[k]));
    return v;
}

TEST_F(PrcompTest, AgainstNumpyEigh) {
    double worstval = 0, worstvec = 0, worstres = 0, worstorth = 0;
    for (const char *name :
         {"one", "two", "random5", "random12", "random40", "indefinite", "repeated", "close", "tridiag"}) {
        SCOPED_TRACE(name);
        const harray *a = ref()[std::string("eig_") + name];
        const harray *lam = ref()[std::string("eigval_") + name], *vec = ref()[std::string("eigvec_") + name];
        const int64_t n = a->rows;
        harrayptr r(_prcomp(a));
        ASSERT_EQ(r->rows, n);
        ASSERT_EQ(r->cols, n + 1);
        const double scale = maxabs(lam);
        for (int64_t k = 1; k <= n; ++k) {
            const double l = hel(r.get(), k, 1);
            worstval = std::max(worstval, std::fabs(l - hel(lam, k, 1)) / scale);
            // A v = lambda v, |v| = 1, and v orthogonal to the others
            for (int64_t i = 1; i <= n; ++i) {
                double av = 0;
                for (int64_t j = 1; j <= n; ++j) av += hel(a, i, j) * hel(r.get(), j, k + 1);
                worstres = std::max(worstres, std::fabs(av - l * hel(r.get(), i, k + 1)) / scale);
            }
            for (int64_t c = 1; c <= n; ++c) {
                double dot = 0;
                for (int64_t i = 1; i <= n; ++i) dot += hel(r.get(), i, k + 1) * hel(r.get(), i, c + 1);
                worstorth = std::max(worstorth, std::fabs(dot - (c == k ? 1 : 0)));
            }
            // the vector itself, up to sign, when its eigenvalue stands apart
            double gap = 1e300;
            for (int64_t j = 1; j <= n; ++j)
                if (j != k) gap = std::min(gap, std::fabs(hel(lam, j, 1) - hel(lam, k, 1)));
            if (gap < 1e-6 * scale) continue;
            // its error, times the gap in units of the largest eigenvalue
            double dot = 0;
            for (int64_t i = 1; i <= n; ++i) dot += hel(r.get(), i, k + 1) * hel(vec, i, k);
            for (int64_t i = 1; i <= n; ++i)
                worstvec = std::max(worstvec, std::fabs(hel(r.get(), i, k + 1) - std::copysign(1.0, dot) * hel(vec, i, k)) *
                                                  gap / scale);
        }
    }
    // A coupling of the tridiagonal matrix is taken as converged at 1e-9 of
    // its norm: the residuals are of that order, the vectors' errors that
    // over the gap to the next eigenvalue, the eigenvalues' far below
    EXPECT_LE(worstval, 1e-11);
    EXPECT_LE(worstvec, 2e-9);
    EXPECT_LE(worstres, 2e-9);
    EXPECT_LE(worstorth, 3e-15);
    char b[160];
    std::snprintf(b, sizeof b, "eigenvalues %.2g, vectors times gap %.2g, residuals %.2g, orthonormality %.2g", worstval,
                  worstvec, worstres, worstorth);
    RecordProperty("worst", b);
}

TEST_F(PrcompTest, SmallCasesAndLayout) {
    const double h = std::sqrt(0.5);
    // eigenvalues 3 and 1 with their vectors in columns, signs as the
    // rotations give them
    harrayptr r(_prcomp(harrayptr(mat(2, 2, {2, 1, 1, 2})).get()));
    EXPECT_TRUE(near(r.get(), mat(2, 3, {3, -h, -h, 1, -h, h}).get(), 1e-10, 1));
    // only the lower triangle counts
    harrayptr r2(_prcomp(harrayptr(mat(2, 2, {2, 99, 1, 2})).get()));
    EXPECT_TRUE(sameas(r2.get(), r.get()));
    // a diagonal matrix: its diagonal sorted, unit vectors
    harrayptr r3(_prcomp(harrayptr(mat(3, 3, {1, 0, 0, 0, 5, 0, 0, 0, 3})).get()));
    EXPECT_TRUE(sameas(r3.get(), mat(3, 4, {5, 0, 0, 1, 3, 1, 0, 0, 1, 0, 1, 0}).get()));
    harrayptr r4(_prcomp(harrayptr(mat(1, 1, {-2.5})).get()));
    EXPECT_TRUE(sameas(r4.get(), mat(1, 2, {-2.5, 1}).get()));
    harrayptr r5(_prcomp(harrayptr(newharray(0, 0)).get()));
    EXPECT_EQ(r5->rows, 0);
    EXPECT_EQ(r5->cols, 1);
}

// Elements near the ends of the range are solved as those near 1, scaled:
// [[1, 2], [2, 1]] times 1E308 (was refused as out of range), 1E200 and
// 1E-170 (the coupling vanished) has the eigenvalues 3c and -c and the
// vectors (1, 1) and (1, -1) over root 2.
TEST_F(PrcompTest, ScaledToTheEndsOfTheRange) {
    for (double c : {1.0, 1e200, 5e307, 1e-170, 1e-300}) {
        SCOPED_TRACE(c);
        harrayptr a = mat(2, 2, {c, 2 * c, 2 * c, c});
        harrayptr r(_prcomp(a.get()));
        // column 1 the eigenvalues, column j + 1 the vector of eigenvalue j
        EXPECT_NEAR(hel(r.get(), 1, 1) / c, 3, 1e-14);
        EXPECT_NEAR(hel(r.get(), 2, 1) / c, -1, 1e-14);
        for (int64_t i = 1; i <= 2; ++i)
            for (int64_t j = 2; j <= 3; ++j) EXPECT_NEAR(std::fabs(hel(r.get(), i, j)), std::sqrt(0.5), 1e-9);
    }
}

TEST_F(PrcompTest, Refusals) {
    EXPECT_EQ(errorof([&] { _prcomp(harrayptr(newharray(2, 3)).get()); }),
              "##Error: Incorrect row/col shape of an argument of PRCOMP\n\n");
    for (double bad : {std::nan(""), double(INFINITY)}) {
        SCOPED_TRACE(bad);
        harrayptr a = mat(2, 2, {1, 0, bad, bad});
        EXPECT_EQ(errorof([&] { _prcomp(a.get()); }), "##Error: PRCOMP: argument out of range\n");
    }
    // a bound on the sweeps that the matrix needs more of
    harrayptr w(copyharray(ref()["eig_random12"])), v = newharray(12, 12);
    EXPECT_EQ(errorof([&] { sym(12, w.get(), v.get(), 3); }), "##Error: PRCOMP: no convergence after 3 QR sweeps\n");
}

}  // namespace
