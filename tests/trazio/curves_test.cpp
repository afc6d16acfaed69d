// Cubic interpolation through tabulated points, arcs through three points,
// and the box around a thick segment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fixture.h"
#include "trazio/core/curves.h"
#include "trazio/core/trazio.h"
#include "trazio/devices/recorder.h"

using namespace trazio;

namespace {

class Curves : public trazotest::Trazio {};

struct pt {
    double x, y;
};

// A block with an int32 in its first four bytes and values from element 1.
std::vector<double> block(int32_t head, const std::vector<double> &v) {
    std::vector<double> b(v.size() + 1, 0.0);
    std::memcpy(b.data(), &head, sizeof head);
    std::copy(v.begin(), v.end(), b.begin() + 1);
    return b;
}

// cinterpolateJx of 2-column points at the parameters; the points out.
std::vector<pt> interpolate(const std::vector<pt> &pts, const std::vector<double> &t, int32_t *result = nullptr,
                            const std::vector<double> *tangents = nullptr, int16_t kk = 1, double scale = 1) {
    std::vector<double> in = {0};
    for (pt p : pts) in.insert(in.end(), {p.x, p.y});
    auto par = block(int32_t(t.size()), t);
    std::vector<double> out(2 * t.size() + 1);
    int32_t r = cinterpolateJx(out.data(), in.data(), int32_t(pts.size()), 2, par.data(), scale, kk,
                               tangents ? tangents->data() : nullptr);
    if (result) *result = r;
    std::vector<pt> o;
    for (size_t j = 1; j <= t.size(); ++j) o.push_back({out[2 * j - 1], out[2 * j]});
    return o;
}

TEST_F(Curves, StraightThroughTwoPoints) {
    int32_t r;
    auto o = interpolate({{0, 0}, {1, 0}}, {0, 0.5, 1}, &r);
    EXPECT_EQ(r, 3);
    EXPECT_NEAR(o[0].x, 0, 1e-15);
    EXPECT_NEAR(o[1].x, 0.5, 1e-15);
    EXPECT_NEAR(o[2].x, 1, 1e-15);
    EXPECT_EQ(o[1].y, 0);
    // Beyond 0..1 the end pieces are extended.
    auto e = interpolate({{0, 0}, {1, 0}}, {-0.5, 1.5});
    EXPECT_NEAR(e[0].x, -0.5, 1e-15);
    EXPECT_NEAR(e[1].x, 1.5, 1e-15);
}

TEST_F(Curves, PassesThroughThePointsWithChordWeightedTangents) {
    std::vector<pt> pts = {{0, 0}, {1, 2}, {3, 2}, {4, 0}};
    double d1 = std::hypot(1, 2), d2 = 2, total = 2 * d1 + d2;
    auto o = interpolate(pts, {0, d1 / total, (d1 + d2) / total, 1});
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(o[i].x, pts[i].x, 1e-12) << i;
        EXPECT_NEAR(o[i].y, pts[i].y, 1e-12) << i;
    }
    // Symmetric data give a symmetric curve.
    auto s = interpolate(pts, {0.3, 0.7});
    EXPECT_NEAR(s[0].x + s[1].x, 4, 1e-12);
    EXPECT_NEAR(s[0].y, s[1].y, 1e-12);
}

// A spline through points scaled by 1E200 or 1E-170 is the spline through
// the points as given, scaled: the powers of a segment's length in the
// cubic's coefficients overflowed (and vanished) there, and the curve was
// drawn as its chords (Images.RangeEndsDrawTheSamePicture, "splines").
TEST_F(Curves, SplinesAtTheEndsOfTheRange) {
    std::vector<pt> pts = {{1, 2}, {2, 5}, {3, 8.6}, {4, 3}, {5, 1}};
    std::vector<double> t = {0, 0.1, 0.25, 0.4, 0.55, 0.7, 0.85, 1};
    auto given = interpolate(pts, t);
    for (double k : {1e200, 1e-170, 1e300, 1e-300}) {
        SCOPED_TRACE(k);
        std::vector<pt> scaled;
        for (pt p : pts) scaled.push_back({p.x * k, p.y * k});
        auto o = interpolate(scaled, t);
        for (size_t i = 0; i < t.size(); ++i) {
            EXPECT_NEAR(o[i].x / k, given[i].x, 1e-12) << i;
            EXPECT_NEAR(o[i].y / k, given[i].y, 1e-12) << i;
        }
    }
}

