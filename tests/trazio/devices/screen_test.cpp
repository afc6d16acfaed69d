// The screen driver: the window's size from the screen, colours, rows from
// the bottom, patches and bit arrays in the raster, pixel operations, showing
// and hiding; drawing through the library; and the screen under Xvfb.
#include "trazio/devices/screen.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "devfixture.h"
#include "trazio/core/color.h"
#include "trazio/core/device.h"
#include "trazio/core/display.h"
#include "trazio/core/primitives.h"
#include "trazio/core/view.h"
#include "trazio/devices/platform.h"
#include "xvfb.h"

using namespace trazio;
using devtest::libraryerror;

namespace {

class Screen : public devtest::devicecase {
  protected:
    patch *screen = nullptr;
    int W = 0, H = 0;
    void SetUp() override {
        devicecase::SetUp();
        devtest::setup();
        screen = devtest::opendevice("MACD", "");
        ASSERT_NE(screen, nullptr);
        W = distblJx.xpixels;
        H = distblJx.ypixels;
    }
    // The raster's value at device (x, y).
    uint32_t raster(int x, int y) {
        int w, h;
        const uint32_t *r = pfraster(&w, &h);
        return r[static_cast<size_t>(h - 1 - y) * w + x];
    }
};

TEST_F(Screen, TheWindowIsThreeQuartersOfTheScreensLargest43Area) {
    // the headless screen is 1024 by 768 at 72 pixels per inch
    EXPECT_EQ(W, 681);
    EXPECT_EQ(H, 511);
    EXPECT_EQ(distblJx.xppi, 72);
    EXPECT_DOUBLE_EQ(distblJx.xinches, 681.0 / 72);
    EXPECT_EQ(distblJx.xextent, 1);
    EXPECT_DOUBLE_EQ(distblJx.yextent, 511.0 / 681);
    EXPECT_EQ(distblJx.depth, 12);
    EXPECT_EQ(distblJx.slots, 4096);
    EXPECT_EQ(backgrdrgb, 0);
    EXPECT_EQ(foregrdrgb, 4095);
    EXPECT_EQ(bigRect.right - bigRect.left, 909);
    int16_t w, h, hr, vr;
    getmcsize(&w, &h, &hr, &vr);
    EXPECT_EQ(w, 1024);  // the screen itself, not one pixel more
    EXPECT_EQ(h, 768);
    EXPECT_EQ(hr, 72);
    // a later selection keeps the size it is given
    DFINISH(1);
    int16_t maxc;
    ASSERT_EQ(DINI("MACD", &maxc, nullptr, 0, 0, 300, 200), 1);
    EXPECT_EQ(distblJx.xpixels, 300);
    int rw, rh;
    pfsize(&rw, &rh);
    EXPECT_EQ(rw, 300);
    EXPECT_EQ(rh, 200);
    EXPECT_EQ(maxc, 4095);
}

TEST_F(Screen, ColoursAndRowsAreExact) {
    gsdotJx(0, static_cast<int16_t>(H - 1), 0xF80);
    gsdotJx(5, 0, 0x00F);
    EXPECT_EQ(raster(0, H - 1), 0xFF8800u);
    EXPECT_EQ(gsgetdotJx(0, static_cast<int16_t>(H - 1)), 0xF80);
    // device row 0 is the bottom row of the raster, never one past it
    int w, h;
    const uint32_t *r = pfraster(&w, &h);
    EXPECT_EQ(r[static_cast<size_t>(h - 1) * w + 5], 0x0000FFu);
    EXPECT_EQ(gsgetdotJx(5, 0), 0x00F);
    // lines in the current device colour, both ends drawn
    scurcolorJx = 0x0F0;
    gsdrawJx(10.9, 20.2, 14.7, 20.9);
    for (int x = 10; x <= 14; x++) EXPECT_EQ(gsgetdotJx(static_cast<int16_t>(x), 20), 0x0F0) << x;
    gsconstfillJx(30, 40, 3, 2, 0x123);
    EXPECT_EQ(gsgetdotJx(30, 40), 0x123);
    EXPECT_EQ(gsgetdotJx(32, 41), 0x123);
    EXPECT_NE(gsgetdotJx(33, 41), 0x123);
    EXPECT_NE(gsgetdotJx(32, 42), 0x123);
}

TEST_F(Screen, PatchesAreWrittenBottomRowFirstAndRepeatAsTiles) {
    // 2 samples a row, 2 rows, 12 bits: a b / c d
    uint8_t px[6] = {0xA0, 0x00, 0xB0, 0xC0, 0x00, 0xD0};  // 0xA00, 0x0B0, 0xC00, 0x0D0
    gswritepatchJx(100, 100, 4, 3, 2, 2, px, 12, -1, 0);
    EXPECT_EQ(gsgetdotJx(100, 100), 0xA00);
    EXPECT_EQ(gsgetdotJx(101, 100), 0x0B0);
    EXPECT_EQ(gsgetdotJx(102, 100), 0xA00);  // the row repeats: a b a b
    EXPECT_EQ(gsgetdotJx(103, 100), 0x0B0);
    EXPECT_EQ(gsgetdotJx(100, 101), 0xC00);  // row 1 above row 0
    EXPECT_EQ(gsgetdotJx(101, 102), 0x0B0);  // and the rows repeat
    // the transparent colour is skipped; another depth is ignored
    gswritepatchJx(200, 100, 2, 2, 2, 2, px, 12, 0xC00, 0);
    EXPECT_EQ(gsgetdotJx(200, 101), 0);
    gswritepatchJx(300, 100, 2, 2, 2, 2, px, 8, -1, 0);
    EXPECT_EQ(gsgetdotJx(300, 100), 0);
    // an offset starts inside the array: row 1, column 1
    gswritepatchJx(400, 100, 3, 1, 2, 1, px, 12, -1, 3);
    EXPECT_EQ(gsgetdotJx(400, 100), 0x0D0);
    EXPECT_EQ(gsgetdotJx(401, 100), 0xC00);
    // reading back gives the same packing
    uint8_t back[6] = {};
    gsreadpatchJx(back, 100, 100, 2, 2, 12);
    EXPECT_EQ(std::vector<uint8_t>(back, back + 6), std::vector<uint8_t>(px, px + 6));
}

TEST_F(Screen, BitArraysDrawForegroundAndBackground) {
    const uint8_t bits[1] = {0xA4};  // 2 rows of 3: 1 0 1 / 0 0 1
    gsplotbitarrayJx(bits, 2, 3, 50, 60, 0xFFF, 0x333, 0);
    EXPECT_EQ(gsgetdotJx(50, 60), 0xFFF);
    EXPECT_EQ(gsgetdotJx(51, 60), 0x333);
    EXPECT_EQ(gsgetdotJx(52, 61), 0xFFF);
    gsplotbitarrayJx(bits, 2, 3, 70, 60, 0xFFF, -1, 0);  // a negative colour is not drawn
    EXPECT_EQ(gsgetdotJx(71, 60), 0);
}

TEST_F(Screen, PixelOperationsApplyToEveryDrawing) {
    gsconstfillJx(0, 0, 10, 10, 0x5A3);
    gsetpixelopJx(3);  // XOR
    gsdotJx(1, 1, 0x0F0);
    EXPECT_EQ(gsgetdotJx(1, 1), 0x553);
    gsetpixelopJx(1);  // AND
    gsconstfillJx(2, 2, 1, 1, 0x0F0);
    EXPECT_EQ(gsgetdotJx(2, 2), 0x0A0);
    gsetpixelopJx(2);  // OR
    scurcolorJx = 0x0F0;
    gsdrawJx(3, 3, 3, 3);
    EXPECT_EQ(gsgetdotJx(3, 3), 0x5F3);
    gsetpixelopJx(7);  // unknown: kept
    gsdotJx(4, 4, 0x0F0);
    EXPECT_EQ(gsgetdotJx(4, 4), 0x5F3);
}

TEST_F(Screen, ShowingAndHiding) {
    EXPECT_TRUE(pfshown());  // the display was opened with mode 1
    EXPECT_EQ(jxmode, 1);
    EXPECT_EQ(isoffscreen, 0);
    DGET(screen, -1);
    EXPECT_FALSE(pfshown());
    EXPECT_EQ(isoffscreen, 1);
    EXPECT_EQ(jxmode, 2);
    DGET(screen, 2);
    EXPECT_TRUE(pfshown());
    // the device's finish keeps the window for the next selection
    DFINISH(1);
    EXPECT_TRUE(pfhaswindow());
    EXPECT_EQ(jxmode, 0);
}

TEST_F(Screen, TheLibraryDrawsIntoTheRaster) {
    DWINDR(0, 1, 0, 1);
    DCOLOR(1);
    DMOVE(0, 0);
    DDRAW(1, 0);
    DFLUSHJX();
    // the bottom row, in the foreground colour, after the erase to black
    EXPECT_EQ(raster(W / 2, 0), 0xFFFFFFu);
    EXPECT_EQ(raster(W / 2, 1), 0u);
    DERASE(screen, 0);
    EXPECT_EQ(raster(W / 2, 0), 0u);
}

using ScreenNone = devtest::devicecase;
using ScreenX11 = devtest::devicecase;

}  // namespace

