// Block kernels of the dense solvers: products and plane rotations that run
// row by row through row-major storage while doing each element's arithmetic
// in exactly the order of the one-element-at-a-time algorithms they replace.
#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>

#include "core/memory.h"
#include "core/pow2scale.h"

namespace tavo {

// Row i of a matrix record, indexed by the 1-based column: hrow(m, i)[j] is
// element (i, j).
inline double *hrow(harray *m, int64_t i) { return hslots(m) + (i - 1) * m->cols; }
inline const double *hrow(const harray *m, int64_t i) { return hslots(m) + (i - 1) * m->cols; }

// Flags of seqaccum.
constexpr int SEQSUB = 1;   // subtract the products instead of adding them
constexpr int SEQSKIP = 2;  // leave out a term whose B element is exactly 0.0

// C(i, j) = C(i, j) + A(i, k)*B(k, j) for k = 0, 1, ..., K-1 in that order,
// one rounding per operation, for i < M and j < N (all 0-based, pointers at
// element (0, 0)). A(i, k) is A[i*lda + k*astep] and B(k, j) is B[k*ldb + j]:
// a negative astep and ldb run k through the storage backwards. C must not
// overlap A or B. The result is bit for bit that of the plain triple loop, so
// the blocked solvers reproduce the unblocked ones exactly.
void seqaccum(int64_t M, int64_t N, int64_t K, const double *A, int64_t lda, int64_t astep, const double *B,
              int64_t ldb, double *C, int64_t ldc, int flags);

// Kinds of a queued row operation (rotop).
constexpr int ROTCHAIN = 0;  // a chain of rotations of adjacent rows
constexpr int ROTFAN = 1;    // rotations of one pivot row against a list of rows
constexpr int ROTNEG = 2;    // a row negated

// One operation of a rotqueue, its rotations being c[at..at+cnt-1] and
// s[at..at+cnt-1] (and rows[at..at+cnt-1] for a fan), for t = 0..cnt-1:
//   ROTCHAIN: with y the row row+t and z the row row+t+1,
//             y = y*c + z*s and z = -y*s + z*c (y its value before the step);
//   ROTFAN:   the same with y the row row and z the row rows[at+t];
//   ROTNEG:   the row row is negated (cnt is 0).
struct rotop {
    int kind;
    int64_t row, cnt, at;
};
static_assert(std::is_trivially_copyable_v<rotop>);

// Applies ops[0..nops-1] in order to the len elements of rows ld doubles
// apart from base. The columns are taken in strips (16 wide, then 4, then
// one by one), each carried through every operation before the next strip,
// so that a queue of many sweeps streams the matrix through memory once
// while a strip stays in cache. Each element gets exactly the arithmetic of
// the operations applied one after another, whatever the strip.
void rotqueue(double *base, int64_t ld, int64_t len, const rotop *ops, int64_t nops, const double *c,
              const double *s, const int64_t *rows);

// Row updates, element by element in one rounding per operation:
//   vecaxpy: y[j] = y[j] + a*x[j]
//   vecaxmy: y[j] = y[j] - a*x[j]
//   vecaxdy: y[j] = y[j] + (a*x[j])/d
//   vecdiv:  y[j] = y[j] / d
// for j = 0..n-1; x and y do not overlap.
void vecaxpy(int64_t n, double a, const double *x, double *y);
void vecaxmy(int64_t n, double a, const double *x, double *y);
void vecaxdy(int64_t n, double a, const double *x, double d, double *y);
void vecdiv(int64_t n, double d, double *y);

// Dot products of cnt rows (1 to 8) with one vector, each summed in order
// from 0, one rounding per operation: s[d] = sum over t = 0..n-1 of
// rows[d][t * step] * w[t * step]. Up to eight sums in flight at once, each
// a chain of its own; the order within each sum is that of the plain loop.
void rowdots(int64_t n, const double *w, int64_t step, const double *const *rows, int cnt, double *s);

// d[r] = the dot product of a(r, 0..len-1) with v for r = 0..n-1, a(r, c)
// being a[r*ld + c], four rows to a pass over v. Each sum is taken in eight
// partial sums (element c going to sum c mod 8, as two vectors of four or
// one of eight), added in a fixed order, then the terms past the last
// multiple of 8 in order: the same bits in every form, and not those of
// rowdots.
void rowsdot(int64_t n, int64_t len, const double *a, int64_t ld, const double *v, double *d);

// Transposes the r-by-c row-major block src (row stride lds) into the c-by-r
// block dst (row stride ldd) in cache-sized tiles.
void blocktranspose(double *dst, int64_t ldd, const double *src, int64_t lds, int64_t r, int64_t c);

// C := (I - Y T Y^T) C for the len-by-N block C (rows ldc apart), Y len by
// nb (Y(i, k) at Y[i*yr + k*yc]) and T nb by nb (T(a, b) at T[a*tr + b*tc]):
// a block of reflections in compact WY form applied from the left, as three
// products by seqaccum, W = Y^T C, W2 = T W, C = C - Y W2, with W and W2 in
// w and w2 (nb*N doubles each, cleared here).
void wyapply(double *C, int64_t ldc, int64_t len, int64_t N, const double *Y, int64_t yr, int64_t yc, int64_t nb,
             const double *T, int64_t tr, int64_t tc, double *w, double *w2);

// Transposes the square matrix a in place, in cache-sized tiles.
void squaretranspose(harray *a);

// Scaling by powers of 2 (core/pow2scale.h: rangeexp, scaleexp and the rule
// FACTORSCALE by which LU and QR scale a matrix before they start), so that
// the squares and products of the dense solvers neither overflow nor
// underflow for data near 1E200 or 1E-170; an algorithm whose operations are
// homogeneous gives bit for bit the same digits on the scaled data, times the
// power of 2.
// spreadexp: the e with max |x[k*step] - x[0]| (k < n) in [2^(e-1), 2^e),
// about the spread of the values (taken of halves, so that it cannot
// overflow); 0 when they are all equal or one is not finite.
int spreadexp(const double *x, int64_t n, int64_t step);
// sqrt of the sum of x[k*step]^2 for k < n, the sum taken over the values
// scaled by 2^-rangeexp, so that (3E200, 4E200) gives 5E200 and (3E-170,
// 4E-170) 5E-170; elsewhere bit for bit the plain sum. A norm beyond the
// doubles is infinite, which the statement reports as an overflow.
double scalednorm(const double *x, int64_t n, int64_t step);
// The sum of the squares of x[k*step] (k < n) divided by 2^(2e), with
// e = rangeexp(x, n, step) put in *e: sums of squares that are compared or
// divided without overflowing or vanishing.
double scaledsquares(const double *x, int64_t n, int64_t step, int *e);

}  // namespace tavo