TEST_F(Curves, DegenerateTables) {
    int32_t r;
    auto none = interpolate({}, {0, 1}, &r);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(none[1].x, 0);
    auto one = interpolate({{2, 3}}, {0, 0.5}, &r);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(one[1].x, 2);
    EXPECT_EQ(one[1].y, 3);
    // Every point the same: one point.
    auto same = interpolate({{2, 3}, {2, 3}, {2, 3}}, {0.5}, &r);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(same[0].x, 2);
    // A repeated point inside gives the curve without it.
    auto a = interpolate({{0, 0}, {1, 1}, {2, 0}}, {0.1, 0.4, 0.9});
    auto b = interpolate({{0, 0}, {1, 1}, {1, 1}, {2, 0}}, {0.1, 0.4, 0.9});
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(a[i].x, b[i].x);
        EXPECT_EQ(a[i].y, b[i].y);
    }
}

TEST_F(Curves, GivenTangents) {
    // Kind 2: the two end tangents. Leaving upwards bends the curve up.
    auto ends = block(2, {0, 1, 0, -1});
    auto up = interpolate({{0, 0}, {1, 0}, {2, 0}}, {0.25}, nullptr, &ends);
    EXPECT_GT(up[0].y, 0);
    // Any other kind: one tangent per point.
    auto each = block(1, {1, 0, 1, 0});
    auto straight = interpolate({{0, 0}, {1, 0}}, {0.3}, nullptr, &each);
    EXPECT_NEAR(straight[0].x, 0.3, 1e-15);
    // The tangent scale makes the curve fuller.
    auto lean = interpolate({{0, 0}, {1, 1}, {2, 0}}, {0.25}, nullptr, nullptr, 1, 0.5);
    auto full = interpolate({{0, 0}, {1, 1}, {2, 0}}, {0.25}, nullptr, nullptr, 1, 2);
    EXPECT_NE(lean[0].y, full[0].y);
}

TEST_F(Curves, ParameterColumnInsteadOfChords) {
    // Three columns: x, y and a parameter; kk 0 measures by the parameter.
    std::vector<double> in = {0, 0, 0, 0, 1, 5, 1, 2, 0, 2};
    auto par = block(1, {0.5});
    std::vector<double> out(3);
    EXPECT_EQ(cinterpolateJx(out.data(), in.data(), 3, 3, par.data(), 1, 0, nullptr), 1);
    EXPECT_NEAR(out[1], 1, 1e-12);
    EXPECT_NEAR(out[2], 5, 1e-12);
}

std::vector<pt> arc(double x1, double y1, double x2, double y2, double x3, double y3, double step, int32_t cap = 1000) {
    std::vector<double> out(2 * size_t(cap) + 1);
    int32_t n;
    darcJx(x1, y1, x2, y2, x3, y3, step, out.data(), cap, &n);
    EXPECT_EQ(out[0], n);
    std::vector<pt> o;
    for (int k = 1; k <= n; ++k) o.push_back({out[2 * k - 1], out[2 * k]});
    return o;
}

TEST_F(Curves, ArcsThroughThreePoints) {
    trazotest::openrecorded("MACD");
    auto ccw = arc(1, 0, 0, 1, -1, 0, M_PI / 4);
    ASSERT_EQ(ccw.size(), 5u);
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_NEAR(ccw[k].x, std::cos(k * M_PI / 4), 1e-12) << k;
        EXPECT_NEAR(ccw[k].y, std::sin(k * M_PI / 4), 1e-12) << k;
    }
    auto cw = arc(1, 0, 0, -1, -1, 0, M_PI / 4);
    ASSERT_EQ(cw.size(), 5u);
    EXPECT_NEAR(cw[2].y, -1, 1e-12);  // through 3 pi / 2
    // 350 to 10 degrees through 0 takes the short way.
    double a = 350 * M_PI / 180, b = 10 * M_PI / 180;
    auto shortway = arc(std::cos(a), std::sin(a), 1, 0, std::cos(b), std::sin(b), 0.01);
    for (pt p : shortway) EXPECT_GT(p.x, 0.98);
    // Collinear and coincident points: the straight line.
    auto line = arc(0, 0, 1, 1, 2, 2, 0.1);
    ASSERT_EQ(line.size(), 2u);
    EXPECT_EQ(line[1].x, 2);
    EXPECT_EQ(arc(1, 1, 1, 1, 1, 1, 0.1).size(), 2u);
    // No step, or too fine a step for the buffer: the points fit.
    EXPECT_LE(arc(1, 0, 0, 1, -1, 0, 0, 50).size(), 50u);
    EXPECT_LE(arc(1, 0, 0, 1, -1, 0, 1e-12, 50).size(), 50u);
}

