// Polynomial roots: by Laguerre's method with deflation and polishing from
// rows (power, coefficient), and by simultaneous iteration of all roots from
// a dense column of coefficients.
#pragma once
#include <cstdint>

#include "core/cmplx.h"
#include "core/memory.h"

namespace tavo {

// All roots of the polynomial given by rows (power, re) or (power, re, im),
// sorted by real part, as a new n-by-2 matrix (n the largest power).
harray *_zroots(const harray *m);
// Improves x toward a root of the degree-m polynomial a[1..m+1] (a[k] the
// coefficient of x^(k-1)); returns 1 when it stopped normally, 0 after 100
// iterations. Without polish it stops at a relative step of eps.
int laguer(const cmplx *a, int64_t m, cmplx &x, double eps, bool polish);

// All roots of the polynomial whose coefficients m holds as a column, the
// highest power first (m-by-1 real, m-by-2 complex rows), as a new
// (m-1)-by-2 matrix; m2, when given, must have one column.
harray *_pzero(const harray *m, const harray *m2);
// The n roots of a[1..n+1] (highest first) as a new 1-based array of n + 1
// values that the caller frees.
cmplx *cpzero(int64_t n, const cmplx *a);
// The value and the first k derivatives over their factorials of a[1..n+1]
// at z into c[1..k+1]; with kbd also bounds of their rounding errors into
// b[1..k+1] (b = (beta, beta): beta bounds the error's modulus, so each
// part's too).
void cpevl(int64_t n, int64_t k, const cmplx *a, cmplx z, cmplx *c, cmplx *b, bool kbd);

}  // namespace tavo
