// A matrix built-in's result that came out infinite or NaN is repaired as a
// scalar built-in's value is, and reported under the built-in's name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/symtab.h"
#include "testenv.h"

using namespace tavo;

namespace {

// The rule of the scalar built-ins, for a matrix result: an infinity is the
// largest double with its sign, a NaN 0, and each kind is reported once for
// the result under the built-in's name, within the budget MATHEX.
TEST(NonfiniteRepair, MatrixResultsAreRepairedAndReportedByName) {
    tavotest::workspace();
    tavotest::run("H = LIST(MAXPOS, -MAXPOS, 1, 2) &' LIST(1, 2, 3, 4)");
    struct repaircase {
        const char *id, *statement, *report;
        std::vector<std::vector<double>> value;
    };
    const repaircase cases[] = {
        // one report for the result, however many elements overflowed
        {"variance", "V = VARIANCE(H &' H)", "\nFloating Point Error: Overflow in VARIANCE\n",
         {{MAXPOSV}, {5.0 / 3}, {MAXPOSV}, {5.0 / 3}}},
        // a scalar of a matrix: counts that add up to 0 give 0/0
        {"entropy", "V = ENTROPY(LIST(-1, 1))", "\nFloating Point Error: Zero Divide by Zero in ENTROPY\n", {{0}}},
    };
    for (const repaircase &c : cases) {
        SCOPED_TRACE(c.id);
        tavotest::run("DELETE V");  // a scalar assigned to a matrix would fill it
        std::string out = tavotest::run(c.statement);
        const size_t at = out.find(c.report);
        EXPECT_NE(at, std::string::npos) << out;
        EXPECT_EQ(out.find(c.report, at + 1), std::string::npos) << out;
        EXPECT_EQ(tavotest::rowsof("V"), c.value);
        // MATHEX 0: repaired all the same, nothing reported
        tavotest::run("MATHEX = 0");
        out = tavotest::run(c.statement);
        EXPECT_EQ(out.find("Floating Point Error"), std::string::npos) << out;
        EXPECT_EQ(tavotest::rowsof("V"), c.value);
        tavotest::run("MATHEX = 3");
    }
}

}  // namespace
