// Statistical matrix built-ins: CDF, covariance and correlation (against an
// exact rational reference), histograms (against NumPy's bucket search),
// bar and step outlines, and cross-correlations.
#include <gtest/gtest.h>

#include <cmath>

#include "core/settings.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "linalg/matbuiltins.h"
#include "linalg/matstats.h"
#include "mbref.h"
#include "testenv.h"

using namespace tavo;
using namespace mbtest;

namespace {

// Checks the statistical workers on small matrices whose results can be worked out by hand, and on
// tables read through reftable. Most tests call a worker directly and hold its result in a
// harrayptr, which frees it. Wrapper checks first put their arguments into the workspace with
// putmatrix and read the result back through rec, so they need the workspace that SetUp prepares.
// Bad shapes and ranges go through errorof, which returns the printed message for an exact
// comparison.
class MatstatsTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

TEST_F(MatstatsTest, CumulativeDistribution) {
    harrayptr x = col({3, 1, 2});
    harrayptr r(_cdf(x.get(), x.get()));
    // Each row is a point and the share of the data not above it, sorted by point: 1 of 3 values
    // is <= 1, 2 of 3 are <= 2.
    EXPECT_TRUE(near(r.get(), mat(3, 2, {1, 1.0 / 3, 2, 2.0 / 3, 3, 1}).get(), 0));
    // The points need not be data values and come back sorted: below 0 lies nothing, and 2 of the
    // 3 values are <= 2.5.
    harrayptr p = col({2.5, 0, 3});
    harrayptr r2(_cdf(x.get(), p.get()));
    EXPECT_TRUE(near(r2.get(), mat(3, 2, {0, 0, 2.5, 2.0 / 3, 3, 1}).get(), 0));
    harrayptr x2 = mat(3, 2, {1, 1, 2, 2, 3, 1});
    harrayptr r3(_cdf(x2.get(), x2.get()));
    // With two columns a data row counts only if both its coordinates are <= the point's. For (3,
    // 1) these are (1, 1) and (3, 1), so 2/3, although 3 is the largest first coordinate.
    EXPECT_TRUE(near(r3.get(), mat(3, 3, {1, 1, 1.0 / 3, 2, 2, 2.0 / 3, 3, 1, 2.0 / 3}).get(), 0));
    EXPECT_EQ(errorof([&] { _cdf(x.get(), x2.get()); }),
              "##Error: Incorrect row/col shape of an argument of CDF\n\n");
    const int16_t s = putmatrix(0, 0, col({3, 1, 2}).release());
    EXPECT_TRUE(sameas(rec(cdf(s, 0)), r.get()));
}

TEST_F(MatstatsTest, CovarianceAndCorrelationAgainstExactReference) {
    reftable ref("mb_cov.txt");
    for (const char *name : {"illcond", "plain"}) {
        SCOPED_TRACE(name);
        harrayptr cov(_covcorr(ref[name], 0)), cor(_covcorr(ref[name], 1));
        EXPECT_TRUE(near(cov.get(), ref[std::string(name) + "_cov"], 1e-12));
        EXPECT_TRUE(near(cor.get(), ref[std::string(name) + "_corr"], 1e-12));
        // The diagonal must be exactly 1, not merely within the tolerance used above.
        for (int k = 1; k <= cor->rows; ++k) EXPECT_EQ(hel(cor.get(), k, k), 1.0);
        // Symmetry is exact too: both triangles must hold the same bits of rounding, not two
        // separately rounded sums.
        for (int k = 1; k <= cov->rows; ++k)
            for (int j = 1; j <= cov->cols; ++j) EXPECT_EQ(hel(cov.get(), k, j), hel(cov.get(), j, k));
    }
}

TEST_F(MatstatsTest, CovarianceShapeErrorsAndCodes) {
    // A single row leaves no degree of freedom for the divisor n - 1, so both workers refuse it.
    harrayptr row = mat(1, 2, {1, 2});
    EXPECT_EQ(errorof([&] { _covcorr(row.get(), 0); }), "##Error: Incorrect row/col shape of an argument of COV\n\n");
    EXPECT_EQ(errorof([&] { _covcorr(row.get(), 1); }), "##Error: Incorrect row/col shape of an argument of CORR\n\n");
    const int16_t s = putmatrix(0, 0, mat(3, 2, {1, 2, 2, 4, 3, 7}).release());
    // The divisor is n - 1: the second column 2, 4, 7 has mean 13/3 and squared deviations summing
    // to 38/3, and half of that is 19/3. Code -629 selects covariance, -630 correlation.
    EXPECT_TRUE(near(rec(covcorr(s, -629)), mat(2, 2, {1, 2.5, 2.5, 19.0 / 3}).get(), 1e-15));
    EXPECT_EQ(hel(rec(covcorr(s, -630)), 1, 1), 1.0);
}

TEST_F(MatstatsTest, HistogramEdgeCases) {
    harrayptr x = col({1, 2, 3, 4});
    // An axis is given either by a bounds matrix or, with a null pointer there, by a bucket count;
    // false in front means the axis is not specified.
    const histaxis two = {true, nullptr, 2}, none = {false, nullptr, 0};
    harrayptr h(_histo(x.get(), two, none));
    // Rows are lower bound and count. Two buckets over 1 to 4 are 1.5 wide, so they start at 1 and
    // 2.5, and the maximum 4 still counts in the last one.
    EXPECT_TRUE(sameas(h.get(), mat(2, 2, {1, 2, 2.5, 2}).get()));
    harrayptr hr(_histo(mat(1, 4, {1, 2, 3, 4}).get(), two, none));
    EXPECT_TRUE(sameas(hr.get(), h.get()));
    harrayptr bounds = col({2, 3});
    harrayptr hb(_histo(col({1, 2, 5}).get(), {true, bounds.get(), 0}, none));
    // Two bounds make three buckets, the first starting at the smallest value, 1. A value equal to
    // a bound belongs to the bucket that starts there, as 2 does, and 5 falls in the open last
    // one.
    EXPECT_TRUE(sameas(hb.get(), mat(3, 2, {1, 1, 2, 1, 3, 1}).get()));
    // One value only: every bound is that value, all fall in the last bucket.
    harrayptr one(_histo(col({7, 7}).get(), {true, nullptr, 3}, none));
    EXPECT_TRUE(sameas(one.get(), mat(3, 2, {7, 0, 7, 0, 7, 2}).get()));
    // With no axis specified the result has 40 elements, that is 20 buckets of two columns each.
    EXPECT_EQ(hcount(harrayptr(_histo(x.get(), none, none)).get()), 40);
    EXPECT_EQ(errorof([&] { _histo(x.get(), {true, nullptr, 0}, none); }),
              "##Error: HISTO: bucket matrix must have positive size\n");
    harrayptr square = mat(2, 2, {1, 2, 3, 4});
    EXPECT_EQ(errorof([&] { _histo(x.get(), {true, square.get(), 0}, none); }),
              "##Error: Incorrect row/col shape of an argument of HISTO\n\n");
    EXPECT_EQ(errorof([&] { _histo(mat(2, 3, {1, 2, 3, 4, 5, 6}).get(), two, two); }),
              "##Error: Incorrect row/col shape of an argument of HISTO\n\n");
    // counts whose result is beyond the element limit are refused before
    // their buckets are made (2^31 of them took 16 GB, without end)
    const int32_t half = int32_t(XALLOCMAX / 2 + 1);
    harrayptr xy = mat(2, 2, {1, 2, 3, 4});
    // half is just over XALLOCMAX / 2, so doubling it passes the limit, whether the factor 2 comes
    // from the two result columns or from the second axis. In the last row two bounds make three
    // buckets, times half.
    const struct {
        const char *id;
        const harray *data;
        histaxis bx, by;
    } toomany[] = {
        {"largest count", x.get(), {true, nullptr, INT32_MAX}, none},
        {"count of twice the rows", x.get(), {true, nullptr, half}, none},
        {"counts of a product too large", xy.get(), {true, nullptr, half}, {true, nullptr, 2}},
        {"count by bounds", xy.get(), {true, bounds.get(), 0}, {true, nullptr, half}},
    };
    for (const auto &c : toomany) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(errorof([&] { _histo(c.data, c.bx, c.by); }), "##Error: Too many elements requested in 'xalloc()'\n");
    }
}

