// WREAD with scripted mouse events on the headless screen: clicks read as
// world coordinates, Escape and the end of the events ending early, tracing
// while the button is down, the argument checks, and the screen afterwards.
// The events are queued once WREAD waits (through the interrupt poll its
// wait makes), as a user's clicks would arrive then.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "console/lineedit.h"
#include "core/exitsig.h"
#include "core/hooks.h"
#include "core/settings.h"
#include "core/symtab.h"
#include "graphs/views/graphs.h"
#include "graphs/views/wread.h"
#include "testenv.h"
#include "trazio/core/trazio.h"
#include "trazio/devices/platform.h"

using namespace tavo;
using trazio::pfevent;

namespace {

std::vector<pfevent> script;  // the events given to the next WREAD

// Queues the script once a WREAD waits for its events.
void injectwhenreading() {
    if (!wreadpicsw) return;
    sigint_pending = 0;
    for (const pfevent &e : script) trazio::pfinject(e);
    script.clear();
}

pfevent ev(int16_t kind, int16_t x = 0, int16_t y = 0, int16_t key = 0) {
    return pfevent{kind, trazio::PFGRAPHICS, key, 0, int16_t(kind == trazio::PFMOTION ? 0 : 1), x, y, 0, 0};
}

class Wread : public ::testing::Test {
  protected:
    tavotest::keptenv env{"TAVO_GRAPHICS"};
    void SetUp() override {
        setenv("TAVO_GRAPHICS", "headless", 1);
        tavotest::workspace();
        tavotest::plaindefaultwindow();
        tavotest::feedstdin("");
        batchmode = true;
        viewsw = 0;
        sxinches = 10, syinches = 7.5, sxpixels = sypixels = 0;
        maxcoloridx = getdisplay("MACD", 0, 0);
        ASSERT_GT(maxcoloridx, 0);
        resizescreeninches(10, 7.5);
        interrupthook = injectwhenreading;
    }
    void TearDown() override {
        sigint_pending = 0;
        script.clear();
        trazio::DFINISH(0);
    }
    // Runs the statements with the events scripted for WREAD.
    std::string reading(const std::vector<pfevent> &events, const std::string &statements) {
        script = events;
        sigint_pending = 1;
        return tavotest::run(statements);
    }
};

// A pixel of the 720 by 540 window as world coordinates of the default
// window (world 0..10 over .125..875 of the screen's 1 by .75).
double worldx(int px) { return ((px + .5) / 720 - .125) / .75 * 10; }
double worldy(int py) { return ((py + .5) / 720 - .09375) / .5625 * 10; }

TEST_F(Wread, ClicksAsWorldCoordinates) {
    using namespace trazio;
    std::string out = reading({ev(PFMOTION, 200, 100), ev(PFBUTTONDOWN, 200, 100), ev(PFBUTTONUP, 200, 100),
                               ev(PFBUTTONUP, 400, 300), ev(PFMOTION, 500, 200), ev(PFBUTTONUP, 500, 200)},
                              "XAXIS\rM = WREAD(3)");
    EXPECT_EQ(out.find("Error"), std::string::npos) << out;
    std::vector<std::vector<double>> m = tavotest::rowsof("M");
    ASSERT_EQ(m.size(), 3u);
    const int clicks[3][2] = {{200, 100}, {400, 300}, {500, 200}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(m[size_t(i)][0], worldx(clicks[i][0]), .02) << i;
        EXPECT_NEAR(m[size_t(i)][1], worldy(clicks[i][1]), .02) << i;
    }
    // no windows were shown before: the screen is closed again
    EXPECT_EQ(viewsw, 0);
    // a click where the last WREAD's last click was is read there, not at
    // the image's centre where the pointer starts
    reading({ev(PFBUTTONUP, 500, 200)}, "M = WREAD(1)");
    m = tavotest::rowsof("M");
    ASSERT_EQ(m.size(), 1u);
    EXPECT_NEAR(m[0][0], worldx(500), .02);
}

// Escape after one click gives one row; Escape at once, or no events at
// all, none.
TEST_F(Wread, EndedEarly) {
    using namespace trazio;
    reading({ev(PFBUTTONUP, 300, 300), ev(PFKEYUP, 0, 0, 27), ev(PFBUTTONUP, 310, 310)}, "M = WREAD(3)");
    EXPECT_EQ(tavotest::rowsof("M").size(), 1u);
    reading({ev(PFKEYUP, 0, 0, 27)}, "M = WREAD(3, W, 1)");
    EXPECT_EQ(tavotest::rowsof("M").size(), 0u);
    std::string out = reading({}, "M = WREAD(3)\rTYPE NCOLS(M), NROWS(M)");
    EXPECT_NE(out.find("= 2"), std::string::npos) << out;
    EXPECT_NE(out.find("= 0"), std::string::npos) << out;
}

// Tracing (option 2): a point at every move while the button is down, none
// before it went down or after it came up.
TEST_F(Wread, TracingWhileTheButtonIsDown) {
    using namespace trazio;
    std::string out = reading({ev(PFMOTION, 100, 100), ev(PFBUTTONDOWN, 110, 100), ev(PFMOTION, 120, 110),
                               ev(PFMOTION, 130, 120), ev(PFBUTTONUP, 130, 120), ev(PFMOTION, 140, 130)},
                              "XAXIS\rM = WREAD(100, W, 2)");
    EXPECT_EQ(out.find("Error"), std::string::npos) << out;
    std::vector<std::vector<double>> m = tavotest::rowsof("M");
    ASSERT_EQ(m.size(), 3u);
    EXPECT_NEAR(m[0][0], worldx(110), .02);
    EXPECT_NEAR(m[2][1], worldy(120), .02);
    // the count ends the reading
    reading({ev(PFBUTTONDOWN, 110, 100), ev(PFMOTION, 120, 110), ev(PFMOTION, 130, 120)}, "M = WREAD(2, W, 3)");
    EXPECT_EQ(tavotest::rowsof("M").size(), 2u);
}

// With windows shown before, they are shown again afterwards.
TEST_F(Wread, WindowsShownBeforeStayShown) {
    using namespace trazio;
    reading({ev(PFBUTTONUP, 300, 300)}, "XAXIS\rVIEW\rM = WREAD(1)");
    EXPECT_EQ(viewsw, 1);
    EXPECT_EQ(tavotest::rowsof("M").size(), 1u);
}

TEST_F(Wread, Refused) {
    tavotest::expectmessages({
        {"too many rows", "M = WREAD(16001)", "WREAD: nrows exceeds 16,000 (implementation limit)"},
        {"no rows", "M = WREAD(0.5)", "WREAD: bad row argument"},
        {"not a window", "A = 1\rM = WREAD(2, A)", "WREAD"},
    });
    nographics = 1;
    tavotest::expectmessages({{"no graphics", "M = WREAD(2)", "WREAD: Graphics is not available"}});
    nographics = 0;
}

}  // namespace
