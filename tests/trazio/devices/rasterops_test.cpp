// Raster operations and tiled fills on memory patches and on the screen.
#include "trazio/devices/rasterops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "devfixture.h"
#include "trazio/core/color.h"
#include "trazio/core/device.h"
#include "trazio/core/display.h"
#include "trazio/core/polygon.h"
#include "trazio/core/view.h"
#include "trazio/raster/patch.h"

using namespace trazio;
using devtest::libraryerror;

namespace {

class Raster : public devtest::devicecase {
  protected:
    patch *screen = nullptr;
    void SetUp() override {
        devicecase::SetUp();
        devtest::setup();
        screen = devtest::opendevice("MACD", "");
        ASSERT_NE(screen, nullptr);
    }
    static patch *filled(int w, int h, int depth, int value) {
        patch *p = DPATCH(nullptr, 0, 0, int16_t(w), int16_t(h), int16_t(depth), nullptr);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) DPIXEL(p, int16_t(x), int16_t(y), int16_t(value), -1);
        return p;
    }
};

}  // namespace

TEST_F(Raster, OperationsOutsideTheTableAreRefused) {
    patch *t = filled(2, 2, 8, 0);
    for (int op : {26, -1}) {
        try {
            DDOPS(t, nullptr, 1, nullptr, 2, int16_t(op), 255, 0, 0);
            ADD_FAILURE() << op;
        } catch (const libraryerror &e) {
            EXPECT_EQ(e.message, "Invalid raster operation specified to DDOPS\n");
        }
    }
    patch *s = filled(2, 2, 8, 77);
    DDOPS(t, s, 0, s, 0, 6, 255, 0, 0);  // a XOR a
    for (int i = 0; i < 4; i++) EXPECT_EQ(DPIXEL(t, int16_t(i % 2), int16_t(i / 2), 0, 0), 0);
}

TEST_F(Raster, ConstantsUnderEveryKindOfOperation) {
    struct opcase {
        const char *id;
        int depth, op, a, b, mask;
        double f;
        int want;
    } cases[] = {
        {"and", 8, 8, 0xCA, 0x0F, 255, 0, 0x0A},
        {"or", 8, 14, 0xC0, 0x0F, 255, 0, 0xCF},
        {"not a", 8, 3, 0xF0, 0, 255, 0, 0x0F},
        {"a or not b", 8, 13, 0x01, 0xF0, 255, 0, 0x0F},
        {"all ones", 8, 15, 0, 0, 255, 0, 255},
        {"max", 8, 16, 9, 200, 255, 0, 200},
        {"min", 8, 17, 9, 200, 255, 0, 9},
        {"shift", 8, 18, 200, 3, 255, 0, 25},
        {"shift out", 8, 18, 200, 8, 255, 0, 0},
        {"sum mod depth", 4, 19, 9, 9, 255, 0, 2},
        {"sum mod 256", 4, 21, 9, 9, 15, 0, 2},
        {"difference mod depth", 4, 20, 3, 6, 15, 0, 13},
        {"difference mod 256", 8, 22, 3, 6, 255, 0, 253},
        {"blend", 8, 23, 200, 100, 255, 0.25, 125},
        {"blend up", 8, 24, 10, 11, 255, 0.3, 11},
        {"key replaced", 8, 25, 3, 77, 255, 3.9, 77},
        {"key kept", 8, 25, 4, 77, 255, 3.9, 4},
        {"masked", 8, 12, 0xFF, 0, 0x3C, 0, 0x3C},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        patch *t = filled(3, 2, c.depth, 0);
        DDOPS(t, nullptr, int16_t(c.a), nullptr, int16_t(c.b), int16_t(c.op), int16_t(c.mask), 0, c.f);
        EXPECT_EQ(DPIXEL(t, 2, 1, 0, 0), c.want);
        DKILLPATCH(t);
    }
}

TEST_F(Raster, ShallowSourcesAreWidenedAsAsked) {
    patch *one = filled(1, 1, 1, 1), *zero = filled(1, 1, 1, 0);
    struct widecase {
        int mode;
        patch *src;
        int want;
    } cases[] = {{0, one, 1}, {1, one, 255}, {2, one, 255}, {2, zero, 0}, {1, zero, 254}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        patch *t = filled(1, 1, 8, 0);
        DDOPS(t, c.src, 0, nullptr, 0, 12, 255, int16_t(c.mode), 0);
        EXPECT_EQ(DPIXEL(t, 0, 0, 0, 0), c.want);
    }
}

