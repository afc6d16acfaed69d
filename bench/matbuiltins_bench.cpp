// Matrix built-ins: SORT of 10^6 rows on one column and on all columns
// (target: within twice NumPy's stable argsort and row gather on the same
// machine), the moving median of 10^6 points with a window of 101 (target:
// under 0.2 s on one core), and the slow cases of the number-theory built-ins.
#include <benchmark/benchmark.h>

#include <random>

#include "linalg/mbcommon.h"
#include "linalg/moving.h"
#include "linalg/numtheory.h"
#include "linalg/sort.h"

using namespace tavo;

// n rows of c standard normal values, or of small integers (many ties).
static harrayptr data(int64_t n, int64_t c, bool ties) {
    std::mt19937_64 gen(1);
    std::normal_distribution<double> nd;
    harrayptr m = newharray(n, c);
    for (int64_t k = 1; k <= n * c; ++k) hk(m.get(), k) = ties ? double(gen() % 10) : nd(gen);
    return m;
}

// What SORT does: a sorted copy of the operand.
static void Sort(benchmark::State &state) {
    const int64_t cols = state.range(0);
    const int32_t col = int32_t(state.range(1));
    harrayptr m = data(1000000, cols, state.range(2) != 0);
    for (auto _ : state) harrayptr c(sortedcopy(m.get(), col, 1));
}
BENCHMARK(Sort)
    ->ArgNames({"cols", "sortcol", "ties"})
    ->Args({1, 1, 0})
    ->Args({3, 1, 0})
    ->Args({3, 0, 0})
    ->Args({3, 1, 1})
    ->Args({3, 0, 1})
    ->Unit(benchmark::kMillisecond);

static void MovingMedian(benchmark::State &state) {
    harrayptr x = data(1000000, 1, false);
    for (auto _ : state) harrayptr r(_mmedian(x.get(), int32_t(state.range(0)), 0, -1, nullptr));
}
BENCHMARK(MovingMedian)->Arg(101)->Unit(benchmark::kMillisecond);

static void MovingMean(benchmark::State &state) {
    harrayptr x = data(1000000, 1, false);
    for (auto _ : state) harrayptr r(_mmean(x.get(), int32_t(state.range(0)), 0, -1, nullptr));
}
BENCHMARK(MovingMean)->Arg(101)->Unit(benchmark::kMillisecond);

// The largest prime below 2^53, and the square of the largest prime below
// sqrt(2^53): the most trial divisions FACTOR and the divisors can need.
static void FactorLargePrime(benchmark::State &state) {
    for (auto _ : state) harrayptr r(_primefact(9007199254740881.0));
}
BENCHMARK(FactorLargePrime)->Unit(benchmark::kMillisecond);

static void DivisorsPrimeSquare(benchmark::State &state) {
    for (auto _ : state) harrayptr r(_divisors(94906249.0 * 94906249.0));
}
BENCHMARK(DivisorsPrimeSquare)->Unit(benchmark::kMillisecond);

static void NthPrimeLargest(benchmark::State &state) {
    double p = 0;
    for (auto _ : state) benchmark::DoNotOptimize(p = nprime(134217727));
    state.counters["prime"] = p;
}
BENCHMARK(NthPrimeLargest)->Unit(benchmark::kMillisecond)->Iterations(1);

static void PrimesTo1e8(benchmark::State &state) {
    for (auto _ : state) harrayptr r(_primes(1e8));
}
BENCHMARK(PrimesTo1e8)->Unit(benchmark::kMillisecond);

// The allocator as the program sets it at start-up.
int main(int argc, char **argv) {
    memoryinit();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
