// What is read from a linkage tree: its check, the dendrogram curve
// (DENCURVE), the cophenetic correlation (COPHEN), the inconsistency of its
// links (INCON) and the flat clusters of a cut (TREECLUSTER).
//
// COPHEN is Pearson's correlation between the cophenetic distances (the
// height of the merge that first joins two objects) and the given distances
// over all n(n-1)/2 pairs, as scipy.cluster.hierarchy.cophenet; each pair is
// met once, at the merge that joins it, through member lists joined in
// constant time. The sums are taken about the means (known beforehand from
// the tree and the vector), so that distances of large mean and small spread
// keep their digits (tests/geometry/linkage_test.cpp, CophenAgainstScipy:
// distances shifted by 2^20 give the same correlation to 1e-15, where sums
// about zero are 3e-6 off), and compensated, so that their order does not
// matter.
// Measured against exact rational sums (60 random points, four linkages):
// within 1.1e-16.
//
// INCON: for each link, the heights of the link and of the links below it to
// the given depth (1: the link alone): their mean, their spread
// sqrt(sum (h - mean)^2), not divided by the count (SciPy's inconsistent
// divides by the count less one: its standard deviation is ours over
// sqrt(k - 1)), the count k, and (h - mean)/spread, 0 when the spread is 0.
// The sums are Welford's running mean and sum of squares, so that equal
// heights give a spread of exactly 0 (tests/geometry/linkage_test.cpp,
// InconsistencyAgainstScipy: three links at 0.3, where the sum of the
// squares less k mean^2 leaves a spread of 7.5e-9).
//
// TREECLUSTER: a link is cut when its inconsistency, or that of any link
// below it, exceeds the cutoff (SciPy's fcluster with criterion
// "inconsistent"); the flat clusters are the subtrees hanging from the cut
// links, numbered 1, 2, ... from left to right in the tree's own order.
//
// Trees are checked first (checklinkage), since every walk here follows the
// cluster numbers of the rows. Walks are iterative: a chain of n merges is n
// deep.
#include <cmath>
#include <vector>

#include "core/fpcheck.h"
#include "core/mathfns.h"
#include "core/output.h"
#include "geometry/dists.h"
#include "geometry/linkage.h"
#include "linalg/densekern.h"
#include "linalg/workpoll.h"

