// Glyph decoding and strokes: the stroke buffer of each segment kind, user
// characters in "font0" (the file, redefinition, scale escapes, a glyph cut
// before its end word), and the raw point lists handed out by DENQC.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "fixture.h"
#include "fonttest.h"
#include "trazio/core/trazio.h"
#include "trazio/devices/recorder.h"
#include "trazio/raster/cachefile.h"
#include "tmpdir.h"

using namespace trazio;
using trazotest::filebytes;
using trazotest::le32;
using trazotest::liberror;

namespace {

using point = std::pair<double, double>;

// The stroke buffer's points.
std::vector<point> strokes() {
    std::vector<point> out;
    for (int m = 1; m <= static_cast<int>(strokesJx[0]); ++m) out.emplace_back(strokesJx[2 * m - 1], strokesJx[2 * m]);
    return out;
}

// A glyph buffer: height, ink width, descent, ascent, bearings, then pairs.
std::vector<int16_t> glyph(int16_t descent, std::vector<std::pair<int16_t, int16_t>> pairs) {
    std::vector<int16_t> g{0, static_cast<int16_t>(10 + descent), 10, descent, 10, 1, 1};
    for (auto [x, y] : pairs) g.push_back(x), g.push_back(y);
    return g;
}

constexpr int16_t M = -1000;  // a marker's x
const point UP{-1000, -1000};

class Glyphs : public trazotest::Trazio {
protected:
    std::string cwd, dir;
    void SetUp() override {
        Trazio::SetUp();
        trazotest::openfonts(10, 7.5);
        DFONT(1);
        char buf[4096];
        cwd = getcwd(buf, sizeof buf);
        std::string tmpl = tavotest::tmppattern("glyphs");
        dir = mkdtemp(tmpl.data());
        ASSERT_EQ(chdir(dir.c_str()), 0);
    }
    void TearDown() override {
        Trazio::TearDown();
        ASSERT_EQ(chdir(cwd.c_str()), 0);
        std::remove((dir + "/font0").c_str());
        std::remove(dir.c_str());
    }
};

TEST_F(Glyphs, StrokeBufferOfEachSegmentKind) {
    // a polyline, with the descent taken off y
    strokeJx(glyph(2, {{M, 1}, {0, 0}, {5, 2}, {5, 5}, {M, 0}}).data(), 1, 0, 0.1, 0);
    EXPECT_EQ(strokes(), (std::vector<point>{UP, {0, -2}, {5, 0}, {5, 3}}));
    // the left bearing added on request, in font units of k
    strokeJx(glyph(0, {{M, 1}, {0, 0}, {M, 0}}).data(), 0.5, 0, 0.1, 1);
    EXPECT_EQ(strokes(), (std::vector<point>{UP, {0.5, 0}}));
    strokeJx(glyph(0, {{M, 0}}).data(), 1, 0, 0.1, 0);
    EXPECT_TRUE(strokes().empty());
    // an outlined square closes on its first corner
    strokeJx(glyph(0, {{M, 5}, {M, 1}, {0, 0}, {4, 0}, {4, 4}, {0, 4}, {M, 5}, {M, 0}}).data(), 1, 10, 0.1, 0);
    EXPECT_EQ(strokes(), (std::vector<point>{UP, {0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}));
    // a filled one adds spans inside it, each after a pen-up
    strokeJx(glyph(0, {{M, 6}, {M, 1}, {0, 0}, {4, 0}, {4, 4}, {0, 4}, {M, 6}, {M, 0}}).data(), 1, 10, 0.1, 0);
    std::vector<point> s = strokes();
    ASSERT_GT(s.size(), 6u);
    EXPECT_EQ(std::vector<point>(s.begin(), s.begin() + 6),
              (std::vector<point>{UP, {0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}}));
    ASSERT_EQ((s.size() - 6) % 3, 0u);
    for (size_t k = 6; k < s.size(); k += 3) {
        EXPECT_EQ(s[k], UP);
        EXPECT_EQ(s[k + 1].second, s[k + 2].second);  // horizontal
        EXPECT_GE(s[k + 1].second, 0);
        EXPECT_LE(s[k + 1].second, 4);
        EXPECT_NEAR(std::fabs(s[k + 2].first - s[k + 1].first), 4, 1e-9);
    }
    // an arc's points lie on the circle through its three points
    strokeJx(glyph(0, {{M, 2}, {0, 0}, {5, 5}, {10, 0}, {M, 0}}).data(), 1, 0, 0.5, 0);
    s = strokes();
    ASSERT_GT(s.size(), 5u);
    EXPECT_EQ(s[0], UP);
    for (size_t k = 1; k < s.size(); ++k) EXPECT_NEAR(std::hypot(s[k].first - 5, s[k].second), 5, 1e-9) << k;
    EXPECT_NEAR(s.back().first, 10, 1e-9);
    // a spline shorter than the tolerance gives its end point only; a longer
    // one runs from its first control point to its last
    strokeJx(glyph(0, {{M, 3}, {0, 0}, {1, 1}, {2, 0}, {M, 0}}).data(), 1, 0, 100, 0);
    EXPECT_EQ(strokes(), (std::vector<point>{UP, {2, 0}}));
    strokeJx(glyph(0, {{M, 3}, {0, 0}, {5, 5}, {10, 0}, {M, 0}}).data(), 1, 0, 0.5, 0);
    s = strokes();
    ASSERT_GT(s.size(), 10u);
    EXPECT_NEAR(s[1].first, 0, 1e-9);
    EXPECT_NEAR(s.back().first, 10, 1e-9);
    // a segment code without a meaning is passed over
    strokeJx(glyph(0, {{M, 4}, {1, 1}, {M, 9}, {M, 1}, {0, 0}, {2, 2}, {M, 0}}).data(), 1, 0, 0.1, 0);
    EXPECT_EQ(strokes(), (std::vector<point>{UP, {0, 0}, {2, 2}}));
}

// A character matrix in the workspace layout: a header slot with the row and
// column counts, then the rows.
std::vector<double> charmatrix(std::vector<std::pair<int, int>> rows) {
    std::vector<double> m(1 + 2 * rows.size());
    int32_t head[2] = {static_cast<int32_t>(rows.size()), 2};
    std::memcpy(m.data(), head, sizeof head);
    for (size_t r = 0; r < rows.size(); ++r) m[1 + 2 * r] = rows[r].first, m[2 + 2 * r] = rows[r].second;
    return m;
}

TEST_F(Glyphs, UserCharactersInFontZero) {
    std::vector<double> a = charmatrix({{0, 10}, {0, 20}, {1, 1}, {127, 1}, {0, 0}, {10, 20}, {127, 0}});
    DUCHAR('A', a.data());
    std::vector<uint8_t> f = filebytes("font0");
    ASSERT_EQ(f.size(), 1046u + 14);
    EXPECT_EQ(le32(f, 0), 21);
    EXPECT_EQ(le32(f, 4), 8);  // above the last-word index 7
    EXPECT_EQ(le32(f, 8), 20);
    EXPECT_EQ(le32(f, 12), 0);
    EXPECT_EQ(le32(f, 16), 1026 + 14);
    EXPECT_EQ(le32(f, 20 + 8 * 'A'), 1);
    EXPECT_EQ(le32(f, 24 + 8 * 'A'), 7);
    EXPECT_EQ(f[1044], 127);
    EXPECT_EQ(f[1045], 0);
    EXPECT_EQ(f[1046], 'A');
    EXPECT_EQ(f[1047], 10);

    ASSERT_EQ(DFONT(0), 1);
    DTSCALE(1);
    recorderclear();
    DMOVE(1, 1);
    DTEXT("A", -1, 0);
    std::vector<std::string> d = trazotest::recordedlines("draw");
    ASSERT_EQ(d.size(), 1u);
    // from the origin plus the bearing (1/20) to (11/20, 1), at 64 pixels a unit
    double x0, y0, x1, y1;
    ASSERT_EQ(std::sscanf(d[0].c_str(), "draw %lf %lf %lf %lf", &x0, &y0, &x1, &y1), 4);
    EXPECT_NEAR(x0, (1 + 1 / 20.0) * 64, 0.1);
    EXPECT_NEAR(y0, 64, 0.1);
    EXPECT_NEAR(x1, (1 + 11 / 20.0) * 64, 0.1);
    EXPECT_NEAR(y1, 128, 0.1);

    // defined again: a second copy, which the font in use shows at once
    std::vector<double> again = charmatrix({{0, 10}, {0, 20}, {1, 1}, {127, 1}, {0, 20}, {10, 0}, {127, 0}});
    DUCHAR('A', again.data());
    f = filebytes("font0");
    EXPECT_EQ(f.size(), 1046u + 28);
    EXPECT_EQ(le32(f, 20 + 8 * 'A'), 8);
    recorderclear();
    DMOVE(1, 1);
    DTEXT("A", -1, 0);
    d = trazotest::recordedlines("draw");
    ASSERT_EQ(d.size(), 1u);
    ASSERT_EQ(std::sscanf(d[0].c_str(), "draw %lf %lf %lf %lf", &x0, &y0, &x1, &y1), 4);
    EXPECT_NEAR(y0, 128, 0.1);
    EXPECT_NEAR(y1, 64, 0.1);

    struct badcase {
        int16_t code;
        std::vector<std::pair<int, int>> rows;
        const char *message;
    } bad[] = {
        {200, {{0, 1}, {0, 1}, {0, 0}, {127, 0}}, "DUCHAR: character code must lie in 0 to 127\n"},
        {66, {{0, 1}, {0, 1}, {0, 0}, {127, 1}, {1, 1}}, "DUCHAR: the character has no end row (127, 0)\n"},
        {66, {{0, 1}, {127, 0}}, "DUCHAR: the character needs its width, extent and bearing rows\n"},
    };
    for (const badcase &b : bad) {
        std::vector<double> m = charmatrix(b.rows);
        try {
            DUCHAR(b.code, m.data());
            ADD_FAILURE() << b.message;
        } catch (const liberror &e) {
            EXPECT_EQ(e.message, b.message);
        }
    }
}

// Scale escapes in front of the header words and in the points decode to
// what the shifts give by hand.
TEST_F(Glyphs, ScaleEscapesDecodeLikeShiftedValues) {
    std::vector<double> escaped = charmatrix({{127, 7}, {1, 2}, {0, 5}, {127, 7}, {1, 1}, {1, 10}, {127, 7},
                                              {2, 0}, {1, 1}, {127, 1}, {3, 3}, {127, 7}, {0, 1}, {4, 4}, {127, 0}});
    std::vector<double> plain = charmatrix({{0, 10}, {2, 20}, {4, 4}, {127, 1}, {12, 3}, {4, 8}, {127, 0}});
    DUCHAR('B', escaped.data());
    DUCHAR('C', plain.data());
    ASSERT_EQ(DFONT(0), 1);
    std::vector<int16_t> b(2 * maxcharsize + 2), c(2 * maxcharsize + 2);
    ASSERT_EQ(traziocharJx(0, 'B', b.data()), 1);
    ASSERT_EQ(traziocharJx(0, 'C', c.data()), 1);
    EXPECT_EQ(std::vector<int16_t>(b.begin() + 1, b.begin() + 15), std::vector<int16_t>(c.begin() + 1, c.begin() + 15));
    EXPECT_EQ(b[1], 22);  // descent 2 and ascent 20
}

// A glyph cut before its end word loses its last point; the list still ends.
TEST_F(Glyphs, GlyphWithoutEndWord) {
    std::vector<double> m = charmatrix({{0, 10}, {0, 20}, {0, 0}, {127, 1}, {1, 1}, {2, 2}, {3, 3}, {127, 0}});
    DUCHAR('D', m.data());
    const uint8_t last[4] = {6, 0, 0, 0};  // the end word no longer counts
    xwriteJx(ufilenumJx, 25 + 8 * 'D', 4, last, 0);
    ASSERT_EQ(DFONT(0), 1);
    std::vector<int16_t> g(2 * maxcharsize + 2);
    ASSERT_EQ(traziocharJx(0, 'D', g.data()), 1);
    EXPECT_EQ(std::vector<int16_t>(g.begin() + 7, g.begin() + 15),
              (std::vector<int16_t>{-1000, 1, 1, 1, -1000, 0, -1000, 0}));
}

// DENQC: the point list of a stroked glyph, bounded by the caller's array.
TEST_F(Glyphs, PointListsOfStrokedGlyphs) {
    int16_t v[400];
    DENQC('L', v, -1, 400);
    // rowmans L: a stroke down the left and one along the base line
    EXPECT_EQ(v[1], 21);
    ASSERT_EQ(v[0], 7);
    EXPECT_EQ(std::vector<int16_t>(v + 2, v + 16),
              (std::vector<int16_t>{-1000, 1, 0, 21, 0, 0, -1000, 1, 0, 0, 12, 0, -1000, 0}));
    int16_t small[6];
    DENQC('L', small, 5, 6);
    EXPECT_EQ(small[0], 2);
    EXPECT_EQ(small[2], -1000);
    DENQC(127, v, 1, 400);
    EXPECT_EQ(v[0], 0);
}

}  // namespace