TEST_F(MatstatsTest, HistogramsAgainstNumpyBucketSearch) {
    reftable ref("mb_histo.txt");
    for (int nb : {1, 7, 20}) {
        SCOPED_TRACE(nb);
        harrayptr h(_histo(ref["data" + std::to_string(nb)], {true, nullptr, nb}, {false, nullptr, 0}));
        EXPECT_TRUE(sameas(h.get(), ref["histo" + std::to_string(nb)]));
    }
    harrayptr g(_histo(ref["givendata"], {true, ref["givenbounds"], 0}, {false, nullptr, 0}));
    EXPECT_TRUE(sameas(g.get(), ref["givenhisto"]));
    // Two data columns with a count for each axis, 4 and 6, give the joint histogram.
    harrayptr h2(_histo(ref["data2d"], {true, nullptr, 4}, {true, nullptr, 6}));
    EXPECT_TRUE(sameas(h2.get(), ref["histo2d"]));
}

TEST_F(MatstatsTest, HistogramWrapperTellsBoundsFromCounts) {
    const int16_t x = putmatrix(0, 0, col({1, 2, 5}).release());
    const int16_t b = putmatrix(0, 0, col({3, 2}).release());
    EXPECT_TRUE(sameas(rec(histo(x, b, 0)), mat(3, 2, {1, 1, 2, 1, 3, 1}).get()));
    // A scalar is taken as a bucket count, a column as bounds, which may come unsorted as above.
    // Two buckets over 1 to 5 start at 1 and 3 and hold 2 values and 1.
    EXPECT_TRUE(sameas(rec(histo(x, twox, 0)), mat(2, 2, {1, 2, 3, 1}).get()));
}

