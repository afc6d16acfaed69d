// Moving statistics, end rules, convolution and monotone regression, checked
// by hand on small cases and against NumPy's pad modes and quantiles and the
// max-min formula of isotonic regression.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "core/settings.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "linalg/matbuiltins.h"
#include "linalg/moving.h"
#include "mbref.h"
#include "testenv.h"

using namespace tavo;
using namespace mbtest;

namespace {

// Checks the moving statistics in three ways: by hand on short columns, against tables read
// through reftable, and against a plain recomputation in the test. The end rules come first, since
// the statistics select one by a code to fill the window where it reaches past the data. Direct
// calls pass window, offset, code and an optional weight column; the wrappers take workspace
// entries instead, where an argument of 0 means it was left out. Convolution and monotone
// regression are tested separately at the end.
class MovingTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

TEST_F(MovingTest, EndRulesAlongOneAxis) {
    // The rules take 0-based row and column indices followed by the numbers of rows and columns,
    // so v is read as a 4-by-1 matrix with valid rows 0 to 3.
    const double v[] = {10, 20, 30, 40};
    const struct {
        const char *id;
        extfn f;
        double want[5];  // at -1, 3, 4, 7, -5
    } cases[] = {
        {"ze", ze, {0, 40, 0, 0, 0}},
        {"ce", ce, {10, 40, 40, 40, 10}},
        {"pe", pe, {40, 40, 10, 40, 40}},
        {"epe", epe, {10, 40, 40, 10, 40}},
        {"ope", ope, {-10, 40, -40, -10, 40}},
        {"epenodup", epenodup, {20, 40, 30, 20, 20}},
        {"openodup", openodup, {20, 40, -30, 20, -20}},
        {"bce", bce, {10, 40, 40, 10, 40}},
    };
    // One index just before the data, the last valid one, one just past the end, and two far
    // enough out to need more than one reflection or to wrap. With pe, 7 and -5 both map to 3 and
    // read 40.
    const int64_t at[] = {-1, 3, 4, 7, -5};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        for (int k = 0; k < 5; ++k) EXPECT_EQ(c.f(v, at[k], 0, 4, 1), c.want[k]) << "index " << at[k];
    }
    // Two axes: reflections in both cancel for the odd rule; an axis of
    // length 1 always reads its element.
    const double m[] = {1, 2, 3, 4};  // 2-by-2
    EXPECT_EQ(ope(m, -1, -1, 2, 2), 1);
    // One reflection alone flips the sign: row -1 mirrors to row 0, which holds 1.
    EXPECT_EQ(ope(m, -1, 0, 2, 2), -1);
    EXPECT_EQ(epenodup(v, 5, 0, 1, 1), 10);
    // The remainder must not be negative, unlike that of the % operator, which gives -1 for -5 %
    // 4; it is used for indices before the data.
    EXPECT_EQ(mod(-5, 4), 3);
    EXPECT_EQ(mod(8, 4), 0);
}

TEST_F(MovingTest, MeansWithEndRulesAndOffsets) {
    harrayptr x = col({1, 2, 3, 4, 5});
    harrayptr c(_mmean(x.get(), 3, 0, -1, nullptr));
    // Code -1 repeats the end values: the first window is 1, 1, 2 with mean 4/3, the last 4, 5, 5
    // with mean 14/3.
    EXPECT_TRUE(near(c.get(), col({4.0 / 3, 2, 3, 4, 14.0 / 3}).get(), 1e-15));
    // Code 0 puts zeros outside the data: (0 + 1 + 2) / 3 = 1.
    EXPECT_EQ(hk(harrayptr(_mmean(x.get(), 3, 0, 0, nullptr)).get(), 1), 1.0);
    // Code 1 wraps around: (5 + 1 + 2) / 3 = 8/3.
    EXPECT_NEAR(hk(harrayptr(_mmean(x.get(), 3, 0, 1, nullptr)).get(), 1), 8.0 / 3, 1e-15);
    // Offset 1 moves the window one row down, so row 1 averages 1, 2, 3.
    EXPECT_EQ(hk(harrayptr(_mmean(x.get(), 3, 1, -1, nullptr)).get(), 1), 2.0);
}

