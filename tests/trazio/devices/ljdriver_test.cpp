// The LaserJet driver: the printer file byte for byte, its mode switches,
// fonts and failures; the HP-GL/2 parts also through hp2xx when present.
#include "trazio/devices/ljdriver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "devfixture.h"
#include "trazio/core/attrib.h"
#include "trazio/core/color.h"
#include "trazio/core/device.h"
#include "trazio/core/display.h"
#include "trazio/core/primitives.h"
#include "trazio/core/text.h"
#include "trazio/core/view.h"
#include "trazio/raster/patch.h"

using namespace trazio;
using devtest::contents;
using devtest::libraryerror;

namespace {

std::string datadir() { return std::string(TRAZIO_DEVTESTDATA); }

// A text with \e for the escape character.
std::string esc(const std::string &s) {
    std::string out;
    for (size_t i = 0; i < s.size(); i++) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'e') {
            out += '\x1b';
            i++;
        } else {
            out += s[i];
        }
    }
    return out;
}

class LaserJet : public devtest::devicecase {
  protected:
    void SetUp() override {
        devicecase::SetUp();
        devtest::setup();
    }
    std::string plot(const char *device, const std::string &name) {
        std::string path = devtest::scratch(name);
        EXPECT_NE(devtest::opendevice(device, path), nullptr);
        return path;
    }
};

const std::string OPENLJ2L = "\\eE\\e&l1O\\e9\\e&l0E\\e&l0L\\e&l8C\\e&l51F\\e*t300R";
// The start of the first file of a run on LJ2L.
const std::string FIRSTLJ2L = "\\e%0A" + OPENLJ2L;

}  // namespace

TEST_F(LaserJet, OnlyTheFirstFileOfARunReturnsToPCL) {
    std::string first = plot("LJ2L", "first.lj");
    DFINISH(0);
    std::string second = plot("LJ2L", "second.lj");
    DFINISH(0);
    EXPECT_EQ(contents(first), esc("\\e%0A" + OPENLJ2L + "\f\\eE"));
    EXPECT_EQ(contents(second), esc(OPENLJ2L + "\f\\eE"));
}

TEST_F(LaserJet, LinesAreHPGL2VectorsInTheirFrame) {
    std::string path = plot("LJ2L", "lines.lj");
    scurcolorJx = 0;
    gsdrawJx(300, 300, 600, 300);
    gsconstfillJx(10, 20, 30, 40, 0);
    scurcolorJx = 15;
    gsdrawJx(0, 0, 1, 1);
    DFINISH(0);
    std::string body = contents(path).substr(esc("\\e%0A" + OPENLJ2L).size());
    // the first line sets the frame up; after a rectangle only the mode switch
    EXPECT_EQ(body, esc("\\e*c7632x5724Y\\e*p0x56Y\\e*c0T\\e%1BINWU0PW0PW0,0TR0"
                        "SP1PA1016,1016PD2032,1016PU"
                        "\\e%0A\\e*p10x2381Y\\e*r1A\\e*c30A\\e*c40B\\e*c0P\\e*rB\\e*p10x2421Y\\e*r1A"
                        "\\e%1BSP0PA0,0PD3,3PU"
                        "\\e%0A\f\\eE"));
}

TEST_F(LaserJet, WhiteIsThePaper) {
    std::string path = plot("LJ2P", "white.lj");
    gsconstfillJx(0, 0, 2350, 3133, 15);  // the whole page: not written
    gstextJx("hidden", 10, 10, 15, -1, 0);
    gsconstfillJx(5, 5, 10, 10, 15);
    gstextJx("shown", 10, 10, 0, -1, 0);
    DFINISH(0);
    std::string body = contents(path);
    EXPECT_EQ(body.find("hidden"), std::string::npos);
    EXPECT_NE(body.find(esc("\\e*c10A\\e*c10B\\e*c1P")), std::string::npos);  // the white pattern
    EXPECT_NE(body.find(esc("\\e*p34X\\e*p3204Yshown")), std::string::npos);
}

