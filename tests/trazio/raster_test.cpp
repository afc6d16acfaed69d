// Patches and pixel access, copies between patches, and drawing into memory
// patches: filled runs at every packing and one-pixel lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "fixture.h"
#include "trazio/core/trazio.h"
#include "trazio/devices/recorder.h"
#include "trazio/raster/mdraw.h"

using namespace trazio;
using trazotest::liberror;
using trazotest::pixelart;

namespace {

// Every test here starts with a recording device already open, so screenpatchJx exists, a depth of
// 0 can be resolved, and calls that reach the display can be compared as lines of text through
// recorded().
class Raster : public trazotest::Trazio {
protected:
    void SetUp() override {
        Trazio::SetUp();
        trazotest::openrecorded("MACD");
    }
};

TEST_F(Raster, MemoryRootLayout) {
    patch *p = DPATCH(nullptr, 0, 0, 8, 2, 1, nullptr);
    // rowlen counts pixels, not bytes: eight pixels at depth 1 fill just one byte.
    EXPECT_EQ(p->rowlen, 8);
    EXPECT_EQ(p->flags, PATCHMEM);
    EXPECT_EQ(p->xorg, 0);
    EXPECT_EQ(trazotest::countset(p), 0);
    // A new root goes to the head of the list, ahead of the screen patch.
    EXPECT_EQ(rootpatchlistJx, p);
    patch *q = DPATCH(nullptr, 0, 0, 3, 3, 0, nullptr);  // the device's depth
    EXPECT_EQ(q->depth, 12);
    const uint8_t init[] = {0xA5, 0x0F, 0xFF};
    patch *r = DPATCH(nullptr, 0, 0, 8, 2, 1, init);
    // Row 0 is the bottom row and pixelart prints the top row first, so the second byte, 0x0F,
    // appears above 0xA5. The high bit of a byte is its leftmost pixel.
    EXPECT_EQ(pixelart(r), "....####\n#.#..#.#\n");
}

TEST_F(Raster, BadPatchSizesAreFatal) {
    patch *p = DPATCH(nullptr, 0, 0, 10, 10, 4, nullptr);
    // Each case breaks one rule. For "subpast", 8 + 4 = 12 is two pixels past the parent's 10;
    // only an overrun of one is tolerated, as tested below the loop.
    struct {
        const char *id;
        patch *parent;
        int16_t x, y, w, h, d;
    } cases[] = {
        {"rootwidth", nullptr, 0, 0, 0, 5, 1},   {"rootheight", nullptr, 0, 0, 5, -1, 1},
        {"rootdepth", nullptr, 0, 0, 5, 5, 26},  {"subwide", p, 0, 0, 12, 5, 0},
        {"subneg", p, -1, 0, 3, 3, 0},           {"subempty", p, 2, 2, 0, 3, 0},
        {"subpast", p, 8, 8, 4, 2, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        try {
            DPATCH(c.parent, c.x, c.y, c.w, c.h, c.d, nullptr);
            FAIL();
        } catch (const liberror &e) {
            EXPECT_EQ(e.message, "Invalid patch specifications in DPATCH\n");
        }
    }
    // One pixel too many is trimmed.
    patch *s = DPATCH(p, 0, 0, 11, 11, 0, nullptr);
    EXPECT_EQ(s->width, 10);
    EXPECT_EQ(s->height, 10);
}

TEST_F(Raster, NoDeviceDepthWithoutADevice) {
    // Depth 0 means the depth of the open device, so after the finish there is nothing to take it
    // from.
    DFINISH(0);
    EXPECT_THROW(DPATCH(nullptr, 0, 0, 4, 4, 0, nullptr), liberror);
}

TEST_F(Raster, SubPatchInitialPixelsLandExactly) {
    patch *root = DPATCH(nullptr, 0, 0, 6, 4, 1, nullptr);
    const uint8_t six[] = {0xFC};  // six pixels set
    // The initial pixels are packed without padding between rows: bits 7 to 5 of 0xFC are the
    // sub-patch's row 0 and bits 4 to 2 its row 1. They land in the root's rows 1 and 2, columns 2
    // to 4.
    patch *sub = DPATCH(root, 2, 1, 3, 2, 1, six);
    EXPECT_EQ(sub->xorg, 2);
    EXPECT_EQ(sub->flags, PATCHSUB | PATCHMEM);
    EXPECT_EQ(pixelart(root), "......\n..###.\n..###.\n......\n");
    // On the display the device gets the pixels in one call.
    patch *dsub = DPATCH(screenpatchJx, 10, 20, 3, 2, 0, six);
    EXPECT_EQ(dsub->xorg, 10);
    EXPECT_EQ(recorded(), "writepatch 10 20 3 2 3 2 12 -1 0\n");
}

TEST_F(Raster, PackingAtEveryDepth) {
    for (int16_t d = 1; d <= 25; ++d) {
        SCOPED_TRACE(d);
        patch *p = DPATCH(nullptr, 0, 0, 7, 3, d, nullptr);
        // The largest value of d bits, for instance 7 at depth 3.
        uint32_t top = d >= 31 ? 0xffffffffu : (1u << d) - 1;
        // The values differ between neighbours, so a misplaced pixel shows. At depth 3, pixel (2,
        // 1) gets 85 & 7 = 5; at depth 1 the pattern is a checkerboard.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 7; ++x) msetdotJx(p, x, y, int32_t((x * 37 + y * 11) & top));
        // Written after the fill, so the neighbours already hold values that this store must
        // preserve.
        msetdotJx(p, 3, 1, int32_t(top));  // every bit set beside its neighbours
        int bad = 0;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 7; ++x) {
                uint32_t want = (x == 3 && y == 1) ? top : (x * 37 + y * 11) & top;
                bad += uint32_t(jxgetpixelJx(p, x, y)) != want;
            }
        EXPECT_EQ(bad, 0);
        DKILLPATCH(p);
    }
    // At depth 12, pixel (1, 0) is the low nibble of byte 1 and all of byte 2.
    patch *p = DPATCH(nullptr, 0, 0, 4, 1, 12, nullptr);
    msetdotJx(p, 1, 0, 0xABC);
    EXPECT_EQ(p->pixels[1], 0x0A);
    EXPECT_EQ(p->pixels[2], 0xBC);
    // Colours beyond the depth do not spill into the neighbours.
    patch *q = DPATCH(nullptr, 0, 0, 4, 1, 3, nullptr);
    // The pixel owns bits 3 to 5 only, while 0xFF has eight bits set; both neighbours start at
    // zero, so any spill would show.
    msetdotJx(q, 1, 0, 0xFF);
    EXPECT_EQ(jxgetpixelJx(q, 0, 0), 0);
    EXPECT_EQ(jxgetpixelJx(q, 2, 0), 0);
}

TEST_F(Raster, KillingPatches) {
    patch *s = screenpatchJx;
    // Killing the screen patch must leave it in place.
    DKILLPATCH(s);
    EXPECT_EQ(screenpatchJx, s);
    patch *root = DPATCH(nullptr, 0, 0, 20, 20, 1, nullptr);
    patch *a = DPATCH(root, 0, 0, 5, 5, 0, nullptr);
    patch *b = DPATCH(root, 5, 5, 5, 5, 0, nullptr);
    DPATCH(b, 1, 1, 2, 2, 0, nullptr);
    DTOPPATCH(root);
    // b has a child of its own when it is killed, and its sibling a must remain linked to the
    // root.
    DKILLPATCH(b);
    EXPECT_EQ(root->child, a);
    // The root is the top patch at this point, so killing it must hand the top back to the screen
    // as well as unlink it from the root list.
    DKILLPATCH(root);
    EXPECT_EQ(toppatchJx, s);
    EXPECT_EQ(rootpatchlistJx, s);
    EXPECT_THROW(DKILLPATCH(root), liberror);
}

TEST_F(Raster, EnquiryAndSinglePixels) {
    patch *p = DPATCH(nullptr, 0, 0, 4, 4, 8, nullptr);
    EXPECT_EQ(DENQPATCH(nullptr), toppatchJx);
    EXPECT_EQ(DENQPATCH(p), p);
    // The last argument masks the bits to be written, and the result is the pixel afterwards: 0x1A
    // & 0x0F = 0x0A over a zero pixel.
    EXPECT_EQ(DPIXEL(p, 1, 1, 0x1A, 0x0F), 0x0A);
    // An empty mask changes nothing, which makes the call a plain read.
    EXPECT_EQ(DPIXEL(p, 1, 1, 0x77, 0), 0x0A);
    try {
        DPIXEL(p, 4, 0, 1, 1);
        FAIL();
    } catch (const liberror &e) {
        EXPECT_EQ(e.message, "Specified pixel is outside patch in DPIXEL\n");
    }
    EXPECT_EQ(DPIXEL(screenpatchJx, 3, 4, 9, 0xff), 9);
    EXPECT_EQ(recorded(), "dot 3 4 9\n");
}

TEST_F(Raster, CopiesAreCutToTheTarget) {
    patch *src = DPATCH(nullptr, 0, 0, 10, 10, 8, nullptr);
    // The source holds only 0, 1 and 2, so a 7 in the target marks a pixel the copy did not touch.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) msetdotJx(src, x, y, (x + y) % 3);
    patch *dst = DPATCH(nullptr, 0, 0, 12, 12, 8, nullptr);
    std::memset(dst->pixels, 7, 144);
    // A transparent value of -1 copies every pixel. From column 5 of 12 there is room for 7 of the
    // source's 10 columns, and likewise for rows.
    DSETPATCH(dst, src, 5, 5, -1);
    int copied = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) copied += jxgetpixelJx(dst, x, y) != 7;
    EXPECT_EQ(copied, 49);  // 7 by 7
    // With transparent 0, zero pixels of the source leave the target alone.
    std::memset(dst->pixels, 7, 144);
    DSETPATCH(dst, src, 5, 5, 0);
    EXPECT_EQ(jxgetpixelJx(dst, 5, 5), 7);   // source (0, 0) is 0
    EXPECT_EQ(jxgetpixelJx(dst, 6, 5), 1);
    // A negative place cuts the source's first columns.
    std::memset(dst->pixels, 7, 144);
    DSETPATCH(dst, src, -3, 0, -1);
    EXPECT_EQ(jxgetpixelJx(dst, 0, 0), 0);  // source (3, 0)
    EXPECT_EQ(jxgetpixelJx(dst, 1, 0), 1);  // source (4, 0)
    EXPECT_EQ(jxgetpixelJx(dst, 6, 0), 0);  // source (9, 0): 7 columns
    // This would be source column 10, one past the last.
    EXPECT_EQ(jxgetpixelJx(dst, 7, 0), 7);
}

