// Putting the devices back as a run starts: after a run that used the
// screen, the mouse and the printer, the next run finds each as the first
// run did.
#include "trazio/devices/drivers.h"

#include <gtest/gtest.h>

#include <string>

#include "devfixture.h"
#include "trazio/core/device.h"
#include "trazio/devices/events.h"
#include "trazio/devices/ljdriver.h"
#include "trazio/devices/platform.h"
#include "trazio/devices/screen.h"

using namespace trazio;

namespace {

using ResetDevices = devtest::devicecase;

}  // namespace

TEST_F(ResetDevices, ANewRunFindsTheDevicesAsTheFirstDid) {
    devtest::setup();
    // the first run: the screen with the mouse, the pointer moved and XOR
    // drawing, finished with its window kept; a printer file in line mode 0
    // with a font defined
    ASSERT_NE(devtest::opendevice("MACD", ""), nullptr);
    ASSERT_EQ(DDEVINI("MOUSE"), 1);
    pfwarp(30, 40);
    gsetpixelopJx(PFXOR);
    DFINISH(1);
    ASSERT_NE(devtest::opendevice("LJ2L", devtest::scratch("first.lj")), nullptr);
    hp3sw = 0;
    EXPECT_EQ(shpbfont(277, 12, 10, 0, 0, 4), -13);
    DFINISH(0);

    resetdevicesJx();
    EXPECT_EQ(pfbackend(), PFNONE);
    EXPECT_FALSE(pfhaswindow());
    EXPECT_EQ(jxmode, -1);
    EXPECT_EQ(DDEVINI("MOUSE"), -1);  // no device open: no queue is made
    EXPECT_EQ(hp3sw, 1);
    EXPECT_EQ(shpbfont(277, 12, 10, 0, 0, 5), -13);  // the first free row again
    // the first file of the new run returns the printer to PCL
    std::string second = devtest::scratch("second.lj");
    ASSERT_NE(devtest::opendevice("LJ2L", second), nullptr);
    DFINISH(0);
    EXPECT_EQ(devtest::contents(second).rfind("\x1b%0A", 0), 0u);
    // the window system opens as the first time: the pointer at the origin,
    // pixels copied
    ASSERT_EQ(pfopen(), PFHEADLESS);
    ASSERT_TRUE(pfwindow(0, 0, 4, 4));
    int x = -1, y = -1, b = -1;
    ASSERT_TRUE(pfpointer(&x, &y, &b));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(b, 0);
    pfcolor(0x123);
    pfpixel(1, 1);
    pfpixel(1, 1);
    EXPECT_EQ(pfgetpixel(1, 1), 0x123);
}
