// The colour model on direct-colour and palette devices: index and RGB
// mappings, palettes and slot reuse, the current colour and its stack, and
// the lazy emission of colours to the device.
#include <gtest/gtest.h>

#include <vector>

#include "fixture.h"
#include "trazio/core/pipeline.h"
#include "trazio/core/trazio.h"
#include "trazio/devices/recorder.h"

using namespace trazio;
using trazotest::liberror;

namespace {

class Colour : public trazotest::Trazio {};

TEST_F(Colour, ScreenIndicesAndTriples) {
    trazotest::openrecorded("MACD");
    EXPECT_EQ(DENQCOLORX(0, 0, 0), 0);
    EXPECT_EQ(DENQCOLORX(1, 1, 1), 1);
    EXPECT_EQ(DENQCOLORX(1, 0, 0), 3841);
    EXPECT_EQ(DENQCOLORX(2, -1, 0.5), DENQCOLORX(1, 0, 0.5));
    int16_t i = 3841;
    double r, g, b;
    EXPECT_EQ(DENQCOLOR(&i, &r, &g, &b), 3840);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 0);
}

TEST_F(Colour, PostScriptWhiteIsTheBackground) {
    trazotest::openrecorded("PSL");
    EXPECT_EQ(DENQCOLORX(1, 1, 1), 0);
    EXPECT_EQ(DENQCOLORX(0, 0, 0), 1);
}

TEST_F(Colour, EveryDirectIndexComesBack) {
    for (const char *dev : {"MACD", "PSL", "LJ2L"}) {
        SCOPED_TRACE(dev);
        trazotest::openrecorded(dev);
        int bad = 0;
        for (int16_t i = 0; i <= maxcolorxJx; ++i) {
            int16_t j = i;
            double r, g, b;
            DENQCOLOR(&j, &r, &g, &b);
            bad += DENQCOLORX(r, g, b) != i;
        }
        EXPECT_EQ(bad, 0);
        DFINISH(0);
    }
}

TEST_F(Colour, CurrentColourAndRange) {
    trazotest::openrecorded("MACD");
    EXPECT_EQ(DCOLOR(-5), -5);
    EXPECT_EQ(currentcolorJx, 1);
    DCOLOR(7);
    DCOLOR(int16_t(maxcolorxJx + 1));
    EXPECT_EQ(currentcolorJx, 1);
    EXPECT_EQ(oldcolorJx, 7);
    // The current index again, with no picture open, changes nothing.
    oldcolorJx = 1;
    DCOLOR(1);
    EXPECT_EQ(oldcolorJx, 1);
    int16_t c = -1;
    double r, g, b;
    DCOLOR(9);
    DENQCOLOR(&c, &r, &g, &b);
    EXPECT_EQ(c, 9);
    int16_t out = 5000;
    DENQCOLOR(&out, &r, &g, &b);  // read as 1 (white), the variable kept
    EXPECT_EQ(out, 5000);
    EXPECT_EQ(r, 1);
}

TEST_F(Colour, StackAcrossChunks) {
    trazotest::openrecorded("MACD");
    for (int16_t i = 2; i < 13; ++i) {
        DCOLOR(i);
        DPUSHCOLOR();
    }
    DCOLOR(100);
    for (int16_t i = 12; i >= 2; --i) {
        DPOPCOLOR();
        EXPECT_EQ(currentcolorJx, i);
    }
    DPOPCOLOR();
    EXPECT_EQ(currentcolorJx, 1);
    EXPECT_EQ(colorstackJx.top, nullptr);
    DCOLOR(5);
    DPUSHCOLOR();
    DFLUSHCOLOR();
    EXPECT_EQ(currentcolorJx, 1);
    EXPECT_EQ(colorstackJx.base, nullptr);
}

TEST_F(Colour, DirectDevicesIgnorePaletteCalls) {
    trazotest::openrecorded("MACD");
    DEFCOLOR(5, 1, 1, 1);
    EXPECT_EQ(recorded(), "");
    EXPECT_EQ(rgbvJx(5), 4);
    std::vector<int16_t> map(static_cast<size_t>(maxcolorpJx));
    DICOLOR(map.data(), 0);
    EXPECT_EQ(map[0], 0);     // packed 0 is the background on the screen,
    EXPECT_EQ(map[4095], 1);  // 4095 the foreground,
    EXPECT_EQ(map[5], 6);     // any other packed p the index p + 1
    try {
        int32_t p;
        rgbvcolorJx(&p, 1, 1, 1);
        FAIL();
    } catch (const liberror &e) {
        EXPECT_EQ(e.message, "rgbvcolor: should not be called for non-palette devices.\n");
    }
}

