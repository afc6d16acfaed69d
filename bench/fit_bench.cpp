// Fitting engine: Misra1a, Thurber and MGH09 of the NIST StRD nonlinear
// problems from their second start, 100 fits each, reports off, with exact
// partials (as SYMDSW gives them) and with the engine's central differences;
// the counters give model evaluations per fit and iterations. The models are
// C++ here, so the figures are the engine's own cost. Target: per fit no
// slower than SciPy's least_squares(method="lm") from the same start and
// tolerance (TOLSOS 1e-8 against ftol 1e-8), with no more model evaluations;
// bench/fit_peers.py runs both and prints them side by side.
#include <benchmark/benchmark.h>

#include <string>

#include "../tests/models/nist.h"
#include "models/marqlev.h"

using namespace tavo;

namespace {

void fit(benchmark::State &state, const std::string &name, bool exact) {
    nisttest::problem p = nisttest::load(name);
    long evals = 0, iters = 0, fits = 0;
    for (auto _ : state) {
        for (int k = 0; k < 100; ++k) {
            fitstate st;
            st.fitpts = int32_t(p.y.size());
            st.nparm = int16_t(p.nparm);
            st.y.assign(1, 0);
            st.y.insert(st.y.end(), p.y.begin(), p.y.end());
            st.weight.assign(p.y.size() + 1, 1.0);
            st.param.assign(1, 0);
            st.param.insert(st.param.end(), p.start2.begin(), p.start2.end());
            st.labels.assign(size_t(p.nparm) + 1, "B");
            st.maxiter = 1000;
            st.tolsos = 1e-8;
            st.hooks = fithooks{&p, nisttest::values, exact ? nisttest::partials : nullptr, nullptr, nullptr, nullptr};
            marqlev(st);
            benchmark::DoNotOptimize(st.bestsosq);
            evals += long(st.fctcount);
            iters += st.numiter;
            ++fits;
        }
    }
    state.counters["evals_per_fit"] = double(evals) / double(fits);
    state.counters["iters_per_fit"] = double(iters) / double(fits);
    state.counters["fits"] = 100;
}

}  // namespace

BENCHMARK_CAPTURE(fit, Misra1a_exact, std::string("Misra1a"), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fit, Thurber_exact, std::string("Thurber"), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fit, MGH09_exact, std::string("MGH09"), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fit, Misra1a_numeric, std::string("Misra1a"), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fit, Thurber_numeric, std::string("Thurber"), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fit, MGH09_numeric, std::string("MGH09"), false)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
