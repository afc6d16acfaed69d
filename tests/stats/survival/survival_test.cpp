// The survival engines on small fixtures whose answers follow by hand: the
// weighted statistic and its table builders, the product-limit and life
// tables, Thomas's test, the checks and the chain of LAKATOS, and the
// simulation of HBPOWER.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/memory.h"
#include "core/symtab.h"
#include "lang/instream.h"
#include "refblocks.h"
#include "specfun/uniran.h"
#include "stats/distrib/sampling.h"
#include "stats/survival/hbpower.h"
#include "stats/survival/lakatos.h"
#include "stats/survival/survcurve.h"
#include "stats/survival/survtest.h"
#include "stats/survival/thomas.h"
#include "testenv.h"
#include "trialfix.h"

using namespace tavo;
using tavotest::abandons;
using tavotest::printed;

namespace {

class Survival : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

// A matrix of the given columns from its elements row by row.
harrayptr mat(int64_t cols, std::initializer_list<double> v) {
    harrayptr m = newharray(int64_t(v.size()) / cols, cols);
    int64_t k = 0;
    for (double x : v) hslots(m.get())[++k] = x;
    return m;
}

std::vector<double> elements(const harray *m) { return {hslots(m) + 1, hslots(m) + 1 + hcount(m)}; }

double statistic(const harray *t, double g, bool c = false) {
    harrayptr r(_mht(t, g, c, false));
    return hel(r.get(), 1, 1);
}

TEST_F(Survival, MhtOfOneTable) {
    // one failure in group 1 among 5 and 5 at risk: U = 1/2, V = 1/4
    harrayptr t = mat(2, {1, 0, 4, 5});
    harrayptr r(_mht(t.get(), 0, false, false));
    EXPECT_DOUBLE_EQ(hel(r.get(), 1, 1), 1);
    EXPECT_EQ(hel(r.get(), 2, 1), 1);
    EXPECT_DOUBLE_EQ(hel(r.get(), 3, 1), 1 - chisqf(1, 1, 0));
    EXPECT_NEAR(hel(r.get(), 3, 1), 0.3173105078629141, 1e-15);
    // the continuity correction takes U to 0
    harrayptr c(_mht(t.get(), 0, true, false));
    EXPECT_EQ(hel(c.get(), 1, 1), 0);
    EXPECT_EQ(hel(c.get(), 3, 1), 1);
}

TEST_F(Survival, MhtWeightsAndLeftOutTables) {
    // equal totals: the weights cancel
    harrayptr same = mat(2, {2, 0, 3, 5, 0, 1, 4, 5});
    EXPECT_DOUBLE_EQ(statistic(same.get(), 0.5), statistic(same.get(), 0));
    EXPECT_DOUBLE_EQ(statistic(same.get(), 1), statistic(same.get(), 0));
    // unequal totals: they do not
    harrayptr t = mat(2, {2, 0, 8, 10, 0, 1, 2, 1});
    EXPECT_NE(statistic(t.get(), 1), statistic(t.get(), 0));
    // tables of total 0 or 1, first, in the middle or last, and an odd last
    // row count for nothing
    const double C = statistic(t.get(), 1);
    harrayptr padded = mat(2, {0, 0, 0, 1, 2, 0, 8, 10, 1, 0, 0, 0, 0, 1, 2, 1, 0, 0, 0, 0, 7, 7});
    EXPECT_DOUBLE_EQ(statistic(padded.get(), 1), C);
    // three groups: the correction is refused with a warning, C unchanged
    harrayptr three = mat(3, {1, 0, 2, 4, 5, 3, 0, 1, 1, 3, 3, 1});
    double with = 0;
    EXPECT_EQ(printed([&] { with = statistic(three.get(), 0, true); }),
              "Warning: continuity correction can only be used for 2 groups.\n");
    EXPECT_DOUBLE_EQ(with, statistic(three.get(), 0));
}

TEST_F(Survival, SingularVarianceIsRefused) {
    struct {
        const char *id;
        harrayptr t;
    } cases[] = {
        // the first group is never at risk
        {"empty group", mat(3, {0, 1, 1, 0, 3, 3, 0, 0, 1, 0, 2, 2})},
        // every table has a total below 2
        {"no table left", mat(2, {1, 0, 0, 0})},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_NE(abandons([&] { harrayptr r(_mht(c.t.get(), 0, false, false)); })
                      .find("MHT: singular variance matrix"),
                  std::string::npos);
        double C = 0;
        EXPECT_FALSE(weightedmh(c.t.get(), 0, false, C, "MHT"));
    }
}

TEST_F(Survival, TwoSampleTables) {
    struct {
        const char *id;
        harrayptr a, b;
        std::vector<double> tables;
    } cases[] = {
        // failures of both samples at one time share a table
        {"shared time", mat(2, {1, 1, 3, 0}), mat(2, {1, 1, 2, 0}), {1, 1, 1, 1}},
        // A is used up after time 1; the last single observation (B at 4)
        // forms no table
        {"used up", mat(2, {1, 1}), mat(2, {3, 1, 2, 1, 4, 1}), {1, 0, 0, 3, 0, 1, 0, 2, 0, 1, 0, 1}},
        // a time of censorings only forms no table; a subject censored when
        // another fails is at risk then
        {"censored", mat(2, {2, 0, 5, 1, 6, 1}), mat(2, {2, 1, 3, 0, 7, 0}),
         {0, 1, 3, 2, 1, 0, 1, 1, 1, 0, 0, 1}},
        {"all censored", mat(2, {1, 0, 2, 0}), mat(2, {3, 0}), {}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        harrayptr t(schange(c.a.get(), c.b.get()));
        EXPECT_EQ(t->cols, 2);
        EXPECT_EQ(elements(t.get()), c.tables);
    }
    EXPECT_NE(abandons([&] { harrayptr r(_stest(cases[3].a.get(), cases[3].b.get(), 0, false, false)); })
                  .find("STEST: singular variance matrix"),
              std::string::npos);
}

TEST_F(Survival, GroupedTables) {
    // group 2 of three rows at time 2, one censored; group 1 censored at 1;
    // the last time forms its table (total 1, left out by the statistic)
    harrayptr m = mat(3, {2, 1, 2, 1, 0, 1, 2, 0, 2, 4, 1, 1, 2, 1, 2, 9, 1, 2});
    harrayptr t(rschange(m.get()));
    EXPECT_EQ(elements(t.get()), (std::vector<double>{0, 2, 1, 2, 1, 0, 0, 1, 0, 1, 0, 0}));
}

TEST_F(Survival, KaplanMeierTables) {
    struct {
        const char *id;
        harrayptr m;
        std::vector<double> table;
    } cases[] = {
        // the last observation fails: S reaches 0 and V is carried
        {"last fails", mat(2, {1, 1, 2, 0, 3, 1}), {0, 1, 0, 1, 2. / 3, 4. / 9 / 6, 3, 0, 4. / 9 / 6}},
        // two tied failures among four: one row
        {"tie", mat(2, {1, 1, 1, 1, 2, 0, 3, 0}), {0, 1, 0, 1, 0.5, 0.25 * 2 / 8, 3, 0.5, 0.25 * 2 / 8}},
        // a censoring listed before a failure of its time is at risk then
        {"censored first", mat(2, {2, 0, 2, 1, 3, 1}), {0, 1, 0, 2, 2. / 3, 4. / 9 / 6, 3, 0, 4. / 9 / 6}},
        // a failure at time 0 overwrites the first row
        {"time 0", mat(2, {0, 1, 1, 0}), {0, 0.5, 0.25 / 2, 1, 0.5, 0.25 / 2}},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        harrayptr t(_kmf(c.m.get(), 0));
        EXPECT_EQ(t->cols, 3);
        const std::vector<double> got = elements(t.get());
        ASSERT_EQ(got.size(), c.table.size());
        for (size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], c.table[k], 1e-15) << k;
    }
}

TEST_F(Survival, KaplanMeierBandsAndLevels) {
    harrayptr m = mat(2, {1, 1, 2, 1, 3, 0, 4, 1, 5, 1, 6, 0});
    harrayptr t(_kmf(m.get(), 0.95));
    ASSERT_EQ(t->cols, 5);
    for (int64_t i = 1; i <= t->rows; ++i) {
        EXPECT_LE(hel(t.get(), i, 4), hel(t.get(), i, 2)) << i;
        EXPECT_GE(hel(t.get(), i, 5), hel(t.get(), i, 2)) << i;
    }
    // a band of level 1 is (0, 1) wherever S is below 1, without a report
    harrayptr all;
    EXPECT_EQ(printed([&] { all.reset(_kmf(m.get(), 1)); }), "");
    for (int64_t i = 2; i <= all->rows; ++i) {
        EXPECT_EQ(hel(all.get(), i, 4), 0) << i;
        EXPECT_EQ(hel(all.get(), i, 5), 1) << i;
    }
    for (double level : {-0.1, 1.5, std::nan("")})
        EXPECT_EQ(abandons([&] { harrayptr r(_kmf(m.get(), level)); }), "##Error: KMCURVE: illegal argument\n");
    EXPECT_EQ(abandons([&] { harrayptr r(_actf(m.get(), 2)); }), "##Error: ACTCURVE: illegal argument\n");
}

TEST_F(Survival, LifeTables) {
    // every interval labelled from 0: one row each; otherwise a first row (0, 1)
    harrayptr m = mat(4, {0, 100, 10, 4, 1, 86, 20, 6, 2, 60, 57, 6, 3, 0, 0, 0});
    harrayptr t(_actf(m.get(), 0.95));
    EXPECT_EQ(t->rows, 4);
    EXPECT_DOUBLE_EQ(hel(t.get(), 1, 2), 1 - 10 / 98.);
    // everybody at risk fails in interval 3: S 0, the variance and the upper
    // limit carried, the lower 0; an empty interval after it changes nothing
    for (int64_t i : {3, 4}) {
        EXPECT_EQ(hel(t.get(), i, 2), 0);
        EXPECT_EQ(hel(t.get(), i, 3), hel(t.get(), 2, 3));
        EXPECT_EQ(hel(t.get(), i, 4), 0);
        EXPECT_EQ(hel(t.get(), i, 5), hel(t.get(), 2, 5));
    }
    harrayptr late = mat(4, {5, 50, 0, 2, 10, 48, 4, 4, 15, 40, 40, 0});
    harrayptr u(_actf(late.get(), 0.95));
    EXPECT_EQ(u->rows, 4);
    // before the first failure S is 1 with a band of 1; no number is lost
    for (int64_t i : {1, 2})
        for (int j = 2; j <= 5; ++j) EXPECT_EQ(hel(u.get(), i, j), j == 3 ? 0 : 1) << i << j;
    for (double x : elements(u.get())) EXPECT_FALSE(std::isnan(x));
    // everybody fails in the first interval
    harrayptr all = mat(4, {1, 10, 10, 0});
    harrayptr w(_actf(all.get(), 0.95));
    EXPECT_EQ(elements(w.get()), (std::vector<double>{0, 1, 0, 1, 1, 1, 0, 0, 0, 1}));
}

TEST_F(Survival, ThomasIdentitiesAndBounds) {
    // LeftP + RightP = 1 + P(sum = observed); S = E takes the right tail
    harrayptr m = mat(4, {1, 1, 1, 1});
    harrayptr p(_thomastest(m.get(), false));
    EXPECT_DOUBLE_EQ(hel(p.get(), 1, 1) + hel(p.get(), 2, 1), 1 + 2. / 3);
    // a zero margin: one point, which multiplies everything by 1
    harrayptr z = mat(4, {1, 1, 1, 1, 0, 0, 5, 2});
    harrayptr q(_thomastest(z.get(), false));
    EXPECT_DOUBLE_EQ(hel(q.get(), 1, 1), hel(p.get(), 1, 1));
    // nine tables of ten possible cells each: 10^9 vectors
    std::vector<double> big;
    for (int i = 0; i < 9; ++i) big.insert(big.end(), {5, 4, 4, 5});
    harrayptr b = newharray(9, 4);
    for (size_t k = 0; k < big.size(); ++k) hslots(b.get())[k + 1] = big[k];
    EXPECT_EQ(abandons([&] { harrayptr r(_thomastest(b.get(), false)); }),
              "##Error: THOMAST: more than 100000000 vectors of cells to enumerate\n");
    for (double bad : {-1., 40000., std::nan("")}) {
        harrayptr n = mat(4, {1, 2, bad, 3});
        EXPECT_EQ(abandons([&] { harrayptr r(_thomastest(n.get(), false)); }),
                  "##Error: THOMAST: argument out of range\n");
    }
}

TEST_F(Survival, LakatosRateColumns) {
    harrayptr two = mat(1, {0.1, 0.2}), three = mat(1, {0.1, 0.2, 0.3});
    EXPECT_EQ(extarray(two.get(), 4, 0), (std::vector<double>{0.1, 0.2, 0.2, 0.2}));
    EXPECT_EQ(extarray(three.get(), 2, 2), (std::vector<double>{0.2, 0.4}));
    trialfix t;
    lakperiods pp;
    // the ratio wins over the difference
    t.in.ratio = 0.5;
    t.in.diff = 0.1;
    checkinput(t.in, "LAKATOS", pp);
    EXPECT_DOUBLE_EQ(pp.pe[0], 0.15);
    EXPECT_NEAR(pp.za, 1.959963984540054, 1e-14);
    EXPECT_NEAR(pp.zb, 0.8416212335729143, 1e-14);
    // a multiplier of 2 on 0.6 is out of range for its column
    harrayptr six = mat(1, {0.6});
    t.in.rates[2] = six.get();
    t.in.mult[2] = 2;
    EXPECT_EQ(abandons([&] { checkinput(t.in, "LAKATOS", pp); }), "##Error: LAKATOS: loss: argument out of range\n");
}

TEST_F(Survival, LakatosChain) {
    // without switches, loss or entry pattern the control arm's failed mass
    // after T periods is 1 - (1 - pc)^T, whatever the steps
    for (int32_t steps : {1, 7}) {
        SCOPED_TRACE(steps);
        trialfix t;
        t.in.T = 3;
        t.in.S0 = steps;
        harrayptr h(_lakmarkov(t.in));
        ASSERT_EQ(h->rows, 3 * steps);
        EXPECT_NEAR(hel(h.get(), h->rows, 2), 1 - std::pow(0.7, 3), 1e-14);
        EXPECT_NEAR(hel(h.get(), h->rows, 6), 1 - std::pow(0.85, 3), 1e-14);
        // the control arm is on control, the experimental arm on experimental
        EXPECT_NEAR(hel(h.get(), 1, 4) + hel(h.get(), 1, 2), 1, 1e-15);
        EXPECT_NEAR(hel(h.get(), 1, 7) + hel(h.get(), 1, 6), 1, 1e-15);
    }
    // a lag of 1/2 with 3 steps a period: 2 steps per half, 4 a period
    trialfix t;
    t.in.T = 2;
    t.in.S0 = 3;
    t.in.lag = 1;
    t.in.p = 1;
    t.in.q = 2;
    harrayptr h(_lakmarkov(t.in));
    EXPECT_EQ(h->rows, 8);
    // the effect builds up: the experimental arm fails more than it will
    // once the lag is over, less than the control arm
    const double first = hel(h.get(), 1, 6), pe = 1 - std::pow(0.85, 0.25), pc = 1 - std::pow(0.7, 0.25);
    EXPECT_GT(first, pe);
    EXPECT_LT(first, pc);
}

TEST_F(Survival, LakatosSizeAndPowerAgree) {
    for (int binomial : {0, 1}) {
        SCOPED_TRACE(binomial);
        trialfix t;
        t.in.T = 4;
        t.in.S0 = 12;
        t.in.hazard = 0.7;
        t.in.mode = binomial ? 3 : 4;
        const double n = _lakatos(t.in);
        t.in.mode = binomial ? 1 : 2;
        t.in.ntot = int32_t(n);
        EXPECT_GE(_lakatos(t.in), 0.8);
        t.in.ntot = int32_t(n) - 2;
        EXPECT_LT(_lakatos(t.in), 0.8);
    }
    trialfix same;
    same.in.ratio = 1;
    EXPECT_EQ(abandons([&] { _lakatos(same.in); }), "##Error: LAKATOS: the arms do not differ: no sample size\n");
}

TEST_F(Survival, HbpowerSimulation) {
    harrayptr never = mat(2, {0, 1, 10, 1}), half = mat(2, {0, 1, 1, 0.5, 4, 0}), fast = mat(2, {0, 1, 0.2, 0.1, 4, 0}),
              slow = mat(2, {0, 1, 4, 0.8, 8, 0.7});
    // nobody fails: no replicate is tested
    EXPECT_EQ(HBpower(never.get(), never.get(), 0.05, 30, 1, 1, 20, 0), 0);
    // out of range: -1 and the warning
    for (double alpha : {1., 0.}) EXPECT_EQ(printed([&] { EXPECT_EQ(HBpower(half.get(), half.get(), alpha, 30, 1, 1, 20, 0), -1); }),
                                        "Warning: input out of range in hbpower\n");
    EXPECT_EQ(HBpower(half.get(), half.get(), 0.05, 30, 1, 1, 0, 0), -1);
    // one subject: no replicate can be tested, which ends the statement;
    // two a year: the replicates that cannot be tested are counted
    EXPECT_EQ(abandons([&] { (void)HBpower(half.get(), half.get(), 0.05, 1, 1, 1, 20, 0); }),
              "##Error: HBPOWER: singular variance matrix in every replicate (a group with nobody at risk): the "
              "design cannot be tested\n");
    harrayptr later = mat(2, {0, 1, 1, 0.8, 4, 0});
    std::string warned = printed([&] { EXPECT_GE(HBpower(half.get(), later.get(), 0.05, 2, 1, 1, 400, 0), 0); });
    EXPECT_NE(warned.find("replicates could not be tested (singular variance matrix)"), std::string::npos) << warned;
    // equal groups reject about as often as alpha; distant groups nearly always
    (void)uni(7);
    const double null = HBpower(half.get(), half.get(), 0.05, 40, 1, 1, 500, 0);
    EXPECT_NEAR(null, 0.05, 3 * std::sqrt(0.05 * 0.95 / 500));
    EXPECT_GT(HBpower(fast.get(), slow.get(), 0.05, 20, 1, 1, 100, 0.5), 0.95);
    // 1 + R floor(n A) draws of the one stream
    (void)uni(11);
    (void)HBpower(half.get(), fast.get(), 0.05, 7.5, 2, 0, 3, 1);
    const double after = uni(0);
    (void)uni(11);
    for (int k = 0; k < 1 + 3 * 15; ++k) (void)uni(0);
    EXPECT_EQ(uni(0), after);
}

// Q pressed during a long enumeration or chain ends the statement at the
// next poll instead of running to the end.
TEST_F(Survival, QuitKeyStopsLongRuns) {
    stopsw = 1;
    // eight tables of ten possible cells: 10^8 vectors, the most allowed
    harrayptr b = newharray(8, 4);
    for (int64_t i = 1; i <= 8; ++i)
        for (int j = 1; j <= 4; ++j) hel(b.get(), i, j) = j == 1 || j == 4 ? 5 : 4;
    EXPECT_EQ(abandons([&] { harrayptr r(_thomastest(b.get(), false)); }), "##Error: THOMAST INTERRUPTED BY Q\n");
    // 50 periods of 200 steps with a lag of 40 periods: 16,002 states
    trialfix t;
    t.in.T = 50;
    t.in.S0 = 200;
    t.in.lag = 1;
    t.in.p = 40;
    t.in.q = 1;
    EXPECT_EQ(abandons([&] { _lakatos(t.in); }), "##Error: LAKATOS INTERRUPTED BY Q\n");
}

// Failure times from the table (0, 1), (2, 0.5), (6, 0.1), both modes: the
// interpolation within the row interval, the step lookup at its upper end.
TEST_F(Survival, FailureTimesInterpolateOrStep) {
    harrayptr m = mat(2, {0, 1, 2, 0.5, 6, 0.1});
    struct row {
        double u, interpolated, step;
    };
    const row rows[] = {
        {0.75, 1, 2},            // between the first two rows
        {0.5, 2, 2},             // on a row's probability
        {0.3, 4, 6},             //
        {1, 0, 0},               // at the first row
        {0.1, 6, 6},             // on the last probability
        {0.05, MAXPOSV, MAXPOSV} // below every probability: never fails
    };
    for (const row &r : rows) {
        SCOPED_TRACE(r.u);
        EXPECT_DOUBLE_EQ(failCalc(r.u, m.get(), 1), r.interpolated);
        EXPECT_EQ(failCalc(r.u, m.get(), 0), r.step);
    }
}

// Uniform numbers spread evenly over [0, 1) survive each time of the table
// in the share its probability gives: the step lookup draws the table's own
// distribution.
TEST_F(Survival, FailureTimesByStepLookupKeepTheTable) {
    harrayptr m = mat(2, {0, 1, 0.5, 0.875, 1, 0.625, 3, 0.625, 4, 0.25, 7, 0.125});
    const int N = 4096;
    for (int64_t l = 1; l <= m->rows; ++l) {
        int beyond = 0;
        for (int k = 0; k < N; ++k) beyond += failCalc((k + 0.5) / N, m.get(), 0) > hel(m.get(), l, 1);
        EXPECT_EQ(beyond, hel(m.get(), l, 2) * N) << "row " << l;
    }
}

}  // namespace
