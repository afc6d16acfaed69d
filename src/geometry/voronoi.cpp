// Voronoi diagrams from a triangulation.
//
// Method: the Voronoi vertices are the circumcentres of the triangles; a
// Voronoi edge joins the circumcentres of two triangles that share an edge,
// and a hull edge gives a ray from its triangle's circumcentre along the
// edge's perpendicular bisector, away from the triangle's third vertex. A
// point's cell is found by turning around the point through the neighbour
// links. Every segment and ray is clipped to the window as a parametric line
// (Liang-Barsky); an unbounded window reaches half the largest double, so
// that no drawn x equals the separator marker. Source: the Voronoi diagram as
// the dual of the Delaunay triangulation (F. Aurenhammer, "Voronoi diagrams:
// a survey of a fundamental geometric data structure", ACM Computing Surveys
// 23(3), 1991, sec. 4.3); the clipping of Y.-D. Liang and B. A. Barsky, "A new
// concept and method for line clipping", ACM Trans. Graphics 3(1), 1984.
// A cell's edges join one polyline where their ends agree to 1e-8 of the
// points' extent: an edge's end is its vertex itself, and 7 points whose
// first cell's edges met 5.55E-17 apart came out as two polylines
// (tests/e2e/geometry/duplicates). Accuracy: the circumcentres to a few
// units of rounding relative to each triangle's size; points near the
// largest double (and a window as wide) are drawn divided by a power of 2
// and multiplied back, 1E308 times the diagram of the points near 1 to a
// few units of rounding (tests/e2e/geometry/largest_vor). Cost:
// proportional to the number of triangles. Errors: shapes, triangle
// matrices out of range or not linked, flat triangles.
#include "geometry/voronoi.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/maxpos.h"
#include "core/output.h"
#include "geometry/curvemat.h"
#include "geometry/delaunay.h"

namespace tavo {

namespace {

constexpr int nextslot[4] = {0, 2, 3, 1};
constexpr int prevslot[4] = {0, 3, 1, 2};

struct xy {
    double x, y;
};

struct box {
    double x0, x1, y0, y1;
    bool holds(xy p) const { return x0 <= p.x && p.x <= x1 && y0 <= p.y && p.y <= y1; }
};

// The part [ta, tb] of the line p + t d (t in [ta, tb]) inside the box;
// false when none.
bool clipline(const box &b, xy p, xy d, double &ta, double &tb) {
    const double q[4][2] = {{-d.x, p.x - b.x0}, {d.x, b.x1 - p.x}, {-d.y, p.y - b.y0}, {d.y, b.y1 - p.y}};
    for (const auto &e : q) {
        if (e[0] == 0) {
            if (e[1] < 0) return false;
            continue;
        }
        const double r = e[1] / e[0];
        if (e[0] < 0) ta = std::max(ta, r);
        else tb = std::min(tb, r);
    }
    return ta <= tb;
}

class diagram {
public:
    diagram(int mode_, const harray *p_, const harray *t_) : mode(mode_), p(p_), t(t_) {}
    harray *run(double w, double h);

private:
    int mode;
    const harray *p, *t;
    harrayptr scaled;  // the points divided by 2^shift, when they lie near the largest double
    int shift = 0;
    box win{}, region{};
    double extx = 0, exty = 0;  // the extents of the points' box (a flat axis: the other's)
    double tol = 0;             // ends closer than this are one point: 1e-8 of the larger extent
    std::vector<xy> centre;
    curverows out;
    double dash = 0.1;
    bool open = false;
    int64_t drawn = 0;

