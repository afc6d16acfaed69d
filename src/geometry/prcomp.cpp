// Principal components (PRCOMP) and their symmetric eigen-solver: diag2
// reduces the matrix to tridiagonal form, sym diagonalises that by QR sweeps.
//
// Method: Householder's reduction of the lower triangle to tridiagonal form,
// the reflections accumulated into V, then QR sweeps with an explicit shift
// on each unreduced block: the shifted block is factored by plane rotations
// and multiplied back in the reverse order, the rotations accumulated into V
// (Golub and Van Loan, Matrix Computations, 4th ed., 8.3.1 and 8.3.3; J. G.
// F. Francis, Computer Journal 4, 1961). The block's last element is taken
// as converged when its coupling is at most 1e-9 times the largest row sum
// of the tridiagonal matrix. The shift is d_l + e_{l-1}/2 when d_l has
// settled since the last sweep or the block is 2 by 2, else none.
//
// Accuracy (tests/geometry/prcomp_test.cpp against numpy.linalg.eigh,
// symmetric matrices of orders 1 to 40, definite and indefinite, with a
// repeated eigenvalue and with eigenvalues 1e-10 apart): the threshold of
// 1e-9 of the norm bounds the residuals |A v - lambda v| (measured: 7.1e-10
// of the largest eigenvalue in magnitude) and the vectors' errors by that
// over the gap to the nearest other eigenvalue (measured: 6e-10 times
// max |lambda| / gap; 3.7e-11 for [[2, 1], [1, 2]]); the eigenvalues within
// 6.7e-12 of the largest; the vectors orthonormal to 2.7e-15.
//
// PRCOMP solves the matrix scaled by a power of 2 to a largest element in
// [0.5, 1) and scales the eigenvalues back, so that matrices near 1E200 or
// 1E-170 are solved as those near 1 (tests/geometry/prcomp_test.cpp).
//
// Errors: the shape error of PRCOMP for a matrix that is not square;
// "PRCOMP: argument out of range" for elements that are not finite numbers
// (and in sym, for a reduction that overflows: a coupling that is not a
// number never meets the threshold); "PRCOMP: no convergence after %lld QR sweeps"
// when the sweeps exceed 30 per eigenvalue, a bound of ours: the sweeps of the
// algorithm as published have none.
#include <cmath>
#include <utility>
#include <vector>

#include "core/output.h"
#include "geometry/cluster.h"
#include "linalg/densekern.h"
#include "linalg/sort.h"
#include "linalg/workpoll.h"

