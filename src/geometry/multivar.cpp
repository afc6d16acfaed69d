// Nonlinear mapping of a distance vector (NLM), the Fisher ranking of
// variables (FRANK) and column scaling (MSCALE, ASCALE).
//
// NLM: the points start random (uni, the shared stream, drawn on) or at a
// given configuration; each sweep visits every ordered pair (i, j) and moves
// both points along their difference by the fraction
// f = (1 - sqrt(T/(s + 0.001))) / (2 (T + 1)), where s is their squared
// distance and T = D_ij^2 dims/(max D^2 - min D^2) the target, a pull when
// they lie too far apart and a push when too close; in the manner of
// Sammon's nonlinear mapping (J. W. Sammon, IEEE Trans. Computers C-18, 1969)
// with pairwise steps. The stress printed at the end is
// sum (T - s)^2/T / sum T over the pairs: the points' squared distances
// against the same targets. (The sweeps' targets once had min D^2 taken off:
// they pulled the closest pair onto one point, whatever its distance, and the
// stress, measured against the targets above, could not fall below its
// value for that collapse: 0.37 for the 3-4-5 triangle, which now maps to 0;
// tests/geometry/cluster_test.cpp, NonlinearMappingOfATriangle, holds it.)
// Deterministic for a given start; the tests check that the stress falls as
// the sweeps grow and that points of a plane are mapped back to their
// distances.
//
// FRANK: for each variable the sum over pairs of non-empty clusters g < h of
// (M_g - M_h)^2/(E_g + E_h), M the cluster mean and E = W/((s - 1) s) the
// squared standard error of the mean (W the within sum of squares, two-pass);
// a pair whose E_g + E_h is 0 adds MAXPOS/K^2, K = the span of the cluster
// numbers, so that a score stays finite. Sorted descending, ties in variable
// order.
//
// MSCALE: (x - min)/(max - min) per column, 0.5 for a constant column.
// ASCALE: (x - mean)/sd per column, sd with divisor m - D (D 0 or 1); the
// deviations and their sum of squares are taken about the mean with the
// correction of Chan, Golub and LeVeque (as COV: the sum of the rounded
// deviations measures the rounding of the mean), so that a column of large
// mean and small spread keeps its digits, where the sums of x and x^2 lose
// them all (a column of mean 1e9 and spread 1e-3); measured against exact
// rational values: worst error 4e-16 relative to the largest element of
// the column (tests/geometry/cluster_test.cpp, ColumnScaling). A constant column, or one row with D = 1, becomes 0.
//
// Errors: NLM's "NLM: Number of iterations must be between 1 and 20", "NLM:
// Number of dimensions must be > 0", "Initial guess must have %d columns",
// "Initial guess must have %lld rows", its shape error, and "NLM: distance
// matrices may not have all distances equal"; FRANK's shape error (label
// "FISHERRK") and "FRANK: All cluster numbers in input matrix must be positive
// integers"; "ASCALE(X,D): D must be 0 or 1".
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/fpcheck.h"
#include "core/maxpos.h"
#include "core/output.h"
#include "geometry/cluster.h"
#include "geometry/dists.h"
#include "linalg/densekern.h"
#include "linalg/sort.h"
#include "linalg/workpoll.h"
#include "specfun/uniran.h"

