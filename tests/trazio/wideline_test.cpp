// Wide, dashed and ticked lines: the dash pattern and its ticks through the
// recording device, the outlines of wide strokes, and golden rasters of wide
// and dashed lines drawn into memory patches.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <vector>

#include "fixture.h"
#include "trazio/core/trazio.h"
#include "trazio/devices/recorder.h"
#include "trazio/raster/wideline.h"

using namespace trazio;
using trazotest::liberror;
using trazotest::recordedlines;

namespace {

// World coordinates equal view coordinates: x 0..1, y 0..0.75 on 640 by
// 480 pixels, so that 0.1 view units are 64 pixels.
class WideLine : public trazotest::Trazio {
protected:
    void SetUp() override {
        Trazio::SetUp();
        trazotest::openrecorded("MACD", 640.0 / 72, 480.0 / 72, 640, 480);
        DVIEWR(0, 1, 0, 0.75);
        DWINDR(0, 1, 0, 0.75);
    }
};

TEST_F(WideLine, DashesAreDrawnAsTheyComplete) {
    DLINETYPE(0.3, 0.1, 0.2, 0, 0, 0, 0);
    DMOVE(0, 0.1);
    DDRAW(0.9, 0.1);
    EXPECT_EQ(recorded(), "draw 0 64 192 64\ndraw 256 64 384 64\n");
    recorderclear();
    DFLUSHJX();
    EXPECT_EQ(recorded(), "draw 448 64 576 64\nflush\n");
}

TEST_F(WideLine, PatternCarriesAcrossSegments) {
    DLINETYPE(0.3, 0.1, 0.2, 0, 0, 0, 0);
    DMOVE(0, 0.1);
    DDRAW(0.2, 0.1);
    DDRAW(0.2, 0.3);  // the first dash turns the corner
    EXPECT_EQ(recorded(), "draw 0 64 128 64\ndraw 128 64 128 128\n");
}

TEST_F(WideLine, TicksInTheMiddleOfTheGaps) {
    DLINETYPE(0.3, 0.1, 0.2, 0.05, 0.05, 0, 0);
    DMOVE(0, 0.1);
    DDRAW(0.9, 0.1);
    auto d = recordedlines("draw");
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[1], "draw 224 80 224 48");  // centred, length 0.05
    EXPECT_EQ(d[3], "draw 416 80 416 48");
    DFLUSHJX();
    recorderclear();
    DLINETYPE(0.3, 0.1, 0.2, -0.05, -0.05, 0, 0);
    DMOVE(0, 0.1);
    DDRAW(0.9, 0.1);
    d = recordedlines("draw");
    EXPECT_EQ(d[1], "draw 224 96 224 64");  // first on the left
    EXPECT_EQ(d[3], "draw 416 64 416 32");  // second on the right
}

// Thin solid lines of a patterned type collect into a polyline that is
// drawn when it is flushed; points are given as (move?, x, y).
TEST_F(WideLine, ThinSolidPolylines) {
    struct {
        const char *id;
        std::vector<std::array<double, 3>> path;
        const char *before, *after;
    } cases[] = {
        {"waits", {{1, 0.1, 0.1}, {0, 0.2, 0.1}, {0, 0.2, 0.2}}, "",
         "draw 64 64 128 64\ndraw 128 64 128 128\nflush\n"},
        // A segment of 0.004 is not counted: the next one continues from the
        // last counted point.
        {"short", {{1, 0.1, 0.1}, {0, 0.2, 0.1}, {0, 0.204, 0.1}, {0, 0.3, 0.1}}, "",
         "draw 64 64 128 64\ndraw 128 64 192 64\nflush\n"},
        // A run of short segments: a point within 0.005 of the last counted
        // one is merged, one beyond it is counted, and the flush counts the
        // last, so the line reaches its end (steps of 2 pixels, 0.003125).
        {"shortrun", {{1, 0.1, 0.1}, {0, 0.2, 0.1}, {0, 0.203125, 0.1}, {0, 0.20625, 0.1}, {0, 0.209375, 0.1}}, "",
         "draw 64 64 128 64\ndraw 128 64 132 64\ndraw 132 64 134 64\nflush\n"},
        // A segment that does not continue the polyline ends it.
        {"broken", {{1, 0.1, 0.1}, {0, 0.2, 0.1}, {1, 0.5, 0.5}, {0, 0.6, 0.5}}, "draw 64 64 128 64\n",
         "draw 320 320 384 320\nflush\n"},
    };
    DLINETYPE(0, 0, 0, 0, 0, 0.0005, -1);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        recorderclear();
        for (const auto &s : c.path) s[0] ? DMOVE(s[1], s[2]) : DDRAW(s[1], s[2]);
        EXPECT_EQ(recorded(), c.before);
        recorderclear();
        DFLUSHJX();
        EXPECT_EQ(recorded(), c.after);
    }
}

