// Stroked text through the recording device and into memory patches: sizes
// per font against the Hershey sources, escapes and cells, rotation and
// slant, the character cache, device text, font selection, a golden
// rendering, and damaged font files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fixture.h"
#include "fonttest.h"
#include "trazio/core/trazio.h"
#include "trazio/devices/recorder.h"
#include "tmpdir.h"

using namespace trazio;
using trazotest::le32;
using trazotest::liberror;

namespace {

// A drawn segment in device pixels.
struct segment {
    double x0, y0, x1, y1;
};

std::vector<segment> draws() {
    std::vector<segment> out;
    for (const std::string &l : trazotest::recordedlines("draw")) {
        segment s{};
        std::sscanf(l.c_str(), "draw %lf %lf %lf %lf", &s.x0, &s.y0, &s.x1, &s.y1);
        out.push_back(s);
    }
    return out;
}

void expectsame(const std::vector<segment> &got, const std::vector<segment> &want, double tol = 1e-3) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t k = 0; k < got.size(); ++k) {
        EXPECT_NEAR(got[k].x0, want[k].x0, tol) << "segment " << k;
        EXPECT_NEAR(got[k].y0, want[k].y0, tol) << "segment " << k;
        EXPECT_NEAR(got[k].x1, want[k].x1, tol) << "segment " << k;
        EXPECT_NEAR(got[k].y1, want[k].y1, tol) << "segment " << k;
    }
}

// The segments drawn by text at (x, y) in the given mode.
std::vector<segment> drawntext(const char *text, double x, double y, int16_t mode = -1, double spacing = 0) {
    recorderclear();
    DMOVE(x, y);
    DTEXT(text, mode, spacing);
    return draws();
}

// The screen device with the build's font files, a window of 64 pixels per
// world unit (640 by 480 pixels over 10 by 7.5 units) and font 1.
class Text : public trazotest::Trazio {
protected:
    void SetUp() override {
        Trazio::SetUp();
        trazotest::openfonts(10, 7.5);
        DFONT(1);
        DTSCALE(1);
    }
    double position(double *y = nullptr) {
        double x, yy, z;
        DENQPOS(&x, &yy, &z);
        if (y) *y = yy;
        return x;
    }
};

// Every font's advances and extents, measured and drawn, agree with the
// Hershey source of the font: one font unit is a 21st of the text height.
TEST_F(Text, AdvancesAndExtentsOfEveryFontAgreeWithTheSources) {
    const char *text = "Tavo 1.5 gyp[Q]";
    for (auto [font, file] : trazotest::fontlist("strokefonts.list")) {
        SCOPED_TRACE(file);
        std::vector<trazotest::hglyph> src = trazotest::readjhf(file);
        double advance = 0, ascent = 0, descent = 0;
        int firstleft = 0, lastright = 0;
        for (const char *c = text; *c; ++c) {
            const trazotest::hglyph &g = src[*c - 32];
            advance += g.right - g.left;
            int lo = 1000, hi = -1000;
            for (const auto &s : g.strokes)
                for (auto [x, y] : s) {
                    ascent = std::max(ascent, 9.0 - y);
                    descent = std::max(descent, y - 9.0);
                    lo = std::min(lo, x), hi = std::max(hi, x);
                }
            if (c == text) firstleft = lo - g.left;
            lastright = g.strokes.empty() ? 0 : g.right - hi;
        }
        ASSERT_EQ(DFONT(static_cast<int16_t>(font)), 1);
        DTSCALE(0.5);
        double rec[7];
        DENQTEXT(rec, text, -1);
        EXPECT_EQ(rec[0], font);
        EXPECT_NEAR(rec[1], firstleft / 21.0, 1e-12);
        EXPECT_NEAR(rec[2], lastright / 21.0, 1e-12);
        EXPECT_NEAR(rec[1] + rec[3] + rec[2], advance / 21.0, 1e-12);
        EXPECT_NEAR(rec[4], ascent / 21.0, 1e-12);
        EXPECT_NEAR(rec[5], descent / 21.0, 1e-12);
        EXPECT_EQ(rec[6], 0.5);
        DMOVE(1, 1);
        DTEXT(text, -1, 0);
        EXPECT_NEAR(position(), 1 + 0.5 * advance / 21.0, 1e-6);  // cached advances are floats
        // measured in another font than the current one
        DFONT(1);
        double other[7];
        DENQTEXT(other, text, static_cast<int16_t>(font));
        EXPECT_EQ(other[0], 1);
        for (int k = 1; k <= 5; ++k) EXPECT_EQ(other[k], rec[k]) << k;
    }
    double rec[7];
    DENQTEXT(rec, "", -1);
    EXPECT_EQ(rec[0], 1);
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(rec[k], 0);
    EXPECT_EQ(rec[6], 0.5);
}