TEST_F(LaserJet, FontsAreFoundOrDefined) {
    EXPECT_EQ(shpbfont(277, 10, 12, 0, 0, 3), -1);
    EXPECT_EQ(shpbfont(277, 10.005, 12.004, 0, 0, 3), -1);  // within 0.01
    EXPECT_EQ(shpbfont(277, 12, 10, 0, 0, 4), -13);
    EXPECT_EQ(shpbfont(277, 12, 10, 0, 0, 5), -14);
    EXPECT_EQ(shpbfont(277, 12, 10, 0, 0, 4), -13);
    // clamped to the printer's ranges before the search
    EXPECT_EQ(shpbfont(-5, 5000, 0.001, 99, 300, 300), -15);
    EXPECT_EQ(shpbfont(0 * 32 + 1, 1200, 0.06, 7, 255, 255), -15);
    EXPECT_EQ(sLJLINEWIDTH(0.1), 1);
    EXPECT_EQ(sLJLINEWIDTH(7.4), 7);
    EXPECT_EQ(sLJLINEWIDTH(99), 20);
}

TEST_F(LaserJet, FontSelectionSendsOnlyWhatChanged) {
    std::string path = plot("LJ2L", "fonts.lj");
    EXPECT_EQ(ljdbfontJx(-1), 10);
    EXPECT_EQ(ljdbfontJx(-5), 10);  // the bold face of the same set
    EXPECT_DOUBLE_EQ(ljdbfontJx(-9), 16.66);
    ljdbfontJx(0);
    DFINISH(0);
    std::string body = contents(path).substr(esc(FIRSTLJ2L).size());
    EXPECT_EQ(body, esc("\\e(8U\\e(s0P\\e(s10.00H\\e(s12.0V\\e&l8C\\e&l51F\\e(s0S\\e(s0B\\e(s3T"
                        "\\e(s3B"
                        "\\e(s0P\\e(s16.66H\\e(s8.5V\\e&l8C\\e&l51F\\e(s0B\\e(s0T"
                        "\\eE\\e&l1O"
                        "\f\\eE"));
}

// DBFONT of a device font on a LaserJet selects the printer's font: the
// driver installs the library's hook when it opens, and the font sequence of
// row 5 (the bold face of the first set), then the reset of row 0, reach the
// file. The hook was never installed, and nothing reached it.
TEST_F(LaserJet, DBFONTSendsThePrinterFont) {
    std::string path = plot("LJ2L", "dbfont.lj");
    EXPECT_EQ(DBFONT(-5), 1);
    EXPECT_EQ(DENQBF(), -5);
    EXPECT_EQ(DBFONT(0), 1);
    DFINISH(0);
    std::string file = contents(path);
    size_t open = file.find(esc(OPENLJ2L));
    ASSERT_NE(open, std::string::npos);
    EXPECT_EQ(file.substr(open + esc(OPENLJ2L).size()),
              esc("\\e(8U\\e(s0P\\e(s10.00H\\e(s12.0V\\e&l8C\\e&l51F\\e(s0S\\e(s3B\\e(s3T"
                  "\\eE\\e&l1O"
                  "\f\\eE"));
}

// After a reset every setting is unknown: a font of stroke weight -1 (a
// weight the printer has) sends its weight as any other does.
TEST_F(LaserJet, AResetForgetsEverySetting) {
    std::string path = plot("LJ2L", "reset.lj");
    int16_t light = shpbfont(277, 10, 12, -1, 0, 3);
    ljdbfontJx(0);
    ljdbfontJx(light);
    DFINISH(0);
    std::string body = contents(path).substr(esc(FIRSTLJ2L).size());
    EXPECT_EQ(body, esc("\\eE\\e&l1O"
                        "\\e(8U\\e(s0P\\e(s10.00H\\e(s12.0V\\e&l8C\\e&l51F\\e(s0S\\e(s-1B\\e(s3T"
                        "\f\\eE"));
}

TEST_F(LaserJet, RasterImagesGoDownThePageFromTheirTopRow) {
    std::string path = plot("LJ2L", "raster.lj");
    // 10 dots by 2 rows, 1 bit: the bottom row is all set, the top row one dot
    // row 0 is bits 0 to 9, row 1 starts at bit 10 (0x20 of the second byte)
    uint8_t bits[3] = {0xFF, 0xC0 | 0x20, 0x00};
    gswritepatchJx(100, 200, 10, 2, 10, 2, bits, 1, -1, 0);
    DFINISH(0);
    std::string body = contents(path).substr(esc(FIRSTLJ2L).size());
    std::string want = esc("\\e*p100x2239Y\\e*r1A\\e*b2W");
    want += std::string("\x80\x00", 2);
    want += esc("\\e*b2W") + std::string("\xFF\xC0", 2) + esc("\\e*rB\f\\eE");
    EXPECT_EQ(body, want);
}

