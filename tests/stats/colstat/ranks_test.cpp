// Rank-statistic distributions against complete enumeration (data/colrefs.txt)
// and R (data/rrefs.txt), their symmetries and refusals, the counted laws of
// tied midranks against them where nothing is tied, and TIES.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/memory.h"
#include "refblocks.h"
#include "stats/colstat/ranks.h"
#include "stats/distrib/sampling.h"
#include "testenv.h"

using namespace tavo;
using tavotest::refrow;

namespace {

// Checks the signed-rank, rank-sum and Spearman distribution functions in three ways: against
// stored reference rows, against identities and small hand-countable cases, and against the tail
// counts that take midranks. The order matters when a failure is read, since the counted tails are
// compared with the same distribution functions that the first tests hold to the references. The
// last test stands apart and checks the run lengths of tied values in a matrix. Each test starts
// from the workspace set up by the fixture.
class Ranks : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

using V = std::vector<double>;

// The exact branches are the enumerated probabilities to rounding.
TEST_F(Ranks, ExactBranchesEqualEnumeration) {
    tavotest::refblocks refs("stats/colstat/data/colrefs.txt");
    for (const refrow &r : refs["signrank"]) {
        SCOPED_TRACE("signrank w=" + std::to_string(r.args[0]) + " n=" + std::to_string(r.args[1]));
        EXPECT_NEAR(signrankpdf(r.args[0], r.args[1]), r.vals[0], 2e-16);
        EXPECT_NEAR(signrankcdf(r.args[0], r.args[1]), r.vals[1], 1e-15);
    }
    for (const refrow &r : refs["ranksum"]) {
        // The distribution function takes the total N and one sample's size, while the probability
        // function takes the two sample sizes: N = 9, n = 4 goes in as (w, 9, 4) and as (w, 4, 5).
        double w = r.args[0], N = r.args[1], n = r.args[2];
        SCOPED_TRACE("ranksum w=" + std::to_string(w) + " N=" + std::to_string(N) + " n=" + std::to_string(n));
        EXPECT_NEAR(sumrankcdf(w, N, n), r.vals[1], 1e-15);
        if (2 * n <= N) {  // the probability function takes the smaller sample, in either place
            EXPECT_NEAR(sumrankpdf(w, n, N - n), r.vals[0], 1e-16);
            EXPECT_NEAR(sumrankpdf(w, N - n, n), r.vals[0], 1e-16);
        }
    }
    for (const refrow &r : refs["spearman"]) {
        SCOPED_TRACE("spearman r=" + std::to_string(r.args[0]) + " n=" + std::to_string(r.args[1]));
        EXPECT_NEAR(spearmanpdf(r.args[0], r.args[1]), r.vals[0], 1e-16);
        EXPECT_NEAR(spearmancdf(r.args[0], r.args[1]), r.vals[1], 1e-15);
    }
}

// Against R: exact to rounding up to 15, the normal approximations above
// within what they are (measured worst: see the printed cases).
TEST_F(Ranks, AgainstRExactAndApproximated) {
    tavotest::refblocks refs("stats/colstat/data/rrefs.txt");
    tavotest::worstcase exactd, exactf, approxd, approxf;
    for (const refrow &r : refs["signrank"]) {
        // The regime decides both the collector and the tolerance: up to 15 only the first of the
        // two bounds is non-zero, above it only the second. Separate collectors keep the
        // approximation's larger errors from hiding a loss in the exact branch.
        bool exact = r.args[1] <= 15;
        (exact ? exactd : approxd).add(r.args, signrankpdf(r.args[0], r.args[1]), r.vals[0], exact ? 1e-14 : 0, exact ? 0 : 4e-3);
        (exact ? exactf : approxf).add(r.args, signrankcdf(r.args[0], r.args[1]), r.vals[1], exact ? 1e-14 : 0, exact ? 0 : 2e-2);
    }
    for (const refrow &r : refs["ranksum"]) {
        // Here args[1] is the total N, so the limit of 15 applies to both samples together.
        bool exact = r.args[1] <= 15;
        // Sizes 8 and 4 out of N = 12 are passed as 4 and 8, whichever of them the row names.
        double m = std::min(r.args[2], r.args[1] - r.args[2]);
        (exact ? exactd : approxd).add(r.args, sumrankpdf(r.args[0], m, r.args[1] - m), r.vals[0], exact ? 1e-14 : 0, exact ? 0 : 4e-3);
        (exact ? exactf : approxf).add(r.args, sumrankcdf(r.args[0], r.args[1], r.args[2]), r.vals[1], exact ? 1e-14 : 0, exact ? 0 : 2e-2);
    }
    // Checked only after both loops, because the signed-rank and rank-sum rows share these four
    // collectors.
    exactd.check("exact probability functions");
    exactf.check("exact distribution functions");
    approxd.check("approximated probability functions");
    approxf.check("approximated distribution functions");
}

TEST_F(Ranks, SymmetriesAndEdges) {
    for (int n = 0; n <= 15; ++n) {
        // The largest signed-rank sum, 1 + ... + n; for n = 0 it is 0 and the loop below does not
        // run.
        double m = n * (n + 1) / 2.0;
        // W and m - W have the same law, so F(w) + F(m - w - 1) = 1. For n = 3, w = 2: F(2) = 3/8
        // and F(3) = 5/8.
        for (int w = 0; w < m; ++w) EXPECT_NEAR(signrankcdf(w, n) + signrankcdf(m - w - 1, n), 1, 1e-15) << n << " " << w;
    }
    // The small cases can be counted by hand: a signed-rank sum of 3 from n = 3 arises as {3} or
    // {1, 2}, hence 2/8; a rank sum of at most 4 for two of four ranks arises as {1, 2} or {1, 3},
    // hence 2/6. For n = 12 Spearman's rho is past the exact sizes and goes through Student's t
    // with n - 2 = 10 degrees of freedom.
    const tavotest::nearcase cases[] = {
        {"signd(0,3)", [] { return signrankpdf(0, 3); }, 1.0 / 8, 0, ""},
        {"signd(3,3)", [] { return signrankpdf(3, 3); }, 2.0 / 8, 0, ""},
        {"signf(2,3)", [] { return signrankcdf(2, 3); }, 3.0 / 8, 0, ""},
        {"signf(6,3)", [] { return signrankcdf(6, 3); }, 1, 0, ""},
        {"mwd(3,2,2)", [] { return sumrankpdf(3, 2, 2); }, 1.0 / 6, 1e-15, ""},
        {"mwf(4,4,2)", [] { return sumrankcdf(4, 4, 2); }, 2.0 / 6, 1e-15, ""},
        {"spd(-1,4)", [] { return spearmanpdf(-1, 4); }, 1.0 / 24, 1e-15, ""},
        {"spf(0,3)", [] { return spearmancdf(0, 3); }, 0.5, 1e-15, ""},
        {"spf(1,5)", [] { return spearmancdf(1, 5); }, 1, 0, ""},
        {"spd(1,12)", [] { return spearmanpdf(1, 12); }, 0, 0, ""},
        {"spd(-1,12)", [] { return spearmanpdf(-1, 12); }, 0, 0, ""},
        {"spd(1.5,5)", [] { return spearmanpdf(1.5, 5); }, 0, 0, ""},
        {"spf(.5,12)", [] { return spearmancdf(0.5, 12); }, stutf(0.5 * std::sqrt(10 / 0.75), 10, 0), 1e-15, ""},
        // refused: no sound value
        {"mwf n>N", [] { return sumrankcdf(5, 3, 4); }, 0, 0, tavotest::rangewarning("MWF")},
        {"mwd 0", [] { return sumrankpdf(5, 0, 4); }, 0, 0, tavotest::rangewarning("MWD")},
        {"signd n<0", [] { return signrankpdf(1, -3); }, 0, 0, tavotest::rangewarning("SIGNRANKD")},
        {"signf n<0", [] { return signrankcdf(1, -3); }, 0, 0, tavotest::rangewarning("SIGNRANKF")},
        {"spd n=2", [] { return spearmanpdf(-1, 2); }, 0, 0, tavotest::rangewarning("SPEARMAND")},
        {"spf n=-4", [] { return spearmancdf(0, -4); }, 0, 0, tavotest::rangewarning("SPEARMANF")},
        // large samples stay in the approximation, quickly
        {"signf big", [] { return signrankcdf(1e6 * (1e6 + 1) / 4, 1e6); }, 0.5, 1e-12, ""},
    };
    tavotest::expectnear({std::begin(cases), std::end(cases)});
}

// The laws given the midranks, counted over every arrangement, are those of
// the untied ranks 1..n where nothing ties: each tail of every value, up to
// the largest exact sizes (2^15 sign patterns, (15 over 7) subsets, 10!
// pairings). Tied statistics themselves are checked through the tests
// (tests/stats/hyptest, TiedSamplesTakeTheirExactTails).
TEST_F(Ranks, CountedLawsOfUntiedRanksAreTheUntiedLaws) {
    workpoll poll{"RANKS"};
    auto ranks = [](int n) {
        V r(size_t(n), 0.0);
        for (int i = 0; i < n; ++i) r[size_t(i)] = i + 1;
        return r;
    };
    for (int n : {1, 4, 15}) {
        const int top = n * (n + 1) / 2;
        for (int w = 0; w <= top; ++w) {
            SCOPED_TRACE("signed n=" + std::to_string(n) + " w=" + std::to_string(w));
            const ranktails t = signranktied(ranks(n), w, poll);
            EXPECT_NEAR(t.lower, signrankcdf(w, n), 1e-15);
            // The upper tail includes w itself, hence F(w - 1); the two tails together exceed 1 by
            // P(W = w). At w = 0 this needs F(-1) = 0.
            EXPECT_NEAR(t.upper, 1 - signrankcdf(w - 1, n), 1e-15);
        }
    }
    for (auto [N, m] : {std::pair{3, 1}, {9, 4}, {15, 7}}) {
        // From the m smallest ranks to the m largest: for N = 9, m = 4 from 1+2+3+4 = 10 to
        // 6+7+8+9 = 30.
        for (int w = m * (m + 1) / 2; w <= m * (2 * N - m + 1) / 2; ++w) {
            SCOPED_TRACE("sum N=" + std::to_string(N) + " m=" + std::to_string(m) + " w=" + std::to_string(w));
            const ranktails t = sumranktied(ranks(N), m, w, poll);
            EXPECT_NEAR(t.lower, sumrankcdf(w, N, m), 1e-15);
            EXPECT_NEAR(t.upper, 1 - sumrankcdf(w - 1, N, m), 1e-15);
        }
    }
    // pairings of 1..n against an order of it; rho = 1 - 6 D/(n^3 - n)
    const std::vector<V> orders = {{2, 1, 3}, {1, 2, 3, 4, 5}, {3, 5, 1, 2, 4}, {5, 4, 3, 2, 1},
                                   {2, 1, 4, 3, 6, 5, 8, 7, 10, 9}, {10, 3, 7, 1, 9, 2, 5, 8, 4, 6}};
    for (const V &b : orders) {
        const double n = double(b.size());
        double D = 0;
        // For {2, 1, 3}, D = 1 + 1 + 0 = 2 and rho = 1 - 12/24 = 0.5.
        for (size_t i = 0; i < b.size(); ++i) D += (double(i + 1) - b[i]) * (double(i + 1) - b[i]);
        const double rho = 1 - 6 * D / (n * n * n - n);
        SCOPED_TRACE("spearman n=" + std::to_string(b.size()) + " rho=" + std::to_string(rho));
        const ranktails t = spearmantied(ranks(int(b.size())), b, poll);
        EXPECT_NEAR(t.lower, spearmancdf(rho, n), 1e-15);
        // Reversing one ranking turns rho into -rho, so P(R >= rho) = F(-rho), which keeps the
        // probability at rho itself; 1 - F(rho) would drop it. For rho = 0.5, n = 3 the tails are
        // 5/6 below and 3/6 above.
        EXPECT_NEAR(t.upper, spearmancdf(-rho, n), 1e-15);
    }
}

TEST_F(Ranks, TiesGivesRunLengthsInSortedOrderPerColumn) {
    harrayptr a = newharray(5, 2);
    const V x = {3, 7, 1, 7, 3, 7, 2, 1, 3, 0};
    // Elements start at slot 1 and run row by row, so x lists the rows (3, 7), (1, 7), (3, 7), (2,
    // 1), (3, 0).
    for (size_t i = 0; i < x.size(); ++i) hslots(a.get())[i + 1] = x[i];
    harrayptr t(_ties(a.get()));
    // The shape must be asserted first, since the comparison below reads ten slots. Each column
    // has three runs, of lengths 1, 1, 3 and 1, 1, 3, and its remaining rows hold 1.
    ASSERT_EQ(t->rows, 5);
    ASSERT_EQ(t->cols, 2);
    // column 1 (3, 1, 3, 2, 3) sorts to 1 2 3 3 3; column 2 (7, 7, 7, 1, 0) to 0 1 7 7 7
    EXPECT_EQ(V(hslots(t.get()) + 1, hslots(t.get()) + 11), (V{1, 1, 1, 1, 3, 3, 1, 1, 1, 1}));
}

}  // namespace