// With the PostScript device every wide stroke is one polygon fill.
class WideLineFilled : public trazotest::Trazio {
protected:
    void SetUp() override {
        Trazio::SetUp();
        trazotest::openrecorded("PSL", 10, 7.5, 1000, 750);
        DVIEWR(0, 1, 0, 0.75);
        DWINDR(0, 1, 0, 0.75);
    }
};

TEST_F(WideLineFilled, StrokesEndAtFiftyOnePoints) {
    DLINETYPE(0, 0, 0, 0, 0, 0.02, 0);
    DMOVE(0.05, 0.3);
    for (int i = 1; i <= 60; ++i) DDRAW(0.05 + 0.01 * i, 0.3 + 0.02 * (i % 2));
    EXPECT_EQ(recordedlines("fill").size(), 1u);
    DFLUSHJX();
    EXPECT_EQ(recordedlines("fill").size(), 2u);
}

TEST_F(WideLineFilled, SquareAndRoundEnds) {
    DLINETYPE(0, 0, 0, 0, 0, 0.02, 0);
    DMOVE(0.2, 0.3);
    DDRAW(0.6, 0.3);
    DFLUSHJX();
    EXPECT_EQ(recorded(), "fill 4 0 0 0 200,290 600,290 600,310 200,310 clip none\nflush\n");
    recorderclear();
    DLINETYPE(0, 0, 0, 0, 0, -0.02, 0);
    DMOVE(0.2, 0.3);
    DDRAW(0.6, 0.3);
    DFLUSHJX();
    std::string f = recordedlines("fill")[0];
    EXPECT_EQ(f.rfind("fill 20 ", 0), 0u) << f;
}

TEST_F(WideLineFilled, OutlineAndHatching) {
    DLINETYPE(0, 0, 0, 0, 0, 0.02, 3);  // three hatch lines and the outline
    DMOVE(0.2, 0.3);
    DDRAW(0.6, 0.3);
    DFLUSHJX();
    EXPECT_EQ(recordedlines("fill")[0].rfind("fill 4 3 ", 0), 0u);
    EXPECT_EQ(recordedlines("draw").size(), 4u);
    recorderclear();
    DLINETYPE(0, 0, 0, 0, 0, 0.02, -1);  // outline only
    DMOVE(0.2, 0.3);
    DDRAW(0.6, 0.3);
    DFLUSHJX();
    EXPECT_EQ(recordedlines("fill").size(), 0u);
    EXPECT_EQ(recordedlines("draw").size(), 4u);
}

TEST_F(WideLineFilled, PendingLineKeepsItsColour) {
    DLINETYPE(0, 0, 0, 0, 0, 0.02, 0);
    DCOLOR(2);
    DMOVE(0.2, 0.3);
    DDRAW(0.6, 0.3);
    DCOLOR(3);
    DMOVE(0.2, 0.5);
    DDRAW(0.6, 0.5);
    DFLUSHJX();
    auto lines = recorded();
    // The first stroke is filled before the colour changes to 3.
    size_t first = lines.find("fill"), change = lines.find("defcolor 2 ");
    EXPECT_NE(first, std::string::npos);
    EXPECT_LT(first, change);
}

TEST_F(WideLineFilled, PendingLineStaysOnItsTarget) {
    DLINETYPE(0, 0, 0, 0, 0, 0.02, 0);
    DMOVE(0.2, 0.3);
    DDRAW(0.6, 0.3);
    patch *m = DPATCH(nullptr, 0, 0, 10, 10, 1, nullptr);
    DTOPPATCH(m);  // the pending stroke goes to the screen first
    EXPECT_EQ(recordedlines("fill").size(), 1u);
    EXPECT_EQ(trazotest::countset(m), 0);
}