// Escapes and cells: each text draws as its pieces drawn where the escape or
// the cell puts them. Font 1: A advances 18 units (ink from 1), B 21 (ink
// from 4), a blank 16; the height is 1, so a unit is 1/21.
TEST_F(Text, EscapesAndCellsPlaceTheCharacters) {
    const double u = 1.0 / 21;
    struct piece {
        const char *text;
        double x, y;
        int16_t mode;
    };
    struct escapecase {
        const char *id, *text;
        int16_t mode;
        double spacing;
        std::vector<piece> pieces;
        double endx, endy;
    } cases[] = {
        {"backspace-proportional", "A\bB", -1, 0, {{"A", 1, 5, -1}, {"B", 1, 5, -1}}, 1 + 21 * u, 5},
        {"backspace-ink", "A\bB", 0, 0, {{"A", 1, 5, 0}, {"B", 1, 5, -1}}, 1 + 21 * u, 5},
        {"linefeed", "A\nB", -1, 0, {{"A", 1, 5, -1}, {"B", 1 + 18 * u, 3.5, -1}}, 1 + 39 * u, 3.5},
        {"return-linefeed", "A\r\nB", -1, 0, {{"A", 1, 5, -1}, {"B", 1, 3.5, -1}}, 1 + 21 * u, 3.5},
        {"ink-first", "AB", 0, 0, {{"A", 1 - u, 5, -1}, {"B", 1 + 17 * u, 5, -1}}, 1 + 38 * u, 5},
        {"cells-ink", "AB", 1, 2, {{"A", 1 - u, 5, -1}, {"B", 3 - 4 * u, 5, -1}}, 5, 5},
        {"cells-centred", "AB", 2, 1, {{"A", 1 + 1.5 * u, 5, -1}, {"B", 2, 5, -1}}, 3, 5},
        {"blank-and-missing", "A \x7f" "B", -1, 0, {{"A", 1, 5, -1}, {"B", 1 + 34 * u, 5, -1}}, 1 + 55 * u, 5},
    };
    for (const escapecase &c : cases) {
        SCOPED_TRACE(c.id);
        std::vector<segment> want;
        for (const piece &p : c.pieces) {
            std::vector<segment> s = drawntext(p.text, p.x, p.y, p.mode);
            want.insert(want.end(), s.begin(), s.end());
        }
        ASSERT_FALSE(want.empty());
        expectsame(drawntext(c.text, 1, 5, c.mode, c.spacing), want);
        double y, x = position(&y);
        EXPECT_NEAR(x, c.endx, 1e-6);
        EXPECT_NEAR(y, c.endy, 1e-6);
    }
}

