// The quasi-Newton engine on Rosenbrock from (-1.2, 1) and on HS21 under its
// linear constraints, 1,000 runs per iteration, with the exact gradients in
// C++; the counters give evaluations and iterations per run.
// bench/minimize_peers.py runs it beside SciPy's BFGS and SLSQP.
#include <benchmark/benchmark.h>

#include <vector>

#include "core/memory.h"
#include "models/minimize.h"

using namespace tavo;

namespace {

constexpr int RUNS = 1000;

// Slot 0 of g takes the value and slots 1 and 2 the gradient, matching the 1-based x. Mode 1 skips
// the gradient, mode 2 the value; another mode fills both. At (-1.2, 1), t = -0.44, the value is
// 24.2 and the gradient (-215.6, -88).
void rosenbrock(const double *x, double *g, int mode) {
    double t = x[2] - x[1] * x[1];
    if (mode != 2) g[0] = 100 * t * t + (1 - x[1]) * (1 - x[1]);
    if (mode != 1) {
        g[1] = -400 * x[1] * t - 2 * (1 - x[1]);
        g[2] = 200 * t;
    }
}

// Same slots and modes as rosenbrock. Under the constraints set in run the least value is -99.96,
// at (2, 0).
void hs21(const double *x, double *g, int mode) {
    if (mode != 2) g[0] = 0.01 * x[1] * x[1] + x[2] * x[2] - 100;
    if (mode != 1) {
        g[1] = 0.02 * x[1];
        g[2] = 2 * x[2];
    }
}

void run(benchmark::State &state, bool constrained) {
    int64_t fevals = 0, gevals = 0, iters = 0, runs = 0;
    double value = 0;
    for (auto _ : state) {
        for (int k = 0; k < RUNS; ++k) {
            // Slot 0 is padding. The HS21 start (-1, -1) is infeasible: 10 x1 - x2 = -9, below 10.
            std::vector<double> x{0, constrained ? -1.0 : -1.2, constrained ? -1.0 : 1.0}, g(3, 0.0);
            // HS21: 10 x1 - x2 >= 10, 2 <= x1 <= 50, -50 <= x2 <= 50
            harrayptr a = newharray(5, 2);
            double rows[5][2] = {{10, -1}, {1, 0}, {1, 0}, {0, 1}, {0, 1}};
            for (int i = 0; i < 5; ++i)
                for (int j = 0; j < 2; ++j) hel(a.get(), i + 1, j + 1) = rows[i][j];
            std::vector<double> b{0, 10, 2, 50, -50, 50};
            // The sense of each row: 1 for >=, -1 for <=. A two-sided bound therefore takes two
            // equal rows, as 2 <= x1 and x1 <= 50.
            std::vector<int16_t> e{0, 1, 1, -1, 1, -1};
            mindefaults(minp);
            minp.reptsw = 0;
            minp.n = 2;
            // These pointers refer to locals of this pass, so each run must set them again.
            minp.x = x.data();
            minp.ng = g.data();
            if (constrained) {
                minp.im = 5;
                minp.a = a.get();
                minp.b = b.data();
                minp.e = e.data();
            }
            value = minimize(constrained ? hs21 : rosenbrock);
            // Read the counts before the next pass resets minp.
            fevals += minp.feval;
            gevals += minp.geval;
            iters += minp.iter;
            ++runs;
        }
    }
    state.counters["fevals_per_run"] = double(fevals) / double(runs);
    state.counters["gevals_per_run"] = double(gevals) / double(runs);
    state.counters["iters_per_run"] = double(iters) / double(runs);
    state.counters["value"] = value;
    state.counters["runs"] = RUNS;
}

}  // namespace

BENCHMARK_CAPTURE(run, Rosenbrock, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(run, HS21, true)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
