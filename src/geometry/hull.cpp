// Convex hull by monotone chains.
//
// Method: the points strictly inside the octagon of the extreme points in
// the directions of the axes and the diagonals are dropped at once; the
// rest are sorted by x, then y, and two chains are built with a stack, from the
// rightmost point leftwards over the top and from the leftmost point
// rightwards along the bottom, popping a point only where the boundary
// turns right (points on a straight stretch stay). The orientation test is
// exact (geometry/predicates.h). Source: A. M. Andrew, "Another efficient
// algorithm for convex hulls in two dimensions", Inform. Process. Lett. 9(5),
// 1979 (the chains), with the throw-away of S. G. Akl and G. T. Toussaint,
// "A fast convex hull algorithm", Inform. Process. Lett. 7(5), 1978 (the
// octagon). Cost: O(n log n) for the points left after the octagon, O(n)
// before. Accuracy: exact, the orientation test being exact and no new
// coordinate formed (tests/geometry/hull_test.cpp, CornersAgreeWithScipy:
// random, clustered, grid, collinear, duplicated and cocircular points of
// data/georef.txt; the hull has no right turn and no point outside it by an
// exact orientation in 128-bit integers, and its corners are SciPy's).
// Errors: shape, non-finite coordinates (RefusesBadInput).
#include "geometry/hull.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/output.h"
#include "geometry/predicates.h"

namespace tavo {

namespace {

struct pt {
    double x, y;
};

double orient(const pt &a, const pt &b, const pt &c) { return orient2d(&a.x, &b.x, &c.x); }

// One chain over points in order: pops where the boundary turns right.
void chain(const std::vector<pt> &pts, bool reverse, std::vector<pt> &out) {
    const size_t m = pts.size();
    for (size_t i = 0; i < m; ++i) {
        const pt &p = pts[reverse ? m - 1 - i : i];
        while (out.size() >= 2 && orient(out[out.size() - 2], out.back(), p) < 0) out.pop_back();
        out.push_back(p);
    }
}

}  // namespace

harray *chull(const harray *p) {
    if (p->cols != 2) shapeerr("CHULL");
    const int64_t n = p->rows;
    if (n <= 3) return copyharray(p);
    std::vector<pt> all(static_cast<size_t>(n));
    for (int64_t k = 0; k < n; ++k) {
        all[k] = {hel(p, k + 1, 1), hel(p, k + 1, 2)};
        if (!std::isfinite(all[k].x) || !std::isfinite(all[k].y))
            error("CHULL: point %lld is not a pair of finite numbers", static_cast<long long>(k + 1));
    }
    // The octagon of extreme points in eight directions, counter-clockwise:
    // least x, x + y, y, then greatest x - y, x, x + y, y, then least x - y
    // (as sums of halves, which stay in the doubles near the largest one).
    pt q[8];
    std::fill(q, q + 8, all[0]);
    auto sum = [](const pt &a) { return a.x * 0.5 + a.y * 0.5; };
    auto dif = [](const pt &a) { return a.x * 0.5 - a.y * 0.5; };
    for (const pt &a : all) {
        if (a.x < q[0].x) q[0] = a;
        if (sum(a) < sum(q[1])) q[1] = a;
        if (a.y < q[2].y) q[2] = a;
        if (dif(a) > dif(q[3])) q[3] = a;
        if (a.x > q[4].x) q[4] = a;
        if (sum(a) > sum(q[5])) q[5] = a;
        if (a.y > q[6].y) q[6] = a;
        if (dif(a) < dif(q[7])) q[7] = a;
    }
    std::vector<pt> kept;
    kept.reserve(static_cast<size_t>(n));
    for (const pt &a : all) {
        bool inside = true;
        for (int e = 0; e < 8 && inside; ++e) inside = orient(q[e], q[(e + 1) % 8], a) > 0;
        if (!inside) kept.push_back(a);
    }
    std::sort(kept.begin(), kept.end(), [](const pt &a, const pt &b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    kept.erase(std::unique(kept.begin(), kept.end(), [](const pt &a, const pt &b) { return a.x == b.x && a.y == b.y; }),
               kept.end());
    std::vector<pt> upper, lower;
    chain(kept, true, upper);
    chain(kept, false, lower);
    // Upper runs from the rightmost point to the leftmost, lower back again;
    // when the points lie on one line both hold them all, and the upper one
    // alone is the answer.
    std::vector<pt> hull = upper;
    if (kept.size() >= 3 && upper.size() + lower.size() - 2 <= kept.size())
        hull.insert(hull.end(), lower.begin() + 1, lower.end() - 1);
    harray *r = allocharrayraw(int64_t(hull.size()), 2);
    for (size_t k = 0; k < hull.size(); ++k) {
        hel(r, int64_t(k) + 1, 1) = hull[k].x;
        hel(r, int64_t(k) + 1, 2) = hull[k].y;
    }
    return r;
}

}  // namespace tavo
