// Complex functions of a 10^6-by-2 matrix through the language, as a user
// applies them (R = EXP(Z)): EXP, LOG, GAMMA and ERF; the workers alone in a
// plain C++ loop, for the interpreter's share; and PROOT of degree 20, 100
// and 500. bench/complex_peers.py runs this program and times NumPy and
// SciPy on the same arrays and numpy.roots on the same polynomials in the
// same run, and compares the roots.
//
// The arguments: u_k = ((k m mod 2^32) + 1/2)/2^32, k = 0 .. n - 1, for a
// multiplier m per part, spread linearly over each function's range; the
// script makes exactly the same doubles. The polynomials have the
// coefficients (2 u_k(MA) - 1) + i (2 u_k(MB) - 1), k = 0 .. degree, the
// highest first; their roots go to $TAVO_BENCH_DIR/proot<degree>.txt.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "benchenv.h"
#include "complex/celem.h"
#include "complex/cerf.h"
#include "complex/cgamma.h"
#include "complex/cmplx.h"
#include "complex/roots.h"
#include "core/memory.h"
#include "core/symtab.h"

namespace {

constexpr int64_t N = 1000000;
constexpr uint64_t MA = 2654435761u, MB = 2246822519u;

double u(int64_t k, uint64_t m) { return (double((uint64_t(k) * m) & 0xffffffffu) + 0.5) / 4294967296.0; }

// Each function's range: re in [re0, re1], im in [im0, im1].
struct problem {
    const char *fn;
    double re0, re1, im0, im1;
};
const problem problems[] = {
    {"EXP", -5, 5, -10, 10},
    {"LOG", -10, 10, -10, 10},
    {"GAMMA", 0.1, 20, -10, 10},
    {"ERF", -4, 4, -4, 4},
};

const problem &find(const char *fn) {
    for (const problem &p : problems)
        if (std::string(p.fn) == fn) return p;
    std::abort();
}

tavo::cmplx arg(const problem &p, int64_t k) {
    return tavo::cmplx(p.re0 + (p.re1 - p.re0) * u(k, MA), p.im0 + (p.im1 - p.im0) * u(k, MB));
}

// The arguments as the workspace matrix Z.
void load(const problem &p) {
    tavo::harray *m = tavo::allocharray(N, 2);
    for (int64_t k = 0; k < N; ++k) {
        const tavo::cmplx z = arg(p, k);
        tavo::hel(m, k + 1, 1) = z.re;
        tavo::hel(m, k + 1, 2) = z.im;
    }
    benchenv::run("Z = 0");
    int16_t s = tavo::symtabfind("Z");
    tavo::symtab[s].type = tavo::MATRIX;
    tavo::symtab[s].val.ptr = m;
}

void ThroughLanguage(benchmark::State &state, const char *fn) {
    benchenv::setup();
    load(find(fn));
    const std::string stmt = std::string("R = ") + fn + "(Z)";
    for (auto _ : state) benchenv::run(stmt);
    state.SetItemsProcessed(state.iterations() * N);
}

tavo::cmplx erfz(tavo::cmplx z) { return tavo::cerf(z, -21); }

void Workers(benchmark::State &state, const char *fn) {
    benchenv::setup();
    const problem &p = find(fn);
    std::vector<tavo::cmplx> z(N), r(N);
    for (int64_t k = 0; k < N; ++k) z[size_t(k)] = arg(p, k);
    const std::string f = fn;
    tavo::cmplx (*w)(tavo::cmplx) = f == "EXP" ? tavo::cexpTAVO
                                    : f == "LOG" ? tavo::clog
                                    : f == "GAMMA" ? tavo::cgamma
                                                   : erfz;
    for (auto _ : state) {
        for (size_t k = 0; k < size_t(N); ++k) r[k] = w(z[k]);
        benchmark::DoNotOptimize(r.data());
    }
    state.SetItemsProcessed(state.iterations() * N);
}

void Proot(benchmark::State &state) {
    benchenv::setup();
    const int64_t n = state.range(0);
    tavo::harrayptr m = tavo::newharray(n + 1, 2);
    for (int64_t k = 0; k <= n; ++k) {
        tavo::hel(m.get(), k + 1, 1) = 2 * u(k, MA) - 1;
        tavo::hel(m.get(), k + 1, 2) = 2 * u(k, MB) - 1;
    }
    tavo::harrayptr roots;
    for (auto _ : state) roots.reset(tavo::_pzero(m.get(), nullptr));
    const char *dir = std::getenv("TAVO_BENCH_DIR");
    const std::string path = std::string(dir ? dir : "/tmp") + "/proot" + std::to_string(n) + ".txt";
    if (FILE *f = std::fopen(path.c_str(), "w")) {
        for (int64_t i = 1; i <= roots->rows; ++i)
            std::fprintf(f, "%.17g %.17g\n", tavo::hel(roots.get(), i, 1), tavo::hel(roots.get(), i, 2));
        std::fclose(f);
    }
}

}  // namespace

#define COMPLEX_BENCH(F)                                                                   \
    BENCHMARK_CAPTURE(ThroughLanguage, F, #F)->Unit(benchmark::kMillisecond)->MinTime(0.5); \
    BENCHMARK_CAPTURE(Workers, F, #F)->Unit(benchmark::kMillisecond)->MinTime(0.5)

COMPLEX_BENCH(EXP);
COMPLEX_BENCH(LOG);
COMPLEX_BENCH(GAMMA);
COMPLEX_BENCH(ERF);
BENCHMARK(Proot)->Arg(20)->Arg(100)->Arg(500)->Unit(benchmark::kMillisecond)->MinTime(0.5);

BENCHMARK_MAIN();