TEST_F(Raster, SmallerSourcesRepeat) {
    patch *s = filled(2, 2, 8, 0);
    DPIXEL(s, 0, 0, 9, -1);
    patch *t = filled(5, 3, 8, 0);
    DDOPS(t, s, 0, nullptr, 0, 12, 255, 0, 0);
    EXPECT_EQ(DPIXEL(t, 4, 2, 0, 0), 9);
    EXPECT_EQ(DPIXEL(t, 2, 0, 0, 0), 9);
    EXPECT_EQ(DPIXEL(t, 3, 2, 0, 0), 0);
}

TEST_F(Raster, TheScreenIsCombinedThroughMemoryCopies) {
    patch *sub = DPATCH(screen, 10, 10, 4, 4, 0, nullptr);
    DERASE(sub, DENQCOLORX(1, 0, 0));
    int16_t red = gsgetdotJx(10, 10);
    patch *s = filled(4, 4, 12, 0x0F0);
    DDOPS(sub, sub, 0, s, 0, 14, -1, 0, 0);  // OR, on the screen
    EXPECT_EQ(gsgetdotJx(12, 12), (red | 0x0F0) & 0xFF);  // pixel values are 8 bits
    EXPECT_EQ(gsgetdotJx(14, 14), 0);                       // outside the sub-patch
}

// A copy from the screen into a memory patch reads the screen at its own
// depth: the pixels of the memory patch are the screen's, at every place of
// the copy (a read asked at 8 bits on a deeper screen left them 0, and so
// did every raster operation with a screen source).
TEST_F(Raster, ScreenToMemoryCopiesReadTheScreen) {
    const int16_t colours[] = {DENQCOLORX(1, 0, 0), DENQCOLORX(0, 1, 0), DENQCOLORX(0, 0, 1), DENQCOLORX(1, 1, 1)};
    for (int y = 0; y < 6; y++)
        for (int x = 0; x < 5; x++) DPIXEL(screen, int16_t(20 + x), int16_t(30 + y), colours[(x + 2 * y) % 4], -1);
    patch *sub = DPATCH(screen, 20, 30, 5, 6, 0, nullptr);
    const struct {
        const char *id;
        int depth;  // of the memory patch: the screen's (0), or wider
    } cases[] = {{"screen's depth", 0}, {"24 bits", 24}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        patch *mem = DPATCH(nullptr, 0, 0, 7, 8, int16_t(c.depth), nullptr);
        DSETPATCH(mem, sub, 1, 2, -1);
        int nonzero = 0;
        for (int y = 0; y < 6; y++)
            for (int x = 0; x < 5; x++) {
                int want = gsgetdotJx(int16_t(20 + x), int16_t(30 + y));
                nonzero += want != 0;
                EXPECT_EQ(DPIXEL(mem, int16_t(1 + x), int16_t(2 + y), 0, 0), want) << x << ", " << y;
            }
        EXPECT_EQ(nonzero, 30);
        EXPECT_EQ(DPIXEL(mem, 0, 0, 0, 0), 0);  // outside the copy
        DKILLPATCH(mem);
    }
}

namespace {

// A triangle as a polygon list in world coordinates.
polyrec *triangle(double x1, double y1, double x2, double y2, double x3, double y3) {
    DPOLY(1, 0, 0, 0, 0);
    DVERTEX(x1, y1, 0);
    DVERTEX(x2, y2, 0);
    DVERTEX(x3, y3, 0);
    return DENDPOLY(1);
}

// Whether the centre of pixel (x, y) lies inside the triangle (pixel units).
bool inside(double px, double py, const double t[6]) {
    auto side = [&](int i, int j) {
        return (t[2 * j] - t[2 * i]) * (py - t[2 * i + 1]) - (t[2 * j + 1] - t[2 * i + 1]) * (px - t[2 * i]);
    };
    double a = side(0, 1), b = side(1, 2), c = side(2, 0);
    return (a > 0 && b > 0 && c > 0) || (a < 0 && b < 0 && c < 0);
}

}  // namespace

