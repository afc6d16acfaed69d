// The Nelder-Mead simplex on published test problems from the simplex that
// NMSIMPLEX builds around a start point, each with the counts of its run: a
// changed move (reflection, expansion, contraction, shrink) shows in them
// even where the answer holds.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/memory.h"
#include "mgh.h"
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

// The Moré-Garbow-Hillstrom problems 1 to 18 from their standard starts and
// 10 and 100 times them, under TOLSOS 1E-8 (the workspace's) and MAXITER
// 5000, beside the published minima and SciPy's Nelder-Mead from the same
// simplex (tests/models/data/mgh/mghref.txt). Each row pins the lowest
// value reached and whether the run warned; a run that ends without the
// warning must meet a stop test in the objective's own units: its lowest
// value within TOLSOS of 0, or its values within TOLSOS of each other. The
// stop near 0 taken in units of the lowest starting value ended jensam.10
// at 2.1E22 after 4 evaluations (minimum 124.36) and beale.10 at 0.48, and
// ran gulf.10, whose start is the minimiser (8.4E-31), to MAXITER.
TEST(NelderMead, MoreGarbowHillstromTable) {
    struct pin {
        const char *id;
        double value;      // TAVO's lowest vertex value, to 1E-6 relative (1E-12 absolute)
        int32_t evaluations;  // as NMSIMPLEX prints them
        bool warned;       // "MAXITER exceeded in SIMPLEX"
    };
    const pin pins[] = {
        {"rosen.1", 2.0947781e-09, 168, false},
        {"rosen.10", 9.6192933e-09, 263, false},
        {"rosen.100", 9.6003994e-09, 445, false},
        {"froth.1", 48.984254, 72, false},  // the local minimum 48.9842 the paper lists, as SciPy
        {"froth.10", 48.984254, 121, false},
        {"froth.100", 48.984254, 155, false},
        {"powellbs.1", 9.5173518e-09, 430, false},
        {"powellbs.10", 5.3208611e-09, 76, false},
        {"powellbs.100", 1.0160543e-08, 5001, true},  // MAXITER at 1.0161E-8, SciPy alike
        {"brownbs.1", 4.0681807e-09, 273, false},
        {"brownbs.10", 5.7612686e-09, 290, false},
        {"brownbs.100", 8.9478038e-09, 285, false},
        {"beale.1", 4.9914466e-09, 69, false},
        {"beale.10", 4.6068976e-09, 171, false},
        {"beale.100", 3.453562e-09, 453, false},
        {"jensam.1", 124.36218, 131, false},
        {"jensam.10", 124.36218, 187, false},
        {"jensam.100", 1.7976931e+308, 0, false},  // every start value beyond the doubles: equal values, no spread
        {"helix.1", 2.5998092e-09, 134, false},
        {"helix.10", 7.1018697e-09, 275, false},
        {"helix.100", 9.591091e-09, 289, false},
        {"bard.1", 0.0082148774, 154, false},
        {"bard.10", 0.93277525, 278, false},  // a collapsed simplex, as SciPy
        {"bard.100", 16.992036, 125, false},  // drifting to the minimum 17.4286 at infinity
        {"gauss.1", 1.1279328e-08, 188, false},
        {"gauss.10", 1.1279328e-08, 386, false},
        {"gauss.100", 0.56391171, 229, false},  // a collapsed simplex, as SciPy (0.561)
        {"meyer.1", 87.945856, 2635, false},
        {"meyer.10", 957256970, 119, false},  // a collapsed simplex (SciPy 7.4E5)
        {"meyer.100", 1366860400, 121, false},  // a collapsed simplex (SciPy 2.5E8)
        {"gulf.1", 7.7947761e-09, 337, false},
        {"gulf.10", 8.4356032e-31, 0, false},  // the start is the minimiser: 0 evaluations
        {"gulf.100", 32.835, 0, false},  // flat at the start: every value 32.835
        {"box3d.1", 4.28992e-09, 171, false},
        {"box3d.10", 0.075588741, 196, false},  // another basin, as SciPy
        {"box3d.100", 0.075588741, 288, false},  // another basin, as SciPy
        {"powellsg.1", 9.8935149e-09, 239, false},
        {"powellsg.10", 7.5035529e-09, 377, false},
        {"powellsg.100", 7.6108693e-09, 454, false},
        {"wood.1", 5.6339601e-09, 819, false},
        {"wood.10", 7.7176679e-09, 433, false},
        {"wood.100", 5.277982e-09, 867, false},
        {"kowosb.1", 0.00030750561, 313, false},
        {"kowosb.10", 0.00030750561, 699, false},
        {"kowosb.100", 0.0017439413, 590, false},  // drifting to the minimum 1.02734E-3 at infinity
        {"brownden.1", 85822.202, 199, false},
        {"brownden.10", 85822.202, 397, false},
        {"brownden.100", 85822.203, 469, false},
        {"osborne1.1", 6.8048143e-05, 393, false},  // a collapsed simplex (SciPy 5.46489E-5)
        {"osborne1.10", 1.0184321, 295, false},  // a collapsed simplex (SciPy 7.8E-5)
        {"osborne1.100", 1.1060362, 263, false},  // a collapsed simplex, as SciPy
        {"biggs.1", 8.2373402e-09, 1956, false},
        {"biggs.10", 0.0092210922, 936, false},  // a collapsed simplex (SciPy 3.1E-5)
        {"biggs.100", 0.30356965, 557, false},  // a collapsed simplex (SciPy 5.66E-3)
    };
    const double ftol = 1e-8, maxiter = 5000;
    std::vector<mghtest::refrow> ref = mghtest::loadref();
    ASSERT_EQ(ref.size(), std::size(pins));
    std::printf("%-12s %14s %14s %14s %14s %s\n", "run", "published", "SciPy", "TAVO", "evaluations", "warned");
    for (size_t r = 0; r < ref.size(); ++r) {
        const mghtest::refrow &row = ref[r];
        SCOPED_TRACE(row.id);
        ASSERT_STREQ(pins[r].id, row.id.c_str());
        const mghtest::problem &pb = mghtest::byname(row.name);
        ASSERT_EQ(pb.n, row.n);
        const int n = pb.n;
        harrayptr p = newharray(n + 1, n), y = newharray(1, n + 1);
        for (int v = 1; v <= n + 1; ++v)
            for (int j = 1; j <= n; ++j)
                hel(p.get(), v, j) = row.factor * pb.start[size_t(j - 1)] + (v == j + 1 ? 1 : 0);
        EXPECT_NEAR(mghtest::sumsq(pb, &hel(p.get(), 1, 1)), row.fstart, 1e-12 * row.fstart) << "transcription";
        auto value = [](void *ctx, const double *x) {
            return mghtest::sumsq(*static_cast<const mghtest::problem *>(ctx), x + 1);
        };
        amoebahooks h{const_cast<mghtest::problem *>(&pb), value, nullptr, nullptr};
        int32_t count = amoeba(p.get(), y.get(), h, ftol, maxiter);
        // the warning comes exactly when the count has reached MAXITER
        bool warned = count >= maxiter;
        const double *yv = hslots(y.get());
        double lo = yv[1], hi = yv[1];
        for (int v = 2; v <= n + 1; ++v) lo = std::min(lo, yv[v]), hi = std::max(hi, yv[v]);
        std::printf("%-12s %14.6g %14.6g %14.8g %14ld %s\n", row.id.c_str(), row.published, row.scipy, lo,
                    long(count), warned ? "MAXITER" : "-");
        EXPECT_NEAR(lo, pins[r].value, std::max(1e-12, 1e-6 * std::fabs(pins[r].value)));
        EXPECT_EQ(count, pins[r].evaluations);
        EXPECT_EQ(warned, pins[r].warned);
        if (!warned) {
            double spread = std::fabs(hi - lo) / (0.5 * std::fabs(hi) + 0.5 * std::fabs(lo));
            EXPECT_TRUE(std::fabs(lo) <= ftol || spread < ftol) << lo << " " << hi;
        }
    }
}

}  // namespace
