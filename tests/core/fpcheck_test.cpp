// The four operations' repair of results that are not finite: the value and
// its sign for each case, and the report counted against the statement.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/fpcheck.h"
#include "core/fptrap.h"
#include "core/output.h"
#include "core/settings.h"
#include "core/symtab.h"
#include "refblocks.h"
#include "testenv.h"

using namespace tavo;

namespace {

TEST(FpCheck, RepairedValuesAndTheirSigns) {
    const double inf = std::numeric_limits<double>::infinity();
    struct {
        const char *id;
        double (*op)(double, double);
        double a, b, result;
        uint32_t *counter;
    } cases[] = {
        {"1/0", fpdiv, 1, 0.0, MAXPOSV, &zerodct},
        {"1/-0: the sign of the zero counts", fpdiv, 1, -0.0, -MAXPOSV, &zerodct},
        {"-1/-0", fpdiv, -1, -0.0, MAXPOSV, &zerodct},
        {"-1/0", fpdiv, -1, 0.0, -MAXPOSV, &zerodct},
        {"0/0", fpdiv, 0, 0.0, 0.0, &invalidopct},
        {"-0/-0", fpdiv, -0.0, -0.0, 0.0, &invalidopct},
        {"overflowing quotient", fpdiv, -1e300, 1e-300, -MAXPOSV, &overflct},
        {"overflowing product", fpmul, 1e200, -1e200, -MAXPOSV, &overflct},
        {"overflowing sum", fpadd, MAXPOSV, MAXPOSV, MAXPOSV, &overflct},
        {"overflowing difference", fpsub, -MAXPOSV, MAXPOSV, -MAXPOSV, &overflct},
        {"inf - inf is invalid, taken as positive", fpsub, inf, inf, MAXPOSV, &overflct},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        zeroerrcts();
        nflterrs = 0;  // counted, not shown
        double r = c.op(c.a, c.b);
        EXPECT_EQ(r, c.result);
        EXPECT_EQ(std::signbit(r), std::signbit(c.result));
        EXPECT_EQ(*c.counter, 1);
    }
}

TEST(FpCheck, FiniteResultsPassUntouched) {
    zeroerrcts();
    EXPECT_EQ(fpdiv(1, 3), 1.0 / 3);
    EXPECT_EQ(fpmul(-0.0, 5), -0.0);
    EXPECT_TRUE(std::signbit(fpmul(-0.0, 5)));
    EXPECT_EQ(overflct + zerodct + invalidopct, 0);
}

// MATHEX as the budget of reports: a negative MATHEX reports every error,
// and a budget beyond 16 bits is kept (MATHEX was read as a 16-bit switch:
// 40000 allowed 32767 reports, -2 allowed 65534).
TEST(FpCheck, MathexIsACountOfReports) {
    const struct {
        const char *id, *statement;
        uint32_t budget;
    } cases[] = {
        {"3", "MATHEX = 3", 3},
        {"0: none", "MATHEX = 0", 0},
        {"2.9 truncated", "MATHEX = 2.9", 2},
        {"40000 beyond 16 bits", "MATHEX = 40000", 40000},
        {"-1: every report", "MATHEX = -1", UINT32_MAX},
        {"-2: every report", "MATHEX = -2", UINT32_MAX},
        {"1E10 beyond the counts", "MATHEX = 1E10", UINT32_MAX},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        tavotest::workspace();
        tavotest::run(c.statement);
        EXPECT_EQ(budgetsetting(mathexswx), c.budget);
    }
    // a budget of 40000 stops at its count, past 32767 reports
    tavotest::workspace();
    zeroerrcts();
    nflterrs = 40000;
    const std::string out = tavotest::printed([] {
        for (int k = 0; k < 40005; ++k) fpdiv(1, 0.0);
    });
    size_t n = 0;
    for (size_t at = out.find("Divide by Zero"); at != std::string::npos; at = out.find("Divide by Zero", at + 1)) ++n;
    EXPECT_EQ(n, 40000u);
    EXPECT_EQ(zerodct, 40005u);
}

}  // namespace
