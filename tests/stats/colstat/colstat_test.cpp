// The column statistics against NumPy/SciPy (data/colrefs.txt, made by
// data/mkrefs.py), what the record statistics do to their record, and the
// column and matrix forms from the language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "core/memory.h"
#include "core/registry.h"
#include "refblocks.h"
#include "stats/colstat/colstat.h"
#include "testenv.h"

using namespace tavo;

namespace {

class ColStat : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

harrayptr column(const std::vector<double> &v, int32_t cols = 1) {
    harrayptr m = newharray(int64_t(v.size()) / cols, cols);
    for (size_t i = 0; i < v.size(); ++i) hslots(m.get())[i + 1] = v[i];
    return m;
}

std::vector<double> elements(const harray *m) { return {hslots(m) + 1, hslots(m) + 1 + hcount(m)}; }

TEST_F(ColStat, RecordStatisticsAgreeWithNumPyAndSciPy) {
    tavotest::refblocks refs("stats/colstat/data/colrefs.txt");
    struct stat {
        const char *name;
        double (*f)(harray *);
        double rtol;
    };
    const stat stats[] = {
        {"mean", [](harray *m) { return pmean(m, 0); }, 1e-15},
        {"variance", [](harray *m) { return pvariance(m); }, 1e-13},
        {"stddev", [](harray *m) { return pstddev(m); }, 1e-13},
        {"avdev", [](harray *m) { return pavdev(m); }, 1e-13},
        {"skew", [](harray *m) { return pskew(m); }, 1e-12},
        {"kurtosis", [](harray *m) { return pkurtosis(m); }, 1e-13},
        {"median", [](harray *m) { return pmedian(m); }, 0},
        {"mode", [](harray *m) { return pmode(m); }, 0},
        {"trimmed 0.1", [](harray *m) { return pmean(m, 0.1); }, 1e-15},
        {"trimmed 0.25", [](harray *m) { return pmean(m, 0.25); }, 1e-15},
        {"cvar", [](harray *m) { return pcvar(m); }, 1e-13},
    };
    for (const tavotest::refrow &r : refs["colstats"]) {
        int k = int(r.args[0]);
        std::vector<double> x;
        for (const tavotest::refrow &e : refs["column" + std::to_string(k)]) x.push_back(e.args[0]);
        ASSERT_EQ(double(x.size()), r.vals.back());
        for (size_t s = 0; s < std::size(stats); ++s) {
            SCOPED_TRACE(std::string(stats[s].name) + " of column " + std::to_string(k));
            harrayptr m = column(x);
            double got = stats[s].f(m.get()), want = r.vals[s];
            EXPECT_NEAR(got, want, stats[s].rtol * std::fabs(want) + 1e-300);
        }
    }
}

// The trimmed mean and the mode sort the record's values in place, keeping
// its shape (all its elements, not the rows by their first column); the
// plain mean, the median and the moments leave it alone.
TEST_F(ColStat, WhatTheRecordStatisticsDoToTheRecord) {
    harrayptr m = column({9, 1, 7, 3, 5, 1}, 2);
    EXPECT_EQ(pmean(m.get(), 0), 13.0 / 3);
    EXPECT_EQ(pmedian(m.get()), 4.0);
    EXPECT_EQ(elements(m.get()), (std::vector<double>{9, 1, 7, 3, 5, 1}));
    // k = floor(6 * 0.2) = 1: 1 and 9 dropped from 1 1 3 5 7 9
    EXPECT_EQ(pmean(m.get(), 0.2), 4.0);
    EXPECT_EQ(elements(m.get()), (std::vector<double>{1, 1, 3, 5, 7, 9}));
    EXPECT_EQ(m->rows, 3);
    EXPECT_EQ(m->cols, 2);
    harrayptr t = column({7, 2, 7, 2, 3, 3}, 3);
    EXPECT_EQ(pmode(t.get()), 2.0);  // three values twice: the smallest
}

TEST_F(ColStat, EmptyRecordsAndGuards) {
    harrayptr e = newharray(0, 1);
    for (double v : {pmean(e.get(), 0), pmean(e.get(), 0.2), pvariance(e.get()), pavdev(e.get()), pskew(e.get()),
                     pkurtosis(e.get()), pmedian(e.get()), pmode(e.get())})
        EXPECT_EQ(v, 0.0);
    harrayptr c = column({4, 4, 4});
    EXPECT_EQ(pskew(c.get()), 0.0);  // no spread: 0, not 0/0
    EXPECT_EQ(pkurtosis(c.get()), 0.0);
    harrayptr z = column({-1, 1});
    EXPECT_EQ(pcvar(z.get()), MAXPOSV);
    harrayptr one = column({5});
    EXPECT_EQ(tavotest::printed([&] { EXPECT_EQ(pcvar(one.get()), 0.0); }), tavotest::rangewarning("PCVAR"));
    harrayptr nan = column({1, NAN, 2});
    EXPECT_EQ(pmedian(nan.get()), 2.0);  // NaN ranks above every number
}

// The median of many numbers selects among those that a sample brackets
// around the middle: the same value as sorting them all (NaNs above every
// number), odd and even counts, ties, sorted data, data arranged so that the
// sample misses the middle (every sampled place holds a 0: the bracket
// fails and the median selects among them all), NaNs past the middle, and
// a column of a matrix of several.
TEST_F(ColStat, MedianOfManyAsSortingGives) {
    struct mcase {
        const char *id;
        int64_t n;
        std::function<double(int64_t)> x;
    };
    const std::vector<mcase> cases = {
        {"random odd", 60001, [](int64_t i) { return std::fmod(double(i) * 0.6180339887498949, 1.0); }},
        {"random even", 60000, [](int64_t i) { return std::fmod(double(i) * 0.7548776662466927, 1.0) - 0.5; }},
        {"ties", 60000, [](int64_t i) { return double(i % 7); }},
        {"ascending", 60001, [](int64_t i) { return double(i); }},
        {"descending", 60002, [](int64_t i) { return -double(i) * 1e-3; }},
        {"against the sample", 81920, [](int64_t i) { return i % 20 == 0 ? 0.0 : double(i % 977); }},
        {"NaNs", 70000, [](int64_t i) { return i % 10 == 3 ? NAN : std::fmod(double(i) * 0.41421356, 1.0); }},
        {"NaNs past the middle", 60000, [](int64_t i) { return i % 3 ? NAN : double(i); }},
    };
    for (const mcase &c : cases) {
        SCOPED_TRACE(c.id);
        std::vector<double> x(static_cast<size_t>(c.n));
        for (int64_t i = 0; i < c.n; ++i) x[size_t(i)] = c.x(i);
        // sorted, NaNs last
        std::vector<double> sorted = x;
        std::sort(sorted.begin(), sorted.end(), [](double a, double b) { return a < b || (a == a && b != b); });
        const size_t hi = size_t(c.n / 2);
        double want = sorted[hi];
        if (c.n % 2 == 0 && want == want) want = sorted[hi - 1] + (sorted[hi] - sorted[hi - 1]) / 2;
        harrayptr m = column(x);
        const double got = pmedian(m.get());
        if (want != want) EXPECT_NE(got, got);
        else EXPECT_EQ(got, want);
        // the numbers left as they were (bit for bit: NaNs too)
        EXPECT_EQ(std::memcmp(hslots(m.get()) + 1, x.data(), x.size() * sizeof(double)), 0);
        // the column of a matrix of three columns
        std::vector<double> three;
        for (double v : x) three.insert(three.end(), {-1, v, 1e300});
        harrayptr t = column(three, 3);
        harrayptr r = newharray(3, 1);
        _median(t.get(), r.get());
        if (want != want) EXPECT_NE(hel(r.get(), 2, 1), hel(r.get(), 2, 1));
        else EXPECT_EQ(hel(r.get(), 2, 1), want);
        EXPECT_EQ(hel(r.get(), 1, 1), -1);
        EXPECT_EQ(hel(r.get(), 3, 1), 1e300);
    }
}

// _cvar: the coefficient of variation of each column, as pcvar gives it:
// the same for a column and its multiples, negative with the mean, MAXPOS
// for a mean of 0, and 0 with the warning for each column of one row.
TEST_F(ColStat, CoefficientOfVariationOfEachColumn) {
    struct cvarcase {
        const char *id;
        int32_t cols;
        std::vector<double> data;  // row by row
        std::vector<double> want;  // per column
        std::string prints;
    };
    const double c = std::sqrt(7.0) / 3;  // of (1, 2, 6): sd sqrt(7), mean 3
    const std::string warned = tavotest::rangewarning("PCVAR");
    const cvarcase cases[] = {
        {"multiples", 3, {1, 2, -10, 2, 4, -20, 6, 12, -60}, {c, c, -c}, ""},
        {"zero-mean", 2, {-1, 5, 0, 5, 1, 5}, {MAXPOSV, 0}, ""},
        {"one-row", 3, {4, 5, 6}, {0, 0, 0}, warned + warned + warned},
        {"single", 1, {2, 4, 4, 4, 5, 5, 7, 9}, {std::sqrt(32.0 / 7) / 5}, ""},
    };
    for (const cvarcase &k : cases) {
        SCOPED_TRACE(k.id);
        harrayptr a = column(k.data, k.cols), r = newharray(k.cols, 1);
        EXPECT_EQ(tavotest::printed([&] { _cvar(a.get(), r.get()); }), k.prints);
        for (int32_t j = 1; j <= k.cols; ++j) {
            const double want = k.want[size_t(j - 1)];
            EXPECT_NEAR(hel(r.get(), j, 1), want, 1e-15 * std::fabs(want));
        }
        EXPECT_EQ(elements(a.get()), k.data);  // the argument is not changed
    }
}

// The column forms are reached through their rows for any column count; a
// statistic of two columns is a 2 by 1 matrix.
TEST_F(ColStat, FormsOfTheColumnStatisticsAreRegistered) {
    for (int16_t code = -413; code >= -420; --code) {
        SCOPED_TRACE(code);
        ASSERT_NE(formof(code), nullptr);
        ASSERT_NE(matscalarof(code), nullptr);
        EXPECT_STREQ(formrowof(code)->name, matscalarof(code)->name);
    }
    EXPECT_EQ(formrowof(-441), nullptr);
    EXPECT_EQ(formrowof(-442), nullptr);
    tavotest::run("W = LIST(1, 2, 3, 4) &' LIST(2, 2, 2, 9)\nR = MODE(W)\nS = KURT(W)\n");
    EXPECT_EQ(tavotest::rowsof("R"), (std::vector<std::vector<double>>{{2.5}, {2}}));  // no repeat: the median
    std::vector<std::vector<double>> s = tavotest::rowsof("S");
    ASSERT_EQ(s.size(), 2u);
    EXPECT_NEAR(s[0][0], 1.64, 1e-14);
    EXPECT_NEAR(s[1][0], 2.3333333333333333, 1e-14);
}

// A large column: the two-pass variance keeps the digits one pass loses.
TEST_F(ColStat, VarianceOfLargeOffsets) {
    std::vector<double> x;
    for (int i = 0; i < 1000; ++i) x.push_back(1e12 + (i % 4));
    harrayptr m = column(x);
    EXPECT_NEAR(pvariance(m.get()), 1.25 * 1000 / 999, 1e-9);
}

}  // namespace