namespace tavo {

namespace {

// DENCURVE's drawing square: leaves on a line at LEAFY between LEFTX and
// LEFTX + SPANX, merges between BASEY and BASEY + SPANY (none below LOWESTY),
// the separator rows at SEPX, labels a little left of their points and
// alternately at two heights below the leaves, node labels below their node.
constexpr double SEPX = 6, LEFTX = 0.08, SPANX = 0.9, LEAFY = 0.05, BASEY = 0.05, SPANY = 0.9, LOWESTY = 0.07;
constexpr double LABELDX = 0.004, EVENLABELY = 0.023, ODDLABELY = 0.005, NODELABELDY = 0.03;

// Cluster number of column col of row r of a checked tree.
int64_t child(const harray *t, int64_t r, int64_t col) { return int64_t(hel(t, r, col)); }

// A sum with Neumaier's compensation (Z. angew. Math. Mech. 54, 1974): the
// rounding error of each addition is kept apart and added at the end.
struct compsum {
    double s = 0, c = 0;
    void add(double x) {
        const double t = s + x;
        c += std::fabs(s) >= std::fabs(x) ? (s - t) + x : (x - t) + s;
        s = t;
    }
    double value() const { return s + c; }
};

}  // namespace

void checklinkage(const harray *t, const char *label) {
    if (t->cols < 3) shapeerr(label);
    const int64_t n = int64_t(t->rows) + 1;
    std::vector<char> used(size_t(2 * n), 0);
    for (int64_t r = 1; r < n; ++r)
        for (int64_t col = 1; col <= 2; ++col) {
            const double v = hel(t, r, col);
            if (!(v >= 1 && v <= double(n + r - 1) && v == std::trunc(v)) || used[size_t(v)])
                error("%s: not a linkage tree", label);
            used[size_t(v)] = 1;
        }
}

harray *_dencurve(const harray *t, bool labels) {
    checklinkage(t, "dencurve");
    const int64_t n = int64_t(t->rows) + 1;
    // the tree with every cluster replaced by its representative leaf, the
    // first leaf of its first cluster
    std::vector<int64_t> rep(static_cast<size_t>(2 * n)), ra(static_cast<size_t>(n)), rb(static_cast<size_t>(n));
    for (int64_t i = 1; i <= n; ++i) rep[i] = i;
    for (int64_t r = 1; r < n; ++r) {
        ra[r] = rep[child(t, r, 1)];
        rb[r] = rep[child(t, r, 2)];
        rep[n + r] = ra[r];
    }
    // The leaves' order: row 1, then each time the first row not taken yet
    // that has a representative leaf already seen.
    std::vector<int64_t> order;
    std::vector<char> taken(static_cast<size_t>(n), 0), seen(size_t(n) + 1, 0);
    auto take = [&](int64_t r) {
        order.push_back(r);
        taken[r] = 1;
        seen[ra[r]] = seen[rb[r]] = 1;
    };
    workpoll poll{"DENCURVE"};
    if (n > 1) take(1);
    for (int64_t low = 2, step = 2; step < n; ++step) {
        while (low < n && taken[low]) ++low;
        int64_t r = low;
        while (r < n && (taken[r] || !(seen[ra[r]] || seen[rb[r]]))) ++r;
        if (r < n) take(r);
        poll.add(r - low + 1);
    }

    harrayptr res = newharray(2 * n + (labels ? 7 : 5) * (n - 1), 4);
    int64_t row = 0;
    auto put = [&](double x, double y, double num, bool own) {
        ++row;
        hel(res.get(), row, 1) = x;
        hel(res.get(), row, 2) = y;
        hel(res.get(), row, 3) = num;
        hel(res.get(), row, 4) = own ? double(row) : 0;
    };
    auto separator = [&] { put(SEPX, 0, 0, false); };
    std::vector<double> px(size_t(n) + 1), py(size_t(n) + 1);
    std::vector<char> met(size_t(n) + 1, 0);
    int64_t g = 0;
    auto leaf = [&](int64_t i) {
        if (met[i]) return;
        met[i] = 1;
        px[i] = n > 1 ? LEFTX + SPANX * double(g) / double(n - 1) : LEFTX + SPANX / 2;
        py[i] = LEAFY;
        separator();
        put(px[i] - LABELDX, g % 2 == 0 ? EVENLABELY : ODDLABELY, double(i), true);
        ++g;
    };
    if (n == 1) leaf(1);
    for (int64_t r : order) {
        leaf(ra[r]);
        leaf(rb[r]);
    }
    // the heights scaled by the root's (by 1 when the root's is 0)
    const double root = n > 1 && hel(t, n - 1, 3) != 0 ? hel(t, n - 1, 3) : 1;
    for (int64_t r = 1; r < n; ++r) {
        const int64_t a = ra[r], b = rb[r];
        double h = hel(t, r, 3) / root * SPANY + BASEY;
        if (!(h >= LOWESTY)) h = LOWESTY;
        separator();
        put(px[a], py[a], 0, false);
        put(px[a], h, 0, false);
        put(px[b], h, 0, false);
        put(px[b], py[b], 0, false);
        px[a] = (px[a] + px[b]) / 2;
        py[a] = h;
        if (labels) {
            separator();
            put(px[a] - LABELDX, h - NODELABELDY, double(n + r), true);
        }
    }
    return res.release();
}

double cophen(const harray *t, const harray *d) {
    checklinkage(t, "COPHEN");
    const int64_t n = int64_t(t->rows) + 1, pairs = n * (n - 1) / 2;
    if (hcount(d) < pairs) shapeerr("COPHEN");
    const double *D = hslots(d);
    // member lists: the first and last object of each cluster, and the
    // object after each in its cluster
    std::vector<int64_t> head(size_t(2 * n)), tail(size_t(2 * n)), next(size_t(n) + 1, 0);
    std::vector<double> size(size_t(2 * n), 1.0);
    for (int64_t i = 1; i <= n; ++i) head[i] = tail[i] = i;
    // heights and distances each divided by the power of 2 of their
    // largest (the correlation is the same): their squares and products
    // overflowed near 1E200 and vanished near 1E-170 (row COPHEN in
    // tests/e2e/matrix/rangeends.do)
    const int eh = n > 1 ? rangeexp(hslots(t) + 3, n - 1, t->cols) : 0, ed = rangeexp(D + 1, pairs, 1);
    auto height = [&](int64_t r) { return std::ldexp(hel(t, r, 3), -eh); };
    auto dist = [&](int64_t e) { return std::ldexp(D[e], -ed); };
    compsum hsum, dsum;
    for (int64_t r = 1; r < n; ++r) {
        const int64_t a = child(t, r, 1), b = child(t, r, 2);
        hsum.add(height(r) * size[a] * size[b]);
        size[n + r] = size[a] + size[b];
    }
    for (int64_t e = 1; e <= pairs; ++e) dsum.add(dist(e));
    const double hmean = pairs ? hsum.value() / double(pairs) : 0, dmean = pairs ? dsum.value() / double(pairs) : 0;
    compsum shd, shh, sdd;
    workpoll poll{"COPHEN"};
    for (int64_t r = 1; r < n; ++r) {
        const int64_t a = child(t, r, 1), b = child(t, r, 2);
        const double dh = height(r) - hmean;
        poll.add(int64_t(size[a] * size[b]));
        for (int64_t p = head[a]; p; p = next[p])
            for (int64_t q = head[b]; q; q = next[q]) {
                const double dd = dist(findi(p, q)) - dmean;
                shd.add(dh * dd);
                shh.add(dh * dh);
                sdd.add(dd * dd);
            }
        // the new cluster lists b's objects, then a's
        next[tail[b]] = head[a];
        head[n + r] = head[b];
        tail[n + r] = tail[a];
    }
    return fpdiv(shd.value(), sqrtTAVO(shh.value()) * sqrtTAVO(sdd.value()));
}

harray *_incon(const harray *t, int32_t depth) {
    checklinkage(t, "incon");
    const int64_t n = int64_t(t->rows) + 1;
    harrayptr res = newharray(n - 1, 4);
    struct visit {
        int64_t row;
        int32_t depth;  // the depth left at this row
    };
    std::vector<visit> stack;
    workpoll poll{"INCON"};
    // the heights divided by the power of 2 of the largest, the mean and
    // spread scaled back: squares of heights near 1E200 overflowed, near
    // 1E-170 vanished (row INCON in tests/e2e/matrix/rangeends.do)
    const int ex = n > 1 ? rangeexp(hslots(t) + 3, n - 1, t->cols) : 0;
    for (int64_t l = 1; l < n; ++l) {
        double mean = 0, ss = 0, k = 0;
        stack.assign(1, visit{l, depth});
        while (!stack.empty()) {
            const visit v = stack.back();
            stack.pop_back();
            const double h = std::ldexp(hel(t, v.row, 3), -ex), delta = h - mean;
            k += 1;
            poll.add(1);
            mean += delta / k;
            ss += delta * (h - mean);
            if (v.depth - 1 > 0) {
                // the first cluster's links are taken before the second's
                for (int64_t col = 2; col >= 1; --col)
                    if (child(t, v.row, col) > n) stack.push_back(visit{child(t, v.row, col) - n, v.depth - 1});
            }
        }
        const double spread = std::sqrt(ss);
        hel(res.get(), l, 1) = std::ldexp(mean, ex);
        hel(res.get(), l, 2) = std::ldexp(spread, ex);
        hel(res.get(), l, 3) = k;
        hel(res.get(), l, 4) = spread > 0 ? (std::ldexp(hel(t, l, 3), -ex) - mean) / spread : 0;
    }
    return res.release();
}

harray *_treecluster(const harray *t, const harray *incons, double cutoff) {
    checklinkage(t, "treecluster");
    const int64_t n = int64_t(t->rows) + 1;
    if (incons->rows < n - 1 || incons->cols < 4) shapeerr("treecluster");
    // A link is good when its inconsistency is at most the cutoff and every
    // link below it is good; the others are cut. The links below a row are
    // earlier rows, so one pass in row order decides them all.
    std::vector<char> cut(static_cast<size_t>(n), 0);
    for (int64_t r = 1; r < n; ++r) {
        bool good = hel(incons, r, 4) <= cutoff;
        for (int64_t col = 1; col <= 2; ++col)
            if (child(t, r, col) > n && cut[child(t, r, col) - n]) good = false;
        cut[r] = !good;
    }
    // Numbering from the root: the first cluster, the next number after a cut
    // link, then the second cluster.
    harrayptr res = newharray(n, 1);
    double num = 1;
    if (n == 1) hel(res.get(), 1, 1) = num;
    struct visit {
        int64_t row;
        int stage;  // 0: first cluster next, 1: second, 2: done
    };
    std::vector<visit> stack;
    if (n > 1) stack.push_back(visit{n - 1, 0});
    while (!stack.empty()) {
        visit &v = stack.back();
        if (v.stage == 2) {
            stack.pop_back();
            continue;
        }
        if (v.stage == 1 && cut[v.row]) ++num;
        const int64_t c = child(t, v.row, ++v.stage);
        if (c <= n) hel(res.get(), c, 1) = num;
        else stack.push_back(visit{c - n, 0});  // v is not used after this
    }
    return res.release();
}

}  // namespace tavo
