// The dense square solver: Gaussian elimination with partial pivoting, the
// inverse, the determinant, linear equations, the transpose, and their wrappers.
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// Factors the n-by-n record a in place: U on and above the diagonal, below it
// the negated multipliers of each step in the row order of that step.
// ipvt (n+1 slots, 1-based) receives the exchanged row of each step 1..n-1
// and in slot n the status word: 1 even exchanges, 2 odd, 0 an exactly zero
// pivot (factoring then stops, a is left partly factored). An empty matrix
// (n = 0) has status 0 in slot 0.
void decomp(harray *a, int32_t n, int32_t *ipvt);

// Solves A x = b with the factors and pivots of decomp (status not 0); b is a
// 1-based vector of n doubles overwritten by x.
void solve(const harray *a, int32_t n, const int32_t *ipvt, double *b);

// Solves A X = B for all p columns of the n-by-p record b at once, in place,
// with the factors of decomp (status not 0). Gives column by column exactly
// what solve gives.
void solvemany(const harray *a, int32_t n, const int32_t *ipvt, harray *b);

// The inverse of the square record a (order from its row count) as a new
// record owned by the caller; a is unchanged. An exactly singular or empty a
// is the error "INV: numerically singular matrix".
harray *inv(const harray *a);

// The determinant of a (unchanged); 0.0 when exactly singular or empty. A
// non-square a is the shape error of "DET".
double determ(const harray *a);

// Solves A X = B in place: a (n-by-n, n its row count) is overwritten by its
// factors and b (n-by-p) by X; returns 1. Returns 0 without a message when a
// is exactly singular (b then unchanged, a partly factored).
int lineqp(harray *a, harray *b);

// X with A X = B as a new record; a and b unchanged. Shape error of "LINEQ"
// for a non-square a or unequal row counts; "LINEQ: numerically singular
// matrix" when a is exactly singular.
harray *_lineqf(const harray *a, const harray *b);

// Mode 0: the inverse of the square a (shape error of "INV" otherwise);
// mode 1: the pseudo-inverse of a of any shape. A new record.
harray *_invf(int16_t mode, const harray *a);

// The transpose of a as a new record; a unchanged.
harray *_transf(const harray *a);

// The routes of the scaled substitution (lu.cpp), counted in the test build
// (core/routecount.h; tests/linalg/lu_test.cpp).
enum luroute {
    LURESOLVED,    // a column whose plain solution left the doubles, solved again scaled
    LUSHRINKBACK,  // the back substitution scaled the vector down
    LUROUTES
};
#ifdef TAVO_ROUTECOUNTS
extern int64_t luroutes[LUROUTES];  // counted by lu.cpp, read and cleared by the tests
#endif

}  // namespace tavo