TEST_F(MovingTest, MediansQuantilesAndSpreads) {
    harrayptr x = col({1, 2, 3, 4});
    // An even window reaches one row further back than forward: at row 2 it covers rows 0 to 3,
    // read as 1, 1, 2, 3, and the median is the mean of the middle two.
    EXPECT_EQ(hk(harrayptr(_mmedian(x.get(), 4, 0, -1, nullptr)).get(), 2), 1.5);
    harrayptr y = col({5, 1, 4, 2, 3, 9, 7});
    harrayptr q0(_mquantile(y.get(), 0, 5, 0, -1, nullptr));
    EXPECT_EQ(hk(q0.get(), 3), 1.0);  // window 5 1 4 2 3
    harrayptr qh(_mquantile(y.get(), 0.5, 5, 0, -1, nullptr));
    // The 0.5 quantile is not the median here. Its position is 0.5 * 5 = 2.5 in the sorted window
    // 1 to 5, halfway between the second and third values, while the median would be 3.
    EXPECT_NEAR(hk(qh.get(), 3), 2.5, 1e-15);  // between 2 and 3
    harrayptr q1(_mquantile(y.get(), 1, 5, 0, -1, nullptr));
    EXPECT_NEAR(hk(q1.get(), 3), 5.0, 1e-15);
    harrayptr v(_mvar(y.get(), 5, 0, 4, nullptr)), s(_mstddev(y.get(), 5, 0, 4, nullptr));
    // Exact equality holds only if the deviation is the square root of the very same variance, not
    // of one summed differently.
    for (int k = 1; k <= 7; ++k) EXPECT_EQ(hk(s.get(), k), std::sqrt(hk(v.get(), k)));
}

TEST_F(MovingTest, WeightColumnServesEveryDataColumn) {
    harrayptr x = mat(4, 2, {1, 10, 2, 20, 3, 30, 4, 40});
    harrayptr w = col({1, 2, 1});
    harrayptr m(_mmean(x.get(), 3, 0, -1, w.get()));
    // Weighted sums are divided by the sum of the weights: the first window 1, 1, 2 gives (1 + 2 +
    // 2) / 4 = 1.25.
    EXPECT_TRUE(near(m.get(), mat(4, 2, {1.25, 12.5, 2, 20, 3, 30, 3.75, 37.5}).get(), 1e-15));
    // Unit weights give what no weights give, through the weighted walk.
    harrayptr ones = col({1, 1, 1, 1});
    harrayptr y = col({3, 1, 4, 1, 5, 9, 2, 6, 5, 3});
    // The column of ones has 4 rows, so at window 3 it also shows that a weight column may be
    // longer than the window.
    for (int32_t ww : {3, 4}) {
        SCOPED_TRACE(ww);
        EXPECT_TRUE(sameas(harrayptr(_mmedian(y.get(), ww, 1, 2, ones.get())).get(),
                           harrayptr(_mmedian(y.get(), ww, 1, 2, nullptr)).get()));
        EXPECT_TRUE(sameas(harrayptr(_mquantile(y.get(), 0.3, ww, 1, 2, ones.get())).get(),
                           harrayptr(_mquantile(y.get(), 0.3, ww, 1, 2, nullptr)).get()));
    }
}

