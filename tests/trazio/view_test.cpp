// World window, view rectangle, the top patch's scale and the coordinate
// conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fixture.h"
#include "trazio/core/clip.h"
#include "trazio/core/pipeline.h"
#include "trazio/core/trazio.h"
#include "trazio/devices/recorder.h"

using namespace trazio;

namespace {

// The screen is 640 by 480 pixels and its longer side counts as one view unit, so view x runs 0 to
// 1, view y runs 0 to 0.75, and one view unit is 640 pixels on both axes.
class View : public trazotest::Trazio {
protected:
    void SetUp() override {
        Trazio::SetUp();
        trazotest::openrecorded("MACD", 640.0 / 72, 480.0 / 72, 640, 480);  // 72 pixels per inch
    }
};

TEST_F(View, ZeroRangeWindowsAreWidened) {
    DWINDR(2, 2, 0, 1);
    EXPECT_EQ(wwindowJx[0], 2 - 1e-14);
    EXPECT_EQ(wwindowJx[1], 2 + 1e-14);
    // Where 1e-14 is lost in the magnitude, by one unit in the last place.
    DWINDR(1e6, 1e6, 5, 5);
    // Doubles near 1e6 lie about 1.2e-10 apart, so 1e-14 vanishes there; near 5 they lie about
    // 9e-16 apart and it survives.
    EXPECT_LT(wwindowJx[0], wwindowJx[1]);
    EXPECT_LT(wwindowJx[2], wwindowJx[3]);
    // A window of zero width would make this scale a division by zero.
    EXPECT_TRUE(std::isfinite(dvxdwxJx));
}

TEST_F(View, EmptyOrInvertedViewsAreIgnored) {
    DVIEWR(0.1, 0.9, 0.1, 0.6);
    DVIEWR(0.5, 0.5, 0, 1);
    DVIEWR(0.6, 0.4, 0, 1);
    double x0, x1, y0, y1;
    DENQV(&x0, &x1, &y0, &y1);
    EXPECT_EQ(x0, 0.1);
    EXPECT_EQ(x1, 0.9);
}

TEST_F(View, ScaleFactorsAndViewToWorld) {
    DVIEWR(0, 1, 0, 0.75);
    DWINDR(0, 10, 0, 10);
    // View size over world size: 1 / 10 across and 0.75 / 10 up.
    EXPECT_DOUBLE_EQ(DWXINV(), 0.1);
    EXPECT_DOUBLE_EQ(DWYINV(), 0.075);
    double x, y;
    DCVTOW(0.5, 0.375, &x, &y);
    EXPECT_DOUBLE_EQ(x, 5);
    EXPECT_DOUBLE_EQ(y, 5);
}

TEST_F(View, TopPatchScale) {
    EXPECT_NEAR(DVINS(), 640.0 / 72, 1e-12);
    EXPECT_NEAR(DVINXP(), 640, 1e-9);
    EXPECT_NEAR(DVINYP(), 640, 1e-9);
    double px, py;
    // Pixel coordinates refer to pixel centres, hence the half pixel taken off: 1 * 640 - 0.5 and
    // 0.75 * 640 - 0.5. DCPTOV must add it back for the round trip to close.
    DCVTOP(1, 0.75, &px, &py);
    EXPECT_NEAR(px, 639.5, 1e-9);
    EXPECT_NEAR(py, 479.5, 1e-9);
    double vx, vy;
    DCPTOV(px, py, &vx, &vy);
    EXPECT_NEAR(vx, 1, 1e-15);
    EXPECT_NEAR(vy, 0.75, 1e-15);
    // The extent's two factors differ, so the far edges map just inside.
    EXPECT_DOUBLE_EQ(vxJx, 1.0000000000001);
    EXPECT_NEAR(vyJx, 0.75 * 1.00000000000001, 1e-15);
    // Staying under 640 means that truncating the far edge gives column 639, the last one.
    EXPECT_LT(vxJx * vpconvxJx, 640);
}

TEST_F(View, TallPatchesMeasureTheirHeightAsOne) {
    // At 300 by 400 the height is the longer side, so the width becomes 300 / 400 = 0.75 and both
    // axes scale by 400.
    patch *p = DPATCH(nullptr, 0, 0, 300, 400, 1, nullptr);
    DTOPPATCH(p);
    EXPECT_DOUBLE_EQ(vyJx, 1.00000000000001);
    EXPECT_NEAR(vxJx, 0.75 * 1.0000000000001, 1e-15);
    EXPECT_NEAR(DVINYP(), 400, 1e-9);
    EXPECT_NEAR(DVINXP(), 400, 1e-9);
    // The view becomes the whole patch.
    EXPECT_EQ(viewrectJx[1], vxJx);
    EXPECT_EQ(viewrectJx[3], vyJx);
}

TEST_F(View, WorldToViewDividesByTransformedZ) {
    DVIEWR(0, 1, 0, 0.75);
    DWINDR(0, 1, 0, 0.75);
    DXPROJECT(0);
    double m[16];
    DTRANSLATE(m, 0, 0, 2);
    DAPPLY(m);
    double vx, vy;
    // Window and view coincide, so only the division shows: z moves from 0 to 2 and 0.5 / 2 =
    // 0.25, even with projection off.
    DCWTOV(0.5, 0.5, 0, &vx, &vy);
    EXPECT_DOUBLE_EQ(vx, 0.25);
    EXPECT_DOUBLE_EQ(vy, 0.25);
}

TEST_F(View, InchesRoundTrip) {
    DVIEWR(0.1, 0.9, 0.05, 0.7);
    DWINDR(-3, 7, 2, 12);
    double sx, sy, x, y;
    DCWTOS(1.5, 4.25, 99, &sx, &sy);
    DCSTOW(sx, sy, &x, &y);
    EXPECT_NEAR(x, 1.5, 1e-13);
    EXPECT_NEAR(y, 4.25, 1e-13);
    // World 1.5 is 4.5 from the left edge, at 0.8 / 10 = 0.08 view units each: view 0.46, then
    // inches. The z of 99 has no part in it.
    EXPECT_NEAR(sx, 640.0 / 72 * (0.1 + 4.5 * 0.08), 1e-12);
}

TEST_F(View, StacksRestoreThroughTheSetters) {
    DWINDR(0, 5, -2, 3);
    double x0, x1, y0, y1;
    DENQW(&x0, &x1, &y0, &y1);
    EXPECT_EQ((std::vector<double>{x0, x1, y0, y1}), (std::vector<double>{0, 5, -2, 3}));
    DPUSHW();
    DWINDR(0, 1, 0, 1);
    DPOPW();
    EXPECT_EQ(wwindowJx[1], 5);
    DPOPW();  // empty: nothing
    EXPECT_EQ(wwindowJx[1], 5);
    // Leaves an entry for the flush to discard; the flush also resets the window to -1..1.
    DPUSHW();
    DFLUSHW();
    EXPECT_EQ(wstacktopJx, nullptr);
    DENQW(&x0, &x1, &y0, &y1);
    EXPECT_EQ((std::vector<double>{x0, x1, y0, y1}), (std::vector<double>{-1, 1, -1, 1}));
    DVIEWR(0.2, 0.4, 0.2, 0.4);
    DPUSHV();
    DVIEWR(0, 1, 0, 0.75);
    DPOPV();
    EXPECT_EQ(viewrectJx[0], 0.2);
    EXPECT_NEAR(clipwJx[1], 0.4, 1e-14);  // the clip window follows
    DFLUSHV();
    EXPECT_EQ(viewrectJx[1], 0.5);
}

TEST_F(View, WindowChangesKeepTheDrawingPlace) {
    DVIEWR(0, 1, 0, 0.75);
    DWINDR(0, 10, 0, 10);
    DMOVE(5, 5);
    DDRAW(6, 5);  // the graphic current point is now (6, 5)
    DWINDR(0, 20, 0, 20);
    // The point stays at view x 0.6, which in the new window is 0.6 * 20.
    EXPECT_DOUBLE_EQ(gcxJx, 12);
    // The next draw from (12, 10) starts where the last one ended: no move.
    recorderclear();
    DMOVE(12, 10);
    DDRAW(14, 10);
    EXPECT_EQ(trazotest::recordedlines("draw").size(), 1u);
    EXPECT_EQ(recorded(), "draw 384 240 448 240\n");
}

TEST_F(View, ProjectionSwitches) {
    EXPECT_EQ(DXPROJECT(3), 3);
    EXPECT_EQ(pyrclipswJx, 1);
    EXPECT_TRUE(perdivzswJx);
    DXPROJECT(0);
    EXPECT_EQ(pyrclipswJx, 0);
    EXPECT_FALSE(perdivzswJx);
    DMOVE3(1, 2, 3);
    double x, y, z;
    DENQPOS(&x, &y, &z);
    // With projection off, z is still kept in the current position.
    EXPECT_EQ(z, 3);
}

}  // namespace