// A rotation about the start point turns every stroke about it; a slant
// shears them; new lines follow the rotated direction.
TEST_F(Text, RotatedAndSlantedText) {
    const double px = 5 * 64, py = 3 * 64;  // the start point in pixels
    std::vector<segment> plain = drawntext("HA", 5, 3);
    std::vector<segment> plainlines = drawntext("H\r\nA", 5, 3);
    struct transformcase {
        const char *id;
        double a, b, c, d;  // x' = a x + b y, y' = c x + d y about the start point
    } cases[] = {{"rotate-90", 0, -1, 1, 0}, {"rotate-30", std::cos(M_PI / 6), -std::sin(M_PI / 6),
                                                std::sin(M_PI / 6), std::cos(M_PI / 6)},
                 {"slant", 1, 0.25, 0, 1}};
    for (const transformcase &t : cases) {
        SCOPED_TRACE(t.id);
        // about (5, 3): translate there after the linear part
        double m[16] = {t.a, t.c, 0, 0, t.b, t.d, 0, 0, 0, 0, 1, 0, 5 - t.a * 5 - t.b * 3, 3 - t.c * 5 - t.d * 3,
                        0, 1};
        auto turned = [&](const std::vector<segment> &v) {
            std::vector<segment> out;
            for (const segment &s : v) {
                auto f = [&](double x, double y, double *ox, double *oy) {
                    *ox = px + t.a * (x - px) + t.b * (y - py);
                    *oy = py + t.c * (x - px) + t.d * (y - py);
                };
                segment r{};
                f(s.x0, s.y0, &r.x0, &r.y0);
                f(s.x1, s.y1, &r.x1, &r.y1);
                out.push_back(r);
            }
            return out;
        };
        // character blocks keep 1/16384 of a view unit: 0.04 pixels here
        DAPPLY(m);
        expectsame(drawntext("HA", 5, 3), turned(plain), 0.1);
        expectsame(drawntext("H\r\nA", 5, 3), turned(plainlines), 0.1);
        DIDENT();
    }
}

// Each character is built once per cache lifetime; a height or transform
// change empties the cache, a window change does not (the old blocks keep
// their size in view units); the 201st new entry starts the cache afresh.
TEST_F(Text, CharacterCache) {
    std::vector<segment> first = drawntext("AB", 1, 1);
    EXPECT_EQ(cachecountJx, 2);
    expectsame(drawntext("AB", 1, 1), first);
    EXPECT_EQ(cachecountJx, 2);
    DTSCALE(1);
    EXPECT_EQ(cachecountJx, 0);
    drawntext("AB", 1, 1);
    EXPECT_EQ(cachecountJx, 2);
    double shift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.5, 0, 0, 1};
    DAPPLY(shift);
    DIDENT();
    drawntext("A", 1, 1);
    EXPECT_EQ(cachecountJx, 1);
    // a wider window: the cached A keeps its 64-pixel height
    DWINDR(0, 20, 0, 15);
    std::vector<segment> wide = drawntext("A", 2, 2);
    ASSERT_FALSE(wide.empty());
    double lo = 1e9, hi = -1e9;
    for (const segment &s : wide) lo = std::min({lo, s.y0, s.y1}), hi = std::max({hi, s.y0, s.y1});
    EXPECT_NEAR(hi - lo, 64, 0.05);
    EXPECT_EQ(cachecountJx, 1);
    DWINDR(0, 10, 0, 7.5);
    // 95 characters of fonts 1 and 3, then 11 of font 5: the last is the 201st
    std::string all;
    for (int c = 32; c <= 126; ++c) all += static_cast<char>(c);
    DTSCALE(0.1);
    for (int16_t f : {1, 3}) {
        DFONT(f);
        drawntext(all.c_str(), 0, 1);
    }
    EXPECT_EQ(cachecountJx, 190);
    DFONT(5);
    drawntext(all.substr(0, 10).c_str(), 0, 1);
    EXPECT_EQ(cachecountJx, 200);
    drawntext(all.substr(0, 11).c_str(), 0, 1);
    EXPECT_EQ(cachecountJx, 1);
}

// Text right of or above the window draws nothing and keeps the point; text
// starting left of or below it is drawn.
TEST_F(Text, TextOutsideTheWindow) {
    for (double x : {10.5, 2.0}) {
        double y = x > 10 ? 1 : 8;
        EXPECT_TRUE(drawntext("A", x, y).empty());
        EXPECT_EQ(position(), x);
    }
    EXPECT_FALSE(drawntext("AB", -0.5, -0.5).empty());
}

