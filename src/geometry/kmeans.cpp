// K-means clustering (KMEANS) and the error and summaries of given partitions
// (CLUSTERR, CLUSTERINFO).
//
// KMEANS moves single rows between clusters whenever the exact change of the
// total error E (the sum of squared Euclidean distances of the rows to their
// cluster's centre) says so, in the manner of Hartigan's method (J. A.
// Hartigan, Clustering Algorithms, Wiley 1975, ch. 4): a row i of cluster c
// (size s_c) leaving c lowers E by s_c d(i,c)/(s_c - 1), joining cluster l
// raises it by s_l d(i,l)/(s_l + 1). A move must lower E by more than 1e-5,
// and a later cluster replaces an earlier choice only when it lowers E by a
// further relative 1e-5. Up to 10 passes over the rows per number of
// clusters; a stage ends when m rows in a row, across passes, stayed put.
// The next cluster is split off as the row that lay farthest from its centre
// when last looked at. Without a given first partition, row i starts in
// class floor(k (s_i - lo)/(hi - lo)) + 1 of its row sum s_i among the sums'
// range lo..hi, the largest sum in class k (tests/geometry/cluster_test.cpp,
// KmeansStartsFromRowSumRanges, pins the initial errors this gives). E is
// kept by these increments, not recomputed, so the printed errors agree with
// CLUSTERR of the result up to rounding (measured: within 1e-13 relative on
// the cases of tests/geometry).
//
// The work is done on the data divided by 2^e, the power of 2 above the
// widest range of a column, and the printed errors are multiplied back by
// 2^2e: squared distances of rows near 1E200 overflowed and those of rows
// near 1E-170 vanished, so that nothing moved. For the same reason the least
// gain 1e-5 is absolute only for data whose ranges reach 1 (the gain's scale
// there); for narrower data it is relative to the square of the widest range
// (the absolute gain stopped every move of data whose squared distances lie
// below 1e-5). Rows kmeans in tests/e2e/matrix/rangeends.do. Scaling by a
// power of 2 leaves the digits of ordinary data as they were.
//
// Errors: KMEANS's shape error for data without columns; "KMEANS: Initial
// number of clusters is greater than final number",
// "KMEANS: Final # of clusters must be <= # of rows in data", "KMEANS: # of
// clusters must be >= 1", "KMEANS: error in specification of initial
// partition" (a cluster number outside 1..k, or fewer than m of them);
// CLUSTERR's shape error and "CLUSTERR: All cluster numbers must be >= 1";
// CLUSTERINFO's shape error (fewer than m cluster numbers).
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/fpcheck.h"
#include "core/maxpos.h"
#include "core/output.h"
#include "geometry/cluster.h"
#include "linalg/densekern.h"
#include "linalg/workpoll.h"

namespace tavo {

namespace {

// The largest number of passes over the rows for one number of clusters.
constexpr int KMPASSES = 10;
// A move must lower the error by more than this (absolute) ...
constexpr double KMMINGAIN = 1e-5;
// ... and a later cluster beat an earlier choice by this relative margin.
constexpr double KMRELGAIN = 1.00001;

// The state of one KMEANS call: the data, the current partition, the centres
// and the sizes of clusters 1..kk.
struct kmstate {
    const harray *x;
    int64_t m, n;
    int32_t k;                   // the current number of clusters
    double mingain;              // KMMINGAIN in the units of the scaled data
    std::vector<int32_t> cl;     // cl[i]: the cluster of row i
    std::vector<double> center;  // centre c at center[c*n .. c*n + n - 1]
    std::vector<int64_t> size;   // size[c]: the rows of cluster c
    workpoll poll{"KMEANS"};

