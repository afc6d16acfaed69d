// Delaunay triangulation by incremental insertion.
//
// Method: the points are inserted in the order of a Hilbert curve over their
// bounding box, so that consecutive points lie close together and each point
// is found by a short walk from the triangle made for the one before. The
// triangulation carries one "ghost" triangle per hull edge, whose third
// vertex stands for a point at infinity beyond that edge, so that a point
// outside the hull is inserted like one inside: all triangles whose
// circumcircle holds the new point strictly inside (for a ghost: the new
// point strictly beyond its hull edge, or inside that edge) form a cavity
// that is replaced by a fan of triangles around the new point. The
// orientation and in-circle tests are exact (geometry/predicates.h), so
// collinear and cocircular points (grids) give a valid triangulation; among
// cocircular points the split is the one the insertion order leaves.
// Source: the cavity insertion of A. Bowyer, "Computing Dirichlet
// tessellations", and D. F. Watson, "Computing the n-dimensional Delaunay
// tessellation ...", both Computer J. 24(2), 1981; insertion along a
// space-filling curve as in N. Amenta, S. Choi and G. Rote, "Incremental
// constructions con BRIO", Proc. 19th SoCG, 2003; the walk from the last
// triangle as in C. L. Lawson, "Software for C1 surface interpolation",
// Mathematical Software III, Academic Press 1977. Accuracy: every triangle's
// circumcircle holds no input point strictly inside (exact tests; held by
// tests/geometry/delaunay_test.cpp, SetsAgreeWithScipy, which checks every
// point against every circumcircle by an exact in-circle test and the edges
// of the random and clustered sets of data/georef.txt against SciPy's). Cost: O(n
// log n) expected for the sort, and walks and cavities of constant expected
// size for points in Hilbert order. Errors: shape, non-finite coordinates, all
// points on a line.
//
// Before the insertion removeDuplicates moves each point that repeats an
// earlier one (to 1e-13 of the points' extent, where the insertion cannot
// tell them apart) by a random 0.1 % of each coordinate at most, so that a
// repeated point is a vertex with its own row number (P = (0,0), (1,0),
// (0,1), (1,1), (1,1): row 5 is a vertex; tests/e2e/geometry/duplicates).
// Only such copies move: a fixed threshold (a squared distance of 1e-5)
// would move every point of a set drawn in small units, and the result would
// no longer be the triangulation of the points given (the shifted and scaled
// sets of tests/geometry/delaunay_test.cpp, ScaleDoesNotMatter). The move is
// never more than 0.1 % of the points' extent either: a copy of a point at
// (1E6, 1E6) among points 1 apart would move by up to 1000 otherwise. A copy
// at the origin stays there, and a warning names it.
#include "geometry/delaunay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/exitsig.h"
#include "core/output.h"
#include "geometry/predicates.h"
#include "specfun/uniran.h"

namespace tavo {

namespace {

constexpr int32_t GHOST = -1;
// Two points closer than this share of the points' extent in both
// coordinates are one point to the insertion; removeDuplicates moves the
// later one apart first.
constexpr double DUPTOL = 1e-13;

// The larger side of the box of the n-by-2 point matrix p (1 row at least).
double pointextent(const harray *p) {
    double xmin = hel(p, 1, 1), xmax = xmin, ymin = hel(p, 1, 2), ymax = ymin;
    for (int64_t k = 2; k <= p->rows; ++k) {
        xmin = std::min(xmin, hel(p, k, 1)), xmax = std::max(xmax, hel(p, k, 1));
        ymin = std::min(ymin, hel(p, k, 2)), ymax = std::max(ymax, hel(p, k, 2));
    }
    return std::max(xmax - xmin, ymax - ymin);
}

// Index along a Hilbert curve through a 2^16 by 2^16 grid of cell (x, y).
uint32_t hilbertindex(uint32_t x, uint32_t y) {
    uint32_t d = 0;
    for (uint32_t s = 1u << 15; s > 0; s >>= 1) {
        const uint32_t rx = (x & s) ? 1 : 0, ry = (y & s) ? 1 : 0;
        d += s * s * ((3 * rx) ^ ry);
        if (ry == 0) {
            if (rx == 1) {
                x = 65535 - x;
                y = 65535 - y;
            }
            std::swap(x, y);
        }
    }
    return d;
}

class builder {
public:
    // p's coordinates are finite (delaun checks them first).
    explicit builder(const harray *p) : n(p->rows), pts(2 * size_t(n)) {
        for (int64_t k = 0; k < n; ++k) {
            pts[2 * k] = hel(p, k + 1, 1);
            pts[2 * k + 1] = hel(p, k + 1, 2);
        }
    }