TEST_F(Raster, ATileFillSetsThePixelsInsideThePolygon) {
    patch *t = filled(40, 30, 8, 0);
    DTOPPATCH(t);
    DWINDR(0, 40, 0, 30);
    DTOPPATCH(screen);
    polyrec *tri = triangle(3.3, 2.2, 36.7, 5.1, 17.5, 27.8);
    // the colour, then a 2 by 2 tile
    DRTILE(t, tri, nullptr, 7);
    EXPECT_EQ(toppatchJx, screen);  // the former top patch is back
    patch *tile = filled(2, 2, 8, 0);
    DPIXEL(tile, 0, 0, 1, -1);
    DPIXEL(tile, 1, 0, 2, -1);
    DPIXEL(tile, 0, 1, 3, -1);
    DPIXEL(tile, 1, 1, 4, -1);
    patch *u = filled(40, 30, 8, 0);
    DTOPPATCH(u);
    DWINDR(0, 40, 0, 30);
    DRTILE(nullptr, tri, tile, 0);
    // pixel (x, y) has its centre at world (x + 0.5, y + 0.5) up to the
    // view's rounding; compare away from the edges
    DTOPPATCH(t);
    double px[6];
    double corners[6] = {3.3, 2.2, 36.7, 5.1, 17.5, 27.8};
    for (int i = 0; i < 3; i++) DCWTOV(corners[2 * i], corners[2 * i + 1], 0, &px[2 * i], &px[2 * i + 1]);
    for (int i = 0; i < 6; i += 2) px[i] = px[i] * vpconvxJx - 0.5, px[i + 1] = px[i + 1] * vpconvyJx - 0.5;
    int filledcount = 0, wrong = 0;
    for (int y = 0; y < 30; y++)
        for (int x = 0; x < 40; x++) {
            int v = DPIXEL(t, int16_t(x), int16_t(y), 0, 0), w = DPIXEL(u, int16_t(x), int16_t(y), 0, 0);
            bool in = inside(x, y, px);
            bool near = !inside(x - 0.5, y, px) || !inside(x + 0.5, y, px) || in != inside(x, y - 0.5, px) ||
                        in != inside(x, y + 0.5, px);
            if (v) filledcount++;
            if (!near && (v != (in ? 7 : 0))) wrong++;
            if (v && w != 1 + x % 2 + 2 * (y % 2)) wrong++;  // the tile follows the pixel
            if (!v && w) wrong++;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(filledcount, 300);
    DTOPPATCH(screen);
    DKILLP(tri);
}

// A polygon far larger than the patch fills every pixel, whether its spans
// end within 2^31 pixels or beyond: at corners of 1E10 the spans' ends made
// no int32_t, and none of the 1,200 pixels was set.
TEST_F(Raster, ATileFillOfAHugePolygonFillsThePatch) {
    for (double far : {1e9, 1e10, 1e200}) {
        SCOPED_TRACE(far);
        patch *t = filled(40, 30, 8, 0);
        DTOPPATCH(t);
        DWINDR(0, 40, 0, 30);
        DTOPPATCH(screen);
        polyrec *tri = triangle(-far, -far, far, -far, 0, far);
        DRTILE(t, tri, nullptr, 7);
        int set = 0;
        for (int y = 0; y < 30; y++)
            for (int x = 0; x < 40; x++) set += DPIXEL(t, int16_t(x), int16_t(y), 0, 0) == 7;
        EXPECT_EQ(set, 1200);
        DKILLP(tri);
        DKILLPATCH(t);
    }
}

TEST_F(Raster, ATiledFillOnTheScreenMatchesTheMemoryFill) {
    patch *tile = DPATCH(nullptr, 0, 0, 3, 2, 12, nullptr);
    for (int i = 0; i < 6; i++) DPIXEL(tile, int16_t(i % 3), int16_t(i / 3), int16_t(0x111 * (i + 1)), -1);
    DWINDR(0, 100, 0, 100);
    polyrec *tri = triangle(10, 10, 90, 20, 40, 80);
    DRTILE(nullptr, tri, tile, 0);
    patch *m = DPATCH(nullptr, 0, 0, screen->width, screen->height, 12, nullptr);
    DTOPPATCH(m);
    DWINDR(0, 100, 0, 100);
    DRTILE(nullptr, tri, tile, 0);
    DTOPPATCH(screen);
    int differ = 0, lit = 0;
    for (int y = 0; y < screen->height; y += 3)
        for (int x = 0; x < screen->width; x += 3) {
            int v = jxgetpixelJx(m, x, y);
            differ += gsgetdotJx(int16_t(x), int16_t(y)) != v;
            lit += v != 0;
        }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(lit, 1000);
    DKILLP(tri);
}

TEST_F(Raster, ARowOfATileStopsAtTheTransparentValue) {
    patch *p = filled(10, 1, 4, 0);
    const uint8_t tile[2] = {0x12, 0x30};  // 1 2 3 0 at 4 bits
    mwriterowJx(p, 1, 0, 8, 1, 0, 4, tile, 4, 0);
    // from tile column 1: 2 3, then 0 ends the run
    EXPECT_EQ(DPIXEL(p, 1, 0, 0, 0), 2);
    EXPECT_EQ(DPIXEL(p, 2, 0, 0, 0), 3);
    EXPECT_EQ(DPIXEL(p, 3, 0, 0, 0), 0);
    mwriterowJx(p, 0, 0, 7, 1, 0, 3, tile, 4, -1);  // round the tile: 2 3 1 2 3 1 2
    EXPECT_EQ(DPIXEL(p, 2, 0, 0, 0), 1);
    EXPECT_EQ(DPIXEL(p, 6, 0, 0, 0), 2);
    EXPECT_EQ(DPIXEL(p, 7, 0, 0, 0), 0);
}
