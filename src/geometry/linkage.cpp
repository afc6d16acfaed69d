// The linkage tree of a packed distance vector: SINGLELINK, COMPLETELINK,
// AVERAGELINK, CENTROIDLINK and WARDLINK (methods 1 to 6 of _xlinkage).
//
// Method: the stored-dissimilarity algorithm of agglomerative clustering with
// Lance and Williams' updates (G. N. Lance and W. T. Williams, Computer
// Journal 9, 1967): every merge joins the closest pair of clusters, the
// cluster of the lower record taking the merged one; ties go to the pair
// whose higher record is highest, and within it to the lowest partner. Each
// active record keeps its nearest neighbour among the records below it. The
// neighbours are kept as D. Muellner's generic algorithm keeps them
// ("Modern hierarchical, agglomerative clustering algorithms", arXiv
// 1109.2378, 2011, fig. 3): after a merge only the records whose neighbour was
// one of the two merged ones search again, and the others compare their
// neighbour with the merged cluster. That finds the same neighbour, with the
// same ties, as a search of every record above the merge, which made each
// merge cost O(n^2) and the tree O(n^3); this costs O(n) per merge and the
// searches of the records that lost their neighbour, about O(n^2) in all
// on data of any structure met (bench/cluster_peers.py measures it).
// Average linkage keeps the sums of the distances between the members of
// two clusters and divides by the sizes when it compares; centroid and Ward
// work on squared distances. Heights: the merge value for methods 1 to 3;
// for the centroid method sqrt(h_{t-1}^2 + value/2), so the heights grow
// with the merges (SciPy's centroid height is the distance of the centroids
// itself); for Ward sqrt(value) (SciPy's and R's "ward.D2"), and its eighth
// root for method 6. Centroid and Ward work on distances that reach beyond
// 2^500, or stay below 2^-500, divided by a power of 2 (2^4k, so that the
// eighth root of method 6 scales back exactly) that brings the largest to
// 2^500, and the heights are multiplied back: squares of
// distances near 1E200 overflowed, near 1E-170 vanished (rows centroid,
// ward in tests/e2e/matrix/rangeends.do). Elsewhere the digits are the same,
// the updates being homogeneous in the dissimilarities.
//
// Accuracy (tests/geometry/linkage_test.cpp against scipy.cluster.hierarchy
// .linkage on 60 random points in 3 dimensions): the same merges in the same
// order; the same heights for single and complete linkage, within 4e-16
// relative for average, Ward and (SciPy's converted) centroid heights.
//
// Errors: none of its own (the dispatcher has checked that the argument is a
// matrix); a vector longer than n(n-1)/2 elements has its surplus ignored.
#include "geometry/linkage.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "core/mathfns.h"
#include "geometry/dists.h"
#include "linalg/densekern.h"
#include "linalg/workpoll.h"

namespace tavo {

namespace {

// Records ahead of the update loop whose dissimilarities are fetched early.
constexpr int64_t LINKPREFETCH = 16;
// Centroid and Ward scale distances beyond 2^LINKTOP, or all below
// 2^-LINKTOP, to this power of 2 before squaring them.
constexpr int LINKTOP = 500;

// The user's name of a method, for the interrupt's message.
const char *methodname(int method) {
    static const char *const names[] = {"", "SINGLELINK", "COMPLETELINK", "AVERAGELINK", "CENTROIDLINK", "WARDLINK",
                                        "WARDLINK"};
    return names[method];
}

// The state of one linkage: the dissimilarities, the records 1..n of the
// clusters and the ascending list of the active ones.
struct linkstate {
    int method;
    double *D;                    // D[findi(i, j)]: the dissimilarity (method 3: the sum) of records i, j
    std::vector<int32_t> list;    // list[1..k]: the active records, ascending
    int64_t k;
    std::vector<int32_t> nn;      // nn[i]: the nearest active record below i
    std::vector<double> dmin;     // dmin[i]: its dissimilarity
    std::vector<double> size;     // size[i]: the objects of record i
    workpoll poll;

