// The tableau simplex of LINPROG on degenerate problems: the textbook
// examples on which the largest-coefficient rule cycles for ever unless the
// ratio test breaks its ties well.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "models/linprog.h"

using namespace tavo;

namespace {

// Each case is solved in a child process with an alarm: a simplex that
// cycles is killed by the alarm instead of hanging the test.
struct degenerate {
    const char *id;
    lpproblem p;
    std::vector<double> x;  // the optimum
    double value;
};

lpproblem atmost(std::vector<double> c, std::vector<std::vector<double>> rows, std::vector<double> b) {
    lpproblem p;
    p.n = int(c.size());
    p.m = int(rows.size());
    p.c.assign(1, 0);
    p.c.insert(p.c.end(), c.begin(), c.end());
    p.a.assign(1, 0);
    for (const auto &r : rows) p.a.insert(p.a.end(), r.begin(), r.end());
    p.rel.assign(size_t(p.m) + 1, -1);
    p.b.assign(1, 0);
    p.b.insert(p.b.end(), b.begin(), b.end());
    return p;
}

TEST(LinprogDeathTest, DegenerateProblemsThatCycleWithoutTheTieBreak) {
    const degenerate cases[] = {
        // E. M. L. Beale, Naval Research Logistics Quarterly 2 (1955) 269
        {"Beale", atmost({0.75, -150, 0.02, -6}, {{0.25, -60, -0.04, 9}, {0.5, -90, -0.02, 3}, {0, 0, 1, 0}}, {0, 0, 1}),
         {0.04, 0, 1, 0}, 0.05},
        // V. Chvatal, Linear Programming (Freeman, 1983), ch. 3
        {"Chvatal", atmost({10, -57, -9, -24}, {{0.5, -5.5, -2.5, 9}, {0.5, -1.5, -0.5, 1}, {1, 0, 0, 0}}, {0, 0, 1}),
         {1, 0, 1, 0}, 1},
    };
    for (const degenerate &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EXIT(
            {
                alarm(5);
                lpsolution s;
                bool ok = simplex(c.p, s) == 0 && std::fabs(s.value - c.value) < 1e-12;
                for (size_t j = 0; j < c.x.size() && ok; ++j) ok = std::fabs(s.x[j + 1] - c.x[j]) < 1e-12;
                std::_Exit(ok ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

}  // namespace
