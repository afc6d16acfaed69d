// The screen patch, the drawing target and its stack, display control,
// erasing, flushing, and the cursor bracket around drawing on a display.
#include <gtest/gtest.h>

#include <vector>

#include "fixture.h"
#include "trazio/core/trazio.h"
#include "trazio/devices/recorder.h"

using namespace trazio;
using trazotest::liberror;

namespace {

class Display : public trazotest::Trazio {};

std::vector<int> cursorcalls;
void cursor(int16_t show) { cursorcalls.push_back(show); }

TEST_F(Display, ScreenPatchOfTheSelectedSize) {
    EXPECT_EQ(DSCREENPATCH(0, 0, 0, 0), nullptr);  // no device
    recorderinstall(19);
    DINI("MACD", nullptr, nullptr, 640.0 / 72, 480.0 / 72, 640, 480);
    patch *s = DSCREENPATCH(0, 0, 100, 100);
    EXPECT_EQ(s->width, 100);
    EXPECT_EQ(s->flags, PATCHINACTIVE);
    EXPECT_EQ(screenpatchJx, s);
    EXPECT_EQ(toppatchJx, s);
    EXPECT_EQ(rootpatchlistJx, s);
    EXPECT_NEAR(distblJx.xinches, 100 / distblJx.xppi, 1e-12);
    EXPECT_EQ(distblJx.yextent, 1);
    EXPECT_EQ(DENQD(nullptr)->xpixels, 640);  // the table keeps its size
    EXPECT_DOUBLE_EQ(vxJx, 1.0000000000001);
    EXPECT_EQ(viewrectJx[1], vxJx);
    EXPECT_EQ(pcxJx, 0);
    // Too large a size, and an origin off the device, are not taken.
    patch *t = DSCREENPATCH(700, 5, 1000, 100);
    EXPECT_EQ(t->width, 100);
    EXPECT_EQ(t->xorg, 0);
    EXPECT_EQ(t->yorg, 0);
}

TEST_F(Display, ModesOfDisplayControl) {
    patch *s = trazotest::openrecorded("MACD");
    EXPECT_EQ(dispswJx, 1);
    EXPECT_EQ(s->flags & PATCHINACTIVE, 0);
    DGET(s, 7);  // as 2: already shown, no call
    EXPECT_EQ(recorded(), "");
    DGET(s, -1);
    EXPECT_EQ(recorded(), "mode 19 -1\n");
    EXPECT_EQ(dispswJx, 0);
    EXPECT_TRUE(s->flags & PATCHINACTIVE);
    recorderclear();
    DGET(s, 1);  // shows, resends the pixel operation, erases
    EXPECT_EQ(recorded(), "mode 19 1\npixelop 0\ndefcolor 0 0 0 0\nconstfill 0 0 640 480 0\ndefcolor 4095 15 15 15\n");
    recorderclear();
    DGET(s, 0);
    EXPECT_TRUE(s->flags & PATCHINACTIVE);
    EXPECT_EQ(dispswJx, 1);
    DGET(s, 2);
    recorderclear();
    DGET(s, -9);  // as -3: erase, close
    EXPECT_EQ(recorded(), "defcolor 0 0 0 0\nconstfill 0 0 640 480 0\ndefcolor 4095 15 15 15\nmode 19 -3\n");
    EXPECT_EQ(dispswJx, 0);
}

TEST_F(Display, SubPatchesActThroughTheirRoot) {
    patch *s = trazotest::openrecorded("MACD");
    DGET(s, -1);
    patch *sub = DPATCH(s, 10, 10, 50, 50, 0, nullptr);
    EXPECT_TRUE(sub->flags & PATCHINACTIVE);  // inherited
    recorderclear();
    DGET(sub, 2);
    EXPECT_EQ(recorded(), "mode 19 2\npixelop 0\n");
    EXPECT_EQ(sub->flags, PATCHSUB);
    EXPECT_EQ(s->flags, 0);
}

TEST_F(Display, NegativeDisplayStateIsFatal) {
    patch *s = trazotest::openrecorded("MACD");
    DGET(s, -1);
    recmoderesult = -1;
    try {
        DGET(s, 2);
        FAIL();
    } catch (const liberror &e) {
        EXPECT_EQ(e.message, "TRAZIO: unsupported display mode requested\n");
    }
    recmoderesult = 1;
}

TEST_F(Display, ErasingHiddenOrInactivePatchesDrawsNothing) {
    patch *s = trazotest::openrecorded("MACD");
    DGET(s, 0);
    DERASE(s, 0);
    EXPECT_EQ(recorded(), "");
    DGET(s, 2);
    DGET(s, -1);
    s->flags = 0;  // active, but the display is hidden
    DERASE(nullptr, 5);
    EXPECT_EQ(trazotest::recordedlines("constfill").size(), 0u);
    EXPECT_THROW(DERASE(reinterpret_cast<patch *>(&cursorcalls), 0), liberror);
}

TEST_F(Display, ErasingKeepsTheDeviceColour) {
    trazotest::openrecorded("MACD");
    DCOLOR(3841);
    DERASE(nullptr, 2);
    EXPECT_EQ(recorded(), "defcolor 1 0 0 1\nconstfill 0 0 640 480 1\ndefcolor 3840 15 0 0\n");
    EXPECT_EQ(scurcolorJx, 4095);  // what was in use before
}

TEST_F(Display, ErasingAMemoryPatch) {
    patch *m = trazotest::memorycanvas(13, 5, 4);
    patch *sub = DPATCH(m, 3, 1, 4, 2, 0, nullptr);
    DERASE(sub, 2);  // the device colour of index 2 on the screen is packed 1
    EXPECT_EQ(trazotest::countset(m), 8);
    EXPECT_EQ(jxgetpixelJx(m, 3, 1), 1);
    EXPECT_EQ(jxgetpixelJx(m, 7, 1), 0);
}

TEST_F(Display, TopPatchStackAcrossChunks) {
    patch *s = trazotest::openrecorded("MACD");
    std::vector<patch *> p;
    for (int i = 0; i < 11; ++i) {
        p.push_back(DPATCH(nullptr, 0, 0, int16_t(10 + i), 10, 1, nullptr));
        DTOPPATCH(p.back());
        DPUSHTP();
    }
    DTOPPATCH(nullptr);
    for (int i = 10; i >= 0; --i) {
        DPOPTP();
        EXPECT_EQ(toppatchJx, p[size_t(i)]);
        EXPECT_EQ(pixrangexJx, 10 + i);
    }
    DPOPTP();
    EXPECT_EQ(toppatchJx, s);
    DTOPPATCH(p[3]);
    DPUSHTP();
    DFLUSHTP();
    EXPECT_EQ(toppatchJx, s);
    EXPECT_EQ(tpstackJx.top, nullptr);
}

TEST_F(Display, FlushSendsPendingOutput) {
    trazotest::openrecorded("MACD");
    DFLUSHJX();
    EXPECT_EQ(recorded(), "flush\n");
}

TEST_F(Display, CursorIsHiddenAroundDeviceDrawingOnly) {
    trazotest::openrecorded("MACD");
    cursorhookJx = cursor;
    DHIDEC(1, 1);
    EXPECT_EQ(cursorcountJx, 0);
    cursorcalls.clear();
    DWINDR(0, 1, 0, 1);
    DMOVE(0.1, 0.1);
    DDRAW(0.2, 0.2);
    DDOT(0.5, 0.5);
    EXPECT_EQ(cursorcalls, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(cursorcountJx, 0);
    // Nested brackets show the cursor once, at the end.
    cursorcalls.clear();
    {
        cursorguard outer;
        cursorguard inner;
        DDRAW(0.3, 0.3);
    }
    EXPECT_EQ(cursorcalls, (std::vector<int>{0, 1}));
    // Drawing into memory leaves the cursor alone.
    cursorcalls.clear();
    trazotest::memorycanvas(10, 10, 1);
    DMOVE(0.1, 0.1);
    DDRAW(0.2, 0.2);
    EXPECT_TRUE(cursorcalls.empty());
    // Without a mouse the counter stays at -1 and nothing is called.
    cursorhookJx = nullptr;
    cursorcountJx = -1;
    DHIDEC(1, 1);
    EXPECT_EQ(cursorcountJx, -1);
}

TEST_F(Display, PaletteErasesAreBracketed) {
    trazotest::openrecorded("EGAC");
    cursorhookJx = cursor;
    DHIDEC(1, 1);
    cursorcalls.clear();
    DERASE(nullptr, 0);
    EXPECT_EQ(cursorcalls, (std::vector<int>{0, 1}));
    cursorhookJx = nullptr;
}

// A driver that fails in the middle of drawing: the library's state must be
// usable afterwards, and the cursor shown again.
void failingdraw(double, double, double, double) { jxerrorJx("device lost\n"); }

TEST_F(Display, FatalErrorInMidDrawingLeavesTargetActiveAndCursorShown) {
    patch *s = trazotest::openrecorded("MACD");
    cursorhookJx = cursor;
    DHIDEC(1, 1);
    cursorcalls.clear();
    gsdrawJx = failingdraw;
    DWINDR(0, 1, 0, 1);
    DMOVE(0.1, 0.1);
    EXPECT_THROW(DDRAW(0.2, 0.2), liberror);
    EXPECT_EQ(cursorcountJx, 0);
    EXPECT_EQ(cursorcalls, (std::vector<int>{0, 1}));
    EXPECT_EQ(toppatchJx, s);
    EXPECT_EQ(s->flags & PATCHINACTIVE, 0);
    // Also through a whole-drawing bracket (a polygon's fill lines).
    double tri[] = {3, 2, 0.1, 0.1, 0.9, 0.1, 0.5, 0.9};
    cursorcalls.clear();
    EXPECT_THROW(DFILLP(tri, 0, 0, 1), liberror);
    EXPECT_EQ(cursorcountJx, 0);
    EXPECT_EQ(cursorcalls.back(), 1);
    cursorhookJx = nullptr;
}

}  // namespace
