// Polygons and point matrices: solid fills checked pixel by pixel against
// the even-odd rule at pixel centres, hatching, smooth curves, and the
// polygon lists.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "fixture.h"
#include "trazio/core/polygon.h"
#include "trazio/core/trazio.h"
#include "trazio/devices/recorder.h"

using namespace trazio;

namespace {

class Polygon : public trazotest::Trazio {};

struct pt {
    double x, y;
};

// A point matrix of 2D rows; a row {JXBREAK, 0} separates polygons.
std::vector<double> matrix(const std::vector<pt> &rows) {
    std::vector<double> m = {double(rows.size()), 2};
    for (pt p : rows) m.insert(m.end(), {p.x, p.y});
    return m;
}

// Calls fn(p, q) for every edge of the polygons separated by breaks.
template <typename F>
void foredges(const std::vector<pt> &rows, F fn) {
    size_t start = 0;
    for (size_t i = 0; i <= rows.size(); ++i) {
        if (i < rows.size() && rows[i].x < JXBREAK) continue;
        for (size_t a = start; a < i; ++a) fn(rows[a], rows[a + 1 < i ? a + 1 : start]);
        start = i + 1;
    }
}

// Even-odd inside test of a point against polygons separated by breaks.
bool inside(const std::vector<pt> &rows, double x, double y) {
    bool in = false;
    foredges(rows, [&](pt p, pt q) {
        if ((p.y > y) != (q.y > y) && x < p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y)) in = !in;
    });
    return in;
}

// Distance of a point to the nearest polygon edge.
double edgedistance(const std::vector<pt> &rows, double x, double y) {
    double best = HUGE_VAL;
    foredges(rows, [&](pt p, pt q) {
        double dx = q.x - p.x, dy = q.y - p.y, l2 = dx * dx + dy * dy;
        double t = l2 > 0 ? std::fmax(0, std::fmin(1, ((x - p.x) * dx + (y - p.y) * dy) / l2)) : 0;
        best = std::fmin(best, std::hypot(x - p.x - t * dx, y - p.y - t * dy));
    });
    return best;
}

// The total length of the polygons' edges.
double perimeter(const std::vector<pt> &rows) {
    double sum = 0;
    foredges(rows, [&](pt p, pt q) { sum += std::hypot(q.x - p.x, q.y - p.y); });
    return sum;
}

// Fills the polygons on a 100-by-100 memory patch whose world units are
// (very nearly) pixels, and compares every pixel with the even-odd rule at
// its centre: pixels more than a pixel from every edge must agree exactly.
// Returns the number of pixels set.
int fillandcompare(const std::vector<pt> &rows, int *expected) {
    patch *p = trazotest::memorycanvas(100, 100, 1);
    DWINDR(0, 100, 0, 100);
    auto m = matrix(rows);
    EXPECT_EQ(DFILLP(m.data(), 0, 0, 1), nullptr);
    int wrong = 0, want = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            bool in = inside(rows, x + 0.5, y + 0.5), set = jxgetpixelJx(p, x, y) != 0;
            want += in;
            if (in != set && edgedistance(rows, x + 0.5, y + 0.5) > 1) ++wrong;
        }
    EXPECT_EQ(wrong, 0);
    *expected = want;
    return trazotest::countset(p);
}

