// The QR factorisation: Householder vectors (house), their application from
// the left (rowhouse) and the factorisation [Q | R] (_qrfac).
//
// Method: Householder QR with backward accumulation of Q (Golub and Van Loan,
// Matrix Computations, 4th ed., algorithms 5.1.1, 5.2.1 and section 5.1.6).
// The vectors are normalised to a leading 1; Q and R come out as the negatives
// of the product of the reflections and of the reduced matrix, so that R's
// diagonal carries the sign of each reduced column's leading element. The
// reflections run row by row over row-major storage, each column sum being
// accumulated in row order.
//
// Accuracy (tests/linalg/qr_test.cpp; random, Hilbert and Pascal matrices of
// orders 1 to 100 and random rectangles, against NumPy): max |Q R - A| below
// 1.3 m eps max |A|, max |Q'Q - I| below 1.5 m eps, and |R(j, j)| within
// 3.4 m eps ||A(:, j)|| of NumPy's.
//
// Each Householder vector's norm is taken on the vector scaled by a power
// of 2 (house), and the rest is formed from the normalised vectors, so that
// matrices near 1E200 or 1E-170 factor as those near 1 do
// (tests/linalg/rangeends_test.cpp, tests/e2e/matrix/rangeends.do); a matrix
// near the largest double is factored scaled down by a power of 2
// (FACTORSCALE, core/pow2scale.h), so that its reflections do not overflow
// (tests/e2e/matrix/overflow_linalg.do).
//
// Errors: none besides the type error of the wrapper; a zero column is
// reflected by the unit vector. An R element beyond the doubles (a column
// whose norm exceeds them) is infinite, reported as an overflow.
#include "linalg/qr.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/exitsig.h"
#include "core/mathfns.h"
#include "linalg/densekern.h"

namespace tavo {

// The norm mu is summed over the vector scaled by a power of 2 (scalednorm):
// the plain sum of squares overflowed near 1E200 and underflowed near
// 1E-170, where a column was taken for zero and Q R differed from A; a
// vector's scale is its own, so a column of 4 beside one of 1E200 keeps its
// R(j, j) = 4. Elsewhere mu is bit for bit the plain one.
void house(double *v, int64_t first, int64_t last) {
    double mu = scalednorm(v + first, last - first + 1, 1);
    if (mu != 0) {
        double beta = v[first] >= 0 ? v[first] + mu : v[first] - mu;
        for (int64_t i = first + 1; i <= last; ++i) v[i] = v[i] / beta;
    }
    v[first] = 1;
}

void rowhouse(harray *a, double *w, const double *v, int64_t first) {
    int64_t m = a->rows, n = a->cols;
    double vv = 0;
    for (int64_t i = first; i <= m; ++i) vv = vv + v[i] * v[i];
    std::fill(w + first, w + n + 1, 0.0);
    int64_t len = n - first + 1;
    for (int64_t i = first; i <= m; ++i) vecaxpy(len, v[i], hrow(a, i) + first, w + first);
    double coef = -2 / vv;
    for (int64_t j = first; j <= n; ++j) w[j] = coef * w[j];
    for (int64_t i = first; i <= m; ++i) vecaxpy(len, v[i], w + first, hrow(a, i) + first);
}

harray *_qrfac(const harray *a) {
    int64_t m = a->rows, n = a->cols, l = std::min(m, n);
    harrayptr B = harrayptr(copyharray(a));
    // Near the largest double the reflections overflow although Q and R fit:
    // 1E308 (1, 1)' gave beta = 1E308 + 1.41E308 = inf and Q the identity,
    // and w = -2 v'A reached -inf beside a zero, a NaN. The matrix is
    // factored scaled by a power of 2 (FACTORSCALE), which changes no digit;
    // R is scaled back, an element beyond the doubles infinite.
    const int shift = pow2shift(rangeexp(a), FACTORSCALE);
    scaleexp(B.get(), shift);
    std::vector<double> v(m + 1), w(std::max(m, n) + 1);
    harray *b = B.get();
    for (int64_t j = 1; j <= l; ++j) {
        tavopollflags();  // each column costs O(mn): Ctrl-C and terminate are heeded
        for (int64_t i = j; i <= m; ++i) v[i] = hel(b, i, j);
        house(v.data(), j, m);
        rowhouse(b, w.data(), v.data(), j);
        for (int64_t i = j + 1; i <= m; ++i) hel(b, i, j) = v[i];
    }
    harrayptr Q = harrayptr(allocharray(m, m));
    harray *qa = Q.get();
    for (int64_t i = 1; i <= m; ++i) hel(qa, i, i) = -1;
    for (int64_t j = l; j >= 1; --j) {
        tavopollflags();  // each reflection costs O(m^2)
        v[j] = 1;
        for (int64_t i = j + 1; i <= m; ++i) v[i] = hel(b, i, j);
        rowhouse(qa, w.data(), v.data(), j);
    }
    harray *r = allocharray(m, m + n);
    for (int64_t i = 1; i <= m; ++i) {
        double *ri = hrow(r, i);
        const double *qi = hrow(qa, i), *bi = hrow(b, i);
        for (int64_t j = 1; j <= m; ++j) ri[j] = qi[j];
        for (int64_t j = i; j <= n; ++j) ri[m + j] = shift ? -std::ldexp(bi[j], -shift) : -bi[j];
    }
    return r;
}

}  // namespace tavo