// A dashed line that ends in a gap keeps its rest pending until a line that
// does not continue it comes: then the rest is ended in its own pattern,
// not drawn as a dash of the new one.
TEST_F(WideLineFilled, ARestInAGapEndsInItsOwnPattern) {
    DLINETYPE(0.3, 0.1, 0.2, 0, 0, 0, 0);
    DMOVE(0, 0.3);
    DDRAW(0.33, 0.3);
    DLINETYPE(0.5, 0.1, 0.5, 0, 0, 0.02, 0);
    DMOVE(0.1, 0.6);
    DDRAW(0.4, 0.6);
    DFLUSHJX();
    EXPECT_EQ(recordedlines("draw"), std::vector<std::string>{"draw 0 300 300 300"});
    auto fills = recordedlines("fill");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0], "fill 4 0 0 0 100,590 400,590 400,610 100,610 clip none");
}

// A dash of length 0 is a dot: thin, a line of length 0; wide, the square
// of the stroke's width, or its disc with round ends.
TEST_F(WideLineFilled, DashesOfLengthZeroAreDots) {
    DLINETYPE(0, 0.1, 0, 0, 0, 0, 0);
    DMOVE(0.1, 0.3);
    DDRAW(0.42, 0.3);
    DFLUSHJX();
    EXPECT_EQ(recordedlines("draw"), (std::vector<std::string>{"draw 100 300 100 300", "draw 200 300 200 300",
                                                              "draw 300 300 300 300", "draw 400 300 400 300"}));
    recorderclear();
    DLINETYPE(0.2, 0.1, 0, 0, 0, 0.02, 0);
    DMOVE(0.1, 0.3);
    DDRAW(0.45, 0.3);
    DFLUSHJX();
    auto fills = recordedlines("fill");
    ASSERT_EQ(fills.size(), 2u);  // the dash, and the dot after its gap
    EXPECT_EQ(fills[1], "fill 4 0 0 0 410,290 410,310 390,310 390,290 clip none");
    recorderclear();
    DLINETYPE(0.2, 0.1, 0, 0, 0, -0.02, 0);
    DMOVE(0.1, 0.3);
    DDRAW(0.45, 0.3);
    DFLUSHJX();
    fills = recordedlines("fill");
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[1].rfind("fill 18 ", 0), 0u) << fills[1];
}

TEST_F(WideLineFilled, DegenerateLinesEnd) {
    // A first segment of length 0 draws nothing.
    DLINETYPE(0, 0, 0, 0, 0, 0.02, 0);
    DMOVE(0.2, 0.3);
    DDRAW(0.2, 0.3);
    DFLUSHJX();
    EXPECT_EQ(recordedlines("fill").size(), 0u);
    // A pattern too fine to see is drawn solid, in one stroke.
    DLINETYPE(1e-9, 1e-9, 1e-9, 0, 0, 0.02, 0);
    DMOVE(0.1, 0.3);
    DDRAW(0.9, 0.3);
    DFLUSHJX();
    EXPECT_EQ(recordedlines("fill").size(), 1u);
    // Negative lengths count by their size.
    recorderclear();
    DLINETYPE(-0.1, -0.1, -0.1, 0, 0, 0, 0);
    DMOVE(0.1, 0.3);
    DDRAW(0.9, 0.3);
    DFLUSHJX();
    EXPECT_EQ(recordedlines("draw").size(), 4u);
}

std::vector<jxpt> outline(std::vector<jxpt> pts, double w, int r) {
    std::vector<double> out(2 * 200 + 2);
    int32_t n = genBdry(pts.data(), int32_t(pts.size()), w, r, out.data(), 200);
    std::vector<jxpt> o;
    for (int k = 1; k <= n; ++k) o.push_back({out[2 * k], out[2 * k + 1]});
    return o;
}

void expectpoints(const std::vector<jxpt> &got, const std::vector<jxpt> &want, double tol) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(got[i].x, want[i].x, tol);
        EXPECT_NEAR(got[i].y, want[i].y, tol);
    }
}

TEST_F(WideLine, OutlineOfACorner) {
    auto o = outline({{0, 0}, {1, 0}, {1, 1}}, 0.1, 1);
    expectpoints(o, {{0, -0.1}, {1.0414, -0.1}, {1.1, -0.0414}, {1.1, 1}, {0.9, 1}, {0.9, 0.1}, {0, 0.1}}, 1e-4);
}

