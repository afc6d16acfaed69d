// The window-system layer: the raster and its drawing, headless events, and
// the X11 window under a private Xvfb (skipped where Xvfb cannot run).
#include "trazio/devices/platform.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "devfixture.h"
#include "xtest.h"
#include "xvfb.h"

using namespace trazio;

namespace {

// The raster's pixel at device (x, y), origin bottom left, as 0xRRGGBB.
uint32_t rasterat(int x, int y) {
    int w, h;
    const uint32_t *r = pfraster(&w, &h);
    return r[static_cast<size_t>(h - 1 - y) * w + x];
}

int countlit() {
    int w, h, n = 0;
    const uint32_t *r = pfraster(&w, &h);
    for (int i = 0; i < w * h; i++) n += r[i] != 0;
    return n;
}

class Headless : public devtest::devicecase {
  protected:
    void SetUp() override {
        devicecase::SetUp();
        setenv("TAVO_GRAPHICS", "headless", 1);
        ASSERT_EQ(pfopen(), PFHEADLESS);
        ASSERT_TRUE(pfwindow(5, 50, 40, 30));
    }
};

using Platform = devtest::devicecase;

}  // namespace

TEST_F(Platform, ChoosesTheBackEndByTheEnvironment) {
    setenv("TAVO_GRAPHICS", "none", 1);
    EXPECT_EQ(pfopen(), PFNONE);
    EXPECT_FALSE(pfwindow(0, 0, 10, 10));
    int w, h, d;
    pfscreen(&w, &h, &d);
    EXPECT_EQ(w, 0);
    pfclose();
    setenv("TAVO_GRAPHICS", "headless", 1);
    EXPECT_EQ(pfopen(), PFHEADLESS);
    pfscreen(&w, &h, &d);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    EXPECT_EQ(d, 24);
    pfclose();
    // asking for X11 where no display can be opened gives nothing, not headless
    setenv("TAVO_GRAPHICS", "x11", 1);
    setenv("DISPLAY", ":9999", 1);
    EXPECT_EQ(pfopen(), PFNONE);
    pfclose();
    // by default a display that cannot be opened gives the headless raster
    unsetenv("TAVO_GRAPHICS");
    EXPECT_EQ(pfopen(), PFHEADLESS);
    pfclose();
}

TEST_F(Headless, EveryTwelveBitColourReadsBackExactly) {
    for (int c = 0; c < 4096; c++) {
        pfcolor(c);
        pfpixel(c % 40, c / 40 % 30);
        ASSERT_EQ(pfgetpixel(c % 40, c / 40 % 30), c) << c;
    }
    pfcolor(0xF80);
    pfpixel(0, 0);
    EXPECT_EQ(rasterat(0, 0), 0xFF8800u);
}

TEST_F(Headless, RowZeroIsTheBottomRowAndNothingLandsPastTheEnds) {
    int w, h;
    pfcolor(0xFFF);
    pfpixel(0, 0);
    const uint32_t *r = pfraster(&w, &h);
    EXPECT_EQ(r[static_cast<size_t>(h - 1) * w], 0xFFFFFFu);  // the last raster row
    pfpixel(3, h - 1);
    EXPECT_EQ(r[3], 0xFFFFFFu);  // the first raster row
    // one row or column past the raster draws nothing and reads as nothing
    pfpixel(0, h);
    pfpixel(w, 0);
    pfpixel(-1, 0);
    pfpixel(0, -1);
    EXPECT_EQ(countlit(), 2);
    EXPECT_EQ(pfgetpixel(0, h), -1);
    EXPECT_EQ(pfgetpixel(-1, 0), -1);
}

