// The drawing pipeline and the primitives: current points, the planar and 3D
// roads, clipping, emission on the device and into memory, polylines, arcs,
// and fills handed to a device that fills polygons itself.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fixture.h"
#include "trazio/core/clip.h"
#include "trazio/core/pipeline.h"
#include "trazio/core/trazio.h"
#include "trazio/devices/recorder.h"

using namespace trazio;
using trazotest::recordedlines;

namespace {

// The screen device at 100 pixels per inch, 400 by 300 pixels: one view
// unit is about 400 pixels; the world window is the unit square on the view
// 0..1 by 0..0.75.
class Pipeline : public trazotest::Trazio {
protected:
    void SetUp() override {
        Trazio::SetUp();
        trazotest::openrecorded("MACD", 4, 3, 400, 300);
        DVIEWR(0, 1, 0, 0.75);
        DWINDR(0, 1, 0, 1);
    }
};

TEST_F(Pipeline, PatchScaleAtEqualResolution) {
    EXPECT_DOUBLE_EQ(vxJx, 1.0000000000001);
    EXPECT_DOUBLE_EQ(vyJx, 0.75 * 1.00000000000001);
}

TEST_F(Pipeline, CurrentPointUnderATranslation) {
    double t[16];
    DTRANSLATE(t, 10, 0, 0);
    DAPPLY(t);
    DMOVE(1, 2);
    double x, y, z;
    DENQPOS(&x, &y, &z);
    EXPECT_EQ(x, 11);
    EXPECT_EQ(y, 2);
    DWINDR(10, 20, 0, 10);
    DRDRAW(1, 0);
    DENQPOS(&x, &y, &z);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(recorded(), "draw 40 60 80 60\n");
    DRMOVE(1, 0);
    DENQPOS(&x, &y, &z);
    EXPECT_EQ(x, 13);
}

TEST_F(Pipeline, RelativeMovesWithTheTransformOff) {
    DXTRANSFORM(0);
    DMOVE3(2, 2, 2);
    DRMOVE3(1, 1, 1);
    double x, y, z;
    DENQPOS(&x, &y, &z);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(z, 3);
}

TEST_F(Pipeline, PlanarWorkSkipsThe3DRoad) {
    DBOX3(5, 6, 5, 6, 5, 6);  // excludes everything drawn here
    DCLIPSTATE(5);
    DXPROJECT(3);
    double r[16];
    const double z[3] = {0, 0, 1};
    DROTATE(r, z, 10);  // rotation about z: T2, T6, T14 stay 0
    DAPPLY(r);
    EXPECT_EQ(trans3dchkJx(), 0);
    DMOVE(0.2, 0.2);
    DDRAW(0.5, 0.5);
    EXPECT_EQ(recordedlines("draw").size(), 1u);
    // The 3D road clips it away, and the current point still moves.
    recorderclear();
    DDRAW3(0.6, 0.6, 0);
    EXPECT_EQ(recorded(), "");
}

TEST_F(Pipeline, PyramidAndDivideOnThe3DRoad) {
    DXPROJECT(3);
    DMOVE3(0, 0, -1);
    DDRAW3(0.1, 0.1, -2);  // behind the eye
    EXPECT_EQ(recorded(), "");
    double x, y, z;
    DENQPOS(&x, &y, &z);
    EXPECT_EQ(z, -2);
    // Divided by z: (0.2, 0.2, 2) is drawn at (0.1, 0.1).
    DMOVE3(0, 0, 2);
    DDRAW3(0.2, 0.2, 2);
    EXPECT_EQ(recorded(), "draw 0 0 40 30\n");
    // Without the divide, z only clips.
    recorderclear();
    DXPROJECT(1);
    DMOVE3(0, 0, 2);
    DDRAW3(0.2, 0.2, 2);
    EXPECT_EQ(recorded(), "draw 0 0 80 60\n");
}

// The relative 3D forms go where their absolute forms go, always by the 3D
// road: divided by z, and clipped behind the eye by the pyramid, the
// current point moving all the same.
TEST_F(Pipeline, Relative3DFormsTakeThe3DRoad) {
    DXPROJECT(3);
    auto drawn = [](void (*fn)()) {
        recorderclear();
        fn();
        return recorded();
    };
    const std::string line = drawn([] {
        DMOVE3(0, 0, 2);
        DDRAW3(0.2, 0.2, 2);
    });
    EXPECT_EQ(line, "draw 0 0 40 30\n");
    EXPECT_EQ(drawn([] {
                  DMOVE3(0, 0, 2);
                  DRDRAW3(0.2, 0.2, 0);
              }),
              line);
    const std::string dot = drawn([] {
        DMOVE3(0, 0, 2);
        DDOT3(0.2, 0.2, 2);
    });
    EXPECT_EQ(dot.rfind("dot ", 0), 0u);
    EXPECT_EQ(drawn([] {
                  DMOVE3(0, 0, 2);
                  DRDOT3(0.2, 0.2, 0);
              }),
              dot);
    EXPECT_EQ(drawn([] {
                  DMOVE3(0, 0, -1);
                  DRDRAW3(0.1, 0.1, -1);
                  DRDOT3(0.1, 0, 0);
              }),
              "");
    double x, y, z;
    DENQPOS(&x, &y, &z);
    EXPECT_DOUBLE_EQ(x, 0.2);
    EXPECT_DOUBLE_EQ(y, 0.1);
    EXPECT_EQ(z, -2);
}

TEST_F(Pipeline, DotsOffThePlane) {
    DXPROJECT(3);
    DBOX3(-10, 10, -10, 10, 0, 10);
    DCLIPSTATE(5);
    DWINDR(0, 2, 0, 2);
    double t[16];
    DTRANSLATE(t, 0, 0, 2);
    DAPPLY(t);
    // Outside the pyramid (x > z) but inside the box: DDOT draws it,
    // divided; DDOT3 clips it.
    DDOT(2.5, 0.2);
    EXPECT_EQ(recorded(), "dot 249 14 4095\n");  // (1.25, 0.1) truncated
    recorderclear();
    DDOT3(2.5, 0.2, 0);
    EXPECT_EQ(recorded(), "");
    // Outside the box: no dot at all.
    DTRANSLATE(t, 0, 0, 20);
    DAPPLY(t);
    DDOT(0.1, 0.1);
    EXPECT_EQ(recorded(), "");
}

TEST_F(Pipeline, PolylineEmitsOneDrawPerSegment) {
    const double pts[] = {0.1, 0.1, 0.2, 0.2, 0.3, 0.1, 0.4, 0.2};
    DMDRAW(pts, 4, 0);
    auto d = recordedlines("draw");
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0], "draw 40 30 80 60");
    EXPECT_EQ(d[1], "draw 80 60 120 30");
    // Flag 1 draws to the first point too, from the current point.
    recorderclear();
    DMDRAW(pts, 3, 1);
    EXPECT_EQ(recordedlines("draw").size(), 3u);
    EXPECT_EQ(recordedlines("draw")[0], "draw 160 60 40 30");
    // An empty polyline does nothing at all.
    recorderclear();
    DMDRAW(pts, 0, 0);
    double x, y, z;
    DENQPOS(&x, &y, &z);
    EXPECT_EQ(x, 0.3);
}

