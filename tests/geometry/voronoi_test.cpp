// Voronoi diagrams by their defining property: every drawn edge point is
// equally far from its two nearest input points, every cell outline lies
// nearest to its own point, the vertices are circumcentres; cell measures on
// a grid; the small cases by their rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/memory.h"
#include "core/symtab.h"
#include "geometry/delaunay.h"
#include "geometry/voronoi.h"
#include "points.h"
#include "refblocks.h"
#include "testenv.h"

using namespace tavo;
using geomtest::pointmatrix;
using tavotest::abandons;

namespace {

// The tests triangulate points with delaun, pass points and triangles to vorcurve, and check the
// result by geometry rather than by stored output. The first argument of vorcurve selects edges
// (1), a table of cell measures (2) or cell outlines (3); the next numbers set the window, where
// 0, 0 gives the points' box plus a margin and -1, -1 no bounds. Curves are split by polylines
// before checking. The triangle matrix must belong to the same points, because it refers to them
// by row number.
class VoronoiTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

using xy = std::pair<double, double>;

// One piece of a curve: param is the second value of its separator row, which is the point's
// number for a cell outline and 0.1 for edges.
struct polyline {
    double param;
    std::vector<xy> pts;
};

// A row with MAXPOSV in column 1 opens a new polyline and the rows after it are its points. The
// curve must therefore begin with such a row, as back() on an empty vector is undefined; a curve
// without rows gives an empty list.
std::vector<polyline> polylines(const harray *c) {
    std::vector<polyline> lines;
    for (int64_t i = 1; i <= c->rows; ++i) {
        if (hel(c, i, 1) == MAXPOSV) lines.push_back({hel(c, i, 2), {}});
        else lines.back().pts.emplace_back(hel(c, i, 1), hel(c, i, 2));
    }
    return lines;
}

// The distances from q to the points, ascending.
std::vector<double> distances(const harray *p, xy q) {
    std::vector<double> d;
    for (int64_t k = 1; k <= p->rows; ++k) d.push_back(std::hypot(hel(p, k, 1) - q.first, hel(p, k, 2) - q.second));
    std::sort(d.begin(), d.end());
    return d;
}

TEST_F(VoronoiTest, EdgesAreEquidistantAndEndAtCircumcentres) {
    tavotest::refblocks ref("geometry/data/georef.txt");
    std::vector<xy> pts;
    for (const auto &r : ref["random.points"]) pts.emplace_back(r.args[0], r.args[1]);
    harrayptr p = pointmatrix(pts);
    harrayptr t(delaun(p.get()));
    harrayptr c(vorcurve(1, p.get(), 0, 0, t.get()));
    std::vector<xy> centres;
    for (int64_t i = 1; i <= t->rows; ++i) {
        // Equidistant from the three vertices.
        std::vector<xy> v;
        // Columns 4 to 6 of a triangle row hold its vertices as 1-based point numbers, hence the -
        // 1.
        for (int j = 4; j <= 6; ++j) v.emplace_back(pts[size_t(hel(t.get(), i, j)) - 1]);
        // Moving the first vertex to the origin shortens the circumcentre formula; it is added
        // back at the end. d is four times the signed area, so the orientation of the triangle
        // does not matter, but a triangle of no area would divide by zero.
        const double ax = v[0].first, ay = v[0].second, bx = v[1].first - ax, by = v[1].second - ay;
        const double cx = v[2].first - ax, cy = v[2].second - ay, d = 2 * (bx * cy - by * cx);
        centres.emplace_back(ax + (cy * (bx * bx + by * by) - by * (cx * cx + cy * cy)) / d,
                             ay + (bx * (cx * cx + cy * cy) - cx * (bx * bx + by * by)) / d);
    }
    double x0 = pts[0].first, x1 = x0, y0 = pts[0].second, y1 = y0;
    for (const xy &q : pts) {
        x0 = std::min(x0, q.first), x1 = std::max(x1, q.first);
        y0 = std::min(y0, q.second), y1 = std::max(y1, q.second);
    }
    // The window that 0, 0 selects: the points' bounding box widened by 5 percent of its extent on
    // every side.
    const double wx0 = x0 - 0.05 * (x1 - x0), wx1 = x1 + 0.05 * (x1 - x0);
    const double wy0 = y0 - 0.05 * (y1 - y0), wy1 = y1 + 0.05 * (y1 - y0);
    int64_t segments = 0;
    for (const auto &l : polylines(c.get())) {
        EXPECT_EQ(l.param, 0.1);
        for (size_t k = 0; k + 1 < l.pts.size(); ++k) {
            ++segments;
            const xy a = l.pts[k], b = l.pts[k + 1];
            // Three inner samples per segment suffice to show that it follows a bisector: the two
            // nearest points must be equally far, within a relative tolerance.
            for (double f : {0.25, 0.5, 0.75}) {
                const auto d = distances(p.get(), {a.first + f * (b.first - a.first), a.second + f * (b.second - a.second)});
                EXPECT_NEAR(d[0], d[1], 1e-7 * d[1]);
            }
        }
        // Every end is a circumcentre or lies on the window's border.
        for (const xy &q : l.pts) {
            const bool centre = std::any_of(centres.begin(), centres.end(), [&](const xy &o) {
                return std::hypot(o.first - q.first, o.second - q.second) <= 1e-6;
            });
            const double tol = 1e-9 * (x1 - x0);
            const bool border = std::fabs(q.first - wx0) < tol || std::fabs(q.first - wx1) < tol ||
                                std::fabs(q.second - wy0) < tol || std::fabs(q.second - wy1) < tol;
            EXPECT_TRUE(centre || border) << q.first << ", " << q.second;
        }
    }
    // Unbounded, each Delaunay edge gives one Voronoi edge: (3t + hull edges) / 2.
    int64_t hulledges = 0;
    // Columns 1 to 3 name the neighbouring triangles; a 0 marks a side on the hull.
    for (int64_t i = 1; i <= t->rows; ++i)
        for (int j = 1; j <= 3; ++j) hulledges += hel(t.get(), i, j) == 0;
    harrayptr u(vorcurve(1, p.get(), -1, -1, t.get()));
    int64_t all = 0;
    for (const auto &l : polylines(u.get())) all += int64_t(l.pts.size()) - 1;
    // Summing three sides per triangle counts inner edges twice and hull edges once, so adding the
    // hull edges and halving gives the number of edges. A square cut in two has (3 * 2 + 4) / 2 =
    // 5.
    EXPECT_EQ(all, (3 * t->rows + hulledges) / 2);
    // The unbounded curve has more segments, as some edges lie wholly outside the default window.
    EXPECT_LT(segments, all);
}

TEST_F(VoronoiTest, CellsLieNearestToTheirPoint) {
    tavotest::refblocks ref("geometry/data/georef.txt");
    for (const char *name : {"random", "grid", "cocircular"}) {
        SCOPED_TRACE(name);
        std::vector<xy> pts;
        for (const auto &r : ref[std::string(name) + ".points"]) pts.emplace_back(r.args[0], r.args[1]);
        harrayptr p = pointmatrix(pts);
        harrayptr t(delaun(p.get()));
        harrayptr c(vorcurve(3, p.get(), 0, 0, t.get()));
        // Indexed by the 1-based point number, so slot 0 stays unused.
        std::vector<int> seen(pts.size() + 1, 0);
        for (const auto &l : polylines(c.get())) {
            const auto k = size_t(l.param);
            ASSERT_TRUE(k >= 1 && k <= pts.size());
            seen[k] = 1;
            for (const xy &q : l.pts) {
                // No input point may be nearer to an outline point than the cell's own; equality
                // is normal, because an edge is shared with a neighbour.
                const double own = std::hypot(pts[k - 1].first - q.first, pts[k - 1].second - q.second);
                EXPECT_LE(own, distances(p.get(), q)[0] * (1 + 1e-9) + 1e-9) << "cell " << k;
            }
        }
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), int64_t(pts.size()));
    }
}

