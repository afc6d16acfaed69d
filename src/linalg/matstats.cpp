// Statistical matrix built-ins: the workers behind CDF, COV, CORR, HISTO,
// BARGRAPH, the step graph, CROSSCORR and CROSSCOV.
#include "linalg/matstats.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/exitsig.h"
#include "core/fpcheck.h"
#include "core/maxpos.h"
#include "core/output.h"
#include "linalg/densekern.h"
#include "linalg/mbcommon.h"
#include "linalg/sort.h"
#include "linalg/workpoll.h"

namespace tavo {

// Comparisons between polls of the keyboard in the CDF's quadratic loop.
constexpr int64_t CDFPOLLEVERY = int64_t(1) << 22;
// Bucket count of a histogram axis whose operand is absent.
constexpr int32_t DEFAULTBUCKETS = 20;

harray *_cdf(const harray *x, const harray *p) {
    if (x->cols != p->cols) shapeerr("CDF");
    const int64_t n = x->rows, m = p->rows, c = p->cols;
    harrayptr res = newharray(m, c + 1);
    if (c == 1) {
        // One column: count the data at or below each point by binary search
        // in the sorted data (a value that is not a number is never counted).
        std::vector<double> v;
        v.reserve(size_t(n));
        for (int64_t k = 1; k <= n; ++k)
            if (!std::isnan(hk(x, k))) v.push_back(hk(x, k));
        tavopollflags();
        std::sort(v.begin(), v.end());
        for (int64_t i = 1; i <= m; ++i) {
            if ((i & 4095) == 0) tavopollflags();
            const double q = hk(p, i);
            const int64_t cnt = std::isnan(q) ? 0 : std::upper_bound(v.begin(), v.end(), q) - v.begin();
            hel(res.get(), i, 1) = q;
            hel(res.get(), i, 2) = fpdiv(double(cnt), double(n));
        }
    } else {
        int64_t polls = 0;
        for (int64_t i = 1; i <= m; ++i) {
            int64_t cnt = 0;
            for (int64_t k = 1; k <= n; ++k) {
                if (++polls % CDFPOLLEVERY == 0) mbpoll("CDF");
                bool below = true;
                for (int64_t j = 1; j <= c && below; ++j) below = hel(x, k, j) <= hel(p, i, j);
                cnt += below;
            }
            for (int64_t j = 1; j <= c; ++j) hel(res.get(), i, j) = hel(p, i, j);
            hel(res.get(), i, c + 1) = fpdiv(double(cnt), double(n));
        }
    }
    sort(res.get(), 0, 1);  // may fail for its scratch areas: res still owns the rows
    return res.release();
}

// Covariance by the corrected two-pass algorithm: the columns are centred on
// their means first, and the small sum of the deviations (not zero in
// floating point) corrects the cross sums (Chan, Golub and LeVeque, "Algorithms
// for computing the sample variance", Am. Stat. 37, 1983). Unlike the one-pass
// sums of products it keeps its accuracy for columns whose spread is small
// against their mean: on columns of mean 1e9 and spread 1e-3 the one-pass
// sums give negative variances of order -1e3, this gives the covariances
// correctly rounded. The deviations of each column are divided by their
// largest (a power of 2, exact) before they are multiplied, and the scales
// multiply the sum only at the end: data scaled by 1E200 gave correlations
// of 1.8E308 and by 1E-170 of 0, where the products overflowed or underflowed
// (tests/stats/shiftscale_test.cpp, DataScaledTowardsTheEnds and
// ValuesNearTheLargestDouble). The means are sums divided by n, or where the
// sum overflows (a column near 1.7E308), the sum of the elements divided by
// n; a deviation that overflows (elements of both signs near the largest
// double) is taken of the halved column. Measured against exact rational
// covariances and 40-digit correlations (tests/linalg/data/mb_cov.txt): worst relative error 8e-16 for
// covariances, 5e-16 for correlations. A column of zero variance makes its
// correlations divisions by zero, repaired and reported; a covariance beyond
// the largest double overflows, as the arithmetic reports it.
harray *_covcorr(const harray *x, int16_t flag) {
    const int64_t n = x->rows, c = x->cols;
    if (n < 2) shapeerr(flag ? "CORR" : "COV");
    // per column: the mean, the halving h (1 or 0.5) and the scale s of the
    // deviations (x h - mean h) / s
    std::vector<double> mean(size_t(c) + 1, 0.0), dsum(size_t(c) + 1, 0.0), h(size_t(c) + 1, 1.0),
        sc(size_t(c) + 1, 1.0);
    for (int64_t j = 1; j <= c; ++j) {
        double sum = 0;
        for (int64_t i = 1; i <= n; ++i) sum += hel(x, i, j);
        if (std::isfinite(sum)) {
            mean[j] = sum / double(n);
        } else {
            for (int64_t i = 1; i <= n; ++i) mean[j] += hel(x, i, j) / double(n);
        }
        double big = 0;
        for (int64_t i = 1; i <= n; ++i) big = std::fmax(big, std::fabs(hel(x, i, j) - mean[j]));
        if (std::isinf(big)) {
            h[j] = 0.5;
            big = 0;
            for (int64_t i = 1; i <= n; ++i) big = std::fmax(big, std::fabs(hel(x, i, j) * 0.5 - mean[j] * 0.5));
        }
        if (big > 0 && std::isfinite(big)) sc[j] = std::ldexp(1.0, std::ilogb(big));
    }
    harrayptr res = newharray(c, c);
    std::vector<double> d(size_t(c) + 1);
    // each row costs O(c^2): COV of 600 columns took a quarter second, of
    // 3000 half a minute; Ctrl-C and terminate are heeded
    workpoll poll{flag ? "CORR" : "COV"};
    for (int64_t i = 1; i <= n; ++i) {
        poll.add(c * (c + 1) / 2 + c);
        for (int64_t j = 1; j <= c; ++j) {
            d[j] = (hel(x, i, j) * h[j] - mean[j] * h[j]) / sc[j];
            dsum[j] += d[j];
        }
        for (int64_t k = 1; k <= c; ++k)
            for (int64_t j = 1; j <= k; ++j) hel(res.get(), k, j) += d[k] * d[j];
    }
    // the exponent of the scale of column j over its halving
    auto scaleexp = [&](int64_t j) { return std::ilogb(sc[j]) + (h[j] < 1 ? 1 : 0); };
    // the scaled sums, corrected; the covariances from them
    for (int64_t k = 1; k <= c; ++k)
        for (int64_t j = 1; j <= k; ++j)
            hel(res.get(), k, j) = (hel(res.get(), k, j) - dsum[k] * dsum[j] / double(n)) / double(n - 1);
    if (flag) {
        for (int64_t k = 1; k <= c; ++k)
            for (int64_t j = 1; j < k; ++j)
                hel(res.get(), k, j) = fpdiv(hel(res.get(), k, j),
                                             std::sqrt(hel(res.get(), k, k)) * std::sqrt(hel(res.get(), j, j)));
        for (int64_t k = 1; k <= c; ++k) hel(res.get(), k, k) = 1.0;
    } else {
        // times the two scales over the halvings, all powers of 2: one
        // exact scaling, which overflows or underflows only where the
        // covariance itself does
        for (int64_t k = 1; k <= c; ++k)
            for (int64_t j = 1; j <= k; ++j)
                hel(res.get(), k, j) = std::ldexp(hel(res.get(), k, j), scaleexp(k) + scaleexp(j));
    }
    for (int64_t k = 1; k <= c; ++k)
        for (int64_t j = 1; j < k; ++j) hel(res.get(), j, k) = hel(res.get(), k, j);
    return res.release();
}

// The work of one bucket while the buckets are made: each touches fresh
// memory, whose page faults cost far more than the addition (HISTO(LIST(1, 0,
// 1), 1E8) spent 13 of its 22 s in the kernel on a loaded machine), so that
// the loops poll about every 4 MB.
constexpr int64_t HISTOPAGEWORK = 8;

// Bucket lower bounds of one histogram axis over the data range lo..hi.
static std::vector<double> getbucketvec(const histaxis &ax, double lo, double hi) {
    std::vector<double> b;
    if (ax.present && ax.bounds) {
        const harray *m = ax.bounds;
        if (m->rows != 1 && m->cols != 1) shapeerr("HISTO");
        if (hcount(m) < 1) error("HISTO: bucket matrix must have positive size");
        harrayptr s(copyharray(m));
        s->rows = int32_t(hcount(m));
        s->cols = 1;
        sort(s.get(), 1, 1);
        if (lo < hk(s.get(), 1)) b.push_back(lo);
        for (int64_t k = 1; k <= hcount(s.get()); ++k) b.push_back(hk(s.get(), k));
        return b;
    }
    const int32_t n = ax.present ? ax.count : DEFAULTBUCKETS;
    if (n < 1) error("HISTO: bucket matrix must have positive size");
    // Where the range leaves the doubles the bounds are taken on halved
    // data: on (-1E308, 0, 1E308) the step overflowed, the second bound was
    // MAXPOS and the counts 3 and 0 for 1 and 2 (tests/e2e/matrix/rangeends.do).
    const double step = (hi - lo) / n, halfstep = (hi / 2 - lo / 2) / n;
    const bool halved = !std::isfinite(step);
    // filled as it grows, so that a Ctrl-C comes before all of it is touched
    b.reserve(size_t(n));
    b.push_back(lo);
    workpoll poll{"HISTO"};
    for (int32_t k = 1; k < n; ++k) {
        b.push_back(halved ? 2 * (b.back() / 2 + halfstep) : b.back() + step);
        poll.add(HISTOPAGEWORK);
    }
    return b;
}

// Bucket of x: the largest b (1-based) with bound_b <= x, 1 below every bound.
static int64_t binsrch(const std::vector<double> &b, double x) {
    if (std::isnan(x)) return 1;
    int64_t k = std::upper_bound(b.begin(), b.end(), x) - b.begin();
    return k < 1 ? 1 : k;
}

// Smallest and largest of the elements of column j of m (all elements when j
// is 0); 0 and 0 when there are none.
static void datarange(const harray *m, int64_t j, double *lo, double *hi) {
    const int64_t n = j ? m->rows : hcount(m);
    *lo = MAXPOSV;
    *hi = -MAXPOSV;
    for (int64_t k = 1; k <= n; ++k) {
        const double v = j ? hel(m, k, j) : hk(m, k);
        if (v < *lo) *lo = v;
        if (v > *hi) *hi = v;
    }
    if (*lo > *hi) *lo = *hi = 0.0;
}

// The buckets of an axis as far as they are known before any is made: a
// count, or the number of bounds (one more bucket may come below them); 0
// for a count that getbucketvec refuses.
static int64_t bucketsknown(const histaxis &ax) {
    const int64_t n = !ax.present ? DEFAULTBUCKETS : ax.bounds ? hcount(ax.bounds) : ax.count;
    return std::max<int64_t>(n, 0);
}

// A count of buckets is checked against the element limit with the result's
// other dimension before its buckets are made: HISTO(X, 9.5E15) made 2^31
// bounds (16 GB, at 110 MB/s) before the result was refused
// (matstats_test.cpp, HistogramEdgeCases). The loops over the buckets and
// the data poll for Ctrl-C and the terminate signal: HISTO(LIST(1, 0, 1), 1E8)
// ran 16 to 22 s deaf to both (Hardening/InterruptLongLoop).
harray *_histo(const harray *x, histaxis bx, histaxis by) {
    double lo, hi;
    workpoll poll{"HISTO"};
    if (x->rows == 1 || x->cols == 1) {
        checkhshape(bucketsknown(bx), 2);
        datarange(x, 0, &lo, &hi);
        const std::vector<double> b = getbucketvec(bx, lo, hi);
        const int64_t k = int64_t(b.size());
        harrayptr res = newharray(k, 2);
        for (int64_t i = 1; i <= k; ++i) {
            hel(res.get(), i, 1) = b[size_t(i) - 1];
            poll.add(HISTOPAGEWORK);
        }
        for (int64_t e = 1; e <= hcount(x); ++e) {
            hel(res.get(), binsrch(b, hk(x, e)), 2) += 1.0;
            poll.add(32);
        }
        return res.release();
    }
    if (x->cols != 2) shapeerr("HISTO");
    checkhshape(bucketsknown(bx), bucketsknown(by));
    datarange(x, 1, &lo, &hi);
    const std::vector<double> b1 = getbucketvec(bx, lo, hi);
    datarange(x, 2, &lo, &hi);
    const std::vector<double> b2 = getbucketvec(by, lo, hi);
    harrayptr res = newharray(int64_t(b1.size()), int64_t(b2.size()));
    for (int64_t i = 1; i <= x->rows; ++i) {
        hel(res.get(), binsrch(b1, hel(x, i, 1)), binsrch(b2, hel(x, i, 2))) += 1.0;
        poll.add(64);
    }
    return res.release();
}

harray *_bargraph(const harray *x, bool separate) {
    if (x->cols != 2) shapeerr("BARGRAPH");
    const int64_t n = x->rows;
    if (n == 0) return allocharray(0, 2);
    auto X = [&](int64_t i) { return hel(x, i, 1); };
    auto H = [&](int64_t i) { return hel(x, i, 2); };
    // A single bar has no neighbour to set its width: it is 1 wide.
    const double e0 = n > 1 ? 1.5 * X(1) - 0.5 * X(2) : X(1) - 0.5;
    const double en = n > 1 ? 1.5 * X(n) - 0.5 * X(n - 1) : X(1) + 0.5;
    auto edge = [&](int64_t i) { return i == 0 ? e0 : i == n ? en : (X(i) + X(i + 1)) / 2; };
    harrayptr res = newharray(separate ? 3 * n + 1 : 2 * n + 2, 2);
    int64_t k = 0;
    auto put = [&](double px, double py) {
        ++k;
        hel(res.get(), k, 1) = px;
        hel(res.get(), k, 2) = py;
    };
    put(e0, 0.0);
    for (int64_t i = 1; i <= n; ++i) {
        put(edge(i - 1), H(i));
        put(edge(i), H(i));
        if (separate) put(edge(i), 0.0);
    }
    if (!separate) put(en, 0.0);
    return res.release();
}

harray *_stepgraph(const harray *x) {
    if (x->cols != 2) shapeerr("STEPGRAPPH");
    const int64_t n = x->rows;
    harrayptr res = newharray(n > 0 ? 2 * n - 1 : 0, 2);
    for (int64_t i = 1; i <= n; ++i) {
        hel(res.get(), 2 * i - 1, 1) = hel(x, i, 1);
        hel(res.get(), 2 * i - 1, 2) = hel(x, i, 2);
        if (i < n) {
            hel(res.get(), 2 * i, 1) = hel(x, i + 1, 1);
            hel(res.get(), 2 * i, 2) = hel(x, i, 2);
        }
    }
    return res.release();
}

// Copy of m with each column centred on its mean and divided by a power of
// 2 near its largest deviation, 2^ex[j] (exact; products of deviations near
// 1E200 overflowed and near 1E-170 underflowed); var receives the sums of
// squares of the scaled deviations divided by the row count.
static harrayptr centred(const harray *m, std::vector<double> &var, std::vector<int> &ex) {
    const int64_t n = m->rows, c = m->cols;
    harrayptr d(copyharray(m));
    var.assign(size_t(c) + 1, 0.0);
    ex.assign(size_t(c) + 1, 0);
    for (int64_t j = 1; j <= c; ++j) {
        double s = 0, big = 0;
        for (int64_t i = 1; i <= n; ++i) s += hel(m, i, j);
        const double mean = fpdiv(s, double(n));
        for (int64_t i = 1; i <= n; ++i) {
            hel(d.get(), i, j) -= mean;
            big = std::fmax(big, std::fabs(hel(d.get(), i, j)));
        }
        if (big > 0 && std::isfinite(big)) ex[j] = std::ilogb(big);
        double q = 0;
        for (int64_t i = 1; i <= n; ++i) {
            hel(d.get(), i, j) = std::ldexp(hel(d.get(), i, j), -ex[j]);
            q += hel(d.get(), i, j) * hel(d.get(), i, j);
        }
        var[j] = fpdiv(q, double(n));
    }
    return d;
}

harray *_crosscorr(const harray *a, const harray *b, int32_t lags, int16_t mode) {
    const int64_t nA = a->rows, cA = a->cols, nB = b->rows, cB = b->cols;
    const int64_t n = std::min(nA, nB);
    int64_t L = lags;
    if (L == 0) L = nA * nB / 2;
    if (L < 0) valerr(mode == 0 ? "CROSSCORR" : "CROSSCOV");
    L = std::min(L, n);
    std::vector<double> varA, varB;
    std::vector<int> exA, exB;
    harrayptr A = centred(a, varA, exA), B = centred(b, varB, exB);
    harrayptr res = newharray(2 * L + 1, 1 + cA * cB);
    for (int64_t k = -L; k <= L; ++k) hel(res.get(), k + L + 1, 1) = double(k);
    for (int64_t i = 1; i <= cA; ++i)
        for (int64_t j = 1; j <= cB; ++j) {
            const double scale =
                mode == 0 ? fpdiv(1.0, double(n) * std::sqrt(varA[i] * varB[j])) : fpdiv(1.0, double(n));
            const int64_t col = 1 + (i - 1) * cB + j;
            for (int64_t k = -L; k <= L; ++k) {
                tavopollflags();  // each lag costs O(n): Ctrl-C and terminate are heeded
                // the same products in the same order as A(t, i) B(t + k, j)
                // over t, walked down the two columns by their row strides
                // (an accessor call per element made a sizeable lag range
                // take minutes in the sanitizers' build)
                double s = 0;
                const int64_t m = k >= 0 ? n - k : n + k;
                const double *pa = &hel(A.get(), k >= 0 ? 1 : 1 - k, i), *pb = &hel(B.get(), k >= 0 ? 1 + k : 1, j);
                for (int64_t t = 0; t < m; ++t) s += pa[t * A->cols] * pb[t * B->cols];
                // the covariances times the columns' scales
                hel(res.get(), k + L + 1, col) = mode == 0 ? scale * s : std::ldexp(scale * s, exA[i] + exB[j]);
            }
        }
    return res.release();
}

}  // namespace tavo
