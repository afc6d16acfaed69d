// Benchmark of the graphs as a user runs them: VIEW of a window holding one
// DRAW curve of 10^6 points on the headless screen, and PLOT of the same
// window to an EPS file (PSL), with the file's size. bench/graphs.py runs it
// beside gnuplot plotting the same points to its EPS terminal.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

#include "benchenv.h"
#include "core/memory.h"
#include "core/settings.h"
#include "core/symtab.h"
#include "graphs/views/graphs.h"

namespace {

constexpr int64_t NPOINTS = 1000000;

// The points: x from 0 to 1 in equal steps, y from a linear congruential
// sequence over [0, 1) (the same as bench/graphs.py writes for gnuplot).
void setup() {
    static bool done = false;
    if (done) return;
    setenv("TAVO_GRAPHICS", "headless", 0);
    benchenv::setup();
    tavo::sxinches = 10, tavo::syinches = 7.5, tavo::sxpixels = tavo::sypixels = 0;
    tavo::maxcoloridx = tavo::getdisplay("MACD", 0, 0);
    tavo::resizescreeninches(10, 7.5);
    tavo::harray *m = tavo::allocharray(NPOINTS, 2);
    uint32_t s = 12345;
    for (int64_t i = 1; i <= NPOINTS; ++i) {
        s = s * 1664525u + 1013904223u;
        tavo::hel(m, i, 1) = double(i - 1) / double(NPOINTS - 1);
        tavo::hel(m, i, 2) = double(s >> 8) / 16777216.0;
    }
    int16_t d = tavo::symtabenter("D");
    tavo::symtab[d].type = tavo::MATRIX;
    tavo::symtab[d].val.ptr = m;
    benchenv::run("LIMITS 0 TO 1, 0 TO 1\rIMAGEBOX 0\rDRAW C = D");
    done = true;
}

void BM_ViewMillionPoints(benchmark::State &state) {
    setup();
    for (auto _ : state) benchenv::run("VIEW");
    state.SetItemsProcessed(state.iterations() * NPOINTS);
}
BENCHMARK(BM_ViewMillionPoints)->Unit(benchmark::kMillisecond);

void BM_PlotMillionPointsEPS(benchmark::State &state) {
    setup();
    benchenv::plotfile(state, "PSL", "tavo-million.eps", NPOINTS);
}
BENCHMARK(BM_PlotMillionPointsEPS)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
