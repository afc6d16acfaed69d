// The D'Agostino normality tests against scipy.stats (skewtest,
// kurtosistest, normaltest) on R's cars, mtcars and airquality data, a
// platykurtic sample whose cube-root base is negative, and the identities
// between the three tests.
#include <gtest/gtest.h>

#include <cmath>

#include "core/memory.h"
#include "hyptestref.h"
#include "stats/hyptest/normtests.h"
#include "testenv.h"

using namespace tavo;
using hyptest::column;
using hyptest::data;
using hyptest::expectcolumn;
using hyptest::refline;

namespace {

class NormTests : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

TEST_F(NormTests, AgreeWithScipy) {
    for (const char *name : {"dist", "mpg0", "ozone5", "speed"}) {
        SCOPED_TRACE(name);
        harrayptr d = data(name);
        harrayptr s(_skewt(d.get(), 0)), k(_kurtt(d.get(), 0)), n(_normt(d.get(), 0));
        expectcolumn(s.get(), refline(std::string("py.SKEWT.") + name), 1e-11);
        expectcolumn(k.get(), refline(std::string("py.KURTT.") + name), 1e-11);
        expectcolumn(n.get(), refline(std::string("py.NORMT.") + name), 1e-11);
        // NORMT's K2 is the sum of the squared deviates of the other two
        EXPECT_NEAR(hslots(n.get())[3], std::pow(hslots(s.get())[1], 2) + std::pow(hslots(k.get())[1], 2), 1e-12);
    }
}

TEST_F(NormTests, PlatykurticAndSymmetricSamples) {
    // kurtosis 1 in 8 values: the cube root's base is negative; its real
    // root keeps the sign (no domain error), as scipy's
    harrayptr d = column({0, 0, 0, 0, 1, 1, 1, 1});
    std::string out;
    harrayptr k;
    out = tavotest::printed([&] { k.reset(_kurtt(d.get(), 0)); });
    EXPECT_EQ(out, "");
    expectcolumn(k.get(), refline("py.KURTT.twovalues"), 1e-11);
    // a symmetric sample: Z = 0, P = Q = 0.5, two-sided 1
    harrayptr s(_skewt(d.get(), 0));
    expectcolumn(s.get(), {0, 0.5, 0.5, 1}, 0, 0);
    // a row, a column or a matrix of the same elements
    harrayptr a(_normt(hyptest::record(refline("data.speed"), 5, 10).get(), 0));
    harrayptr b(_normt(data("speed").get(), 0));
    expectcolumn(a.get(), hyptest::values(b.get()), 0, 0);
}

// A constant sample has no kurtosis (0/0): KURTT and NORMT refuse it by
// name, and R keeps what it held. Ten 2s gave Z = 46.06 and K2 = 2121.8, five
// equal values Z = -4.95, each with p 0; 0.1, whose mean is not 0.1 in the
// doubles, is as constant as 2. One value apart is a sample again.
TEST_F(NormTests, ConstantSamplesAreRefused) {
    const char *const samples[] = {"LIST(2, 2, 2, 2, 2, 2, 2, 2, 2, 2)", "LIST(7, 7, 7, 7, 7)",
                                   "SHAPE(2, 3, LIST(0.1, 0.1, 0.1, 0.1, 0.1, 0.1))", "LIST(-3)"};
    for (const char *test : {"KURTT", "NORMT"})
        for (const char *d : samples) {
            const std::string st = std::string("R = ") + test + "(" + d + ")";
            SCOPED_TRACE(st);
            tavotest::workspace();
            tavotest::run("STATPSW = 1\rR = 5");
            const std::string out = tavotest::run(st);
            EXPECT_EQ(out, std::string("##Error: ") + test + ": the sample is constant; its kurtosis is 0/0\n");
            EXPECT_EQ(tavotest::rowsof("R"), (std::vector<std::vector<double>>{{5}}));
        }
    harrayptr d = column({2, 2, 2, 2, 2, 2, 2, 2, 2, 2.5});
    harrayptr k(_kurtt(d.get(), 0));
    EXPECT_GT(hslots(k.get())[1], 0);
}

}  // namespace