TEST_F(Raster, CopiesToAndFromTheDisplay) {
    patch *root = DPATCH(nullptr, 0, 0, 4, 4, 12, nullptr);
    DSETPATCH(screenpatchJx, root, 10, 20, -1);
    EXPECT_EQ(recorded(), "writepatch 10 20 4 4 4 4 12 -1 0\n");
    recorderclear();
    patch *sub = DPATCH(root, 1, 1, 2, 2, 0, nullptr);
    DSETPATCH(screenpatchJx, sub, 0, 0, 5);
    // One dot for each of the 2 by 2 pixels: they are all 0, so the transparent colour 5 leaves
    // none out.
    EXPECT_EQ(trazotest::recordedlines("dot").size(), 4u);
    recorderclear();
    DSETPATCH(root, screenpatchJx, 0, 0, -1);
    EXPECT_EQ(recorded(), "readpatch 0 0 4 4 12\n");  // at the display's depth, as it reads
    recorderclear();
    patch *dsub = DPATCH(screenpatchJx, 5, 5, 3, 3, 0, nullptr);
    // Source and target overlap. Moving by one leaves 3 - 1 = 2 columns and rows, and the whole
    // block is read before any of it is written.
    DSETPATCH(dsub, dsub, 1, 1, -1);
    EXPECT_EQ(recorded(), "readpatch 5 5 2 2 12\nwritepatch 6 6 2 2 2 2 12 -1 0\n");
}