    harray *run();
    // Points that the insertion left out as repeats of another (0-based).
    const std::vector<int32_t> &repeats() const { return skipped; }

private:
    int64_t n;
    std::vector<double> pts;
    std::vector<int32_t> v, nb;  // 3 per triangle; nb[3t+i] lies opposite v[3t+i]
    std::vector<int32_t> mark;   // insertion stamp of the cavity a triangle last joined
    std::vector<int32_t> cavity, stack, newtri, startof;
    std::vector<int32_t> bstart, bend, bouter;  // boundary edges of the cavity
    double duptol = 0;
    int32_t last = 0;
    std::vector<int32_t> skipped;

    const double *pt(int32_t k) const { return &pts[2 * size_t(k)]; }
    int32_t ntri() const { return int32_t(v.size() / 3); }
    bool ghost(int32_t t) const { return v[3 * t] == GHOST || v[3 * t + 1] == GHOST || v[3 * t + 2] == GHOST; }
    int32_t addtri(int32_t a, int32_t b, int32_t c) {
        v.insert(v.end(), {a, b, c});
        nb.insert(nb.end(), {-1, -1, -1});
        mark.push_back(0);
        return ntri() - 1;
    }
    bool conflict(int32_t t, const double *p) const;
    int32_t locate(int32_t from, const double *p) const;
    int32_t duplicateof(int32_t t, const double *p) const;
    void insert(int32_t k, int32_t stamp);
    harray *result() const;
};

// Is point p strictly inside the circumcircle of t (for a ghost triangle:
// strictly beyond its hull edge, or inside the edge itself)?
bool builder::conflict(int32_t t, const double *p) const {
    const int32_t *w = &v[3 * size_t(t)];
    if (w[0] != GHOST && w[1] != GHOST && w[2] != GHOST) return incircle(pt(w[0]), pt(w[1]), pt(w[2]), p) > 0;
    const int g = w[0] == GHOST ? 0 : w[1] == GHOST ? 1 : 2;
    const double *a = pt(w[(g + 1) % 3]), *b = pt(w[(g + 2) % 3]);
    const double o = orient2d(a, b, p);
    if (o != 0) return o > 0;
    if (a[0] != b[0]) return std::min(a[0], b[0]) < p[0] && p[0] < std::max(a[0], b[0]);
    return std::min(a[1], b[1]) < p[1] && p[1] < std::max(a[1], b[1]);
}

// A triangle in conflict with p: the finite triangle that holds p, or the
// ghost of a hull edge that p lies strictly beyond.
int32_t builder::locate(int32_t from, const double *p) const {
    int32_t t = from;
    if (ghost(t)) {
        if (conflict(t, p)) return t;
        const int g = v[3 * t] == GHOST ? 0 : v[3 * t + 1] == GHOST ? 1 : 2;
        t = nb[3 * t + g];
    }
    // Visibility walk: step across an edge that p lies strictly beyond. The
    // first edge tried turns with each step, which rules out endless cycles
    // in practice; a bound on the steps falls back to a full search.
    const int64_t maxsteps = 4 * int64_t(ntri()) + 16;
    int turn = 0;
    for (int64_t step = 0; step < maxsteps; ++step) {
        const int32_t *w = &v[3 * size_t(t)];
        int32_t next = -1;
        for (int e = 0; e < 3; ++e) {
            const int i = (e + turn) % 3;
            if (orient2d(pt(w[(i + 1) % 3]), pt(w[(i + 2) % 3]), p) < 0) {
                next = nb[3 * t + i];
                break;
            }
        }
        if (next < 0) return t;
        if (ghost(next)) return next;
        t = next;
        turn = (turn + 1) % 3;
    }
    for (int32_t s = 0; s < ntri(); ++s)
        if (!ghost(s) && conflict(s, p)) return s;
    for (int32_t s = 0; s < ntri(); ++s)
        if (conflict(s, p)) return s;
    return -1;
}

// A vertex of t that p repeats (within the tolerance), or -1.
int32_t builder::duplicateof(int32_t t, const double *p) const {
    for (int i = 0; i < 3; ++i) {
        const int32_t w = v[3 * size_t(t) + i];
        if (w == GHOST) continue;
        const double *q = pt(w);
        if (std::fabs(q[0] - p[0]) <= duptol && std::fabs(q[1] - p[1]) <= duptol) return w;
    }
    return -1;
}

// Inserts point k: finds the cavity of triangles in conflict with it and
// replaces it by the fan of triangles joining k to the cavity's boundary.
void builder::insert(int32_t k, int32_t stamp) {
    const double *p = pt(k);
    const int32_t start = locate(last, p);
    if (start < 0 || duplicateof(start, p) >= 0) {
        skipped.push_back(k);
        return;
    }
    cavity.clear();
    stack.assign(1, start);
    mark[start] = stamp;
    while (!stack.empty()) {
        const int32_t t = stack.back();
        stack.pop_back();
        cavity.push_back(t);
        for (int i = 0; i < 3; ++i) {
            const int32_t u = nb[3 * t + i];
            if (mark[u] == stamp) continue;
            if (conflict(u, p)) {
                mark[u] = stamp;
                stack.push_back(u);
            }
        }
    }
    // Boundary edges, each seen from inside its cavity triangle as a->b.
    bstart.clear();
    bend.clear();
    bouter.clear();
    for (int32_t t : cavity)
        for (int i = 0; i < 3; ++i) {
            const int32_t u = nb[3 * t + i];
            if (mark[u] == stamp) continue;
            bstart.push_back(v[3 * t + (i + 1) % 3]);
            bend.push_back(v[3 * t + (i + 2) % 3]);
            bouter.push_back(u);
        }
    // The fan: triangle (a, b, k) for each boundary edge, reusing the
    // cavity's slots first.
    const size_t m = bstart.size();
    newtri.resize(m);
    for (size_t e = 0; e < m; ++e) {
        int32_t t;
        if (e < cavity.size()) {
            t = cavity[e];
            v[3 * t] = bstart[e];
            v[3 * t + 1] = bend[e];
            v[3 * t + 2] = k;
        } else {
            t = addtri(bstart[e], bend[e], k);
        }
        mark[t] = 0;
        newtri[e] = t;
        startof[bstart[e] == GHOST ? n : bstart[e]] = t;
    }
    for (size_t e = 0; e < m; ++e) {
        const int32_t t = newtri[e], outer = bouter[e];
        nb[3 * t + 2] = outer;
        // The outer triangle's link across b->a now names t.
        for (int i = 0; i < 3; ++i)
            if (v[3 * outer + (i + 1) % 3] == bend[e] && v[3 * outer + (i + 2) % 3] == bstart[e]) nb[3 * outer + i] = t;
        // Opposite a lies edge b-k, shared with the fan triangle that starts at b.
        nb[3 * t] = startof[bend[e] == GHOST ? n : bend[e]];
    }
    for (size_t e = 0; e < m; ++e) {
        const int32_t t = newtri[e];
        // Opposite b lies edge k-a, shared with the fan triangle that ends at a:
        // that triangle's link opposite its first vertex names t.
        nb[3 * nb[3 * t] + 1] = t;
    }
    last = newtri[0];
    for (size_t e = 0; e < m; ++e)
        if (!ghost(newtri[e])) {
            last = newtri[e];
            break;
        }
}

harray *builder::run() {
    if (n <= 2) {
        harray *r = allocharray(n == 0 ? 0 : 1, 6);
        if (n >= 1) {
            hel(r, 1, 4) = 1;
            hel(r, 1, 5) = 1;
            hel(r, 1, 6) = n == 1 ? 1 : 2;
        }
        return r;
    }
    double xmin = pts[0], xmax = pts[0], ymin = pts[1], ymax = pts[1];
    for (int64_t k = 1; k < n; ++k) {
        xmin = std::min(xmin, pts[2 * k]);
        xmax = std::max(xmax, pts[2 * k]);
        ymin = std::min(ymin, pts[2 * k + 1]);
        ymax = std::max(ymax, pts[2 * k + 1]);
    }
    const double extent = std::max(xmax - xmin, ymax - ymin);
    duptol = DUPTOL * extent;
    // Hilbert order over the bounding box; the point number breaks ties.
    std::vector<uint64_t> order(static_cast<size_t>(n));
    // A coordinate's place in its range, from 0 to 65535, through halves so
    // that a range of subnormals (whose reciprocal overflows) or one wider
    // than the doubles gives a place too.
    auto grid = [](double c, double lo, double hi) {
        const double t = hi > lo ? (c / 2 - lo / 2) / (hi / 2 - lo / 2) : 0;
        return uint32_t(t > 0 ? std::min(t, 1.0) * 65535.0 : 0);
    };
    for (int64_t k = 0; k < n; ++k) {
        const uint32_t cx = grid(pts[2 * k], xmin, xmax), cy = grid(pts[2 * k + 1], ymin, ymax);
        order[k] = (uint64_t(hilbertindex(cx, cy)) << 32) | uint64_t(k);
    }
    std::sort(order.begin(), order.end());
    auto point = [&](int64_t i) { return int32_t(order[i] & 0xffffffffu); };
    // The first triangle: the first point, the first one apart from it, and
    // the first one off their line.
    const int32_t a = point(0);
    int64_t ib = 1;
    while (ib < n && std::fabs(pts[2 * point(ib)] - pts[2 * a]) <= duptol &&
           std::fabs(pts[2 * point(ib) + 1] - pts[2 * a + 1]) <= duptol)
        ++ib;  // a copy of a: left out (and counted) by insert below
    int64_t ic = ib + 1;
    while (ic < n && (ib >= n || orient2d(pt(a), pt(point(ib)), pt(point(ic))) == 0)) ++ic;
    if (ic >= n) error("delaun:degenerate case");
    int32_t b = point(ib), c = point(ic);
    if (orient2d(pt(a), pt(b), pt(c)) < 0) std::swap(b, c);
    v.reserve(6 * size_t(n) + 12);
    nb.reserve(6 * size_t(n) + 12);
    mark.reserve(2 * size_t(n) + 4);
    startof.assign(static_cast<size_t>(n) + 1, -1);
    const int32_t t0 = addtri(a, b, c);
    const int32_t g0 = addtri(c, b, GHOST), g1 = addtri(a, c, GHOST), g2 = addtri(b, a, GHOST);
    // nb opposite each vertex: t0 (a, b, c): opposite a is b-c (g0), opposite b is c-a (g1), opposite c is a-b (g2).
    nb[3 * t0] = g0;
    nb[3 * t0 + 1] = g1;
    nb[3 * t0 + 2] = g2;
    // g0 (c, b, G): opposite c is b-G (shared with g2 (b, a, G)), opposite b is G-c (g1), opposite G is t0.
    nb[3 * g0] = g2;
    nb[3 * g0 + 1] = g1;
    nb[3 * g0 + 2] = t0;
    nb[3 * g1] = g0;
    nb[3 * g1 + 1] = g2;
    nb[3 * g1 + 2] = t0;
    nb[3 * g2] = g1;
    nb[3 * g2 + 1] = g0;
    nb[3 * g2 + 2] = t0;
    last = t0;
    int32_t stamp = 0;
    for (int64_t i = 1; i < n; ++i) {
        if (i == ib || i == ic) continue;
        insert(point(i), ++stamp);
    }
    return result();
}

// The finite triangles as rows of the triangle matrix.
harray *builder::result() const {
    std::vector<int32_t> row(static_cast<size_t>(ntri()), 0);
    int32_t rows = 0;
    for (int32_t t = 0; t < ntri(); ++t)
        if (!ghost(t)) row[t] = ++rows;
    harray *r = allocharrayraw(rows, 6);
    // Column j holds the neighbour opposite vertex next(j): columns 1, 2, 3
    // take the links opposite vertices 2, 3, 1.
    static constexpr int opposite[3] = {1, 2, 0};
    for (int32_t t = 0; t < ntri(); ++t) {
        if (!row[t]) continue;
        for (int j = 0; j < 3; ++j) {
            hel(r, row[t], j + 1) = row[nb[3 * t + opposite[j]]];
            hel(r, row[t], j + 4) = v[3 * t + j] + 1;
        }
    }
    return r;
}

}  // namespace

harray *removeDuplicates(const harray *p) {
    harrayptr q(copyharray(p));
    const int64_t n = q->rows;
    if (n < 2 || q->cols != 2) return q.release();
    const double extent = pointextent(p), tol = DUPTOL * extent;
    if (!std::isfinite(extent)) return q.release();
    // The points in order of x: the copies of a point within tol lie in a
    // window of that order.
    std::vector<int64_t> byx(static_cast<size_t>(n));
    for (int64_t k = 0; k < n; ++k) byx[size_t(k)] = k + 1;
    std::sort(byx.begin(), byx.end(), [&](int64_t a, int64_t b) { return hel(p, a, 1) < hel(p, b, 1); });
    std::vector<std::vector<int64_t>> later(static_cast<size_t>(n) + 1);
    for (size_t i = 0; i < byx.size(); ++i) {
        if (i % 4096 == 0) tavopollflags();
        const int64_t a = byx[i];
        for (size_t j = i + 1; j < byx.size() && hel(p, byx[j], 1) - hel(p, a, 1) <= tol; ++j) {
            const int64_t b = byx[j];
            if (std::fabs(hel(p, b, 2) - hel(p, a, 2)) > tol) continue;
            later[size_t(std::min(a, b))].push_back(std::max(a, b));
        }
    }
    auto move = [&](double c) {
        const double s = std::min(std::fabs(c), extent);
        return c + std::copysign(s, c) * ((uni(0) - 0.5) / 500);
    };
    // In the order of the pairs (l, u), u > l, each at the coordinates it has then.
    for (int64_t l = 1; l < n; ++l) {
        std::vector<int64_t> &us = later[size_t(l)];
        if (us.empty()) continue;
        std::sort(us.begin(), us.end());
        const double xl = hel(q.get(), l, 1), yl = hel(q.get(), l, 2);
        for (int64_t u : us) {
            double &x = hel(q.get(), u, 1), &y = hel(q.get(), u, 2);
            if (std::fabs(x - xl) > tol || std::fabs(y - yl) > tol) continue;
            x = move(x);
            y = move(y);
        }
    }
    return q.release();
}

// Points that all lie on one line, counting copies once, are degenerate
// before any copy is moved off that line: (0,0), (1,1), (2,2), (1,1) is
// "delaun:degenerate case", not a sliver made of the moved copy.
static void refusecollinear(const harray *p) {
    const int64_t n = p->rows;
    if (n < 3) return;
    const double tol = DUPTOL * pointextent(p);
    const double a[2] = {hel(p, 1, 1), hel(p, 1, 2)};
    int64_t ib = 2;
    while (ib <= n && std::fabs(hel(p, ib, 1) - a[0]) <= tol && std::fabs(hel(p, ib, 2) - a[1]) <= tol) ++ib;
    if (ib > n) error("delaun:degenerate case");
    const double b[2] = {hel(p, ib, 1), hel(p, ib, 2)};
    for (int64_t k = ib + 1; k <= n; ++k) {
        const double c[2] = {hel(p, k, 1), hel(p, k, 2)};
        if (orient2d(a, b, c) != 0) return;
    }
    error("delaun:degenerate case");
}

int farscaled(const harray *p, double also, harrayptr &scaled) {
    double big = std::fabs(also);
    for (int64_t k = 1; k <= p->rows; ++k)
        big = std::fmax(big, std::fmax(std::fabs(hel(p, k, 1)), std::fabs(hel(p, k, 2))));
    const int sc = farscale(big);
    if (sc) {
        scaled.reset(copyharray(p));
        for (int64_t k = 1; k <= p->rows; ++k)
            for (int j = 1; j <= 2; ++j) hel(scaled.get(), k, j) = std::ldexp(hel(p, k, j), -sc);
    }
    return sc;
}

harray *delaun(const harray *p, harrayptr *moved) {
    if (p->cols != 2) shapeerr("DELAUN");
    for (int64_t k = 1; k <= p->rows; ++k)
        if (!std::isfinite(hel(p, k, 1)) || !std::isfinite(hel(p, k, 2)))
            error("DELAUN: point %lld is not a pair of finite numbers", static_cast<long long>(k));
    // Points near the largest double are triangulated divided by a power of
    // 2, which changes no test's answer: their extent and differences left
    // the doubles, and points as well spread as (1.7, 0), (-1.7, 0),
    // (0, 1.6), (0.1, -1) times 1E308 were "delaun:degenerate case"
    // (tests/e2e/geometry/largest.do).
    harrayptr scaled;
    const int sc = farscaled(p, 0, scaled);
    const harray *pw = sc ? scaled.get() : p;
    refusecollinear(pw);
    harrayptr q(removeDuplicates(pw));
    builder b(q.get());
    harrayptr r(b.run());
    // Only a copy that the separation could not move (both coordinates 0)
    // is left out of the triangles.
    if (!b.repeats().empty()) {
        std::vector<int32_t> left = b.repeats();
        std::sort(left.begin(), left.end());
        if (left.size() == 1)
            warning("DELAUN: point %d repeats another point and is no vertex", left[0] + 1);
        else
            warning("DELAUN: %zu points repeat others and are no vertices, the first point %d", left.size(),
                    left[0] + 1);
    }
    if (moved) {
        // Back to the given scale: a point that was not moved is the one given.
        for (int64_t k = 1; sc && k <= p->rows; ++k)
            for (int j = 1; j <= 2; ++j) {
                double &c = hel(q.get(), k, j);
                c = c == hel(pw, k, j) ? hel(p, k, j) : std::ldexp(c, sc);
            }
        *moved = std::move(q);
    }
    return r.release();
}

void checktriangles(const harray *t, int64_t npoints, const char *label, bool links) {
    if (t->cols != 6) shapeerr(label);
    const int64_t rows = t->rows;
    for (int64_t i = 1; i <= rows; ++i)
        for (int j = 1; j <= 6; ++j) {
            const double x = hel(t, i, j);
            const int64_t hi = j <= 3 ? rows : npoints, lo = j <= 3 ? 0 : 1;
            if (!(x == std::floor(x)) || x < double(lo) || x > double(hi))
                error("%s: triangle %lld names %s %g, outside %lld..%lld", label, static_cast<long long>(i),
                      j <= 3 ? "a neighbour" : "a vertex", x, static_cast<long long>(lo), static_cast<long long>(hi));
        }
    if (!links) return;
    // Neighbour j of triangle i lies across vertices prev(j), j; the
    // neighbour must name i across the same two vertices.
    for (int64_t i = 1; i <= rows; ++i)
        for (int j = 1; j <= 3; ++j) {
            const auto m = int64_t(hel(t, i, j));
            if (m == 0) continue;
            const double pa = hel(t, i, 3 + (j == 1 ? 3 : j - 1)), pb = hel(t, i, 3 + j);
            bool ok = false;
            for (int c = 1; c <= 3 && !ok; ++c)
                ok = int64_t(hel(t, m, c)) == i && hel(t, m, 3 + (c == 1 ? 3 : c - 1)) == pb && hel(t, m, 3 + c) == pa;
            if (!ok)
                error("%s: triangles %lld and %lld are not linked across one edge", label, static_cast<long long>(i),
                      static_cast<long long>(m));
        }
}

int relscale(double &bx, double &by, double &cx, double &cy) {
    const double big = std::fmax(std::fmax(std::fabs(bx), std::fabs(by)), std::fmax(std::fabs(cx), std::fabs(cy)));
    if (big == 0 || !std::isfinite(big)) return 0;
    const int k = std::ilogb(big);
    bx = std::ldexp(bx, -k), by = std::ldexp(by, -k), cx = std::ldexp(cx, -k), cy = std::ldexp(cy, -k);
    return k;
}

}  // namespace tavo
