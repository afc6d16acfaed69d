// The singular value decomposition (svd) and its uses: the packed SVD result,
// RANK, COND, MNORM and the pseudo-inverse.
//
// Method: the Golub-Reinsch algorithm in the form of the Handbook procedure
// SVD (Golub and Reinsch, "Singular value decomposition and least squares
// solutions", Numer. Math. 14 (1970) 403-420; Handbook for Automatic
// Computation II, contribution I/10; EISPACK SVD): Householder reduction to
// bidiagonal form, accumulation of the right and left transformations, then
// implicitly shifted QR sweeps with Givens rotations, at most 30 sweeps per
// singular value, with the constants 1e-40 (negligible column or row) and
// 1e-15 times the largest |s[i]| + |e[i]| (negligible bidiagonal element). A
// matrix with more columns than rows is decomposed through its transpose.
// The work copy is first scaled by a power of 2 to a largest element in
// [0.5, 1), and the singular values scaled back: so the constant 1e-40 is
// relative to the matrix, not absolute (diag(1E-18, 1E-21) lost its smaller
// singular value, and 1E-21 [1, 2; 3, 4] both), and matrices near 1E200 or
// 1E-170 decompose as those near 1 do; elsewhere the digits are unchanged.
// Singular values below RANKTOL (1e-12) times the largest are set to 0.
// From 96 columns on (q >= SVDBLOCKMIN) the reduction takes panels of 16
// columns (svdpanel) in the block form of Dongarra, Sorensen and Hammarling
// ("Block reduction of matrices to condensed forms for eigenvalue
// computations", J. Comput. Appl. Math. 27 (1989) 215-227; Golub and Van
// Loan, Matrix Computations, 4th ed., 5.4.8): the same reflections, each
// panel's updates of the trailing matrix gathered into one matrix product.
// From 200 columns on (SVDWYMIN) the accumulations too apply each panel's
// reflections together, in the compact WY form I - Y T Y' (Schreiber and Van
// Loan, SIAM J. Sci. Stat. Comput. 10 (1989) 53-57).
//
// Storage: the reduction runs row by row over the row-major work copy. One
// column at a time, each column sum is accumulated row after row in the same
// order as the column-wise loops. In panels, the trailing matrix is read
// twice per column (its products with the left and the right vector) and
// written once per panel, by seqaccum, instead of being read and written
// twice for each of the two reflections of a column. The accumulations of
// the right and left transformations take the columns of V and W in strips
// of 32 from the right, each strip carried through every reflection that
// touches it while it stays in cache, rather than streaming the trailing
// block through memory twice for each reflection; in WY form they take the
// panels from the right, each as three matrix products (seqaccum) over the
// trailing block. For the QR sweeps the work copy and V are transposed so
// that every rotation of two columns combines two contiguous rows. The sweeps only
// queue their operations on these rows (the chain of each sweep's rotations,
// the rotations of the cancellation step, the negation of a row of V for a
// negative singular value), and once some thousands of rotations have gathered,
// and at the end, the queue is applied column strip by column strip, each strip
// taken through all the operations in order while it stays in cache: a pass
// through memory for several sweeps rather than one for each. With the
// reduction one column at a time (svdpanel 1, or fewer than 96 columns) the
// results are bit for bit those of the column-wise procedure; in panels they
// differ from them in the last bits.
//
// From 250 columns on (svddcmin) the bidiagonal matrix is decomposed by
// divide and conquer instead (bidiagdc, linalg/bidiag.cpp), which turns most
// of the work of the vectors into matrix products, and the reflections of the
// reduction are applied to its vectors a panel at a time in WY form, without
// forming the transformations first (as LAPACK's DGESDD does): at order 1000
// about 4 GFlop of products instead of about 12 GFlop of rotations and
// accumulation. The singular values agree with those of the QR sweeps within
// a few k eps of the largest; the vectors of close singular values may differ
// as any two orthogonal bases of their space do. It needs a p-by-q matrix for
// U and 2.5 q^2 doubles of work besides; where the memory is not there the QR
// sweeps, which do without, run instead.
//
// Accuracy (tests/linalg/svd_test.cpp, against NumPy/LAPACK singular values of
// random, Hilbert and Pascal matrices of orders 1 to 100 and random
// rectangles up to 100 by 30): singular values within 0.55 k eps of the
// largest, max |A - U S V'| within 0.7 k eps of it (beyond the values cut
// off), and max |U'U - I|, |V'V - I| at most 1.0 k eps (k = min(m, n)). In
// panels, on random matrices of orders 96 to 230 (tall, wide, square, and
// one of rank 40), against the procedure one column at a time: singular
// values, max |A - U S V'| and max |U'U - I|, |V'V - I| within 0.3 k eps.
// By divide and conquer (in blocks of 3 rows, from order 2 on) on the same
// NumPy cases: 0.66, 0.67 and 0.75 k eps; against the QR sweeps, on random,
// orthogonal, low-rank, graded and zero matrices and repeated values: within
// 0.33 k eps.
//
// Errors: svd returns 0 when a sweep count passes 30, and also for a matrix
// holding an infinity or a NaN (which would only give meaningless numbers);
// each use turns that into its own message. Square roots are the guarded ones.
#include "linalg/svd.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "core/exitsig.h"
#include "core/mathfns.h"
#include "core/output.h"
#include "linalg/bidiag.h"
#include "linalg/densekern.h"
#include "linalg/densevec.h"
#include "linalg/lu.h"