TEST_F(MatstatsTest, BarAndStepOutlines) {
    harrayptr x = mat(2, 2, {1, 2, 2, 3});
    harrayptr j(_bargraph(x.get(), false)), s(_bargraph(x.get(), true));
    // Bars are centred on x and one wide here, so the edges are 0.5, 1.5 and 2.5. Joined bars step
    // straight from height 2 to 3 at 1.5.
    EXPECT_TRUE(sameas(j.get(), mat(6, 2, {0.5, 0, 0.5, 2, 1.5, 2, 1.5, 3, 2.5, 3, 2.5, 0}).get()));
    // Separate bars drop to 0 between neighbours, which adds the point (1.5, 0).
    EXPECT_TRUE(sameas(s.get(), mat(7, 2, {0.5, 0, 0.5, 2, 1.5, 2, 1.5, 0, 1.5, 3, 2.5, 3, 2.5, 0}).get()));
    harrayptr single(_bargraph(mat(1, 2, {4, 1}).get(), false));
    EXPECT_TRUE(sameas(single.get(), mat(4, 2, {3.5, 0, 3.5, 1, 4.5, 1, 4.5, 0}).get()));
    harrayptr st(_stepgraph(mat(3, 2, {1, 5, 2, 6, 3, 7}).get()));
    // Each y is held until the next x, so n rows become 2n - 1 points: 3 give 5.
    EXPECT_TRUE(sameas(st.get(), mat(5, 2, {1, 5, 2, 5, 2, 6, 3, 6, 3, 7}).get()));
    // No rows must give no rows; 2n - 1 would be -1 here.
    EXPECT_EQ(harrayptr(_stepgraph(harrayptr(allocharray(0, 2)).get()))->rows, 0);
    EXPECT_EQ(errorof([] { _stepgraph(col({1}).get()); }),
              "##Error: Incorrect row/col shape of an argument of STEPGRAPPH\n\n");
    EXPECT_EQ(errorof([] { _bargraph(col({1}).get(), false); }),
              "##Error: Incorrect row/col shape of an argument of BARGRAPH\n\n");
}

TEST_F(MatstatsTest, CrossCorrelationAndCovariance) {
    harrayptr a = col({1, 2, 3, 5});
    harrayptr r(_crosscorr(a.get(), a.get(), 0, 0));
    ASSERT_EQ(r->rows, 9);  // default: L = n
    ASSERT_EQ(r->cols, 2);
    // Rows run over the lags -L to L, so row 5 of 9 is lag 0, where a column correlates fully with
    // itself. At lags -4 and 4 nothing overlaps and the value is exactly 0.
    EXPECT_NEAR(hel(r.get(), 5, 2), 1.0, 1e-15);
    EXPECT_EQ(hel(r.get(), 1, 1), -4.0);
    EXPECT_EQ(hel(r.get(), 1, 2), 0.0);
    EXPECT_EQ(hel(r.get(), 9, 2), 0.0);
    harrayptr c(_crosscorr(a.get(), a.get(), 2, 1));
    // With L = 2, lag 0 is row 3. The mean is 2.75 and the squared deviations sum to 8.75, divided
    // by 4.
    EXPECT_NEAR(hel(c.get(), 3, 2), 2.1875, 1e-15);  // variance with divisor n
    harrayptr x(_crosscorr(col({1, 2, 3}).get(), col({3, 1, 2}).get(), 1, 1));
    // The sign of the lag matters: lag 1 pairs a(t) with b(t + 1). The deviations are -1, 0, 1 and
    // 1, -1, 0, so the sum is (-1)(-1) + 0 = 1, over n = 3.
    EXPECT_TRUE(near(x.get(), mat(3, 2, {-1, -1.0 / 3, 0, -1.0 / 3, 1, 1.0 / 3}).get(), 1e-15));
    // Every column of A against every column of B.
    harrayptr m(_crosscorr(mat(3, 2, {1, 2, 2, 1, 3, 3}).get(), col({1, 0, 2}).get(), 1, 1));
    // One lag column plus one column for each of the 2 by 1 pairs.
    EXPECT_EQ(m->cols, 3);
    EXPECT_EQ(errorof([&] { _crosscorr(a.get(), a.get(), -1, 0); }), "##Error: CROSSCORR: argument out of range\n");
    EXPECT_EQ(errorof([&] { _crosscorr(a.get(), a.get(), -1, 1); }), "##Error: CROSSCOV: argument out of range\n");
    const int16_t s = putmatrix(0, 0, col({1, 2, 3}).release());
    EXPECT_EQ(rec(crosscorr(s, 0, 0, 0))->rows, 7);
}

}  // namespace
