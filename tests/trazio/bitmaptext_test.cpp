// Bitmap text: font selection, glyphs plotted through the device and into
// memory patches, the right edge, backspace, device character cells, glyph
// metrics, and missing or damaged bitmap font files.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fixture.h"
#include "fonttest.h"
#include "trazio/core/trazio.h"
#include "trazio/devices/recorder.h"
#include "tmpdir.h"

using namespace trazio;
using trazotest::liberror;

namespace {

// The screen with a window of one world unit per pixel. (Pixel positions are
// whole parts, and a pixel's far edge maps just inside it: points are given
// at pixel centres.)
class BitmapText : public trazotest::Trazio {
protected:
    void SetUp() override {
        Trazio::SetUp();
        trazotest::openfonts(640, 480);
    }
    double position() {
        double x, y, z;
        DENQPOS(&x, &y, &z);
        return x;
    }
};

TEST_F(BitmapText, FontSelection) {
    EXPECT_EQ(DBFONT(3), 1);
    EXPECT_EQ(DENQBF(), 3);
    EXPECT_EQ(DBFONT(50), 0);  // the file has eight fonts
    EXPECT_EQ(DENQBF(), -1002);
    EXPECT_EQ(DBFONT(150), 0);
    EXPECT_EQ(DENQBF(), -1002);
    EXPECT_EQ(DBFONT(0), 0);  // the screen has no character cells
    EXPECT_EQ(DENQBF(), -1002);
    for (int16_t f : {2, 5}) {
        DBFONT(f);
        DPUSHBF();
    }
    DBFONT(7);
    DPOPBF();
    EXPECT_EQ(DENQBF(), 5);
    DPOPBF();
    EXPECT_EQ(DENQBF(), 2);
    DFINISH(0);
    trazotest::openrecorded("LJ2L");
    EXPECT_EQ(DBFONT(0), 1);
    EXPECT_EQ(charxpixels, 30);
    EXPECT_EQ(charypixels, 50);
    EXPECT_EQ(DENQBF(), 0);
}

// Each glyph is plotted with its bottom row at the pen's y less its descent;
// the pen and the current point move by the cell width plus the spacing.
TEST_F(BitmapText, GlyphsThroughTheDevice) {
    DBFONT(3);  // 6 by 13 cells, descent 2
    DMOVE(100.5, 50.5);
    DBTEXT("AB", 5, -1, 1, 0);
    std::vector<std::string> b = trazotest::recordedlines("bitarray");
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0], "bitarray 13 6 100 48 " + std::to_string(rgbvJx(5)) + " -1");
    EXPECT_EQ(b[1], "bitarray 13 6 107 48 " + std::to_string(rgbvJx(5)) + " -1");
    EXPECT_NEAR(position(), 114.5, 1e-6);
    // with a background the cells' clear bits are painted
    recorderclear();
    DBTEXT("C", 5, 0, 0, 0);
    b = trazotest::recordedlines("bitarray");
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0], "bitarray 13 6 114 48 " + std::to_string(rgbvJx(5)) + " " + std::to_string(rgbvJx(0)));
    // a backspace steps back over the last glyph, pen and current point alike
    recorderclear();
    DMOVE(100.5, 50.5);
    DBTEXT("AB\bC", 1, -1, 0, 0);
    b = trazotest::recordedlines("bitarray");
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[2].substr(0, 20), "bitarray 13 6 106 48");
    EXPECT_NEAR(position(), 112.5, 1e-6);
    // the text stops at the first glyph that would reach the right edge
    recorderclear();
    DMOVE(620.5, 50.5);
    DBTEXT("ABCDEF", 1, -1, 0, 0);
    EXPECT_EQ(trazotest::recordedlines("bitarray").size(), 3u);  // 620, 626, 632; 638 + 6 reaches 640
}