    xy pt(int64_t k) const { return {hel(p, k, 1), hel(p, k, 2)}; }
    int64_t vx(int64_t i, int j) const { return int64_t(hel(t, i, 3 + j)); }
    int64_t ne(int64_t i, int j) const { return int64_t(hel(t, i, j)); }
    int slotof(int64_t i, int64_t k) const { return vx(i, 1) == k ? 1 : vx(i, 2) == k ? 2 : 3; }
    void segment(xy a, xy d, double ta, double tb, const xy *b = nullptr);
    // Ends that agree to rounding (1e-8 of the points' extent) join one polyline.
    bool same(double u, double v) const { return std::fabs(u - v) <= tol; }
    // A Voronoi edge; two triangles with one circumcentre (cocircular points) make none.
    void connect(xy a, xy b) {
        if (a.x != b.x || a.y != b.y) segment(a, {b.x - a.x, b.y - a.y}, 0, 1, &b);
    }
    void ray(int64_t i, int64_t a, int64_t b, bool inwards);
    void twopoints(double w, double h);
    void cell(int64_t k, int64_t first, double *row);
    harray *curve() const;
};

// The rows drawn, multiplied back by 2^shift; the separators keep their
// marker and parameter. Every drawn point lies in the window, which stops
// short of the largest double, so no x turns into the marker (the bound
// takes off the rounding of a clipped end).
harray *diagram::curve() const {
    harray *m = out.matrix();
    const double edge = std::nextafter(MAXPOSV, 0.0);
    for (int64_t r = 1; shift && r <= m->rows; ++r)
        if (hel(m, r, 1) != curvemarker())
            for (int j = 1; j <= 2; ++j) hel(m, r, j) = std::clamp(std::ldexp(hel(m, r, j), shift), -edge, edge);
    return m;
}

// Draws the part of a + t d, t in [ta, tb], inside the window, joining it to
// the open polyline when it starts where that one ends.
void diagram::segment(xy a, xy d, double ta, double tb, const xy *b) {
    const double t0 = ta, t1 = tb;
    if (!clipline(win, a, d, ta, tb)) return;
    // An end the window left in place is the vertex itself, not a + 1 d,
    // which may differ from it by rounding.
    const xy s = ta == t0 && t0 == 0 ? a : xy{a.x + ta * d.x, a.y + ta * d.y};
    const xy e = b && tb == t1 && t1 == 1 ? *b : xy{a.x + tb * d.x, a.y + tb * d.y};
    ++drawn;
    if (mode == 2) return;
    if (!open || out.count() == 0 || !same(out.lastx(), s.x) || !same(out.lasty(), s.y)) {
        out.separator(dash);
        out.point(s.x, s.y);
    }
    if (e.x != out.lastx() || e.y != out.lasty()) out.point(e.x, e.y);
    open = true;
}

// The ray of the hull edge a-b of triangle i, from its circumcentre outwards
// (inwards: from far away to the circumcentre).
void diagram::ray(int64_t i, int64_t a, int64_t b, bool inwards) {
    const xy pa = pt(a), pb = pt(b);
    xy d{pb.y - pa.y, pa.x - pb.x};
    int64_t w = vx(i, 1);
    if (w == a || w == b) w = vx(i, 2);
    if (w == a || w == b) w = vx(i, 3);
    const xy pw = pt(w);
    // d to unit size before the side test: of points near 1E-200 its
    // products with the differences (1E-400) were 0, and the side unknown
    const double scale = std::max(std::fabs(d.x), std::fabs(d.y));
    d = {d.x / scale, d.y / scale};
    if (d.x * (pw.x - pa.x) + d.y * (pw.y - pa.y) > 0) d = {-d.x, -d.y};
    const xy v = centre[size_t(i)];
    if (inwards) segment(v, {-d.x, -d.y}, -HUGE_VAL, 0);
    else segment(v, d, 0, HUGE_VAL);
}

// Two points: their perpendicular bisector, as long as the diagonal of the
// w-by-h box (0: 1.1 times the points' extent), clipped to the window.
void diagram::twopoints(double w, double h) {
    const xy a = pt(1), b = pt(2);
    const xy m{(a.x + b.x) / 2, (a.y + b.y) / 2};
    xy d{m.y - b.y, b.x - m.x};
    if (w == 0) w = 1.1 * extx;
    if (h == 0) h = 1.1 * exty;
    double lo = -HUGE_VAL, hi = HUGE_VAL;
    const double len = std::hypot(d.x, d.y);
    if (len == 0) return;
    if (w > 0 && h > 0) {
        const double f = std::sqrt((h * h + w * w) / 4) / len;
        lo = -f, hi = f;
    }
    const double scale = std::max(std::fabs(d.x), std::fabs(d.y));
    lo *= scale, hi *= scale;
    d = {d.x / scale, d.y / scale};
    if (mode == 1) {
        segment(m, d, lo, hi);
    } else {
        dash = 1;
        segment(m, d, lo, hi);
        dash = 2;
        open = false;
        segment(m, {-d.x, -d.y}, -hi, -lo);
    }
}

// The cell of point k (first: a triangle that has k as a vertex): its edges
// in turn around k, and in mode 2 its measures.
void diagram::cell(int64_t k, int64_t first, double *row) {
    open = false;
    drawn = 0;
    const size_t from = out.count();
    const int64_t nt = t->rows;
    // Start at a hull edge when k has one: turn the other way until the
    // neighbour across the edge from k to vertex next(s) is none.
    int64_t start = first;
    bool hull = false;
    for (int64_t steps = 0;; ++steps) {
        const int s = slotof(start, k);
        const int64_t m = ne(start, nextslot[s]);
        if (m == 0) {
            hull = true;
            break;
        }
        start = m;
        if (start == first) break;
        if (steps > nt) error("VORCURVE: the triangles around point %lld do not close", static_cast<long long>(k));
    }
    bool bounded = !hull;
    double area = 0, perimeter = 0;
    const xy pk = pt(k);
    // The area is summed of the offsets from pk divided by 2^e, a power of 2
    // near the points' extent, and multiplied back at the end: for points
    // near 1E160 the products of the offsets left the doubles, and their
    // difference inf - inf gave a false "Zero Divide by Zero" and the area
    // 0 (tests/e2e/geometry/largest_vor.do). Elsewhere the same bits.
    const int e = std::max(extx, exty) > 0 ? std::ilogb(std::max(extx, exty)) : 0;
    if (hull) {
        const int s = slotof(start, k);
        ray(start, k, vx(start, nextslot[s]), true);
    }
    int64_t cur = start;
    for (int64_t steps = 0;; ++steps) {
        if (steps > nt) error("VORCURVE: the triangles around point %lld do not close", static_cast<long long>(k));
        const int s = slotof(cur, k);
        const int64_t nxt = ne(cur, s);
        if (nxt == 0) {
            ray(cur, vx(cur, prevslot[s]), k, false);
            break;
        }
        const xy a = centre[size_t(cur)], b = centre[size_t(nxt)];
        if (!region.holds(a) || !region.holds(b)) bounded = false;
        connect(a, b);
        const double ux = std::ldexp(a.x - pk.x, -e), uy = std::ldexp(a.y - pk.y, -e);
        const double vx = std::ldexp(b.x - pk.x, -e), vy = std::ldexp(b.y - pk.y, -e);
        area += (ux * vy - uy * vx) / 2;
        perimeter += std::hypot(b.x - a.x, b.y - a.y);
        cur = nxt;
        if (cur == start) break;
    }
    // A cell cut by the window into pieces whose outline comes back to where
    // it began runs on through its first piece.
    if (mode == 3) out.closeloop(from, tol);
    if (row) {
        row[0] = double(drawn);
        if (bounded) row[1] = std::ldexp(std::fabs(area), 2 * e), row[2] = perimeter, row[3] = 1;
    }
}

harray *diagram::run(double w, double h) {
    const int64_t n = p->rows;
    if (n == 0) return allocharray(0, mode == 2 ? 4 : 2);
    // Points near the largest double, and a window as wide, are drawn
    // divided by 2^shift and multiplied back: their extent, the window's
    // edges and the circumcentres' offsets left the doubles, and
    // VORCURVE(LIST(1.7, -1.7, 0, 0.1) &' LIST(0, 0, 1.6, -1)*1E308) drew
    // edges at +-MAXPOS and (0, 0) after an overflow and a 0/0
    // (tests/e2e/geometry/largest_vor.do).
    shift = farscaled(p, std::fmax(std::fmax(w, h), 0), scaled);
    if (shift) {
        p = scaled.get();
        if (w > 0) w = std::ldexp(w, -shift);
        if (h > 0) h = std::ldexp(h, -shift);
    }
    double xmin = hel(p, 1, 1), xmax = xmin, ymin = hel(p, 1, 2), ymax = ymin;
    for (int64_t k = 2; k <= n; ++k) {
        xmin = std::min(xmin, hel(p, k, 1)), xmax = std::max(xmax, hel(p, k, 1));
        ymin = std::min(ymin, hel(p, k, 2)), ymax = std::max(ymax, hel(p, k, 2));
    }
    // Points on a horizontal or vertical line: the flat axis takes the other's
    // extent, so that the window has room for the bisectors across the line.
    const double dx = xmax > xmin ? xmax - xmin : ymax - ymin, dy = ymax > ymin ? ymax - ymin : dx;
    const double far = std::ldexp(MAXPOSV / 2, -shift);
    extx = dx, exty = dy;
    tol = 1e-8 * std::max(dx, dy);
    const box widened{xmin - 0.05 * dx, xmax + 0.05 * dx, ymin - 0.05 * dy, ymax + 0.05 * dy};
    win = widened;
    if (w < 0) win.x0 = -far, win.x1 = far;
    if (w > 0) win.x0 = (xmin + xmax - w) / 2, win.x1 = (xmin + xmax + w) / 2;
    if (h < 0) win.y0 = -far, win.y1 = far;
    if (h > 0) win.y0 = (ymin + ymax - h) / 2, win.y1 = (ymin + ymax + h) / 2;
    // A window beyond the doubles is drawn up to their end.
    const double edge = std::ldexp(std::nextafter(MAXPOSV, 0.0), -shift);
    win = {std::max(win.x0, -edge), std::min(win.x1, edge), std::max(win.y0, -edge), std::min(win.y1, edge)};
    region = {std::min(widened.x0, win.x0), std::max(widened.x1, win.x1), std::min(widened.y0, win.y0),
              std::max(widened.y1, win.y1)};
    if (n <= 2) {
        if (mode == 2) return allocharray(n, 4);
        if (n == 2) twopoints(w, h);
        return curve();
    }
    checktriangles(t, n, "VORCURVE", true);
    const int64_t nt = t->rows;
    centre.assign(size_t(nt) + 1, {0, 0});
    std::vector<int64_t> first(size_t(n) + 1, 0);
    for (int64_t i = 1; i <= nt; ++i) {
        const xy a = pt(vx(i, 1)), b0 = pt(vx(i, 2)), c0 = pt(vx(i, 3));
        xy b{b0.x - a.x, b0.y - a.y}, c{c0.x - a.x, c0.y - a.y};
        // on the sides divided by 2^k, the offset multiplied back: points
        // near 1E200 overflowed, near 1E-170 made every triangle "flat"
        const int k = relscale(b.x, b.y, c.x, c.y);
        const double d = 2 * (b.x * c.y - b.y * c.x);
        if (d == 0) error("VORCURVE: triangle %lld is flat", static_cast<long long>(i));
        const double bb = b.x * b.x + b.y * b.y, cc = c.x * c.x + c.y * c.y;
        centre[size_t(i)] = {a.x + std::ldexp((c.y * bb - b.y * cc) / d, k),
                             a.y + std::ldexp((b.x * cc - c.x * bb) / d, k)};
        for (int j = 1; j <= 3; ++j)
            if (!first[size_t(vx(i, j))]) first[size_t(vx(i, j))] = i;
    }
    if (mode == 1) {
        // Each edge once: between a triangle and a later neighbour, and each hull ray.
        for (int64_t i = 1; i <= nt; ++i)
            for (int j = 1; j <= 3; ++j) {
                const int64_t m = ne(i, j);
                if (m > i) connect(centre[size_t(i)], centre[size_t(m)]);
                else if (m == 0) ray(i, vx(i, prevslot[j]), vx(i, j), false);
                else continue;
            }
        return curve();
    }
    harrayptr table = mode == 2 ? newharray(n, 4) : nullptr;
    for (int64_t k = 1; k <= n; ++k) {
        if (!first[size_t(k)]) continue;  // a repeated point: no cell of its own
        dash = double(k);
        cell(k, first[size_t(k)], table ? &hel(table.get(), k, 1) : nullptr);
    }
    if (mode != 2) return curve();
    // The areas go back by 2^(2 shift), the perimeters by 2^shift: an area
    // beyond the doubles is repaired to MAXPOS with an overflow report.
    for (int64_t k = 1; shift && k <= n; ++k) {
        hel(table.get(), k, 2) = std::ldexp(hel(table.get(), k, 2), 2 * shift);
        hel(table.get(), k, 3) = std::ldexp(hel(table.get(), k, 3), shift);
    }
    return table.release();
}

}  // namespace

harray *vorcurve(int mode, const harray *p, double w, double h, const harray *t) {
    if (p->cols != 2 || t->cols != 6) shapeerr("VORCURVE");
    diagram d(mode, p, t);
    return d.run(w, h);
}

}  // namespace tavo