TEST_F(ScreenNone, NoDisplayMeansNoDevice) {
    setenv("TAVO_GRAPHICS", "none", 1);
    devtest::setup();
    int16_t maxc;
    EXPECT_EQ(DINI("MACD", &maxc, nullptr, 0, 0, 0, 0), 0);
    int16_t w, h, hr, vr;
    getmcsize(&w, &h, &hr, &vr);
    EXPECT_EQ(w, 0);
    DFINISH(0);
}

TEST_F(ScreenX11, TheWindowOnALargeScreenAndWhatItShows) {
    std::string why;
    if (!tavotest::startxvfb(&why, "1440x900x24")) GTEST_SKIP() << why;
    devtest::setup();
    unsetenv("TAVO_GRAPHICS");
    patch *screen = devtest::opendevice("MACD", "");
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(pfbackend(), PFX11);
    // the largest 4:3 area of a 1440 by 900 screen and three quarters of it
    EXPECT_EQ(bigRect.top, 50);
    EXPECT_EQ(bigRect.left, 5);
    EXPECT_EQ(bigRect.bottom, 880);
    EXPECT_EQ(bigRect.right, 1090);
    EXPECT_EQ(distblJx.xpixels, 813);
    EXPECT_EQ(distblJx.ypixels, 610);
    DWINDR(0, 1, 0, 1);
    DCOLOR(DENQCOLORX(1, 0.5, 0));
    DMOVE(0, 0.5);
    DDRAW(1, 0.5);
    DFLUSHJX();
    int w, h;
    const uint32_t *r = pfraster(&w, &h);
    std::vector<uint32_t> shot(static_cast<size_t>(w) * h);
    ASSERT_TRUE(pfgrab(shot.data()));
    int differ = 0, lit = 0;
    for (size_t i = 0; i < shot.size(); i++) differ += shot[i] != r[i], lit += r[i] == 0xFF8800u;
    EXPECT_EQ(differ, 0);
    EXPECT_GE(lit, 800);
    DFINISH(1);
    tavotest::stopxvfb();
}
