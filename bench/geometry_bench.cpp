// Delaunay triangulation of 10^4, 10^5 and 10^6 uniform random points, and
// the convex hull of 10^6, through the engines (the same points in every
// run: a fixed seed). geometry_peers.py runs it beside scipy.spatial.
#include <benchmark/benchmark.h>

#include <random>

#include "core/memory.h"
#include "geometry/delaunay.h"
#include "geometry/hull.h"

namespace {

tavo::harrayptr randompoints(int64_t n) {
    std::mt19937_64 rng(20261215);
    std::uniform_real_distribution<double> u(0, 1);
    tavo::harrayptr p = tavo::newharray(n, 2);
    for (int64_t k = 1; k <= 2 * n; ++k) tavo::hslots(p.get())[k] = u(rng);
    return p;
}

void Delaun(benchmark::State &state) {
    const tavo::harrayptr p = randompoints(state.range(0));
    for (auto _ : state) {
        tavo::harrayptr t(tavo::delaun(p.get()));
        benchmark::DoNotOptimize(t.get());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Delaun)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void Chull(benchmark::State &state) {
    const tavo::harrayptr p = randompoints(state.range(0));
    for (auto _ : state) {
        tavo::harrayptr h(tavo::chull(p.get()));
        benchmark::DoNotOptimize(h.get());
    }
}
BENCHMARK(Chull)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