TEST_F(WideLine, OutlinesOfOneSegment) {
    EXPECT_EQ(outline({{0, 0}, {1, 0}}, 0.01, 1).size(), 4u);
    auto round = outline({{0, 0}, {1, 0}}, 0.01, 9);
    ASSERT_EQ(round.size(), 20u);
    for (jxpt p : round) {
        double d = p.x < 0 ? std::hypot(p.x, p.y) : p.x > 1 ? std::hypot(p.x - 1, p.y) : std::fabs(p.y);
        EXPECT_NEAR(d, 0.01, 1e-7);
    }
}

TEST_F(WideLine, DoublingBackSplitsTheStroke) {
    auto o = outline({{0, 0}, {1, 0}, {0.5, 0}}, 0.1, 1);
    int markers = 0;
    for (jxpt p : o) markers += p.x == DBL_MAX;
    EXPECT_EQ(markers, 1);
    EXPECT_EQ(o.size(), 9u);  // two rectangles and the marker
}

TEST_F(WideLine, OutlineThatWouldOverflowIsAnError) {
    std::vector<jxpt> pts = {{0, 0}, {1, 0}, {1, 1}};
    std::vector<double> out(2 * 4 + 2);
    try {
        genBdry(pts.data(), 3, 0.1, 1, out.data(), 4);
        FAIL();
    } catch (const liberror &e) {
        EXPECT_EQ(e.message, "genBdry: outline exceeds its buffer\n");
    }
}

TEST_F(WideLine, Geometry) {
    jxpt l, r;
    EXPECT_EQ(getLeftAndRight({0, 0}, {2, 0}, 0.5, &l, &r), 2);
    EXPECT_EQ(l.y, 0.5);
    EXPECT_EQ(r.y, -0.5);
    EXPECT_EQ(l.x, 2);
    jxpt n = getNormal({1, 1}, {2, 1});
    EXPECT_EQ(n.x, 1);
    EXPECT_EQ(n.y, 2);
    EXPECT_EQ(pointInSegment({0, 0}, {2, 0}, {1, 0}), 0);
    EXPECT_EQ(pointInSegment({0, 0}, {2, 0}, {-1, 0}), -1);
    EXPECT_EQ(pointInSegment({0, 0}, {2, 0}, {3, 0}), 1);
    jxpt x;
    intersect({0, 0}, {2, 2}, {0, 2}, {2, 0}, &x);
    EXPECT_EQ(x.x, 1);
    EXPECT_EQ(intersect({0, 0}, {1, 0}, {0, 1}, {1, 1}, &x), 0);
    EXPECT_EQ(x.x, 1);  // parallel: the second point
}

// The generator alone, through its output hook: along a straight line given
// in several collinear pieces, at scales from 1e-2 to 1e2, each dash starts
// where the pattern puts it, within 64 units of 2^-52 of the line's length.
std::vector<std::array<double, 4>> dashes;  // the thin segments the generator gave

TEST_F(WideLine, DashesWhereThePatternPutsThem) {
    widesegmentJx = [](double x1, double y1, double x2, double y2) { dashes.push_back({x1, y1, x2, y2}); };
    uint64_t seed = 88172645463325252u;  // xorshift: the same lines on every run
    auto uniform = [&seed] {
        seed ^= seed << 13, seed ^= seed >> 7, seed ^= seed << 17;
        return double(seed >> 11) / 9007199254740992.0;
    };
    double worst = 0;
    for (int trial = 0; trial < 500; ++trial) {
        double scale = std::pow(10.0, trial % 5 - 2);
        double pattern[7] = {(.01 + uniform()) * scale, (.01 + uniform()) * scale, (.01 + uniform()) * scale, 0, 0, 0, 0};
        double period = pattern[0] + 2 * pattern[1] + pattern[2];
        double angle = 6.283185307179586 * uniform(), ux = std::cos(angle), uy = std::sin(angle);
        double len = period * (5 + trial % 50), x0 = uniform() * scale, y0 = uniform() * scale;
        int pieces = 1 + trial % 7;
        dashes.clear();
        for (int k = 0; k < pieces; ++k) {
            double a = len * k / pieces, b = len * (k + 1) / pieces;
            genlineJx(x0 + a * ux, y0 + a * uy, x0 + b * ux, y0 + b * uy, pattern);
        }
        xxxdraw(0);
        genlinefree();
        // a dash that turns a corner of the pieces comes in parts: the parts
        // of one dash meet
        std::vector<double> starts;
        double end = -1;
        for (const auto &d : dashes) {
            double a = (d[0] - x0) * ux + (d[1] - y0) * uy, b = (d[2] - x0) * ux + (d[3] - y0) * uy;
            if (starts.empty() || std::fabs(a - end) > 1e-9 * scale) starts.push_back(a);
            end = b;
        }
        ASSERT_GE(starts.size(), 10u);
        for (size_t k = 0; k < starts.size(); ++k) {
            double want = double(k / 2) * period + (k % 2 ? pattern[0] + pattern[1] : 0);
            worst = std::max(worst, std::fabs(starts[k] - want) / len);
        }
    }
    EXPECT_LT(worst, 64 * DBL_EPSILON);
}

