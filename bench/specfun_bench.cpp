// The special functions applied through ON to 10^6 arguments each, as a
// user applies them to a column of data: GAMMA, LOGGAMMA, ERF, ERFC, IGAMMA
// IBETA, BESSJ(x, 2.5), BESSK(x, 0.7), AIRY, LEGENDRE(x, 10), DAWSON, ZETA and
// CHU; and, for the interpreter's share, the same workers called in a plain
// C++ loop. bench/specfun_scipy.py runs this program and times
// scipy.special on the same arrays in the same run, and prints the ratios.
//
// The arguments: u_k = ((k m mod 2^32) + 1/2)/2^32, k = 0 .. 10^6 - 1, for a
// multiplier m per column, spread linearly over each function's range; the
// script makes exactly the same doubles.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "benchenv.h"
#include "core/memory.h"
#include "core/symtab.h"
#include "specfun/airy.h"
#include "specfun/besselik.h"
#include "specfun/besseljy.h"
#include "specfun/chebfns.h"
#include "specfun/chebgamma.h"
#include "specfun/erf.h"
#include "specfun/gamma.h"
#include "specfun/incomplete.h"
#include "specfun/orthopoly.h"
#include "specfun/pochchu.h"
#include "specfun/zeta.h"

namespace {

constexpr int64_t N = 1000000;
constexpr uint64_t MA = 2654435761u, MB = 2246822519u, MC = 3266489917u;

double u(int64_t k, uint64_t m) { return (double((uint64_t(k) * m) & 0xffffffffu) + 0.5) / 4294967296.0; }

// The argument columns of each function.
struct problem {
    const char *fn;  // the built-in
    std::vector<std::vector<double>> cols;
};

problem make(const char *fn) {
    problem p{fn, {}};
    std::string f = fn;
    auto col = [&](const std::function<double(int64_t)> &g) {
        std::vector<double> c(N);
        for (int64_t k = 0; k < N; ++k) c[size_t(k)] = g(k);
        p.cols.push_back(std::move(c));
    };
    if (f == "GAMMA") col([](int64_t k) { return 0.1 + 49.9 * u(k, MA); });
    if (f == "LOGGAMMA") col([](int64_t k) { return 0.1 + 999.9 * u(k, MA); });
    if (f == "ERF") col([](int64_t k) { return -5.0 + 10.0 * u(k, MA); });
    if (f == "ERFC") col([](int64_t k) { return -5.0 + 30.0 * u(k, MA); });
    if (f == "IGAMMA") {
        col([](int64_t k) { return 0.1 + 99.9 * u(k, MA); });
        col([&](int64_t k) { return (2.0 * p.cols[0][size_t(k)]) * u(k, MB); });
    }
    if (f == "IBETA") {
        col([](int64_t k) { return u(k, MA); });
        col([](int64_t k) { return 0.5 + 49.5 * u(k, MB); });
        col([](int64_t k) { return 0.5 + 49.5 * u(k, MC); });
    }
    // BESSJ(x, 2.5), BESSK(x, 0.7): the order as a second column
    if (f == "BESSJ") {
        col([](int64_t k) { return 0.01 + 49.99 * u(k, MA); });
        col([](int64_t) { return 2.5; });
    }
    if (f == "BESSK") {
        col([](int64_t k) { return 0.01 + 49.99 * u(k, MA); });
        col([](int64_t) { return 0.7; });
    }
    if (f == "AIRY") col([](int64_t k) { return -20.0 + 40.0 * u(k, MA); });
    // LEGENDRE(x, 10): the order as a second column
    if (f == "LEGENDRE") {
        col([](int64_t k) { return -1.0 + 2.0 * u(k, MA); });
        col([](int64_t) { return 10.0; });
    }
    if (f == "DAWSON") col([](int64_t k) { return -10.0 + 20.0 * u(k, MA); });
    // ZETA over (1, 31): Euler-Maclaurin below 3, the sum over odd numbers
    // above
    if (f == "ZETA") col([](int64_t k) { return 1.0 + 30.0 * u(k, MA); });
    // CHU(a, b, x): Luke's approximation and the ascending series
    if (f == "CHU") {
        col([](int64_t k) { return 0.1 + 4.9 * u(k, MA); });
        col([](int64_t k) { return -3.0 + 7.0 * u(k, MB); });
        col([](int64_t k) { return 0.05 + 29.95 * u(k, MC); });
    }
    return p;
}

// The columns as the workspace matrix X.
void load(const problem &p) {
    int64_t c = int64_t(p.cols.size());
    tavo::harray *m = tavo::allocharray(N, c);
    for (int64_t i = 1; i <= N; ++i)
        for (int64_t j = 1; j <= c; ++j) tavo::hel(m, i, j) = p.cols[size_t(j - 1)][size_t(i - 1)];
    benchenv::run("X = 0");
    int16_t s = tavo::symtabfind("X");
    tavo::symtab[s].type = tavo::MATRIX;
    tavo::symtab[s].val.ptr = m;
}

void ThroughOn(benchmark::State &state, const char *fn) {
    benchenv::setup();
    load(make(fn));
    std::string stmt = std::string("R = ") + fn + " ON X";
    // CHU ON X stops in ON's deduction of a system of differential equations,
    // which takes no built-in of three required arguments: a user function
    // of three arguments calls it
    if (std::string(fn) == "CHU") {
        int16_t u = tavo::symtabfind("U");
        if (u < 1 || tavo::symtab[u].type != tavo::FUNCTION) benchenv::run("FUNCTION U(A, B, Z) = CHU(A, B, Z)");
        stmt = "R = U ON X";
    }
    for (auto _ : state) benchenv::run(stmt);
    state.SetItemsProcessed(state.iterations() * N);
}

void Workers(benchmark::State &state, const char *fn) {
    benchenv::setup();
    problem p = make(fn);
    const std::string f = fn;
    const auto &c = p.cols;
    std::vector<double> r(N);
    // the function chosen once, outside the timed loops
    auto each = [&](auto g) {
        for (auto _ : state) {
            for (size_t k = 0; k < size_t(N); ++k) r[k] = g(k);
            benchmark::DoNotOptimize(r.data());
        }
    };
    if (f == "GAMMA") each([&](size_t k) { return tavo::gammaTAVO(c[0][k]); });
    if (f == "LOGGAMMA") each([&](size_t k) { return tavo::loggamma(c[0][k]); });
    if (f == "ERF") each([&](size_t k) { return tavo::erfTAVO(c[0][k]); });
    if (f == "ERFC") each([&](size_t k) { return tavo::erfcTAVO(c[0][k]); });
    if (f == "IGAMMA") each([&](size_t k) { return tavo::igamma(c[0][k], c[1][k]); });
    if (f == "IBETA") each([&](size_t k) { return tavo::ibeta(c[0][k], c[1][k], c[2][k]); });
    if (f == "BESSJ") each([&](size_t k) { return tavo::bessjn(c[0][k], c[1][k]); });
    if (f == "BESSK") each([&](size_t k) { return tavo::besskn(c[0][k], c[1][k]); });
    if (f == "AIRY") each([&](size_t k) { return tavo::airy(c[0][k]); });
    if (f == "LEGENDRE") each([&](size_t k) { return tavo::legendre(c[0][k], c[1][k]); });
    if (f == "DAWSON") each([&](size_t k) { return tavo::dawson(c[0][k]); });
    if (f == "ZETA") each([&](size_t k) { return tavo::rzeta(c[0][k]); });
    if (f == "CHU") each([&](size_t k) { return tavo::chu(c[0][k], c[1][k], c[2][k]); });
    state.SetItemsProcessed(state.iterations() * N);
}

}  // namespace

#define SPECFUN_BENCH(F)                                                              \
    BENCHMARK_CAPTURE(ThroughOn, F, #F)->Unit(benchmark::kMillisecond)->MinTime(0.5); \
    BENCHMARK_CAPTURE(Workers, F, #F)->Unit(benchmark::kMillisecond)->MinTime(0.5)

SPECFUN_BENCH(GAMMA);
SPECFUN_BENCH(LOGGAMMA);
SPECFUN_BENCH(ERF);
SPECFUN_BENCH(ERFC);
SPECFUN_BENCH(IGAMMA);
SPECFUN_BENCH(IBETA);
SPECFUN_BENCH(BESSJ);
SPECFUN_BENCH(BESSK);
SPECFUN_BENCH(AIRY);
SPECFUN_BENCH(LEGENDRE);
SPECFUN_BENCH(DAWSON);
SPECFUN_BENCH(ZETA);
SPECFUN_BENCH(CHU);

BENCHMARK_MAIN();
