// The row sort and the rank order: stability with ties in both directions,
// sorting on all columns, special keys, and NumPy's stable sorts as reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <random>

#include "core/settings.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "linalg/matbuiltins.h"
#include "linalg/sort.h"
#include "mbref.h"
#include "testenv.h"

using namespace tavo;
using namespace mbtest;

namespace {

// Checks the in-place row sort, the copying sort, the rank order and the sort built-in against
// three kinds of expected result: small tables worked by hand, reference tables read from a file,
// and std::stable_sort run on generated data. Most checks go through a helper that sorts a copy,
// so one input can serve several columns and directions. The built-in is driven through symbol
// table entries instead, and its results are read back from there. The workspace is set up before
// each test.
class SortTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

// Since sort works in place, the copy keeps m unchanged for the caller's next comparison. The
// result must be the same pointer, because c goes on owning that record and is what gets returned.
harrayptr sorted(const harray *m, int32_t col, int16_t dir) {
    harrayptr c(copyharray(m));
    harray *p = c.get();
    EXPECT_EQ(sort(p, col, dir), p) << "sort must return the record it was given";
    return c;
}

TEST_F(SortTest, TiesKeepInputOrderInBothDirections) {
    // Letters as numbers: b = 20, c = 30, a = 10.
    harrayptr m = mat(3, 2, {2, 20, 1, 30, 2, 10});
    EXPECT_TRUE(sameas(sorted(m.get(), 1, 1).get(), mat(3, 2, {1, 30, 2, 20, 2, 10}).get()));
    // Descending is not the ascending result reversed: the rows tagged 20 and 10 tie on key 2 and
    // stay in that order, where a reversal would put 10 first.
    EXPECT_TRUE(sameas(sorted(m.get(), 1, -1).get(), mat(3, 2, {2, 20, 2, 10, 1, 30}).get()));
    // Column 0 compares the columns from left to right, so rows (1, 2) and (1, 1) tie on the first
    // and are ordered by the second.
    EXPECT_TRUE(sameas(sorted(mat(3, 2, {1, 2, 1, 1, 0, 5}).get(), 0, 1).get(), mat(3, 2, {0, 5, 1, 1, 1, 2}).get()));
}

TEST_F(SortTest, SmallAndEmptyMatricesComeBackUnchanged) {
    // A single row has nothing to be ordered against; its values 3, 1, 2 must not be sorted across
    // the columns.
    harrayptr one = mat(1, 3, {3, 1, 2});
    EXPECT_TRUE(sameas(sorted(one.get(), 0, -1).get(), one.get()));
    harrayptr none(allocharray(0, 3));
    EXPECT_TRUE(sameas(sorted(none.get(), 2, 1).get(), none.get()));
}

TEST_F(SortTest, AgreesWithNumpyStableSorts) {
    reftable ref("mb_sort.txt");
    const harray *data = ref["data"];
    for (int col = 1; col <= 3; ++col) {
        SCOPED_TRACE(col);
        EXPECT_TRUE(sameas(sorted(data, col, 1).get(), ref["asc" + std::to_string(col)]));
        EXPECT_TRUE(sameas(sorted(data, col, -1).get(), ref["desc" + std::to_string(col)]));
    }
    EXPECT_TRUE(sameas(sorted(ref["data3"], 0, 1).get(), ref["ascall"]));
    EXPECT_TRUE(sameas(sorted(ref["data3"], 0, -1).get(), ref["descall"]));
}

// Large random matrices exercise the radix passes: the result must equal a
// stable comparison sort with the same ordering.
TEST_F(SortTest, LargeMatricesMatchAStableComparisonSort) {
    // The fixed seed makes repeated runs of one build use the same matrix, so a failure can be
    // reproduced.
    std::mt19937_64 gen(7);
    const int64_t n = 20000;
    harrayptr m = newharray(n, 3);
    std::uniform_int_distribution<int> kind(0, 9);
    std::normal_distribution<double> nd(0, 1e3);
    const double specials[] = {0.0, -0.0, INFINITY, -INFINITY, 1e-310, -1e-310, 1e308, -1e308};
    for (int64_t i = 1; i <= n; ++i) {
        for (int j = 1; j <= 2; ++j) {
            const int k = kind(gen);
            // About a fifth of the keys are special values, three tenths are integers from 0 to 6,
            // which force many ties, and the rest are normally distributed.
            hel(m.get(), i, j) = k < 2 ? specials[gen() % 8] : k < 5 ? double(gen() % 7) : nd(gen);
        }
        // The row number makes each row distinct, so tied rows that change places show up in the
        // comparison.
        hel(m.get(), i, 3) = double(i);
    }
    for (int16_t dir : {1, -1})
        for (int col : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "col " << col << " dir " << dir);
            std::vector<int64_t> idx(n);
            std::iota(idx.begin(), idx.end(), 1);
            // Multiplying by dir turns a descending sort into an ascending one of negated keys: 5
            // and 3 become -5 and -3, so 5 comes first. Zeros of either sign compare equal and
            // keep their input order.
            auto key = [&](int64_t i, int j) { return dir * hel(m.get(), i, j) + 0.0; };
            std::stable_sort(idx.begin(), idx.end(), [&](int64_t a, int64_t b) {
                // A nonzero col limits the loop to that column, while 0 runs through all three. A
                // column decides only if one key is smaller; otherwise the next one is tried.
                for (int j = col ? col : 1; j <= (col ? col : 3); ++j) {
                    if (key(a, j) < key(b, j)) return true;
                    if (key(b, j) < key(a, j)) return false;
                }
                return false;
            });
            harrayptr want = newharray(n, 3);
            for (int64_t k = 0; k < n; ++k)
                for (int j = 1; j <= 3; ++j) hel(want.get(), k + 1, j) = hel(m.get(), idx[size_t(k)], j);
            EXPECT_TRUE(sameas(sorted(m.get(), col, dir).get(), want.get()));
        }
}

