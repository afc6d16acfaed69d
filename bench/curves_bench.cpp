// Curves and contours as a user runs them: INTERPOLATE's natural cubic
// spline through 10^5 points evaluated at 10^6 sorted abscissae, and CONTOUR
// of a 1000-by-1000 grid at 10 levels. bench/curves_peers.py sets SciPy's
// CubicSpline and contourpy beside them in the same run.
#include <benchmark/benchmark.h>

#include "benchenv.h"

namespace {

using benchenv::run;
using benchenv::setup;

void SplineThroughTenToTheFive(benchmark::State &state) {
    setup();
    run("X = (0:99999)/1000\rD = X &' (SIN ON X)\rT = (0:999999)/10000.01");
    for (auto _ : state) run("R = INTERPOLATE(D, T, 4)");
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(SplineThroughTenToTheFive)->Unit(benchmark::kMillisecond);

void ContourThousandSquared(benchmark::State &state) {
    setup();
    run("V = -3:3:!1000\rG = CROSS(V)\rFUNCTION F(X, Y) = SIN(2*X)*COS(3*Y) + 0.1*X*Y\rS = G &' (F ON G)\r"
        "L = -0.9:0.9:!10");
    for (auto _ : state) run("C = CONTOUR(S, L)");
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(ContourThousandSquared)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
