// The downhill simplex method of Nelder and Mead, without derivatives, on a
// simplex of n + 1 vertices; NMSIMPLEX drives it from the language.
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// How the method reaches its objective, the keyboard and its settings.
struct amoebahooks {
    void *ctx;
    // The objective at x[1..n]. Required.
    double (*value)(void *ctx, const double *x);
    // A pending key without waiting, -1 when none. Null: no keyboard.
    int (*key)(void *ctx);
    // The report bits (read again before every trial). Null: none.
    int16_t (*reportsw)(void *ctx);
};

// Runs the method on the simplex p ((n + 1)-by-n, one vertex per row) and
// fills y (1-by-(n + 1)) with the vertex values; stops when the lowest
// value is within ftol of 0, when the relative spread of the values falls
// below ftol (both in the objective's own units), after maxiter evaluations (the warning "MAXITER exceeded in
// SIMPLEX") or on the Q key. Returns the evaluations made by the iterations
// (the n + 1 of the start are not counted). Source: Nelder and Mead,
// Computer Journal 7 (1965) 308-313, with the reflection, expansion,
// contraction and shrink factors -1, 2, 0.5, 0.5.
int32_t amoeba(harray *p, harray *y, const amoebahooks &h, double ftol, double maxiter);

// --- linear constraints of a simplex search ---------------------------------
// The simplex's own copy of a constraint set, reduced to its parameters, with
// the tests a constrained search makes of a trial point. The state lasts
// until the next myreducecons (or simplexparams, which drops it).

// The parameters, list[1..n]: the symbols of the variables in the order of
// the coordinates (a matrix parameter as its negated symbol). Drops the
// constraints held.
void simplexparams(const int16_t *list, int16_t n);
// Takes the CONSET of symbol setsym over those parameters: the value of
// every other variable of the set moves to the right sides, and rows left
// with no coefficient are dropped (reducecons, conset.h, with its errors).
void myreducecons(int16_t setsym);
// The number of constraints held.
int16_t simplexncs();
// 1 when x[1..n] violates a constraint held (consresidual, conset.h), else 0.
int checkcons(const double *x);
// The fraction t in [0, 1] of the way from x0 to x1 that the point may go
// before it leaves the constraints broken at x1: the least, over those, of
// the fraction at which the segment meets the constraint's boundary
// (b - a.x0)/(a.x1 - a.x0), taken as 0 where the segment runs parallel to
// it; 1 when x1 breaks none. x0 is meant to satisfy them all: a fraction
// below 0 counts as 0.
double projectcons(const double *x0, const double *x1);

}  // namespace tavo