TEST_F(Headless, LinesDrawBothEndsAndClipFarEnds) {
    struct linecase {
        const char *id;
        int x1, y1, x2, y2;
        int lit;                 // pixels drawn
        int px, py;              // one of them
    } cases[] = {
        {"horizontal", 2, 3, 12, 3, 11, 12, 3},
        {"vertical down", 7, 20, 7, 10, 11, 7, 10},
        {"diagonal", 0, 0, 9, 9, 10, 9, 9},
        {"single point", 5, 5, 5, 5, 1, 5, 5},
        {"far ends", -100000, 4, 100000, 4, 40, 39, 4},
        {"far diagonal", -1000000, -1000000, 1000000, 1000000, 30, 29, 29},
        {"outside", -10, -10, -1, 100, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        pfcolor(0);
        pffillrect(0, 0, 40, 30);
        pfcolor(0xFFF);
        pfline(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(countlit(), c.lit);
        if (c.lit) {
            EXPECT_EQ(pfgetpixel(c.px, c.py), 0xFFF);
        }
    }
}

TEST_F(Headless, PixelOperationsCombineWithTheRaster) {
    struct opcase {
        int op, before, colour, after;
    } cases[] = {
        {PFCOPY, 0x5A3, 0x0F0, 0x0F0},
        {PFAND, 0x5A3, 0x0F0, 0x0A0},
        {PFOR, 0x5A3, 0x0F0, 0x5F3},
        {PFXOR, 0x5A3, 0x0F0, 0x553},
        {PFXOR, 0xFFF, 0xFFF, 0x000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.op);
        pfpixelop(PFCOPY);
        pfcolor(c.before);
        pffillrect(1, 1, 3, 2);
        pfpixelop(c.op);
        pfcolor(c.colour);
        pfline(1, 1, 3, 1);  // the lower row through a line
        pfpixel(2, 2);       // and one pixel of the upper row
        EXPECT_EQ(pfgetpixel(1, 1), c.after);
        EXPECT_EQ(pfgetpixel(3, 1), c.after);
        EXPECT_EQ(pfgetpixel(2, 2), c.after);
        EXPECT_EQ(pfgetpixel(1, 2), c.before);
    }
    // an unknown operation keeps the last one
    pfpixelop(PFCOPY);
    pfpixelop(9);
    pfcolor(0x123);
    pfpixel(0, 0);
    EXPECT_EQ(pfgetpixel(0, 0), 0x123);
}

TEST_F(Headless, RectanglesCoverExactlyTheirPixels) {
    pfcolor(0xABC);
    pffillrect(2, 3, 4, 5);
    EXPECT_EQ(countlit(), 20);
    EXPECT_EQ(pfgetpixel(2, 3), 0xABC);
    EXPECT_EQ(pfgetpixel(5, 7), 0xABC);
    EXPECT_EQ(pfgetpixel(6, 7), 0);
    EXPECT_EQ(pfgetpixel(5, 8), 0);
    pffillrect(-5, -5, 1000, 1000);  // clipped to the raster
    EXPECT_EQ(countlit(), 40 * 30);
}

TEST_F(Headless, InjectedEventsWakeTheWaitAndMoveThePointer) {
    EXPECT_EQ(pfwait(-1, 0), 0);
    pfevent ev{};
    EXPECT_FALSE(pfnextevent(&ev));
    pfinject(pfevent{PFBUTTONDOWN, PFGRAPHICS, 0, 0, 1, 12, 7, 0, 0});
    // the descriptor is readable, for a caller that polls it with the terminal
    pollfd p{pffd(), POLLIN, 0};
    EXPECT_EQ(poll(&p, 1, 0), 1);
    EXPECT_EQ(pfwait(-1, 1000), 2);
    int x, y, b;
    ASSERT_TRUE(pfpointer(&x, &y, &b));
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 7);
    EXPECT_EQ(b, 1);
    ASSERT_TRUE(pfnextevent(&ev));
    EXPECT_EQ(ev.kind, PFBUTTONDOWN);
    EXPECT_EQ(ev.x, 12);
    EXPECT_EQ(ev.y, 7);
    EXPECT_FALSE(pfnextevent(&ev));
    EXPECT_EQ(poll(&p, 1, 0), 0);
    pfinject(pfevent{PFBUTTONUP, PFGRAPHICS, 0, 0, 1, 13, 7, 0, 0});
    pfpointer(&x, &y, &b);
    EXPECT_EQ(b, 0);
    pfwarp(20, 25);
    pfpointer(&x, &y, &b);
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 25);
}