TEST_F(Curves, ArcsPassTheTransform) {
    trazotest::openrecorded("MACD");
    double m[16];
    DSCALE(m, 2, 2, 1);
    DAPPLY(m);
    auto o = arc(1, 0, 0, 1, -1, 0, M_PI / 2);  // radius 2: a quarter of the angle per step
    ASSERT_EQ(o.size(), 5u);
    EXPECT_NEAR(o[2].y, 2, 1e-12);
}

TEST_F(Curves, BoxesAroundThickSegments) {
    patch *p = trazotest::memorycanvas(60, 30, 1);
    DLINETYPE(0, 0, 0, 0, 0, 0.1, 0);
    double s = 1 / vpconvxJx;  // a pixel in view units
    drawbox(10 * s, 15 * s, 50 * s, 15 * s, 1, 0, 5 * s, 0);
    int filled = trazotest::countset(p);
    EXPECT_NEAR(filled, 40 * 10, 60);
    EXPECT_EQ(jxgetpixelJx(p, 30, 15), 1);
    EXPECT_EQ(jxgetpixelJx(p, 30, 25), 0);
    // Round ends reach past the segment's ends.
    DERASE(p, 0);
    DLINETYPE(0, 0, 0, 0, 0, -0.1, 0);
    drawbox(10 * s, 15 * s, 50 * s, 15 * s, 1, 0, 5 * s, 0);
    EXPECT_EQ(jxgetpixelJx(p, 7, 15), 1);
    EXPECT_EQ(jxgetpixelJx(p, 53, 15), 1);
    EXPECT_EQ(jxgetpixelJx(p, 6, 19), 0);
    // Hatched, and clipped to the clip window.
    DERASE(p, 0);
    DLINETYPE(0, 0, 0, 0, 0, 0.1, 0);
    drawbox(-20 * s, 15 * s, 50 * s, 15 * s, 1, 0, 5 * s, 3);
    EXPECT_EQ(jxgetpixelJx(p, 0, 10), 1);
    EXPECT_LT(trazotest::countset(p), 300);
    drawbox(5 * s, 5 * s, 5 * s, 5 * s, 1, 0, 5 * s, 0);  // a point: nothing
}

struct segment {
    double x1, y1, x2, y2;
};

std::vector<segment> recordeddraws() {
    std::vector<segment> out;
    for (const std::string &line : trazotest::recordedlines("draw")) {
        segment s;
        if (std::sscanf(line.c_str(), "draw %lf %lf %lf %lf", &s.x1, &s.y1, &s.x2, &s.y2) == 4) out.push_back(s);
    }
    return out;
}

// The distance from (x, y) to the nearest of the segments.
double distanceto(const std::vector<segment> &edges, double x, double y) {
    double best = HUGE_VAL;
    for (const segment &e : edges) best = std::min(best, trazotest::segmentdistance(x, y, e.x1, e.y1, e.x2, e.y2));
    return best;
}

// The hatch lines of a box end on its outline and run along its segment, the
// sign of the segment's slope included (the hatch of a falling segment falls).
TEST_F(Curves, HatchOfABoxEndsOnItsOutlineAlongItsSegment) {
    trazotest::openrecorded("MACD");
    DLINETYPE(0, 0, 0, 0, 0, 0.1, 0);
    const struct {
        const char *id;
        double x1, y1, x2, y2;
    } cases[] = {
        {"rising", .2, .2, .6, .4},
        {"falling", .2, .4, .6, .2},
        {"steep and falling", .3, .6, .35, .1},
        {"leftwards and rising", .6, .4, .2, .2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        recorderclear();
        double len = std::hypot(c.x2 - c.x1, c.y2 - c.y1), w = .03;
        drawbox(c.x1, c.y1, c.x2, c.y2, 0, -(c.y2 - c.y1) / len * w, (c.x2 - c.x1) / len * w, 5);
        std::vector<segment> d = recordeddraws();
        ASSERT_GT(d.size(), 6u) << recorded();
        // the outline: four edges around the box, the first along the segment
        std::vector<segment> outline(d.begin(), d.begin() + 4);
        double ux = outline[0].x2 - outline[0].x1, uy = outline[0].y2 - outline[0].y1, ul = std::hypot(ux, uy);
        for (size_t k = 4; k < d.size(); ++k) {
            const segment &h = d[k];
            EXPECT_LT(distanceto(outline, h.x1, h.y1), .01) << k;
            EXPECT_LT(distanceto(outline, h.x2, h.y2), .01) << k;
            double hx = h.x2 - h.x1, hy = h.y2 - h.y1, hl = std::hypot(hx, hy);
            if (hl > 1) {
                EXPECT_NEAR((hx * uy - hy * ux) / (hl * ul), 0, 1e-3) << k;
            }
        }
    }
}

}  // namespace