namespace tavo {

// A coupling of the tridiagonal matrix counts as zero at this fraction of
// its norm.
constexpr double SYMEPS = 1e-9;
// QR sweeps allowed per eigenvalue before sym gives up.
constexpr int64_t SYMSWEEPS = 30;

// Householder reduction of w (its lower triangle) to the tridiagonal matrix
// of diagonal d[1..n] and couplings e[1..n-1] (e[i] couples rows i and i+1),
// accumulating the reflections into v, which holds the identity on entry.
// Returns the norm: the largest row sum of the tridiagonal matrix.
static double diag2(int64_t n, harray *w, double *d, double *e, harray *v) {
    auto W = [w](int64_t r, int64_t c) -> double & { return hel(w, r, c); };
    auto V = [v](int64_t r, int64_t c) -> double & { return hel(v, r, c); };
    if (n == 1) {
        d[1] = W(1, 1);
        return std::fabs(d[1]);
    }
    std::vector<double> p(size_t(n) + 1);
    double norm = 0, g = 0;
    workpoll poll{"PRCOMP"};
    for (int64_t i = 1; i <= n - 2; ++i) {
        poll.add((n - i + 1) * (2 * n + 1));
        d[i] = W(i, i);
        double sigma = 0;
        for (int64_t r = i + 1; r <= n; ++r) sigma += W(r, i) * W(r, i);
        norm = std::fmax(norm, std::fabs(d[i]) + g + std::sqrt(sigma));
        g = std::sqrt(sigma);
        const double a = W(i + 1, i);
        e[i] = a >= 0 ? -g : g;
        if (sigma == 0) continue;
        const double h = 1 / (sigma - a * e[i]);
        W(i + 1, i) = a - e[i];
        // u is column i below the diagonal
        for (int64_t r = i + 1; r <= n; ++r) {
            double s = 0;
            for (int64_t c = i + 1; c <= r; ++c) s += W(r, c) * W(c, i);
            for (int64_t c = r + 1; c <= n; ++c) s += W(c, r) * W(c, i);
            p[r] = h * s;
        }
        double kappa = 0;
        for (int64_t r = i + 1; r <= n; ++r) kappa += W(r, i) * p[r];
        for (int64_t r = i + 1; r <= n; ++r) p[r] -= W(r, i) * h * 0.5 * kappa;
        for (int64_t r = i + 1; r <= n; ++r)
            for (int64_t c = i + 1; c <= r; ++c) W(r, c) -= W(r, i) * p[c] + p[r] * W(c, i);
        // row 1 of v stays (1, 0, ..., 0) under these reflections
        for (int64_t r = 2; r <= n; ++r) {
            double t = 0;
            for (int64_t c = i + 1; c <= n; ++c) t += V(r, c) * W(c, i);
            t *= h;
            for (int64_t c = i + 1; c <= n; ++c) V(r, c) -= t * W(c, i);
        }
    }
    d[n - 1] = W(n - 1, n - 1);
    d[n] = W(n, n);
    e[n - 1] = W(n, n - 1);
    norm = std::fmax(norm, std::fabs(d[n - 1]) + g + std::fabs(e[n - 1]));
    return std::fmax(norm, std::fabs(d[n]) + std::fabs(e[n - 1]));
}

void sym(int64_t n, harray *w, harray *v, int64_t maxsweeps) {
    for (int64_t r = 1; r <= n; ++r)
        for (int64_t c = 1; c <= n; ++c) hel(v, r, c) = r == c ? 1 : 0;
    if (n == 0) return;
    // d and e, and the rotations of a sweep: cosines, sines and the second
    // superdiagonal t of its triangular factor; e[n] couples nothing
    std::vector<double> d(size_t(n) + 1), e(size_t(n) + 1, 0.0), cs(size_t(n) + 1), sn(size_t(n) + 1),
        t(size_t(n) + 1);
    const double norm = diag2(n, w, d.data(), e.data(), v);
    // elements near the largest double can make it overflow
    if (!std::isfinite(norm)) valerr("PRCOMP");
    const double small = SYMEPS * norm;
    e[0] = 0;
    double settled = 0;  // d[l] at the previous sweep
    int64_t sweeps = 0;
    workpoll poll{"PRCOMP"};
    for (int64_t l = n; l != 0;) {
        if (l == 1 || std::fabs(e[l - 1]) <= small) {
            hel(w, l, l) = d[l];
            settled = 0;
            --l;
            continue;
        }
        if (++sweeps > (maxsweeps ? maxsweeps : SYMSWEEPS * n))
            error("PRCOMP: no convergence after %lld QR sweeps", static_cast<long long>(sweeps - 1));
        int64_t m = l - 1;
        while (m > 1 && std::fabs(e[m - 1]) > small) --m;
        const double sigma =
            std::fabs(d[l] - settled) < 0.5 * std::fabs(d[l]) || m == l - 1 ? d[l] + 0.5 * e[l - 1] : 0;
        settled = d[l];
        // QR of the shifted block by rotations
        d[m] -= sigma;
        double gamma = e[m];
        for (int64_t j = m; j <= l - 1; ++j) {
            const double alpha = d[j], beta = d[j + 1] - sigma, phi = e[j];
            const double rho = std::hypot(alpha, gamma);
            cs[j] = alpha / rho;
            sn[j] = gamma / rho;
            d[j] = cs[j] * alpha + sn[j] * gamma;
            d[j + 1] = cs[j] * beta - sn[j] * phi;
            e[j] = cs[j] * phi + sn[j] * beta;
            gamma = e[j + 1];
            e[j + 1] = cs[j] * gamma;
            t[j] = sn[j] * gamma;
        }
        t[m - 1] = 0;
        e[m - 1] = 0;
        // RQ plus the shift, the rotations accumulated into v
        for (int64_t j = m; j <= l - 1; ++j) {
            e[j - 1] = cs[j] * e[j - 1] + sn[j] * t[j - 1];
            const double delta = d[j], eps = e[j];
            d[j] = cs[j] * delta + sn[j] * eps + sigma;
            e[j] = cs[j] * eps - sn[j] * delta;
            d[j + 1] = cs[j] * d[j + 1];
            for (int64_t r = 1; r <= n; ++r) {
                const double a = hel(v, r, j), b = hel(v, r, j + 1);
                hel(v, r, j) = cs[j] * a + sn[j] * b;
                hel(v, r, j + 1) = cs[j] * b - sn[j] * a;
            }
        }
        d[l] += sigma;
        poll.add((l - m + 1) * (n + 1));
    }
}

harray *_prcomp(const harray *a) {
    if (a->rows != a->cols) shapeerr("PRCOMP");
    const int64_t n = a->rows;
    for (int64_t r = 1; r <= n; ++r)
        for (int64_t c = 1; c <= r; ++c)
            if (!std::isfinite(hel(a, r, c))) valerr("PRCOMP");
    // Solved at a largest element in [0.5, 1), the eigenvalues scaled back:
    // the reduction's sums of squares overflowed for elements near 1E200
    // (refused as out of range) and vanished near 1E-170 (the couplings taken
    // for 0, the vectors those of the diagonal). Bit for bit elsewhere.
    harrayptr w(copyharray(a)), v = newharray(n, n);
    const int ex = rangeexp(w.get());
    scaleexp(w.get(), -ex);
    sym(n, w.get(), v.get());
    for (int64_t c = 1; c <= n; ++c) hel(w.get(), c, c) = std::ldexp(hel(w.get(), c, c), ex);
    // row c: the eigenvalue, then its vector; sorted on the eigenvalues,
    // largest first (equal ones keep their order), then the vectors turned
    // into columns
    harrayptr r = newharrayraw(n, n + 1);
    for (int64_t c = 1; c <= n; ++c) {
        hel(r.get(), c, 1) = hel(w.get(), c, c);
        for (int64_t k = 1; k <= n; ++k) hel(r.get(), c, k + 1) = hel(v.get(), k, c);
    }
    sort(r.get(), 1, -1);
    for (int64_t i = 1; i <= n; ++i)
        for (int64_t j = i + 1; j <= n; ++j) std::swap(hel(r.get(), i, j + 1), hel(r.get(), j, i + 1));
    return r.release();
}

}  // namespace tavo