// A window longer than the data (MMEAN of 6 rows over a window of 1E8 took
// 2.3 GB and 45 s) is refused before anything is allocated, for every
// statistic; a window of all the rows is not, nor is any window of no rows.
TEST_F(MovingTest, WindowLongerThanTheData) {
    harrayptr x = col({0, 1, 0, 1, 1, 0});
    const struct {
        const char *name;
        std::function<harray *(int32_t)> call;
    } stats[] = {
        {"MMEAN", [&](int32_t w) { return _mmean(x.get(), w, 0, -1, nullptr); }},
        {"MMEDIAN", [&](int32_t w) { return _mmedian(x.get(), w, 0, -1, nullptr); }},
        {"MVAR", [&](int32_t w) { return _mvar(x.get(), w, 0, -1, nullptr); }},
        {"MSTDDEV", [&](int32_t w) { return _mstddev(x.get(), w, 0, -1, nullptr); }},
        {"MAVDEV", [&](int32_t w) { return _mavdev(x.get(), w, 0, -1, nullptr); }},
        {"MQUANTILE", [&](int32_t w) { return _mquantile(x.get(), 0.5, w, 0, -1, nullptr); }},
    };
    for (const auto &s : stats) {
        SCOPED_TRACE(s.name);
        // 7 is the smallest refused window for 6 rows; the largest int32_t shows that the check
        // itself does not overflow.
        for (int32_t w : {7, 100000000, 2147483647})
            EXPECT_EQ(errorof([&] { s.call(w); }), std::string("##Error: ") + s.name + ": argument out of range\n")
                << w;
        EXPECT_EQ(harrayptr(s.call(6))->rows, 6);
    }
    harrayptr all(_mmean(x.get(), 6, 0, -1, nullptr));
    // The window at row 1 covers rows -2 to 3, read as 0, 0, 0, 0, 1, 0, hence 1/6. At row 6 it
    // covers rows 3 to 8, which hold two ones.
    EXPECT_TRUE(near(all.get(), col({1.0 / 6, 2.0 / 6, 0.5, 0.5, 0.5, 2.0 / 6}).get(), 1e-15));
    harrayptr none = newharray(0, 3);
    harrayptr empty(_mmean(none.get(), 100000000, 0, -1, nullptr));
    EXPECT_EQ(empty->rows, 0);
    // An empty result keeps the number of columns.
    EXPECT_EQ(empty->cols, 3);
}

TEST_F(MovingTest, AgreesWithNumpyForEveryEndRule) {
    reftable ref("mb_moving.txt");
    const harray *x = ref["data"];
    double worst = 0;
    // Odd and even windows, centred and shifted both ways; an offset of -4 exceeds half the window
    // of 3, so at the first rows the whole window lies outside the data.
    for (auto [w, off] : {std::pair{5, 0}, {4, 0}, {5, 2}, {3, -4}})
        for (int code : {-1, 0, 1, 2, 3, 4, 5}) {
            const std::string tag = "_w" + std::to_string(w) + "o" + std::to_string(off) + "e" + std::to_string(code);
            SCOPED_TRACE(tag);
            // The array owns the eight results, so they live until every comparison below is done
            // and are freed before the next code.
            const struct {
                const char *name;
                harrayptr got;
            } stats[] = {
                {"mean", harrayptr(_mmean(x, w, off, code, nullptr))},
                {"median", harrayptr(_mmedian(x, w, off, code, nullptr))},
                {"var", harrayptr(_mvar(x, w, off, code, nullptr))},
                {"std", harrayptr(_mstddev(x, w, off, code, nullptr))},
                {"avdev", harrayptr(_mavdev(x, w, off, code, nullptr))},
                {"q30", harrayptr(_mquantile(x, 0.3, w, off, code, nullptr))},
                {"q0", harrayptr(_mquantile(x, 0, w, off, code, nullptr))},
                {"q100", harrayptr(_mquantile(x, 1, w, off, code, nullptr))},
            };
            for (const auto &s : stats) {
                SCOPED_TRACE(s.name);
                double e = 0;
                // The floor of 1e-12 keeps entries whose true value is 0, or nearly so, from
                // turning rounding noise into a huge relative error.
                EXPECT_TRUE(near(s.got.get(), ref[s.name + tag], 1e-13, 1e-12, &e));
                worst = std::max(worst, e);
            }
        }
    harrayptr wt(copyharray(ref["weights"]));
    // The reference block becomes one column. It is copied because reftable hands out const
    // records, and rows must be set before cols, or the factor cols would be lost.
    wt->rows = wt->cols * wt->rows;
    wt->cols = 1;
    for (int code : {-1, 1}) {
        SCOPED_TRACE(code);
        const std::string tag = "_e" + std::to_string(code);
        EXPECT_TRUE(near(harrayptr(_mmean(x, 5, 0, code, wt.get())).get(), ref["wmean" + tag], 1e-15, 1e-12));
        EXPECT_TRUE(sameas(harrayptr(_mmedian(x, 5, 0, code, wt.get())).get(), ref["wmedian" + tag]));
    }
    RecordProperty("worst_relative_error", std::to_string(worst));
}