// A filled character far taller than the screen (48000 pixels high here) is
// not drawn, and its buffers are sized for the tallest text drawn, not for
// it; one a few screens tall is still drawn, clipped to the screen.
TEST_F(Text, HugeFilledCharacter) {
    DTSCALE(1000);
    EXPECT_TRUE(drawntext("\x1c", 1, 1).empty());
    EXPECT_LT(strokesizeJx, 4 * (4 * (2 * 48000 + maxcharsize + 1) + 8));
    DTSCALE(20);
    std::vector<segment> s = drawntext("\x1c", 1, 1);
    EXPECT_FALSE(s.empty());
    for (const segment &g : s) {
        EXPECT_GE(std::min(g.x0, g.x1), -0.5);
        EXPECT_LE(std::max(g.y0, g.y1), 480.5);
    }
}

// A work buffer whose growth fails is gone, not dangling: the next growth
// and the drawing after it work (a dangling buffer would be freed twice).
TEST_F(Text, FailedBufferGrowthLeavesNoDanglingBuffer) {
    jxfailallocJx = 1;
    EXPECT_THROW(fsalloc(maxcharsize, 1000), trazotest::liberror);
    jxfailallocJx = 0;
    fsalloc(maxcharsize, 1000);
    EXPECT_FALSE(drawntext("A", 1, 1).empty());
}

// Text placed in view units: the window is the view rectangle meanwhile, so
// the current point and the height count in view units.
TEST_F(Text, TextInViewUnits) {
    std::vector<segment> world = drawntext("A", 1, 1);
    DTSCALE(0.1);  // a tenth of the screen's width: one world unit here
    recorderclear();
    DMOVE(0.1, 0.1);
    DVTEXT("A", -1, 0);
    expectsame(draws(), world, 0.1);
    EXPECT_EQ(wwindowJx[1], 10);
}

// "Tavo" in fonts 1 and 5 and the five markers of font 1, 14 pixels high,
// in a memory patch: pixel for pixel against the golden rendering.
TEST_F(Text, GoldenRenderingInAMemoryPatch) {
    patch *p = trazotest::memorycanvas(72, 24, 1);
    DWINDR(0, 72, 0, 24);
    std::string got;
    for (int16_t f : {1, 5, 0}) {
        DERASE(nullptr, 0);
        DFONT(f ? f : 1);
        DTSCALE(14);
        DMOVE(2, 5);
        DTEXT(f ? "Tavo" : "\x1b\x1c\x1d\x1e\x1f", -1, 0);
        got += trazotest::pixelart(p) + "\n";
    }
    EXPECT_EQ(got, trazotest::datafile("text.golden"));
}

// The device's own fonts: the string goes to the driver with the height in
// view units and the font number; fonts it lacks fall back to font 1.
TEST_F(Text, DeviceFonts) {
    EXPECT_EQ(DFONT(-2), 0);  // the screen has no device fonts
    EXPECT_EQ(DENQF(), 1);
    DFINISH(0);
    trazotest::openrecorded("PSL");
    DWINDR(0, 10, 0, 7.5);
    DTSCALE(0.5);
    EXPECT_EQ(DFONT(-2), 1);
    EXPECT_EQ(DFONT(-5), 0);  // four device fonts
    EXPECT_EQ(DFONT(-2), 1);
    recorderclear();
    DMOVE(1, 2);
    DTEXT("abc", -1, 0);
    std::vector<std::string> t = trazotest::recordedlines("text");
    ASSERT_EQ(t.size(), 1u);
    int x, y;
    ASSERT_EQ(std::sscanf(t[0].c_str(), "text \"abc\" %d %d", &x, &y), 2);
    EXPECT_EQ(x, static_cast<int>(viewx(1) * vpconvxJx));
    EXPECT_EQ(y, static_cast<int>(viewy(2) * vpconvyJx));
    EXPECT_EQ(pfontJx, -2);
    EXPECT_DOUBLE_EQ(pscaleJx, 0.5 * dvydwyJx);  // the height kept from before the font
    EXPECT_EQ(HSTJx, nullptr);
}

