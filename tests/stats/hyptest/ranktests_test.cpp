// The rank tests against R (cor.test for Spearman, wilcox.test exact) on
// the cars, sleep and anscombe data, tied samples of R's data sets against
// enumeration (data/mktied.py), with the tails that include the observed
// value and the edge cases of ties, zeros, constant samples and sample
// order.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/memory.h"
#include "hyptestref.h"
#include "stats/colstat/ranks.h"
#include "stats/hyptest/ranktests.h"
#include "testenv.h"

using namespace tavo;
using hyptest::column;
using hyptest::data;
using hyptest::expectcolumn;
using hyptest::refline;
using hyptest::values;

namespace {

class RankTests : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

TEST_F(RankTests, AgreeWithR) {
    struct rcase {
        const char *ref;
        std::function<harray *()> f;
        double rtol;
    };
    const std::vector<rcase> cases = {
        {"SPEART.cars", [] { return _spearmant(data("speed").get(), data("dist").get(), 0); }, 1e-10},
        {"WIL1T.sleep1.05", [] { return _wilcox1t(0.05, data("sleep1").get(), 0); }, 1e-14},
        {"WIL2T.y1y3", [] { return _wilcox2t(data("y1").get(), data("y3").get(), 0); }, 1e-14},
        {"MWT.y1y3", [] { return _mannwhitt(data("y1a").get(), data("y3b").get(), 0); }, 1e-14},
    };
    for (const rcase &c : cases) {
        SCOPED_TRACE(c.ref);
        harrayptr r(c.f());
        expectcolumn(r.get(), refline(c.ref), c.rtol, 1e-15);
    }
}

TEST_F(RankTests, TailsIncludeTheObservedValue) {
    // the second sample's two values rank above all five others: W = 13 of
    // m = 2 among N = 7; P(W >= 13) = 1/21 and two-sided 2/21, not 0
    harrayptr a(_mannwhitt(column({1, 2, 3, 4, 5}).get(), column({10, 11}).get(), 0));
    expectcolumn(a.get(), {13, 2, 1, 1.0 / 21, 2.0 / 21}, 1e-14);
    // equal sizes and equal rank sums: W = S1 and row 2 is 1; the two-sided
    // value is capped at 1
    harrayptr b(_mannwhitt(column({1, 4}).get(), column({2, 3}).get(), 0));
    EXPECT_EQ(hslots(b.get())[1], 5);
    EXPECT_EQ(hslots(b.get())[2], 1);
    EXPECT_EQ(hslots(b.get())[5], 1);
    // WIL1T never exceeds 1: T+ = T- = 3 in 3 pairs
    harrayptr c(_wilcox1t(0, column({1, 2, -3, 0}).get(), 0));
    expectcolumn(c.get(), {3, 3, 3, 1 - signrankcdf(2, 3), 1 - signrankcdf(2, 3), 1}, 1e-15);
}

// The upper tails far out are lower tails of the mirrored statistic, not 1
// less the distribution function (which gave 0): 200 positive differences
// have T+ = 20100, P(W >= T+) = P(W <= 0) = 7.2e-35 of the normal
// approximation; samples of 100 and 1900, the small one on top, have
// P(W >= S) = P(W <= 5050) = 1.5e-64.
TEST_F(RankTests, UpperTailsFarOutKeepTheirDigits) {
    std::vector<double> d(200);
    for (size_t i = 0; i < d.size(); ++i) d[i] = double(i + 1);
    harrayptr a(_wilcox1t(0, column(d).get(), 0));
    const double lower = signrankcdf(0, 200);
    EXPECT_GT(lower, 0);
    EXPECT_NEAR(hslots(a.get())[4], lower, 1e-15 * lower);
    EXPECT_EQ(hslots(a.get())[5], 1);
    std::vector<double> lo(1900), hi(100);
    for (size_t i = 0; i < lo.size(); ++i) lo[i] = double(i + 1);
    for (size_t i = 0; i < hi.size(); ++i) hi[i] = 10000 + double(i);
    harrayptr b(_mannwhitt(column(hi).get(), column(lo).get(), 0));
    const double tail = sumrankcdf(5050, 2000, 100);
    EXPECT_GT(tail, 0);
    EXPECT_NEAR(hslots(b.get())[4], tail, 1e-15 * tail);
}

// A sample of a data set of tiedtables.txt, count values from the first.
harrayptr tied(const std::string &name, size_t count = 0) {
    const std::vector<double> &v = refline("tied.data." + name);
    return column(std::vector<double>(v.begin(), v.begin() + std::ptrdiff_t(count ? count : v.size())));
}

// Tied samples within the exact ranges take the tails given their
// midranks, each holding the observed value: the laws of untied ranks left
// the observed arrangement out and halved the p-value (MWT of InsectSprays
// C and A gave 2.1645E-3 for 2/924 two-sided, WIL1T(LIST(2, -2, 5, 0))
// 0.5 for 0.75, SPEART of mtcars' mpg and gear P(R' >= R) .0244894 for
// 1/35). Up to the largest exact sizes: 15 values, 15 pairs, 10 pairs.
TEST_F(RankTests, TiedSamplesTakeTheirExactTails) {
    struct tcase {
        const char *ref;
        std::function<harray *()> f;
    };
    const std::vector<tcase> cases = {
        {"MWT.insectCA6", [] { return _mannwhitt(tied("insectC", 6).get(), tied("insectA", 6).get(), 0); }},
        {"MWT.small", [] { return _mannwhitt(column({1, 1, 2}).get(), column({2, 3, 3, 3}).get(), 0); }},
        {"MWT.insectDE", [] { return _mannwhitt(tied("insectD", 7).get(), tied("insectE", 8).get(), 0); }},
        {"MWT.warpAB", [] { return _mannwhitt(tied("warpA", 9).get(), tied("warpB", 6).get(), 0); }},
        {"MWT.insectCE5", [] { return _mannwhitt(tied("insectC", 5).get(), tied("insectE", 5).get(), 0); }},
        {"WIL1T.help", [] { return _wilcox1t(0, column({2, -2, 5, 0}).get(), 0); }},
        {"WIL1T.insectC.2", [] { return _wilcox1t(2, tied("insectC").get(), 0); }},
        {"WIL1T.insectD.5", [] { return _wilcox1t(5, tied("insectD").get(), 0); }},
        {"WIL2T.insectCE", [] { return _wilcox2t(tied("insectC").get(), tied("insectE").get(), 0); }},
        {"WIL2T.warpAB", [] { return _wilcox2t(tied("warpA").get(), tied("warpB").get(), 0); }},
        {"SPEART.mpggear", [] { return _spearmant(tied("mpg10").get(), tied("gear10").get(), 0); }},
        {"SPEART.cylhp", [] { return _spearmant(tied("cyl10").get(), tied("hp10").get(), 0); }},
        {"SPEART.carbgear8", [] { return _spearmant(tied("carb10", 8).get(), tied("gear10", 8).get(), 0); }},
        {"SPEART.small", [] { return _spearmant(column({1, 1, 2}).get(), column({1, 2, 3}).get(), 0); }},
    };
    for (const tcase &c : cases) {
        SCOPED_TRACE(c.ref);
        harrayptr r(c.f());
        expectcolumn(r.get(), refline(std::string("tied.") + c.ref), 1e-14, 0);
    }
}

TEST_F(RankTests, TiesZerosAndShapes) {
    // |2| and |-2| tie at rank 1.5: T+ = 4.5, T- = 1.5; of the 8 sign
    // patterns of 1.5, 1.5, 3, three give T+ >= 4.5 and seven T+ <= 4.5
    harrayptr a(_wilcox1t(0, column({2, -2, 5}).get(), 0));
    expectcolumn(a.get(), {3, 4.5, 1.5, 3.0 / 8, 7.0 / 8, 0.75}, 1e-15);
    // WIL1T(d, m) ranks as WIL2T(d, m filled)
    harrayptr b(_wilcox1t(0.05, data("sleep1").get(), 0));
    harrayptr c(_wilcox2t(data("sleep1").get(), column(std::vector<double>(10, 0.05)).get(), 0));
    expectcolumn(b.get(), values(c.get()), 0, 0);
    // SPEART of identical samples is 1; a row, a column or a matrix ranks
    // the same elements
    harrayptr d(_spearmant(data("dist").get(), data("dist").get(), 0));
    EXPECT_NEAR(hslots(d.get())[1], 1, 1e-15);
    harrayptr e(_spearmant(hyptest::record(refline("data.speed"), 5, 10).get(), data("dist").get(), 0));
    harrayptr f(_spearmant(data("speed").get(), data("dist").get(), 0));
    expectcolumn(e.get(), values(f.get()), 0, 0);
    // MWT with the second sample smaller: W = S2, row 2 = 2, m = n2
    harrayptr g(_mannwhitt(column({5, 6, 7}).get(), column({1, 2}).get(), 0));
    expectcolumn(g.get(), {3, 2, sumrankcdf(3, 5, 2), 1, 2 * sumrankcdf(3, 5, 2)}, 1e-15);
    tavotest::expectmessages({
        {"speart sizes", "X = SPEART(LIST(1, 2, 3), LIST(1, 2))", "Incorrect row/col shape of an argument of SPEART"},
        {"wil2t sizes", "X = WIL2T(LIST(1, 2, 3), LIST(1, 2))", "Incorrect row/col shape of an argument of WIL2T"},
    });
}

// A constant column gives no rank test a p-value of 0. SPEART's R is 0/0:
// refused (it was repaired to 0 with tails of .54). The others are tests
// with an answer: all values tied have one arrangement of midranks, so both
// tails are 1; constant differences all of one sign are evidence, 1/2^n.
// Two pairs are counted too (the law of rho has no table for them: P was
// 0 after a SPEARMANF warning).
TEST_F(RankTests, ConstantSamples) {
    tavotest::expectmessages({
        {"speart second", "X = SPEART(LIST(1, 2, 3, 4), LIST(5, 5, 5, 5))",
         "SPEART: the sample is constant; its rank correlation is 0/0"},
        {"speart first, beyond 10 pairs", "X = SPEART(1:12 * 0, 1:12)",
         "SPEART: the sample is constant; its rank correlation is 0/0"},
        {"speart one pair", "X = SPEART(LIST(1), LIST(2))",
         "SPEART: the sample is constant; its rank correlation is 0/0"},
    });
    struct ccase {
        const char *id;
        std::function<harray *()> f;
        std::vector<double> want;
    };
    const std::vector<ccase> cases = {
        {"mwt all equal", [] { return _mannwhitt(column({5, 5, 5}).get(), column({5, 5, 5, 5}).get(), 0); },
         {12, 1, 1, 1, 1}},
        // beyond 15 values, the normal approximation at its mean
        {"mwt all equal, 20", [] { return _mannwhitt(column(std::vector<double>(10, 5)).get(),
                                                     column(std::vector<double>(10, 5)).get(), 0); },
         {105, 1, 0.5, 0.5, 1}},
        {"mwt one constant", [] { return _mannwhitt(column({5, 5, 5}).get(), column({1, 2, 3, 4}).get(), 0); },
         {18, 1, 1, 1.0 / 35, 2.0 / 35}},
        {"wil1t constant", [] { return _wilcox1t(0, column({5, 5, 5, 5}).get(), 0); }, {4, 10, 0, 1.0 / 16, 1, 0.125}},
        {"wil1t at the median", [] { return _wilcox1t(5, column({5, 5, 5, 5}).get(), 0); }, {0, 0, 0, 1, 1, 1}},
        {"wil2t equal pairs", [] { return _wilcox2t(column({1, 2, 3}).get(), column({1, 2, 3}).get(), 0); },
         {0, 0, 0, 1, 1, 1}},
        {"speart two pairs", [] { return _spearmant(column({1, 2}).get(), column({1, 2}).get(), 0); }, {1, 1, 0.5, 1}},
        {"speart two pairs reversed", [] { return _spearmant(column({1, 2}).get(), column({2, 1}).get(), 0); },
         {-1, 0.5, 1, 1}},
    };
    for (const ccase &c : cases) {
        SCOPED_TRACE(c.id);
        const std::string out = tavotest::printed([&] {
            harrayptr r(c.f());
            expectcolumn(r.get(), c.want, 1e-15);
        });
        EXPECT_EQ(out, "");
    }
}

}  // namespace