TEST_F(Headless, EventsOfSomeKindsCanBeTakenLeavingTheOthers) {
    pfinject(pfevent{PFRESIZE, PFGRAPHICS, 0, 0, 0, 0, 0, 50, 40});
    pfinject(pfevent{PFKEYDOWN, PFGRAPHICS, 'a', 0, 0, 0, 0, 0, 0});
    pfinject(pfevent{PFBUTTONDOWN, PFGRAPHICS, 0, 0, 1, 3, 4, 0, 0});
    const unsigned buttons = pfkindbit(PFBUTTONDOWN) | pfkindbit(PFBUTTONUP);
    pfevent ev;
    ASSERT_TRUE(pfnextevent(&ev, buttons));
    EXPECT_EQ(ev.kind, PFBUTTONDOWN);
    EXPECT_FALSE(pfnextevent(&ev, buttons));
    EXPECT_FALSE(pfpending(buttons));
    EXPECT_EQ(pfwait(-1, 0, buttons), 0);
    EXPECT_TRUE(pfpending());
    // the resize has not been taken: the raster keeps its size until it is
    int w, h;
    pfsize(&w, &h);
    EXPECT_EQ(w, 40);
    pfdiscard(PFINPUTEVENTS);
    ASSERT_TRUE(pfnextevent(&ev));
    EXPECT_EQ(ev.kind, PFRESIZE);
    pfsize(&w, &h);
    EXPECT_EQ(w, 50);
    EXPECT_FALSE(pfpending());
}

TEST_F(Headless, ResizeKeepsTheSharedPartOfTheRaster) {
    pfcolor(0xF00);
    pfpixel(0, 29);  // the top-left corner
    pfpixel(39, 0);  // the bottom-right corner
    pfinject(pfevent{PFRESIZE, PFGRAPHICS, 0, 0, 0, 0, 0, 60, 20});
    pfevent ev;
    ASSERT_TRUE(pfnextevent(&ev));
    EXPECT_EQ(ev.kind, PFRESIZE);
    int w, h;
    pfsize(&w, &h);
    EXPECT_EQ(w, 60);
    EXPECT_EQ(h, 20);
    // the top-left corner stays where the window system keeps it
    EXPECT_EQ(pfgetpixel(0, 19), 0xF00);
    EXPECT_EQ(countlit(), 1);
    // a size asked by the driver works the same way
    ASSERT_TRUE(pfwindow(5, 50, 10, 10));
    pfsize(&w, &h);
    EXPECT_EQ(w, 10);
    EXPECT_EQ(pfgetpixel(0, 9), 0xF00);
}

TEST_F(Headless, TheDialogPanelNeedsADisplay) {
    EXPECT_FALSE(pfpanelopen(40, 40, 100, 100));
    EXPECT_FALSE(pfpanelisopen());
}

// ---- X11 under a private Xvfb ----