TEST_F(Text, FontSelectionAndStack) {
    EXPECT_EQ(DFONT(5), 1);
    EXPECT_EQ(DFONT(5), 1);
    EXPECT_EQ(DFONT(105), 0);
    EXPECT_EQ(DENQF(), 1);
    for (int16_t f : {2, 3, 4}) {
        DFONT(f);
        DPUSHF();
    }
    for (int16_t f : {4, 3, 2, 1}) {
        DPOPF();
        EXPECT_EQ(DENQF(), f);
    }
    EXPECT_EQ(fstackJx.top, nullptr);
    struct dircase {
        const char *dir, *stroked, *bitmap;
    } dirs[] = {{"*", "jxfonts.0", "jxbfonts.0"},
                {"/opt/t", "/opt/t/jxfonts.0", "/opt/t/jxbfonts.0"},
                {"/opt/t/", "/opt/t/jxfonts.0", "/opt/t/jxbfonts.0"},
                {nullptr, "./jxfonts.0", "./jxbfonts.0"}};
    for (const dircase &d : dirs) {
        DFDIR(d.dir);
        EXPECT_EQ(sfontfileJx, d.stroked);
        EXPECT_EQ(bfontfileJx, d.bitmap);
    }
    DPUSHTS();
    DTSCALE(-0.2);
    EXPECT_EQ(DENQTS(), -0.2);
    DPUSHTS();
    DTSCALE(3);
    DPOPTS();
    EXPECT_EQ(DENQTS(), 0.2);
    DPOPTS();
    EXPECT_EQ(DENQTS(), 1);
    DPOPTS();
    EXPECT_EQ(DENQTS(), 0.1);
}

// Each flush empties its stack and selects the default: stroked font 1, the
// text height 0.1, bitmap font 0 (on the LaserJet, whose cells font 0
// names).
TEST_F(Text, FlushesEmptyTheStacksAndSelectTheDefaults) {
    DFINISH(0);
    trazotest::openrecorded("LJ2L");
    struct stackcase {
        const char *id;
        void (*select)(int k);  // the k-th of three values
        void (*push)();
        void (*flush)();
        bool (*empty)();
        double (*enq)();
        double dflt;
    };
    const stackcase cases[] = {
        {"DFLUSHF", [](int k) { DFONT(static_cast<int16_t>(k + 1)); }, DPUSHF, DFLUSHF,
         [] { return fstackJx.top == nullptr; }, [] { return double(DENQF()); }, 1},
        {"DFLUSHTS", [](int k) { DTSCALE(0.3 * k); }, DPUSHTS, DFLUSHTS, [] { return tsstackJx.top == nullptr; },
         DENQTS, 0.1},
        {"DFLUSHBF", [](int k) { DBFONT(static_cast<int16_t>(11 + k)); }, DPUSHBF, DFLUSHBF,
         [] { return fbstackJx.top == nullptr; }, [] { return double(DENQBF()); }, 0},
    };
    for (const stackcase &c : cases) {
        SCOPED_TRACE(c.id);
        for (int k = 1; k <= 2; ++k) {
            c.select(k);
            c.push();
        }
        c.select(3);
        EXPECT_FALSE(c.empty());
        c.flush();
        EXPECT_TRUE(c.empty());
        EXPECT_EQ(c.enq(), c.dflt);
    }
}

// ---------------------------------------------------------------- damaged files


std::vector<uint8_t> fontbytes() { return trazotest::filebytes(std::string(TAVO_BINDIR) + "jxfonts.0"); }

void put32(std::vector<uint8_t> &b, size_t at, int64_t v) {
    for (int k = 0; k < 4; ++k) b[at + k] = static_cast<uint8_t>(v >> (8 * k));
}

