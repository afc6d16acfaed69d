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

}  // namespace
