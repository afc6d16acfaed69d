// Delaunay triangulation by its properties, decided with exact integer
// arithmetic here (the points are integers, or integers scaled by powers of
// two): counter-clockwise triangles, symmetric links, no point inside a
// circumcircle, every point a vertex, 2n - 2 - h triangles; and the edge sets
// against scipy.spatial.Delaunay (data/georef.txt, made by data/mkgeomrefs.py).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/memory.h"
#include "geometry/delaunay.h"
#include "geometry/predicates.h"
#include "geometry/trcurves.h"
#include "specfun/uniran.h"
#include "points.h"
#include "refblocks.h"
#include "testenv.h"

using namespace tavo;
using geomtest::pointmatrix;
using tavotest::abandons;

namespace {

class DelaunayTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

using i128 = __int128;

std::vector<std::pair<double, double>> refpoints(const tavotest::refblocks &ref, const std::string &name) {
    std::vector<std::pair<double, double>> pts;
    for (const auto &r : ref[name + ".points"]) pts.emplace_back(r.args[0], r.args[1]);
    return pts;
}

// Exact signs for integer points scaled by 2^shift (coordinates below 2^40
// once scaled back).
struct exact {
    const harray *p;
    int shift = 0;
    i128 x(int64_t k) const { return i128(std::ldexp(hel(p, k, 1), -shift)); }
    i128 y(int64_t k) const { return i128(std::ldexp(hel(p, k, 2), -shift)); }
    int orient(int64_t a, int64_t b, int64_t c) const {
        const i128 d = (x(b) - x(a)) * (y(c) - y(a)) - (y(b) - y(a)) * (x(c) - x(a));
        return d > 0 ? 1 : d < 0 ? -1 : 0;
    }
    // > 0 when d is strictly inside the circle through the counter-clockwise a, b, c.
    int incircle(int64_t a, int64_t b, int64_t c, int64_t d) const {
        const i128 ax = x(a) - x(d), ay = y(a) - y(d), bx = x(b) - x(d), by = y(b) - y(d);
        const i128 cx = x(c) - x(d), cy = y(c) - y(d);
        const i128 v = (ax * ax + ay * ay) * (bx * cy - by * cx) + (bx * bx + by * by) * (cx * ay - cy * ax) +
                       (cx * cx + cy * cy) * (ax * by - ay * bx);
        return v > 0 ? 1 : v < 0 ? -1 : 0;
    }
};

int64_t vx(const harray *t, int64_t i, int j) { return int64_t(hel(t, i, 3 + j)); }
int64_t ne(const harray *t, int64_t i, int j) { return int64_t(hel(t, i, j)); }
constexpr int prevslot[4] = {0, 3, 1, 2};

// Checks every property of a Delaunay triangulation t of p; brute checks
// each circumcircle against every point (else against the neighbours only,
// which suffices for a valid triangulation). Returns the edges (i < j).
std::set<std::pair<int64_t, int64_t>> checkdelaunay(const harray *p, const harray *t, bool brute, int shift = 0) {
    const exact ex{p, shift};
    const int64_t n = p->rows, nt = t->rows;
    EXPECT_EQ(t->cols, 6);
    std::set<std::pair<int64_t, int64_t>> edges;
    std::vector<char> used(size_t(n) + 1, 0);
    int64_t hulledges = 0;
    for (int64_t i = 1; i <= nt; ++i) {
        for (int j = 1; j <= 3; ++j) {
            const int64_t a = vx(t, i, prevslot[j]), b = vx(t, i, j);
            EXPECT_TRUE(a >= 1 && a <= n && b >= 1 && b <= n) << "triangle " << i;
            used[size_t(a)] = 1;
            edges.insert({std::min(a, b), std::max(a, b)});
            const int64_t m = ne(t, i, j);
            if (m == 0) {
                ++hulledges;
                continue;
            }
            // The neighbour names i across the same edge, the other way round.
            bool back = false;
            for (int c = 1; c <= 3; ++c)
                back = back || (ne(t, m, c) == i && vx(t, m, prevslot[c]) == b && vx(t, m, c) == a);
            EXPECT_TRUE(back) << "triangles " << i << " and " << m;
        }
        EXPECT_EQ(ex.orient(vx(t, i, 1), vx(t, i, 2), vx(t, i, 3)), 1) << "triangle " << i << " not counter-clockwise";
        if (brute) {
            for (int64_t k = 1; k <= n; ++k)
                EXPECT_LE(ex.incircle(vx(t, i, 1), vx(t, i, 2), vx(t, i, 3), k), 0)
                    << "point " << k << " inside circle " << i;
        } else {
            for (int j = 1; j <= 3; ++j) {
                const int64_t m = ne(t, i, j);
                if (m == 0) continue;
                for (int c = 1; c <= 3; ++c)
                    EXPECT_LE(ex.incircle(vx(t, i, 1), vx(t, i, 2), vx(t, i, 3), vx(t, m, c)), 0)
                        << "triangle " << i << " and its neighbour " << m;
            }
        }
    }
    // Every point is a vertex, or repeats one; Euler: t = 2n - 2 - h.
    std::set<std::pair<double, double>> distinct, vertices;
    for (int64_t k = 1; k <= n; ++k) {
        distinct.insert({hel(p, k, 1), hel(p, k, 2)});
        if (used[size_t(k)]) vertices.insert({hel(p, k, 1), hel(p, k, 2)});
    }
    EXPECT_EQ(vertices.size(), distinct.size());
    int64_t nv = 0;
    for (int64_t k = 1; k <= n; ++k) nv += used[size_t(k)];
    EXPECT_EQ(nv, int64_t(distinct.size())) << "a repeated point is a vertex twice";
    EXPECT_EQ(nt, 2 * nv - 2 - hulledges);
    return edges;
}

TEST_F(DelaunayTest, SetsAgreeWithScipy) {
    tavotest::refblocks ref("geometry/data/georef.txt");
    for (const char *name : {"random", "cluster", "grid", "collinear", "cocircular"}) {
        SCOPED_TRACE(name);
        harrayptr p = pointmatrix(refpoints(ref, name));
        harrayptr t(delaun(p.get()));
        const auto edges = checkdelaunay(p.get(), t.get(), true);
        const auto &count = ref[std::string(name) + ".count"];
        EXPECT_EQ(t->rows, int64_t(count[0].vals[0]));
        if (std::string(name) == "random" || std::string(name) == "cluster") {
            std::set<std::pair<int64_t, int64_t>> want;
            for (const auto &r : ref[std::string(name) + ".edges"]) want.insert({int64_t(r.args[0]), int64_t(r.args[1])});
            EXPECT_TRUE(edges == want);
        }
    }
}

// The set with 13 copies: each copy is moved apart (by at most 0.1 % of a
// coordinate) and is a vertex with its own row number; the triangulation is
// the Delaunay triangulation of the moved points, and the points that are no
// copies stay where they are.
TEST_F(DelaunayTest, RepeatedPointsAreVertices) {
    tavotest::refblocks ref("geometry/data/georef.txt");
    harrayptr p = pointmatrix(refpoints(ref, "duplicates"));
    harrayptr moved;
    harrayptr t(delaun(p.get(), &moved));
    ASSERT_TRUE(moved);
    // Delaunay over the moved points, by the exact predicates: counter-clockwise
    // triangles, and no point strictly inside a circumcircle.
    auto at = [&](int64_t k) { return &hslots(moved.get())[2 * (k - 1) + 1]; };
    std::vector<char> used(size_t(p->rows) + 1, 0);
    for (int64_t i = 1; i <= t->rows; ++i) {
        const double *a = at(vx(t.get(), i, 1)), *b = at(vx(t.get(), i, 2)), *c = at(vx(t.get(), i, 3));
        EXPECT_GT(orient2d(a, b, c), 0) << "triangle " << i;
        for (int64_t k = 1; k <= p->rows; ++k) EXPECT_LE(incircle(a, b, c, at(k)), 0) << "triangle " << i << ", point " << k;
        for (int j = 1; j <= 3; ++j) used[size_t(vx(t.get(), i, j))] = 1;
    }
    int64_t shifted = 0;
    for (int64_t k = 1; k <= p->rows; ++k) {
        EXPECT_TRUE(used[size_t(k)]) << "point " << k;
        for (int c = 1; c <= 2; ++c) {
            const double a = hel(p.get(), k, c), b = hel(moved.get(), k, c);
            EXPECT_LE(std::fabs(a - b), 1e-3 * std::fabs(a)) << "point " << k;
            shifted += a != b;
        }
    }
    EXPECT_GT(shifted, 0);
    // no copy, no draw: the stream is left where it was
    harrayptr q = pointmatrix(refpoints(ref, "random"));
    (void)uni(-1);
    const double first = uni(0);
    (void)uni(-1);
    harrayptr tq(delaun(q.get()));
    EXPECT_EQ(uni(0), first);
}

TEST_F(DelaunayTest, ScaleDoesNotMatter) {
    // The same points shifted far from the origin and scaled up or down by
    // powers of two (exact): the same properties, decided exactly.
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<int> u(0, 1000);
    std::vector<std::pair<double, double>> base;
    for (int k = 0; k < 400; ++k) base.emplace_back(u(rng), u(rng));
    for (int shift : {-1040, -60, -20, 0, 30, 1010}) {
        SCOPED_TRACE(shift);
        std::vector<std::pair<double, double>> pts;
        for (auto [x, y] : base) pts.emplace_back(std::ldexp(x + 4096, shift), std::ldexp(y - 8192, shift));
        harrayptr p = pointmatrix(pts);
        harrayptr t(delaun(p.get()));
        checkdelaunay(p.get(), t.get(), false, shift);
    }
}

TEST_F(DelaunayTest, ManyPointsBeyondSixteenBits) {
    std::mt19937_64 rng(11);
    std::uniform_int_distribution<int64_t> u(0, int64_t(1) << 30);
    std::vector<std::pair<double, double>> pts;
    for (int k = 0; k < 40000; ++k) pts.emplace_back(double(u(rng)), double(u(rng)));
    harrayptr p = pointmatrix(pts);
    harrayptr t(delaun(p.get()));
    checkdelaunay(p.get(), t.get(), false);
}

TEST_F(DelaunayTest, SmallAndCoincidentInputs) {
    struct smallcase {
        const char *id;
        std::vector<std::pair<double, double>> pts;
        std::vector<double> row;  // the one row expected, empty for none
    };
    const std::vector<smallcase> cases = {
        {"none", {}, {}},
        {"one", {{3, 4}}, {0, 0, 0, 1, 1, 1}},
        {"two", {{3, 4}, {5, 6}}, {0, 0, 0, 1, 1, 2}},
        {"two identical", {{3, 4}, {3, 4}}, {0, 0, 0, 1, 1, 2}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        harrayptr p = pointmatrix(c.pts);
        harrayptr t(delaun(p.get()));
        ASSERT_EQ(t->cols, 6);
        ASSERT_EQ(t->rows, c.row.empty() ? 0 : 1);
        for (size_t j = 0; j < c.row.size(); ++j) EXPECT_EQ(hel(t.get(), 1, int64_t(j) + 1), c.row[j]);
    }
    // Copies at the origin and near it: the first point stands for them, and
    // points that differ by far less than the old absolute threshold stay apart.
    harrayptr p = pointmatrix({{0, 0}, {1e-9, 0}, {0, 1e-9}, {0, 0}, {0, 0}, {1e-9, 1e-9}, {1e-30, 0}});
    harrayptr t(delaun(p.get()));
    ASSERT_EQ(t->rows, 2);
    std::set<int64_t> verts;
    for (int64_t i = 1; i <= 2; ++i)
        for (int j = 1; j <= 3; ++j) verts.insert(vx(t.get(), i, j));
    EXPECT_EQ(verts, (std::set<int64_t>{1, 2, 3, 6}));
}

TEST_F(DelaunayTest, RefusesBadInput) {
    struct badcase {
        const char *id;
        harrayptr p;
        const char *message;
    };
    std::vector<badcase> cases;
    cases.push_back({"three columns", newharray(4, 3), "##Error: Incorrect row/col shape of an argument of DELAUN\n\n"});
    cases.push_back({"equal x", pointmatrix({{1, 0}, {1, 1}, {1, 5}}), "##Error: delaun:degenerate case\n"});
    cases.push_back({"slanted line", pointmatrix({{0, 0}, {1, 1}, {2, 2}, {1, 1}}), "##Error: delaun:degenerate case\n"});
    cases.push_back({"a line and its copies", pointmatrix({{0, 3}, {1, 3}, {1, 3}, {2, 3}, {0, 3}}),
                     "##Error: delaun:degenerate case\n"});
    cases.push_back({"all the same", pointmatrix({{2, 2}, {2, 2}, {2, 2}}), "##Error: delaun:degenerate case\n"});
    cases.push_back({"not a number", pointmatrix({{0, 0}, {1, NAN}, {2, 1}}),
                     "##Error: DELAUN: point 2 is not a pair of finite numbers\n"});
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        const harray *p = c.p.get();
        EXPECT_EQ(abandons([p] { harrayptr t(delaun(p)); }), c.message);
    }
}

TEST_F(DelaunayTest, GivenTrianglesAreChecked) {
    harrayptr p = pointmatrix({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    harrayptr t(delaun(p.get()));
    ASSERT_EQ(t->rows, 2);
    EXPECT_EQ(tavotest::printed([&] { checktriangles(t.get(), 4, "VORCURVE", true); }), "");
    struct badcase {
        const char *id;
        int64_t i;
        int j;
        double value;
        const char *message;
    };
    const std::vector<badcase> cases = {
        {"vertex 0", 1, 4, 0, "##Error: DELCURVE: triangle 1 names a vertex 0, outside 1..4\n"},
        {"vertex past n", 2, 6, 5, "##Error: DELCURVE: triangle 2 names a vertex 5, outside 1..4\n"},
        {"neighbour past t", 1, 2, 3, "##Error: DELCURVE: triangle 1 names a neighbour 3, outside 0..2\n"},
        {"fraction", 1, 5, 1.5, "##Error: DELCURVE: triangle 1 names a vertex 1.5, outside 1..4\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        harrayptr bad(copyharray(t.get()));
        hel(bad.get(), c.i, c.j) = c.value;
        EXPECT_EQ(abandons([&] { checktriangles(bad.get(), 4, "DELCURVE", false); }), c.message);
    }
    // A one-sided link: the walk around a point would not end.
    harrayptr oneway(copyharray(t.get()));
    for (int j = 1; j <= 3; ++j) hel(oneway.get(), 2, j) = 0;
    EXPECT_EQ(abandons([&] { checktriangles(oneway.get(), 4, "VORCURVE", true); }),
              "##Error: VORCURVE: triangles 1 and 2 are not linked across one edge\n");
}

// The polylines of a curve matrix, each a list of points.
std::vector<std::vector<std::pair<double, double>>> polylines(const harray *c) {
    std::vector<std::vector<std::pair<double, double>>> lines;
    for (int64_t i = 1; i <= c->rows; ++i) {
        if (hel(c, i, 1) == hel(c, 1, 1)) lines.emplace_back();
        else lines.back().emplace_back(hel(c, i, 1), hel(c, i, 2));
    }
    return lines;
}

TEST_F(DelaunayTest, EdgesOnceEach) {
    // Every edge of the triangulation exactly once, and nothing else.
    tavotest::refblocks ref("geometry/data/georef.txt");
    harrayptr p = pointmatrix(refpoints(ref, "grid"));
    harrayptr t(delaun(p.get()));
    const auto edges = checkdelaunay(p.get(), t.get(), false);
    harrayptr c(delcurve(p.get(), t.get()));
    std::map<std::pair<int64_t, int64_t>, int> seen;
    auto index = [&](std::pair<double, double> q) {
        for (int64_t k = 1; k <= p->rows; ++k)
            if (hel(p.get(), k, 1) == q.first && hel(p.get(), k, 2) == q.second) return k;
        return int64_t(0);
    };
    int64_t points = 0;
    const auto lines = polylines(c.get());
    for (const auto &l : lines) {
        points += int64_t(l.size());
        for (size_t k = 1; k < l.size(); ++k) {
            const int64_t a = index(l[k - 1]), b = index(l[k]);
            ++seen[{std::min(a, b), std::max(a, b)}];
        }
    }
    EXPECT_EQ(seen.size(), edges.size());
    for (const auto &[e, count] : seen) EXPECT_TRUE(edges.count(e) && count == 1) << e.first << "-" << e.second;
    EXPECT_EQ(c->rows, int64_t(edges.size() + 2 * lines.size()));
    EXPECT_EQ(points, int64_t(edges.size() + lines.size()));
    for (int64_t i = 1; i <= c->rows; ++i) {
        if (hel(c.get(), i, 1) == hel(c.get(), 1, 1)) {
            EXPECT_EQ(hel(c.get(), i, 2), 0.1);
        }
    }
}

TEST_F(DelaunayTest, SmallEdgeChains) {
    struct chaincase {
        const char *id;
        std::vector<double> tri;  // rows of a triangle matrix
        std::vector<std::vector<std::pair<double, double>>> lines;
    };
    // Points: a square's corners 1 (0,0), 2 (1,0), 3 (1,1), 4 (0,1).
    const std::vector<chaincase> cases = {
        {"one triangle", {0, 0, 0, 1, 2, 3}, {{{0, 0}, {1, 0}, {1, 1}, {0, 0}}}},
        {"shared edge 1 of the second",  // its other two edges make one chain
         {2, 0, 0, 1, 2, 3, 0, 1, 0, 1, 3, 4},
         {{{0, 0}, {1, 0}, {1, 1}, {0, 0}}, {{1, 1}, {0, 1}, {0, 0}}}},
        {"shared edge 2 of the second",  // two single edges
         {2, 0, 0, 1, 2, 3, 0, 0, 1, 4, 1, 3},
         {{{0, 0}, {1, 0}, {1, 1}, {0, 0}}, {{0, 1}, {0, 0}}, {{1, 1}, {0, 1}}}},
    };
    harrayptr p = pointmatrix({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        harrayptr t = newharray(int64_t(c.tri.size() / 6), 6);
        std::copy(c.tri.begin(), c.tri.end(), hslots(t.get()) + 1);
        harrayptr r(delcurve(p.get(), t.get()));
        EXPECT_EQ(polylines(r.get()), c.lines);
    }
    // One point: the separator and the point four times.
    harrayptr one = pointmatrix({{2, 5}});
    harrayptr t1(delaun(one.get()));
    harrayptr r(delcurve(one.get(), t1.get()));
    EXPECT_EQ(polylines(r.get()), (std::vector<std::vector<std::pair<double, double>>>{{{2, 5}, {2, 5}, {2, 5}, {2, 5}}}));
}

TEST_F(DelaunayTest, Circumcircles) {
    // Each circle passes through its triangle's three vertices and is closed.
    tavotest::refblocks ref("geometry/data/georef.txt");
    harrayptr p = pointmatrix(refpoints(ref, "random"));
    harrayptr t(delaun(p.get()));
    harrayptr c(dcircles(p.get(), t.get()));
    ASSERT_EQ(c->rows, 38 * t->rows);
    for (int64_t i = 1; i <= t->rows; ++i) {
        const int64_t r0 = 38 * (i - 1) + 1;
        EXPECT_EQ(hel(c.get(), r0, 2), double(i));
        EXPECT_EQ(hel(c.get(), r0 + 1, 1), hel(c.get(), r0 + 37, 1));
        EXPECT_EQ(hel(c.get(), r0 + 1, 2), hel(c.get(), r0 + 37, 2));
        // Centre and radius from two opposite points of the 36-gon.
        const double ox = (hel(c.get(), r0 + 1, 1) + hel(c.get(), r0 + 19, 1)) / 2;
        const double oy = (hel(c.get(), r0 + 1, 2) + hel(c.get(), r0 + 19, 2)) / 2;
        const double rad = std::hypot(hel(c.get(), r0 + 1, 1) - ox, hel(c.get(), r0 + 1, 2) - oy);
        for (int j = 1; j <= 3; ++j) {
            const int64_t k = vx(t.get(), i, j);
            EXPECT_NEAR(std::hypot(hel(p.get(), k, 1) - ox, hel(p.get(), k, 2) - oy), rad, 1e-9 * (rad + 1e6));
        }
    }
    // A right triangle: the centre is the middle of the hypotenuse; three
    // collinear points: the circle about the outer two's middle, radius their distance.
    harrayptr q = pointmatrix({{0, 0}, {4, 0}, {0, 2}, {1, 1}, {3, 3}});
    harrayptr tq = newharray(2, 6);
    for (int j = 4; j <= 6; ++j) {
        hel(tq.get(), 1, j) = j - 3;
        hel(tq.get(), 2, j) = std::vector<double>{1, 4, 5}[size_t(j - 4)];
    }
    harrayptr cq(dcircles(q.get(), tq.get()));
    EXPECT_NEAR(hel(cq.get(), 2, 1), 2 + std::sqrt(5.0), 1e-12);
    EXPECT_NEAR(hel(cq.get(), 2, 2), 1, 1e-12);
    EXPECT_NEAR(hel(cq.get(), 40, 1), 1.5 + 3 * std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(hel(cq.get(), 40, 2), 1.5, 1e-12);
    harrayptr none = newharray(0, 6);
    harrayptr c0(dcircles(q.get(), none.get()));
    EXPECT_EQ(c0->rows, 0);
    EXPECT_EQ(c0->cols, 2);
}

}  // namespace

// The set with 13 copies times 2^k beyond 2^1000, where the points are
// triangulated divided by a power of 2: the moved copies come back at the
// size given, each the copy moved at 2^0 times 2^k exactly (the move is
// relative to the coordinates and the extent, and the stream is put back
// before each run), and the triangles are the same. A copy handed back at
// the size it was triangulated (2^-k of the given) was a point near the
// origin, a Voronoi cell more.
TEST_F(DelaunayTest, RepeatedPointsBeyond2To1000AreMovedAtTheirScale) {
    tavotest::refblocks ref("geometry/data/georef.txt");
    const auto base = refpoints(ref, "duplicates");
    const unistate start = unisave();
    harrayptr p0 = pointmatrix(base), moved0;
    harrayptr t0(delaun(p0.get(), &moved0));
    ASSERT_TRUE(moved0);
    for (int k : {1000, 1016}) {
        SCOPED_TRACE(k);
        std::vector<std::pair<double, double>> pts;
        for (auto [x, y] : base) pts.emplace_back(std::ldexp(x, k), std::ldexp(y, k));
        harrayptr p = pointmatrix(pts), moved;
        unirestore(start);
        harrayptr t(delaun(p.get(), &moved));
        ASSERT_TRUE(moved);
        ASSERT_EQ(t->rows, t0->rows);
        for (int64_t q = 1; q <= hcount(t.get()); ++q) EXPECT_EQ(hslots(t.get())[q], hslots(t0.get())[q]) << q;
        int64_t shifted = 0;
        for (int64_t r = 1; r <= p->rows; ++r)
            for (int c = 1; c <= 2; ++c) {
                EXPECT_EQ(hel(moved.get(), r, c), std::ldexp(hel(moved0.get(), r, c), k)) << "point " << r;
                shifted += hel(moved.get(), r, c) != hel(p.get(), r, c);
            }
        EXPECT_GT(shifted, 0);
    }
}