TEST_F(Pipeline, LargePolylinesAreNotCappedAt16BitCounts) {
    std::vector<double> pts;
    for (int i = 0; i < 20000; ++i) pts.insert(pts.end(), {0.5 + 0.4 * std::cos(i * 0.001), 0.5});
    DMDRAW(pts.data(), 20000, 0);
    double x, y, z;
    DENQPOS(&x, &y, &z);
    EXPECT_EQ(x, pts[2 * 19999]);
}

TEST_F(Pipeline, HiddenDrawsLeaveTheGraphicPointAndRestartWithAMove) {
    DMOVE(0.1, 0.1);
    DDRAW(0.2, 0.1);
    DMOVE(2, 2);
    DDRAW(3, 2);  // wholly outside
    EXPECT_DOUBLE_EQ(gcxJx, 0.2);
    DMOVE(0.5, 0.5);
    DDRAW(0.6, 0.5);
    auto d = recordedlines("draw");
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[1], "draw 200 150 240 150");  // from the new start, not from 0.2
    // A draw that leaves the window and comes back starts again where it
    // re-enters.
    recorderclear();
    DMOVE(0.5, 0.5);
    DDRAW(1.5, 0.5);
    DDRAW(0.8, 0.9);
    EXPECT_EQ(recordedlines("draw").size(), 2u);
}

TEST_F(Pipeline, ViewFormsWorkInViewUnits) {
    DWINDR(0, 2, 0, 1);  // twice as wide as the view
    DVMOVE(0.25, 0.25);
    DVRMOVE(0.5, 0);
    double x, y, z;
    DENQPOS(&x, &y, &z);
    EXPECT_DOUBLE_EQ(x, 1.5);
    DVRDRAW(0.25, 0);
    DVDRAW(0.5, 0.5);
    DVDOT(0.1, 0.1);
    DVRDOT(0.1, 0.1);
    EXPECT_EQ(recordedlines("draw").size(), 2u);
    EXPECT_EQ(recordedlines("dot").size(), 2u);
}