// A matrix of one column is sorted by its keys alone unless it holds a -0 or
// a NaN; the radix passes that run depend on the bits that vary. Each kind
// of column, sorted into a copy, in place and as the first column of RANKORDER,
// must equal a stable comparison sort.
TEST_F(SortTest, OneColumnMatchesAStableComparisonSort) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::mt19937_64 gen(11);
    std::normal_distribution<double> nd(0, 1e3);
    // The generators share gen and nd by reference and each draw advances them, so adding or
    // reordering kinds changes the data of those that follow.
    struct kind {
        const char *id;
        std::function<double(int64_t)> value;
    } kinds[] = {
        {"normal", [&](int64_t) { return nd(gen); }},
        {"integers", [&](int64_t i) { return double((i * 7919) % 1000003); }},
        {"two values", [&](int64_t) { return gen() % 2 ? 1.5 : 2.5; }},
        {"constant", [&](int64_t) { return 3.0; }},
        {"powers of two", [&](int64_t) { return std::ldexp(1.0, int(gen() % 40) - 20); }},
        {"specials", [&](int64_t) {
             const double v[] = {INFINITY, -INFINITY, 1e-310, -1e-310, 0.0, 1e308, -1e308, -5};
             return v[gen() % 8];
         }},
        {"with -0", [&](int64_t) { return gen() % 3 ? double(gen() % 5) - 2 : -0.0; }},
        {"with NaN", [&](int64_t) { return gen() % 7 ? nd(gen) : (gen() % 2 ? nan : -nan); }},
    };
    for (const kind &kd : kinds)
        for (int64_t n : {200, 20000})
            for (int16_t dir : {1, -1}) {
                SCOPED_TRACE(testing::Message() << kd.id << " n " << n << " dir " << dir);
                harrayptr m = newharray(n, 1);
                for (int64_t i = 1; i <= n; ++i) hslots(m.get())[i] = kd.value(i);
                std::vector<double> want(hslots(m.get()) + 1, hslots(m.get()) + 1 + n);
                // NaN is handled before dir is applied, which puts it last in both directions.
                // Plain < would make NaN equivalent to every number and break the strict weak
                // ordering that std::stable_sort requires.
                std::stable_sort(want.begin(), want.end(), [&](double a, double b) {
                    if (std::isnan(a)) return false;
                    if (std::isnan(b)) return true;
                    return dir * a + 0.0 < dir * b + 0.0;
                });
                harrayptr w = newharray(n, 1);
                std::copy(want.begin(), want.end(), hslots(w.get()) + 1);
                EXPECT_TRUE(sameas(harrayptr(sortedcopy(m.get(), 1, dir)).get(), w.get()));
                EXPECT_TRUE(sameas(sorted(m.get(), 1, dir).get(), w.get()));
                // The rank order takes no direction and lists its values ascending, so it is
                // comparable only with the ascending result.
                if (dir > 0) {
                    harrayptr r(_rankorder(m.get()));
                    harrayptr first = newharray(n, 1);
                    for (int64_t i = 1; i <= n; ++i) hslots(first.get())[i] = hel(r.get(), i, 1);
                    EXPECT_TRUE(sameas(first.get(), w.get()));
                }
            }
}

