// Benchmark of a hidden-line surface as a user draws it: a 100 by 100 grid
// of z = sin(x) cos(y) drawn with hidden lines (LINETYPE 16) by VIEW on the
// headless screen and by PLOT into an EPS file (PSCL), with the file's size.
// bench/graphs3d.py runs it beside gnuplot's hidden3d of the same grid.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "benchenv.h"
#include "core/memory.h"
#include "core/settings.h"
#include "core/symtab.h"
#include "graphs/views/graphs.h"

namespace {

constexpr int N = 100;  // grid points each way

// The grid over [-3, 3] squared, x constant within each block of N rows (the
// same points as bench/graphs3d.py writes for gnuplot).
void setup() {
    static bool done = false;
    if (done) return;
    setenv("TAVO_GRAPHICS", "headless", 0);
    benchenv::setup();
    tavo::sxinches = 10, tavo::syinches = 7.5, tavo::sxpixels = tavo::sypixels = 0;
    tavo::maxcoloridx = tavo::getdisplay("MACD", 0, 0);
    tavo::resizescreeninches(10, 7.5);
    tavo::harray *m = tavo::allocharray(N * N, 3);
    int64_t k = 0;
    for (int i = 0; i < N; ++i)
        for (int j = 0; j < N; ++j) {
            double x = -3 + 6.0 * i / (N - 1), y = -3 + 6.0 * j / (N - 1);
            ++k;
            tavo::hel(m, k, 1) = x;
            tavo::hel(m, k, 2) = y;
            tavo::hel(m, k, 3) = std::sin(x) * std::cos(y);
        }
    int16_t d = tavo::symtabenter("D");
    tavo::symtab[d].type = tavo::MATRIX;
    tavo::symtab[d].val.ptr = m;
    benchenv::run("DRAW S = D LINETYPE 16\rCMD3D(\"BOX ZOOM 60\")");
    done = true;
}

// VIEW of the 3D window reads its view commands from standard input: the
// script gives it empty lines.
void BM_ViewHiddenSurface100(benchmark::State &state) {
    setup();
    for (auto _ : state) benchenv::run("VIEW");
    state.SetItemsProcessed(state.iterations() * (N - 1) * (N - 1));
}
BENCHMARK(BM_ViewHiddenSurface100)->Unit(benchmark::kMillisecond);

void BM_PlotHiddenSurface100EPS(benchmark::State &state) {
    setup();
    benchenv::plotfile(state, "PSCL", "tavo-surface.eps", (N - 1) * (N - 1));
}
BENCHMARK(BM_PlotHiddenSurface100EPS)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
