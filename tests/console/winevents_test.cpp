// Window events while graphs are shown: keys typed into the window, resizes
// and the close box, the wait on the terminal and the window together, and
// WREAD's mouse events; headless (events injected) and under Xvfb (sent with
// XTest).
#include "console/winevents.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <thread>
#include <vector>

#include "console/lineedit.h"
#include "core/hooks.h"
#include "ptyterm.h"
#include "testenv.h"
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
    tavotest::keptenv env{"TAVO_GRAPHICS"};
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

namespace {

bool viewable(Display *d, Window w) {
    XWindowAttributes a;
    return XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
}

// What the window shows: its size, and its pixels counted as red (the curve
// of W2), as drawn (any colour but the most common one, the background),
// and all.
struct picture {
    int w = 0, h = 0;
    long red = 0, drawn = 0;
};

picture look(Display *d, Window win) {
    picture p;
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, win, &a) || a.map_state != IsViewable) return p;
    XImage *im = XGetImage(d, win, 0, 0, unsigned(a.width), unsigned(a.height), AllPlanes, ZPixmap);
    if (!im) return p;
    p.w = a.width, p.h = a.height;
    std::map<unsigned long, long> counts;
    for (int y = 0; y < a.height; y++)
        for (int x = 0; x < a.width; x++) counts[XGetPixel(im, x, y)]++;
    long most = 0;
    for (auto &c : counts) {
        most = std::max(most, c.second);
        unsigned long r = (c.first & im->red_mask) >> 16, g = (c.first & im->green_mask) >> 8;
        unsigned long b = c.first & im->blue_mask;
        if (r > 180 && g < 90 && b < 90) p.red += c.second;
    }
    p.drawn = long(a.width) * a.height - most;
    XDestroyImage(im);
    return p;
}

// Waits until cond holds of the window's picture (or 10 s pass).
bool settles(Display *d, Window win, const std::function<bool(const picture &)> &cond) {
    for (int i = 0; i < 200; i++) {
        if (cond(look(d, win))) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

void sendclose(Display *d, Window win) {
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = win;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, win, False, NoEventMask, &e);
    XSync(d, False);
}

}  // namespace

// The window events that a window manager sends while the program waits at
// the terminal (a resize, an exposure, the close message), with two 2D
// windows and a 3D one: each repaints what is on the screen and no other
// window (a resize once painted W2 over the W that VIEW had shown), and none
// starts a prompt or reads a line (after a 3D window had been viewed, a
// resize once opened the view commands' ">> " at the idle prompt, which then
// took the next statements as view commands). The view commands work on
// the window they were opened for (they once took W3 whatever was viewed).
TEST(GraphsWindowX11, WindowEventsAtThePromptRepaintAndReadNoLine) {
    std::string why;
    if (!tavotest::startxvfb(&why)) GTEST_SKIP() << why;
    Display *peer = XOpenDisplay(nullptr);
    ASSERT_NE(peer, nullptr);
    ptytest::Options o;
    o.env = {{"DISPLAY", std::getenv("DISPLAY")}, {"TAVO_GRAPHICS", "x11"}};
    {
        ptytest::Session s(o);
        ASSERT_TRUE(s.expect("'* ' is the command prompt")) << s.output();
        // a statement, then the next prompt
        auto run = [&](const std::string &statement) {
            s.type(statement + "\r");
            ASSERT_TRUE(s.expect("* ")) << s.rest();
        };
        run("DRAW LIST(1,3,2)");
        run("DRAW LIST(5,1,4) COLOR RED IN W2");
        run("VIEW W2");
        run("VIEW W");
        Window win = tavotest::windownamed(peer, "TAVO Graphics");
        ASSERT_NE(win, 0u);
        EXPECT_TRUE(settles(peer, win, [](const picture &p) { return p.drawn > 0 && p.red == 0; }));

        // a resize: W again at the new size, without W2
        XResizeWindow(peer, win, 500, 420);
        XSync(peer, False);
        EXPECT_TRUE(settles(peer, win, [](const picture &p) { return p.w == 500 && p.drawn > 0; }));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        picture p = look(peer, win);
        EXPECT_EQ(p.red, 0);
        EXPECT_GT(p.drawn, 0);
        // an exposure repaints the same picture
        XClearArea(peer, win, 0, 0, 0, 0, True);
        XSync(peer, False);
        EXPECT_TRUE(settles(peer, win, [&](const picture &q) { return q.drawn == p.drawn && q.red == 0; }));

        // a surface drawn in W5 and viewed: the view commands work on W5
        run("M = SHAPE(12, 3)");
        run("K = 0");
        run("FOR I = 1:4 { FOR J = 1:3 { K = K + 1; M(K, 1) = 2*I; M(K, 2) = J; M(K, 3) = I + J } }");
        run("DRAW S5 = M IN W5");
        s.type("VIEW W5\r");
        ASSERT_TRUE(s.expect(">> ")) << s.rest();
        s.type("TURN 30\r");
        ASSERT_TRUE(s.expect(">> ")) << s.rest();
        s.type("BOX\r");
        ASSERT_TRUE(s.expect(">> ")) << s.rest();
        // a resize at ">> " repaints and opens no second level of it
        XResizeWindow(peer, win, 520, 400);
        XSync(peer, False);
        EXPECT_TRUE(settles(peer, win, [](const picture &q) { return q.w == 520 && q.drawn > 0; }));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        s.type("\r");  // the empty line ends the view commands
        ASSERT_TRUE(s.expect("* ")) << s.rest();
        // a resize, an exposure and the close message at the idle prompt
        XResizeWindow(peer, win, 480, 380);
        XSync(peer, False);
        EXPECT_TRUE(settles(peer, win, [](const picture &q) { return q.w == 480 && q.drawn > 0; }));
        XClearArea(peer, win, 0, 0, 0, 0, True);
        XSync(peer, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        s.type("TYPE 7\r");
        EXPECT_TRUE(s.expect("= 7\r\n")) << s.rest();
        sendclose(peer, win);
        for (int i = 0; i < 200 && viewable(peer, win); i++) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(viewable(peer, win));
        s.type("TYPE 8\r");
        EXPECT_TRUE(s.expect("= 8\r\n")) << s.rest();
        s.type("EXIT\r");
        EXPECT_EQ(s.waitexit(), 0);
        std::string out = s.output();
        EXPECT_EQ(out.find("illegal 3D view-control command"), std::string::npos) << out;
        // one ">> " for VIEW W5 and one after each of its two command lines
        size_t prompts = 0;
        for (size_t at = out.find(">> "); at != std::string::npos; at = out.find(">> ", at + 1)) prompts++;
        EXPECT_EQ(prompts, 3u) << out;
    }
    XCloseDisplay(peer);
    tavotest::stopxvfb();
}