TEST_F(SortTest, NotANumberFollowsEveryNumberInEitherDirection) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    harrayptr m = mat(5, 2, {nan, 1, 2, 2, -INFINITY, 3, nan, 4, 7, 5});
    EXPECT_TRUE(sameas(sorted(m.get(), 1, 1).get(), mat(5, 2, {-INFINITY, 3, 2, 2, 7, 5, nan, 1, nan, 4}).get()));
    // Only the numbers reverse; the NaN rows tagged 1 and 4 stay at the end in input order.
    EXPECT_TRUE(sameas(sorted(m.get(), 1, -1).get(), mat(5, 2, {7, 5, 2, 2, -INFINITY, 3, nan, 1, nan, 4}).get()));
}

TEST_F(SortTest, RankOrderAveragesTies) {
    harrayptr r(_rankorder(col({3, 1, 3, 2}).get()));
    // The two 3s occupy places 3 and 4 of the sorted column, so both get the mean rank 3.5.
    EXPECT_TRUE(sameas(r.get(), mat(4, 2, {1, 1, 2, 2, 3, 3.5, 3, 3.5}).get()));
    reftable ref("mb_sort.txt");
    harrayptr r2(_rankorder(ref["rankdata"]));
    EXPECT_TRUE(sameas(r2.get(), ref["rankorder"]));
}

TEST_F(SortTest, SortBuiltinColumnsDirectionsAndErrors) {
    harrayptr m = mat(3, 2, {2, 1, 1, 9, 2, 0});
    const int16_t a = putmatrix(0, 0, copyharray(m.get()));
    auto result = [](int16_t s) { return static_cast<const harray *>(symtab[s].val.ptr); };
    // Column 0 and negative columns sort on all columns; the operand stays.
    for (double c : {0.0, -2.0, 0.7}) {
        SCOPED_TRACE(c);
        const int16_t r = sortf(a, putscalar(0, 0, c), onex);
        EXPECT_TRUE(sameas(result(r), mat(3, 2, {1, 9, 2, 0, 2, 1}).get()));
    }
    EXPECT_TRUE(sameas(result(a), m.get()));
    EXPECT_TRUE(sameas(result(sortf(a, onex, monex)), mat(3, 2, {2, 1, 2, 0, 1, 9}).get()));
    // Symbol 0 stands for an omitted argument, unlike a scalar holding 0: the defaults are column
    // 1, ascending, so (2, 1) stays ahead of (2, 0).
    EXPECT_TRUE(sameas(result(sortf(a, 0, 0)), mat(3, 2, {1, 9, 2, 1, 2, 0}).get()));
    EXPECT_EQ(errorof([&] { sortf(a, putscalar(0, 0, 3), onex); }), "##Error: SORT: sorting column: 3 out of range\n");
}

}  // namespace
