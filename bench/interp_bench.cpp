// The interpreter's inner loops: an elementary built-in applied to every
// element of a 10^6-element matrix (ON), against the same loop in C++ with
// libm; a user function of about ten operations called 10^6 times from SUM
// in a function body and through POINTS over 10^6 rows.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "benchenv.h"

namespace {

using benchenv::run;
using benchenv::setup;

void BuiltinOnMatrix(benchmark::State &state) {
    setup();
    run("M = 1:1000000");
    for (auto _ : state) run("R = LOG10 ON M");
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BuiltinOnMatrix)->Unit(benchmark::kMillisecond);

void BuiltinLoopInCxx(benchmark::State &state) {
    std::vector<double> m(1000000), r(1000000);
    for (size_t i = 0; i < m.size(); ++i) m[i] = double(i + 1);
    for (auto _ : state) {
        for (size_t i = 0; i < m.size(); ++i) r[i] = std::log10(m[i]);
        benchmark::DoNotOptimize(r.data());
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BuiltinLoopInCxx)->Unit(benchmark::kMillisecond);

void UserFunctionFromSum(benchmark::State &state) {
    setup();
    run("FUNCTION G(X) = (X*X + 3*X - 2) / (X + 1) - X/7 + 0.5*X\r"
        "FUNCTION T(N) = SUM(K, 1, N, G(K))");
    for (auto _ : state) run("Z = T(1000000)");
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(UserFunctionFromSum)->Unit(benchmark::kMillisecond);

void UserFunctionThroughPoints(benchmark::State &state) {
    setup();
    run("FUNCTION G(X) = (X*X + 3*X - 2) / (X + 1) - X/7 + 0.5*X\rM = 1:1000000");
    for (auto _ : state) run("P = POINTS(G, M)");
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(UserFunctionThroughPoints)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