// Every count and position of a stroked font file is checked against its
// size: a damaged file gives the library error, a missing one its own.
TEST_F(Text, DamagedFontFilesAreLibraryErrors) {
    const std::vector<uint8_t> good = fontbytes();
    const size_t table = static_cast<size_t>(le32(good, 4)) - 1;  // font 1's table
    const size_t entryA = table + 8 * 'A';
    const size_t glyphA = table + 1022 + 2 * static_cast<size_t>(le32(good, entryA));
    struct damagecase {
        const char *id;
        std::function<void(std::vector<uint8_t> &)> damage;
    } cases[] = {
        {"header-cut", [](auto &b) { b.resize(10); }},
        {"table-cut", [&](auto &b) { b.resize(table + 500); }},
        {"glyph-cut", [&](auto &b) { b.resize(glyphA + 6); }},
        {"location-beyond", [&](auto &b) { put32(b, 4, static_cast<int64_t>(b.size()) - 100); }},
        {"no-words", [](auto &b) { put32(b, 8, 0); }},
        {"huge-words", [](auto &b) { put32(b, 8, 0x7FFFFFFF); }},
        {"height-zero", [](auto &b) { put32(b, 12, 0); }},
        {"first-beyond", [&](auto &b) { put32(b, entryA, 0x40000000); }},
        {"first-negative", [&](auto &b) { put32(b, entryA, -5); }},
        {"last-too-long", [&](auto &b) { put32(b, entryA + 4, le32(b, 8)); }},
        {"shift-too-big", [&](auto &b) {
             b[glyphA + 2] = 127, b[glyphA + 3] = 7, b[glyphA + 4] = 40, b[glyphA + 5] = 0;
         }},
    };
    tavotest::tempfolder scratch("text");
    ASSERT_FALSE(scratch.path.empty());
    const std::string dir = scratch.path;
    for (const damagecase &c : cases) {
        SCOPED_TRACE(c.id);
        std::vector<uint8_t> b = good;
        c.damage(b);
        std::ofstream(dir + "/jxfonts.0", std::ios::binary).write(reinterpret_cast<const char *>(b.data()),
                                                                  static_cast<std::streamsize>(b.size()));
        DFINISH(0);
        DFDIR(dir.c_str());
        trazotest::openrecorded("MACD");
        try {
            DFONT(1);
            DMOVE(0.1, 0.1);
            DTEXT("A", -1, 0);
            double rec[7];
            DENQTEXT(rec, "A", 1);
            ADD_FAILURE() << "no error";
        } catch (const liberror &e) {
            EXPECT_EQ(e.message, "Damaged TRAZIO stroked font file (jxfonts.0)\n");
        }
    }
    std::remove((dir + "/jxfonts.0").c_str());
    DFINISH(0);
    DFDIR(dir.c_str());
    trazotest::openrecorded("MACD");
    try {
        DFONT(3);
        ADD_FAILURE() << "no error";
    } catch (const liberror &e) {
        EXPECT_EQ(e.message, "Unable to open TRAZIO stroked font file (jxfonts.0)\n");
    }
}

// A file whose count is below the font asked for gives font 1's glyphs
// under the number asked for.
TEST_F(Text, FontBeyondTheFileCountDrawsFontOne) {
    std::vector<uint8_t> b = fontbytes();
    put32(b, 0, 4);
    tavotest::tempfolder scratch("text");
    ASSERT_FALSE(scratch.path.empty());
    const std::string dir = scratch.path;
    std::ofstream(dir + "/jxfonts.0", std::ios::binary).write(reinterpret_cast<const char *>(b.data()),
                                                              static_cast<std::streamsize>(b.size()));
    std::vector<segment> one = drawntext("Ag", 1, 1);
    DFINISH(0);
    DFDIR(dir.c_str());
    trazotest::openrecorded("MACD");
    DWINDR(0, 10, 0, 7.5);
    DTSCALE(1);
    EXPECT_EQ(DFONT(7), 1);
    EXPECT_EQ(DENQF(), 7);
    expectsame(drawntext("Ag", 1, 1), one);
}

// A finish with no text drawn opens no font file.
TEST_F(Text, FinishWithoutTextNeedsNoFontFile) {
    DFINISH(0);
    DFDIR("/nonexistent");
    trazotest::openrecorded("MACD");
    DPUSHF();
    DPUSHTS();
    EXPECT_NO_THROW(DFINISH(0));
}

}  // namespace
