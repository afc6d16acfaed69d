// The dense square solver: Gaussian elimination with partial pivoting by rows
// (decomp), substitution (solve, solvemany), and inv, determ, lineqp, _lineqf,
// _invf and _transf built on them.
//
// Method: Gaussian elimination with partial pivoting in the storage scheme of
// LINPACK's DGEFA/DGESL (Dongarra, Bunch, Moler and Stewart, LINPACK Users'
// Guide, SIAM 1979): negated multipliers kept in the row order of their step,
// pivots and a status word in one vector; Golub and Van Loan, Matrix
// Computations, 4th ed., algorithm 3.4.1. The factorisation is computed in
// panels of LUPANEL columns whose updates of the columns to their right are
// delayed and then applied row by row (the right-looking blocked form of
// section 3.2.11); every element still receives its updates one by one in the
// order of the steps, so the factors are bit for bit those of the unblocked
// elimination. Several right-hand sides are solved together the same way.
// Singularity is an exactly zero pivot; there is no tolerance and no
// refinement. Scaling only at the ends of the range: INV and LINEQ factor a
// matrix near the largest or the smallest double scaled by a power of 2
// (FACTORSCALE, core/pow2scale.h), and solve again with a scaled substitution a column whose
// solution leaves the doubles, so that it gives MAXPOS with its sign after
// an overflow report and never a NaN from inf - inf or 0 * inf
// (tests/e2e/matrix/overflow_linalg.do).
//
// Accuracy (tests/linalg/lu_test.cpp against NumPy/SciPy tables; random,
// Hilbert and Pascal matrices of orders 1, 2, 10 and 100): the residual
// ||A x - b|| / (||A|| ||x||) stays below 0.09 n eps (max norms, all cases,
// cond up to 7e59); where cond(A) < 1e12 the solution is within
// 0.04 n eps cond(A) of NumPy's, ||A inv(A) - I|| below 0.1 n eps cond(A), and
// log|det| within n eps cond(A) of slogdet.
//
// Errors: "INV: numerically singular matrix", "LINEQ: numerically singular
// matrix", the shape errors of INV, DET and LINEQ; allocation failures are
// reported by the allocation routines.
#include "linalg/lu.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "core/exitsig.h"
#include "core/output.h"
#include "core/routecount.h"
#include "linalg/densekern.h"
#include "linalg/svd.h"