    double dis(int64_t i, int64_t j) const {
        const double v = D[findi(i, j)];
        return method == 3 ? v / (size[i] * size[j]) : v;
    }
    // The nearest active record below i (the lowest on ties).
    void clusmin(int64_t i) {
        int32_t best = list[1];
        double bestv = dis(i, best);
        int64_t p = 2;
        for (; p <= k && list[p] < i; ++p) {
            const double v = dis(i, list[p]);
            if (v < bestv) {
                bestv = v;
                best = list[p];
            }
        }
        nn[i] = best;
        dmin[i] = bestv;
        poll.add(p);
    }
    // The dissimilarity of record o to the cluster of records a and c
    // merged (sizes na and nc before the merge).
    double reset(int64_t o, int64_t c, int64_t a, double na, double nc) const {
        const double doc = D[findi(o, c)], doa = D[findi(o, a)];
        switch (method) {
            case 1: return doc < doa ? doc : doa;
            case 2: return doc > doa ? doc : doa;
            case 3: return doc + doa;
            case 4: return (nc * doc + na * doa) / (nc + na) - nc * na * D[findi(c, a)] / ((nc + na) * (nc + na));
            default: {
                const double no = size[o];
                return ((no + nc) * doc + (no + na) * doa - no * D[findi(c, a)]) / (nc + na + no);
            }
        }
    }
};

}  // namespace

harray *_xlinkage(const harray *dvec, int method) {
    const int64_t m = std::min<int64_t>(dvec->rows, hcount(dvec));
    const int64_t n = packedobjects(m), pairs = n * (n - 1) / 2;
    harrayptr tree = newharray(n - 1, 3);
    if (n < 2) return tree.release();
    // the working copy from the allocator of matrices, which offers large
    // blocks huge pages: a fault per 2 MB of a first touch, not per 4 KB
    harrayptr work = newharrayraw(pairs, 1);
    double *D = hslots(work.get());
    std::memcpy(D + 1, hslots(dvec) + 1, size_t(pairs) * sizeof(double));
    // the distances of centroid and Ward, when their squares could leave
    // the doubles, scaled to at most 2^LINKTOP before they are squared (the
    // updates multiply the squares by cluster sizes below 2^20); heights
    // scaled back by 2^scale (method 6: 2^(scale/4)). A larger target would
    // lose small distances beside large ones: beside MAXPOS the square of a
    // distance of 1 is 2^-1048, which the doubles hold.
    // Average linkage sums the distances between the members of two
    // clusters: distances beyond 2^LINKTOP are scaled alike, so that the sums
    // stay within the doubles (1.6E308 and 1.4E308 summed to an overflow).
    int scale = 0;
    if (method >= 3) {
        const int top = rangeexp(D + 1, pairs, 1);  // the largest below 2^top
        if (top > LINKTOP || (method >= 4 && top < -LINKTOP)) {
            const int over = top - LINKTOP;
            scale = over >= 0 ? (over + 3) / 4 * 4 : over / 4 * 4;  // rounded up to a multiple of 4
        }
        scaleexp(D + 1, pairs, 1, -scale);
        if (method >= 4)
            for (int64_t e = 1; e <= pairs; ++e) D[e] *= D[e];
    }

    linkstate s{method,
                D,
                std::vector<int32_t>(size_t(n) + 1),
                n,
                std::vector<int32_t>(size_t(n) + 1),
                std::vector<double>(size_t(n) + 1),
                std::vector<double>(size_t(n) + 1, 1.0),
                workpoll{methodname(method)}};
    for (int64_t i = 1; i <= n; ++i) s.list[i] = int32_t(i);
    for (int64_t i = 2; i <= n; ++i) s.clusmin(i);
    std::vector<int64_t> label(size_t(n) + 1);
    for (int64_t i = 1; i <= n; ++i) label[i] = i;

    double previous = 0;  // the height of the row before (centroid)
    for (int64_t t = 1; t < n; ++t) {
        // the closest pair: the record of the least dmin, the last on ties
        int64_t pc = 2;
        for (int64_t p = 3; p <= s.k; ++p)
            if (s.dmin[s.list[p]] <= s.dmin[s.list[pc]]) pc = p;
        const int64_t c = s.list[pc], a = s.nn[c];
        const double value = s.dmin[c];
        double h = value;
        if (method == 4) h = sqrtTAVO(previous * previous + value / 2);
        else if (method == 5) h = sqrtTAVO(value);
        else if (method == 6) h = sqrtTAVO(sqrtTAVO(sqrtTAVO(value)));
        previous = h;
        hel(tree.get(), t, 1) = double(label[a]);
        hel(tree.get(), t, 2) = double(label[c]);
        hel(tree.get(), t, 3) = method < 3 ? h : std::ldexp(h, method == 6 ? scale / 4 : scale);
        label[a] = n + t;

        std::memmove(&s.list[pc], &s.list[pc + 1], size_t(s.k - pc) * sizeof(int32_t));
        --s.k;
        const double na = s.size[a], nc = s.size[c];
        s.size[a] = na + nc;
        // In ascending order: the records below a take their new
        // dissimilarity to a, then a finds its neighbour among them; each
        // record above a takes its own and compares it with its neighbour,
        // searching again when that was a or c.
        for (int64_t p = 1; p <= s.k; ++p) {
            const int64_t o = s.list[p];
            // the dissimilarities of the records above a lie a column
            // apart each: fetched ahead, their cache misses overlap
            if (p + LINKPREFETCH <= s.k) {
                const int64_t f = s.list[p + LINKPREFETCH];
                __builtin_prefetch(&s.D[findi(f, a)], 1);
                __builtin_prefetch(&s.D[findi(f, c)], 0);
            }
            if (o == a) {
                if (a > 1) s.clusmin(a);
                continue;
            }
            s.D[findi(o, a)] = s.reset(o, c, a, na, nc);
            if (o < a) continue;
            if (s.nn[o] == a || s.nn[o] == c) {
                s.clusmin(o);
            } else {
                const double v = s.dis(o, a);
                if (v < s.dmin[o] || (v == s.dmin[o] && a < s.nn[o])) {
                    s.nn[o] = int32_t(a);
                    s.dmin[o] = v;
                }
            }
        }
        s.poll.add(s.k);
    }
    return tree.release();
}

}  // namespace tavo
