// The tests without a built-in code against R (pbinom for McNemar's exact
// tail, bartlett.test, Hotelling's T^2 by its formula) on published data
// (Agresti's survey, InsectSprays, iris), the Friedman routine's entry, and
// the two-dimensional Kolmogorov-Smirnov routines' quadrants.
#include <gtest/gtest.h>

#include <cmath>

#include "core/memory.h"
#include "core/symtab.h"
#include "hyptestref.h"
#include "stats/hyptest/moretests.h"
#include "testenv.h"

using namespace tavo;
using hyptest::column;
using hyptest::expectcolumn;
using hyptest::record;
using hyptest::refline;

namespace {

class MoreTests : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

TEST_F(MoreTests, AgreeWithR) {
    harrayptr m(_mcnemar(record(refline("data.performance"), 2, 2).get()));
    expectcolumn(m.get(), refline("MCNEMAR.performance"), 1e-12);
    // Bartlett: M over his correction C = 1 + h is R's K-squared; Box's F
    // approximation gives nearly R's chi-square probability
    harrayptr b(_bartlettt(record(refline("data.insects"), 12, 6).get(), -MAXPOSV, 0));
    const double c = 1 + (6 / 11.0 - 1 / 66.0) / 15;
    EXPECT_NEAR(hslots(b.get())[3] / c, refline("BARTLETT.insects")[0], 1e-12);
    EXPECT_EQ(hslots(b.get())[4], 6);
    EXPECT_NEAR(hslots(b.get())[1], refline("BARTLETT.insects")[1], 0.1 * refline("BARTLETT.insects")[1]);
    harrayptr se = record(refline("data.setosa"), 50, 2), ve = record(refline("data.versicolor"), 50, 2);
    harrayptr h(_hotelt(se.get(), column({5, 3.4}).get(), 0));
    expectcolumn(h.get(), refline("HOTELT.setosa"), 1e-11);
    harrayptr h2(_hotel2t(se.get(), ve.get(), 0));
    expectcolumn(h2.get(), refline("HOTEL2T.iris"), 1e-11);
}

TEST_F(MoreTests, MarkersAndRefusals) {
    // a column's observations end at its first marker: (1, 2, 3) and (2, 4)
    harrayptr b(_bartlettt(record({1, 2, 2, 4, 3, -9, -9, 8}, 4, 2).get(), -9, 0));
    harrayptr c(_bartlettt(record({1, 2, 2, 4, 3, -9, -9, -9}, 4, 2).get(), -9, 0));
    expectcolumn(b.get(), hyptest::values(c.get()), 0, 0);
    // a column of zero variance takes no part
    harrayptr d(_bartlettt(record({1, 5, 2, 5, 3, 5}, 3, 2).get(), -MAXPOSV, 0));
    EXPECT_EQ(hslots(d.get())[4], 1);
    EXPECT_NE(tavotest::abandons([] { harrayptr x(_mcnemar(record({1, 2, 3, 4, 5, 6}, 2, 3).get())); })
                  .find("MCNEMAR"),
              std::string::npos);
    EXPECT_NE(tavotest::abandons([] {
                  harrayptr x(_hotel2t(record({1, 2, 3, 4}, 2, 2).get(), record({1, 2, 3}, 3, 1).get(), 0));
              }).find("Incorrect row/col shape of an argument of HOTELT"),
              std::string::npos);
}

TEST_F(MoreTests, TwoDimensionalQuadrants) {
    // four points around the origin, one per quadrant; a point on a line
    // counts left or below
    harrayptr m = record({1, 1, -1, 1, -1, -1, 1, -1, 0, 0}, 5, 2);
    double f[4];
    quadct(0, 0, m.get(), f);
    EXPECT_EQ(f[0], 0.2);
    EXPECT_EQ(f[1], 0.2);
    EXPECT_EQ(f[2], 0.4);
    EXPECT_EQ(f[3], 0.2);
    EXPECT_NEAR(ppear(record({1, 2, 2, 4, 3, 6}, 3, 2).get()), 1, 1e-15);
    // the two-sample test is symmetric; samples far apart give a small
    // probability, one sample against itself 1
    harrayptr a = record({0, 0, 1, 2, 2, 1, 3, 3, 1, 0, 0, 3}, 6, 2);
    harrayptr b = record({10, 10, 11, 12, 12, 11, 13, 13, 11, 10, 10, 13}, 6, 2);
    harrayptr ab(_ksf2d2t(a.get(), b.get())), ba(_ksf2d2t(b.get(), a.get())), aa(_ksf2d2t(a.get(), a.get()));
    EXPECT_NEAR(hslots(ab.get())[1], hslots(ba.get())[1], 1e-15);
    EXPECT_LT(hslots(ab.get())[2], 0.05);
    EXPECT_EQ(hslots(aa.get())[2], 1);
}

}  // namespace
