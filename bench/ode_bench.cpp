// The ODE integrator on Robertson's stiff chemical kinetics from 0 to 4e10 at
// the default settings (ERRFAC 1e-6, METHOD 0, JACSW 1, DISASTERSW 0): 100
// runs of INTEGRATE through the language per iteration, the right-hand side
// and the Jacobian evaluated as user functions (the derivative functions
// made once, before the timing). The counters give per run the accepted
// steps, the right-hand-side and Jacobian evaluations and the relative error
// of the final states against the reference of tests/models/data. Target:
// faster per run than SciPy's LSODA and within two times SUNDIALS CVODE;
// bench/ode_peers.py runs all of them and prints them side by side.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include "benchenv.h"
#include "core/symtab.h"
#include "models/odeint.h"

using namespace tavo;

namespace {

constexpr const char *ROBERTSON =
    "INITIAL Y1(0) = 1\rINITIAL Y2(0) = 0\rINITIAL Y3(0) = 0\r"
    "FUNCTION Y1'T(T) = -0.04*Y1 + 1e4*Y2*Y3\r"
    "FUNCTION Y2'T(T) = 0.04*Y1 - 1e4*Y2*Y3 - 3e7*Y2^2\r"
    "FUNCTION Y3'T(T) = 3e7*Y2^2\r"
    "TT = LIST(0, 4e10)\r";

// The reference at 4e10 (tests/models/data/odereference.txt).
constexpr double REF[] = {5.2083451767983285e-08, 2.0833381779251263e-13, 9.9999994791633906e-01};

void robertson(benchmark::State &state) {
    benchenv::setup();
    benchenv::run(ROBERTSON);
    benchenv::run("R = INTEGRATE(Y1'T, Y2'T, Y3'T, TT)");
    long steps = 0, nfev = 0, njev = 0, runs = 0;
    for (auto _ : state) {
        for (int k = 0; k < 100; ++k) {
            benchenv::run("R = INTEGRATE(Y1'T, Y2'T, Y3'T, TT)");
            steps += integ.numsteps;
            nfev += integ.nfev;
            njev += integ.njev;
            ++runs;
        }
    }
    const harray *r = static_cast<const harray *>(symtab[symtabfind("R")].val.ptr);
    double err = 0;
    for (int k = 0; k < 3; ++k) err = std::max(err, std::fabs(hel(r, 2, 2 * k + 2) - REF[k]) / REF[k]);
    state.counters["steps"] = double(steps) / double(runs);
    state.counters["rhs_evals"] = double(nfev) / double(runs);
    state.counters["jac_evals"] = double(njev) / double(runs);
    state.counters["rel_error"] = err;
    state.counters["runs"] = 100;
}

}  // namespace

BENCHMARK(robertson)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
