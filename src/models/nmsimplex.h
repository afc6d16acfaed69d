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
// below ftol, after maxiter evaluations (the warning "MAXITER exceeded in
// SIMPLEX") or on the Q key. Returns the evaluations made by the iterations
// (the n + 1 of the start are not counted). Source: Nelder and Mead,
// Computer Journal 7 (1965) 308-313, with the reflection, expansion,
// contraction and shrink factors -1, 2, 0.5, 0.5.
int16_t amoeba(harray *p, harray *y, const amoebahooks &h, double ftol, double maxiter);

}  // namespace tavo
