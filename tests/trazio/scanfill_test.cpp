// The scan-line fill: crossings counted and placed, the even-odd pairing,
// rotation for hatching, pixel rows, and the result block.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "fixture.h"
#include "trazio/core/trazio.h"
#include "trazio/raster/jxmem.h"
#include "trazio/raster/scanfill.h"

using namespace trazio;

namespace {

class ScanFill : public trazotest::Trazio {};

struct pt {
    double x, y;
};

// fillJx of a list of points (breaks as {JXBREAK, 0}), as points; rows 0
// scans lines, FILLWORLD or FILLVIEW the pixel rows of the top patch.
std::vector<pt> crossings(const std::vector<pt> &poly, int32_t lines, double angle = 0, int16_t rows = 0) {
    std::vector<double> in = {0};
    for (pt p : poly) in.insert(in.end(), {p.x, p.y});
    double *out = nullptr;
    int32_t size = 0;
    scanrows pixelrows = toprowsJx(rows);
    fillJx(in.data(), int32_t(poly.size()), lines, angle, &out, &size, rows ? &pixelrows : nullptr);
    std::vector<pt> r;
    for (int k = 1; k <= int(out[0]); ++k) r.push_back({out[2 * k], out[2 * k + 1]});
    EXPECT_EQ(out[1], 2);
    EXPECT_GE(size, 2 * int(out[0]) + 2);
    jxfree(out);
    return r;
}

TEST_F(ScanFill, TriangleWithThreeLines) {
    auto c = crossings({{0, 0}, {4, 0}, {0, 4}}, 3);
    ASSERT_EQ(c.size(), 8u);
    // y = 0: the falling edge's crossing, then the rising edge's.
    EXPECT_EQ(c[0].x, 0);
    EXPECT_EQ(c[0].y, 0);
    EXPECT_EQ(c[1].x, 4);
    EXPECT_EQ(c[6].y, 3);
    EXPECT_EQ(c[6].x, 0);
    EXPECT_DOUBLE_EQ(c[7].x, 1);
}

TEST_F(ScanFill, NoLinesMeansFourHundred) {
    auto c = crossings({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0);
    EXPECT_EQ(c.size(), 800u);
}

// Spans must pair up on each scan line: the points of a pair share y.
void expectpairs(const std::vector<pt> &c) {
    ASSERT_EQ(c.size() % 2, 0u);
    for (size_t i = 0; i < c.size(); i += 2) EXPECT_EQ(c[i].y, c[i + 1].y) << i;
}

TEST_F(ScanFill, OrderOfCrossings) {
    // A square from the middle of a side: two turns, placed directly.
    auto sq = crossings({{1, 0.5}, {1, 1}, {0, 1}, {0, 0}, {1, 0}}, 9);
    expectpairs(sq);
    EXPECT_EQ(sq.size(), 20u);
    for (size_t i = 0; i < sq.size(); i += 2) EXPECT_EQ(std::fabs(sq[i].x - sq[i + 1].x), 1);
    // Two peaks: sorted by y, then x.
    auto w = crossings({{0, 0}, {4, 0}, {4, 4}, {3, 1}, {2, 4}, {1, 1}, {0, 4}}, 7);
    expectpairs(w);
    for (size_t i = 1; i < w.size(); ++i)
        EXPECT_TRUE(w[i - 1].y < w[i].y || (w[i - 1].y == w[i].y && w[i - 1].x <= w[i].x)) << i;
    // Two squares side by side, the second traversed downwards first: two
    // turns in all, but four crossings on a line, so they are sorted too.
    auto two = crossings({{0, 0}, {0, 2}, {1, 2}, {1, 0}, {JXBREAK, 0}, {3, 2}, {3, 0}, {2, 0}, {2, 2}}, 3);
    ASSERT_EQ(two.size(), 16u);
    for (size_t i = 0; i < two.size(); i += 4) {
        EXPECT_EQ(two[i].x, 0);
        EXPECT_EQ(two[i + 1].x, 1);
        EXPECT_EQ(two[i + 2].x, 2);
        EXPECT_EQ(two[i + 3].x, 3);
    }
}

TEST_F(ScanFill, RotationForHatching) {
    std::vector<pt> sq = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    auto flat = crossings(sq, 5, 0.5);  // below one degree: no rotation
    for (size_t i = 0; i < flat.size(); i += 2) EXPECT_EQ(flat[i].y, flat[i + 1].y);
    auto vertical = crossings(sq, 5, 90);
    ASSERT_EQ(vertical.size(), 12u);
    for (size_t i = 0; i < vertical.size(); i += 2) EXPECT_NEAR(vertical[i].x, vertical[i + 1].x, 1e-15);
    auto slant = crossings(sq, 5, 30);
    for (size_t i = 0; i < slant.size(); i += 2) {
        double dx = slant[i + 1].x - slant[i].x, dy = slant[i + 1].y - slant[i].y;
        if (std::hypot(dx, dy) > 1e-12) {
            EXPECT_NEAR(std::fabs(dy / dx), std::tan(M_PI / 6), 1e-12);
        }
    }
}

// The distance from p to the nearest edge of the polygons (breaks as
// {JXBREAK, 0}, each polygon closed).
double edgedistance(const std::vector<pt> &poly, pt p) {
    double best = HUGE_VAL;
    size_t first = 0;
    for (size_t i = 0; i <= poly.size(); ++i) {
        if (i < poly.size() && poly[i].x < JXBREAK) continue;
        for (size_t k = first; k < i; ++k) {
            pt a = poly[k], b = poly[k + 1 < i ? k + 1 : first];
            best = std::min(best, trazotest::segmentdistance(p.x, p.y, a.x, a.y, b.x, b.y));
        }
        first = i + 1;
    }
    return best;
}

// Hatching at any angle: every crossing lies on an edge of the polygons (the
// crossings step along their edges from line to line, so the error grows
// with the number of lines: within 1e-14 at 7 lines, 1e-12 at 1000, for
// polygons of a few units), and every span runs at the angle given, its sign
// included (a hatch at -30 degrees is the mirror image of one at 30).
TEST_F(ScanFill, HatchCrossingsLieOnEdgesAtTheAngleGiven) {
    const struct {
        const char *id;
        std::vector<pt> poly;
    } shapes[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"slanted quadrilateral", {{0, 0}, {5, 1}, {4, 3}, {1, 2}}},
        {"two peaks", {{0, 0}, {4, 0}, {4, 4}, {3, 1}, {2, 4}, {1, 1}, {0, 4}}},
        {"two squares", {{0, 0}, {0, 2}, {1, 2}, {1, 0}, {JXBREAK, 0}, {3, 2}, {3, 0}, {2, 0}, {2, 2}}},
    };
    for (const auto &s : shapes) {
        for (double angle : {30.0, -30.0, 60.0, -75.0, 135.0}) {
            SCOPED_TRACE(std::string(s.id) + " at " + std::to_string(angle));
            for (pt p : crossings(s.poly, 1000, angle)) EXPECT_LT(edgedistance(s.poly, p), 1e-12);
            auto c = crossings(s.poly, 7, angle);
            ASSERT_FALSE(c.empty());
            ASSERT_EQ(c.size() % 2, 0u);
            for (pt p : c) EXPECT_LT(edgedistance(s.poly, p), 1e-14) << p.x << ", " << p.y;
            double th = angle * M_PI / 180;
            for (size_t i = 0; i < c.size(); i += 2) {
                double dx = c[i + 1].x - c[i].x, dy = c[i + 1].y - c[i].y;
                EXPECT_NEAR(dx * std::sin(th) - dy * std::cos(th), 0, 1e-9) << i;
            }
        }
    }
}

TEST_F(ScanFill, DegeneratePolygons) {
    EXPECT_TRUE(crossings({{0, 1}, {5, 1}, {3, 1}}, 4).empty());
    EXPECT_TRUE(crossings({{0, 1}}, 4).empty());
    EXPECT_TRUE(crossings({}, 4).empty());
    // Points that are not finite break the polygon instead of poisoning it.
    auto c = crossings({{0, 0}, {1, 0}, {1, 1}, {NAN, 5}, {0, 0}, {2, 0}, {0, 2}}, 3);
    expectpairs(c);
    EXPECT_FALSE(c.empty());
}

TEST_F(ScanFill, CallersBlockIsReused) {
    std::vector<double> in = {0, 0, 0, 4, 0, 0, 4};
    double *block = jxnew<double>(100);
    int32_t size = 100;
    double *given = block;
    fillJx(in.data(), 3, 3, 0, &block, &size);
    EXPECT_EQ(block, given);
    EXPECT_EQ(size, 100);
    EXPECT_EQ(block[0], 8);
    int32_t small = 4;
    fillJx(in.data(), 3, 3, 0, &block, &small);
    EXPECT_EQ(small, 18);
    jxfree(block);
}

TEST_F(ScanFill, PixelRowsOfTheTopPatch) {
    trazotest::memorycanvas(50, 50, 1);
    DWINDR(0, 50, 0, 50);
    // World units are (nearly) pixels: a square from 10 to 20 crosses the
    // rows whose centres lie in it, each at its centre.
    auto c = crossings({{10, 10}, {20, 10}, {20, 20}, {10, 20}}, 0, 0, FILLWORLD);
    ASSERT_EQ(c.size(), 20u);
    EXPECT_NEAR(c[0].y, 10.5, 1e-6);
    EXPECT_NEAR(c[19].y, 19.5, 1e-6);
    // Rows outside the patch are not scanned, however tall the polygon.
    auto tall = crossings({{10, -1e9}, {20, -1e9}, {20, 1e9}, {10, 1e9}}, 0, 0, FILLWORLD);
    EXPECT_EQ(tall.size(), 100u);
    auto view = crossings({{0.1, 0.1}, {0.3, 0.1}, {0.3, 0.3}, {0.1, 0.3}}, 0, 0, FILLVIEW);
    EXPECT_EQ(view.size(), 20u);
}

}  // namespace