namespace tavo {

#ifdef TAVO_ROUTECOUNTS
int64_t luroutes[LUROUTES];  // counted here, read and cleared by the tests
#endif

// Columns factored together before the columns to their right are updated;
// also the height of the row blocks of solvemany.
constexpr int64_t LUPANEL = 32;
constexpr int64_t SOLVEBLOCK = 64;

// Brings columns c0..n up to date with the steps k0..kend of a panel: their
// row exchanges in step order, then the rows k0..kend of U, then every row
// below kend. lp holds the panel's multipliers in the row order reached at
// step kend (the multiplier of step k for row i at lp[i*LUPANEL + k - k0]).
static void lupending(harray *a, int64_t n, const int32_t *ipvt, int64_t k0, int64_t kend, int64_t c0,
                      const double *lp) {
    int64_t nc = n - c0 + 1;
    if (nc <= 0 || kend < k0) return;
    for (int64_t k = k0; k <= kend; ++k) {
        int64_t m = ipvt[k];
        if (m != k) std::swap_ranges(&hel(a, k, c0), &hel(a, k, c0) + nc, &hel(a, m, c0));
    }
    for (int64_t k = k0 + 1; k <= kend; ++k)
        seqaccum(1, nc, k - k0, lp + k * LUPANEL, LUPANEL, 1, &hel(a, k0, c0), n, &hel(a, k, c0), n, 0);
    if (kend < n)
        seqaccum(n - kend, nc, kend - k0 + 1, lp + (kend + 1) * LUPANEL, LUPANEL, 1, &hel(a, k0, c0), n,
                 &hel(a, kend + 1, c0), n, 0);
}

void decomp(harray *a, int32_t n, int32_t *ipvt) {
    if (n <= 0) {
        ipvt[0] = 0;
        return;
    }
    ipvt[n] = 1;
    std::vector<double> lp((int64_t(n) + 1) * LUPANEL);
    for (int64_t k0 = 1; k0 <= n - 1; k0 += LUPANEL) {
        int64_t k1 = std::min<int64_t>(k0 + LUPANEL - 1, n - 1);
        for (int64_t k = k0; k <= k1; ++k) {
            int64_t m = k;
            double p = hel(a, k, k);
            for (int64_t i = k + 1; i <= n; ++i)
                if (std::fabs(hel(a, i, k)) > std::fabs(p)) {
                    m = i;
                    p = hel(a, i, k);
                }
            ipvt[k] = int32_t(m);
            if (m != k) {
                ipvt[n] = 3 - ipvt[n];
                std::swap_ranges(&hel(a, k, k), &hel(a, k, k1) + 1, &hel(a, m, k));
                std::swap_ranges(&lp[k * LUPANEL], &lp[k * LUPANEL] + LUPANEL, &lp[m * LUPANEL]);
            }
            if (p == 0.0) {
                ipvt[n] = 0;
                lupending(a, n, ipvt, k0, k - 1, k1 + 1, lp.data());
                return;
            }
            const double *rowk = hrow(a, k);
            for (int64_t i = k + 1; i <= n; ++i) {
                double *rowi = hrow(a, i);
                double t = rowi[k] / (-p);
                rowi[k] = t;
                lp[i * LUPANEL + (k - k0)] = t;
                vecaxpy(k1 - k, t, rowk + k + 1, rowi + k + 1);
            }
        }
        lupending(a, n, ipvt, k0, k1, k1 + 1, lp.data());
        tavopoll();
    }
    if (hel(a, n, n) == 0.0) ipvt[n] = 0;
}

// The substitutions of solve on b (1-based). SCALED: for a solution that
// leaves the doubles, b is worked on scaled by a power of 2 and the scale is
// put back at the end. Pivots near 1E-310 give 1E310 for 1, and the plain
// substitution then forms 0 * inf or inf - inf, a NaN where the value is 0
// or lies beyond the doubles. Scaled, every solved value is kept below big
// by scaling the whole vector down by a power of 2 whenever the next value
// would pass it (as LAPACK's DLATRS does), so that no sum of products can
// overflow; a value beyond the doubles becomes an infinity with its sign,
// reported as an overflow, a value that fits is exact up to the rounding of
// the substitution, and values below 2^-1022 of the largest are lost. big is
// the largest double over 4 n max(1, max |U(i, k)|).
// (tests/e2e/matrix/overflow_linalg.do)
template <bool SCALED>
static void substitute(const harray *a, int64_t n, const int32_t *ipvt, double *b, double big) {
    int e = 0, ebig = 0;
    if constexpr (SCALED) {
        e = rangeexp(b + 1, n, 1);
        scaleexp(b + 1, n, 1, -e);
        ebig = std::ilogb(big);
    }
    auto shrink = [&](int by) {
        scaleexp(b + 1, n, 1, -by);
        e += by;
    };
    // Forward, L unit lower with |L(i, k)| <= 1: scaled, |b| stays below
    // 1 + n big.
    for (int64_t k = 1; k <= n - 1; ++k) {
        std::swap(b[ipvt[k]], b[k]);
        if constexpr (SCALED)
            if (std::fabs(b[k]) > big) shrink(std::ilogb(b[k]) - ebig + 1);
        double t = b[k];
        if (t != 0.0)
            for (int64_t i = k + 1; i <= n; ++i) b[i] = b[i] + hel(a, i, k) * t;
    }
    // Back substitution by rows: b[i] receives the terms of k = n, n-1, ...,
    // i+1 in that order, as the column sweep gives them, then the division.
    // Scaled, each solved value is at most big, so |acc| stays below half
    // the largest double.
    for (int64_t i = n; i >= 1; --i) {
        const double *row = hrow(a, i);
        double acc = b[i];
        for (int64_t k = n; k > i; --k)
            if (b[k] != 0.0) acc = acc - row[k] * b[k];
        if constexpr (SCALED) {
            const int by = acc != 0.0 ? std::ilogb(acc) - std::ilogb(row[i]) - ebig + 2 : 0;
            if (by > 0) {
                TAVO_ROUTE(luroutes, LUSHRINKBACK);
                shrink(by);
                acc = std::ldexp(acc, -by);
            }
            if ((i & 63) == 0) tavopoll();
        }
        b[i] = acc / row[i];
    }
    if constexpr (SCALED) scaleexp(b + 1, n, 1, e);
}

void solve(const harray *a, int32_t n, const int32_t *ipvt, double *b) { substitute<false>(a, n, ipvt, b, 0); }

// Moves the multipliers of each step to the rows where the later exchanges
// take them (the exchange of step k applied to columns 1..k-1), so that all
// exchanges of a right-hand side can be done first. f keeps U. back: moves
// them back to the rows of their steps, undoing the move.
static void permutemultipliers(harray *f, int64_t n, const int32_t *ipvt, bool back = false) {
    for (int64_t j = 2; j <= n - 1; ++j) {
        const int64_t k = back ? n + 1 - j : j;
        if (ipvt[k] != k) std::swap_ranges(hrow(f, k) + 1, hrow(f, k) + k, hrow(f, ipvt[k]) + 1);
    }
}

// Solves A X = B for the p columns of b with the factors of f after
// permutemultipliers: exchanges, then forward and back substitution by row
// blocks.
static void solvepermuted(const harray *f, int64_t n, const int32_t *ipvt, harray *b) {
    int64_t p = b->cols;
    const double *L = hslots(f) + 1;  // row i (1-based) at L + (i-1)*n
    double *B = hslots(b) + 1;        // row i (1-based) at B + (i-1)*p
    for (int64_t k = 1; k <= n - 1; ++k)
        if (ipvt[k] != k) std::swap_ranges(B + (k - 1) * p, B + k * p, B + (ipvt[k] - 1) * p);
    // Forward: row i gets the terms of k = 1..i-1 in order; a term whose
    // right-hand element is 0.0 is left out as the column sweep leaves it out.
    for (int64_t i0 = 1; i0 <= n; i0 += SOLVEBLOCK) {
        int64_t i1 = std::min(n, i0 + SOLVEBLOCK - 1);
        seqaccum(i1 - i0 + 1, p, i0 - 1, L + (i0 - 1) * n, n, 1, B, p, B + (i0 - 1) * p, p, SEQSKIP);
        for (int64_t i = i0 + 1; i <= i1; ++i)
            seqaccum(1, p, i - i0, L + (i - 1) * n + (i0 - 1), n, 1, B + (i0 - 1) * p, p, B + (i - 1) * p, p,
                     SEQSKIP);
        tavopoll();
    }
    // Backward: row i gets the terms of k = n down to i+1, then the division.
    for (int64_t i1 = n; i1 >= 1; i1 -= SOLVEBLOCK) {
        int64_t i0 = std::max<int64_t>(1, i1 - SOLVEBLOCK + 1);
        seqaccum(i1 - i0 + 1, p, n - i1, hrow(f, i0) + n, n, -1, B + (n - 1) * p, -p, B + (i0 - 1) * p, p,
                 SEQSUB | SEQSKIP);
        for (int64_t i = i1; i >= i0; --i) {
            double *row = B + (i - 1) * p;
            seqaccum(1, p, i1 - i, hrow(f, i) + i1, n, -1, B + (i1 - 1) * p, -p, row, p, SEQSUB | SEQSKIP);
            vecdiv(p, hel(f, i, i), row);
        }
        tavopoll();
    }
}

void solvemany(const harray *a, int32_t n, const int32_t *ipvt, harray *b) {
    int64_t p = b->cols;
    if (n <= 0 || p <= 0) return;
    if (p == 1) {
        solve(a, n, ipvt, hslots(b));
        return;
    }
    harrayptr f = harrayptr(copyharray(a));
    permutemultipliers(f.get(), n, ipvt);
    solvepermuted(f.get(), n, ipvt, b);
}

// Factors the scratch copy f and solves for every column of b; the
// multipliers are rearranged in f itself. b0 holds the right-hand sides
// (the identity when null), kept to solve again, column by column with the
// scaled substitution, a column whose solution has left the doubles. 0 when
// f is exactly singular.
static int lineqscratch(harray *f, harray *b, const harray *b0) {
    int32_t n = f->rows;
    // A matrix near the largest double (or the smallest) is factored scaled
    // by a power of 2 (FACTORSCALE), which gives the same digits: unscaled,
    // the elimination of 1.7E308 ((1, 1), (-1, 1)) formed 3.4E308 and its
    // inverse came out as 0.59E-308 and three zeros, without a report.
    const int shift = pow2shift(rangeexp(f), FACTORSCALE);
    scaleexp(f, shift);
    std::vector<int32_t> ipvt(size_t(n) + 1);
    decomp(f, n, ipvt.data());
    if (ipvt[n] == 0) return 0;
    if (b->cols == 1) {
        solve(f, n, ipvt.data(), hslots(b));
    } else if (b->cols > 1) {
        permutemultipliers(f, n, ipvt.data());
        solvepermuted(f, n, ipvt.data(), b);
    }
    const int64_t p = b->cols;
    bool permuted = p > 1;
    double big = 0;
    std::vector<double> x(size_t(n) + 1);
    for (int64_t j = 1; j <= p; ++j) {
        bool finite = true;
        for (int64_t i = 1; i <= n && finite; ++i) finite = std::isfinite(hel(b, i, j));
        if (finite) continue;
        if (permuted) {
            permutemultipliers(f, n, ipvt.data(), true);
            permuted = false;
        }
        if (big == 0) {
            double umax = 1;
            for (int64_t i = 1; i <= n; ++i)
                for (int64_t k = i; k <= n; ++k) umax = std::max(umax, std::fabs(hel(f, i, k)));
            big = std::numeric_limits<double>::max() / (4.0 * double(n)) / umax;
        }
        TAVO_ROUTE(luroutes, LURESOLVED);
        for (int64_t i = 1; i <= n; ++i) x[i] = b0 ? hel(b0, i, j) : double(i == j);
        substitute<true>(f, n, ipvt.data(), x.data(), big);
        for (int64_t i = 1; i <= n; ++i) hel(b, i, j) = x[i];
    }
    scaleexp(b, shift);
    return 1;
}

harray *inv(const harray *a) {
    if (a->rows != a->cols) shapeerr("INV");
    int32_t n = a->rows;
    harrayptr f = harrayptr(copyharray(a));
    harrayptr r = harrayptr(allocharray(n, n));
    for (int64_t i = 1; i <= n; ++i) hel(r.get(), i, i) = 1.0;
    if (!lineqscratch(f.get(), r.get(), nullptr)) error("INV: numerically singular matrix");
    return r.release();
}

double determ(const harray *a) {
    if (a->rows != a->cols) shapeerr("DET");
    int32_t n = a->rows;
    harrayptr f = harrayptr(copyharray(a));
    std::vector<int32_t> ipvt(size_t(n) + 1);
    decomp(f.get(), n, ipvt.data());
    if (ipvt[n] == 0) return 0.0;
    double d = ipvt[n] == 2 ? -1.0 : 1.0;
    for (int64_t k = 1; k <= n; ++k) d = d * hel(f.get(), k, k);
    return d;
}

int lineqp(harray *a, harray *b) {
    int32_t n = a->rows;
    if (a->cols != n || b->rows != n) shapeerr("LINEQ");
    std::vector<int32_t> ipvt(size_t(n) + 1);
    decomp(a, n, ipvt.data());
    if (ipvt[n] == 0) return 0;
    solvemany(a, n, ipvt.data(), b);
    return 1;
}

harray *_lineqf(const harray *a, const harray *b) {
    if (a->rows != a->cols || a->rows != b->rows) shapeerr("LINEQ");
    harrayptr x = harrayptr(copyharray(b));
    harrayptr f = harrayptr(copyharray(a));
    if (!lineqscratch(f.get(), x.get(), b)) error("LINEQ: numerically singular matrix");
    return x.release();
}

harray *_invf(int16_t mode, const harray *a) {
    if (mode == 0) {
        if (a->rows != a->cols) shapeerr("INV");
        return inv(a);
    }
    return pinv(a);
}

harray *_transf(const harray *a) {
    harray *t = allocharray(a->cols, a->rows);
    blocktranspose(hslots(t) + 1, a->rows, hslots(a) + 1, a->cols, a->rows, a->cols);
    return t;
}

}  // namespace tavo
