// The quasi-Newton minimisation engine under linear constraints: the calling
// record that MINIMIZE and the regressions fill, the engine itself, and the
// pieces its tests reach (the inversion with its pivot floor).
#pragma once
#include <cstdint>
#include <type_traits>

#include "core/memory.h"

namespace tavo {

// The objective: x[1..n] the point; mode 0 puts the value in g[0] and the
// gradient in g[1..n], mode 1 the value only, mode 2 the gradient only. The
// value MAXPOS means undefined at x (the line search shortens its step);
// MAXNEG ends the run with exit code 5.
using minobjective = void (*)(const double *x, double *g, int mode);

// One run's inputs and results. The caller fills the inputs, calls minimize,
// and reads the results; vectors are 1-based (element 0 as stated).
struct mininput {
    // Inputs.
    int16_t n;               // variables
    double *x;               // [0..n] start; the best point on return
    double *ng;              // [0..n] value and gradient, written by the objective
    int16_t mcoef;           // +1 minimise, -1 maximise
    int16_t im;              // linear constraints, 0 for none
    harray *a;               // im-by-n coefficients; rows of relation -1 are negated in place
    double *b;               // [1..im] right sides (negated with their rows)
    int16_t *e;              // [1..im] -1 at most, 0 equal, +1 at least
    int16_t maxit, maxslow;  // iteration limit; slow iterations in a row allowed
    double eps, tolerance, rho;          // gradient, relative-decrease and step tolerances
    double backtracksw, preconditionsw;  // backtracking factor; conditioning mode
    int16_t hessmsw, newhess, keephess, gradsw, stochsw;
    int16_t reptsw;          // report bits; the R key sets 1023 or 512
    int16_t ssize, maxsize, nsize;  // noisy objective: evaluations per value (and their limit), values at the centre
    // Non-zero: the engine works on the objective divided by a power of 2
    // chosen at the first evaluation, where its size (the larger of |f| and
    // the gradient's size times the arguments') lies outside 2^-20 .. 2^20,
    // and, without constraints, on start coordinates beyond 2^20 divided by
    // the power of 2 of their size (its tests are absolute); convergence
    // asks the gradient to be within EPS in the objective's units as well;
    // the results and reports stay in the objective's units. MINIMIZE sets
    // it.
    int16_t scaleobj;
    // The keyboard: poll reads Q and R (R stores 1023 or 512 in *reptsw),
    // stopped is true once Q was pressed. Null: no keyboard.
    void (*poll)(int16_t *reptsw);
    bool (*stopped)();
    // Uniform numbers in [0, 1) for the random restart; null: the engine's own,
    // seeded afresh for every run, so that a run repeats exactly.
    double (*uniform)();

    // Results.
    int16_t ecode;       // exit code 0..6, -1 stopped by Q
    int16_t iter;        // iterations
    int32_t feval, geval;  // value and gradient evaluations
    int16_t m;           // active constraints at the end
    harray *hMAC;        // with keephess: the Hessian (or its inverse), owned by the caller
};
static_assert(std::is_trivially_copyable_v<mininput>);

extern mininput minp;  // filled by the caller of minimize, read and written by the engine

// Puts the defaults of every setting into minp (the values MINIMIZE takes
// for settings that do not exist); clears the vectors and results.
void mindefaults(mininput &p);

// Runs the engine on minp with the objective fct; returns the objective's
// value at the best point (its own sign). Abandonment by the objective
// passes through; the engine's storage is released on the way. A run nested
// inside an objective has its own storage and leaves the outer run intact
// (the caller saves and restores minp around it).
double minimize(minobjective fct);

// LDL' inversion of the leading k-by-k block of the symmetric matrix h
// (upper triangle and diagonal read): the inverse goes to the lower triangle
// and the diagonal, the strict upper triangle is left alone. Pivots below
// the floor in magnitude are floored at it with their sign; with floorpos a
// final small pivot becomes +floor. The floor of row l is delta, or delta
// |h_ll| where that diagonal entry lies below 1 in magnitude (so that a
// Hessian of small entries keeps its pivots). Returns the smallest pivot.
// lft is a k-by-k scratch matrix.
double invertmac(harray *h, int16_t k, double delta, bool floorpos, harray *lft);

}  // namespace tavo