namespace {

class X11 : public devtest::devicecase {
  protected:
    Display *peer = nullptr;  // the test's own connection, standing for the user and the window manager
    void SetUp() override {
        devicecase::SetUp();
        std::string why;
        if (!tavotest::startxvfb(&why)) GTEST_SKIP() << why;
        unsetenv("TAVO_GRAPHICS");
        ASSERT_EQ(pfopen(), PFX11);
        peer = XOpenDisplay(nullptr);
        ASSERT_NE(peer, nullptr);
        ASSERT_TRUE(pfwindow(5, 50, 64, 48));
        pfshow();
        pfflush();
        waitfor(PFEXPOSE);
    }
    void TearDown() override {
        if (peer) XCloseDisplay(peer);
        devicecase::TearDown();
    }
    // Takes events until one of the kind comes (at most 30 seconds: the bound of a lost event, not of a slow one, on a loaded machine).
    bool waitfor(int kind, pfevent *got = nullptr) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < end) {
            pfevent ev;
            while (pfnextevent(&ev)) {
                if (ev.kind == kind) {
                    if (got) *got = ev;
                    return true;
                }
            }
            pfwait(-1, 50);
        }
        return false;
    }
    // The window "TAVO Graphics" as the peer sees it.
    Window findwindow() { return tavotest::windownamed(peer, "TAVO Graphics"); }
    void drawpicture() {
        pfcolor(0xF00);
        pffillrect(0, 0, 64, 24);
        pfcolor(0x0F8);
        pfline(0, 0, 63, 47);
        pfcolor(0x00F);
        pfpixel(63, 0);
        pfflush();
    }
    // The screenshot of the window equals the raster.
    void expectscreenmatches() {
        int w, h;
        const uint32_t *r = pfraster(&w, &h);
        std::vector<uint32_t> shot(static_cast<size_t>(w) * h);
        ASSERT_TRUE(pfgrab(shot.data()));
        int differ = 0;
        for (size_t i = 0; i < shot.size(); i++) differ += shot[i] != r[i];
        EXPECT_EQ(differ, 0);
    }
};

}  // namespace

