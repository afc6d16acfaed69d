// Clipping: the clip window and its segment clip, the view pyramid, the
// polygon clip, the 3D box with its switches and stack, the point status,
// and the playback of stroked blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "fixture.h"
#include "trazio/core/clip.h"
#include "trazio/core/pipeline.h"
#include "trazio/core/trazio.h"
#include "trazio/devices/recorder.h"

using namespace trazio;

namespace {

class Clip : public trazotest::Trazio {
protected:
    void SetUp() override {
        Trazio::SetUp();
        trazotest::openrecorded("MACD");
    }
    static void window(double x0, double x1, double y0, double y1) {
        const double w[4] = {x0, x1, y0, y1};
        std::memcpy(clipwJx, w, sizeof w);
    }
};

// While window clipping is on, the clip window is the view rectangle made a
// little wider, so that the world window's edges are kept although their
// mapping rounds beyond the view's edges, but never wider than the view
// extent; off, it is the whole extent.
TEST_F(Clip, WindowIsTheViewWidenedWithinTheExtent) {
    DVIEWR(0.1, 0.9, 0.2, 0.7);
    DWINDR(0, 11, 0, 5);
    ASSERT_GT(viewx(11), 0.9);  // the rounding the widening is for
    for (double x : {0.0, 11.0})
        for (double y : {0.0, 5.0}) EXPECT_EQ(clipcode(viewx(x), viewy(y)), 0) << x << ", " << y;
    EXPECT_EQ(clipcode(0.1 - 1e-9, 0.5), 8);
    EXPECT_EQ(clipcode(0.9 + 1e-9, 0.5), 4);
    EXPECT_EQ(clipcode(0.5, 0.2 - 1e-9), 2);
    EXPECT_EQ(clipcode(0.5, 0.7 + 1e-9), 1);
    DVIEWR(0, vxJx, 0, vyJx);
    EXPECT_EQ(clipcode(0, 0), 0);
    EXPECT_EQ(clipcode(vxJx, vyJx), 0);
    EXPECT_EQ(clipcode(-1e-300, std::nextafter(vyJx, 2.0)), 8 | 1);
    EXPECT_EQ(clipcode(std::nextafter(vxJx, 2.0), -1e-300), 4 | 2);
    DVIEWR(0.1, 0.9, 0.2, 0.7);
    DCLIPSTATE(0);
    EXPECT_EQ(clipcode(0, 0), 0);
    EXPECT_EQ(clipcode(vxJx, vyJx), 0);
    EXPECT_EQ(clipcode(std::nextafter(vxJx, 2.0), 0.5), 4);
}

TEST_F(Clip, SegmentCases) {
    window(0, 1, 0, 1);
    struct {
        const char *id;
        double in[4];
        int16_t visible;
        double out[4];
    } cases[] = {
        {"inside", {0.2, 0.2, 0.8, 0.7}, 1, {0.2, 0.2, 0.8, 0.7}},
        {"across", {-1, 0.5, 2, 0.5}, 1, {0, 0.5, 1, 0.5}},
        {"left", {-1, 0.5, 0.5, 0.5}, 1, {0, 0.5, 0.5, 0.5}},
        {"right", {0.5, 0.5, 3, 0.5}, 1, {0.5, 0.5, 1, 0.5}},
        {"bottom", {0.5, -2, 0.5, 0.5}, 1, {0.5, 0, 0.5, 0.5}},
        {"top", {0.5, 0.5, 0.5, 4}, 1, {0.5, 0.5, 0.5, 1}},
        {"corner", {-1, -1, 2, 2}, 1, {0, 0, 1, 1}},
        {"edges", {0, 0, 1, 0}, 1, {0, 0, 1, 0}},
        {"outside", {2, 2, 3, 5}, 0, {}},
        {"pastcorner", {-0.5, 0.6, 0.6, 1.5}, 0, {}},
        {"point", {0.3, 0.3, 0.3, 0.3}, 1, {0.3, 0.3, 0.3, 0.3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        double s[4] = {c.in[0], c.in[1], c.in[2], c.in[3]};
        ASSERT_EQ(clipJx(&s[0], &s[1], &s[2], &s[3]), c.visible);
        for (int i = 0; i < 4 && c.visible; ++i) EXPECT_NEAR(s[i], c.out[i], 1e-15);
    }
}

// Segments with an end far out in both coordinates keep their direction:
// clipped from that end's own coordinate, a segment from inside towards
// (1E20, 1E20) ran to the wrong edge, the line y = x between ends at
// +-1E20 became a dot, and from about 1E155 nothing was left. Each end keeps
// its place; an end beyond the doubles leaves nothing.
TEST_F(Clip, FarEnds) {
    window(0, 1, 0, 1);
    for (double F : {1e10, 1e20, 1e155, 1e200, 1e308}) {
        SCOPED_TRACE(F);
        struct {
            const char *id;
            double in[4];
            double out[4];
        } cases[] = {
            {"from inside", {0.2, 0.3, F, F}, {0.2, 0.3, 0.9, 1}},
            {"to inside", {F, F, 0.2, 0.3}, {0.9, 1, 0.2, 0.3}},
            {"down and left", {0.6, 0.5, -F, -F}, {0.6, 0.5, 0.1, 0}},
            {"diagonal", {-F, -F, F, F}, {0, 0, 1, 1}},
            {"across", {-F, 0.25, F, 0.25}, {0, 0.25, 1, 0.25}},
            {"up", {0.75, -F, 0.75, F}, {0.75, 0, 0.75, 1}},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.id);
            double s[4] = {c.in[0], c.in[1], c.in[2], c.in[3]};
            ASSERT_EQ(clipJx(&s[0], &s[1], &s[2], &s[3]), 1);
            for (int i = 0; i < 4; ++i) EXPECT_NEAR(s[i], c.out[i], 1e-9);
        }
        // a line that passes the window's corner a hundredth away
        double m[4] = {-F, 1.01 - F, 1e-300, 1.01};
        EXPECT_EQ(clipJx(&m[0], &m[1], &m[2], &m[3]), 0);
        // the other diagonal of a window about the origin
        window(-1, 1, -1, 1);
        double o[4] = {F, -F, -F, F};
        ASSERT_EQ(clipJx(&o[0], &o[1], &o[2], &o[3]), 1);
        const double corners[4] = {1, -1, -1, 1};
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(o[i], corners[i], 1e-9);
        window(0, 1, 0, 1);
        // through the box: from inside towards (F, F, F) the nearest plane
        // is z = 1, reached at (0.7, 0.8, 1)
        DBOX3(0, 1, 0, 1, 0, 1);
        double d[6] = {0.2, 0.3, 0.5, F, F, F};
        ASSERT_EQ(DBOXCLIP(&d[0], &d[1], &d[2], &d[3], &d[4], &d[5]), 1);
        const double want[3] = {0.7, 0.8, 1};
        const double *moved = d[2] == 1 ? &d[0] : &d[3];
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(moved[i], want[i], 1e-9);
    }
    for (double bad : {INFINITY, -INFINITY, NAN}) {
        double s[4] = {0.5, 0.5, bad, 0.5};
        EXPECT_EQ(clipJx(&s[0], &s[1], &s[2], &s[3]), 0);
    }
}

TEST_F(Clip, PyramidCases) {
    struct {
        const char *id;
        double in[6];
        int16_t visible;
        double out[6];
    } cases[] = {
        {"inside", {0, 0, 1, 0, 0, 2}, 1, {0, 0, 1, 0, 0, 2}},
        {"beside", {2, 0, 1, 3, 0, 1}, 0, {}},
        {"across", {-2, 0, 1, 2, 0, 1}, 1, {-1, 0, 1, 1, 0, 1}},
        {"behind", {0, 0, -1, 0.1, 0, -2}, 0, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        double s[6];
        std::memcpy(s, c.in, sizeof s);
        ASSERT_EQ(pyrclipJx(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5]), c.visible);
        for (int i = 0; i < 6 && c.visible; ++i) EXPECT_NEAR(s[i], c.out[i], 1e-15);
    }
    DXPROJECT(0);
    double s[6] = {2, 0, 1, 3, 0, 1};
    EXPECT_EQ(pyrclipJx(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5]), 1);
    EXPECT_EQ(s[0], 2);
}

std::vector<double> clippoly(std::vector<double> pts) {
    std::vector<double> in = {0};
    in.insert(in.end(), pts.begin(), pts.end());
    double *out = nullptr;
    int32_t cap = 0;
    int32_t n = clippolyJx(in.data(), int32_t(pts.size() / 2), &out, &cap);
    std::vector<double> r(out ? out + 1 : nullptr, out ? out + 1 + 2 * n : nullptr);
    jxfree(out);
    return r;
}

TEST_F(Clip, PolygonClip) {
    window(0, 1, 0, 1);
    std::vector<double> square = clippoly({-1, -1, 2, -1, 2, 2, -1, 2});
    ASSERT_EQ(square.size(), 8u);
    std::vector<std::pair<double, double>> corners;
    for (size_t i = 0; i < square.size(); i += 2) corners.push_back({square[i], square[i + 1]});
    for (auto c : {std::pair{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}})
        EXPECT_NE(std::find(corners.begin(), corners.end(), c), corners.end()) << c.first << "," << c.second;
    EXPECT_TRUE(clippoly({3, 3, 4, 3, 4, 4}).empty());
    // A triangle crossing one side gets a point on the side for each crossing.
    std::vector<double> t = clippoly({0.5, 0.5, 1.5, 0.5, 0.5, 0.9});
    EXPECT_EQ(t.size(), 8u);
    // Many crossings: the buffer grows as needed.
    std::vector<double> zig;
    for (int i = 0; i < 200; ++i) zig.insert(zig.end(), {i * 0.005, i % 2 ? 1.5 : 0.5});
    zig.insert(zig.end(), {0.995, -1.0, 0.0, -1.0});
    EXPECT_GT(clippoly(zig).size(), 400u);
}

TEST_F(Clip, BoxClip) {
    DBOX3(0, 1, 0, 1, 0, 1);
    // Once one end is inside, the ends are exchanged to clip the other, and
    // they are not put back: the segment may come back reversed.
    double s[6] = {-1, 0.5, 0.5, 2, 0.5, 0.5};
    ASSERT_EQ(DBOXCLIP(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5]), 1);
    EXPECT_EQ(std::min(s[0], s[3]), 0);
    EXPECT_EQ(std::max(s[0], s[3]), 1);
    EXPECT_EQ(s[1], 0.5);
    double e[6] = {0.5, 0.5, 0.5, 2, 0.5, 0.5};
    DBOXCLIP(&e[0], &e[1], &e[2], &e[3], &e[4], &e[5]);
    EXPECT_EQ(e[0], 1);
    EXPECT_EQ(e[3], 0.5);
    double o[6] = {1.5, 0.2, 0.2, 3, 0.7, 0.7};
    EXPECT_EQ(DBOXCLIP(&o[0], &o[1], &o[2], &o[3], &o[4], &o[5]), 0);
    EXPECT_EQ(o[0], 1.5);
    double on[6] = {1, 1, 1, 1, 1, 1};
    EXPECT_EQ(DBOXCLIP(&on[0], &on[1], &on[2], &on[3], &on[4], &on[5]), 1);
    // A segment into a corner through two planes.
    double d[6] = {0.5, 0.5, 0.5, 2, 2, 0.5};
    DBOXCLIP(&d[0], &d[1], &d[2], &d[3], &d[4], &d[5]);
    EXPECT_EQ(d[0], 1);
    EXPECT_EQ(d[1], 1);
    EXPECT_EQ(clipcode3(-1, 2, 0.5, box3dJx), 1 | 8);
    EXPECT_EQ(clipcode3(0.5, 0.5, 9, box3dJx), 32);
}

