// The studentized range: against R's ptukey and qtukey (data/rtables.txt),
// its two-mean form through Student's t, its ends and its errors.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "refblocks.h"
#include "stats/distrib/inverses.h"
#include "stats/distrib/sampling.h"
#include "stats/distrib/studrange.h"
#include "testenv.h"

using namespace tavo;
using tavotest::abandons;
using tavotest::refblocks;
using tavotest::worstcase;

namespace {

class StudRange : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

TEST_F(StudRange, AgainstR) {
    const refblocks refs("stats/distrib/data/rtables.txt");
    worstcase f, q;
    for (const tavotest::refrow &r : refs["ptukey"]) {
        const auto &a = r.args;
        f.add(a, studrangef(a[0], a[1], a[2], a[3]), r.vals[0], 0, 1e-8);
    }
    f.check("ptukey");
    // the search stops when a secant step is below 1e-4
    for (const tavotest::refrow &r : refs["qtukey"]) {
        const auto &a = r.args;
        q.add(a, studrangei(a[0], a[1], a[2], a[3]), r.vals[0], 0, 2e-4);
    }
    q.check("qtukey");
}

TEST_F(StudRange, TwoMeansAreStudentsT) {
    for (double df : {1.0, 4.0, 13.0}) {
        for (double x : {0.4, 2.0, 6.5}) {
            SCOPED_TRACE(df * 100 + x);
            EXPECT_DOUBLE_EQ(studrangef(x, 1, 2, df), 2 * stutf(x / std::sqrt(2.0), df, 0) - 1);
        }
        EXPECT_DOUBLE_EQ(studrangei(0.05, 1, 2, df), std::sqrt(2.0) * stuti(0.975, df, 0));
    }
}

// Counts of means and ranges past 32767 are taken in full: SRANGEI of
// 40000 means was that of 32767, 8.2805 (SRANGEF of it 0.448). R: ptukey is
// 0.5 at 8.372789742 (uniroot of ptukey; qtukey does not converge there).
TEST_F(StudRange, CountsBeyond16Bits) {
    const double q = studrangei(0.5, 1, 40000, 100);
    EXPECT_NEAR(q, 8.372789742, 2e-4);
    EXPECT_NEAR(studrangef(q, 1, 40000, 100), 0.5, 1e-4);
    EXPECT_NEAR(studrangef(8.372789742, 1, 40000, 100), 0.5, 1e-8);
    EXPECT_NE(studrangei(0.5, 1, 40000, 100), studrangei(0.5, 1, 32767, 100));
}

TEST_F(StudRange, EndsAndErrors) {
    EXPECT_EQ(studrangef(0, 1, 3, 5), 0);
    EXPECT_EQ(studrangef(-2, 1, 3, 5), 0);
    EXPECT_EQ(studrangei(1, 1, 3, 5), 0);
    // infinite degrees of freedom: the range of normal variables, exactly 1
    // from w = 16
    EXPECT_EQ(studrangef(16, 1, 3, 30000), 1);
    EXPECT_NEAR(studrangef(3.2, 1, 4, 26000), studrangef(3.2, 1, 4, 1e9), 0);
    // far in the upper tail the sum over the standard deviation passes 1 by
    // the quadrature's error (5e-5 at df = 3): the probability is 1 (the
    // statement used to be abandoned)
    EXPECT_EQ(studrangef(1000, 1, 3, 3), 1);
    EXPECT_EQ(studrangef(1000, 2, 7, 7), 1);
    // the counts of the quantile are truncated
    EXPECT_EQ(studrangei(0.05, 1.9, 3.7, 10.2), studrangei(0.05, 1, 3, 10));
    struct err {
        const char *id;
        std::function<double()> f;
        const char *message;
    };
    const err errs[] = {
        {"df", [] { return studrangef(3, 1, 3, 0.5); }, "SRANGEF: argument out of range"},
        {"c", [] { return studrangef(3, 1, 1, 5); }, "SRANGEF: argument out of range"},
        {"r", [] { return studrangef(3, 0, 3, 5); }, "SRANGEF: argument out of range"},
        {"p=0", [] { return studrangei(0, 1, 3, 10); }, "SRANGEI: argument out of range"},
        {"p>1", [] { return studrangei(1.5, 1, 3, 10); }, "SRANGEI: argument out of range"},
        {"df<1", [] { return studrangei(0.05, 1, 3, 0.9); }, "SRANGEI: argument out of range"},
        {"c<2", [] { return studrangei(0.05, 1, 1.9, 10); }, "SRANGEI: argument out of range"},
    };
    for (const err &e : errs) {
        SCOPED_TRACE(e.id);
        EXPECT_NE(abandons([&] { e.f(); }).find(e.message), std::string::npos);
    }
}

}  // namespace
