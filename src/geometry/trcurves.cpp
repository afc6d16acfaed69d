// Triangulation edges and circumcircles as curve matrices.
//
// Method: DELCURVE walks the triangles in order and writes each edge once,
// marking an edge done in the neighbour that shares it; consecutive new edges
// of one triangle form one chain. DCIRCLES computes each circumcentre from
// the vertices relative to the first one and writes 36 points of the circle,
// closed by the first point again. Source: the circumcentre by the formula
// for the vertices taken relative to one of them (J. O'Rourke, Computational
// Geometry in C, 2nd ed., 1998, sec. 5.5 and 7.4). Accuracy: the
// circumcentre to a few units of rounding relative to the triangle's size
// (not measured as such: tests/geometry/delaunay_test.cpp,
// DelaunayTest.Circumcircles, holds each circle through its three vertices
// within 1e-9 (r + 1e6) on the random set of data/georef.txt, and the right
// triangle's and the collinear triple's centres within 1e-12);
// a nearly flat triangle (twice its area below 1e-6 of the product of its
// two sides from the first vertex) is drawn as the circle about the midpoint
// of its longest side, the outer pair of nearly collinear points, through the
// far end of that side: the sliver (0, 0), (1, 0.5000001), (2, 1) gets the
// circle about (1, 0.5) of radius SQRT(5), where its circumcircle has a
// radius of 7E6 (tests/e2e/geometry/triangles). The bound is relative, so a
// tiny triangle is not flat for its size. Errors: shapes, triangle matrices
// with numbers out of range (a given matrix's numbers are first made whole,
// geowrap.cpp).
#include "geometry/trcurves.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "core/output.h"
#include "geometry/curvemat.h"
#include "geometry/delaunay.h"
#include "geometry/predicates.h"

namespace tavo {

namespace {

constexpr int nextslot[4] = {0, 2, 3, 1};
constexpr int prevslot[4] = {0, 3, 1, 2};

}  // namespace

harray *delcurve(const harray *p, const harray *t) {
    if (p->cols != 2 || t->cols != 6) shapeerr("DELCURVE");
    if (p->rows == 0) return allocharray(0, 2);
    checktriangles(t, p->rows, "DELCURVE", false);
    const int64_t nt = t->rows;
    std::vector<char> done(3 * size_t(nt) + 3, 0);
    auto vx = [&](int64_t i, int j) { return int64_t(hel(t, i, 3 + j)); };
    curverows out;
    for (int64_t i = 1; i <= nt; ++i) {
        bool chain = false;
        for (int j = 1; j <= 3; ++j) {
            if (done[3 * (i - 1) + j - 1]) {
                chain = false;
                continue;
            }
            const int h = nextslot[j];
            if (!chain) {
                out.separator(0.1);
                out.point(hel(p, vx(i, j), 1), hel(p, vx(i, j), 2));
            }
            out.point(hel(p, vx(i, h), 1), hel(p, vx(i, h), 2));
            chain = true;
            const auto m = int64_t(hel(t, i, h));
            if (m > 0) {
                int c = 3;
                if (int64_t(hel(t, m, 1)) == i) c = 1;
                else if (int64_t(hel(t, m, 2)) == i) c = 2;
                done[3 * (m - 1) + prevslot[c] - 1] = 1;
            }
        }
    }
    return out.matrix();
}

harray *dcircles(const harray *p, const harray *t) {
    if (p->cols != 2 || t->cols != 6) shapeerr("DCIRCLES");
    checktriangles(t, p->rows, "DCIRCLES", false);
    const int64_t nt = t->rows;
    curverows out;
    for (int64_t i = 1; i <= nt; ++i) {
        const auto ia = int64_t(hel(t, i, 4)), ib = int64_t(hel(t, i, 5)), ie = int64_t(hel(t, i, 6));
        // A triangle near the largest double is taken divided by 2^far, its
        // circle's points multiplied back: its sides and the centre's offset
        // left the doubles, and the circle about (-0.364, 0.284)E308 through
        // (1.7E308, 0) was drawn at +-MAXPOS after an overflow and a 0/0
        // (tests/e2e/geometry/largest.do).
        double big = 0;
        for (int64_t v : {ia, ib, ie})
            big = std::fmax(big, std::fmax(std::fabs(hel(p, v, 1)), std::fabs(hel(p, v, 2))));
        const int far = farscale(big);
        auto co = [&](int64_t v, int j) { return std::ldexp(hel(p, v, j), -far); };
        const double ax = co(ia, 1), ay = co(ia, 2);
        double bx = co(ib, 1) - ax, by = co(ib, 2) - ay;
        double cx = co(ie, 1) - ax, cy = co(ie, 2) - ay;
        // the centre's offset and the radius on the sides divided by 2^sc,
        // multiplied back (points near 1E200 gave circles about the wrong
        // centres, near 1E-170 flat ones; tests/e2e/matrix/rangeends.do)
        const int sc = relscale(bx, by, cx, cy);
        const double d = bx * cy - by * cx;
        double ox, oy, r;
        if (std::fabs(d) <= 1e-6 * std::hypot(bx, by) * std::hypot(cx, cy)) {
            // Flat: the circle about the middle of the longest side, through its far end.
            const double lb = std::hypot(bx, by), lc = std::hypot(cx, cy), lbc = std::hypot(cx - bx, cy - by);
            if (lc >= lb && lc >= lbc) {
                ox = cx / 2, oy = cy / 2, r = lc;
            } else if (lb >= lbc) {
                ox = bx / 2, oy = by / 2, r = lb;
            } else {
                ox = (bx + cx) / 2, oy = (by + cy) / 2, r = lbc;
            }
        } else {
            const double s = ((cx - bx) * cx + (cy - by) * cy) / (2 * d);
            ox = bx / 2 - s * by, oy = by / 2 + s * bx, r = std::hypot(ox, oy);
        }
        ox = ax + std::ldexp(ox, sc), oy = ay + std::ldexp(oy, sc), r = std::ldexp(r, sc);
        out.separator(double(i));
        for (int k = 0; k <= 36; ++k) {
            const double th = (k % 36) * (std::numbers::pi / 18);
            out.point(std::ldexp(ox + r * std::cos(th), far), std::ldexp(oy + r * std::sin(th), far));
        }
    }
    return out.matrix();
}

}  // namespace tavo
