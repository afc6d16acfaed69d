// Drawing windows through the recording device: line types and separated
// curves, markers, clipping to the image or the frame, priorities, blanking,
// titles and their escapes, and the colour gate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "core/settings.h"
#include "core/symtab.h"
#include "graphs/records.h"
#include "graphs/views/graphs.h"
#include "testenv.h"
#include "trazio/core/trazio.h"
#include "trazio/devices/recorder.h"

using namespace tavo;

namespace {

struct segment {
    double x1, y1, x2, y2;
};

// The recorded draw calls since the last clear.
std::vector<segment> draws() {
    std::vector<segment> out;
    std::istringstream in(trazio::recorded());
    std::string word;
    for (std::string line; std::getline(in, line);) {
        std::istringstream l(line);
        segment s;
        if (l >> word && word == "draw" && l >> s.x1 >> s.y1 >> s.x2 >> s.y2) out.push_back(s);
    }
    return out;
}

struct box {
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    void add(double x, double y) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
};
box extent(const std::vector<segment> &v) {
    box b;
    for (const segment &s : v) {
        b.add(s.x1, s.y1);
        b.add(s.x2, s.y2);
    }
    return b;
}

// A workspace with the screen opened on the recording device, 720 by 540
// pixels (10 by 7.5 inches at 72 per inch), and the plain default window.
class Drawing : public ::testing::Test {
  protected:
    void SetUp() override {
        tavotest::workspace();
        tavotest::plaindefaultwindow();
        tavotest::feedstdin("");
        trazio::recorderinstall(19);
        sxinches = 10;
        syinches = 7.5;
        sxpixels = sypixels = 0;
        maxcoloridx = getdisplay("MACD", 0, 0);
        ASSERT_GT(maxcoloridx, 0);
    }
    void TearDown() override {
        trazio::DFINISH(0);
        trazio::recorderremove(19);
    }
    // Runs the statements, then draws every window (as VIEW does) with a
    // fresh recording; returns what the statements printed.
    std::string drawn(const std::string &statements) {
        std::string out = tavotest::run(statements);
        trazio::recorderclear();
        out += tavotest::run("VIEW");
        return out;
    }
    // The pixel of a screen-unit point (720 pixels to the screen unit).
    static double px(double v) { return v * 720; }
};

// Line type 5 joins points 1-2 and 3-4; the fifth is only moved to. The
// points land where the world limits map them onto the image.
TEST_F(Drawing, DisjointSegments) {
    drawn("LIMITS 0 TO 10, 0 TO 10\rIMAGEBOX 0\rDRAW LIST(1, 2, 3, 4, 5) &' LIST(1, 2, 3, 4, 5) LINETYPE 5");
    std::vector<segment> d = draws();
    ASSERT_EQ(d.size(), 2u) << trazio::recorded();
    // world 1 is .125 + .1 * .75 of the screen's width; y by the height .75
    EXPECT_NEAR(d[0].x1, px(.2), 1.5);
    EXPECT_NEAR(d[0].y1, px(.09375 + .1 * .5625), 1.5);
    EXPECT_NEAR(d[1].x2, px(.125 + .4 * .75), 1.5);
}

// Type 7: the separator rows (x = 999) start sub-curves; the first (v = 1)
// is plain, one segment; the second dashed along its line, in many pieces.
TEST_F(Drawing, SeparatedSubcurves) {
    drawn("LIMITS 0 TO 1, 0 TO 1\rIMAGEBOX 0\r"
          "DRAW LIST(999, 0, 1, 999, 0, 1) &' LIST(1, 0, 1, 2, 1, 0) LINETYPE 7");
    std::vector<segment> d = draws();
    ASSERT_GT(d.size(), 3u);
    // the plain diagonal from (0, 0) to (1, 1) of the image
    EXPECT_NEAR(d[0].x1, px(.125), 1.5);
    EXPECT_NEAR(d[0].y2, px(.65625), 1.5);
    // every dash of the second lies on the other diagonal of the image
    // (540 by 405 pixels): .75 x + y is constant
    double sum = .75 * px(.125) + px(.65625);
    for (size_t k = 1; k < d.size(); ++k) {
        EXPECT_NEAR(.75 * d[k].x1 + d[k].y1, sum, 2.5);
        EXPECT_NEAR(.75 * d[k].x2 + d[k].y2, sum, 2.5);
    }
}

// Line types 2, 3 and 4 are three dash patterns, measured along a
// horizontal line in units of their gap: dashes of 1, dashes of 3, and
// dashes of 3 and 1 in turn.
TEST_F(Drawing, DashPatternsOfLineTypes) {
    const struct {
        int type;
        double first, second;  // the odd and the even dashes, in gaps
    } cases[] = {{2, 1, 1}, {3, 3, 3}, {4, 3, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        drawn("DELETE W\rLIMITS 0 TO 10, 0 TO 10\rIMAGEBOX 0\rDRAW LIST(0, 10) &' LIST(5, 5) LINETYPE " +
              std::to_string(c.type));
        std::vector<segment> d = draws();
        ASSERT_GT(d.size(), 10u) << trazio::recorded();
        double gap = d[1].x1 - d[0].x2;
        ASSERT_GT(gap, 2);
        // the last dash may be cut short by the line's end
        for (size_t k = 0; k + 1 < d.size(); ++k) {
            EXPECT_EQ(d[k].y1, d[0].y1);
            EXPECT_NEAR(d[k].x2 - d[k].x1, (k % 2 ? c.second : c.first) * gap, .5) << k;
            EXPECT_NEAR(d[k + 1].x1 - d[k].x2, gap, .5) << k;
        }
    }
}

// The smooth line types pass through every point of a long curve, within a
// pixel of the drawn polyline: sines of 20 periods in 400 points and of 50
// in 2,000 (at 100 values in all, the first was a sawtooth missing its
// points by up to the amplitude, the second a beat pattern). A curve of 13
// points keeps its 100 values: 99 segments.
TEST_F(Drawing, SplinesPassThroughTheirPoints) {
    const struct {
        const char *id;
        int n, periods;
    } cases[] = {{"400 points", 400, 20}, {"2000 points", 2000, 50}, {"14 points", 14, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        std::string n = std::to_string(c.n), p = std::to_string(c.periods);
        drawn("DELETE W\rLIMITS 0 TO 1, -1.2 TO 1.2\rIMAGEBOX 0\rFUNCTION S(T) = SIN(2*3.14159265358979*" + p +
              "*T)\rX = (1:" + n + ")/" + n + "\rDRAW C = (LIST(999) &' LIST(1)) & (X &' (S ON X)) LINETYPE 11");
        std::vector<segment> d = draws();
        ASSERT_GT(d.size(), size_t(c.n)) << trazio::recorded().substr(0, 500);
        // the pixel of each point: the image spans .125 to .875 of the width
        // and .09375 to .65625 of it upwards
        int worst = -1;
        double worstdist = 0;
        for (int i = 1; i <= c.n; ++i) {
            double x = double(i) / c.n, y = std::sin(2 * 3.14159265358979 * c.periods * x);
            double u = px(.125 + .75 * x), v = px(.09375 + .5625 * (y + 1.2) / 2.4);
            double best = INFINITY;
            for (const segment &s : d) {
                if (std::min(s.x1, s.x2) > u + best || std::max(s.x1, s.x2) < u - best) continue;
                double dx = s.x2 - s.x1, dy = s.y2 - s.y1, len2 = dx * dx + dy * dy;
                double t = len2 > 0 ? std::clamp(((u - s.x1) * dx + (v - s.y1) * dy) / len2, 0.0, 1.0) : 0;
                best = std::min(best, std::hypot(s.x1 + t * dx - u, s.y1 + t * dy - v));
            }
            if (best > worstdist) worstdist = best, worst = i;
        }
        EXPECT_LE(worstdist, 1) << "point " << worst;
    }
    drawn("DELETE W\rIMAGEBOX 0\rX = (1:13)/13\rDRAW C = (LIST(999) &' LIST(1)) & (X &' (X *' X)) LINETYPE 11");
    EXPECT_EQ(draws().size(), 99u);
}

// A separator row followed by another draws nothing; nor does one row.
TEST_F(Drawing, EmptySubcurveAndSinglePoint) {
    drawn("IMAGEBOX 0\rDRAW LIST(9, 9, 1, 2) &' LIST(1, 1, 0, 1) LINETYPE 6\rDRAW LIST(5) &' LIST(5)");
    EXPECT_EQ(draws().size(), 1u) << trazio::recorded();
}

// Marker 1065 is the letter A centred on its point; markers keep their
// screen size whatever the world limits.
TEST_F(Drawing, CharacterMarkerCentredAndSized) {
    drawn("LIMITS 0 TO 10, 0 TO 10\rIMAGEBOX 0\rDRAW LIST(5) &' LIST(5) LINETYPE 0 PTTYPE \"A\" PTSIZE .05 FRACT");
    box a = extent(draws());
    ASSERT_LT(a.x0, a.x1);
    double cx = px(.5), cy = px(.375);
    EXPECT_NEAR((a.x0 + a.x1) / 2, cx, 3);
    EXPECT_NEAR((a.y0 + a.y1) / 2, cy, 3);
    drawn("LIMITS 4.999 TO 5.001, -995 TO 1005");
    box b = extent(draws());
    EXPECT_NEAR(b.x1 - b.x0, a.x1 - a.x0, 1);
    EXPECT_NEAR(b.y1 - b.y0, a.y1 - a.y0, 1);
}

// Point type 1000, 32 and -3 are refused when drawn; a bad line type too.
TEST_F(Drawing, InvalidTypes) {
    tavotest::run("DRAW LIST(1, 2)");
    for (const char *clause : {"PTTYPE 1000", "PTTYPE 32", "PTTYPE -3"}) {
        SCOPED_TRACE(clause);
        std::string out = tavotest::run(std::string("DRAW C0 ") + clause + "\rVIEW");
        EXPECT_NE(out.find("##Error: invalid pointtype"), std::string::npos) << out;
    }
    std::string out = tavotest::run("DRAW C0 PTTYPE 0 LINETYPE 13\rVIEW");
    EXPECT_NE(out.find("##Error: invalid linetype"), std::string::npos) << out;
}

// Every marker 1 to 31 draws within a few sizes of its point and leaves
// the transform as it found it.
TEST_F(Drawing, EveryMarker) {
    for (int t = 1; t <= 31; ++t) {
        SCOPED_TRACE(t);
        drawn("DELETE W\rLIMITS 0 TO 10, 0 TO 10\rIMAGEBOX 0\r"
              "DRAW LIST(4, 5, 6) &' LIST(5, 5, 6) LINETYPE 0 PTSIZE .04 PTTYPE " + std::to_string(t));
        std::string rec = trazio::recorded();
        EXPECT_TRUE(rec.find("draw") != std::string::npos || rec.find("dot") != std::string::npos) << rec;
        box b = extent(draws());
        if (!draws().empty() && t < 23) {
            EXPECT_GT(b.x0, px(.125) - 30);
            EXPECT_LT(b.x1, px(.875) + 30);
        }
        EXPECT_EQ(trazio::transformswJx == 1, false);
    }
}

// Dots to an edge with a size of 0 draw nothing (and end).
TEST_F(Drawing, EdgeDotsOfSizeZero) {
    drawn("IMAGEBOX 0\rDRAW LIST(5) &' LIST(5) LINETYPE 0 PTTYPE 27 PTSIZE 0");
    EXPECT_EQ(trazio::recorded().find("dot "), std::string::npos);
    drawn("DRAW C0 PTSIZE .1");
    EXPECT_NE(trazio::recorded().find("dot "), std::string::npos);
}

// Dots to an edge run from the point towards their own edge only: a point
// already beyond it (CLIP 0 lets it be drawn) gives no dots, where it drew a
// row of them back to the edge. A point inside still gets its row.
TEST_F(Drawing, EdgeDotsBeyondTheirEdge) {
    struct edgecase {
        const char *id;
        int type;
        double x, y;
        bool dots;
    };
    const edgecase cases[] = {
        {"27 right of the image", 27, 11, 5, false}, {"28 left of it", 28, -1, 5, false},
        {"29 above it", 29, 5, 11, false},           {"30 below it", 30, 5, -1, false},
        {"27 inside", 27, 9, 5, true},               {"30 inside", 30, 5, 1, true},
    };
    for (const edgecase &c : cases) {
        SCOPED_TRACE(c.id);
        drawn("DELETE W\rLIMITS 0 TO 10, 0 TO 10\rIMAGEBOX 0\rDRAW LIST(" + std::to_string(c.x) + ") &' LIST(" +
              std::to_string(c.y) + ") LINETYPE 0 CLIP 0 PTSIZE .02 PTTYPE " + std::to_string(c.type));
        EXPECT_EQ(trazio::recorded().find("dot ") != std::string::npos, c.dots) << trazio::recorded();
    }
}

// The horizontal log ticks of type 20 stay on their point's vertical when
// the next point lies to the right: every sub-tick starts at the point's x.
TEST_F(Drawing, LogTicksStayOnTheirPoint) {
    drawn("LIMITS 0 TO 10, 0 TO 10\rIMAGEBOX 0\rDRAW LIST(2, 4) &' LIST(2, 4) LINETYPE 0 PTTYPE 20 PTSIZE .02");
    std::vector<segment> d = draws();
    ASSERT_EQ(d.size(), 10u);  // the tick and 8 sub-ticks of the first point, the tick of the last
    for (size_t k = 0; k < 9; ++k) EXPECT_NEAR(d[k].x1, d[0].x1, 1) << k;
}

// Without the clip bit a DRAW curve runs on to the frame's edge; with it
// it stops at the image.
TEST_F(Drawing, ClipToImageOrFrame) {
    drawn("LIMITS 0 TO 10, 0 TO 10\rIMAGEBOX 0\rDRAW LIST(5, 50) &' LIST(5, 5) CLIP 0");
    box frame = extent(draws());
    EXPECT_NEAR(frame.x1, px(1), 2);
    drawn("DRAW C0 CLIP 1");
    box image = extent(draws());
    EXPECT_NEAR(image.x1, px(.875), 2);
}

// Windows are drawn in increasing priority, whatever their order.
TEST_F(Drawing, Priorities) {
    tavotest::run("FRAME 0 TO .5, 0 TO .5 PRIORITY 5 IN W2\rFRAME .5 TO 1, .5 TO 1 PRIORITY 3 IN W1");
    trazio::recorderclear();
    tavotest::run("VIEW W2, W1");
    std::vector<segment> d = draws();
    ASSERT_EQ(d.size(), 8u);
    EXPECT_GT(d[0].x1, px(.5));  // W1's image box first
    EXPECT_LT(d[4].x1, px(.5));
}

// A blanked window draws nothing, not even its boxes; UNBLANK of one
// curve of it shows only that curve once the window is shown again.
TEST_F(Drawing, Blanking) {
    drawn("DRAW LIST(1, 2)\rTITLE \"t\"\rFRAMEBOX\rBLANK W");
    EXPECT_TRUE(draws().empty()) << trazio::recorded();
    drawn("UNBLANK W\rBLANK T1\rIMAGEBOX 0\rFRAMEBOX 0");
    EXPECT_EQ(draws().size(), 1u);
}

// A title outside its frame is not drawn; the escape '2U raises what
// follows by two text heights.
TEST_F(Drawing, Titles) {
    drawn("IMAGEBOX 0\rTITLE \"xy\" AT (2, .5) SIZE .05");
    EXPECT_TRUE(draws().empty());
    drawn("TITLE T0 AT (.2, .5)");
    box plain = extent(draws());
    ASSERT_LT(plain.y0, plain.y1);
    drawn("TITLE T0 = \"x'2Uy\"");
    box raised = extent(draws());
    double height = .05 * 720;  // FFRACT of the whole screen's width
    EXPECT_NEAR(raised.y1 - plain.y1, 2 * height, 2);
    // 3I repeats the next character: four dashes are four times one
    drawn("TITLE T0 = \"-\"");
    box one = extent(draws());
    drawn("TITLE T0 = \"'3I-\"");
    std::vector<segment> four = draws();
    EXPECT_GE(four.size(), 4u);
    EXPECT_GT(extent(four).x1 - extent(four).x0, 3 * (one.x1 - one.x0));
    // escapes before anything was drawn, and bare letters, do nothing harmful
    std::string out = tavotest::run("TITLE T0 = \"'X'B'F'S'T'O'Rz'\"\rVIEW");
    EXPECT_EQ(out.find("Error"), std::string::npos) << out;
}

// Titles that would reach beyond their frame (.2 to .8 of the screen each
// way: 144 to 576 by 108 to 432 pixels) keep every letter inside it: moved
// in at their own size where they fit, else made smaller to fit. The clip
// once cut them: a long TOP title lost its first letters, a title at the
// frame's foot its descenders, a raised escape its top.
TEST_F(Drawing, TitlesStayInTheFrame) {
    const char *const longtext = "\"CONTOUR of F(X, Y) = X*X - Y*Y over the square -2 .. 2 by -2 .. 2\"";
    const struct {
        const char *id, *name;  // the title's name
        std::string title;      // the TITLE statement's operands and clauses
        bool smaller;           // made smaller to fit, else moved in at its own size
    } cases[] = {
        {"long top", "W.TOP", std::string("TOP = ") + longtext + " SIZE .04", true},
        {"long left", "W.LEFT", std::string("LEFT = ") + longtext + " SIZE .04", true},
        {"foot", "T", "T = \"gypsy jpg\" AT (.4, 0) SIZE .1", false},
        {"right edge", "T", "T = \"gypsy jpg\" AT (1, .5) SIZE .1 PLACE (0, 0)", false},
        {"raised", "T", "T = \"x'2Uy'2Dz\" AT (.4, .9) SIZE .1", false},
        {"turned", "T", "T = \"gypsy jpg\" AT (.9, 0) SIZE .1 ANGLE 150", false},
        {"larger", "T", "T = \"x'3Sy\" AT (.5, .5) SIZE .3", true},
        {"huge", "T", "T = \"W\" AT (.5, .5) SIZE 3", true},
    };
    const double fx0 = px(.2), fx1 = px(.8), fy0 = px(.2 * .75), fy1 = px(.8 * .75);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        std::string out = drawn("FRAME .2 TO .8, .2 TO .8\rIMAGEBOX 0\rTITLE " + c.title);
        EXPECT_EQ(out.find("Error"), std::string::npos) << out;
        box b = extent(draws());
        ASSERT_LT(b.x0, b.x1);
        EXPECT_GE(b.x0, fx0 - .5);
        EXPECT_LE(b.x1, fx1 + .5);
        EXPECT_GE(b.y0, fy0 - .5);
        EXPECT_LE(b.y1, fy1 + .5);
        // the same title in the middle of a frame as wide and of the
        // screen's height, where it fits unless it is too large: whole, and
        // as large as it may be drawn
        drawn(std::string("FRAME .2 TO .8, 0 TO 1\rTITLE ") + c.name + " AT (.5, .5) FFRACT PLACE (0, 0)");
        box whole = extent(draws());
        double w = b.x1 - b.x0, h = b.y1 - b.y0, ww = whole.x1 - whole.x0, wh = whole.y1 - whole.y0;
        if (c.smaller) {
            // one side spans its room, and the shape is the whole text's
            EXPECT_TRUE(w > fx1 - fx0 - 2 || h > fy1 - fy0 - 2) << w << " by " << h;
            EXPECT_NEAR(w / h, ww / wh, .02 * ww / wh);
        } else {
            EXPECT_NEAR(w, ww, 1);
            EXPECT_NEAR(h, wh, 1);
        }
        tavotest::run("DELETE W");
    }
}

// The texts of axis numbers: the shortest, rounded at one decimal place,
// that read each within 1/200 of the distance to its nearest other number;
// under the axes' own format (-3, 5, 0, 0, 2, 0) the numbers of limits that
// keep the data's shape read -.17046, 9.7877E-2, ... At a twentieth of the
// distance the ticks of a contour of -2 .. 2 under ADJUST 15 read -.5 and
// .5 for -.54065 and .54065, and .1 for 9.7877E-2.
TEST(AxisNumbers, ShortestTextsThatReadTheirTicks) {
    const int16_t fmt[6] = {-3, 5, 0, 0, 2, 0};
    const struct {
        const char *id;
        std::vector<double> v;
        std::vector<std::string> texts;
    } cases[] = {
        {"shape", {-0.17046, 0.097877, 0.36621, 0.63455, 0.90289, 1.17123},
         {"-.17", ".098", ".366", ".635", ".903", "1.171"}},
        {"contour", {-2.7029, -1.6217, -0.54065, 0.54065, 1.6217, 2.7029}, {"-2.7", "-1.62", "-.54", ".54", "1.62", "2.7"}},
        {"round", {0, 2, 4, 6, 8, 10}, {"0", "2", "4", "6", "8", "10"}},
        {"tenths", {0, .2, .4, .6, .8, 1}, {"0", ".2", ".4", ".6", ".8", "1"}},
        {"small", {0, .05, .1, .15}, {"0", ".05", ".1", ".15"}},
        {"negative", {-1.5, -1, -.5, 0}, {"-1.5", "-1", "-.5", "0"}},
        {"large", {0, 5e5, 1e6, 1.5e6}, {"0", "5E5", "1E6", "1.5E6"}},
        // beyond the format's five digits
        {"close", {1000.01, 1000.02, 1000.03}, {"1000.01", "1000.02", "1000.03"}},
        {"tiny", {1e-7, 2e-7, 3e-7}, {"1E-7", "2E-7", "3E-7"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        std::vector<double> slack = labelslack(c.v, fmt);
        EXPECT_EQ(shortestnumbers(c.v, slack, fmt), c.texts);
        EXPECT_TRUE(numbersreadticks(c.v, c.texts, slack));
    }
    const struct {
        const char *id;
        std::vector<double> v;
        std::vector<std::string> texts;
        bool read;
    } reads[] = {
        {"format", {-0.17046, 0.097877, 0.36621}, {"-.17046", "9.7877E-2", ".36621"}, true},
        {"same", {1000.01, 1000.02, 1000.03}, {"1000", "1000", "1000"}, false},
        {"tenths", {-0.17046, 0.097877, 0.36621}, {"-.2", ".1", ".4"}, false},
        {"twentieth", {-2.7029, -1.6217, -0.54065, 0.54065, 1.6217, 2.7029}, {"-2.7", "-1.6", "-.5", ".5", "1.6", "2.7"}, false},
        // a number alone reads as far as its own text under the format
        {"alone", {0.123456}, {".12346"}, true},
        {"alone, shortened", {0.123456}, {".12"}, false},
    };
    for (const auto &r : reads) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(numbersreadticks(r.v, r.texts, labelslack(r.v, fmt)), r.read);
    }
}

// The numbers of the default window's axes (as DW.SAV makes them) in limits
// that keep the data's shape, in frames and sizes where they fit and where
// they do not: their strokes fall into separate groups along the axis,
// apart by a text height (the characters of a number stand closer, by up to
// .6 of it), inside the frame; where they do not fit, fewer numbers (at
// .04 of the width the texts that read their ticks, .098 and the like, take
// every second number, where .1 for 9.7877E-2 once let all six in).
TEST_F(Drawing, AxisNumbersNeverOverprint) {
    const struct {
        const char *id;
        bool x;                     // the x axis, else the y axis
        double x0, x1, y1, size;    // the frame (screen fractions) and the numbers' size (of its width)
        size_t numbers;
    } cases[] = {
        {"whole", true, 0, 1, 1, .02, 6},    {"half", true, 0, .5, 1, .02, 6},
        {"large", true, 0, 1, 1, .04, 3},    {"larger", true, 0, 1, 1, .06, 3},
        {"huge", true, .25, .75, 1, .08, 2}, {"low", false, 0, 1, .3, .02, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        std::ostringstream st;
        st << "FRAME " << c.x0 << " TO " << c.x1 << ", 0 TO " << c.y1
           << "\rIMAGE .2 TO .92, .17 TO .88\rIMAGEBOX 0\rLIMITS 0 TO 10, 0 TO 10\r";
        if (c.x)
            st << "XAXIS = LIST(0, .2, .4, .6, .8, 1) &' LIST(0, 0, 0, 0, 0, 0) IFRACT LABEL LIST(0, 2, 4, 6, 8, 10) "
                  "PTTYPE 12 PTSIZE .02 PLACE (0, TOP) OFFSET (0, -.017)";
        else
            st << "YAXIS = LIST(0, 0, 0, 0, 0, 0) &' LIST(0, .2, .4, .6, .8, 1) IFRACT LABEL LIST(0, 2, 4, 6, 8, 10) "
                  "PTTYPE 9 PTSIZE .02 PLACE (RIGHT, 0) OFFSET (-.017, 0)";
        st << " LABELSIZE " << c.size << "\rLIMITS -0.17046 TO 1.17123, -0.17046 TO 1.17123";
        std::string out = drawn(st.str());
        EXPECT_EQ(out.find("Error"), std::string::npos) << out;
        // the strokes beyond the ticks, as stretches along the axis, joined
        // where they come closer than the characters of a number
        double width = px(c.x1 - c.x0), height = c.size * width, tick = .02 * width;
        double imagex = px(c.x0) + .2 * width, imagey = px(.17 * .75 * c.y1);
        std::vector<std::pair<double, double>> strokes;
        for (const segment &s : draws()) {
            if (c.x && s.y1 < imagey - tick / 2 - 1 && s.y2 < imagey - tick / 2 - 1)
                strokes.push_back({std::min(s.x1, s.x2), std::max(s.x1, s.x2)});
            if (!c.x && s.x1 < imagex - tick / 2 - 1 && s.x2 < imagex - tick / 2 - 1)
                strokes.push_back({std::min(s.y1, s.y2), std::max(s.y1, s.y2)});
        }
        std::sort(strokes.begin(), strokes.end());
        std::vector<std::pair<double, double>> groups;
        for (const auto &g : strokes) {
            if (!groups.empty() && g.first <= groups.back().second + .75 * height)
                groups.back().second = std::max(groups.back().second, g.second);
            else
                groups.push_back(g);
        }
        ASSERT_EQ(groups.size(), c.numbers);
        for (size_t k = 1; k < groups.size(); ++k) EXPECT_GE(groups[k].first - groups[k - 1].second, height);
        EXPECT_GE(groups.front().first, c.x ? px(c.x0) : 0);
        EXPECT_LE(groups.back().second, c.x ? px(c.x1) : px(.75 * c.y1));
    }
}

// Each allocation of the library failing in turn while a window is first
// drawn: the VIEW ends with the library's message or draws; nothing is left
// dangling (the sanitizers watch), and the next VIEW, on the same display,
// draws the whole window (a font marked chosen before its failed set-up once
// made every later text a damaged font file).
TEST_F(Drawing, FailedAllocationsLeaveTheLibraryWhole) {
    tavotest::run("DRAW LIST(1, 3, 2) PTTYPE \"A\" LINETYPE 3 LABEL LIST(1, 2, 3)\r"
                  "TITLE \"x'2Uy'.5S'3I-\" AT (.2, .8) SIZE .06\rFRAMEBOX");
    trazio::recorderclear();
    tavotest::run("VIEW");
    size_t whole = draws().size();
    ASSERT_GT(whole, 20u);
    bool drew = false;
    for (int64_t n = 1; n < 400 && !drew; ++n) {
        SCOPED_TRACE(n);
        // a fresh library, whose work buffers grow in this VIEW
        maxcoloridx = getdisplay("MACD", 0, 0);
        trazio::jxfailallocJx = n;
        std::string out = tavotest::run("VIEW");
        drew = trazio::jxfailallocJx > 0;  // the count was not reached: nothing failed
        trazio::jxfailallocJx = 0;
        if (!drew) {
            EXPECT_NE(out.find("out of available memory"), std::string::npos) << out;
        }
        // the next VIEW draws the whole window
        trazio::recorderclear();
        out = tavotest::run("VIEW");
        EXPECT_EQ(out.find("Error"), std::string::npos) << out;
        EXPECT_EQ(draws().size(), whole);
    }
    EXPECT_TRUE(drew);
}

// The colour gate: monochrome draws everything but 0 and -2 as 1, and an
// index beyond the device's is 1.
TEST_F(Drawing, ColourGate) {
    struct gatecase {
        int16_t mono, in, out;
    };
    for (gatecase g : {gatecase{1, 0, 0}, gatecase{1, 15, 1}, gatecase{1, 3000, 1}, gatecase{0, 15, 15},
                       gatecase{0, 5000, 1}}) {
        SCOPED_TRACE(g.in);
        monosw = g.mono;
        ourdcolor(g.in);
        EXPECT_EQ(trazio::currentcolorJx, g.out);
    }
    monosw = 0;
}

}  // namespace
