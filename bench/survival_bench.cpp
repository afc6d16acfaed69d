// Survival analysis at the sizes of bench/survival_peers.py, which runs this
// beside R's survdiff and survfit on the same data: SURVT (tables built from
// 10^5 subjects of two groups, then the log-rank statistic), MHT of those
// tables alone, and KMCURVE of the 10^5 subjects with a 95 % band; and
// LAKATOS for trials of 10 periods.
//
// The data come from a 32-bit linear congruential generator that the script
// repeats: x = 1664525 x + 1013904223 mod 2^32, u = x / 2^32; subject k
// takes three numbers: its time ceil(1000 (-log u1)) / (1 + (k odd) / 4)
// rounded up to whole days, failed when u2 < 0.7, group 1 + (k odd); u3 is
// not used.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "benchlcg.h"
#include "core/memory.h"
#include "stats/survival/lakatos.h"
#include "stats/survival/survcurve.h"
#include "stats/survival/survtest.h"

using namespace tavo;

namespace {

constexpr int64_t SUBJECTS = 100000;

// (time, event, group) rows of n subjects.
harrayptr subjects(int64_t n, uint32_t seed) {
    harrayptr m = newharray(n, 3);
    lcg g{seed};
    for (int64_t k = 1; k <= n; ++k) {
        const double u1 = g.next(), u2 = g.next();
        (void)g.next();
        const bool odd = k % 2 == 1;
        hel(m.get(), k, 1) = std::ceil(1000 * -std::log(u1) / (odd ? 1.25 : 1.0));
        hel(m.get(), k, 2) = u2 < 0.7 ? 1 : 0;
        hel(m.get(), k, 3) = odd ? 2 : 1;
    }
    return m;
}

void SURVT(benchmark::State &state) {
    harrayptr m = subjects(SUBJECTS, 1);
    for (auto _ : state) {
        harrayptr r(_sgtest(m.get(), 0, false));
        state.counters["C"] = hel(r.get(), 1, 1);
    }
}
BENCHMARK(SURVT)->Unit(benchmark::kMillisecond)->Iterations(5);

void MHT(benchmark::State &state) {
    harrayptr m = subjects(SUBJECTS, 1);
    harrayptr t(rschange(m.get()));
    for (auto _ : state) {
        harrayptr r(_mht(t.get(), 0, false, false));
        benchmark::DoNotOptimize(r.get());
    }
    state.counters["tables"] = double(t->rows / 2);
}
BENCHMARK(MHT)->Unit(benchmark::kMillisecond)->Iterations(20);

void KMCURVE(benchmark::State &state) {
    harrayptr m = subjects(SUBJECTS, 1);
    harrayptr two = newharray(SUBJECTS, 2);
    for (int64_t k = 1; k <= SUBJECTS; ++k)
        for (int j = 1; j <= 2; ++j) hel(two.get(), k, j) = hel(m.get(), k, j);
    for (auto _ : state) {
        harrayptr t(_kmf(two.get(), 0.95));
        int64_t drops = 0;
        for (int64_t i = 2; i <= t->rows; ++i) drops += hel(t.get(), i, 2) < hel(t.get(), i - 1, 2);
        state.counters["failtimes"] = double(drops);
    }
}
BENCHMARK(KMCURVE)->Unit(benchmark::kMillisecond)->Iterations(5);

// 10 years of S steps, entry over the first 3 years at falling rates, loss,
// switching, a hazard ratio of 0.7 and, with lag, an effect reached after 1/2
// year; the log-rank size for power 0.9.
void LAKATOS(benchmark::State &state) {
    const int32_t steps = int32_t(state.range(0));
    const bool lag = state.range(1) != 0;
    harrayptr di = newharray(1, 1), nc = newharray(1, 1), loss = newharray(1, 1), pc = newharray(10, 1),
              weeks = newharray(3, 1), recruit = newharray(3, 1);
    hel(di.get(), 1, 1) = 0.02;
    hel(nc.get(), 1, 1) = 0.05;
    hel(loss.get(), 1, 1) = 0.03;
    for (int t = 1; t <= 10; ++t) hel(pc.get(), t, 1) = 0.1 + 0.01 * t;
    for (int l = 1; l <= 3; ++l) {
        hel(weeks.get(), l, 1) = 52 * l;
        hel(recruit.get(), l, 1) = 4 - l;
    }
    lakinput in;
    in.T = 10;
    in.tu = 1;
    in.S0 = steps;
    in.rates[0] = di.get();
    in.rates[1] = nc.get();
    in.rates[2] = loss.get();
    in.rates[3] = in.rates[4] = pc.get();
    in.alpha = 0.05;
    in.power = 0.9;
    in.alloc = 0.5;
    in.entry = 0;
    in.lag = lag;
    in.p = 1;
    in.q = 2;
    in.mode = 4;
    in.hazard = 0.7;
    in.weeks = weeks.get();
    in.recruit = recruit.get();
    for (auto _ : state) state.counters["n"] = _lakatos(in);
}
BENCHMARK(LAKATOS)->Unit(benchmark::kMillisecond)->Args({20, 0})->Args({200, 0})->Args({20, 1})->Args({200, 1});

}  // namespace

BENCHMARK_MAIN();
