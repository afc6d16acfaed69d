// Window events while graphs are shown: keys typed into the window, resizes
// and the close box, the wait on the terminal and the window together, and
// WREAD's mouse events; headless (events injected) and under Xvfb (sent with
// XTest).
#include "console/winevents.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "console/lineedit.h"
#include "core/hooks.h"
#include "trazio/devices/platform.h"
#include "xtest.h"
#include "xvfb.h"

using namespace tavo;
using namespace trazio;

namespace {

int resizes = 0, lastw = 0, lasth = 0, unviews = 0;
void countresize(int16_t w, int16_t h) { resizes++, lastw = w, lasth = h; }
void countunview() { unviews++; }

pfevent event(int16_t kind, int16_t key = 0, int16_t button = 0, int16_t x = 0, int16_t y = 0, int16_t w = 0,
              int16_t h = 0) {
    return pfevent{kind, PFGRAPHICS, key, 0, button, x, y, w, h};
}

// Standard input from a pipe while it lives; write() feeds it.
struct pipedstdin {
    int fds[2] = {-1, -1};
    int saved = dup(0);
    pipedstdin() {
        if (pipe(fds) == 0) dup2(fds[0], 0);
    }
    ~pipedstdin() {
        dup2(saved, 0);
        close(saved);
        close(fds[0]);
        close(fds[1]);
    }
    bool write(const char *text) { return ::write(fds[1], text, std::strlen(text)) == ssize_t(std::strlen(text)); }
};

class GraphsWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("TAVO_GRAPHICS", "headless", 1);
        ASSERT_EQ(pfopen(), PFHEADLESS);
        ASSERT_TRUE(pfwindow(5, 50, 200, 100));
        pfshow();
        resizehook = countresize;
        unviewhook = countunview;
        resizes = unviews = 0;
        batchmode = true;  // standard input holds what follows
        evt = btn = 0;
        xmp = ymp = -1;
    }
    void TearDown() override {
        wreadevmask(0);
        defaulthooks();
        pfclose();
    }
    // CPU time of the process so far, in milliseconds.
    static double cpums() {
        rusage u;
        getrusage(RUSAGE_SELF, &u);
        return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
    }
};

}  // namespace

TEST_F(GraphsWindow, KeysTypedIntoTheWindowReachTheEditor) {
    EXPECT_TRUE(graphsonscreen());
    pfinject(event(PFFOCUSIN));
    pfinject(event(PFKEYDOWN, 'a'));
    pfinject(event(PFKEYUP, 'a'));
    pfinject(event(PFKEYDOWN, PFKUP));
    pfinject(event(PFKEYDOWN, 13));
    pfinject(event(PFBUTTONDOWN, 0, 1, 5, 5));  // no WREAD: clicks mean nothing
    std::string keys;
    EXPECT_TRUE(servewindow(keys));
    EXPECT_EQ(keys, "a\x1b[A\r");
    EXPECT_EQ(gfw, 1);
    EXPECT_FALSE(pfpending());
    EXPECT_FALSE(servewindow(keys));
}

TEST_F(GraphsWindow, AResizeRedrawsOnceAtTheLastSizeAndTheCloseBoxHides) {
    pfinject(event(PFRESIZE, 0, 0, 0, 0, 300, 150));
    pfinject(event(PFRESIZE, 0, 0, 0, 0, 320, 160));
    std::string keys;
    EXPECT_FALSE(servewindow(keys));
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(lastw, 320);
    EXPECT_EQ(lasth, 160);
    int w, h;
    pfsize(&w, &h);
    EXPECT_EQ(w, 320);
    pfinject(event(PFCLOSE));
    servewindow(keys);
    EXPECT_EQ(unviews, 1);
    EXPECT_FALSE(graphsonscreen());
    EXPECT_TRUE(pfhaswindow());  // hidden, not destroyed
}

TEST_F(GraphsWindow, TheWaitTakesNoTimeAndWakesForEither) {
    pipedstdin in;
    sigset_t none;
    sigemptyset(&none);
    // an event injected a while later wakes the wait, which used no CPU meanwhile
    std::thread later([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        pfinject(event(PFKEYDOWN, 'x'));
    });
    double cpu = cpums();
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(waitinput(&none), 2);
    later.join();
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
    EXPECT_LT(cpums() - cpu, 50.0);
    std::string keys;
    servewindow(keys);
    EXPECT_EQ(keys, "x");
    // the terminal wakes it too; with the graphs hidden the window does not
    pfhide();
    pfinject(event(PFKEYDOWN, 'y'));
    ASSERT_TRUE(in.write("1\n"));
    EXPECT_EQ(waitinput(&none), 1);
}