TEST_F(X11, TheWindowIsCreatedWithItsTitleAndSize) {
    Window w = findwindow();
    ASSERT_NE(w, 0u);
    XWindowAttributes a;
    XGetWindowAttributes(peer, w, &a);
    EXPECT_EQ(a.width, 64);
    EXPECT_EQ(a.height, 48);
    EXPECT_EQ(a.map_state, IsViewable);
    int sw, sh, d;
    pfscreen(&sw, &sh, &d);
    EXPECT_EQ(sw, 1024);
    EXPECT_EQ(sh, 768);
    EXPECT_EQ(d, 24);
    pfhide();
    // the unmap travels on the window layer's own connection: the server
    // may answer this one first, so ask again for a while
    for (int tries = 0; tries < 100; ++tries) {
        XSync(peer, False);
        XGetWindowAttributes(peer, w, &a);
        if (a.map_state != IsViewable) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_NE(a.map_state, IsViewable);
    EXPECT_FALSE(pfshown());
}

TEST_F(X11, DrawingReadsBackFromTheRasterAndTheScreen) {
    drawpicture();
    EXPECT_EQ(pfgetpixel(10, 10), 0xF00);
    EXPECT_EQ(pfgetpixel(63, 0), 0x00F);
    EXPECT_EQ(pfgetpixel(10, 40), 0);
    expectscreenmatches();
    // the bottom row of the device is the bottom row of the window
    int w, h;
    pfsize(&w, &h);
    std::vector<uint32_t> shot(static_cast<size_t>(w) * h);
    ASSERT_TRUE(pfgrab(shot.data()));
    EXPECT_EQ(shot[static_cast<size_t>(h - 1) * w + 63], 0x0000FFu);
}

TEST_F(X11, AnExposedWindowIsRepaintedFromTheRaster) {
    drawpicture();
    // another window covers ours and goes away again: the server leaves the
    // uncovered part black until the layer repaints it
    Window cover = XCreateSimpleWindow(peer, DefaultRootWindow(peer), 0, 0, 200, 200, 0, 0, 0xFFFFFF);
    XSetWindowAttributes a;
    a.override_redirect = True;
    XChangeWindowAttributes(peer, cover, CWOverrideRedirect, &a);
    XMapRaised(peer, cover);
    XSync(peer, False);
    XUnmapWindow(peer, cover);
    XSync(peer, False);
    ASSERT_TRUE(waitfor(PFEXPOSE));
    expectscreenmatches();
    XDestroyWindow(peer, cover);
}

TEST_F(X11, TheCloseBoxIsReportedAndNothingIsDestroyed) {
    Window w = findwindow();
    ASSERT_NE(w, 0u);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(peer, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(peer, "WM_DELETE_WINDOW", False));
    XSendEvent(peer, w, False, NoEventMask, &e);
    XSync(peer, False);
    pfevent ev;
    ASSERT_TRUE(waitfor(PFCLOSE, &ev));
    EXPECT_EQ(ev.window, PFGRAPHICS);
    EXPECT_TRUE(pfhaswindow());
    EXPECT_NE(findwindow(), 0u);
}

TEST_F(X11, AResizeReallocatesTheRasterAndIsReported) {
    drawpicture();
    Window w = findwindow();
    XResizeWindow(peer, w, 100, 80);
    XSync(peer, False);
    pfevent ev;
    ASSERT_TRUE(waitfor(PFRESIZE, &ev));
    EXPECT_EQ(ev.w, 100);
    EXPECT_EQ(ev.h, 80);
    int rw, rh;
    pfsize(&rw, &rh);
    EXPECT_EQ(rw, 100);
    EXPECT_EQ(rh, 80);
    // the redraw that follows reaches the new rows
    pfcolor(0xFFF);
    pfline(0, 79, 99, 79);
    pfflush();
    EXPECT_EQ(pfgetpixel(99, 79), 0xFFF);
    expectscreenmatches();
}

TEST_F(X11, MouseClicksAndKeysArriveAsEvents) {
    std::string why;
    if (!tavotest::havextest(peer, &why)) GTEST_SKIP() << why;
    pfraise();
    // the window's top-left corner is at (5, 50) on the screen
    tavotest::xtestmotion(peer, 5 + 10, 50 + 8);
    tavotest::xtestbutton(peer, 1, true);
    tavotest::xtestbutton(peer, 1, false);
    XSync(peer, False);
    pfevent ev;
    ASSERT_TRUE(waitfor(PFBUTTONDOWN, &ev));
    EXPECT_EQ(ev.button, 1);
    EXPECT_EQ(ev.x, 10);
    EXPECT_EQ(ev.y, 48 - 1 - 8);  // counted up from the bottom row
    ASSERT_TRUE(waitfor(PFBUTTONUP, &ev));
    EXPECT_EQ(ev.y, 39);
    int x, y, b;
    ASSERT_TRUE(pfpointer(&x, &y, &b));
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 39);
    EXPECT_EQ(b, 0);
    // the pointer moved by the program
    pfwarp(30, 5);
    ASSERT_TRUE(pfpointer(&x, &y, &b));
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 5);
    // a key typed into the window
    tavotest::xtestkey(peer, 'q', true);
    tavotest::xtestkey(peer, 'q', false);
    tavotest::xtestkey(peer, 0xff52, true);  // the up arrow
    XSync(peer, False);
    ASSERT_TRUE(waitfor(PFKEYDOWN, &ev));
    EXPECT_EQ(ev.key, 'q');
    ASSERT_TRUE(waitfor(PFKEYUP, &ev));
    EXPECT_EQ(ev.key, 'q');
    ASSERT_TRUE(waitfor(PFKEYDOWN, &ev));
    EXPECT_EQ(ev.key, PFKUP);
}

TEST_F(X11, TheDialogPanelOpensAsASecondWindow) {
    ASSERT_TRUE(pfpanelopen(40, 40, 120, 60));
    pfpanelclear(0xFFF);
    pfpaneltext(10, 20, "Continue", 0x000);
    pfpanelflush();
    EXPECT_GT(pftextwidth("Continue"), 0);
    int a, d;
    pffontextent(&a, &d);
    EXPECT_GT(a + d, 0);
    pfpanelclose();
    EXPECT_FALSE(pfpanelisopen());
}