TEST_F(Polygon, SolidFillsAgainstTheEvenOddRule) {
    struct {
        const char *id;
        std::vector<pt> rows;
    } cases[] = {
        {"square", {{10, 10}, {30, 10}, {30, 30}, {10, 30}}},
        {"triangle", {{5, 5}, {95, 12}, {40, 90}}},
        {"concave", {{10, 10}, {90, 10}, {90, 90}, {70, 90}, {70, 30}, {30, 30}, {30, 90}, {10, 90}}},
        {"star", {{50, 95}, {22, 10}, {95, 62}, {5, 62}, {78, 10}}},
        {"twosquares", {{10, 10}, {40, 10}, {40, 40}, {10, 40}, {JXBREAK, 0}, {60, 20}, {90, 20}, {90, 50}, {60, 50}}},
        {"nested", {{10, 10}, {90, 10}, {90, 90}, {10, 90}, {JXBREAK, 0}, {30, 30}, {70, 30}, {70, 70}, {30, 70}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        int expected = 0;
        int got = fillandcompare(c.rows, &expected);
        // Pixels along the edges may go either way: at most half of them.
        EXPECT_NEAR(got, expected, perimeter(c.rows) / 2);
        DKILLPATCH(toppatchJx);
    }
}

TEST_F(Polygon, StarCentreStaysEmpty) {
    patch *p = trazotest::memorycanvas(100, 100, 1);
    DWINDR(0, 100, 0, 100);
    auto m = matrix({{50, 95}, {22, 10}, {95, 62}, {5, 62}, {78, 10}});
    DFILLP(m.data(), 0, 0, 1);
    EXPECT_EQ(jxgetpixelJx(p, 50, 45), 0);  // inside the inner pentagon
    EXPECT_EQ(jxgetpixelJx(p, 50, 85), 1);  // in the top point
}

TEST_F(Polygon, SolidFillIgnoresTheAngle) {
    patch *p = trazotest::memorycanvas(40, 40, 1);
    DWINDR(0, 40, 0, 40);
    auto m = matrix({{3, 3}, {30, 8}, {12, 35}});
    DFILLP(m.data(), 0, 45, 1);
    std::string at45 = trazotest::pixelart(p);
    DERASE(p, 0);
    DFILLP(m.data(), 0, 0, 1);
    EXPECT_EQ(trazotest::pixelart(p), at45);
}

TEST_F(Polygon, HatchSegmentsWithoutDrawing) {
    trazotest::openrecorded("MACD");
    DWINDR(0, 10, 0, 10);
    auto m = matrix({{1, 1}, {9, 1}, {9, 9}, {1, 9}});
    double *seg = DFILLP(m.data(), -12, 30, 2);
    ASSERT_NE(seg, nullptr);
    EXPECT_EQ(recorded(), "");
    EXPECT_EQ(seg[1], 2);
    int n = int(seg[0]);
    EXPECT_EQ(n % 2, 0);
    EXPECT_GE(n / 2, 12);
    EXPECT_LE(n / 2, 13);
    for (int k = 1; k < n; k += 2) {
        double dx = seg[2 * k + 2] - seg[2 * k], dy = seg[2 * k + 3] - seg[2 * k + 1];
        if (std::hypot(dx, dy) > 1e-9) {
            EXPECT_NEAR(dy / dx, std::tan(M_PI / 6), 1e-9);
        }
    }
    DKILLM(seg, nullptr);
    // A spacing wider than the polygon still gives one line.
    double *one = DFILLP(m.data(), 100, 0, 2);
    EXPECT_GE(one[0], 2);
    EXPECT_LE(one[0], 4);
    DKILLM(one, nullptr);
    // Drawn hatching goes through the primitives.
    DFILLP(m.data(), 2, 0, 1);
    EXPECT_GE(trazotest::recordedlines("draw").size(), 4u);
}

TEST_F(Polygon, EmptyAndThreeColumnMatricesGiveNothing) {
    trazotest::openrecorded("MACD");
    double empty[] = {0, 2};
    EXPECT_EQ(DFILLP(empty, 0, 0, 3), nullptr);
    double three[] = {3, 3, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 0};
    EXPECT_EQ(DFILLP(three, 0, 0, 3), nullptr);
    double nan[] = {NAN, 2};
    EXPECT_EQ(DFILLP(nan, 0, 0, 3), nullptr);
    EXPECT_EQ(recorded(), "");
}

// A parameter block: an int32 count in the first four bytes, then values.
std::vector<double> params(std::vector<double> v) {
    std::vector<double> p(v.size() + 1, 0.0);
    int32_t n = int32_t(v.size());
    std::memcpy(p.data(), &n, sizeof n);
    std::copy(v.begin(), v.end(), p.begin() + 1);
    return p;
}

TEST_F(Polygon, SplineCurves) {
    trazotest::openrecorded("MACD");
    DWINDR(0, 10, 0, 10);
    auto m = matrix({{1, 1}, {5, 8}, {9, 2}});
    std::vector<double> t;
    for (int i = 0; i <= 20; ++i) t.push_back(i / 20.0);
    auto p = params(t);
    double *c = DSPLINEP(m.data(), p.data(), 1, nullptr, 1, 0, -1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(recorded(), "");  // mode -1: returned, not drawn
    EXPECT_EQ(c[0], 21);
    EXPECT_EQ(c[2], 1);        // the first point
    EXPECT_NEAR(c[42], 9, 1e-12);  // the last
    EXPECT_NEAR(c[43], 2, 1e-12);
    EXPECT_EQ(tangentJx, nullptr);  // no spline font: buffers freed again
    EXPECT_EQ(DSPLINEP(m.data(), p.data(), 1, nullptr, 1, 0, 0), nullptr);
    EXPECT_EQ(trazotest::recordedlines("draw").size(), 20u);
    // A repeated point (a spline through doubled data) is dropped, not
    // divided by: the curve is the one without it.
    auto r = matrix({{1, 1}, {5, 8}, {5, 8}, {9, 2}});
    double *d = DSPLINEP(r.data(), p.data(), 1, nullptr, 1, 0, -1);
    for (int k = 2; k < 44; ++k) EXPECT_EQ(d[k], c[k]) << k;
    DKILLM(c, nullptr);
    DKILLM(d, nullptr);
}

TEST_F(Polygon, RecordingPolygons) {
    trazotest::openrecorded("MACD");
    DPOLY(0, 1, 7, 8, 9);
    for (int i = 0; i < 25; ++i) DVERTEX(i, i * 2, int16_t(i));
    polyrec *p = DENDPOLY(3);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 26);  // the first vertex again, closing it
    EXPECT_EQ(p->dim, 2);
    EXPECT_EQ(p->vertices[2 * 25 - 1], 24);
    EXPECT_EQ(p->vertices[2 * 25], 48);
    EXPECT_EQ(p->vertices[2 * 26 - 1], 0);
    EXPECT_EQ(p->codes[26], 3);
    EXPECT_EQ(p->codes[6], 1);
    int16_t is3d, sign, a1, a2, a3;
    DENQPOLY(p, &is3d, &sign, &a1, &a2, &a3);
    EXPECT_EQ(is3d, 0);
    EXPECT_EQ(sign, 1);
    EXPECT_EQ(a1 * 100 + a2 * 10 + a3, 789);
    EXPECT_EQ(DENDPOLY(0), nullptr);
    DVERTEX(1, 1, 1);  // no polygon open: nothing
    DKILLP(p);
}

TEST_F(Polygon, CodesAndThirdDimension) {
    trazotest::openrecorded("MACD");
    DPOLY(0, -1, 0, 0, 0);
    DVERTEX(0, 0, -5);
    DVERTEX3(1, 0, 0.5, 6);
    DRVERTEX(0, 1, 1);
    polyrec *p = DENDPOLY(0);
    EXPECT_EQ(p->dim, 3);
    EXPECT_EQ(p->codes[1], -1);
    EXPECT_EQ(p->codes[2], 2);
    EXPECT_EQ(p->vertices[3 * 3 - 1], 1);  // the relative vertex: (1, 1, 0.5)
    EXPECT_EQ(p->vertices[3 * 3], 0.5);
    int16_t is3d, sign, a1, a2, a3;
    DENQPOLY(p, &is3d, &sign, &a1, &a2, &a3);
    EXPECT_EQ(is3d, 1);
    EXPECT_EQ(sign, -1);
    // Recorded points pass the current transform.
    double t[16];
    DTRANSLATE(t, 10, 0, 0);
    DAPPLY(t);
    DPOLY(0, 1, 0, 0, 0);
    DVERTEX(1, 1, 0);
    DRVERTEX(1, 0, 0);
    polyrec *q = DENDPOLY(0);
    EXPECT_EQ(q->vertices[1], 11);
    EXPECT_EQ(q->vertices[3], 12);
    // The next DPOLY closes the open one and chains it behind.
    DPOLY(0, 1, 0, 0, 0);
    DVERTEX(0, 0, 0);
    DPOLY(2, 1, 0, 0, 0);
    DVERTEX(5, 5, 0);
    polyrec *r = DENDPOLY(0);
    ASSERT_NE(r->next, nullptr);
    EXPECT_EQ(r->next->codes[2], 2);
    DKILLP(p);
    DKILLP(q);
    DKILLP(r);
}

// DRVERTEX3 adds its displacement to the last vertex, the first one of a
// polygon to the current point; the transform acts on the displacement by
// its linear part alone (a scale, not a translation).
TEST_F(Polygon, RelativeVerticesInThreeDimensions) {
    trazotest::openrecorded("MACD");
    DMOVE3(1, 2, 3);
    DPOLY(0, 1, 0, 0, 0);
    DRVERTEX3(0.5, 0, -1, 4);
    DRVERTEX3(0, 1, 0.25, 5);
    polyrec *p = DENDPOLY(0);
    ASSERT_GE(p->count, 2);
    EXPECT_EQ(p->dim, 3);
    EXPECT_EQ((std::vector<double>(p->vertices + 1, p->vertices + 7)), (std::vector<double>{1.5, 2, 2, 1.5, 3, 2.25}));
    double t[16], s[16];
    DTRANSLATE(t, 10, 0, 0);
    DSCALE(s, 2, 2, 2);
    DAPPLY(t);
    DLCOMPOSE(s);
    DPOLY(0, 1, 0, 0, 0);
    DVERTEX3(1, 1, 1, 1);      // at (12, 2, 2)
    DRVERTEX3(1, 0, 0.5, 1);   // plus (2, 0, 1)
    polyrec *q = DENDPOLY(0);
    EXPECT_EQ((std::vector<double>(q->vertices + 1, q->vertices + 7)), (std::vector<double>{12, 2, 2, 14, 2, 3}));
    DKILLP(p);
    DKILLP(q);
}

// A 2D polygon of n vertices at (k, k), codes 1.
polyrec *square(int n) {
    DPOLY(0, 1, 0, 0, 0);
    for (int k = 0; k < n - 1; ++k) DVERTEX(k, k, 1);
    return DENDPOLY(1);
}

TEST_F(Polygon, ListsAndMatrices) {
    trazotest::openrecorded("MACD");
    polyrec *a = square(3), *b = square(4);
    EXPECT_EQ(DJOINP(nullptr, b), b);
    polyrec *list = DJOINP(a, b);
    int16_t *codes = nullptr;
    double *m = DMATRIXP(list, &codes);
    EXPECT_EQ(m[0], 9);
    EXPECT_EQ(m[1], 2);
    EXPECT_EQ(codes[0], 9);
    EXPECT_EQ(m[2], JXBREAK);
    EXPECT_EQ(m[2 * 5], JXBREAK);
    EXPECT_EQ(codes[5], 0);
    EXPECT_EQ(m[2 * 9], 0);  // b's closing vertex
    polyrec *back = DPOLYLP(m, codes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->count, 3);
    ASSERT_NE(back->next, nullptr);
    EXPECT_EQ(back->next->count, 4);
    EXPECT_EQ(back->next->next, nullptr);
    EXPECT_EQ(back->attr1, 1);
    EXPECT_EQ(back->attr3, 0);
    DKILLM(m, codes);
    // A single polygon has no separator; two separators give an empty one.
    double *one = DMATRIXP(b, &codes);
    EXPECT_EQ(one[0], 4);
    DKILLM(one, codes);
    auto gaps = matrix({{0, 0}, {1, 1}, {JXBREAK, 0}, {JXBREAK, 0}, {2, 2}});
    polyrec *g = DPOLYLP(gaps.data(), nullptr);
    EXPECT_EQ(g->next->count, 0);
    EXPECT_EQ(g->next->next->codes[1], 1);
    DKILLP(g);
    DKILLP(back);
    // Copies, cuts and recoding.
    polyrec *copy = DCOPYP(list);
    EXPECT_NE(copy, list);
    EXPECT_NE(copy->vertices, list->vertices);
    polyrec *rest = copy->next;
    EXPECT_EQ(rest->count, 4);
    EXPECT_EQ(DPLOP(copy), copy);
    EXPECT_EQ(copy->next, nullptr);
    DKILLP(rest);
    EXPECT_EQ(DCOPYP(nullptr), nullptr);
    const int16_t table[4] = {0, 7, 2, 3};
    DPECODE(list, table);
    EXPECT_EQ(list->codes[1], 3);  // 7 stored by its remainder
    EXPECT_EQ(list->codes[3], 1);  // the last vertex keeps its code
    DAPOLY(list, 1, 0, 4, 5, 6);
    EXPECT_EQ(list->dim, 3);
    EXPECT_EQ(list->next->vertices[3 * 2], 0);
    EXPECT_EQ(list->signflag, 0);
    DKILLP(copy);
    DKILLP(list);
}

TEST_F(Polygon, DrawingWithAnEdgeMask) {
    trazotest::openrecorded("MACD");
    DWINDR(0, 10, 0, 10);
    DPOLY(0, 1, 0, 0, 0);
    DVERTEX(1, 1, 0);
    DVERTEX(5, 1, 1);
    DVERTEX(5, 5, 2);
    DVERTEX(1, 5, -1);
    polyrec *p = DENDPOLY(1);
    DDRAWP(p, 0b010);  // only edges ending in a vertex of code 1
    EXPECT_EQ(trazotest::recordedlines("draw").size(), 2u);
    recorderclear();
    DDRAWP(p, 0b111);  // the negative code draws no edge
    EXPECT_EQ(trazotest::recordedlines("draw").size(), 3u);
    DKILLP(p);
}

}  // namespace