// A bounded cell is one closed polyline: the ends of consecutive edges agree
// only to rounding (the 7 points below met 5.55E-17 apart and made point 1's
// cell two polylines), and over 200 random points none may split.
TEST_F(VoronoiTest, BoundedCellIsOnePolyline) {
    const std::vector<xy> seven = {{0.41, 0.53}, {0.39, 0.95}, {0.92, 0.58}, {0.26, 0.51},
                                   {0.79, 0.09}, {0.8, 0.79},  {0.85, 0.86}};
    std::vector<xy> many;
    uint64_t s = 12345;
    auto next = [&] {
        // Unsigned arithmetic wraps modulo 2^64, so the sequence is the same on every run. The
        // shift keeps the top 53 bits, which a double holds exactly, and the division by 2^53
        // brings them into [0, 1).
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return double(s >> 11) / 9007199254740992.0;
    };
    for (int k = 0; k < 200; ++k) {
        // x is drawn in its own statement because the order in which function arguments are
        // evaluated is unspecified; two calls in one argument list could swap the coordinates
        // between compilers.
        const double x = next();
        many.emplace_back(x, next());
    }
    for (const auto &[name, pts] : {std::pair{"seven", seven}, std::pair{"random200", many}}) {
        SCOPED_TRACE(name);
        harrayptr p = pointmatrix(pts);
        harrayptr t(delaun(p.get()));
        harrayptr table(vorcurve(2, p.get(), 0, 0, t.get()));
        harrayptr c(vorcurve(3, p.get(), 0, 0, t.get()));
        std::vector<int> pieces(pts.size() + 1, 0);
        std::vector<polyline> lines = polylines(c.get());
        for (const auto &l : lines) ++pieces[size_t(l.param)];
        int bounded = 0;
        for (size_t k = 1; k <= pts.size(); ++k) {
            // Column 4 of the measures is 1 for a bounded cell; open cells are exempt from the
            // one-piece rule.
            if (hel(table.get(), int64_t(k), 4) != 1) continue;
            ++bounded;
            EXPECT_EQ(pieces[k], 1) << "cell " << k;
        }
        // Without a bounded cell the loop above would check nothing and still pass.
        EXPECT_GT(bounded, 0);
        // a bounded cell's polyline closes on its first point
        for (const auto &l : lines) {
            // A cell in several pieces was already reported above, so closure is tested for whole
            // outlines only. The comparison is exact: the first point must be repeated bit for
            // bit.
            if (hel(table.get(), int64_t(l.param), 4) == 1 && pieces[size_t(l.param)] == 1) {
                EXPECT_EQ(l.pts.front(), l.pts.back()) << "cell " << l.param;
            }
        }
    }
}

