// The power and sample size of a two-arm survival trial by Lakatos's Markov
// chain: the checked inputs of LAKATOS, the chain of both arms, and the
// binomial and log-rank formulas on its histories.
#pragma once
#include <cstdint>
#include <type_traits>
#include <vector>

#include "core/memory.h"

namespace tavo {

// The inputs of LAKATOS in the order of its arguments (integers already
// truncated); matrices are the caller's and are not changed.
struct lakinput {
    int32_t T = 0, tu = 0, S0 = 0;  // periods, time-unit code 1..6, steps per period
    const harray *rates[5] = {};    // drop-in, non-compliance, loss, pc, pe per period
    double alpha = 0, power = 0, alloc = 0;  // two-sided level, 1 - beta, control share
    int32_t entry = 0, lag = 0, ntot = 0, mode = 0;  // entry switch (0: staggered), lag switch, n, mode 1..4
    double mult[5] = {};            // multipliers of the five rate columns (0: none)
    int32_t p = 0, q = 0;           // lag p/q time units
    double diff = 0, ratio = 0, reduct = 0, hazard = 0, logfac = 0;  // effect given as pe from pc
    double cumc = 0, cume = 0;      // cumulative failure probabilities over the trial
    const harray *weeks = nullptr, *recruit = nullptr;  // entry pattern (entry switch 0)
};
static_assert(std::is_trivially_copyable_v<lakinput>);

// The per-period columns and critical values that the checks make.
struct lakperiods {
    std::vector<double> dropin, noncmpl, loss, pc, pe;  // element t: period t (0-based)
    double za = 0, zb = 0;
};

// Runs every check of the inputs with the label ("LAKATOS" or "LAKMARKOV";
// the second skips the checks of the allocation, mode, alpha, power and n)
// and fills the per-period columns. A failed check is the error "LABEL:
// what: argument out of range".
void checkinput(const lakinput &in, const char *label, lakperiods &out);
void checkinput2(const lakinput &in, const char *label);
// The extension of the rate matrix m (elements in storage order) to T
// periods, times f (0 counts as 1): the last element repeats.
std::vector<double> extarray(const harray *m, int32_t T, double f);

// The power (modes 1, 2) or total sample size (modes 3, 4) of the trial.
double _lakatos(const lakinput &in);
// The state histories of the chain: an N-by-8 matrix, row k the control
// arm's (lost, failed, on experimental, on control) after step k, then the
// experimental arm's. Checks as LAKATOS with the label LAKMARKOV.
harray *_lakmarkov(const lakinput &in);

}  // namespace tavo