// Dense lines, each segment shorter than the length below which points are
// merged (1,000 segments along a line and along five eighths of a circle),
// in patterns of every kind: the ink (each thin segment, each outline
// polygon, as the stretch of the line it covers) runs from the line's start
// to its end with no hole longer than the pattern's gap (a solid line's: its
// merged segments); along the straight line the dashes begin where the
// pattern puts them, across the merges and the draws at 51 points.
std::vector<std::array<double, 4>> thin;           // the thin segments drawn
std::vector<std::vector<std::array<double, 2>>> outlines;  // the outline polygons filled

TEST_F(WideLine, DenseLinesDrawTheirWholeLength) {
    widesegmentJx = [](double x1, double y1, double x2, double y2) { thin.push_back({x1, y1, x2, y2}); };
    widefillJx = [](double *p, int32_t n, int16_t) {
        outlines.emplace_back();
        for (int32_t k = 1; k <= n; ++k) {
            if (p[2 * k] < DBL_MAX)
                outlines.back().push_back({p[2 * k], p[2 * k + 1]});
            else
                outlines.emplace_back();
        }
    };
    struct {
        const char *id;
        double pattern[7];
    } patterns[] = {
        {"dashed", {.01, .01, .01, 0, 0, 0, 0}},       {"long", {.03, .01, .01, 0, 0, 0, 0}},
        {"ticked", {.02, .01, .008, .006, -.006, 0, 0}}, {"dotted", {0, .005, 0, 0, 0, 0, 0}},
        {"fine", {.001, .015, .001, 0, 0, .001, 0}},   {"wideround", {.03, .02, 0, 0, 0, -.01, 0}},
        {"widesquare", {.03, .02, .01, 0, 0, .01, 0}}, {"solidwide", {0, 0, 0, 0, 0, .01, 0}},
        // dashes longer than the 51 counted points at which the line is
        // drawn in part: each part goes on from the pattern's place at the
        // end of the one before (solid, when each part began the dash anew)
        {"longdash", {.3, .01, .3, 0, 0, 0, 0}},
    };
    constexpr int N = 1000;
    constexpr double R = 0.2, ARC = 0.625 * 6.283185307179586, LEN = 0.7;
    for (const auto &p : patterns) {
        for (bool circle : {false, true}) {
            SCOPED_TRACE(std::string(p.id) + (circle ? " along a circle" : " along a line"));
            // the point at arc length t, and the arc length of a point (the
            // angles of the arc from 0 to 225 degrees, those beyond it on
            // either side near its ends)
            auto at = [&](double t) -> std::array<double, 2> {
                if (circle) return {0.5 + R * std::cos(t / R), 0.4 + R * std::sin(t / R)};
                return {0.1 + t * 0.8, 0.1 + t * 0.6};
            };
            auto along = [&](double x, double y) {
                if (!circle) return (x - 0.1) * 0.8 + (y - 0.1) * 0.6;
                double a = std::atan2(y - 0.4, x - 0.5);
                return R * (a < -1.5707963 ? a + 6.283185307179586 : a);
            };
            double len = circle ? R * ARC : LEN, step = len / N;
            thin.clear();
            outlines.clear();
            for (int i = 0; i < N; ++i) {
                auto a = at(len * i / N), b = at(len * (i + 1) / N);
                genlineJx(a[0], a[1], b[0], b[1], p.pattern);
            }
            xxxdraw(0);
            genlinefree();
            std::vector<std::array<double, 2>> stretches;
            for (const auto &d : thin) {
                double a = along(d[0], d[1]), b = along(d[2], d[3]);
                stretches.push_back({std::min(a, b), std::max(a, b)});
            }
            for (const auto &o : outlines) {
                if (o.empty()) continue;
                std::array<double, 2> s{INFINITY, -INFINITY};
                for (const auto &q : o) s = {std::min(s[0], along(q[0], q[1])), std::max(s[1], along(q[0], q[1]))};
                stretches.push_back(s);
            }
            ASSERT_FALSE(stretches.empty());
            std::sort(stretches.begin(), stretches.end());
            double hole = stretches[0][0], reach = stretches[0][1];
            for (const auto &s : stretches) {
                hole = std::max(hole, s[0] - reach);
                reach = std::max(reach, s[1]);
            }
            // along the circle the pattern is measured along chords of
            // 0.005 and more, 3e-5 shorter than their arcs; the ends of a
            // wide stroke stand across the chord, not the radius
            double slack = circle ? 1e-4 : 1e-9;
            double allowed = (p.pattern[1] > 0 ? p.pattern[1] : 0.005 + step) * (1 + slack);
            EXPECT_LE(hole, allowed + 1e-9);
            EXPECT_LE(stretches[0][0], slack);
            EXPECT_GE(reach, len - allowed - 1e-9);
            if (circle || p.pattern[5] != 0 || p.pattern[1] == 0) continue;
            // the dashes of the straight line, the parts of one dash joined
            std::vector<double> starts;
            double end = -1;
            for (const auto &d : thin) {
                auto across = [](double x, double y) { return std::fabs((x - 0.1) * 0.6 - (y - 0.1) * 0.8); };
                if (across(d[0], d[1]) > 1e-9 || across(d[2], d[3]) > 1e-9) continue;  // a tick
                double a = along(d[0], d[1]), b = along(d[2], d[3]);
                if (starts.empty() || std::fabs(a - end) > 1e-9) starts.push_back(a);
                end = b;
            }
            double period = p.pattern[0] + 2 * p.pattern[1] + p.pattern[2];
            auto want = [&](size_t k) { return double(k / 2) * period + (k % 2 ? p.pattern[0] + p.pattern[1] : 0); };
            size_t count = 0;
            while (want(count) < LEN - 1e-9) ++count;
            ASSERT_EQ(starts.size(), count);
            for (size_t k = 0; k < starts.size(); ++k) EXPECT_NEAR(starts[k], want(k), 1e-9) << "dash " << k;
        }
    }
}

