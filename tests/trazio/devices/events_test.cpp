// The input-event queue of the mouse, fed by window-system events injected
// into the headless back end.
#include "trazio/devices/events.h"

#include <gtest/gtest.h>

#include "devfixture.h"
#include "trazio/core/device.h"
#include "trazio/core/display.h"
#include "trazio/core/view.h"
#include "trazio/devices/platform.h"

using namespace trazio;
using devtest::libraryerror;

namespace {

// The cases built on this start with the MACD screen open and the mouse queue made, but with no
// event type wanted yet, so a case that expects events calls DQEV first.
class Mouse : public devtest::devicecase {
  protected:
    void SetUp() override {
        devicecase::SetUp();
        devtest::setup();
        // The device has to be open before DDEVINI, which returns -1 without one. If an ASSERT
        // fails here, gtest skips the body of the case.
        ASSERT_NE(devtest::opendevice("MACD", ""), nullptr);
        ASSERT_EQ(DDEVINI("MOUSE"), 1);
    }
    // An injected event stays with the window system until a queue call such as take(0) fetches
    // it, so the cases poll before they count with DQLENGTH.
    static void press(int x, int y) { pfinject(pfevent{PFBUTTONDOWN, PFGRAPHICS, 0, 0, 1, int16_t(x), int16_t(y), 0, 0}); }
    static void release(int x, int y) { pfinject(pfevent{PFBUTTONUP, PFGRAPHICS, 0, 0, 1, int16_t(x), int16_t(y), 0, 0}); }
    // Asks without waiting (last argument 0). The result is the type of the event taken, 1 for a
    // position, 2 for a press, 4 for a release, or 0 if the queue has none of the mask. Types add
    // up, so 6 takes either button event. A negative mask takes the newest match, and mask 0 takes
    // nothing but still polls.
    static int16_t take(int16_t mask, double *x = nullptr, double *y = nullptr, int16_t *button = nullptr) {
        int16_t dev, b;
        double vx, vy;
        int16_t t = DGETEV(&dev, &vx, &vy, &b, 0, mask, 0);
        if (x) *x = vx;
        if (y) *y = vy;
        if (button) *button = b;
        return t;
    }
};

using MouseStart = devtest::devicecase;

}  // namespace

// Uses the plain fixture, because Mouse would already have opened the device and the -1 could not
// be seen.
TEST_F(MouseStart, NeedsAnOpenDeviceAndTheMouse) {
    devtest::setup();
    EXPECT_EQ(DDEVINI("MOUSE"), -1);
    EXPECT_EQ(DQLENGTH(-1, nullptr), 0);
    ASSERT_NE(devtest::opendevice("MACD", ""), nullptr);
    EXPECT_EQ(DDEVINI("TABLET"), -2);
    EXPECT_EQ(DDEVINI("MOUSE"), 1);
    DFINISH(1);
}

TEST_F(Mouse, WithTheMaskOffNothingIsQueuedAndNothingWaits) {
    // DQEV has not been called, so the poll in take drops this press instead of queueing it.
    press(10, 10);
    EXPECT_EQ(take(6), 0);
    int16_t dev, b;
    double x, y;
    // a waiting call while no event can come returns at once
    EXPECT_EQ(DGETEV(&dev, &x, &y, &b, 0, 6, 1), 0);
    EXPECT_EQ(DQLENGTH(-1, nullptr), 0);
}

TEST_F(Mouse, ButtonEventsComeOldestFirstInViewCoordinates) {
    DQEV(1, 6, 0, 0, 0);
    press(10, 20);
    release(11, 20);
    press(30, 40);
    double x, y;
    int16_t button;
    EXPECT_EQ(take(2, &x, &y, &button), 2);
    double vx, vy;
    DCPTOV(10, 20, &vx, &vy);
    EXPECT_DOUBLE_EQ(x, vx);
    EXPECT_DOUBLE_EQ(y, vy);
    EXPECT_EQ(button, 1);
    // The release at 11,20 is now the oldest event left, ahead of the press at 30,40, and it
    // reports button 0.
    EXPECT_EQ(take(6, nullptr, nullptr, &button), 4);
    EXPECT_EQ(button, 0);
    EXPECT_EQ(take(2), 2);
    EXPECT_EQ(take(6), 0);
}

TEST_F(Mouse, ANegativeMaskTakesTheNewest) {
    DQEV(1, 6, 0, 0, 0);
    press(1, 1);
    press(2, 2);
    release(3, 3);
    double x, y, vx, vy;
    // Mask 3 is positions and presses, so the newer release at 3,3 is passed over. The press at
    // 1,1 and that release remain, hence the length of 2 below.
    EXPECT_EQ(take(-3, &x, &y), 2);  // the newest press
    DCPTOV(2, 2, &vx, &vy);
    EXPECT_DOUBLE_EQ(x, vx);
    int16_t dev, b;
    EXPECT_EQ(DLOOKEV(&dev, &x, &y, &b, 0, 6, 0), 0);  // looking leaves it
    EXPECT_EQ(dev, 1);
    EXPECT_EQ(DQLENGTH(-1, nullptr), 2);
}