TEST_F(Clip, BoxGivenInTheWrongOrderEnds) {
    DBOX3(1, 0, 0, 1, 0, 1);
    double s[6] = {-1, 0.5, 0.5, 2, 0.5, 0.5};
    EXPECT_EQ(DBOXCLIP(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5]), 0);
}

TEST_F(Clip, SwitchesAndBoxStack) {
    DCLIPSTATE(5);
    EXPECT_EQ(windclipswJx, 1);
    EXPECT_TRUE(boxclipswJx);
    DCLIPSTATE(2);
    EXPECT_EQ(windclipswJx, 0);
    EXPECT_FALSE(boxclipswJx);
    DBOX3(1, 2, 3, 4, 5, 6);
    DPUSHB();
    DBOX3(0, 0, 0, 0, 0, 0);
    DPOPB();
    double b[6];
    DENQB(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
    EXPECT_EQ(b[5], 6);
    DPOPB();
    DENQB(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
    EXPECT_EQ(b[0], 1);
    DPUSHB();
    DBOX3(7, 7, 7, 7, 7, 7);
    DFLUSHB();
    DENQB(&b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
    EXPECT_EQ(b[0], 7);
    EXPECT_EQ(ubstacktopJx, nullptr);
}

TEST_F(Clip, PointStatus) {
    DXPROJECT(0);
    DVIEWR(0, vxJx, 0, vyJx);
    DWINDR(0, 10, 0, 10);
    EXPECT_EQ(DTEST(5, 5, 0), 0);
    EXPECT_EQ(DTEST(-1, -1, 0), 8 + 2 + 16);
    EXPECT_EQ(DTEST(11, 12, 0), 4 + 1 + 16);
    DXPROJECT(1);
    EXPECT_EQ(DTEST(5, 5, 0) & 32, 32);
    EXPECT_EQ(DTEST(0, 0, 0) & 32, 0);
    // The clip window is left as it was.
    DVIEWR(0.2, 0.4, 0.2, 0.4);
    double before[4];
    std::memcpy(before, clipwJx, sizeof before);
    DTEST(1, 1, 1);
    EXPECT_EQ(std::memcmp(before, clipwJx, sizeof before), 0);
}

TEST_F(Clip, DclipUsesTheClipWindow) {
    DVIEWR(0.25, 0.5, 0.25, 0.5);
    double s[4] = {0, 0.3, 1, 0.3};
    EXPECT_EQ(DCLIP(&s[0], &s[1], &s[2], &s[3]), 1);
    EXPECT_NEAR(s[0], 0.25, 1e-14);
    EXPECT_NEAR(s[2], 0.5, 1e-14);
}

// A block of words (kind, x, y) in 1/16384 view unit.
std::vector<uint32_t> block(std::initializer_list<std::array<int, 3>> words) {
    std::vector<uint32_t> b(1 + words.size());
    int16_t count = int16_t(words.size()), refs = 1;
    std::memcpy(&b[0], &count, 2);
    std::memcpy(reinterpret_cast<char *>(&b[0]) + 2, &refs, 2);
    size_t i = 1;
    for (auto w : words) b[i++] = uint32_t(w[0]) << 30 | (uint32_t(w[1]) & 0x7fff) << 15 | (uint32_t(w[2]) & 0x7fff);
    return b;
}

TEST_F(Clip, StrokedBlockPlayback) {
    DWINDR(0, 1, 0, 1);
    auto b = block({{0, 0, 0}, {1, 4096, 0}, {2, 100, 100}});  // move, draw 0.25 view units, dot
    showeblockJx(b.data(), 100, 50, nullptr);
    EXPECT_EQ(recorded(), "draw 100 50 260 50\n");
    // The pixel current point stays at the last word; the graphic point is
    // the last drawn end's world position.
    EXPECT_NEAR(pcxJx, 100 + 100.0 / 16384 * vpconvxJx, 1e-9);
    EXPECT_NEAR(gcxJx, worldx((100 + 4096.0 / 16384 * vpconvxJx) / vpconvxJx), 1e-12);
    // Negative coordinates and a transform.
    recorderclear();
    double m[16];
    DSCALE(m, 2, 2, 1);
    auto c = block({{0, 0, 0}, {1, -4096, 0}});
    showeblockJx(c.data(), 400, 50, m);
    EXPECT_EQ(recorded(), "draw 400 50 80 50\n");
    EXPECT_EQ(tTransJx[0], 1);  // put back
    EXPECT_EQ(tstacktopJx, nullptr);
    // Only moves and dots: nothing drawn, the graphic point at pixel (0, 0).
    recorderclear();
    auto d = block({{0, 10, 10}, {2, 20, 20}});
    showeblockJx(d.data(), 10, 10, nullptr);
    EXPECT_EQ(recorded(), "");
    EXPECT_DOUBLE_EQ(gcxJx, worldx(0));
}

TEST_F(Clip, StrokedBlockIsClippedInPixels) {
    DVIEWR(0.25, 0.75, 0, 0.75);
    auto b = block({{0, 0, 0}, {1, 16383, 0}});
    showeblockJx(b.data(), 0, 10, nullptr);
    EXPECT_EQ(recorded(), "draw 160 10 480 10\n");
    EXPECT_NEAR(clipwJx[0], 0.25, 1e-13);  // back in view units
}

}  // namespace
