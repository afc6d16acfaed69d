// Rank-statistic distributions and tie groups.
//
// Exact branches count subsets: the signed-rank statistic W+ of n pairs by the
// number of subsets of {1..n} with sum w, the rank sum by the n-subsets of
// {1..N} with sum w, each by a table built element by element (the same counts
// as the textbook recursions c(n, s) = c(n - 1, s - n) + c(n - 1, s), without
// their exponential time), and Spearman's rho by the counts of permutations
// in spearman.inc (made by mkspearman.py). Above the exact ranges the normal
// approximations (signed rank: density at w + 1/2, distribution without a
// continuity correction; rank sum: with one), and Student's t for rho with
// t = r sqrt((n - 2)/(1 - r^2)) (Kendall and Stuart). Checked against complete
// enumeration and R's dsignrank/psignrank/dwilcox/pwilcox (tests/stats/colstat).
//
// Tied data within the exact ranges: the laws above count the arrangements
// of the ranks 1..n, which a tied sample does not have; its statistic (a
// half where midranks are halves) lies between their values. The tests take
// instead the law given the midranks observed, counted over every
// arrangement of them: at most 2^15 = 32,768 sign patterns, (15 over 7) =
// 6,435 subsets, or 10!/2 pairings (every distinct order of the more tied
// sample's midranks, each standing for the same number of the n!). The
// statistics are sums of twice the midranks, whole numbers, so that the
// observed arrangement is counted in both tails exactly. Checked against
// enumeration in fractions (tests/stats/hyptest/data/mktied.py), and against
// the laws above on untied ranks (ranks_test.cpp,
// CountedLawsOfUntiedRanksAreTheUntiedLaws).
#include "stats/colstat/ranks.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "core/output.h"
#include "linalg/sort.h"
#include "specfun/combinat.h"
#include "stats/distrib/normal.h"
#include "stats/distrib/sampling.h"