TEST_F(Pipeline, EllipticalArcs) {
    // From 350 to 10 degrees through 0: every point has x > 0.
    DEPARC(0.5, 0.5, 0.25, 0.25, 350, 10);
    auto near0 = recordedlines("draw");
    EXPECT_GT(near0.size(), 5u);
    for (const auto &l : near0) {
        double x1, y1, x2, y2;
        std::sscanf(l.c_str(), "draw %lf %lf %lf %lf", &x1, &y1, &x2, &y2);
        EXPECT_GT(x2, 200 + 0.9 * 100);
    }
    // From 10 to 350 the long way, through 180.
    recorderclear();
    DEPARC(0.5, 0.5, 0.25, 0.25, 10, 350);
    auto longway = recordedlines("draw");
    EXPECT_GT(longway.size(), 10 * near0.size());
    bool left = false;
    for (const auto &l : longway) left |= l.find("draw 100") == 0;
    EXPECT_TRUE(left);
    // Chords of about 1.27 pixels.
    EXPECT_NEAR(double(longway.size()), 340.0 / 360 * 2 * M_PI * 100 / (4 / M_PI), 10);
    // Radii 0: the zero-length chord at the start only; huge radii and
    // angles end.
    recorderclear();
    DEPARC(0.5, 0.5, 0, 0, 0, 90);
    EXPECT_LE(recordedlines("draw").size(), 1u);
    recorderclear();
    DEPARC(0.5, 0.5, 1e9, 1e9, -1e12, 1e12);
    EXPECT_LE(recordedlines("draw").size(), 200000u);
}

TEST_F(Pipeline, DrawingOnASubPatchIsOffsetIntoItsRoot) {
    patch *sub = DPATCH(screenpatchJx, 100, 50, 200, 150, 0, nullptr);
    DTOPPATCH(sub);
    DWINDR(0, 1, 0, 1);
    DMOVE(0, 0);
    DDRAW(0.5, 0);
    EXPECT_EQ(recorded(), "draw 100 50 200 50\n");
}

TEST_F(Pipeline, InactiveTargetsReceiveNothing) {
    DGET(nullptr, 0);
    DMOVE(0.1, 0.1);
    DDRAW(0.2, 0.2);
    DDOT(0.3, 0.3);
    EXPECT_EQ(recorded(), "");
    showswJx = 0;
    DGET(nullptr, 2);
    recorderclear();
    DDRAW(0.5, 0.5);
    EXPECT_EQ(recordedlines("draw").size(), 0u);
    showswJx = 1;
}

TEST_F(Pipeline, DotsInMemoryAreTruncatedAndLeaveTheCursorAlone) {
    patch *m = trazotest::memorycanvas(40, 30, 1);
    cursorcountJx = 0;
    DWINDR(0, 40, 0, 30);
    DDOT(12.7, 3.2);
    EXPECT_EQ(jxgetpixelJx(m, 12, 3), 1);
    EXPECT_EQ(trazotest::countset(m), 1);
    EXPECT_EQ(cursorcountJx, 0);
    cursorcountJx = -1;
}

TEST_F(Pipeline, DisplacementsSeenThroughThePerspective) {
    DXPROJECT(3);
    DMOVE3(1, 1, 2);
    double dx = 1, dy = 0, dz = 0;
    transprojectJx(&dx, &dy, &dz);
    EXPECT_DOUBLE_EQ(dx, 0.5);  // (1 + 1)/2 - 1/2
    // At z = 0 there is no perspective to see it through: it stays linear.
    DMOVE3(1, 1, 0);
    dx = 1, dy = 0, dz = 0;
    transprojectJx(&dx, &dy, &dz);
    EXPECT_EQ(dx, 1);
}

TEST_F(Pipeline, DeviceFillsGetPixelPointsAndTheClipWhenNeeded) {
    DFINISH(0);
    trazotest::openrecorded("PSL", 4, 3, 400, 300);
    DVIEWR(0, 1, 0, 0.75);
    DWINDR(0, 1, 0, 1);
    double tri[] = {3, 2, 0.1, 0.1, 0.9, 0.1, 0.5, 0.9};
    EXPECT_EQ(DFILLP(tri, 0, 0, 1), nullptr);
    // The colour is the foreground the driver started with: nothing to send.
    EXPECT_EQ(recorded(), "fill 3 0 0 0 40,30 360,30 200,270 clip none\n");
    recorderclear();
    double big[] = {4, 2, -1, -1, 2, -1, 2, 2, JXBREAK, 0, 0.5, 0.5};
    attachfillJx(big, 4, 0, 0, 0, 1, 1);
    EXPECT_EQ(recorded(), "fill 4 0 0 0 -400,-300 800,-300 800,600 / clip 0 0 400 300\n");
    // A memory target is filled by the library, never by the device.
    recorderclear();
    trazotest::memorycanvas(20, 20, 1);
    DWINDR(0, 1, 0, 1);
    DCOLOR(2);  // the foreground on PostScript is packed 0: black, pixel 0
    double sq[] = {4, 2, 0.2, 0.2, 0.8, 0.2, 0.8, 0.8, 0.2, 0.8};
    DFILLP(sq, 0, 0, 1);
    EXPECT_EQ(recordedlines("fill").size(), 0u);
    EXPECT_GT(trazotest::countset(toppatchJx), 30);
}

}  // namespace
