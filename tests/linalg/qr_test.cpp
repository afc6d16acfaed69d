// QR factorisation: the documented small cases, shapes and zero columns, and
// Q R = A, orthogonality and |diag R| against NumPy.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/output.h"
#include "densecases.h"
#include "linalg/qr.h"

using namespace tavo;
using namespace densetest;

namespace {

class QrTest : public testing::Test {
  protected:
    void SetUp() override { environment = true; }
};

// max |Q R - A| / max(|A|, tiny) and max |Q'Q - I| of a packed [Q | R].
void qrerrors(const harray *a, const harray *qr, double *rec, double *orth) {
    int64_t m = a->rows, n = a->cols;
    *rec = *orth = 0;
    for (int64_t i = 1; i <= m; ++i)
        for (int64_t j = 1; j <= n; ++j) {
            double s = 0;
            for (int64_t k = 1; k <= m; ++k) s += hel(qr, i, k) * hel(qr, k, m + j);
            *rec = std::max(*rec, std::fabs(s - hel(a, i, j)));
        }
    *rec /= std::max(maxabs(a), 1e-300);
    for (int64_t x = 1; x <= m; ++x)
        for (int64_t y = 1; y <= m; ++y) {
            double s = 0;
            for (int64_t i = 1; i <= m; ++i) s += hel(qr, i, x) * hel(qr, i, y);
            *orth = std::max(*orth, std::fabs(s - (x == y ? 1 : 0)));
        }
}

TEST_F(QrTest, DocumentedSmallCases) {
    harrayptr a = fromrows(2, 1, {3, 4});
    harrayptr r = harrayptr(_qrfac(a.get()));
    ASSERT_EQ(r->rows, 2);
    ASSERT_EQ(r->cols, 3);
    EXPECT_NEAR(hel(r.get(), 1, 1), 0.6, 2 * EPS);
    EXPECT_NEAR(hel(r.get(), 2, 1), 0.8, 2 * EPS);
    EXPECT_NEAR(hel(r.get(), 1, 3), 5, 8 * EPS);
    EXPECT_EQ(hel(r.get(), 2, 3), 0);

    for (double x : {-7.5, 0.0, 2.0}) {
        harrayptr one = fromrows(1, 1, {x});
        harrayptr q = harrayptr(_qrfac(one.get()));
        EXPECT_EQ(hel(q.get(), 1, 1), 1);
        EXPECT_EQ(hel(q.get(), 1, 2), x);
    }

    // Upper triangular with a positive diagonal: Q = I and R = A exactly.
    harrayptr up = fromrows(3, 3, {2, -1, 3, 0, 5, 4, 0, 0, 1});
    harrayptr u = harrayptr(_qrfac(up.get()));
    for (int64_t i = 1; i <= 3; ++i)
        for (int64_t j = 1; j <= 3; ++j) {
            EXPECT_EQ(hel(u.get(), i, j), i == j ? 1 : 0);
            EXPECT_EQ(hel(u.get(), i, 3 + j), hel(up.get(), i, j));
        }

    // A square zero matrix: Q = I, R = 0. With more rows than columns the
    // columns of Q beyond the reflections keep the -1 they start from.
    for (int64_t n : {3, 2}) {
        harrayptr z = harrayptr(allocharray(3, n));
        harrayptr qz = harrayptr(_qrfac(z.get()));
        for (int64_t i = 1; i <= 3; ++i) {
            for (int64_t j = 1; j <= 3; ++j) EXPECT_EQ(hel(qz.get(), i, j), i != j ? 0 : j <= n ? 1 : -1);
            for (int64_t j = 4; j <= 3 + n; ++j) EXPECT_EQ(hel(qz.get(), i, j), 0);
        }
    }
}

TEST_F(QrTest, ShapesAndZeroColumns) {
    struct {
        const char *id;
        int64_t m, n;
        int zerocol;  // 0: none
    } cases[] = {{"wide", 3, 5, 0}, {"tall", 6, 2, 0}, {"tall zero column", 6, 3, 2}, {"square zero column", 4, 4, 1},
                 {"row", 1, 4, 0},  {"column", 5, 1, 0}, {"empty rows", 0, 3, 0}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        std::vector<double> v = lcgseries(unsigned(c.m * 10 + c.n), size_t(c.m * c.n));
        if (c.zerocol)
            for (int64_t i = 0; i < c.m; ++i) v[i * c.n + c.zerocol - 1] = 0;
        harrayptr a = fromvector(c.m, c.n, v);
        harrayptr qr = harrayptr(_qrfac(a.get()));
        ASSERT_EQ(qr->rows, c.m);
        ASSERT_EQ(qr->cols, c.m + c.n);
        for (int64_t i = 1; i <= c.m; ++i)
            for (int64_t j = 1; j < i && j <= c.n; ++j) EXPECT_EQ(hel(qr.get(), i, c.m + j), 0);
        double rec, orth;
        qrerrors(a.get(), qr.get(), &rec, &orth);
        EXPECT_LT(rec, 8 * EPS * std::max<int64_t>(c.m, 1));
        EXPECT_LT(orth, 8 * EPS * std::max<int64_t>(c.m, 1));
    }
}

TEST_F(QrTest, AccuracyAgainstNumPy) {
    double worstrec = 0, worstorth = 0, worstdiag = 0;
    for (const refcase &c : refcases()) {
        SCOPED_TRACE(c.name);
        harrayptr a = makecase(c.name);
        harrayptr qr = harrayptr(_qrfac(a.get()));
        double rec, orth;
        qrerrors(a.get(), qr.get(), &rec, &orth);
        rec /= c.m * EPS;
        orth /= c.m * EPS;
        worstrec = std::max(worstrec, rec);
        worstorth = std::max(worstorth, orth);
        EXPECT_LT(rec, 2.0);
        EXPECT_LT(orth, 2.0);
        // |R(j, j)| is unique; a backward stable factorisation gets it within
        // a few m eps times the norm of column j of A.
        for (size_t j = 1; j <= c.rdiag.size(); ++j) {
            double cn = 0;
            for (int64_t i = 1; i <= c.m; ++i) cn += hel(a.get(), i, j) * hel(a.get(), i, j);
            double e = std::fabs(std::fabs(hel(qr.get(), j, c.m + j)) - c.rdiag[j - 1]) / (std::sqrt(cn) * c.m * EPS);
            worstdiag = std::max(worstdiag, e);
            EXPECT_LT(e, 4.0);
        }
    }
    std::printf("worst QR - A %.3g m eps, Q'Q - I %.3g m eps, |diag R| %.3g m eps ||A(:, j)||\n", worstrec, worstorth,
                worstdiag);
}

}  // namespace