namespace tavo {

namespace {

#include "stats/colstat/spearman.inc"

double roundhalf(double x) { return std::floor(x + 0.5); }

// counts[s]: subsets of {1..n} with sum s, s = 0 .. n(n+1)/2.
std::vector<double> signcounts(int n) {
    std::vector<double> c(size_t(n * (n + 1) / 2 + 1), 0.0);
    c[0] = 1;
    for (int k = 1, top = 0; k <= n; ++k) {
        top += k;
        for (int s = top; s >= k; --s) c[size_t(s)] += c[size_t(s - k)];
    }
    return c;
}

// counts[s]: n-subsets of {1..N} with sum s.
std::vector<double> sumcounts(int N, int n) {
    const int top = N * (N + 1) / 2;
    std::vector<std::vector<double>> c(size_t(n + 1), std::vector<double>(size_t(top + 1), 0.0));
    c[0][0] = 1;
    for (int e = 1; e <= N; ++e)
        for (int k = std::min(e, n); k >= 1; --k)
            for (int s = top; s >= e; --s) c[size_t(k)][size_t(s)] += c[size_t(k - 1)][size_t(s - e)];
    return c[size_t(n)];
}

double signlower(double w, double n) {
    if (n <= double(SIGNRANKEXACT)) {
        std::vector<double> c = signcounts(int(n));
        double t = 0;
        for (int k = 0; k <= int(w); ++k) t += c[size_t(k)];
        return std::ldexp(t, -int(n));
    }
    return phi(w, n * (n + 1) / 4, n * (n + 1) * (2 * n + 1) / 24);
}

double sumlower(double w, double N, double n) {
    if (N <= double(SUMRANKEXACT)) {
        std::vector<double> c = sumcounts(int(N), int(n));
        double t = 0;
        for (int s = int(n * (n + 1) / 2); s <= int(w); ++s) t += c[size_t(s)];
        return t / bincoef(N, n);
    }
    double mu = (N + 1) * n / 2, d = w - mu;
    if (d > 0) d -= 0.5;
    else if (d < 0) d += 0.5;
    return phi(d, 0, (N - n) * mu / 6);
}

// The Spearman counts of n (3 .. 10) and n!.
struct spearmantable {
    const uint32_t *c;
    int size;
    double total;
};
spearmantable spearmanof(int n) {
    static const spearmantable t[] = {
        {SPEARMAN3, int(std::size(SPEARMAN3)), 6},         {SPEARMAN4, int(std::size(SPEARMAN4)), 24},
        {SPEARMAN5, int(std::size(SPEARMAN5)), 120},       {SPEARMAN6, int(std::size(SPEARMAN6)), 720},
        {SPEARMAN7, int(std::size(SPEARMAN7)), 5040},      {SPEARMAN8, int(std::size(SPEARMAN8)), 40320},
        {SPEARMAN9, int(std::size(SPEARMAN9)), 362880},    {SPEARMAN10, int(std::size(SPEARMAN10)), 3628800},
    };
    return t[n - 3];
}
// Entry k of the table; 0 past its end (rho = 0 where the sum of squares
// cannot be odd).
double spearmancount(const spearmantable &t, int64_t k) { return k >= 0 && k < t.size ? double(t.c[k]) : 0.0; }
// The table index of r' = -|r| for n.
int64_t spearmanindex(double r, double n) { return int64_t(std::floor((-std::fabs(r) + 1) * (n * n * n - n) / 12 + 0.5)); }

// t = r sqrt((n - 2)/(1 - r^2)) of the approximation.
double spearmant(double r, double n) { return r * std::sqrt((n - 2) / (1 - r * r)); }

// Twice each midrank, a whole number.
std::vector<int64_t> twicerank(const std::vector<double> &r) {
    std::vector<int64_t> t(r.size());
    for (size_t i = 0; i < r.size(); ++i) t[i] = std::llround(2 * r[i]);
    return t;
}

// The arrangements whose statistic lies at or below, and at or above, the
// observed one.
struct tailcount {
    int64_t obs, lower = 0, upper = 0, total = 0;
    void add(int64_t s) {
        ++total;
        lower += s <= obs;
        upper += s >= obs;
    }
    ranktails tails() const { return {double(lower) / double(total), double(upper) / double(total)}; }
};

// The sums of the elements of t chosen by each mask of 2^n (n = t's size)
// that has m bits set (any number when m < 0).
template <class F>
void subsetsums(const std::vector<int64_t> &t, int m, workpoll &poll, F f) {
    const int n = int(t.size());
    for (uint32_t mask = 0; mask < (uint32_t(1) << n); ++mask) {
        poll.add(n);
        if (m >= 0 && std::popcount(mask) != m) continue;
        int64_t s = 0;
        for (int i = 0; i < n; ++i)
            if (mask >> i & 1) s += t[size_t(i)];
        f(s);
    }
}

}  // namespace

ranktails signranktied(const std::vector<double> &r, double tplus, workpoll &poll) {
    assert(r.size() <= size_t(SIGNRANKEXACT));
    tailcount c{std::llround(2 * tplus)};
    subsetsums(twicerank(r), -1, poll, [&](int64_t s) { c.add(s); });
    return c.tails();
}

ranktails sumranktied(const std::vector<double> &r, int m, double w, workpoll &poll) {
    assert(r.size() <= size_t(SUMRANKEXACT));
    tailcount c{std::llround(2 * w)};
    subsetsums(twicerank(r), m, poll, [&](int64_t s) { c.add(s); });
    return c.tails();
}

ranktails spearmantied(const std::vector<double> &a, const std::vector<double> &b, workpoll &poll) {
    assert(a.size() == b.size() && a.size() <= size_t(SPEARMANEXACT));
    std::vector<int64_t> x = twicerank(a), y = twicerank(b);
    const size_t n = x.size();
    int64_t obs = 0;
    for (size_t i = 0; i < n; ++i) obs += x[i] * y[i];
    // every distinct order of the sample with fewer of them (the more tied)
    // against the other as it stands
    auto orders = [](std::vector<int64_t> v) {
        std::sort(v.begin(), v.end());
        double k = 1;
        for (size_t i = 0, run = 0; i < v.size(); ++i) {
            run = i > 0 && v[i] == v[i - 1] ? run + 1 : 1;
            k = k * double(i + 1) / double(run);
        }
        return k;
    };
    if (orders(y) > orders(x)) std::swap(x, y);
    std::sort(y.begin(), y.end());
    tailcount c{obs};
    do {
        poll.add(int64_t(n));
        int64_t s = 0;
        for (size_t i = 0; i < n; ++i) s += x[i] * y[i];
        c.add(s);
    } while (std::next_permutation(y.begin(), y.end()));
    return c.tails();
}

double signrankpdf(double w, double n) {
    w = roundhalf(w);
    n = roundhalf(n);
    if (!(n >= 0)) {
        valwarn("SIGNRANKD");
        return 0.0;
    }
    const double m = n * (n + 1) / 2;
    if (!(w >= 0 && w <= m)) return 0.0;
    if (4 * w > n * (n + 1)) w = m - w;
    if (n <= double(SIGNRANKEXACT)) return std::ldexp(signcounts(int(n))[size_t(w)], -int(n));
    const double v = n * (n + 1) * (2 * n + 1), d = n * (n + 1) - 2 - 4 * w;
    return std::sqrt(12 / (std::numbers::pi * v)) * std::exp(-0.75 * d * d / v);
}

double signrankcdf(double w, double n) {
    w = roundhalf(w);
    n = roundhalf(n);
    if (!(n >= 0)) {
        valwarn("SIGNRANKF");
        return 0.0;
    }
    if (w < 0) return 0.0;
    if (2 * w >= n * (n + 1)) return 1.0;
    if (4 * w > n * (n + 1)) return 1 - signlower(n * (n + 1) / 2 - w - 1, n);
    return signlower(w, n);
}

double sumrankpdf(double w, double na, double nb) {
    w = std::floor(w);
    na = std::floor(na);
    nb = std::floor(nb);
    const double N = na + nb, m = std::min(na, nb);
    if (!(m > 0 && N > 0)) {
        valwarn("MWD");
        return 0.0;
    }
    if (2 * w < m * (m + 1) || 2 * w > (2 * N - m + 1) * m) return 0.0;
    if (2 * w > (N + 1) * m) w = (N + 1) * m - w;
    if (N <= double(SUMRANKEXACT)) return sumcounts(int(N), int(m))[size_t(w)] / bincoef(N, m);
    const double mu = m * (N + 1) / 2, sigma = std::sqrt((N + 1) * m * (N - m) / 12);
    const double c = w > mu ? 0.5 : w < mu ? -0.5 : 0.0, z = (w - mu - c) / sigma;
    return std::exp(-z * z / 2) / (sigma * std::sqrt(2 * std::numbers::pi));
}

double sumrankcdf(double w, double N, double n) {
    w = std::floor(w);
    N = std::floor(N);
    n = std::floor(n);
    if (!(n >= 1 && N >= 1 && n <= N)) {
        valwarn("MWF");
        return 0.0;
    }
    if (2 * w < n * (n + 1)) return 0.0;
    if (2 * w > (2 * N - n + 1) * n) return 1.0;
    if (2 * w > (N + 1) * n) return 1 - sumlower((N + 1) * n - w - 1, N, n);
    return sumlower(w, N, n);
}

double spearmanpdf(double r, double n) {
    n = roundhalf(n);
    if (!(n >= 3)) {
        valwarn("SPEARMAND");
        return 0.0;
    }
    if (!(r >= -1 && r <= 1)) return 0.0;
    if (n <= double(SPEARMANEXACT)) {
        spearmantable t = spearmanof(int(n));
        return spearmancount(t, spearmanindex(r, n)) / t.total;
    }
    if (std::fabs(r) == 1) return 0.0;  // the t density at an infinite argument
    return stutd(spearmant(r, n), n - 2, 0);
}

double spearmancdf(double r, double n) {
    n = roundhalf(n);
    if (!(n >= 3)) {
        valwarn("SPEARMANF");
        return 0.0;
    }
    if (r < -1) return 0.0;
    if (r >= 1) return 1.0;
    if (n <= double(SPEARMANEXACT)) {
        spearmantable t = spearmanof(int(n));
        const int64_t k = spearmanindex(r, n);
        double s = 0;
        if (r <= 0) {
            for (int64_t j = 0; j <= k; ++j) s += spearmancount(t, j);
            return s / t.total;
        }
        for (int64_t j = 0; j < k; ++j) s += spearmancount(t, j);
        return 1 - s / t.total;
    }
    if (r == -1) return 0.0;
    return stutf(spearmant(r, n), n - 2, 0);
}

harray *_ties(const harray *a) {
    harrayptr result = newharrayraw(a->rows, a->cols);
    harrayptr work = newharrayraw(a->rows, 1);
    double *w = hslots(work.get()) + 1;
    for (int32_t j = 1; j <= a->cols; ++j) {
        for (int32_t i = 1; i <= a->rows; ++i) w[i - 1] = hel(a, i, j);
        sort(work.get(), 1, 1);
        for (int32_t i = 1; i <= a->rows;) {
            int32_t e = i;
            while (e < a->rows && w[e] == w[i - 1]) ++e;
            hel(result.get(), i, j) = double(e - i + 1);
            for (int32_t k = i + 1; k <= e; ++k) hel(result.get(), k, j) = 1;
            i = e + 1;
        }
    }
    return result.release();
}

}  // namespace tavo