TEST_F(VoronoiTest, CellMeasures) {
    // A 4-by-4 unit grid: the inner cells are unit squares of 4 edges; the
    // others are open.
    std::vector<xy> g;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) g.emplace_back(x, y);
    harrayptr p = pointmatrix(g);
    harrayptr t(delaun(p.get()));
    harrayptr m(vorcurve(2, p.get(), 0, 0, t.get()));
    ASSERT_EQ(m->rows, 16);
    for (int64_t k = 1; k <= 16; ++k) {
        // Point k = 4y + x + 1, so the inner points with x and y in {1, 2} are 6, 7, 10 and 11.
        const bool inner = k == 6 || k == 7 || k == 10 || k == 11;
        SCOPED_TRACE(k);
        EXPECT_EQ(hel(m.get(), k, 4), inner ? 1 : 0);
        EXPECT_NEAR(hel(m.get(), k, 2), inner ? 1 : 0, 1e-12);
        EXPECT_NEAR(hel(m.get(), k, 3), inner ? 4 : 0, 1e-12);
        if (inner) {
            // The central square's diagonal joins two inner points, and its dual edge has length
            // zero because the square's corners lie on one circle. A count of 4 shows that such
            // edges are left out.
            EXPECT_EQ(hel(m.get(), k, 1), 4);
        }
    }
    // An acute triangle: three open cells of two rays each.
    harrayptr tri = pointmatrix({{0, 0}, {4, 0}, {1, 3}});
    harrayptr tt(delaun(tri.get()));
    harrayptr mt(vorcurve(2, tri.get(), 0, 0, tt.get()));
    for (int64_t k = 1; k <= 3; ++k) {
        EXPECT_EQ(hel(mt.get(), k, 1), 2);
        EXPECT_EQ(hel(mt.get(), k, 4), 0);
    }
    harrayptr rays(vorcurve(1, tri.get(), 20, 20, tt.get()));
    const auto lines = polylines(rays.get());
    ASSERT_EQ(lines.size(), 3u);
    // (2, 1) is at squared distance 5 from all three corners: 4 + 1, 4 + 1 and 1 + 4.
    for (const auto &l : lines) EXPECT_EQ(l.pts.front(), xy(2, 1));  // from the circumcentre
}