    // Squared Euclidean distance of row i to the centre of cluster c.
    double distance(int64_t i, int32_t c) {
        poll.add(n + 1);
        const double *xi = hslots(x) + (i - 1) * n + 1, *cc = &center[size_t(c) * size_t(n)];
        double s = 0;
        for (int64_t v = 0; v < n; ++v) s += (xi[v] - cc[v]) * (xi[v] - cc[v]);
        return s;
    }
    void add(int64_t i, int32_t c) {
        const double s = double(size[c]);
        const double *xi = hslots(x) + (i - 1) * n + 1;
        double *cc = &center[size_t(c) * size_t(n)];
        for (int64_t v = 0; v < n; ++v) cc[v] = s / (s + 1) * cc[v] + 1 / (s + 1) * xi[v];
        ++size[c];
        cl[i] = c;
    }
    // Takes row i out of its cluster, which holds at least one other row.
    void remove(int64_t i) {
        const int32_t c = cl[i];
        const double s = double(size[c]);
        const double *xi = hslots(x) + (i - 1) * n + 1;
        double *cc = &center[size_t(c) * size_t(n)];
        for (int64_t v = 0; v < n; ++v) cc[v] = s / (s - 1) * cc[v] - 1 / (s - 1) * xi[v];
        --size[c];
        cl[i] = 0;
    }
    // The cluster that row i should move to (0: none), with the change of E
    // in *delta; *saved: the squared distance of i to the centre it will
    // have (to its own centre when it stays).
    int32_t findbestcluster(int64_t i, double *delta, double *saved) {
        const int32_t c = cl[i];
        const double sc = double(size[c]);
        *saved = distance(i, c);
        const double leave = sc * *saved / (sc - 1);
        double best = 0;
        int32_t result = 0;
        for (int32_t l = 1; l <= k; ++l) {
            if (l == c) continue;
            const double sl = double(size[l]);
            const double join = sl / (sl + 1) * distance(i, l);
            const double threshold = best == 0 ? -mingain : best * KMRELGAIN;
            if (join - leave < threshold) {
                best = join - leave;
                *delta = best;
                result = l;
                *saved = sl / (sl + 1) * join;
            }
        }
        return result;
    }
};

}  // namespace

harray *_kmeans(const harray *x, int32_t k, int32_t k2, const harray *p) {
    const int64_t m = x->rows, n = x->cols;
    // rows without columns have no centres (their empty centre vector was
    // indexed)
    if (n < 1) shapeerr("KMEANS");
    if (k2 < k) error("KMEANS: Initial number of clusters is greater than final number");
    if (m < k2) error("KMEANS: Final # of clusters must be <= # of rows in data");
    if (k < 1) error("KMEANS: # of clusters must be >= 1");
    if (p) {
        bool good = hcount(p) >= m;
        for (int64_t i = 1; good && i <= m; ++i) good = hslots(p)[i] >= 1 && hslots(p)[i] <= k;
        if (!good) error("KMEANS: error in specification of initial partition");
    }
    // the data divided by 2^e, the widest column range below 2^(e+1)
    std::vector<double> half(size_t(n), 0.0);
    for (int64_t v = 1; v <= n; ++v) {
        double lo = hel(x, 1, v), hi = lo;
        for (int64_t i = 2; i <= m; ++i) {
            lo = std::fmin(lo, hel(x, i, v));
            hi = std::fmax(hi, hel(x, i, v));
        }
        half[size_t(v - 1)] = hi / 2 - lo / 2;
    }
    const int e = rangeexp(half.data(), n, 1);
    harrayptr scaled;
    if (e != 0) {
        scaled = newharrayraw(m, n);
        std::copy(hslots(x) + 1, hslots(x) + 1 + m * n, hslots(scaled.get()) + 1);
        scaleexp(scaled.get(), -e);
        x = scaled.get();
    }
    const double mingain = e > 0 ? std::ldexp(KMMINGAIN, -2 * e) : KMMINGAIN;
    // the error as the progress lines show it, scaled back: a sum of squared
    // distances beyond the doubles is the largest double, reported as a
    // result of KMEANS is
    auto shownerror = [e](double E) { return fpbuiltinnamed(std::ldexp(E, 2 * e), "KMEANS"); };
    kmstate s{x, m, n, k, mingain, std::vector<int32_t>(size_t(m) + 1, 0),
              std::vector<double>((size_t(k2) + 1) * size_t(n), 0.0), std::vector<int64_t>(size_t(k2) + 1, 0)};
    harrayptr res = newharray(m, int64_t(k2) - k + 1);

    // the first partition: given, or by the row sums over k equal ranges
    std::vector<int32_t> first(size_t(m) + 1);
    if (p) {
        for (int64_t i = 1; i <= m; ++i) first[i] = int32_t(hslots(p)[i]);
    } else {
        std::vector<double> sum(size_t(m) + 1, 0.0);
        double lo = MAXPOSV, hi = -MAXPOSV;
        for (int64_t i = 1; i <= m; ++i) {
            for (int64_t v = 1; v <= n; ++v) sum[i] += hel(x, i, v);
            lo = std::fmin(lo, sum[i]);
            hi = std::fmax(hi, sum[i]);
        }
        for (int64_t i = 1; i <= m; ++i) {
            if (sum[i] >= hi || std::isnan(sum[i])) {
                first[i] = k;
            } else {
                // below 1 or not a number only for infinite sums
                const double q = std::floor(k * (sum[i] - lo) / (hi - lo) + 1);
                first[i] = q >= 1 ? int32_t(std::fmin(q, k)) : 1;
            }
        }
    }
    for (int64_t i = m; i >= 1; --i) s.add(i, first[i]);

    double E = 0, maxd = -1;
    int64_t maxi = 1;
    for (int64_t i = 1; i <= m; ++i) {
        const double d = s.distance(i, s.cl[i]);
        E += d;
        if (d > maxd) {
            maxd = d;
            maxi = i;
        }
    }
    for (;;) {
        ourprint("For %d clusters: the initial error is %lg\n", s.k, shownerror(E));
        int64_t unchanged = 0;
        for (int pass = 1; pass <= KMPASSES; ++pass) {
            bool settled = false;
            for (int64_t i = 1; i <= m && !settled; ++i) {
                double delta = 0, saved = 0;
                const int32_t to = s.size[s.cl[i]] < 2 ? 0 : s.findbestcluster(i, &delta, &saved);
                if (to == 0) {
                    saved = s.distance(i, s.cl[i]);
                    if (saved > maxd) {
                        maxi = i;
                        maxd = saved;
                    }
                    if (++unchanged == m) {
                        ourprint("    after %d iterations, the error is %lg\n", pass, shownerror(E));
                        settled = true;
                    }
                } else {
                    unchanged = 0;
                    E += delta;
                    maxd = saved;
                    maxi = i;
                    s.remove(i);
                    s.add(i, to);
                }
            }
            if (settled) break;
            ourprint("    after %d iterations, the error is %lg\n", pass, shownerror(E));
        }
        for (int64_t i = 1; i <= m; ++i) hel(res.get(), i, s.k - k + 1) = s.cl[i];
        if (++s.k > k2) break;
        // The new cluster k takes the row farthest from its centre. A row
        // alone in its cluster cannot leave it (it moved into an empty
        // cluster last, or every row sits on its centre): then the row
        // farthest from its centre among clusters of two or more rows, of
        // which there is one since m >= k rows lie in k - 1 clusters.
        if (s.size[s.cl[maxi]] < 2) {
            double far = -1;
            for (int64_t i = 1; i <= m; ++i) {
                if (s.size[s.cl[i]] < 2) continue;
                const double d = s.distance(i, s.cl[i]);
                if (d > far) {
                    far = d;
                    maxi = i;
                }
            }
        }
        const int32_t c = s.cl[maxi];
        const double sc = double(s.size[c]);
        E -= sc * s.distance(maxi, c) / (sc - 1);
        s.remove(maxi);
        s.add(maxi, s.k);
        maxd = 0;
    }
    return res.release();
}

// The cluster numbers of the rows for a partition column: p's column c, or
// 1 for every row without p.
static std::vector<int64_t> partitioncolumn(const harray *p, int64_t c, int64_t m, const char *label) {
    std::vector<int64_t> g(size_t(m) + 1, 1);
    if (!p) return g;
    for (int64_t i = 1; i <= m; ++i) {
        const double v = std::trunc(hel(p, i, c));
        if (!(v >= 1)) error("%s: All cluster numbers must be >= 1", label);
        g[i] = hdimension(v);
    }
    return g;
}

harray *_clustererror(const harray *x, const harray *p) {
    const int64_t m = x->rows, n = x->cols;
    if (p && p->rows != m) shapeerr("CLUSTERR");
    const int64_t cols = p ? p->cols : 1;
    harrayptr res = newharray(cols, 1);
    for (int64_t c = 1; c <= cols; ++c) {
        const std::vector<int64_t> g = partitioncolumn(p, c, m, "CLUSTERR");
        int64_t K = 0;
        for (int64_t i = 1; i <= m; ++i) K = std::max(K, g[i]);
        harrayptr centre = newharray(K, n);
        std::vector<int64_t> size(size_t(K) + 1, 0);
        for (int64_t i = 1; i <= m; ++i) {
            ++size[g[i]];
            for (int64_t v = 1; v <= n; ++v) hel(centre.get(), g[i], v) += hel(x, i, v);
        }
        for (int64_t h = 1; h <= K; ++h)
            if (size[h])
                for (int64_t v = 1; v <= n; ++v) hel(centre.get(), h, v) /= double(size[h]);
        // the deviations squared divided by the power of 2 of the largest,
        // the sum multiplied back: deviations near 1E-155 lost their digits
        // in the squares, and a sum beyond the doubles is reported as an
        // overflow when it is, not when a square of a deviation is
        double big = 0;
        for (int64_t i = 1; i <= m; ++i)
            for (int64_t v = 1; v <= n; ++v)
                big = std::fmax(big, std::fabs(hel(x, i, v) - hel(centre.get(), g[i], v)));
        const int ex = rangeexp(&big, 1, 1);
        double e = 0;
        for (int64_t i = 1; i <= m; ++i)
            for (int64_t v = 1; v <= n; ++v) {
                const double d = std::ldexp(hel(x, i, v) - hel(centre.get(), g[i], v), -ex);
                e += d * d;
            }
        hel(res.get(), c, 1) = std::ldexp(e, 2 * ex);
    }
    return res.release();
}

harray *_clusterinfo(const harray *x, const harray *p) {
    const int64_t m = x->rows, n = x->cols;
    if (p && hcount(p) < m) shapeerr("CLUSTERINFO");
    // the cluster of row i: P(i) when it is a whole number from 1 on, else none
    auto cluster = [&](int64_t i) -> double { return p ? hslots(p)[i] : 1.0; };
    double top = 0;
    for (int64_t i = 1; i <= m; ++i) top = std::fmax(top, cluster(i));
    const int64_t K = top < 1 ? 0 : hdimension(std::trunc(top));
    harrayptr res = newharray(K, 2 * n + 1);
    harray *r = res.get();
    auto member = [&](int64_t i) -> int64_t {
        const double v = cluster(i);
        return v >= 1 && v <= double(K) && v == std::trunc(v) ? int64_t(v) : 0;
    };
    for (int64_t i = 1; i <= m; ++i)
        if (const int64_t g = member(i)) {
            hel(r, g, 1) += 1;
            for (int64_t v = 1; v <= n; ++v) hel(r, g, 1 + v) += hel(x, i, v);
        }
    for (int64_t g = 1; g <= K; ++g)
        if (hel(r, g, 1) > 0)
            for (int64_t v = 1; v <= n; ++v) hel(r, g, 1 + v) /= hel(r, g, 1);
    // The deviations of each variable are squared scaled by the power of 2
    // of their largest, and the spreads scaled back: squares of deviations
    // near 1E200 overflowed (a spread of MAXPOS), near 1E-170 vanished (0).
    // Bit for bit the plain sums elsewhere.
    std::vector<double> big(size_t(n) + 1, 0.0);
    for (int64_t i = 1; i <= m; ++i)
        if (const int64_t g = member(i))
            for (int64_t v = 1; v <= n; ++v) big[v] = std::fmax(big[v], std::fabs(hel(x, i, v) - hel(r, g, 1 + v)));
    std::vector<int> ex(size_t(n) + 1, 0);
    for (int64_t v = 1; v <= n; ++v) ex[v] = rangeexp(&big[v], 1, 1);
    for (int64_t i = 1; i <= m; ++i)
        if (const int64_t g = member(i))
            for (int64_t v = 1; v <= n; ++v) {
                const double d = std::ldexp(hel(x, i, v) - hel(r, g, 1 + v), -ex[v]);
                hel(r, g, 1 + n + v) += d * d;
            }
    for (int64_t g = 1; g <= K; ++g)
        for (int64_t v = 1; v <= n; ++v) {
            double &sd = hel(r, g, 1 + n + v);
            sd = hel(r, g, 1) > 1 ? std::ldexp(std::sqrt(sd / (hel(r, g, 1) - 1)), ex[v]) : 0;
        }
    return res.release();
}

}  // namespace tavo