// The sliding order must give what sorting each window afresh gives, with
// many ties and both parities of the window.
TEST_F(MovingTest, SlidingMedianMatchesSortingEachWindow) {
    // The fixed seed gives the same data on every run. Only 13 different values, -6 to 6, are
    // spread over 3000 rows, so nearly every longer window has ties.
    std::mt19937 gen(3);
    const int64_t n = 3000;
    harrayptr x = newharray(n, 1);
    for (int64_t i = 1; i <= n; ++i) hk(x.get(), i) = double(gen() % 13) - 6;
    for (int32_t w : {1, 2, 7, 10, 101}) {
        SCOPED_TRACE(w);
        harrayptr got(_mmedian(x.get(), w, 0, 1, nullptr));
        harrayptr want = newharray(n, 1);
        for (int64_t v = 1; v <= n; ++v) {
            std::vector<double> win;
            // Builds the window with code 1's rule, pe, on 0-based indices; hslots counts from 1,
            // hence the + 1. For v = 1 and w = 7 the indices run from -3 to 3.
            for (int64_t b = 1; b <= w; ++b) win.push_back(pe(hslots(x.get()) + 1, v - 1 + b - 1 - w / 2, 0, n, 1));
            std::sort(win.begin(), win.end());
            hk(want.get(), v) = w % 2 ? win[size_t(w / 2)] : (win[size_t(w / 2 - 1)] + win[size_t(w / 2)]) / 2;
        }
        EXPECT_TRUE(sameas(got.get(), want.get()));
    }
}

TEST_F(MovingTest, Errors) {
    harrayptr x = col({1, 2, 3});
    EXPECT_EQ(errorof([&] { _mmean(x.get(), -1, 0, -1, nullptr); }), "##Error: MMEAN: argument out of range\n");
    EXPECT_EQ(errorof([&] { _mquantile(x.get(), 1.5, 3, 0, -1, nullptr); }),
              "##Error: MQUANTILE: argument out of range\n");
    harrayptr w = col({1, 1});
    EXPECT_EQ(errorof([&] { _mavdev(x.get(), 3, 0, -1, w.get()); }),
              "##Error: Incorrect row/col shape of an argument of MAVDEV\n\n");
    const int16_t s = putmatrix(0, 0, col({1, 2, 3}).release());
    // zerox is a window explicitly given as 0 and is refused, unlike a plain 0 argument, which
    // selects the default.
    EXPECT_EQ(errorof([&] { mmedian(s, zerox, 0, 0, 0); }), "##Error: MMEDIAN: argument out of range\n");
    EXPECT_EQ(errorof([&] { mquantile(s, 0, zerox, 0, 0, 0); }), "##Error: MQUANTILE: argument out of range\n");
    // Defaults: a window of 5, centred, ends clamped; a window longer than
    // the data is refused, the default one too.
    EXPECT_EQ(errorof([&] { mmean(s, 0, 0, 0, 0); }), "##Error: MMEAN: argument out of range\n");
    harrayptr y = col({3, 1, 4, 1, 5, 9, 2});
    // The workspace gets a copy, as y is still needed for the direct call with the defaults
    // written out.
    const int16_t t = putmatrix(0, 0, copyharray(y.get()));
    EXPECT_TRUE(sameas(rec(mmean(t, 0, 0, 0, 0)), harrayptr(_mmean(y.get(), 5, 0, -1, nullptr)).get()));
}