TEST_F(Raster, ReadOutOfASubPatch) {
    patch *root = DPATCH(nullptr, 0, 0, 5, 3, 2, nullptr);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) msetdotJx(root, x, y, (x + 2 * y) & 3);
    patch *sub = DPATCH(root, 1, 1, 3, 2, 0, nullptr);
    // Filled with ones so that the unused bits of the last byte can be seen to be cleared.
    uint8_t out[4] = {0xff, 0xff, 0xff, 0xff};
    mreadpatch(sub, out);
    // Pixels (1..3, 1..2): 3 0 1 / 1 2 3, two bits each: 11000101 1011....
    EXPECT_EQ(out[0], 0xC5);
    EXPECT_EQ(out[1], 0xB0);
}

TEST_F(Raster, RunsAtDepthOneFourAndEight) {
    patch *p = DPATCH(nullptr, 0, 0, 16, 1, 1, nullptr);
    // Opposite starting bytes: setting the run shows in the first byte, clearing it in the second.
    p->pixels[0] = 0x00, p->pixels[1] = 0xFF;
    // The run covers pixels 3 to 12, starting and ending inside a byte; pixels 0 to 2 and 13 to 15
    // must keep their values.
    mconstfillJx(p, 3, 0, 10, 1, 1);
    EXPECT_EQ(p->pixels[0], 0x1F);
    EXPECT_EQ(p->pixels[1], 0xFF);
    mconstfillJx(p, 3, 0, 10, 1, 0);
    EXPECT_EQ(p->pixels[0], 0x00);
    EXPECT_EQ(p->pixels[1], 0x07);
    patch *q = DPATCH(nullptr, 0, 0, 8, 1, 4, nullptr);
    // Starts on the low nibble of byte 0 and then fills byte 1 whole.
    mconstfillJx(q, 1, 0, 3, 1, 0xA);
    EXPECT_EQ(q->pixels[0], 0x0A);
    EXPECT_EQ(q->pixels[1], 0xAA);
    mconstfillJx(q, 4, 0, 1, 1, 0x5);
    EXPECT_EQ(q->pixels[2], 0x50);
    patch *r = DPATCH(nullptr, 0, 0, 5, 3, 8, nullptr);
    mconstfillJx(r, 1, 1, 3, 2, 200);
    EXPECT_EQ(trazotest::countset(r), 6);
    EXPECT_EQ(jxgetpixelJx(r, 3, 2), 200);
    // Any rectangle is cut to the patch.
    mconstfillJx(r, -5, -5, 100, 100, 1);
    EXPECT_EQ(trazotest::countset(r), 15);
    // Five bits do not divide a byte, so some pixels straddle two: pixel 1 of row 0 takes bits 5
    // to 9.
    patch *t = DPATCH(nullptr, 0, 0, 5, 3, 5, nullptr);
    mconstfillJx(t, 0, 0, 5, 3, 17);
    EXPECT_EQ(jxgetpixelJx(t, 4, 2), 17);
}

