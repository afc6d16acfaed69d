// The dense solvers at the ends of the range: SVD, RANK, COND, MNORM, the
// pseudo-inverse, QRFAC, EIGEN, MRHO and LENGTH of matrices times 1E200,
// 1E-170 and 1E-200, and of tiny matrices, against NumPy/LAPACK and exact
// sums (data/rangeends.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "linalg/eigen.h"
#include "linalg/qr.h"
#include "linalg/structural.h"
#include "linalg/svd.h"
#include "mbref.h"
#include "testenv.h"

using namespace tavo;
using namespace mbtest;

namespace {

class RangeEndsTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

constexpr double EPS = 2.220446049250313e-16;

const char *const BASES[] = {"gen", "rot", "tall", "wide", "row"};
const char *const SCALES[] = {"u", "big", "small", "tiny"};

// Every value of got within tol of want, relative to the largest |want|.
::testing::AssertionResult normwise(const std::vector<double> &got, const std::vector<double> &want, double tol) {
    if (got.size() != want.size()) return ::testing::AssertionFailure() << "count " << got.size();
    double big = 0, worst = 0;
    for (double w : want) big = std::max(big, std::fabs(w));
    for (size_t k = 0; k < got.size(); ++k) worst = std::max(worst, std::fabs(got[k] - want[k]) / big);
    if (worst <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "worst error " << worst / EPS << " eps of the largest";
}

std::vector<double> rowof(const harray *m, int64_t i) {
    return std::vector<double>(&hel(const_cast<harray *>(m), i, 1), &hel(const_cast<harray *>(m), i, 1) + m->cols);
}

TEST_F(RangeEndsTest, SingularValuesNormsAndFactorsBesideNumpy) {
    reftable ref("rangeends.txt");
    for (const char *b : BASES)
        for (const char *s : SCALES) {
            const std::string key = std::string(b) + "_" + s;
            SCOPED_TRACE(key);
            const harray *a = ref["a_" + key];
            const int64_t m = a->rows, n = a->cols;
            // SVD's first row, MNORM of kinds 2 and 0, LENGTH of the rows
            harrayptr sv(_svdf(a));
            EXPECT_TRUE(normwise(rowof(sv.get(), 1), elems(ref["sv_" + key]), 8 * EPS));
            EXPECT_TRUE(near(mat(1, 1, {mnorm(a, 2)}).get(), mat(1, 1, {elems(ref["sv_" + key])[0]}).get(), 8 * EPS));
            EXPECT_TRUE(near(mat(1, 1, {mnorm(a, 0)}).get(), ref["fro_" + key], 4 * EPS));
            harrayptr len(_plength(a, 2));
            EXPECT_TRUE(near(len.get(), ref["len_" + key], 4 * EPS));
            EXPECT_EQ(rank(a), double(std::min(m, n)));
            // QRFAC: Q R = A to rounding, and |R(j, j)| as NumPy's
            harrayptr qr(_qrfac(a));
            double amax = 0, worst = 0;
            for (int64_t k = 1; k <= hcount(a); ++k) amax = std::max(amax, std::fabs(hslots(a)[k]));
            for (int64_t i = 1; i <= m; ++i)
                for (int64_t j = 1; j <= n; ++j) {
                    double x = 0;
                    for (int64_t k = 1; k <= m; ++k) x += hel(qr.get(), i, k) * hel(qr.get(), k, m + j);
                    worst = std::max(worst, std::fabs(x - hel(a, i, j)) / amax);
                }
            EXPECT_LE(worst, 8 * EPS) << "max |QR - A| / max |A|";
            std::vector<double> rd;
            for (int64_t j = 1; j <= std::min(m, n); ++j) rd.push_back(std::fabs(hel(qr.get(), j, m + j)));
            EXPECT_TRUE(normwise(rd, elems(ref["rdiag_" + key]), 8 * EPS));
            if (m != n) continue;
            // EIGEN's eigenvalues (sorted as the table) and MRHO
            harrayptr eg(_eigenf(a));
            std::vector<std::pair<double, double>> w;
            for (int64_t j = 1; j <= n; ++j) w.emplace_back(hel(eg.get(), 1, j), hel(eg.get(), 2, j));
            std::sort(w.begin(), w.end());
            std::vector<double> got;
            for (auto &p : w) got.push_back(p.first);
            for (auto &p : w) got.push_back(p.second);
            EXPECT_TRUE(normwise(got, elems(ref["eig_" + key]), 32 * EPS));
            EXPECT_TRUE(near(mat(1, 1, {mrho(a)}).get(), ref["rho_" + key], 32 * EPS));
        }
}

// Each column of QRFAC keeps its own scale: a column of 4 beside one of
// 1E200 has R(2, 2) = 4, and Q R = A column by column.
TEST_F(RangeEndsTest, QrColumnsOfVeryDifferentScales) {
    harrayptr a = mat(3, 2, {1e200, 1e-150, 1e-150, 1e-200, 3, 4});
    harrayptr qr(_qrfac(a.get()));
    EXPECT_NEAR(std::fabs(hel(qr.get(), 1, 4)), 1e200, 1e200 * 4 * EPS);
    EXPECT_NEAR(std::fabs(hel(qr.get(), 2, 5)), 4, 16 * EPS);
    for (int64_t j = 1; j <= 2; ++j) {
        double cn = 0;
        for (int64_t i = 1; i <= 3; ++i) cn = std::max(cn, std::fabs(hel(a.get(), i, j)));
        for (int64_t i = 1; i <= 3; ++i) {
            double x = 0;
            for (int64_t k = 1; k <= 3; ++k) x += hel(qr.get(), i, k) * hel(qr.get(), k, 3 + j);
            EXPECT_NEAR(x, hel(a.get(), i, j), 8 * EPS * cn) << i << ", " << j;
        }
    }
}

// Singular values far below 1E-20 count: RANK, COND and the pseudo-inverse of
// diag(1E-18, 1E-21) were 1, 1 and diag(1E18, 0), that of 1E-21 [1, 2; 3, 4]
// the zero matrix.
TEST_F(RangeEndsTest, TinySingularValuesKeptRelativeToTheLargest) {
    reftable ref("rangeends.txt");
    for (const char *t : {"diag", "sq", "rect"}) {
        SCOPED_TRACE(t);
        const harray *a = ref[std::string("t_") + t];
        EXPECT_EQ(rank(a), hslots(ref[std::string("trank_") + t])[1]);
        EXPECT_TRUE(near(mat(1, 1, {cond(a)}).get(), ref[std::string("tcond_") + t], 64 * EPS));
        harrayptr p(pinv(a));
        EXPECT_TRUE(normwise(elems(p.get()), elems(ref[std::string("tpinv_") + t]), 64 * EPS));
    }
}

// The relative cut-off itself: diag(1, 1E-13) still loses its smaller value,
// at any scale.
TEST_F(RangeEndsTest, CutOffScalesWithTheMatrix) {
    for (double c : {1.0, 1e200, 1e-170, 1e-300}) {
        SCOPED_TRACE(c);
        harrayptr a = mat(2, 2, {c, 0, 0, 1e-13 * c});
        EXPECT_EQ(rank(a.get()), 1);
        harrayptr b = mat(2, 2, {c, 0, 0, 1e-11 * c});
        EXPECT_EQ(rank(b.get()), 2);
        EXPECT_NEAR(cond(b.get()), 1e11, 1e11 * 1e-9);  // 1E-311 is subnormal
    }
}

}  // namespace