TEST_F(Mouse, PositionsAreQueuedOncePerPlace) {
    DQEV(1, 1, 0, 0, 0);
    // Moving the pointer injects no event; the next poll notices the new place and queues it.
    pfwarp(50, 60);
    EXPECT_EQ(take(0), 0);  // polls: one position event queued
    EXPECT_EQ(take(0), 0);  // the mouse has not moved: nothing more
    EXPECT_EQ(DQLENGTH(-1, nullptr), 1);
    pfwarp(51, 60);
    EXPECT_EQ(take(0), 0);
    EXPECT_EQ(DQLENGTH(-1, nullptr), 2);
    EXPECT_EQ(take(1), 1);
}

TEST_F(Mouse, AFullQueueLosesAPositionEventFirst) {
    DQEV(1, 7, 0, 0, 0);
    pfwarp(5, 5);
    EXPECT_EQ(take(0), 0);  // one position event
    DQEV(1, 6, 0, 0, 0);    // and from now on button events only
    // 99 presses and the one position event fill the queue to its 100 places.
    for (int i = 0; i < 99; i++) press(i, 1);
    EXPECT_EQ(take(0), 0);
    EXPECT_EQ(DQLENGTH(-1, nullptr), 100);
    press(200, 1);
    EXPECT_EQ(take(0), 0);
    EXPECT_EQ(DQLENGTH(-1, nullptr), 100);
    EXPECT_EQ(take(1), 0);  // the position event went
    // without one the newest event is replaced
    press(300, 1);
    EXPECT_EQ(take(0), 0);
    double x, y, vx, vy;
    // The press at 300 took the place of the one at 200, the newest until then.
    EXPECT_EQ(take(-3, &x, &y), 2);
    DCPTOV(300, 1, &vx, &vy);
    EXPECT_DOUBLE_EQ(x, vx);
}

TEST_F(Mouse, TheQueueCanBeShortenedKeepingTheOldest) {
    DQEV(1, 6, 0, 0, 0);
    for (int i = 0; i < 15; i++) press(i, 0);
    EXPECT_EQ(take(0), 0);
    // Presses at x 0 to 14 cut to 10 leave x 0 to 9, so the newest is then at 9. A length of -1
    // only asks.
    EXPECT_EQ(DQLENGTH(10, nullptr), 10);
    EXPECT_EQ(DQLENGTH(-1, nullptr), 10);
    double x, y, vx, vy;
    EXPECT_EQ(take(-3, &x, &y), 2);
    DCPTOV(9, 0, &vx, &vy);
    EXPECT_DOUBLE_EQ(x, vx);
}

TEST_F(Mouse, MaskOperationsAndFlushes) {
    EXPECT_EQ(DQEV(1, 2, 0, 0, 0), 0);
    press(1, 1);
    press(2, 2);
    press(3, 3);
    EXPECT_EQ(take(0), 0);
    EXPECT_EQ(DQEV(1, 4, 2, 0, 0), 0);  // add releases
    release(4, 4);
    EXPECT_EQ(take(0), 0);
    EXPECT_EQ(DQLENGTH(-1, nullptr), 4);
    // Three presses go down to one, and the result 2 is the number flushed. With the release that
    // leaves 1 + 1 = 2 events.
    EXPECT_EQ(DQEV(1, 2, 3, 3, 1), 2);  // remove presses; flush them down to one
    EXPECT_EQ(DQLENGTH(-1, nullptr), 2);
    press(5, 5);
    EXPECT_EQ(take(0), 0);
    EXPECT_EQ(DQLENGTH(-1, nullptr), 2);  // presses are no longer wanted
    for (auto [op, flush, message] : {std::tuple{7, 0, "Illegal DQEV Op value"}, {0, 9, "Illegal DQEV Flush Op value"}}) {
        try {
            DQEV(1, 2, int16_t(op), int16_t(flush), 0);
            ADD_FAILURE() << message;
        } catch (const libraryerror &e) {
            EXPECT_EQ(e.message, message);
        }
    }
    try {
        DQEV(2, 2, 0, 0, 0);
        ADD_FAILURE() << "device 2";
    } catch (const libraryerror &e) {
        EXPECT_EQ(e.message, "illegal input device found");
    }
}

TEST_F(Mouse, TheCursorIsPlacedAndHidden) {
    DCURSOR(1, 0.25, 0.25);
    int x, y, b;
    ASSERT_TRUE(pfpointer(&x, &y, &b));
    double px, py;
    DCVTOP(0.25, 0.25, &px, &py);
    // DCVTOP gives a fractional pixel; adding 0.5 before the truncation rounds it to the nearest
    // one.
    EXPECT_EQ(x, int(px + 0.5));
    EXPECT_EQ(y, int(py + 0.5));
    DCURSOR(1, -5, 99);  // clamped to the device
    pfpointer(&x, &y, &b);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, distblJx.ypixels - 1);
    DHIDEC(1, 1);
    EXPECT_EQ(cursorcountJx, 0);
    DHIDEC(1, 0);
    // Hiding lowers the count by one, from 0 to -1.
    EXPECT_EQ(cursorcountJx, -1);
}

TEST_F(Mouse, WindowEventsStayForTheConsole) {
    DQEV(1, 6, 0, 0, 0);
    // The close event comes before the press, so the mouse poll has to pass over it to reach the
    // press and still leave it for pfnextevent.
    pfinject(pfevent{PFCLOSE, PFGRAPHICS, 0, 0, 0, 0, 0, 0, 0});
    press(1, 1);
    EXPECT_EQ(take(2), 2);
    pfevent ev;
    ASSERT_TRUE(pfnextevent(&ev));
    EXPECT_EQ(ev.kind, PFCLOSE);
}