namespace tavo {

// A column or row whose sum of squares is below this is not reflected.
constexpr double SVDTINY = 1e-40;
// Relative size of a negligible bidiagonal element.
constexpr double SVDEPS = 1e-15;
// Columns that the accumulations of the transformations carry through all
// their reflections at once (svd): 32 columns of 1000 rows are 256 KB, which
// stay in the second-level cache.
constexpr int64_t SVDSTRIP = 32;

// One reflection on the 4 NV columns from x of n rows ld apart, the sums held
// in registers: t(j) = the sum of u[k*us]*x(k, j) over k from k0 up to n-1,
// divided by d where div holds; then x(k, j) = x(k, j) + a[k*as]*t(j) for
// k = 0..n-1.
template <int NV>
static TAVO_INLINE void reflcols(double *x, int64_t ld, int64_t n, const double *a, int64_t as, const double *u,
                                 int64_t us, int64_t k0, bool div, double d) {
    v4d t[NV];
    #pragma GCC unroll 8
    for (int g = 0; g < NV; ++g) t[g] = vsplat(0.0);
    for (int64_t k = k0; k < n; ++k) {
        const v4d uk = vsplat(u[k * us]);
        const double *xk = x + k * ld;
        #pragma GCC unroll 8
        for (int g = 0; g < NV; ++g) t[g] = t[g] + uk * vload(xk + 4 * g);
    }
    if (div) {
        const v4d dv = vsplat(d);
        #pragma GCC unroll 8
        for (int g = 0; g < NV; ++g) t[g] = t[g] / dv;
    }
    for (int64_t k = 0; k < n; ++k) {
        const v4d ak = vsplat(a[k * as]);
        double *xk = x + k * ld;
        #pragma GCC unroll 8
        for (int g = 0; g < NV; ++g) vstore(xk + 4 * g, vload(xk + 4 * g) + ak * t[g]);
    }
}

// The same for one column.
static TAVO_INLINE void reflone(double *x, int64_t ld, int64_t n, const double *a, int64_t as, const double *u,
                                int64_t us, int64_t k0, bool div, double d) {
    double t = 0;
    for (int64_t k = k0; k < n; ++k) t = t + u[k * us] * x[k * ld];
    if (div) t = t / d;
    for (int64_t k = 0; k < n; ++k) x[k * ld] = x[k * ld] + a[k * as] * t;
}

// One reflection as reflcols on the w columns from x (w <= SVDSTRIP): a whole
// strip at once, part of one 4 columns and then one column at a time. Each
// element gets the operations of vecaxpy and vecdiv over whole rows, one
// rounding each, in the same order.
TAVO_VECTOR_FORMS(static, reflstrip,
                  (double *x, int64_t ld, int64_t n, int64_t w, const double *a, int64_t as, const double *u,
                   int64_t us, int64_t k0, bool div, double d),
                  (x, ld, n, w, a, as, u, us, k0, div, d)) {
    if (w == SVDSTRIP) {
        reflcols<SVDSTRIP / 4>(x, ld, n, a, as, u, us, k0, div, d);
        return;
    }
    int64_t j = 0;
    for (; j + 4 <= w; j += 4) reflcols<1>(x + j, ld, n, a, as, u, us, k0, div, d);
    for (; j < w; ++j) reflone(x + j, ld, n, a, as, u, us, k0, div, d);
}

static bool allfinite(const harray *a) {
    const double *x = hslots(a);
    for (int64_t k = 1; k <= hcount(a); ++k)
        if (!std::isfinite(x[k])) return false;
    return true;
}

// Householder reduction of the p-by-q W (p >= q) to bidiagonal form: the
// diagonal to s, the superdiagonal to e (e[1] = 0); returns the largest
// |s[i]| + |e[i]|. t is work of q+1 doubles.
static double bidiagonalise(harray *W, int64_t p, int64_t q, double *s, double *e, double *t) {
    double g = 0, x = 0;
    for (int64_t i = 1; i <= q; ++i) {
        tavopollflags();  // each column costs O(pq): Ctrl-C and terminate are heeded
        int64_t l = i + 1;
        e[i] = g;
        double sigma = 0;
        for (int64_t j = i; j <= p; ++j) sigma = sigma + hel(W, j, i) * hel(W, j, i);
        if (sigma < SVDTINY) {
            g = 0;
        } else {
            double f = hel(W, i, i);
            g = f < 0 ? sqrtTAVO(sigma) : -sqrtTAVO(sigma);
            double h = f * g - sigma;
            hel(W, i, i) = f - g;
            if (l <= q) {
                std::fill(t + l, t + q + 1, 0.0);
                int64_t len = q - l + 1;
                for (int64_t r = i; r <= p; ++r) vecaxpy(len, hrow(W, r)[i], hrow(W, r) + l, t + l);
                vecdiv(len, h, t + l);
                for (int64_t r = i; r <= p; ++r) vecaxpy(len, hrow(W, r)[i], t + l, hrow(W, r) + l);
            }
        }
        s[i] = g;
        sigma = 0;
        for (int64_t j = l; j <= q; ++j) sigma = sigma + hel(W, i, j) * hel(W, i, j);
        if (sigma < SVDTINY) {
            g = 0;
        } else {
            double f = hel(W, i, l);
            g = f < 0 ? sqrtTAVO(sigma) : -sqrtTAVO(sigma);
            double h = f * g - sigma;
            hel(W, i, l) = f - g;
            const double *rowi = hrow(W, i);
            for (int64_t j = l; j <= q; ++j) e[j] = rowi[j] / h;
            // Eight rows at a time, each with its own sum in column order.
            const int64_t len = q - l + 1;
            for (int64_t j = l; j <= p; j += 8) {
                const int cnt = int(std::min<int64_t>(8, p - j + 1));
                const double *rows[8];
                double tt[8];
                for (int d = 0; d < cnt; ++d) rows[d] = hrow(W, j + d) + l;
                rowdots(len, rowi + l, 1, rows, cnt, tt);
                for (int d = 0; d < cnt; ++d) vecaxpy(len, tt[d], e + l, hrow(W, j + d) + l);
            }
        }
        x = std::max(x, std::fabs(s[i]) + std::fabs(e[i]));
    }
    return x;
}

// Columns a panel of the blocked reduction (blockbidiag) takes at a time.
int64_t svdpanel = 16;  // set by tests (1: bidiagonalise alone), read by svd

// The smallest q for which svd reduces W panel by panel (blockbidiag); below
// it the reduction one column at a time is as fast (at order 64 3% faster,
// at 96 15% slower).
constexpr int64_t SVDBLOCKMIN = 96;
// The smallest q for which svd also accumulates the transformations a panel
// at a time (blockaccum) rather than in strips (stripaccum): at order 128
// the panels are 40% slower, from 200 to 300 as fast, at 600 and 1000 4-7%
// faster.
constexpr int64_t SVDWYMIN = 200;

// t[c] = t[c] + u[r*us]*a(r, c) for r = 0..n-1 in that order and c =
// 0..len-1, a(r, c) being a[r*ld + c]: the arithmetic of n vecaxpy calls,
// with four rows to a pass over t.
TAVO_VECTOR_FORMS(static, rowscombine,
                  (int64_t n, int64_t len, const double *a, int64_t ld, const double *u, int64_t us, double *t),
                  (n, len, a, ld, u, us, t)) {
    int64_t r = 0;
    for (; r + 4 <= n; r += 4) {
        const double *a0 = a + r * ld, *a1 = a0 + ld, *a2 = a1 + ld, *a3 = a2 + ld;
        const double u0 = u[r * us], u1 = u[(r + 1) * us], u2 = u[(r + 2) * us], u3 = u[(r + 3) * us];
        const v4d v0 = vsplat(u0), v1 = vsplat(u1), v2 = vsplat(u2), v3 = vsplat(u3);
        int64_t c = 0;
        for (; c + 4 <= len; c += 4) {
            v4d x = vload(t + c);
            x = x + v0 * vload(a0 + c);
            x = x + v1 * vload(a1 + c);
            x = x + v2 * vload(a2 + c);
            x = x + v3 * vload(a3 + c);
            vstore(t + c, x);
        }
        for (; c < len; ++c) t[c] = (((t[c] + u0 * a0[c]) + u1 * a1[c]) + u2 * a2[c]) + u3 * a3[c];
    }
    for (; r < n; ++r) {
        const double *ar = a + r * ld, ur = u[r * us];
        const v4d vr = vsplat(ur);
        int64_t c = 0;
        for (; c + 4 <= len; c += 4) vstore(t + c, vload(t + c) + vr * vload(ar + c));
        for (; c < len; ++c) t[c] = t[c] + ur * ar[c];
    }
}

// The same reduction as bidiagonalise, panel by panel (Dongarra, Sorensen and
// Hammarling 1989; Golub and Van Loan, 4th ed., 5.4.8). Within a panel of nb
// columns the reflections are computed as in bidiagonalise, but the trailing
// matrix is not updated: with u_k the left vectors (as columns of W), y_k the
// rows A'u_k/h_k, v_k the right vectors (as rows of W) and x_k the columns
// Av_k/h'_k of the matrix A as each reflection found it, the current matrix
// is W + sum u_k y_k' + sum x_k v_k', and each step brings only its own
// column and row up to date from these. At the end of the panel one product
// (seqaccum, the inner dimension 2 nb) updates the trailing matrix. So the
// trailing matrix is streamed through memory twice per column (for A'u and
// Av) rather than four times, and half the arithmetic runs as a matrix
// product. Leaves in W, s and e, and returns, what bidiagonalise does; the
// bits differ from it in the last places. t is work of q+1 doubles.
static double blockbidiag(harray *W, int64_t p, int64_t q, int64_t nb, double *s, double *e, double *t) {
    // P(r, k), rows 1..p: u_k in column k and x_k in column nb+k of the
    // current panel; Q(k, c), columns 1..q: y_k in row k and v_k in row nb+k.
    // The rest is 0, as are the column and row of a reflection skipped (sum
    // of squares below SVDTINY), so that P and Q are multiplied whole.
    const int64_t ld = 2 * nb;
    std::vector<double> pv(size_t(p * ld)), qv(size_t(ld * q)), z(static_cast<size_t>(ld)), d(size_t(p + 1));
    auto P = [&pv, ld](int64_t r, int64_t k) -> double & { return pv[size_t((r - 1) * ld + k)]; };
    auto Q = [&qv, q](int64_t k, int64_t c) -> double & { return qv[size_t(k * q + c - 1)]; };
    double x = 0;
    e[1] = 0;
    for (int64_t k0 = 1; k0 <= q; k0 += nb) {
        tavopollflags();  // each panel costs O(pq nb): Ctrl-C and terminate are heeded
        const int64_t k1 = std::min(q, k0 + nb - 1);
        std::fill(&P(k0, 0), pv.data() + pv.size(), 0.0);  // rows and columns before k0 are done with
        for (int64_t k = 0; k < ld; ++k) std::fill(&Q(k, k0), &Q(k, q) + 1, 0.0);
        for (int64_t i = k0; i <= k1; ++i) {
            const int64_t j = i - k0, l = i + 1, len = q - i;
            // Column i, rows i..p, brought up to date.
            if (j > 0) {
                for (int64_t k = 0; k < ld; ++k) z[size_t(k)] = Q(k, i);
                rowsdot(p - i + 1, ld, &P(i, 0), ld, z.data(), d.data());
                for (int64_t r = i; r <= p; ++r) hel(W, r, i) = hel(W, r, i) + d[size_t(r - i)];
            }
            double sigma = 0, g = 0;
            for (int64_t r = i; r <= p; ++r) sigma = sigma + hel(W, r, i) * hel(W, r, i);
            if (sigma >= SVDTINY) {
                double f = hel(W, i, i);
                g = f < 0 ? sqrtTAVO(sigma) : -sqrtTAVO(sigma);
                double h = f * g - sigma;
                hel(W, i, i) = f - g;
                for (int64_t r = i; r <= p; ++r) P(r, j) = hel(W, r, i);
                if (len > 0) {
                    // y = A'u/h over columns l..q, A'u being W'u plus the
                    // panel's earlier terms.
                    std::fill(t + l, t + q + 1, 0.0);
                    rowscombine(p - i + 1, len, hrow(W, i) + l, q, &P(i, j), ld, t + l);
                    std::fill(z.begin(), z.end(), 0.0);
                    rowscombine(p - i + 1, ld, &P(i, 0), ld, &P(i, j), ld, z.data());
                    rowscombine(j, len, &Q(0, l), q, z.data(), 1, t + l);
                    rowscombine(j, len, &Q(nb, l), q, z.data() + nb, 1, t + l);
                    vecdiv(len, h, t + l);
                    std::copy(t + l, t + q + 1, &Q(j, l));
                }
            }
            s[i] = g;
            if (len == 0) {
                x = std::max(x, std::fabs(s[i]) + std::fabs(e[i]));
                continue;
            }
            // Row i, columns l..q, brought up to date, this step's left
            // reflection included.
            double *rowi = hrow(W, i);
            rowscombine(j + 1, len, &Q(0, l), q, &P(i, 0), 1, rowi + l);
            rowscombine(j, len, &Q(nb, l), q, &P(i, nb), 1, rowi + l);
            sigma = 0;
            g = 0;
            for (int64_t c = l; c <= q; ++c) sigma = sigma + rowi[c] * rowi[c];
            if (sigma >= SVDTINY) {
                double f = rowi[l];
                g = f < 0 ? sqrtTAVO(sigma) : -sqrtTAVO(sigma);
                double h = f * g - sigma;
                rowi[l] = f - g;
                // x = Av/h over rows l..p, Av being Wv plus the panel's
                // earlier terms (this step's left reflection included).
                std::fill(z.begin(), z.end(), 0.0);
                rowsdot(j + 1, len, &Q(0, l), q, rowi + l, z.data());
                rowsdot(j, len, &Q(nb, l), q, rowi + l, z.data() + nb);
                const int64_t n = p - i;
                rowsdot(n, len, hrow(W, l) + l, q, rowi + l, d.data());
                for (int64_t r = l; r <= p; ++r) P(r, nb + j) = d[size_t(r - l)];
                rowsdot(n, ld, &P(l, 0), ld, z.data(), d.data());
                for (int64_t r = l; r <= p; ++r) P(r, nb + j) = (P(r, nb + j) + d[size_t(r - l)]) / h;
                std::copy(rowi + l, rowi + q + 1, &Q(nb + j, l));
            }
            e[l] = g;
            x = std::max(x, std::fabs(s[i]) + std::fabs(e[i]));
        }
        // The trailing matrix: W = W + P Q over rows and columns k1+1 on.
        if (k1 < q)
            seqaccum(p - k1, q - k1, ld, &P(k1 + 1, 0), ld, 1, &Q(0, k1 + 1), q, &hel(W, k1 + 1, k1 + 1), q, 0);
    }
    return x;
}

// The accumulations' strips: for the columns of m (q of them) in strips of
// bw from the right, the strip's rows 1..rows are copied into strip, rows
// of bw doubles, body(c0, c1, sel) works on the copy of columns c0..c1
// (sel(r, j) its element (r, j)), and the copy goes back into m.
template <class Body>
static void overstrips(harray *m, int64_t rows, int64_t q, int64_t bw, std::vector<double> &strip, Body body) {
    strip.resize(size_t(rows * bw));
    for (int64_t c1 = q; c1 >= 1; c1 -= bw) {
        const int64_t c0 = std::max<int64_t>(1, c1 - bw + 1), cw = c1 - c0 + 1;
        auto sel = [&strip, bw, c0](int64_t r, int64_t j) -> double & {
            return strip[size_t((r - 1) * bw + (j - c0))];
        };
        for (int64_t r = 1; r <= rows; ++r) std::copy_n(hrow(m, r) + c0, cw, &sel(r, c0));
        body(c0, c1, sel);
        for (int64_t r = 1; r <= rows; ++r) std::copy_n(&sel(r, c0), cw, hrow(m, r) + c0);
    }
}

// The accumulations of the right transformations into V (q-by-q, zero) and
// of the left ones into W, over the vectors, s and e that the reduction left,
// one reflection at a time in strips of columns.
static void stripaccum(harray *w, harray *v, int64_t p, int64_t q, const double *s, const double *e) {
    // Right transformations into V. Reflection i (i < q, e[i+1] not 0)
    // combines rows i+1..q of columns i+1..q, each column on its own, with
    // row i of W as its vector in the sums and column i of V, rows i+1..q,
    // in the updates: that column holds the vector divided by w(i, i+1)
    // e[i+1] from the start of the reflection until it is set to 0 at its
    // end. Nothing touches the column before, so all of these are written
    // first; then the columns go in strips from the right, as those of W
    // below, the columns to a strip's left still holding their vectors.
    const int64_t bw = std::min(q, SVDSTRIP);
    for (int64_t i = 1; i < q; ++i) {
        if (e[i + 1] == 0) continue;
        const double *rowi = hrow(w, i);
        const double den = rowi[i + 1] * e[i + 1];
        for (int64_t j = i + 1; j <= q; ++j) hel(v, j, i) = rowi[j] / den;
    }
    std::vector<double> strip;
    overstrips(v, q, q, bw, strip, [&](int64_t c0, int64_t c1, auto &sel) {
        for (int64_t i = c1; i >= 1; --i) {
            tavopollflags();
            const int64_t l = i + 1, c = std::max(c0, l);
            if (c <= c1 && e[l] != 0) {
                // column i from row l, in the copy or still in V
                const double *vi = i >= c0 ? &sel(l, i) : &hel(v, l, i);
                const int64_t vs = i >= c0 ? bw : q;
                reflstrip(&sel(l, c), bw, q - l + 1, c1 - c + 1, vi, vs, hrow(w, i) + l, 1, 0, false, 0);
            }
            for (int64_t j = c; j <= c1; ++j) sel(i, j) = 0;
            if (i >= c0) {
                for (int64_t j = l; j <= q; ++j) sel(j, i) = 0;
                sel(i, i) = 1;
            }
        }
    });

    // Left transformations, in W itself. Reflection i combines rows i..p of
    // columns i+1..q, each column on its own, with column i as its vector,
    // and then finishes column i. So the columns go in strips from the right,
    // each strip through every reflection that touches it, in order, while
    // the columns to its left, the vectors, are still as the reduction left
    // them. A strip is worked on in a copy with rows of its own width (in W
    // its rows lie q doubles apart: in place, the accumulation of order 1000
    // took 104 ms instead of 73).
    overstrips(w, p, q, bw, strip, [&](int64_t c0, int64_t c1, auto &sel) {
        for (int64_t i = c1; i >= 1; --i) {
            tavopollflags();
            const int64_t c = std::max(c0, i + 1);
            const double g = s[i];
            for (int64_t j = c; j <= c1; ++j) sel(i, j) = 0;
            if (g != 0) {
                if (c <= c1) {
                    // column i from row i, in the copy or still as in W
                    const double *u = i >= c0 ? &sel(i, i) : &hel(w, i, i);
                    const int64_t us = i >= c0 ? bw : q;
                    reflstrip(&sel(i, c), bw, p - i + 1, c1 - c + 1, u, us, u, us, 1, true, u[0] * g);
                }
                if (i >= c0)
                    for (int64_t j = i; j <= p; ++j) sel(j, i) = sel(j, i) / g;
            } else if (i >= c0) {
                for (int64_t j = i; j <= p; ++j) sel(j, i) = 0;
            }
            if (i >= c0) sel(i, i) = sel(i, i) + 1;
        }
    });
}

// C = (I - Y T Y') C for the len-by-N block C (rows ldc apart), where
// I - Y T Y' is the product, in order, of the nb reflections I - tau[j] y_j y_j'
// with y_j the columns of the len-by-nb Y (rows nb apart); a reflection with
// tau 0 is none. T is upper triangular, built column by column as in
// Schreiber and Van Loan, "A storage-efficient WY representation for
// products of Householder transformations", SIAM J. Sci. Stat. Comput. 10
// (1989) 53-57, then applied by wyapply.
static void applywy(double *C, int64_t ldc, int64_t len, int64_t N, const double *Y, int64_t nb, const double *tau,
                    std::vector<double> &work) {
    work.resize(size_t(2 * nb * nb + 2 * nb * N));
    double *G = work.data(), *T = G + nb * nb;
    std::fill_n(G, 2 * nb * nb, 0.0);
    seqaccum(nb, nb, len, Y, 1, nb, Y, nb, G, nb, 0);  // Y'Y
    for (int64_t j = 0; j < nb; ++j) {
        T[j * nb + j] = tau[j];
        if (tau[j] == 0) continue;
        for (int64_t a = 0; a < j; ++a) {
            double x = 0;
            for (int64_t b = a; b < j; ++b) x = x + T[a * nb + b] * G[b * nb + j];
            T[a * nb + j] = -tau[j] * x;
        }
    }
    wyapply(C, ldc, len, N, Y, nb, 1, nb, T, nb, 1, T + nb * nb, T + nb * nb + nb * N);
}

// The reflections k0..k0+nb-1 (those up to k1 only) of the right
// transformation in Y (len = q - k0 rows of nb, from row k0 + 1) and tau.
static void rightpanel(const harray *w, int64_t q, int64_t k0, int64_t k1, int64_t nb, const double *e,
                       std::vector<double> &Y, double *tau) {
    Y.assign(size_t((q - k0) * nb), 0.0);
    for (int64_t i = k0; i < k0 + nb; ++i) {
        const int64_t j = i - k0;
        tau[j] = 0;
        if (i > k1 || i >= q || e[i + 1] == 0) continue;
        const double *rowi = hrow(w, i);
        tau[j] = -1 / (rowi[i + 1] * e[i + 1]);
        for (int64_t c = i + 1; c <= q; ++c) Y[size_t((c - k0 - 1) * nb + j)] = rowi[c];
    }
}

// The same for the left transformation: Y of len = p - k0 + 1 rows, from
// row k0.
static void leftpanel(const harray *w, int64_t p, int64_t k0, int64_t k1, int64_t nb, const double *s,
                      std::vector<double> &Y, double *tau) {
    Y.assign(size_t((p - k0 + 1) * nb), 0.0);
    for (int64_t i = k0; i < k0 + nb; ++i) {
        const int64_t j = i - k0;
        tau[j] = 0;
        if (i > k1 || s[i] == 0) continue;
        tau[j] = -1 / (hel(w, i, i) * s[i]);
        for (int64_t r = i; r <= p; ++r) Y[size_t((r - k0) * nb + j)] = hel(w, r, i);
    }
}

// The right reflections applied to v, panel by panel of nb from the last:
// V = G_1 ... G_(q-1) V. With dense false v starts as the identity, so a
// panel only changes rows and columns from k0+1; with dense true every
// column of rows k0+1 on.
static void rightpanels(const harray *w, harray *v, int64_t q, int64_t nb, const double *e, bool dense) {
    std::vector<double> Y, tau(static_cast<size_t>(nb)), work;
    for (int64_t k0 = (q - 1) / nb * nb + 1; k0 >= 1; k0 -= nb) {
        tavopollflags();
        const int64_t k1 = std::min(q, k0 + nb - 1), len = q - k0, c0 = dense ? 1 : k0 + 1;
        if (len <= 0) continue;
        rightpanel(w, q, k0, k1, nb, e, Y, tau.data());
        applywy(&hel(v, k0 + 1, c0), q, len, q - c0 + 1, Y.data(), nb, tau.data(), work);
    }
}

// The left reflections applied to u (p-by-q), panel by panel of nb from the
// last: U = H_1 ... H_q U. With u the work matrix w itself U is formed there
// from the first q columns of the identity, each panel's vectors read before
// its rows and columns become those of the identity, and a panel only
// changes columns from k0; otherwise u is dense and every column of rows k0
// on changes.
static void leftpanels(const harray *w, harray *u, int64_t p, int64_t q, int64_t nb, const double *s) {
    const bool inplace = u == w;
    std::vector<double> Y, tau(static_cast<size_t>(nb)), work;
    for (int64_t k0 = (q - 1) / nb * nb + 1; k0 >= 1; k0 -= nb) {
        tavopollflags();
        const int64_t k1 = std::min(q, k0 + nb - 1), len = p - k0 + 1, c0 = inplace ? k0 : 1;
        leftpanel(w, p, k0, k1, nb, s, Y, tau.data());
        if (inplace)
            for (int64_t r = k0; r <= p; ++r) {
                double *row = hrow(u, r);
                for (int64_t c = k0; c <= k1; ++c) row[c] = r == c ? 1 : 0;
                if (r <= k1) std::fill(row + k1 + 1, row + q + 1, 0.0);
            }
        applywy(&hel(u, k0, c0), q, len, q - c0 + 1, Y.data(), nb, tau.data(), work);
    }
}

// The accumulations as stripaccum, over what either reduction left, the
// reflections of each of its panels of nb applied together (applywy), the
// panels from the right: V = G_1 G_2 ... G_(q-1) and, in W, U = H_1 H_2 ...
// H_q times the first q columns of the identity. Before the reflections of
// panel k0..k1 the product of the later ones is the identity in rows and
// columns up to k1 (k1+1 for V), so only rows and columns from k0 (k0+1)
// change. Reflection i of H is I + u u'/h with u column i of W from row i
// and h = w(i, i) s[i], of G the same with row i of W from column i+1 and
// h = w(i, i+1) e[i+1]; s[i] (e[i+1]) 0 means none. The right vectors are
// all read before the left accumulation overwrites them.
static void blockaccum(harray *w, harray *v, int64_t p, int64_t q, int64_t nb, const double *s, const double *e) {
    for (int64_t i = 1; i <= q; ++i) hel(v, i, i) = 1;
    rightpanels(w, v, q, nb, e, false);
    leftpanels(w, w, p, q, nb, s);
}

// The smallest q for which svd takes the bidiagonal matrix's decomposition by
// divide and conquer (bidiagdc) and applies the reduction's reflections to
// its vectors (at order 250 it takes 12.7 ms where the QR sweeps take 16.4,
// at 1000 about 0.37 s instead of 0.55; at 200 the sweeps are as fast);
// set by tests.
int64_t svddcmin = 250;

// Reflections of the reduction applied together after divide and conquer:
// at order 1000, 32 took 352 ms for the whole decomposition, 16 357 and 64
// 380.
constexpr int64_t SVDAPPLYNB = 32;

// After the reduction of W (p-by-q) to the bidiagonal matrix of s and e:
// the bidiagonal matrix by divide and conquer, B = Q S P', then U = H_1 ...
// H_q [Q; 0], which replaces W, and V = G_1 ... G_(q-1) P in v, the
// reflections applied to the dense Q and P a panel at a time from the last.
// s gets the singular values, descending, and the columns of U and V follow.
// Returns as bidiagdc: -1, with W, v, s and e as they were, when the memory
// for U and the work is not there, which the QR sweeps do without.
static int dcvectors(harrayptr &W, harray *v, int64_t p, int64_t q, double *s, const double *e, double eps) {
    harray *w = W.get();
    std::vector<double> d(s + 1, s + q + 1), f(static_cast<size_t>(std::max<int64_t>(q - 1, 0))),
        sigma(static_cast<size_t>(q));
    for (int64_t t = 0; t + 1 < q; ++t) f[size_t(t)] = e[t + 2];
    // U, p by q and zero, allocated quietly
    harrayptr U(static_cast<harray *>(xalloc(-(p * q + 1), sizeof(double))));
    if (!U) return -1;
    U->rows = int32_t(p);
    U->cols = int32_t(q);
    const int done = bidiagdc(q, d.data(), f.data(), eps, sigma.data(), hslots(U.get()) + 1, hslots(v) + 1);
    if (done <= 0) return done;
    rightpanels(w, v, q, SVDAPPLYNB, e, true);
    leftpanels(w, U.get(), p, q, SVDAPPLYNB, s);
    for (int64_t i = 1; i <= q; ++i) s[i] = sigma[size_t(q - i)];
    for (harray *m : {U.get(), v})
        for (int64_t i = 1; i <= m->rows; ++i) std::reverse(hrow(m, i) + 1, hrow(m, i) + q + 1);
    W = std::move(U);
    return 1;
}

// The end of svd: the singular values scaled back by 2^e, those below
// RANKTOL times the largest set to 0, and s, U and V handed out (U = W and V = V, or the other way round for a
// decomposition of the transpose).
static int svdout(harrayptr &S, harrayptr &W, harrayptr &V, bool tr, int e, harray **sout, harray **uout,
                  harray **vout) {
    double *s = hslots(S.get());
    const int64_t q = S->rows;
    scaleexp(S.get(), e);
    double smax = 0;
    for (int64_t i = 1; i <= q; ++i) smax = std::max(smax, s[i]);
    for (int64_t i = 1; i <= q; ++i)
        if (s[i] < RANKTOL * smax) s[i] = 0.0;
    *sout = S.release();
    *uout = (tr ? V : W).release();
    *vout = (tr ? W : V).release();
    return 1;
}

int svd(const harray *a, harray **sout, harray **uout, harray **vout) {
    if (!allfinite(a)) return 0;
    int64_t m = a->rows, n = a->cols;
    bool tr = m < n;
    int64_t p = tr ? n : m, q = tr ? m : n;
    harrayptr W = harrayptr(tr ? _transf(a) : copyharray(a));
    // The work copy scaled to a largest element in [0.5, 1): the constants
    // SVDTINY and SVDEPS x are then relative to the matrix, and no sum of
    // squares overflows (3E200) or underflows (1E-170, where RANK was 0 and
    // the pseudo-inverse the zero matrix); tests/e2e/matrix/rangeends.do.
    const int ex = rangeexp(W.get());
    scaleexp(W.get(), -ex);
    harrayptr V = harrayptr(allocharray(q, q));
    harrayptr S = harrayptr(allocharray(q, 1));
    std::vector<double> e(q + 2), t(q + 2);
    double *s = hslots(S.get());
    harray *w = W.get(), *v = V.get();

    const bool panels = svdpanel > 1 && q >= SVDBLOCKMIN;
    double x = panels ? blockbidiag(w, p, q, svdpanel, s, e.data(), t.data())
                      : bidiagonalise(w, p, q, s, e.data(), t.data());
    if (q >= svddcmin) {
        const int done = dcvectors(W, v, p, q, s, e.data(), SVDEPS * x);
        if (done == 0) return 0;
        if (done > 0) return svdout(S, W, V, tr, ex, sout, uout, vout);
        // without the memory for divide and conquer: the QR sweeps
    }
    if (panels && q >= SVDWYMIN)
        blockaccum(w, v, p, q, svdpanel, s, e.data());
    else
        stripaccum(w, v, p, q, s, e.data());

    // Diagonalisation on the transposes: column j of W is row j of WT.
    // Square matrices are transposed in place, without fresh memory.
    squaretranspose(v);
    harrayptr VT = std::move(V);
    harrayptr WT;
    if (p == q) {
        squaretranspose(w);
        WT = std::move(W);
    } else {
        WT = harrayptr(_transf(w));
        W.reset();
    }
    // The rotations go to a queue per matrix (0-based rows of p and q
    // elements); nothing in the iteration reads WT or VT, which are complete
    // once the queues are flushed after it.
    sweepqueue wq{hslots(WT.get()) + 1, p, true}, vq{hslots(VT.get()) + 1, q, false};
    if (!bidiagqr(s, e.data(), q, SVDEPS * x, wq, vq)) return 0;
    vq.flush();
    wq.flush();

    harrayptr Wf, Vf;  // p-by-q, q-by-q
    if (p == q) {
        squaretranspose(WT.get());
        Wf = std::move(WT);
    } else {
        Wf = harrayptr(_transf(WT.get()));
    }
    squaretranspose(VT.get());
    Vf = std::move(VT);
    return svdout(S, Wf, Vf, tr, ex, sout, uout, vout);
}

// The three results of one successful decomposition, freed together.
struct svdparts {
    harrayptr s{}, u{}, v{};
    bool run(const harray *a) {
        harray *ps, *pu, *pv;
        if (!svd(a, &ps, &pu, &pv)) return false;
        s.reset(ps);
        u.reset(pu);
        v.reset(pv);
        return true;
    }
};

harray *_svdf(const harray *a) {
    int64_t m = a->rows, n = a->cols, k = std::min(m, n);
    svdparts d;
    if (!d.run(a)) error("SVD failed to converge");
    const double *s = hslots(d.s.get());
    // Insertion into descending order; an element goes after every earlier
    // one that is greater or equal, so equal values keep their order.
    std::vector<double> val(k + 1);
    std::vector<int64_t> perm(k + 1);
    for (int64_t i = 1; i <= k; ++i) {
        double xv = s[i];
        int64_t j = i - 1;
        while (j >= 1 && val[j] < xv) {
            val[j + 1] = val[j];
            perm[j + 1] = perm[j];
            --j;
        }
        val[j + 1] = xv;
        perm[j + 1] = i;
    }
    harray *r = allocharray(m + n + 1, k);
    for (int64_t j = 1; j <= k; ++j) hel(r, 1, j) = val[j];
    for (int64_t i = 1; i <= m; ++i) {
        const double *ui = hrow(d.u.get(), i);
        double *ri = hrow(r, 1 + i);
        for (int64_t j = 1; j <= k; ++j) ri[j] = ui[perm[j]];
    }
    for (int64_t i = 1; i <= n; ++i) {
        const double *vi = hrow(d.v.get(), i);
        double *ri = hrow(r, m + 1 + i);
        for (int64_t j = 1; j <= k; ++j) ri[j] = vi[perm[j]];
    }
    return r;
}

double rank(const harray *a) {
    svdparts d;
    if (!d.run(a)) error("svd failed in RANK");
    int64_t cnt = 0;
    for (int64_t i = 1; i <= d.s->rows; ++i)
        if (hslots(d.s.get())[i] != 0.0) ++cnt;
    return double(cnt);
}

double cond(const harray *a) {
    svdparts d;
    if (!d.run(a)) error("COND: svd analysis failed to converge");
    double smax = 0, smin = std::numeric_limits<double>::max();
    bool zero = false;
    for (int64_t i = 1; i <= d.s->rows; ++i) {
        double x = hslots(d.s.get())[i];
        smax = std::max(smax, x);
        if (x > 0) smin = std::min(smin, x);
        if (x == 0.0) zero = true;
    }
    if (zero) warning("a singular value is 0.0: the strict condition number is infinite");
    return smax / smin;
}

double mnorm(const harray *a, double k) {
    // The kind is ceil(max(k, 0)); every kind above 2 is the row-sum norm, so
    // large k need no integer conversion.
    double kk = std::ceil(std::fmax(k, 0.0));
    int kind = kk > 3 ? 3 : int(kk);
    int64_t m = a->rows, n = a->cols;
    double r = 0;
    if (kind == 0) {
        r = scalednorm(hslots(a) + 1, hcount(a), 1);
    } else if (kind == 1) {
        std::vector<double> cs(n + 1);
        for (int64_t i = 1; i <= m; ++i) {
            const double *row = hrow(a, i);
            for (int64_t j = 1; j <= n; ++j) cs[j] = cs[j] + std::fabs(row[j]);
        }
        for (int64_t j = 1; j <= n; ++j) r = std::max(r, cs[j]);
    } else if (kind == 2) {
        svdparts d;
        if (!d.run(a)) error("MNORM: svd failed to converge");
        for (int64_t i = 1; i <= d.s->rows; ++i) r = std::max(r, hslots(d.s.get())[i]);
    } else {
        for (int64_t i = 1; i <= m; ++i) {
            const double *row = hrow(a, i);
            double rs = 0;
            for (int64_t j = 1; j <= n; ++j) rs = rs + std::fabs(row[j]);
            r = std::max(r, rs);
        }
    }
    return r;
}

harray *pinv(const harray *a) {
    int64_t m = a->rows, n = a->cols, k = std::min(m, n);
    svdparts d;
    if (!d.run(a)) error("INV used svd, which failed");
    // T = diag(w) U', w the reciprocals of the non-zero singular values.
    std::vector<double> T(size_t(k * m) + 1);
    const double *s = hslots(d.s.get());
    for (int64_t j = 1; j <= m; ++j) {
        const double *uj = hrow(d.u.get(), j);
        for (int64_t i = 1; i <= k; ++i) {
            double w = s[i] != 0.0 ? 1 / s[i] : 0.0;
            T[(i - 1) * m + (j - 1)] = uj[i] * w;
        }
    }
    harray *r = allocharray(n, m);
    seqaccum(n, m, k, hslots(d.v.get()) + 1, k, 1, T.data(), m, hslots(r) + 1, m, 0);
    return r;
}

}  // namespace tavo
