// The tableau simplex of LINPROG on degenerate problems: the textbook
// examples on which the largest-coefficient rule cycles for ever unless the
// ratio test breaks its ties well; on problems whose coefficients lie far
// from 1, which its absolute pivot tolerance misjudged; and LINPROG from the
// language on random problems beside HiGHS (data/linprogref.txt, made by
// data/mklinprog.py).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "models/linprog.h"
#include "refblocks.h"
#include "testenv.h"

using namespace tavo;

namespace {

// A number as the language reads it back exactly.
std::string num(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// Each case is solved in a child process with an alarm: a simplex that
// cycles is killed by the alarm instead of hanging the test.
struct degenerate {
    const char *id;
    lpproblem p;
    std::vector<double> x;  // the optimum
    double value;
};

// A problem of any relations: rows of coefficients, then the relation (-1
// at most, 0 equal, +1 at least) and the right side.
lpproblem general(std::vector<double> c, std::vector<std::vector<double>> rows) {
    lpproblem p;
    p.n = int(c.size());
    p.m = int(rows.size());
    p.c.assign(1, 0);
    p.c.insert(p.c.end(), c.begin(), c.end());
    p.a.assign(1, 0);
    p.rel.assign(1, 0);
    p.b.assign(1, 0);
    for (const auto &r : rows) {
        p.a.insert(p.a.end(), r.begin(), r.begin() + p.n);
        p.rel.push_back(int16_t(r[size_t(p.n)]));
        p.b.push_back(r[size_t(p.n) + 1]);
    }
    return p;
}

// A problem of "at most" rows with the right sides b.
lpproblem atmost(std::vector<double> c, std::vector<std::vector<double>> rows, std::vector<double> b) {
    for (size_t i = 0; i < rows.size(); ++i) rows[i].insert(rows[i].end(), {-1, b[i]});
    return general(std::move(c), std::move(rows));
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

// The problem with column j multiplied by k[j], row i by r[i] and every
// right side by sigma: its optimum is x[j] sigma / k[j], its value sigma
// times the value.
lpproblem scaled(lpproblem p, std::vector<double> k, std::vector<double> r, double sigma) {
    for (int j = 1; j <= p.n; ++j) p.c[size_t(j)] *= k[size_t(j - 1)];
    for (int i = 1; i <= p.m; ++i) {
        for (int j = 1; j <= p.n; ++j) p.a[size_t(i - 1) * size_t(p.n) + size_t(j)] *= k[size_t(j - 1)] * r[size_t(i - 1)];
        p.b[size_t(i)] *= r[size_t(i - 1)] * sigma;
    }
    return p;
}

// Problems whose coefficients or right sides lie far from 1 have the
// optimum of the same problem near 1. The pivot tolerance 1E-6 was
// absolute: a column whose coefficients all lay below it never entered
// (max x under 1E-8 x <= 1 was "unbounded", 1E-8 x >= 1 "no feasible
// solution"), and right sides below it made every point feasible.
TEST(Linprog, ScaledProblemsKeepTheirOptimum) {
    // the optimum (0, 3.325, 4.725, 0.95), value 17.025, of the language's
    // example (tests/e2e/minimize/linprog.do)
    const lpproblem base = general({1, 1, 3, -0.5}, {{1, 0, 2, 0, -1, 740},
                                                     {0, 2, 0, -7, -1, 0},
                                                     {0, 1, -1, 2, 1, 0.5},
                                                     {1, 1, 1, 1, 0, 9}});
    const std::vector<double> xbase = {0, 3.325, 4.725, 0.95};
    const std::vector<double> one = {1, 1, 1, 1};
    struct {
        const char *id;
        lpproblem p;
        int code;
        std::vector<double> x;
        double value;
    } cases[] = {
        // the closed forms: max x under 1E-8 x <= 1; max -x under 1E-8 x >=
        // 1; max x1 + x2 under 1E-7 (x1 + x2) <= 1E-7, x1 <= 0.5 (value 1);
        // max x1 under 1E-6 x1 + x2 <= 1, and under 2E-6 x1 + x2 <= 1
        {"tiny-atmost", general({1}, {{1e-8, -1, 1}}), 0, {1 / 1e-8}, 1 / 1e-8},
        {"tiny-atleast", general({-1}, {{1e-8, 1, 1}}), 0, {1 / 1e-8}, -1 / 1e-8},
        {"tiny-row", general({1, 1}, {{1e-7, 1e-7, -1, 1e-7}, {1, 0, -1, 0.5}}), 0, {}, 1},
        {"column-at-eps", general({1, 0}, {{1e-6, 1, -1, 1}}), 0, {1e6, 0}, 1e6},
        {"column-above-eps", general({1, 0}, {{2e-6, 1, -1, 1}}), 0, {5e5, 0}, 5e5},
        {"unit", base, 0, xbase, 17.025},
        {"columns", scaled(base, {1e-8, 1e7, 3e-9, 1}, {1, 1, 1, 1}, 1), 0,
         {0, 3.325 / 1e7, 4.725 / 3e-9, 0.95}, 17.025},
        {"rows", scaled(base, one, {1e-9, 1e12, 7e-8, 1}, 1), 0, xbase, 17.025},
        {"tiny-sides", scaled(base, one, one, 1e-10), 0, {0, 3.325e-10, 4.725e-10, 0.95e-10}, 17.025e-10},
        {"huge-sides", scaled(base, one, one, 1e12), 0, {0, 3.325e12, 4.725e12, 0.95e12}, 17.025e12},
        {"all-at-once", scaled(base, {1e-8, 1e7, 3e-9, 1}, {1e-9, 1e12, 7e-8, 1}, 1e-10), 0,
         {0, 3.325e-10 / 1e7, 4.725e-10 / 3e-9, 0.95e-10}, 17.025e-10},
        // x >= 2E-8 and x <= 1E-8 have no solution: right sides below the
        // tolerance were taken as met
        {"tiny-infeasible", general({1}, {{1, 1, 2e-8}, {1, -1, 1e-8}}), -1, {}, 0},
        // a column of tiny coefficients with a positive cost and nothing to
        // bound it upward stays unbounded
        {"tiny-unbounded", general({1, 1}, {{1e-9, -1e-9, -1, 1e-9}}), 1, {}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        lpsolution s;
        ASSERT_EQ(simplex(c.p, s), c.code);
        if (c.code != 0) continue;
        EXPECT_NEAR(s.value, c.value, 1e-12 * std::fabs(c.value));
        for (size_t j = 0; j < c.x.size(); ++j) {
            SCOPED_TRACE(j + 1);
            EXPECT_NEAR(s.x[j + 1], c.x[j], 1e-12 * std::fabs(c.x[j]) + 1e-13 * std::fabs(c.value));
        }
    }
}

// LINPROG of each problem of data/linprogref.txt against HiGHS: the same
// outcome (an optimum, "solution unbounded" or "no feasible solution"); at
// an optimum the same value, each x_j that the optimum fixes, and an x that
// meets every row. With free variables (third argument 1) the columns of
// x+ and x- are each other's negatives, so the cost of the twin of a
// basic column is 0 less rounding: entering it at a cost of 1.9E-16 made
// a null ray and the report "solution unbounded" for bounded problems
// (report1 and report2; 146 of the 310 here with an optimum, among them
// three whose optimal face holds a ray of constant cost, fface and pface).
TEST(Linprog, RandomProblemsAgainstHighs) {
    const tavotest::refblocks ref("models/data/linprogref.txt");
    // the families of mklinprog.py, each with its count; free ones with
    // LINPROG's third argument 1
    const struct {
        const char *name;
        int count;
        bool free;
    } families[] = {{"report", 2, true}, {"free", 150, true}, {"fscaled", 60, true}, {"flarge", 40, true},
                    {"plain", 60, false},
                    {"fface", 30, true}, {"pface", 30, false}};
    double worstvalue = 0, worstx = 0, worstrow = 0;
    int optima = 0;
    for (const auto &f : families) {
        for (int k = 1; k <= f.count; ++k) {
            const std::string name = f.name + std::to_string(k);
            SCOPED_TRACE(name);
            const auto &cost = ref[name + ".cost"], &cons = ref[name + ".cons"], &result = ref[name + ".result"];
            const size_t n = cost.size();
            ASSERT_EQ(result.size(), 2 + 2 * n);
            std::string text = "C = LIST(";
            for (size_t j = 0; j < n; ++j) text += (j ? ", " : "") + num(cost[j].args[0]);
            text += ")\n";
            for (size_t i = 0; i < cons.size(); ++i) {
                text += i ? "A = A & LIST(" : "A = LIST(";
                for (size_t j = 0; j < n + 2; ++j) text += (j ? ", " : "") + num(cons[i].args[j]);
                text += ")'\n";
            }
            text += f.free ? "X = LINPROG(C, A, 1)\n" : "X = LINPROG(C, A)\n";
            tavotest::workspace();
            const std::string out = tavotest::run(text);
            const int code = int(result[0].args[0]);
            if (code == 1) {
                EXPECT_NE(out.find("##Error: LINPROG: solution unbounded"), std::string::npos) << out;
                continue;
            }
            if (code == -1) {
                EXPECT_NE(out.find("##Error: LINPROG: no feasible solution"), std::string::npos) << out;
                continue;
            }
            EXPECT_EQ(out.find("##Error"), std::string::npos) << out;
            if (out.find("##Error") != std::string::npos) continue;
            const auto x = tavotest::rowsof("X");
            ASSERT_EQ(x.size(), n + 1);
            ++optima;
            const double value = result[1].args[0];
            worstvalue = std::max(worstvalue, std::fabs(x[n][0] - value) / (1 + std::fabs(value)));
            double size = 0;
            for (size_t j = 0; j < n; ++j) size = std::max(size, std::fabs(result[2 + j].args[0]));
            for (size_t j = 0; j < n; ++j)
                if (result[2 + n + j].args[0] == 1)
                    worstx = std::max(worstx, std::fabs(x[j][0] - result[2 + j].args[0]) / (1 + size));
            // each row met, within rounding of its terms
            for (const tavotest::refrow &r : cons) {
                double lhs = 0, terms = std::fabs(r.args[n + 1]);
                for (size_t j = 0; j < n; ++j) {
                    lhs += r.args[j] * x[j][0];
                    terms += std::fabs(r.args[j] * x[j][0]);
                }
                const double rel = r.args[n], excess = lhs - r.args[n + 1];
                const double miss = rel < 0 ? std::max(excess, 0.0) : rel > 0 ? std::max(-excess, 0.0) : std::fabs(excess);
                worstrow = std::max(worstrow, miss / terms);
            }
        }
    }
    std::printf("  %d optima: worst value %.2g, worst fixed x %.2g (relative to 1 + the value or the largest x), "
                "worst row missed by %.2g of its terms\n",
                optima, worstvalue, worstx, worstrow);
    EXPECT_LE(worstvalue, 1e-9);
    EXPECT_LE(worstx, 1e-9);
    EXPECT_LE(worstrow, 1e-12);
}

}  // namespace
