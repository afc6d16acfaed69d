// Symbolic differentiation: evaluating a derivative function costs what a
// user function of the same size costs (the ten-operation function of
// interp_bench and its derivative through POINTS over 10^6 rows), and making
// the derivative of a body of about 200 nodes.
#include <benchmark/benchmark.h>

#include <string>

#include "benchenv.h"
#include "core/nodes.h"
#include "core/symtab.h"
#include "symdiff/diff.h"

namespace {

// The ten-operation function of interp_bench, and the points.
void setup() {
    static bool done = false;
    if (done) return;
    benchenv::setup();
    benchenv::run("FUNCTION G(X) = (X*X + 3*X - 2) / (X + 1) - X/7 + 0.5*X\rM = 1:1000000");
    done = true;
}

using benchenv::run;

void FunctionThroughPoints(benchmark::State &state) {
    setup();
    for (auto _ : state) run("P = POINTS(G, M)");
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(FunctionThroughPoints)->Unit(benchmark::kMillisecond);

// G'X is (((2*X+3)*(X+1)-((X*X+3*X)-2))/((X+1)*(X+1))-1/7)+0.5: thirteen
// operations against G's ten.
void DerivativeThroughPoints(benchmark::State &state) {
    setup();
    run("P = POINTS(G'X, M)");
    for (auto _ : state) run("P = POINTS(G'X, M)");
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(DerivativeThroughPoints)->Unit(benchmark::kMillisecond);

int nodecount(int16_t operand) {
    if (operand >= 0) return 0;
    const tavo::trinode n = tavo::trinodes[-operand];
    return 1 + nodecount(n.left) + nodecount(n.right);
}

// 33 terms A*SIN(B*X + C): 200 nodes with their argument links and sums.
void MakeDerivative200(benchmark::State &state) {
    setup();
    std::string body;
    for (int k = 1; k <= 33; ++k) {
        if (k > 1) body += " + ";
        body += std::to_string(k) + "*SIN(" + std::to_string(k + 1) + "*X + " + std::to_string(k + 2) + ")";
    }
    static bool defined = false;
    if (!defined) run("FUNCTION F(X) = " + body);
    defined = true;
    int16_t f = tavo::symtabfind("F"), x = tavo::symtabfind("X");
    state.counters["nodes"] = nodecount(tavo::trinodes[-tavo::symtab[f].link].right);
    for (auto _ : state) {
        int16_t d = tavo::diff(f, x);
        state.PauseTiming();
        // made again in the next pass; the dropped nodes go back to the pool
        tavo::symtab[d].type = tavo::UNKNOWN;
        tavo::symtab[d].link = 0;
        tavo::gcollect();
        state.ResumeTiming();
    }
    int16_t made = tavo::diff(f, x);
    state.counters["derivative nodes"] = nodecount(tavo::trinodes[-tavo::symtab[made].link].right);
}
BENCHMARK(MakeDerivative200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
