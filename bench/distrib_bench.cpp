// Distribution functions and quantiles applied through ON to a column of
// arguments, as a user applies them to data: GAUSSF(x), CHISQF(x, 5) and
// STUTF(x, 10) on 10^6 values, CHISQI(p, 5) and QFI1(p, 3, 12) on 10^5.
// bench/distrib_peers.py runs this program and times scipy.stats and R on
// the same arrays in the same run, and prints the ratios.
//
// The arguments: u_k = ((k m mod 2^32) + 1/2)/2^32, k = 0 .. N - 1, spread
// linearly over each function's range; the script makes exactly the same
// doubles.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "benchenv.h"
#include "core/memory.h"
#include "core/symtab.h"

namespace {

constexpr uint64_t MA = 2654435761u;

double u(int64_t k) { return (double((uint64_t(k) * MA) & 0xffffffffu) + 0.5) / 4294967296.0; }

struct problem {
    int64_t n;
    double lo, hi;               // the first column spread over [lo, hi]
    std::vector<double> params;  // the other columns, constant
};

problem make(const std::string &f) {
    if (f == "GAUSSF") return {1000000, -10, 10, {}};
    if (f == "CHISQF") return {1000000, 0, 30, {5}};
    if (f == "STUTF") return {1000000, -10, 10, {10}};
    if (f == "CHISQI") return {100000, 0, 1, {5}};
    return {100000, 0, 1, {3, 12}};  // QFI1
}

void ThroughOn(benchmark::State &state, const char *fn) {
    benchenv::setup();
    const problem p = make(fn);
    const int64_t c = 1 + int64_t(p.params.size());
    tavo::harray *m = tavo::allocharray(p.n, c);
    for (int64_t i = 1; i <= p.n; ++i) {
        tavo::hel(m, i, 1) = p.lo + (p.hi - p.lo) * u(i - 1);
        for (int64_t j = 2; j <= c; ++j) tavo::hel(m, i, j) = p.params[size_t(j - 2)];
    }
    benchenv::run("X = 0");
    int16_t s = tavo::symtabfind("X");
    tavo::symtab[s].type = tavo::MATRIX;
    tavo::symtab[s].val.ptr = m;
    const std::string stmt = std::string("R = ") + fn + " ON X";
    for (auto _ : state) benchenv::run(stmt);
    state.SetItemsProcessed(state.iterations() * p.n);
}

}  // namespace

BENCHMARK_CAPTURE(ThroughOn, GAUSSF, "GAUSSF")->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK_CAPTURE(ThroughOn, CHISQF, "CHISQF")->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK_CAPTURE(ThroughOn, STUTF, "STUTF")->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK_CAPTURE(ThroughOn, CHISQI, "CHISQI")->Unit(benchmark::kMillisecond)->MinTime(0.5);
BENCHMARK_CAPTURE(ThroughOn, QFI1, "QFI1")->Unit(benchmark::kMillisecond)->MinTime(0.5);

BENCHMARK_MAIN();