TEST_F(Raster, OnePixelLines) {
    patch *p = DPATCH(nullptr, 0, 0, 12, 8, 1, nullptr);
    // Both ends fall in pixel (0, 0), which is still drawn.
    mline1Jx(p, 0.6, 0.6, 0.9, 0.8, 1);
    EXPECT_EQ(trazotest::countset(p), 1);
    EXPECT_EQ(jxgetpixelJx(p, 0, 0), 1);
    // The end at 9.0 only touches the edge of pixel 9, so the line stops at pixel 8.
    mline1Jx(p, 1.0, 5.3, 9.0, 5.3, 1);
    for (int x = 0; x < 12; ++x) EXPECT_EQ(jxgetpixelJx(p, x, 5), x >= 1 && x <= 8) << x;
    patch *q = DPATCH(nullptr, 0, 0, 12, 8, 1, nullptr);
    // Each column takes the row of the line at its centre: column 2 gives 0.3 * 2.5 = 0.75, row 0;
    // column 3 gives 1.05, row 1; column 7 gives 2.25, row 2.
    mline1Jx(q, 0, 0, 10, 3, 1);
    EXPECT_EQ(pixelart(q),
              "............\n"
              "............\n"
              "............\n"
              "............\n"
              "............\n"
              ".......###..\n"
              "...####.....\n"
              "###.........\n");
    // Steep lines step along y; lines are cut to the patch they are given.
    patch *r = DPATCH(nullptr, 0, 0, 4, 4, 1, nullptr);
    // Row centres 0.5 to 3.5 give x = 0.15, 0.45, 0.75 and 1.05: one pixel per row, the top one in
    // column 1.
    mline1Jx(r, -3, -10, 6, 20, 1);
    EXPECT_EQ(trazotest::countset(r), 4);
    patch *sub = DPATCH(r, 0, 0, 2, 2, 0, nullptr);
    // Row 3 lies outside the sub-patch but inside its parent; without the cut, colour 0 would
    // erase the parent's pixel (1, 3).
    mline1Jx(sub, 0, 3.5, 4, 3.5, 0);
    // Cut to the sub-patch's two columns, so it adds only (1, 0) to the parent's picture.
    mline1Jx(sub, 0.5, 0.5, 3.9, 0.5, 1);
    EXPECT_EQ(pixelart(r), ".#..\n#...\n#...\n##..\n");
    // Nothing is checked afterwards: the call merely has to return when a coordinate is not a
    // number.
    mline1Jx(r, NAN, 0, 1, 1, 1);
}

}  // namespace
