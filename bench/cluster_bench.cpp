// Clustering at the sizes of bench/cluster_peers.py, which runs this beside
// SciPy, R and NumPy on the same data: AVERAGELINK and WARDLINK of 2,500 to
// 20,000 points (the packed distances made beforehand, as SciPy's linkage of
// a condensed matrix; the linkage copies them, as SciPy does), KMEANS of
// 10^5 points in 10 dimensions into 20 clusters, and the principal
// components of 10^5 by 50 data (PRCOMP(COV(X))).
//
// The data come from a 32-bit linear congruential generator that the script
// repeats: x = 1664525 x + 1013904223 mod 2^32, u = x / 2^32, row by row.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>

#include "benchlcg.h"
#include "core/memory.h"
#include "core/output.h"
#include "geometry/cluster.h"
#include "geometry/dists.h"
#include "geometry/linkage.h"
#include "linalg/matstats.h"

using namespace tavo;

namespace {

// n points of uniform coordinates in the unit cube of d dimensions.
harrayptr uniformpoints(int64_t n, int64_t d, uint32_t seed) {
    harrayptr m = newharray(n, d);
    lcg g{seed};
    for (int64_t k = 1; k <= n * d; ++k) hslots(m.get())[k] = g.next();
    return m;
}

// n points around k centres in d dimensions: the centres uniform in a cube of
// side 10, each point its centre (row i: centre i mod k) plus uniform noise in
// a cube of side 1.
harrayptr groupedpoints(int64_t n, int64_t d, int64_t k, uint32_t seed) {
    lcg g{seed};
    harrayptr centre = newharray(k, d), m = newharray(n, d);
    for (int64_t e = 1; e <= k * d; ++e) hslots(centre.get())[e] = 10 * g.next();
    for (int64_t i = 1; i <= n; ++i)
        for (int64_t v = 1; v <= d; ++v) hel(m.get(), i, v) = hel(centre.get(), (i - 1) % k + 1, v) + g.next() - 0.5;
    return m;
}

void linkagebench(benchmark::State &state, int method) {
    const int64_t n = state.range(0);
    harrayptr x = uniformpoints(n, 10, 1);
    harrayptr d(_distances(x.get(), 2));
    for (auto _ : state) {
        harrayptr t(_xlinkage(d.get(), method));
        benchmark::DoNotOptimize(hel(t.get(), n - 1, 3));
    }
    state.SetComplexityN(n);
}

void AVERAGELINK(benchmark::State &state) { linkagebench(state, 3); }
void WARDLINK(benchmark::State &state) { linkagebench(state, 5); }

void KMEANS(benchmark::State &state) {
    harrayptr x = groupedpoints(100000, 10, 20, 2);
    for (auto _ : state) {
        // the stages' progress lines go to standard output
        harrayptr r(_kmeans(x.get(), 20, 20, nullptr));
        benchmark::DoNotOptimize(hel(r.get(), 1, 1));
    }
    // its error, to compare with the peers' within-cluster sums of squares
    harrayptr r(_kmeans(x.get(), 20, 20, nullptr));
    harrayptr e(_clustererror(x.get(), r.get()));
    state.counters["error"] = hel(e.get(), 1, 1);
}

void PRCOMP(benchmark::State &state) {
    harrayptr x = uniformpoints(100000, 50, 3);
    for (auto _ : state) {
        harrayptr c(_covcorr(x.get(), 0));
        harrayptr r(_prcomp(c.get()));
        benchmark::DoNotOptimize(hel(r.get(), 1, 1));
    }
}

}  // namespace

BENCHMARK(AVERAGELINK)->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(WARDLINK)->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(KMEANS)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PRCOMP)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv) {
    environment = true;
    memoryinit();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
