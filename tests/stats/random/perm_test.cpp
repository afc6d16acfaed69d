// Random permutations, assignment and sphere points: every ordering equally
// likely, groups of the promised sizes, unit vectors, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "core/memory.h"
#include "core/registry.h"
#include "core/symtab.h"
#include "refblocks.h"
#include "stats/random/perm.h"
#include "testenv.h"

using namespace tavo;

namespace {

class Perm : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

// Rows lie one after another and slots count from 1, so row i fills slots (i - 1) * cols + 1 to i
// * cols; with 2 columns, row 3 is slots 5 and 6. The second pointer is the exclusive end. The
// result is a copy.
std::vector<double> row(const harray *m, int64_t i) { return {&hslots(m)[(i - 1) * m->cols + 1], &hslots(m)[i * m->cols + 1]}; }

// Samples of 2 of 4 in order: each of the 12 ordered pairs about equally
// often (chi-square with 11 degrees of freedom below its 0.1% point 31.3);
// every row distinct numbers of 1..n.
TEST_F(Perm, EveryOrderedSampleIsEquallyLikely) {
    const int draws = 24000;
    harrayptr p(_ranperm(2, 4, draws, 5));
    std::map<std::vector<double>, int> seen;
    for (int64_t i = 1; i <= draws; ++i) {
        std::vector<double> r = row(p.get(), i);
        ASSERT_NE(r[0], r[1]);
        ASSERT_TRUE(r[0] >= 1 && r[0] <= 4 && r[1] >= 1 && r[1] <= 4);
        ++seen[r];
    }
    // Checked before the sum, because a pair that was never drawn has no entry in the map and its
    // deviation would be left out of chi2.
    ASSERT_EQ(seen.size(), 12u);
    // The expected count is 24000 / 12 = 2000 per pair, so a pair seen 2100 times adds 100 * 100 /
    // 2000 = 5.
    double chi2 = 0, e = draws / 12.0;
    for (auto &[r, c] : seen) chi2 += (c - e) * (c - e) / e;
    EXPECT_LT(chi2, 31.3);
    // the same seed gives the same rows; the full permutation holds 1..n
    harrayptr q(_ranperm(2, 4, draws, 5));
    EXPECT_TRUE(std::equal(hslots(p.get()) + 1, hslots(p.get()) + 1 + hcount(p.get()), hslots(q.get()) + 1));
    harrayptr full(_ranperm(40000, 40000, 1, 9));  // beyond 16-bit counts
    std::vector<double> r = row(full.get(), 1);
    std::sort(r.begin(), r.end());
    // Once sorted, a repeated or missing number would break the match with 1, 2, 3 and so on, so
    // equality at every place proves a permutation.
    for (int i = 0; i < 40000; ++i) ASSERT_EQ(r[size_t(i)], i + 1);
}

// Both layouts are drawn from the same seed and must describe the same assignment, so the second
// is checked against the first.
TEST_F(Perm, AssignmentMakesGroupsOfEqualSize) {
    for (double seed : {1.0, 2.0, 3.0, 4.0}) {
        harrayptr a(_assign(7, 3, false, seed));
        ASSERT_EQ(a->rows, 2);
        std::map<double, int> sizes;
        for (int i = 1; i <= 7; ++i) {
            EXPECT_EQ(hel(a.get(), 1, i), i);
            ++sizes[hel(a.get(), 2, i)];
        }
        // 7 = 3 * 2 + 1, so each group gets two subjects and the one left over goes to group 1,
        // whatever the seed.
        EXPECT_EQ(sizes, (std::map<double, int>{{1, 3}, {2, 2}, {3, 2}}));
        harrayptr s(_assign(7, 3, true, seed));
        ASSERT_EQ(s->rows, 3);
        ASSERT_EQ(s->cols, 3);
        // column l: the subjects of group l, ascending, then zeros
        for (int l = 1; l <= 3; ++l) {
            std::vector<double> want;
            for (int i = 1; i <= 7; ++i)
                if (hel(a.get(), 2, i) == l) want.push_back(i);
            // Three rows are what the largest group needs; a group holding subjects 2 and 5 is
            // expected as 2, 5, 0.
            want.resize(3, 0);
            for (int i = 1; i <= 3; ++i) EXPECT_EQ(hel(s.get(), i, l), want[size_t(i - 1)]);
        }
    }
    harrayptr big(_assign(70000, 2, false, 3));  // beyond 16-bit counts
    double ones = 0;
    for (int i = 1; i <= 70000; ++i) ones += hel(big.get(), 2, i) == 1;
    EXPECT_EQ(ones, 35000);
}

TEST_F(Perm, SpherePointsAreUnitVectorsWithoutADirection) {
    double mean[3] = {0, 0, 0};
    for (int k = 0; k < 3000; ++k) {
        // Only the first point is seeded; the later zeros continue the stream, whereas a repeated
        // seed would average one point 3000 times.
        harrayptr x(_sphereran(k == 0 ? 8 : 0, 3));
        double s = 0;
        for (int i = 1; i <= 3; ++i) {
            s += hslots(x.get())[i] * hslots(x.get())[i];
            mean[i - 1] += hslots(x.get())[i] / 3000;
        }
        ASSERT_NEAR(s, 1, 1e-15);
    }
    // The squares of three like coordinates sum to 1, so each has variance 1/3 and its mean over
    // 3000 points a standard deviation of about 0.0105. The bound is four of these, about 0.042.
    for (double m : mean) EXPECT_LT(std::fabs(m), 4 * std::sqrt(1.0 / 3 / 3000));
}

TEST_F(Perm, RefusalsAndAllocationFailures) {
    tavotest::expectmessages({
        {"ranperm m 0", "X = RANPERM(0, 5)", "RANPERM: 1st argument must be in [1,2nd arg]"},
        {"ranperm m > n", "X = RANPERM(6, 5)", "RANPERM: 1st argument must be in [1,2nd arg]"},
        {"ranperm k 0", "X = RANPERM(2, 5, 0)", "RANPERM: 3rd argument must be a positive integer"},
        {"randomize n", "X = RANDOMIZE(2)", "RANDOMIZE: argument out of range"},
        {"randomize k", "X = RANDOMIZE(5, 1)", "RANDOMIZE: argument out of range"},
        {"sphere 2.5", "X = SPHERERAN(0, 2.5)", "SPHERERAN(X,D): dimension (D) must be positive"},
        {"sphere 0", "X = SPHERERAN(0, 0)", "SPHERERAN(X,D): dimension (D) must be positive"},
        {"ranperm huge", "X = RANPERM(1, 1E12)", "Too many elements requested in 'xalloc()'"},
    });
    // These variables must exist before the loop below, which passes their symbol table indices as
    // arguments.
    tavotest::run("N = 9\nK = 3\nS = 1\n");
    struct call {
        int16_t code;
        const char *args[4];
    };
    for (const call &c : {call{-650, {"K", "N", "S", "S"}}, call{-754, {"N", "K", "S", "S"}}, call{-730, {"S", "K", "", ""}}}) {
        SCOPED_TRACE(c.code);
        tavotest::expectallocationfailures([&c] {
            int16_t a[9] = {0};
            // Arguments start at a[1], hence the shift by one from args; a[0] stays 0.
            for (int k = 0; k < 4; ++k) a[k + 1] = *c.args[k] ? symtabfind(c.args[k]) : 0;
            return matrixwrapperof(c.code)(a, c.code, 4);
        });
    }
}

}  // namespace
