// The correlation tests and the Kruskal-Wallis and Friedman tests against R
// (cor.test for Pearson and Kendall, kruskal.test, friedman.test) on the
// cars, HairEyeColor, airquality and Indometh data, with the conventions
// that differ from R's (KEN1T's tau-a) and the degenerate cases.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/memory.h"
#include "core/symtab.h"
#include "hyptestref.h"
#include "stats/distrib/normal.h"
#include "stats/distrib/sampling.h"
#include "stats/hyptest/corrtests.h"
#include "stats/hyptest/frame.h"
#include "stats/hyptest/kwtest.h"
#include "testenv.h"

using namespace tavo;
using hyptest::column;
using hyptest::data;
using hyptest::expectcolumn;
using hyptest::record;
using hyptest::refline;

namespace {

class CorrKw : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

// The airquality ozone by month as a 31-by-5 matrix, missing days absent
// (marker -1).
harrayptr ozone() {
    harrayptr m = record({}, 31, 5);
    for (int j = 0; j < 5; ++j) {
        const std::vector<double> &g = refline("data.ozone" + std::to_string(j + 5));
        for (int i = 1; i <= 31; ++i) hel(m.get(), i, j + 1) = size_t(i) <= g.size() ? g[size_t(i - 1)] : -1;
    }
    return m;
}

TEST_F(CorrKw, AgreeWithR) {
    struct ccase {
        const char *ref;
        std::function<harray *()> f;
        double rtol;
    };
    const std::vector<ccase> cases = {
        {"PEART.cars", [] { return _pearson(data("speed").get(), data("dist").get(), 0); }, 1e-11},
        {"KEN1T.cars", [] { return _kendl1(data("speed").get(), data("dist").get(), 0); }, 1e-9},
        {"KEN2T.t22", [] { return _kendl2(record(refline("data.t22"), 2, 2).get(), 0); }, 1e-9},
        {"CORR2T.6.3.50.100", [] { return _corr2t(0.6, 0.3, 50, 100, 0); }, 1e-12},
        {"CORR2T.6.3.50", [] { return _corr2t(0.6, 0.3, 50, 0, 0); }, 1e-12},
        {"KWTEST.ozone", [] { return _kwtest(ozone().get(), -1, 0); }, 1e-10},
        {"FRIEDT.indometh", [] { return _friedt(record(refline("data.indometh"), 6, 11).get(), 0); }, 1e-10},
    };
    for (const ccase &c : cases) {
        SCOPED_TRACE(c.ref);
        harrayptr r(c.f());
        expectcolumn(r.get(), refline(c.ref), c.rtol, 1e-14);
    }
    // KEN2T's tau is R's tau-b of the table's pairs
    harrayptr k(_kendl2(record(refline("data.haireye"), 4, 4).get(), 0));
    EXPECT_NEAR(hslots(k.get())[1], refline("KEN2T.haireye")[0], 1e-12);
}

// KEN1T reports tau-a = S / (n (n - 1) / 2), not R's tau-b, while its
// probabilities (of S, tie-corrected) are R's.
TEST_F(CorrKw, KendallTauIsTauA) {
    harrayptr r(_kendl1(data("speed").get(), data("dist").get(), 0));
    EXPECT_EQ(hslots(r.get())[2], hslots(r.get())[1] / (50 * 49 / 2));
    EXPECT_GT(refline("KEN1T.cars.taub")[0] - hslots(r.get())[2], 0.01);
    // no ties: S = 6, var = 4 * 3 * 13 / 18
    harrayptr s(_kendl1(column({1, 2, 3, 4}).get(), column({1, 2, 3, 4}).get(), 0));
    expectcolumn(s.get(), {6, 1, phi(6, 0, 26.0 / 3), 1 - phi(6, 0, 26.0 / 3), 2 * (1 - phi(6, 0, 26.0 / 3))}, 1e-15);
    // a run of three: Ax = 66, Bx = 6, Wx = 6, wherever it lies
    harrayptr t(_kendl1(column({1, 1, 1, 2}).get(), column({1, 2, 3, 4}).get(), 0));
    harrayptr u(_kendl1(column({2, 2, 2, 1}).get(), column({1, 2, 3, 4}).get(), 0));
    const double var = (4 * 3 * 13 - 66) / 18.0;
    EXPECT_NEAR(hslots(t.get())[3], phi(3, 0, var), 1e-15);
    EXPECT_NEAR(hslots(u.get())[3], phi(-3, 0, var), 1e-15);
}

TEST_F(CorrKw, PerfectCorrelationAndRefusals) {
    // R = 1 and R = -1 give t = MAXPOS and MAXNEG, without a division by 0
    const std::string out = tavotest::printed([] {
        harrayptr a(_pearson(column({1, 2, 3}).get(), column({2, 4, 6}).get(), 0));
        harrayptr b(_pearson(column({1, 2, 3}).get(), column({6, 4, 2}).get(), 0));
        EXPECT_EQ(hslots(a.get())[2], MAXPOSV);
        EXPECT_EQ(hslots(b.get())[2], -MAXPOSV);
        EXPECT_EQ(hslots(b.get())[3], 0);
    });
    EXPECT_EQ(out, "");
    tavotest::expectmessages({
        {"peart sizes", "X = PEART(LIST(1, 2, 3), LIST(1, 2))", "Incorrect row/col shape of an argument of PEART"},
        {"ken1t sizes", "X = KEN1T(LIST(1, 2, 3), LIST(1, 2))", "Incorrect row/col shape of an argument of KEN1T"},
        {"kwtest one column", "X = KWTEST(LIST(1, 2, 3))", "Incorrect row/col shape of an argument of KWTEST"},
        {"corr2t matrix", "X = CORR2T(LIST(1, 2), 0.3, 10)", "expected scalar"},
    });
}

// A constant column gives no correlation test a p-value of 0. KEN1T's S
// has no variance: refused by name (it gave two GAUSSF warnings and P = Q
// = 0); so is KEN2T of counts in one row or one column (tau 0/0). PEART's R
// and KWTEST's H are 0/0, repaired and reported as the arithmetic repairs
// them, and their p-values are 0.5 and 1.
TEST_F(CorrKw, ConstantSamplesAreRefused) {
    const char *ken1t = "KEN1T: the sample is constant; the variance of S is 0";
    const char *ken2t = "KEN2T: the sample is constant; its counts lie in one row or column, and tau is 0/0";
    tavotest::expectmessages({
        {"ken1t second", "X = KEN1T(LIST(1, 2, 3, 4), LIST(5, 5, 5, 5))", ken1t},
        {"ken1t first", "X = KEN1T(LIST(5, 5, 5, 5), LIST(1, 2, 3, 4))", ken1t},
        {"ken1t one pair", "X = KEN1T(LIST(5), LIST(6))", ken1t},
        {"ken2t one row", "X = KEN2T(SHAPE(1, 3, LIST(2, 3, 4)))", ken2t},
        {"ken2t one column", "X = KEN2T(SHAPE(3, 2, LIST(0, 2, 0, 3, 0, 4)))", ken2t},
        {"ken2t one count", "X = KEN2T(SHAPE(2, 2, LIST(0, 0, 0, 1)))", ken2t},
    });
    const std::string out = tavotest::run("MATHEX = 10\rP = PEART(LIST(1, 2, 3, 4), LIST(5, 5, 5, 5))\r"
                                          "K = KWTEST(SHAPE(3, 2, LIST(4, 4, 4, 4, 4, 4)))");
    EXPECT_NE(out.find("Zero Divide by Zero"), std::string::npos) << out;
    EXPECT_EQ(tavotest::rowsof("P"), (std::vector<std::vector<double>>{{0}, {0}, {0.5}, {0.5}, {1}}));
    EXPECT_EQ(tavotest::rowsof("K"), (std::vector<std::vector<double>>{{0}, {1}}));
    // a tie in each sample, no constant one: S has a variance
    harrayptr k(_kendl1(column({1, 1, 2}).get(), column({1, 2, 2}).get(), 0));
    EXPECT_GT(hslots(k.get())[3], 0);
}

TEST_F(CorrKw, RankSumsByColumn) {
    // [1 2; 3 4]: groups (1, 3) and (2, 4): H = 12 (16/2 + 36/2) / 20 - 15
    harrayptr a(_kwtest(record({1, 2, 3, 4}, 2, 2).get(), MAXPOSV, 0));
    expectcolumn(a.get(), {0.6, 1 - chisqf(0.6, 1, 0)}, 1e-14);
    // the marker 0 leaves a cell out: groups (1, 2, 3) and (5, 6)
    harrayptr b(_kwtest(record({1, 0, 2, 5, 3, 6}, 3, 2).get(), 0, 0));
    const double h = 12 * (36.0 / 3 + 81.0 / 2) / 30 - 18;
    EXPECT_NEAR(hslots(b.get())[1], h, 1e-14);
    // without a marker only the largest number is absent
    harrayptr c(_kwtest(record({1, MAXPOSV, 2, 5, 3, 6}, 3, 2).get(), MAXPOSV, 0));
    EXPECT_NEAR(hslots(c.get())[1], h, 1e-14);
    // Friedman on [1 2 3; 1 2 3]: R = 2, 4, 6, Q = 4
    harrayptr f(_friedt(record({1, 2, 3, 1, 2, 3}, 2, 3).get(), 0));
    expectcolumn(f.get(), {4, 1 - chisqf(4, 2, 0)}, 1e-14);
    // mean ranks at the values' own positions and the tie sum
    double maxrank = 0, tiesum = 0;
    EXPECT_EQ(prankorder({3, 1, 3, 2, 3}, &maxrank, &tiesum), (std::vector<double>{4, 1, 4, 2, 4}));
    EXPECT_EQ(maxrank, 4);
    EXPECT_EQ(tiesum, 24);
}

}  // namespace
