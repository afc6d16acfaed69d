// The font files that the build converts: their layout, and their glyphs
// decoded back and compared with the Hershey sources and known bitmaps.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fonttest.h"

using trazotest::filebytes;
using trazotest::fontlist;
using trazotest::hglyph;
using trazotest::le32;
using trazotest::readjhf;

namespace {

using bytes = std::vector<uint8_t>;

// Checks the built font files at byte level, following the stored positions from font record to
// glyph table to glyph data. For the stroked fonts, strokedfile does the lookup, and the tests
// check the layout, turn the glyphs back into source coordinates and compare the marker symbols.
// The bitmap fonts are walked directly, and one letter is compared with a drawn picture. Stored
// font positions count from 1, hence the repeated "- 1". The 16-bit reader here takes the low byte
// first and keeps the sign.
int le16(const bytes &b, size_t at) { return static_cast<int16_t>(b[at] | b[at + 1] << 8); }

// After a 4-byte count comes a 20-byte record for each font, starting with the position of its
// glyph table; font 3 has its record at byte 44. The table holds 128 pairs of 32-bit numbers, the
// first word and the index of the last.
struct strokedfile {
    bytes b = filebytes(std::string(TAVO_BINDIR) + "jxfonts.0");
    size_t location(int font) const { return static_cast<size_t>(le32(b, 4 + 20 * (font - 1))); }
    // The words of a glyph (pairs of bytes), or none.
    std::vector<std::pair<int, int>> glyph(int font, int code) const {
        size_t loc = location(font);
        int64_t first = le32(b, loc - 1 + 8 * code), last = le32(b, loc - 1 + 8 * code + 4);
        std::vector<std::pair<int, int>> w;
        if (first == 0) return w;
        // Words count from 1 and follow the 1024-byte table, so word 1 lies at 1022 + 2 = 1024. A
        // first word of 0 marks a missing glyph, which is why it is tested before this sum.
        size_t at = loc - 1 + 1022 + 2 * static_cast<size_t>(first);
        // The last index is relative to the first word and is included: 7 means eight words.
        for (int64_t k = 0; k <= last; ++k) w.emplace_back(b[at + 2 * k], b[at + 2 * k + 1]);
        return w;
    }
};

TEST(StrokedFontFile, LayoutOfEveryFontAndGlyph) {
    strokedfile f;
    ASSERT_GT(f.b.size(), 4u);
    auto fonts = fontlist("strokefonts.list");
    ASSERT_EQ(fonts.size(), 8u);
    ASSERT_EQ(le32(f.b, 0), 8);
    for (auto [font, file] : fonts) {
        SCOPED_TRACE(file);
        size_t rec = 4 + 20 * (font - 1);
        size_t loc = f.location(font);
        // The header takes 4 + 160 bytes, so 165 is the lowest position, counted from 1, that lies
        // past it.
        ASSERT_GE(loc, 4u + 20 * 8 + 1);
        ASSERT_LE(loc - 1 + 1024, f.b.size());
        int64_t maxwords = le32(f.b, rec + 4);
        EXPECT_EQ(le32(f.b, rec + 8), 21);
        EXPECT_EQ(le32(f.b, rec + 12), 5);  // filled regions and arcs (the markers)
        for (int code = 0; code < 128; ++code) {
            SCOPED_TRACE(code);
            int64_t first = le32(f.b, loc - 1 + 8 * code), last = le32(f.b, loc - 1 + 8 * code + 4);
            // Codes 27 to 31 are the markers, 32 to 126 printable ASCII.
            bool present = code >= 27 && code <= 126;
            ASSERT_EQ(first != 0, present);
            if (!present) continue;
            EXPECT_LT(last, maxwords);
            ASSERT_LE(loc - 1 + 1022 + 2 * static_cast<size_t>(first + last) + 2, f.b.size());
            auto w = f.glyph(font, code);
            EXPECT_EQ(w.back(), std::make_pair(127, 0));
            // A reader stops at the first (127, 0), so an early one would cut the glyph short. The
            // first four words are header and may hold any values.
            for (size_t k = 4; k + 1 < w.size(); ++k) EXPECT_FALSE(w[k].first == 127 && w[k].second == 0);
        }
    }
}

// Every glyph of ASCII 32 to 126, decoded and turned back into Hershey
// coordinates, is the glyph of its source file.
TEST(StrokedFontFile, GlyphsDecodeBackToTheirSources) {
    strokedfile f;
    for (auto [font, file] : fontlist("strokefonts.list")) {
        SCOPED_TRACE(file);
        std::vector<hglyph> src = readjhf(file);
        ASSERT_GE(src.size(), 95u);
        for (int code = 32; code <= 126; ++code) {
            SCOPED_TRACE(code);
            auto w = f.glyph(font, code);
            ASSERT_GE(w.size(), 5u);
            int ink = w[1].second;
            // Descent, ascent and the two bearings are signed bytes; without the cast a negative
            // bearing would read as a large positive number.
            int a = static_cast<int8_t>(w[2].first), b = static_cast<int8_t>(w[2].second);
            int l = static_cast<int8_t>(w[3].first), r = static_cast<int8_t>(w[3].second);
            const hglyph &s = src[code - 32];
            EXPECT_EQ(l + ink + r, s.right - s.left);  // the advance
            hglyph got{s.left, s.right, {}};
            for (size_t k = 4; k < w.size(); ++k) {
                auto [x, y] = w[k];
                if (x == 127) {
                    // Code 1 starts a new stroke and 0 ends the glyph; the letters may use no
                    // other segment kind.
                    if (y == 1) got.strokes.emplace_back();
                    else ASSERT_EQ(y, 0);
                    continue;
                }
                ASSERT_FALSE(got.strokes.empty());
                // Stored x counts from the left edge of the ink, and stored y upwards from the
                // descent line, while the source has y downwards with the base line at 9. With a =
                // 7, a stored y of 7 lies on the base line and gives 9, and 28 gives -12.
                got.strokes.back().emplace_back(x + s.left + l, 9 - (y - a));
            }
            EXPECT_EQ(got, s);
            // the extents hold the ink: nothing below the descent or above the ascent
            for (const auto &st : s.strokes)
                for (auto [x, y] : st) {
                    EXPECT_LE(y - 9, a);
                    EXPECT_LE(9 - y, b);
                }
        }
    }
}

// The markers: an open circle of two arcs, then filled regions.
TEST(StrokedFontFile, MarkerSymbols) {
    strokedfile f;
    // In these lists 1 is a polyline, 2 an arc, 6 opens or closes a filled region and 0 ends the
    // glyph. So {6, 2, 2, 6, 0} is a filled region bounded by two arcs.
    struct markercase {
        int code;
        std::vector<int> markers;  // the segment codes in order
    } cases[] = {
        {27, {2, 2, 0}},       {28, {6, 2, 2, 6, 0}}, {29, {6, 1, 6, 0}},
        {30, {6, 1, 6, 0}},    {31, {6, 1, 6, 0}},
    };
    for (int font = 1; font <= 8; ++font)
        for (const markercase &c : cases) {
            // Font and code share one number in the trace: 328 is font 3, code 28.
            SCOPED_TRACE(font * 100 + c.code);
            auto w = f.glyph(font, c.code);
            std::vector<int> markers;
            for (size_t k = 4; k < w.size(); ++k)
                if (w[k].first == 127) markers.push_back(w[k].second);
                else {
                    EXPECT_LE(w[k].first, w[1].second);  // inside the ink width
                    EXPECT_LE(w[k].second, static_cast<int8_t>(w[2].second));
                }
            EXPECT_EQ(markers, c.markers);
        }
}

TEST(BitmapFontFile, LayoutAndGlyphs) {
    bytes b = filebytes(std::string(TAVO_BINDIR) + "jxbfonts.0");
    ASSERT_GE(b.size(), 4u + 99 * 12);
    auto fonts = fontlist("bitmapfonts.list");
    ASSERT_EQ(fonts.size(), 8u);
    for (int n = 1; n <= 99; ++n) {
        SCOPED_TRACE(n);
        // Each of the 99 records has 12 bytes: the table position, then the largest width and
        // height as 16-bit numbers. A position of 0 marks an unused font number.
        size_t rec = 4 + 12 * (n - 1);
        int64_t loc = le32(b, rec);
        if (n > 8) {
            EXPECT_EQ(loc, 0);
            continue;
        }
        ASSERT_GT(loc, 0);
        ASSERT_LE(static_cast<size_t>(loc) - 1 + 1664, b.size());
        int maxw = le16(b, rec + 4), maxh = le16(b, rec + 6);
        for (int code = 0; code < 128; ++code) {
            // A glyph entry has 13 bytes, with width, height and descent first and the bitmap
            // offset at byte 9. The 128 entries fill 1664 bytes, and the bitmaps follow.
            size_t h = static_cast<size_t>(loc) - 1 + 13 * code;
            int64_t off = le32(b, h + 9);
            // Offset 0 means no glyph, so a glyph that exists must have a non-zero one.
            ASSERT_EQ(off != 0, code >= 32 && code <= 126) << code;
            if (!off) continue;
            int w = static_cast<int8_t>(b[h]), ht = static_cast<int8_t>(b[h + 1]);
            EXPECT_EQ(ht, maxh);  // character cells of one height
            EXPECT_LE(w, maxw);
            EXPECT_GE(static_cast<int8_t>(b[h + 2]), 0);
            // Rows are packed without padding: a 6 by 13 cell has 78 bits, and 78 / 8 + 1 gives 10
            // bytes.
            ASSERT_LE(static_cast<size_t>(loc) - 1 + 1664 + off + w * ht / 8 + 1, b.size());
        }
    }
    // 'A' of the 6 by 13 font (font 3), rows from the top
    const char *golden[] = {"......", "......", "..#...", ".#.#..", "#...#.", "#...#.", "#...#.",
                            "#####.", "#...#.", "#...#.", "#...#.", "......", "......"};
    size_t h = static_cast<size_t>(le32(b, 4 + 12 * 2)) - 1 + 13 * 'A';
    ASSERT_EQ(b[h], 6);
    ASSERT_EQ(b[h + 1], 13);
    EXPECT_EQ(b[h + 2], 2);  // descent
    size_t bits = static_cast<size_t>(le32(b, 4 + 12 * 2)) - 1 + 1664 + le32(b, h + 9);
    for (int row = 0; row < 13; ++row) {
        std::string line;
        int r = 12 - row;  // the file's first row is the lowest
        for (int c = 0; c < 6; ++c) {
            // Bits run on from row to row, highest bit of each byte first. The lowest row's
            // neighbour starts at bit 6, still in byte 0; the top row starts at bit 72, in byte 9.
            int k = r * 6 + c;
            line += (b[bits + k / 8] >> (7 - k % 8)) & 1 ? '#' : '.';
        }
        EXPECT_EQ(line, golden[row]) << "row " << row;
    }
}

}  // namespace