TEST_F(Colour, PaletteDeviceTables) {
    trazotest::openrecorded("EGAC");
    EXPECT_EQ(maxcolorxJx, 63);
    EXPECT_EQ(maxcolorpJx, 16);
    EXPECT_EQ(colordefJx[1], 63);
    EXPECT_EQ(colordefJx[5], 4);
    EXPECT_EQ(colorlistJx[0], 0);
    EXPECT_EQ(colorlistJx[7], 1);
    EXPECT_EQ(scurcolorJx, 1);  // the first slot showing colour 1
    EXPECT_EQ(backgrdrgb, 0);
    EXPECT_EQ(foregrdrgb, 63);
    // The nearest defined colour; the first of equal distances.
    EXPECT_EQ(DENQCOLORX(1, 1, 1), 1);
    EXPECT_EQ(DENQCOLORX(0, 0, 0), 0);
    int16_t i = 5;
    double r, g, b;
    EXPECT_EQ(DENQCOLOR(&i, &r, &g, &b), -1);  // no slot shows it
    int32_t p;
    rgbvcolorJx(&p, 3, 3, 3);
    EXPECT_EQ(p, 63);
    // A slot beyond the device's slots shows nothing.
    EXPECT_EQ(DENQPC(40), 0);
    EXPECT_EQ(DENQPC(-1), 0);
}

TEST_F(Colour, PaletteSlotsAreReusedFromTheTopDown) {
    trazotest::openrecorded("EGAC");
    for (int16_t i = 10; i < 26; ++i) jxsetcolorJx(i);
    // Slots 15 down to 2 took 10..23; 24 and 25 wrapped to 15 and 14.
    EXPECT_EQ(colorlistJx[15], 24);
    EXPECT_EQ(colorlistJx[14], 25);
    EXPECT_EQ(colorlistJx[2], 23);
    EXPECT_EQ(colorlistJx[1], 1);
    EXPECT_EQ(colorlistJx[0], 0);
    EXPECT_EQ(curcolorxJx, 13);
    auto defs = trazotest::recordedlines("defcolor");
    ASSERT_EQ(defs.size(), 16u);
    EXPECT_EQ(defs[0], "defcolor 15 0 2 1");  // colour 10 is packed 9: red 0, green 2, blue 1
    // An index already shown costs no device call.
    recorderclear();
    jxsetcolorJx(24);
    EXPECT_EQ(recorded(), "");
    EXPECT_EQ(scurcolorJx, 15);
}

TEST_F(Colour, DefiningAndLoadingPalettes) {
    trazotest::openrecorded("EGAC");
    DEFCOLOR(0, 1, 1, 1);
    EXPECT_EQ(backgrdrgb, 63);
    EXPECT_EQ(recorded(), "defcolor 0 3 3 3\n");
    DEFCOLOR(99, 0, 0, 1);  // out of range: index 1
    EXPECT_EQ(foregrdrgb, 3);
    std::vector<int16_t> map(16, 2);
    map[3] = int16_t(-1);  // read as unsigned: out of range, 1
    recorderclear();
    DICOLOR(map.data(), 1);
    EXPECT_EQ(trazotest::recordedlines("defcolor").size(), 16u);
    EXPECT_EQ(colorlistJx[3], 1);
    EXPECT_EQ(colorlistJx[4], 2);
    EXPECT_EQ(curcolorxJx, 15);
    std::vector<int16_t> back(16);
    DICOLOR(back.data(), 0);
    EXPECT_EQ(back[3], 1);
    EXPECT_EQ(back[9], 2);
    // Hidden display: nothing is loaded.
    DGET(screenpatchJx, -1);
    recorderclear();
    DICOLOR(map.data(), 1);
    EXPECT_EQ(recorded(), "");
}

TEST_F(Colour, ColourReachesTheDeviceOnlyBeforeSomethingVisible) {
    trazotest::openrecorded("MACD");
    DWINDR(0, 1, 0, 1);
    DCOLOR(3841);
    DCOLOR(2);
    DMOVE(2, 2);
    DDRAW(3, 3);  // wholly outside: nothing, not even the colour
    EXPECT_EQ(recorded(), "");
    DMOVE(0.1, 0.1);
    DDRAW(0.2, 0.1);
    EXPECT_EQ(recorded(), "defcolor 1 0 0 1\ndraw 64 48 128 48\n");
    recorderclear();
    DDRAW(0.3, 0.1);
    EXPECT_EQ(recorded(), "draw 128 48 192 48\n");
}

}  // namespace