namespace tavo {

// The number of sweeps NLM accepts.
constexpr int32_t NLMMAXSWEEPS = 20;
// Keeps the target's ratio finite for points that coincide.
constexpr double NLMNEAR = 0.001;
// The largest cluster number of FRANK: the integers of a double.
constexpr double FRANKMAXCLUSTER = 9007199254740992.0;

harray *_nlm(const harray *d, int32_t sweeps, int32_t dims, const harray *start) {
    if (sweeps < 1 || sweeps > NLMMAXSWEEPS) error("NLM: Number of iterations must be between 1 and 20");
    if (dims < 1) error("NLM: Number of dimensions must be > 0");
    if (start && start->cols != dims) error("Initial guess must have %d columns", dims);
    if (d->cols != 1) shapeerr("NLM");
    const int64_t n = packedobjects(d->rows), pairs = n * (n - 1) / 2;
    if (start && start->rows < n) error("Initial guess must have %lld rows", static_cast<long long>(n));
    // The targets are ratios of squared distances: they are formed of the
    // distances divided by the power of 2 of the largest, the same numbers,
    // where distances near 1E200 overflowed (the stress 0 after "Zero Divide
    // by Zero", every point at 0) and those near 1E-170 vanished ("all
    // distances equal"); tests/e2e/matrix/rangeends.do.
    const int top = rangeexp(hslots(d) + 1, pairs, 1);
    std::vector<double> scaled(hslots(d), hslots(d) + pairs + 1);
    scaleexp(scaled.data() + 1, pairs, 1, -top);
    const double *D = scaled.data();
    double lo = MAXPOSV, hi = -MAXPOSV;
    for (int64_t e = 1; e <= pairs; ++e) {
        lo = std::fmin(lo, D[e] * D[e]);
        hi = std::fmax(hi, D[e] * D[e]);
    }
    if (!(hi > lo)) error("NLM: distance matrices may not have all distances equal");
    const double scale = dims / (hi - lo);

    harrayptr y;
    if (start) {
        y.reset(copyharray(start));
    } else {
        y = newharrayraw(n, dims);
        for (int64_t k = 1; k <= n * dims; ++k) hslots(y.get())[k] = uni(0);
    }
    double *Y = hslots(y.get());
    auto row = [&](int64_t i) { return Y + (i - 1) * dims; };  // row(i)[1..dims]

    workpoll poll{"NLM"};
    ourprint("Iteration number...\n");
    for (int32_t t = 1; t <= sweeps; ++t) {
        ourprint("  %d", t);
        for (int64_t i = 1; i <= n; ++i) {
            poll.add(n * (dims + 1));
            double *yi = row(i);
            for (int64_t j = 1; j <= n; ++j) {
                if (j == i) continue;
                double *yj = row(j);
                const double dij = D[findi(i, j)];
                const double T = dij * dij * scale;
                double s = 0;
                for (int64_t v = 1; v <= dims; ++v) s += (yi[v] - yj[v]) * (yi[v] - yj[v]);
                const double f = (1 - std::sqrt(T / (s + NLMNEAR))) * 0.5 / (T + 1);
                for (int64_t v = 1; v <= dims; ++v) {
                    const double delta = yi[v] - yj[v];
                    yi[v] -= f * delta;
                    yj[v] += f * delta;
                }
            }
        }
    }
    ourprint("\n");
    // A pair of objects at distance 0 has no relative stress: it counts in
    // the denominator only.
    double num = 0, den = 0;
    int64_t e = 0;
    for (int64_t j = 2; j <= n; ++j)
        for (int64_t i = 1; i < j; ++i) {
            ++e;
            const double target = D[e] * D[e] * scale;
            double s = 0;
            for (int64_t v = 1; v <= dims; ++v) s += (row(i)[v] - row(j)[v]) * (row(i)[v] - row(j)[v]);
            if (target != 0) num += (target - s) * (target - s) / target;
            den += target;
        }
    // distances of 1E308 make the sums overflow: their quotient repaired and
    // reported as NLM's result would be
    ourprint("Stress = %lg\n", fpbuiltinnamed(num / den, "NLM"));
    return y.release();
}

harray *_fisherrank(const harray *x, const harray *p) {
    const int64_t m = x->rows, n = x->cols;
    // a cluster number for every row (a partition of rows and no columns was
    // read past its end)
    if (p->rows != m || (m > 0 && p->cols < 1)) shapeerr("FISHERRK");
    // the clusters by their numbers, any positive integers (numbers past
    // 32767 were refused as not positive integers)
    std::vector<double> present;
    for (int64_t i = 1; i <= m; ++i) {
        const double v = hslots(p)[i];
        if (!(v > 0 && v <= FRANKMAXCLUSTER && v == std::trunc(v)))
            error("FRANK: All cluster numbers in input matrix must be positive integers");
        present.push_back(v);
    }
    std::sort(present.begin(), present.end());
    present.erase(std::unique(present.begin(), present.end()), present.end());
    const double K = present.empty() ? 1.0 : present.back() - present.front() + 1;
    std::vector<size_t> group(size_t(m) + 1, 0);
    std::vector<int64_t> size(present.size(), 0);
    for (int64_t i = 1; i <= m; ++i) {
        group[size_t(i)] = size_t(std::lower_bound(present.begin(), present.end(), hslots(p)[i]) - present.begin());
        ++size[group[size_t(i)]];
    }
    std::vector<double> mean(present.size()), err(present.size());
    harrayptr res = newharray(n, 2);
    for (int64_t v = 1; v <= n; ++v) {
        // the score is a ratio of squares: the variable is taken divided by
        // the power of 2 of its spread, the same score, where values near
        // 1E200 overflowed and those near 1E-170 vanished (both scored
        // MAXPOS; tests/e2e/matrix/rangeends.do)
        // and taken from its first value, so that the cluster means are
        // sums of small differences: data shifted by 1E8 gave scores 4E-10
        // off, the rounding of the means at 1E8 (tests/e2e/stats/shift1e8.do)
        const int k = m ? spreadexp(hslots(x) + v, m, n) : 0;
        const double x0 = m ? hel(x, 1, v) : 0;
        auto val = [&](int64_t i) {
            const double d = hel(x, i, v) - x0;
            return std::isfinite(d) ? std::ldexp(d, -k) : std::ldexp(hel(x, i, v) / 2 - x0 / 2, 1 - k);
        };
        std::fill(mean.begin(), mean.end(), 0.0);
        std::fill(err.begin(), err.end(), 0.0);
        for (int64_t i = 1; i <= m; ++i) mean[group[size_t(i)]] += val(i);
        for (size_t g = 0; g < present.size(); ++g) mean[g] /= double(size[g]);
        for (int64_t i = 1; i <= m; ++i) {
            const double d = val(i) - mean[group[size_t(i)]];
            err[group[size_t(i)]] += d * d;
        }
        for (size_t g = 0; g < present.size(); ++g) err[g] = size[g] >= 2 ? err[g] / (double(size[g] - 1) * double(size[g])) : 0;
        double score = 0;
        for (size_t g = 0; g < present.size(); ++g)
            for (size_t h = g + 1; h < present.size(); ++h) {
                const double e = err[g] + err[h];
                score = fpadd(score, e != 0 ? fpdiv((mean[g] - mean[h]) * (mean[g] - mean[h]), e) : MAXPOSV / (K * K));
            }
        hel(res.get(), v, 1) = double(v);
        hel(res.get(), v, 2) = score;
    }
    sort(res.get(), 2, -1);
    return res.release();
}

harray *_mscale(const harray *x, int16_t code, int32_t divisor) {
    const bool standardise = code == -695;
    if (standardise && divisor != 0 && divisor != 1) error("ASCALE(X,D): D must be 0 or 1");
    const int64_t m = x->rows, n = x->cols;
    harrayptr res = newharrayraw(m, n);
    harray *r = res.get();
    for (int64_t v = 1; v <= n; ++v) {
        double lo = MAXPOSV, hi = -MAXPOSV;
        for (int64_t i = 1; i <= m; ++i) {
            lo = std::fmin(lo, hel(x, i, v));
            hi = std::fmax(hi, hel(x, i, v));
        }
        if (!standardise) {
            // a range beyond the doubles (a column from -1.7E308 to 1.7E308)
            // is taken of the halves: it reported overflows and mapped the
            // column's 0 to 0.9457 for 0.5
            const double h = std::isfinite(hi - lo) ? 1.0 : 0.5;
            for (int64_t i = 1; i <= m; ++i)
                hel(r, i, v) = hi == lo ? 0.5 : fpdiv(fpsub(h * hel(x, i, v), h * lo), fpsub(h * hi, h * lo));
            continue;
        }
        double mean = 0;
        for (int64_t i = 1; i <= m; ++i) mean += hel(x, i, v);
        mean /= double(m);
        // the deviations divided by the power of 2 of the largest before
        // they are squared, the deviation scaled back: columns near 1E200
        // overflowed and those near 1E-170 vanished, both standardised to 0
        // (row ASCALE in tests/e2e/matrix/rangeends.do)
        double big = 0;
        for (int64_t i = 1; i <= m; ++i) big = std::fmax(big, std::fabs(hel(x, i, v) - mean));
        const int ex = rangeexp(&big, 1, 1);
        double ss = 0, ds = 0;
        for (int64_t i = 1; i <= m; ++i) {
            const double d = std::ldexp(hel(x, i, v) - mean, -ex);
            ss += d * d;
            ds += d;
        }
        ss -= ds * ds / double(m);
        // the rounding of the mean, taken off each deviation
        const double correction = std::ldexp(ds / double(m), ex);
        const double sd =
            hi == lo || !(ss > 0) || m - divisor <= 0 ? 0 : std::ldexp(std::sqrt(ss / double(m - divisor)), ex);
        for (int64_t i = 1; i <= m; ++i) hel(r, i, v) = sd == 0 ? 0 : ((hel(x, i, v) - mean) - correction) / sd;
    }
    return res.release();
}

}  // namespace tavo
