// The Nelder-Mead simplex on published test problems from the simplex that
// NMSIMPLEX builds around a start point, each with the counts of its run: a
// changed move (reflection, expansion, contraction, shrink) shows in them
// even where the answer holds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/memory.h"
#include "models/nmsimplex.h"

using namespace tavo;

namespace {

using objective = double (*)(const double *x);

double sq(double v) { return v * v; }

double callvalue(void *ctx, const double *x) { return (*static_cast<objective *>(ctx))(x); }
// Bit 16: each move is printed, so that the moves can be counted.
int16_t movereports(void *) { return 16; }

size_t occurrences(const std::string &text, const std::string &word) {
    size_t k = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++k;
    return k;
}

TEST(NelderMead, ProblemTableWithCountsOfEvaluationsAndMoves) {
    struct nmproblem {
        const char *id;
        objective f;
        std::vector<double> start, xstar;  // the start point; the published minimiser
        double fstar, ftol, xtol;          // the published minimum; tolerances on the value and the point
        int16_t evaluations;               // as the method counts them (not the start's n + 1)
        size_t reflections, expansions, contractions, shrinks;
    };
    const nmproblem cases[] = {
        {"Rosenbrock", [](const double *x) { return 100 * sq(x[2] - x[1] * x[1]) + sq(1 - x[1]); }, {-1.2, 1}, {1, 1},
         0, 1e-9, 1e-5, 210, 112, 35, 63, 0},
        {"Beale",
         [](const double *x) {
             return sq(1.5 - x[1] * (1 - x[2])) + sq(2.25 - x[1] * (1 - x[2] * x[2])) +
                    sq(2.625 - x[1] * (1 - x[2] * x[2] * x[2]));
         },
         {1, 1}, {3, 0.5}, 0, 1e-9, 1e-5, 111, 60, 5, 46, 0},
        {"helical valley",
         [](const double *x) {
             const double pi = 3.14159265358979323846;
             double th = std::atan2(x[2], x[1]) / (2 * pi);
             return sq(10 * (x[3] - 10 * th)) + sq(10 * (std::hypot(x[1], x[2]) - 1)) + sq(x[3]);
         },
         {-1, 0, 0}, {1, 0, 0}, 0, 1e-9, 1e-5, 191, 107, 8, 76, 0},
        // a V-shaped valley along the diagonal, and cusps: contractions that
        // fail, so that the simplex shrinks
        {"V valley", [](const double *x) { return 50 * std::fabs(x[1] - x[2]) + std::fabs(x[1] + x[2] - 1); },
         {0, 0}, {0.5, 0.5}, 0, 1e-9, 1e-5, 240, 120, 7, 107, 3},
        {"square-root cusps",
         [](const double *x) { return std::sqrt(std::fabs(x[1] - 0.3)) + std::sqrt(std::fabs(x[2] + 0.2)); }, {2, 1},
         {0.3, -0.2}, 0, 1e-7, 1e-5, 297, 152, 22, 111, 6},
        {"Powell singular",
         [](const double *x) {
             return sq(x[1] + 10 * x[2]) + 5 * sq(x[3] - x[4]) + sq(sq(x[2] - 2 * x[3])) + 10 * sq(sq(x[1] - x[4]));
         },
         {3, -1, 0, 1}, {0, 0, 0, 0}, 0, 1e-9, 1e-2, 348, 210, 51, 87, 0},
        {"bowl with a floor of 3", [](const double *x) { return sq(x[1] - 2) + sq(x[2] + 1) + 3; }, {0, 0}, {2, -1}, 3,
         1e-9, 1e-5, 96, 48, 2, 46, 0},
    };
    for (const nmproblem &c : cases) {
        SCOPED_TRACE(c.id);
        int n = int(c.start.size());
        // the start and the start moved by 1 along each axis, as NMSIMPLEX makes it
        harrayptr p = newharray(n + 1, n), y = newharray(1, n + 1);
        for (int v = 1; v <= n + 1; ++v)
            for (int j = 1; j <= n; ++j) hel(p.get(), v, j) = c.start[size_t(j - 1)] + (v == j + 1 ? 1 : 0);
        objective f = c.f;
        amoebahooks h{&f, callvalue, nullptr, movereports};
        testing::internal::CaptureStdout();
        int32_t count = amoeba(p.get(), y.get(), h, 1e-14, 5000);
        std::string moves = testing::internal::GetCapturedStdout();
        int best = 1;
        for (int v = 2; v <= n + 1; ++v)
            if (hslots(y.get())[v] < hslots(y.get())[best]) best = v;
        EXPECT_NEAR(hslots(y.get())[best], c.fstar, c.ftol);
        for (int j = 1; j <= n; ++j) EXPECT_NEAR(hel(p.get(), best, j), c.xstar[size_t(j - 1)], c.xtol) << j;
        EXPECT_EQ(count, c.evaluations);
        EXPECT_EQ(occurrences(moves, "reflection\n"), c.reflections);
        EXPECT_EQ(occurrences(moves, "extension\n"), c.expansions);
        size_t contractions = occurrences(moves, "contraction\n");
        EXPECT_EQ(contractions, c.contractions);
        // a shrink evaluates the n vertices it moves and prints nothing
        EXPECT_EQ((size_t(count) - occurrences(moves, "\n")) / size_t(n), c.shrinks);
    }
}

}  // namespace
