// The t-tests and the F test against R (t.test, var.test) on the sleep and
// mtcars data, the conventions that differ from R's, the shape refusal and
// the print switch.
#include <gtest/gtest.h>

#include <functional>

#include "core/memory.h"
#include "core/symtab.h"
#include "hyptestref.h"
#include "stats/hyptest/frame.h"
#include "stats/hyptest/ttests.h"
#include "testenv.h"

using namespace tavo;
using hyptest::data;
using hyptest::expectcolumn;
using hyptest::refline;

namespace {

class TTests : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

TEST_F(TTests, AgreeWithR) {
    struct tcase {
        const char *ref;
        std::function<harray *()> f;
    };
    const std::vector<tcase> cases = {
        {"TMT.sleep1.0", [] { return _tmtest(data("sleep1").get(), 0, 0); }},
        {"TMT.sleep1.1", [] { return _tmtest(data("sleep1").get(), 1, 0); }},
        {"TST.mpg", [] { return _tstest(data("mpg0").get(), data("mpg1").get(), 0); }},
        {"TST.sleep", [] { return _tstest(data("sleep1").get(), data("sleep2").get(), 0); }},
        {"TDT.mpg", [] { return _tdtest(data("mpg0").get(), data("mpg1").get(), 0); }},
        {"TDT.sleep", [] { return _tdtest(data("sleep1").get(), data("sleep2").get(), 0); }},
        {"TPT.sleep", [] { return _tptest(data("sleep1").get(), data("sleep2").get(), 0); }},
        {"FTEST.mpg", [] { return _ftest(data("mpg0").get(), data("mpg1").get(), 0); }},
        {"FTEST.mpg.swapped", [] { return _ftest(data("mpg1").get(), data("mpg0").get(), 0); }},
    };
    for (const tcase &c : cases) {
        SCOPED_TRACE(c.ref);
        harrayptr r(c.f());
        expectcolumn(r.get(), refline(c.ref), 1e-12);
    }
}

// t far out (40.65, 49 degrees of freedom): the upper tail and the
// two-sided value near 1e-39 keep their relative accuracy (compared without
// the absolute floor of AgreeWithR, under which 1 - P(T <= t), 0 there,
// would pass).
TEST_F(TTests, FarTailPValuesKeepTheirDigits) {
    harrayptr r(_tmtest(data("speed").get(), -15, 0));
    expectcolumn(r.get(), refline("TMT.speed.far"), 1e-12, 0);
}

// Where R's convention differs: FTEST's two-sided value is the mass outside
// (1/f, f), not twice the nearer tail; it is the same for swapped samples.
TEST_F(TTests, FTestTwoSidedIsTheMassOutsideTheReciprocalInterval) {
    harrayptr a(_ftest(data("mpg0").get(), data("mpg1").get(), 0));
    harrayptr b(_ftest(data("mpg1").get(), data("mpg0").get(), 0));
    EXPECT_DOUBLE_EQ(hslots(a.get())[4], hslots(b.get())[4]);
    EXPECT_NEAR(hslots(a.get())[1] * hslots(b.get())[1], 1, 1e-15);
    // R's var.test doubles the nearer tail instead
    EXPECT_NEAR(refline("FTEST.var.test.mpg")[0], 2 * hslots(a.get())[2], 1e-12);
    EXPECT_GT(hslots(a.get())[4] - refline("FTEST.var.test.mpg")[0], 0.01);
}

// A matrix of any shape is one sample of all its elements; 1e9 added to
// every value leaves t unchanged (two-pass variance).
TEST_F(TTests, SampleIsEveryElementAndTheVarianceKeepsItsDigits) {
    const std::vector<double> s = refline("data.sleep1");
    harrayptr col(_tmtest(data("sleep1").get(), 0, 0));
    harrayptr mat(_tmtest(hyptest::record(s, 2, 5).get(), 0, 0));
    expectcolumn(mat.get(), hyptest::values(col.get()), 0, 0);
    std::vector<double> shifted = s;
    for (double &v : shifted) v += 1e9;
    harrayptr far(_tmtest(hyptest::column(shifted).get(), 1e9, 0));
    expectcolumn(far.get(), hyptest::values(col.get()), 1e-6);
}

TEST_F(TTests, FromTheLanguage) {
    // TMT's m defaults to 0; TPT refuses samples of different sizes while
    // TST and TDT take them; STATPSW 0 prints nothing.
    const std::string out = tavotest::run(
        "STATPSW = 0\n"
        "D = LIST(0.7, -1.6, -0.2, -1.2, -0.1, 3.4, 3.7, 0.8, 0, 2)\n"
        "A = TMT(D)\nB = TMT(D, 0)\nC = TST(D, LIST(1, 2, 3))\nE = TDT(D, LIST(1, 2, 3))\n");
    EXPECT_EQ(out.find("probability"), std::string::npos) << out;
    EXPECT_EQ(tavotest::rowsof("A"), tavotest::rowsof("B"));
    EXPECT_EQ(tavotest::rowsof("C").size(), 4u);
    EXPECT_EQ(tavotest::rowsof("E").size(), 5u);
    tavotest::expectmessages({
        {"tpt sizes", "X = TPT(LIST(1, 2, 3, 4, 5), LIST(1, 2, 3, 4, 5, 6))", "Incorrect row/col shape of an argument of TPT"},
        {"tst one arg", "X = TST(LIST(1, 2, 3))", "function TST takes"},
        {"tmt scalar", "X = TMT(3)", "expected matrix"},
    });
}

// Degenerate data go to the arithmetic's repair: a constant sample's t is
// the largest double, reported, and the column stays finite.
TEST_F(TTests, ConstantSampleIsRepairedNotInfinite) {
    const std::string out = tavotest::run("STATPSW = 0\nX = TMT(LIST(2, 2, 2), 1)\n");
    EXPECT_NE(out.find("Divide by Zero"), std::string::npos) << out;
    const auto x = tavotest::rowsof("X");
    ASSERT_EQ(x.size(), 4u);
    EXPECT_EQ(x[0][0], MAXPOSV);
    for (const auto &row : x) EXPECT_TRUE(std::isfinite(row[0]));
}

// FTEST of variances apart by more than the doubles hold, and of a
// constant sample: F and its reciprocal are each a ratio of their own, so
// that F underflows to 0 (or overflows, reported) without a false division
// by zero, and the constant sample's reciprocal is 0, not 1/MAXPOS. 1/F of
// the F that underflowed reported "Divide by Zero" twice, and the constant
// second sample gave Q and the two-sided value 0.5563E-308 for 0.
TEST_F(TTests, FtestOfVariancesBeyondEachOther) {
    struct {
        const char *id, *call;
        std::vector<double> column;
        const char *report;  // reported once, or nothing
    } cases[] = {
        {"underflow", "FTEST(A*1E-200, B*1E200)", {0, 0, 1, 0}, nullptr},
        {"overflow", "FTEST(A*1E200, B*1E-200)", {MAXPOSV, 1, 0, 0}, "Overflow"},
        {"constant second", "FTEST(A, LIST(2, 2, 2))", {MAXPOSV, 1, 0, 0}, "Divide by Zero"},
        {"constant first", "FTEST(LIST(2, 2, 2), A)", {0, 0, 1, 0}, "Divide by Zero"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        tavotest::workspace();
        const std::string out =
            tavotest::run(std::string("STATPSW = 0\nA = LIST(1, 2, 3, 5)\nB = LIST(2, 7, 1, 8, 2)\nX = ") + c.call + "\n");
        size_t reports = 0;
        for (size_t at = out.find("Floating Point Error"); at != std::string::npos;
             at = out.find("Floating Point Error", at + 1))
            ++reports;
        EXPECT_EQ(reports, c.report ? 1u : 0u) << out;
        if (c.report) {
            EXPECT_NE(out.find(c.report), std::string::npos) << out;
        }
        const auto x = tavotest::rowsof("X");
        ASSERT_EQ(x.size(), 4u) << out;
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(x[i][0], c.column[i]) << "row " << i + 1;
    }
}

}  // namespace
