// The four operations' repair of results that are not finite: the value and
// its sign for each case, and the report counted against the statement.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/fpcheck.h"
#include "core/fptrap.h"
#include "core/output.h"
#include "core/symtab.h"

using namespace tavo;

namespace {

TEST(FpCheck, RepairedValuesAndTheirSigns) {
    const double inf = std::numeric_limits<double>::infinity();
    struct {
        const char *id;
        double (*op)(double, double);
        double a, b, result;
        uint16_t *counter;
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

}  // namespace