TEST_F(VoronoiTest, TwoPoints) {
    harrayptr p = pointmatrix({{0, 0}, {2, 2}});
    harrayptr t(delaun(p.get()));
    // The bisector x + y = 2 through (1, 1), as long as the diagonal of the 4-by-4 box.
    harrayptr c(vorcurve(1, p.get(), 4, 4, t.get()));
    ASSERT_EQ(c->rows, 3);
    // The segment is sqrt(32) long, so each end is sqrt(4) = 2 away from (1, 1) along both axes:
    // (3, -1) and (-1, 3).
    EXPECT_NEAR(hel(c.get(), 2, 1), 1 + std::sqrt(4.0), 1e-12);
    EXPECT_NEAR(hel(c.get(), 2, 2), 1 - std::sqrt(4.0), 1e-12);
    EXPECT_NEAR(hel(c.get(), 3, 1), 1 - std::sqrt(4.0), 1e-12);
    harrayptr cells(vorcurve(3, p.get(), 4, 4, t.get()));
    ASSERT_EQ(cells->rows, 6);
    EXPECT_EQ(hel(cells.get(), 1, 2), 1);
    EXPECT_EQ(hel(cells.get(), 4, 2), 2);
    // Both cells consist of the same bisector, and the second runs it backwards, so the x values
    // of its ends are swapped.
    EXPECT_EQ(hel(cells.get(), 5, 1), hel(cells.get(), 3, 1));
    EXPECT_EQ(hel(cells.get(), 6, 1), hel(cells.get(), 2, 1));
    harrayptr m(vorcurve(2, p.get(), 4, 4, t.get()));
    EXPECT_EQ(m->rows, 2);
    EXPECT_EQ(m->cols, 4);
    // Unbounded: far ends, never the separator's x.
    harrayptr level = pointmatrix({{0, 0}, {2, 0}});
    harrayptr tl(delaun(level.get()));
    harrayptr u(vorcurve(1, level.get(), -1, -1, tl.get()));
    ASSERT_EQ(u->rows, 3);
    EXPECT_EQ(hel(u.get(), 2, 1), 1);
    EXPECT_EQ(hel(u.get(), 3, 1), 1);
    // Half of MAXPOSV stands in for infinity; MAXPOSV itself in column 1 would read as a
    // separator.
    EXPECT_EQ(std::fabs(hel(u.get(), 2, 2)), MAXPOSV / 2);
}

TEST_F(VoronoiTest, RefusesUnlinkedTriangles) {
    harrayptr p = pointmatrix({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    harrayptr t(delaun(p.get()));
    // Clears the neighbours of triangle 2 while triangle 1 still names it, so the link across the
    // shared diagonal holds from one side only.
    for (int j = 1; j <= 3; ++j) hel(t.get(), 2, j) = 0;
    EXPECT_EQ(abandons([&] { harrayptr c(vorcurve(1, p.get(), 0, 0, t.get())); }),
              "##Error: VORCURVE: triangles 1 and 2 are not linked across one edge\n");
    harrayptr five = newharray(3, 5);
    EXPECT_EQ(abandons([&] { harrayptr c(vorcurve(1, p.get(), 0, 0, five.get())); }),
              "##Error: Incorrect row/col shape of an argument of VORCURVE\n\n");
}

}  // namespace
