// Unit conversion and nice limits: the conversions against a window and the
// screen, their round trips, lengths, axis data carried to new limits, and
// the round numbers of nice limits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/output.h"
#include "core/symtab.h"
#include "core/tokens.h"
#include "graphs/adjust.h"
#include "graphs/records.h"
#include "graphs/units.h"
#include "testenv.h"

using namespace tavo;

namespace {

// A default window on a screen of 10 by 7.5 inches (1 by .75 screen units).
struct screen {
    windrec *w;
    screen() {
        tavotest::workspace();
        vwt = 1, vht = .75, swt = 10, sht = 7.5;
        w = newwind();
    }
    ~screen() { freewindrec(w); }
};

struct pointcase {
    const char *id;
    int16_t units;
    double x, y, sx, sy;  // the point and its screen units
};

TEST(Units, PointsToScreenAndBack) {
    screen s;
    const pointcase cases[] = {
        {"fract corner", FRACT, 1, 1, 1, .75},
        {"ffract centre", FFRACT, .5, .5, .5, .375},
        {"world centre", WORLD, 5, 5, .5, .375},
        {"world origin", WORLD, 0, 0, .125, .09375},
        {"inches", INCHES, 5, 3.75, .5, .375},
        {"ifract", IFRACT, 1, 0, .875, .09375},
        {"finches", FINCHES, 1, 1, .1, .1},
    };
    for (const pointcase &c : cases) {
        SCOPED_TRACE(c.id);
        double x = c.x, y = c.y;
        convertpoint(x, y, s.w, c.units, 0);
        EXPECT_NEAR(x, c.sx, 1e-15);
        EXPECT_NEAR(y, c.sy, 1e-15);
        convertpoint(x, y, s.w, 0, c.units);
        EXPECT_NEAR(x, c.x, 1e-14);
        EXPECT_NEAR(y, c.y, 1e-14);
    }
    // a rectangle in inches and back gives the same numbers
    double x0 = 1, x1 = 9, y0 = .5, y1 = 7;
    convertunits(x0, x1, y0, y1, s.w, INCHES, 0);
    convertunits(x0, x1, y0, y1, s.w, 0, INCHES);
    EXPECT_DOUBLE_EQ(x0, 1);
    EXPECT_DOUBLE_EQ(x1, 9);
    EXPECT_DOUBLE_EQ(y0, .5);
    EXPECT_DOUBLE_EQ(y1, 7);
}

TEST(Units, BothUnitsIsAnError) {
    screen s;
    testing::internal::CaptureStdout();
    bool thrown = false;
    try {
        double x = 0, y = 0;
        convertpoint(x, y, s.w, FRACT, INCHES);
    } catch (const abandonstmt &) {
        thrown = true;
    }
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(thrown);
    EXPECT_NE(out.find("bad inunits/outunits pairing"), std::string::npos) << out;
}

TEST(Units, Lengths) {
    screen s;
    struct lengthcase {
        int16_t units;
        double length, screen;
    };
    for (lengthcase c : {lengthcase{INCHES, 5, .5}, lengthcase{FINCHES, 5, .5}, lengthcase{FFRACT, .5, .5},
                         lengthcase{WORLD, 10, .75}, lengthcase{WORLDY, 10, .5625}, lengthcase{IFRACT, 1, .75},
                         lengthcase{FRACT, .3, .3}}) {
        SCOPED_TRACE(c.units);
        EXPECT_NEAR(convertlength(c.length, c.units, s.w), c.screen, 1e-15);
    }
}

// An axis in WORLD units keeps its place in the image when the limits are
// doubled; a DRAW curve's point moves.
TEST(Units, AxisDataFollowTheLimits) {
    screen s;
    curverec *c = newcurve();
    c->kind = TXAXIS;
    c->axwxmin = 0, c->axwxmax = 10, c->axwymin = 0, c->axwymax = 10;
    double x = 5, y = 5;
    convertaxisdata(x, y, s.w, c);
    s.w->wxmax = 20;
    s.w->wymax = 20;
    double x2 = 5, y2 = 5;
    convertaxisdata(x2, y2, s.w, c);
    EXPECT_NEAR(x2, x, 1e-15);
    EXPECT_NEAR(y2, y, 1e-15);
    c->kind = TDRAW;
    double x3 = 5, y3 = 5;
    convertaxisdata(x3, y3, s.w, c);
    EXPECT_LT(x3, x);
    freecurverec(c);
}

// Round numbers: the shared digits, rounded up at the first difference, a 5
// there when 5 lies between.
TEST(NiceLimits, Niceify) {
    struct nicecase {
        double p, q, r;
    };
    for (nicecase c : {nicecase{1934, 2000, 2000}, nicecase{1934, 1950, 1950}, nicecase{120, 180, 150},
                       nicecase{1200000, 1290000, 1200000}, nicecase{9510, 9990, 9600}, nicecase{1991, 1999, 1995},
                       nicecase{99, 1000, 1000}, nicecase{4000, 4000, 4000}, nicecase{0, 5, 0}}) {
        SCOPED_TRACE(std::to_string(c.p) + " " + std::to_string(c.q));
        EXPECT_EQ(niceify(c.p, c.q), c.r);
    }
}

TEST(NiceLimits, Limits) {
    struct limitcase {
        double lo, hi, a, b;
    };
    for (limitcase c : {limitcase{3, 12, 3, 12}, limitcase{1, 3.7, 1, 3.7}, limitcase{.1, 100, 0, 100},
                        limitcase{-12, -3, -12, -3}, limitcase{2, 8.6, 2, 9}, limitcase{-100, -.1, -100, 0},
                        limitcase{-7.3, 7.3, -8, 8}, limitcase{0, 1, 0, 1}}) {
        SCOPED_TRACE(std::to_string(c.lo) + " " + std::to_string(c.hi));
        double a, b;
        nicelimits(c.lo, c.hi, 100000, a, b);
        EXPECT_DOUBLE_EQ(a, c.a);
        EXPECT_DOUBLE_EQ(b, c.b);
        EXPECT_LE(a, c.lo);
        EXPECT_GE(b, c.hi);
    }
}

// Nice limits of data scaled by 1E200, 1E-170 (and the doubles' ends) are
// those of the data as given, scaled: niceify keeps no digit of numbers far
// below 1 and rounds none of 1E15 and more, and such limits were left a
// tenth of the range beyond the data. Data shifted by 1E8 keep their round
// limits too.
TEST(NiceLimits, AtTheEndsOfTheRange) {
    struct limitcase {
        double lo, hi, a, b;
    };
    for (limitcase c : {limitcase{3, 12, 3, 12}, limitcase{1, 3.7, 1, 3.7}, limitcase{.1, 100, 0, 100},
                        limitcase{-12, -3, -12, -3}, limitcase{2, 8.6, 2, 9}, limitcase{-7.3, 7.3, -8, 8},
                        limitcase{1, 10, 1, 10}, limitcase{1.23, 1.5, 1.21, 1.5}})
        for (double k : {1e200, 1e-170, 1e300, 1e-300}) {
            SCOPED_TRACE(std::to_string(c.lo) + " " + std::to_string(c.hi) + " times " + std::to_string(std::log10(k)));
            double a, b;
            nicelimits(c.lo * k, c.hi * k, 100000, a, b);
            EXPECT_NEAR(a / k, c.a, 1e-13 * std::fabs(c.a) + 1e-300);
            EXPECT_NEAR(b / k, c.b, 1e-13 * std::fabs(c.b) + 1e-300);
            EXPECT_LE(a, c.lo * k);
            EXPECT_GE(b, c.hi * k);
        }
    double a, b;
    nicelimits(1e8 + 2, 1e8 + 8.6, 100000, a, b);
    EXPECT_EQ(a, 1e8 + 2);
    EXPECT_EQ(b, 1e8 + 9);
    nicelimits(-1.7e308, 1.7e308, 100000, a, b);
    EXPECT_LE(a, -1.7e308);
    EXPECT_GE(b, 1.7e308);
    EXPECT_TRUE(std::isfinite(a) && std::isfinite(b));
}

}  // namespace