TEST_F(GraphsWindow, WhileWREADWaitsTheKeyWaitLeavesTheWindowAlone) {
    wreadevmask(1);
    pfinject(event(PFMOTION, 0, 0, 10, 20));
    sigset_t none;
    sigemptyset(&none);
    pipedstdin in;
    ASSERT_TRUE(in.write("k"));
    EXPECT_EQ(waitinput(&none), 1);
    EXPECT_TRUE(pfpending());
}

TEST_F(GraphsWindow, WREADTakesTheMouseEventsItsTypeAsksFor) {
    struct wreadcase {
        const char *id;
        std::vector<pfevent> events;
        int16_t type, result, evt, btn, xm, ym;
    } cases[] = {
        {"type 1: a move answers", {event(PFMOTION, 0, 0, 10, 20)}, 1, -1, 1, 0, 10, 20},
        {"type 0: moves and presses wait for the release",
         {event(PFMOTION, 0, 0, 11, 21), event(PFBUTTONDOWN, 0, 1, 12, 22), event(PFBUTTONUP, 0, 1, 13, 23)},
         0, -1, 4, 0, 13, 23},
        {"type 2: a press answers; the wheel is no button",
         {event(PFBUTTONDOWN, 0, 4, 1, 1), event(PFBUTTONDOWN, 0, 1, 14, 24)}, 2, -1, 2, 1, 14, 24},
        {"a move to the place last reported (the first case's) is no move",
         {event(PFMOTION, 0, 0, 10, 20), event(PFMOTION, 0, 0, 15, 25)}, 1, -1, 1, 1, 15, 25},
        {"Escape released in the window ends", {event(PFKEYUP, 27)}, 0, 27, 8, 1, 15, 25},
        {"the close box ends", {event(PFCLOSE)}, 0, 27, 0, 1, 15, 25},
        {"nothing can come without a window system", {}, 0, 27, 0, 1, 15, 25},
    };
    wreadevmask(1);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        for (const pfevent &e : c.events) pfinject(e);
        evt = 0;
        EXPECT_EQ(wreadgetev(c.type), c.result);
        EXPECT_EQ(evt, c.evt);
        EXPECT_EQ(btn, c.btn);
        EXPECT_EQ(xm, c.xm);
        EXPECT_EQ(ym, c.ym);
    }
    // losing the keyboard is noted for WREAD
    pfinject(event(PFFOCUSOUT));
    pfinject(event(PFBUTTONUP, 0, 1, 1, 1));
    EXPECT_EQ(wreadgetev(0), -1);
    EXPECT_EQ(norecordsw, 1);
}

TEST(GraphsWindowX11, ClicksAndKeysFromTheWindowSystem) {
    std::string why;
    if (!tavotest::startxvfb(&why)) GTEST_SKIP() << why;
    Display *peer = XOpenDisplay(nullptr);
    ASSERT_NE(peer, nullptr);
    if (!tavotest::havextest(peer, &why)) {
        XCloseDisplay(peer);
        GTEST_SKIP() << why;
    }
    unsetenv("TAVO_GRAPHICS");
    ASSERT_EQ(pfopen(), PFX11);
    ASSERT_TRUE(pfwindow(5, 50, 200, 100));
    pfshow();
    pfraise();
    pfflush();
    // the window is mapped once its first exposure came
    for (int i = 0; i < 100 && !pfpending(pfkindbit(PFEXPOSE)); i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    pfdiscard(PFALLEVENTS);
    batchmode = true;
    wreadevmask(1);
    tavotest::xtestmotion(peer, 5 + 40, 50 + 30);
    tavotest::xtestbutton(peer, 1, true);
    tavotest::xtestbutton(peer, 1, false);
    XSync(peer, False);
    EXPECT_EQ(wreadgetev(0), -1);
    EXPECT_EQ(evt, 4);
    EXPECT_EQ(xm, 40);
    EXPECT_EQ(ym, 100 - 1 - 30);  // counted up from the bottom row
    wreadevmask(0);
    tavotest::xtestkey(peer, 'z', true);
    tavotest::xtestkey(peer, 'z', false);
    XSync(peer, False);
    std::string keys;
    for (int i = 0; i < 100 && keys.empty(); i++) {
        servewindow(keys);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(keys, "z");
    XCloseDisplay(peer);
    pfclose();
    tavotest::stopxvfb();
}
