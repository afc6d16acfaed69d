// The singular value decomposition and what is built on it: the packed SVD
// result, rank, condition number, matrix norms and the pseudo-inverse.
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// Singular values below RANKTOL times the largest are set to 0.0; RANK, COND
// and the pseudo-inverse inherit this one tolerance.
constexpr double RANKTOL = 1e-12;

// Columns per panel of the reduction to bidiagonal form; 1 reduces one column
// at a time. Set by tests, read by svd.
extern int64_t svdpanel;

// The smallest number of columns (of the matrix or its transpose) for which
// the bidiagonal matrix is decomposed by divide and conquer. Set by tests,
// read by svd.
extern int64_t svddcmin;

// Factors the m-by-n record a (unchanged) as U diag(s) V' with k = min(m, n).
// On success returns 1 and hands the caller three new records: *s (k-by-1,
// non-negative, in the order the QR iteration finds them, or descending
// from divide and conquer), *u (m-by-k) and *v (n-by-k), column j of U and
// V belonging to s[j]. Returns 0, with nothing
// allocated, when a singular value is not converged after 30 sweeps.
int svd(const harray *a, harray **s, harray **u, harray **v);

// The packed (m+n+1)-by-k result of SVD: row 1 the singular values in
// descending order (equal values keep their order), rows 2..m+1 U and rows
// m+2..m+n+1 V with their columns permuted alike. "SVD failed to converge".
harray *_svdf(const harray *a);

// The number of non-zero singular values. "svd failed in RANK".
double rank(const harray *a);

// Largest over smallest positive singular value (0 for a zero matrix); warns
// "a singular value is 0.0: the strict condition number is infinite".
// "COND: svd analysis failed to converge".
double cond(const harray *a);

// Matrix norm of kind ceil(max(k, 0)): 0 Frobenius, 1 largest column sum of
// absolute values, 2 largest singular value, any other the largest row sum.
// "MNORM: svd failed to converge".
double mnorm(const harray *a, double k);

// The pseudo-inverse of the m-by-n a (any shape) as a new n-by-m record;
// a unchanged. "INV used svd, which failed".
harray *pinv(const harray *a);

}  // namespace tavo
