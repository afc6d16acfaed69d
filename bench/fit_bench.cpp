// Fitting: Misra1a, Thurber and MGH09 of the NIST StRD nonlinear problems
// from their second start, 100 fits each, reports off.
// - fit/...: the engine alone with the models in C++, with exact partials (as
//   SYMDSW gives them) and with the engine's central differences: the
//   engine's own cost.
// - fitstatement/...: the FIT statement as a user runs it, the data read with
//   READ, the model a user function and its partials the derivative functions
//   that the differentiator makes (SYMDSW 1), the settings those of a fresh
//   workspace but for LSQRPT 0 and MAXITER 1000.
// The counters give model evaluations (evals_per_fit) and partial-derivative
// evaluations (partials_per_fit, one per iteration) per fit. Target: per fit
// no slower than SciPy's least_squares(method="lm") from the same start and
// tolerance (TOLSOS 1e-8 against ftol 1e-8), with no more model evaluations;
// bench/fit_peers.py runs both and prints them side by side.
#include <benchmark/benchmark.h>

#include <string>

#include "../tests/models/nist.h"
#include "benchenv.h"
#include "core/symtab.h"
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

// The FIT statement on a problem: its model as the user function fn and its
// second start; the data file is the end-to-end case's.
struct statementcase {
    const char *name;
    int rows;
    const char *fn;
    const char *model;
    const char *start;
};
const statementcase statementcases[] = {
    {"Misra1a", 14, "MISRA1A", "B1*(1-EXP(-B2*X))", "B1 = 250\rB2 = 0.0005"},
    {"Thurber", 37, "THURBER", "(B1 + B2*X + B3*X^2 + B4*X^3) / (1 + B5*X + B6*X^2 + B7*X^3)",
     "B1 = 1300\rB2 = 1500\rB3 = 500\rB4 = 75\rB5 = 1\rB6 = 0.4\rB7 = 0.05"},
    {"MGH09", 11, "MGH09", "B1*(X^2+X*B2) / (X^2+X*B3+B4)", "B1 = 0.25\rB2 = 0.39\rB3 = 0.415\rB4 = 0.39"},
};

// Counts the lines of text that begin with what.
long countlines(const std::string &text, const std::string &what) {
    long k = 0;
    for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += what.size())
        if (at == 0 || text[at - 1] == '\n') ++k;
    return k;
}

void fitstatement(benchmark::State &state, const statementcase &c) {
    benchenv::setup();
    std::string params, fitline;
    {
        int n = 0;
        for (const char *s = c.start; *s; ++s) n += *s == '=';
        for (int j = 1; j <= n; ++j) params += (j > 1 ? ", B" : "B") + std::to_string(j);
    }
    fitline = std::string(c.start) + "\rFIT (" + params + "), " + c.fn + " TO D" + c.fn;
    // Defined once: a redefinition would print its notice into the results.
    int16_t f = tavo::symtabfind(c.fn);
    if (f <= 0 || tavo::symtab[f].type != tavo::FUNCTION)
        benchenv::run(std::string("FUNCTION ") + c.fn + "(X) = " + c.model);
    benchenv::run(std::string("D") + c.fn + " = READ(\"" + TAVO_SOURCEDIR + "tests/e2e/nist/" + c.name + ".setup/work/" +
                  c.name + ".dat\", " + std::to_string(c.rows) + ", 2)\rMAXITER = 1000\rLSQRPT = 3");
    // One fit with the per-iteration and per-probe reports counts the
    // evaluations: one model evaluation at the start and one per probe line,
    // one evaluation of the partials per iteration.
    std::string text;
    tavo::strvalbuf = &text;
    tavo::strtypesw = 1;
    benchenv::run(fitline);
    tavo::strtypesw = 0;
    tavo::strvalbuf = nullptr;
    long evals = 1 + countlines(text, " Marquardt-Levenberg line search probe:") +
                 countlines(text, " steepest-descent search");
    long partials = countlines(text, "Begin iteration");
    benchenv::run("LSQRPT = 0");
    std::string hundred;
    for (int k = 0; k < 100; ++k) hundred += (k ? "\r" : "") + fitline;
    for (auto _ : state) benchenv::run(hundred);
    double sosq = tavo::symtab[tavo::symtabfind("SOSQ")].val.rval;
    state.counters["evals_per_fit"] = double(evals);
    state.counters["partials_per_fit"] = double(partials);
    state.counters["sosq"] = sosq;
    state.counters["fits"] = 100;
}

}  // namespace

BENCHMARK_CAPTURE(fitstatement, Misra1a, statementcases[0])->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fitstatement, Thurber, statementcases[1])->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fitstatement, MGH09, statementcases[2])->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fit, Misra1a_exact, std::string("Misra1a"), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fit, Thurber_exact, std::string("Thurber"), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fit, MGH09_exact, std::string("MGH09"), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fit, Misra1a_numeric, std::string("Misra1a"), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fit, Thurber_numeric, std::string("Thurber"), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fit, MGH09_numeric, std::string("MGH09"), false)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
