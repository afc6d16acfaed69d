// The elementary functions' vector kernels over 10^7 arguments (those of the
// side-by-side case, M = (1:10^7)/500000 + 0.25), into an array already
// mapped: Kernel/F is the kernel alone, On/F the statement R = F ON M in the
// interpreter (its element loop, checks and result), so that the difference
// is what the ON path adds. bench/vecmath_numpy.py runs this program and
// times NumPy's functions on the same arrays in the same run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "benchenv.h"
#include "core/vecmath.h"

namespace {

constexpr int64_t N = 10000000;

const std::vector<double> &arguments() {
    static const std::vector<double> x = [] {
        std::vector<double> v(N);
        for (int64_t k = 0; k < N; ++k) v[size_t(k)] = double(k + 1) / 500000 + 0.25;
        return v;
    }();
    return x;
}

struct kernelcase {
    const char *name;
    void (*f)(const double *, int64_t, double *);
};

const kernelcase kernels[] = {
    {"EXP", tavo::vexp}, {"LOG", tavo::vlog}, {"LOG10", tavo::vlog10}, {"SIN", tavo::vsin},
    {"COS", tavo::vcos}, {"TAN", tavo::vtan}, {"ATAN", tavo::vatan},   {"SQRT", tavo::vsqrt},
};

void Kernel(benchmark::State &state, const kernelcase &c) {
    const std::vector<double> &x = arguments();
    std::vector<double> y(x.size());
    for (auto _ : state) {
        c.f(x.data(), N, y.data());
        benchmark::DoNotOptimize(y.data());
    }
    state.SetItemsProcessed(state.iterations() * N);
}

void On(benchmark::State &state, const kernelcase &c) {
    benchenv::setup();
    benchenv::run("M = (1:10000000)/500000 + 0.25\rR = " + std::string(c.name) + " ON M");
    for (auto _ : state) benchenv::run("R = " + std::string(c.name) + " ON M");
    state.SetItemsProcessed(state.iterations() * N);
}

[[maybe_unused]] const bool registered = [] {
    for (const kernelcase &c : kernels) {
        benchmark::RegisterBenchmark((std::string("Kernel/") + c.name).c_str(), Kernel, c)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("On/") + c.name).c_str(), On, c)->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
BENCHMARK_MAIN();