TEST_F(MovingTest, Convolution) {
    harrayptr a = mat(2, 3, {1, 2, 3, 4, 5, 6});
    harrayptr two = col({2});
    // The two flags select cyclic treatment of rows and columns; a 1-by-1 kernel then just scales
    // and the shape stays.
    harrayptr d(_convolve(a.get(), two.get(), 1, 1));
    EXPECT_TRUE(sameas(d.get(), mat(2, 3, {2, 4, 6, 8, 10, 12}).get()));
    // Without the flags the result is twice as large in both directions, with the products in the
    // upper left and zeros elsewhere.
    harrayptr z(_convolve(a.get(), two.get(), 0, 0));
    EXPECT_EQ(z->rows, 4);
    EXPECT_EQ(z->cols, 6);
    EXPECT_EQ(hel(z.get(), 2, 3), 12.0);
    EXPECT_EQ(hel(z.get(), 3, 1), 0.0);
    // A kernel with its one at (1, 2) shifts the columns cyclically by one.
    harrayptr s(_convolve(mat(2, 2, {1, 2, 3, 4}).get(), mat(2, 2, {0, 1, 0, 0}).get(), 1, 1));
    EXPECT_TRUE(sameas(s.get(), mat(2, 2, {2, 1, 4, 3}).get()));
    const int16_t sa = putmatrix(0, 0, a.release());
    // Left-out flags behave like 1, 1, so this must equal d. After the release above, a no longer
    // holds the matrix.
    EXPECT_TRUE(sameas(rec(convolve(sa, twox, 0, 0)), d.get()));
}

TEST_F(MovingTest, MonotoneRegression) {
    harrayptr up(_monot(col({1, 3, 2, 4}).get(), 1));
    // 3, 2 breaks the rising order, so both become their mean 2.5, which fits between 1 and 4.
    EXPECT_TRUE(sameas(up.get(), col({1, 2.5, 2.5, 4}).get()));
    harrayptr down(_monot(col({4, 2, 3, 1}).get(), -1));
    EXPECT_TRUE(sameas(down.get(), col({4, 2.5, 2.5, 1}).get()));
    reftable ref("mb_monot.txt");
    EXPECT_TRUE(near(harrayptr(_monot(ref["data"], 1)).get(), ref["up"], 1e-14, 1e-3));
    // The direction depends on the sign: -2 gives the falling fit just as -1 does above.
    EXPECT_TRUE(near(harrayptr(_monot(ref["data"], -2)).get(), ref["down"], 1e-14, 1e-3));
    // A long decreasing run pools into one block quickly.
    const int64_t n = 200000;
    harrayptr big = newharray(n, 1);
    for (int64_t i = 1; i <= n; ++i) hk(big.get(), i) = double(n - i);
    harrayptr flat(_monot(big.get(), 1));
    // The values are n - 1 down to 0, so the single block has their mean, 99999.5, in every row.
    EXPECT_EQ(hk(flat.get(), 1), (n - 1) / 2.0);
    EXPECT_EQ(hk(flat.get(), n), (n - 1) / 2.0);
    const int16_t s = putmatrix(0, 0, col({2, 1}).release());
    // Without a direction the fit rises, so 2, 1 is pooled to 1.5; a falling fit would leave it
    // unchanged.
    EXPECT_TRUE(sameas(rec(monot(s, 0)), col({1.5, 1.5}).get()));
}

}  // namespace