// Text in a memory patch, pixel for pixel: "Hi" in the 6 by 13 font, and
// the same cells over a background.
TEST_F(BitmapText, GlyphsIntoAMemoryPatch) {
    patch *p = trazotest::memorycanvas(14, 15, 1);
    DWINDR(0, 14, 0, 15);
    DBFONT(3);
    DMOVE(1.5, 3.5);
    DBTEXT("Hi", 1, -1, 0, 0);
    EXPECT_EQ(trazotest::pixelart(p),
              "..............\n"
              "..............\n"
              "..............\n"
              ".#...#........\n"
              ".#...#...#....\n"
              ".#...#........\n"
              ".#...#..##....\n"
              ".#####...#....\n"
              ".#...#...#....\n"
              ".#...#...#....\n"
              ".#...#...#....\n"
              ".#...#..###...\n"
              "..............\n"
              "..............\n"
              "..............\n");
    DERASE(nullptr, 0);
    DMOVE(1.5, 3.5);
    DBTEXT("H", 0, 1, 0, 0);  // ink in 0 over cells of 1
    EXPECT_EQ(trazotest::countset(p), 6 * 13 - 21);
}

TEST_F(BitmapText, DeviceCharacterCells) {
    DFINISH(0);
    trazotest::openrecorded("LJ2L");
    DWINDR(0, 3180, 0, 2385);
    DBFONT(0);
    DMOVE(100.5, 200.5);
    DBTEXT("ab\bc\nd", 1, -1, 2, 0);
    std::vector<std::string> t = trazotest::recordedlines("text");
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0].substr(0, 15), "text \"a\" 100 20");
    EXPECT_EQ(t[1].substr(0, 15), "text \"b\" 132 20");
    EXPECT_EQ(t[2].substr(0, 15), "text \"c\" 134 20");  // back one cell, not the spacing
    EXPECT_EQ(t[3].substr(0, 15), "text \"d\" 166 15");  // a line lower, the pen's x kept
}

TEST_F(BitmapText, GlyphMetrics) {
    double r[10];
    DENQBTXT(r, 'A', 3);
    EXPECT_EQ(std::vector<double>(r, r + 6), (std::vector<double>{3, 0, 0, 6, 13, 2}));
    DENQBTXT(r, 127, 3);
    EXPECT_EQ(std::vector<double>(r, r + 10), (std::vector<double>{3, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    try {
        DENQBTXT(r, 'A', -1);  // the current font is the device's
        ADD_FAILURE() << "no error";
    } catch (const liberror &e) {
        EXPECT_EQ(e.message, "\nDENQBTXT: Font info unavailable for current (hardware) font");
    }
}

TEST_F(BitmapText, MissingAndDamagedFiles) {
    tavotest::tempfolder scratch("bitmap");
    ASSERT_FALSE(scratch.path.empty());
    const std::string dir = scratch.path;
    std::ifstream in(std::string(TAVO_BINDIR) + "jxbfonts.0", std::ios::binary);
    std::vector<char> good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t loc3 = static_cast<unsigned char>(good[4 + 24]) | static_cast<unsigned char>(good[5 + 24]) << 8;
    struct damagecase {
        const char *id;
        size_t cut;  // the file's new size; 0 keeps it
        size_t at;   // a byte set to 0x7F, when not 0
        const char *message;
    } cases[] = {
        {"missing", 0, 0, "Unable to open TRAZIO bitmap font file (bfontfile)\n"},
        {"records-cut", 600, 0, "Damaged TRAZIO bitmap font file (jxbfonts.0)\n"},
        {"headers-cut", loc3 + 200, 0, "Damaged TRAZIO bitmap font file (jxbfonts.0)\n"},
        {"offset-beyond", 0, loc3 - 1 + 13 * 'A' + 12, "Damaged TRAZIO bitmap font file (jxbfonts.0)\n"},
        {"width-negative", 0, loc3 - 1 + 13 * 'A', nullptr},
    };
    for (const damagecase &c : cases) {
        SCOPED_TRACE(c.id);
        std::vector<char> b = good;
        if (c.cut) b.resize(c.cut);
        if (c.at) b[c.at] = static_cast<char>(c.message ? 0x7F : 0xF0);
        if (std::string(c.id) != "missing")
            std::ofstream(dir + "/jxbfonts.0", std::ios::binary).write(b.data(), static_cast<std::streamsize>(b.size()));
        DFINISH(0);
        DFDIR(dir.c_str());
        trazotest::openrecorded("MACD");
        try {
            DBFONT(3);
            DMOVE(0.5, 0.5);
            DBTEXT("A", 1, -1, 0, 0);
            ADD_FAILURE() << "no error";
        } catch (const liberror &e) {
            EXPECT_EQ(e.message, c.message ? c.message : "Damaged TRAZIO bitmap font file (jxbfonts.0)\n");
        }
        std::remove((dir + "/jxbfonts.0").c_str());
    }
}

}  // namespace
