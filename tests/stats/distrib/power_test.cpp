// The power and sample-size solvers: the type II errors against R (its
// distribution functions and root finder on the same definitions), the
// solvers for the other parameters as round trips, and their conventions at
// no effect and where no answer lies in range.
#include <gtest/gtest.h>

#include <cmath>

#include "refblocks.h"
#include "stats/distrib/dcommon.h"
#include "stats/distrib/power.h"
#include "testenv.h"

using namespace tavo;
using tavotest::refblocks;
using tavotest::worstcase;

namespace {

// The critical values come from the inverter, to single precision.
constexpr double SINGLE = 6e-8;

class Power : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

TEST_F(Power, TypeTwoErrorsAgainstR) {
    static const refblocks refs("stats/distrib/data/rtables.txt");
    worstcase f, t, c;
    for (const auto &r : refs["qfb"]) f.add(r.args, qfb(r.args[0], r.args[1], r.args[2], r.args[3]), r.vals[0], 1e-6, 0);
    for (const auto &r : refs["stutfb"])
        t.add(r.args, stutfb(r.args[0], r.args[1], r.args[2], r.args[3]), r.vals[0], 1e-6, 0);
    for (const auto &r : refs["chisqfb"]) c.add(r.args, chisqfb(r.args[0], r.args[1], r.args[2]), r.vals[0], 1e-12, 0);
    f.check("qfb");
    t.check("stutfb");
    c.check("chisqfb");
}

TEST_F(Power, SolversGiveBackTheirParameters) {
    const double b = qfb(0.05, 20, 1.5, 2);
    EXPECT_NEAR(qfa(b, 20, 1.5, 2), 0.05, 0.05 * 10 * SINGLE);
    EXPECT_NEAR(qfn(0.05, b, 1.5, 2), 20, 20 * 10 * SINGLE);
    EXPECT_NEAR(qfe(0.05, b, 20, 1.5), 2, 2 * 10 * SINGLE);
    const double bt = stutfb(0.05, 15, 0.8, 0.7);
    EXPECT_NEAR(stutfa(bt, 15, 0.8, 0.7), 0.05, 0.05 * 10 * SINGLE);
    EXPECT_NEAR(stutfn(0.05, bt, 0.8, 0.7), 15, 15 * 10 * SINGLE);
    EXPECT_NEAR(stutft(0.05, bt, 15, 0.7), 0.8, 0.8 * 10 * SINGLE);
    EXPECT_NEAR(stutfr(0.05, bt, 15, 0.8), 0.7, 0.7 * 10 * SINGLE);
    const double bc = chisqfb(0.05, 12, 0.6);
    EXPECT_NEAR(chisqfd(0.05, bc, 12), 0.6, 0.6 * SINGLE);
    EXPECT_NEAR(chisqfn(0.05, bc, 0.6), 12, 12 * SINGLE);
    EXPECT_NEAR(chisqfa(chisqfb(0.05, 12, 0.6), 12, 0.6), 0.05, 1e-12);
}

TEST_F(Power, NoEffectAndNothingInRange) {
    // without an effect the type II error is 1 - alpha
    EXPECT_NEAR(qfb(0.05, 20, 1, 1), 0.95, SINGLE);
    EXPECT_NEAR(stutfb(0.05, 20, 1, 0), 0.95, SINGLE);
    EXPECT_NEAR(chisqfb(0.05, 10, 0), 0.95, 1e-14);
    EXPECT_EQ(qfn(0.05, 0.2, 1, 1), MAXPOS);
    // a beta that no ratio in [0, 1] reaches: the nearer end
    EXPECT_EQ(stutft(0.05, 0.99, 20, 1), 0);
    EXPECT_EQ(stutft(0.05, 1e-9, 20, 1), 1);
    // the chi-square test near 0 degrees of freedom has no power (its
    // critical value underflows to the least positive number, not to 0)
    EXPECT_NEAR(chisqfb(0.05, 1e-4, 1), 0.96, 0.01);
}

}  // namespace