TEST_F(LaserJet, RasterLinesInPCLMode) {
    hp3sw = 0;
    std::string path = plot("LJ2L", "pcl.lj");
    scurcolorJx = 0;
    gsdrawJx(10, 10, 20, 10);  // horizontal: a rectangle
    gsdrawJx(0, 100, 3, 97);   // a diagonal: one dot per page row
    DFINISH(0);
    std::string body = contents(path);
    EXPECT_EQ(body.find("PA"), std::string::npos);
    EXPECT_NE(body.find(esc("\\e*c10A\\e*c1B\\e*c0P")), std::string::npos);
    EXPECT_NE(body.find(esc("\\e*v0T")), std::string::npos);
    size_t runs = 0;
    for (size_t at = 0; (at = body.find(esc("\\e*b1W"), at)) != std::string::npos; at++) runs++;
    EXPECT_EQ(runs, 4u);
}

// A dotted line of 1,000 short segments reaches the printer whole: 81 dots
// 0.01 apart along its 0.8 view units, in HP-GL/2 each a pen-down where the
// pen stands, in PCL raster lines each a rectangle of two dots (a line of
// length 0 was a rectangle of no width there).
TEST_F(LaserJet, DottedLinesOfShortSegmentsPrintEveryDot) {
    for (int16_t hpgl : {1, 0}) {
        SCOPED_TRACE(hpgl ? "HP-GL/2" : "PCL");
        hp3sw = hpgl;
        std::string path = plot("LJ2L", hpgl ? "dotted.lj" : "dottedpcl.lj");
        DWINDR(0, 10, 0, 10);
        DCOLOR(1);
        DLINETYPE(0, 0.01, 0, 0, 0, 0, 0);
        DMOVE(1, 5);
        for (int i = 1; i <= 1000; i++) DDRAW(1 + 8.0 * i / 1000, 5);
        DFLUSHJX();
        DFINISH(0);
        std::string body = contents(path);
        size_t dots = 0;
        if (hpgl) {
            for (size_t at = 0; (at = body.find("PA", at)) != std::string::npos; at++) {
                int x1, y1, x2, y2;
                if (std::sscanf(body.c_str() + at, "PA%d,%dPD%d,%dPU", &x1, &y1, &x2, &y2) == 4 && x1 == x2 && y1 == y2)
                    dots++;
            }
        } else {
            for (size_t at = 0; (at = body.find(esc("\\e*c2A\\e*c2B"), at)) != std::string::npos; at++) dots++;
        }
        EXPECT_EQ(dots, 81u);
    }
    hp3sw = 1;
}

TEST_F(LaserJet, TheFixedDrawingMatchesItsGoldenFile) {
    std::string path = plot("LJ2L", "fixed.lj");
    devtest::fixeddrawing(screenpatchJx);
    DFINISH(0);
    std::string got = contents(path), golden = datadir() + "fixed-LJ2L.lj";
    if (std::getenv("TAVO_UPDATE_GOLDEN")) std::ofstream(golden, std::ios::binary) << got;
    EXPECT_EQ(got, contents(golden)) << "differs from " << golden;
    // the HP-GL/2 parts, as a plotter program reads them
    if (!devtest::have("hp2xx")) {
        std::printf("note: hp2xx is not installed; the HP-GL/2 parts are not read back\n");
        return;
    }
    std::string hpgl;
    for (size_t at = 0; (at = got.find(esc("\\e%1B"), at)) != std::string::npos;) {
        at += 4;
        size_t end = got.find('\x1b', at);
        hpgl += got.substr(at, end - at) + ";";
        at = end;
    }
    std::string in = devtest::scratch("fixed.hpgl");
    std::ofstream(in) << hpgl;
    int st;
    std::string out = devtest::shell("hp2xx -q -m hpgl -f - " + in, &st);
    EXPECT_EQ(st, 0);
    size_t pendowns = 0;
    for (size_t at = 0; (at = out.find("PD", at)) != std::string::npos; at++) pendowns++;
    EXPECT_GE(pendowns, 5u) << out;
}

TEST_F(LaserJet, AFailedWriteIsALibraryErrorAndLeavesNoFile) {
    devtest::expectfailedwrite("LJ2L", devtest::scratch("full.lj"), 2000,
                               "error writing Laserjet output file: File too large\n");
}

TEST_F(LaserJet, AFileThatCannotBeOpenedIsALibraryError) {
    std::string message;
    try {
        devtest::opendevice("LJ2L", "/nonexistent/dir/x.lj");
    } catch (const libraryerror &e) {
        message = e.message;
    }
    EXPECT_EQ(message, "error opening Laserjet output file");
}