// Golden rasters: lines drawn into a 1-bit memory patch of 60 by 30 pixels
// whose world units are pixels, compared with the pictures in the data
// folder ('#' set, '.' clear, top row first).
class WideRaster : public trazotest::Trazio {
protected:
    patch *canvas = nullptr;
    void SetUp() override {
        Trazio::SetUp();
        canvas = trazotest::memorycanvas(60, 30, 1);
        DWINDR(0, 60, 0, 30);
    }
    // A length of n pixels in view units.
    static double px(double n) { return n / vpconvxJx; }
};

TEST_F(WideRaster, ThickPolylineWithRoundEnds) {
    DLINETYPE(0, 0, 0, 0, 0, -px(6), 0);
    DMOVE(6, 6);
    DDRAW(30, 24);
    DDRAW(54, 8);
    DFLUSHJX();
    EXPECT_EQ(trazotest::pixelart(canvas), trazotest::datafile("thickround.txt"));
}

TEST_F(WideRaster, DashedAndTicked) {
    DLINETYPE(px(8), px(6), px(3), px(4), -px(4), 0, 0);
    DMOVE(2, 10);
    DDRAW(58, 10);
    DMOVE(2, 20);
    DDRAW(30, 28);
    DFLUSHJX();
    EXPECT_EQ(trazotest::pixelart(canvas), trazotest::datafile("dashed.txt"));
}

TEST_F(WideRaster, WideDashesWithHatchedOutlines) {
    DLINETYPE(px(14), px(5), px(14), 0, 0, px(8), 2);
    DMOVE(3, 15);
    DDRAW(57, 15);
    DFLUSHJX();
    EXPECT_EQ(trazotest::pixelart(canvas), trazotest::datafile("widedash.txt"));
}

}  // namespace
