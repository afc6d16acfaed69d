// Camera and surface motions checked by what they must leave invariant: a
// tracked point on the view axis in front of the eye, a rotation centre in
// its place, turns that undo each other.
#include <gtest/gtest.h>

#include <cmath>

#include "core/symtab.h"
#include "graphs/graph3d.h"
#include "graphs/records.h"
#include "testenv.h"
#include "trazio/core/transform.h"

using namespace tavo;

namespace {

// A window W3 with one surface spanning 0..10, 0..5, -1..1.
int16_t window3d() {
    tavotest::workspace();
    tavotest::run("DRAW S = LIST(0, 0, 10, 10) &' LIST(0, 5, 0, 5) &' LIST(-1, 1, 1, -1)");
    return symtabfind("W3");
}

// A world point in view coordinates: R (s (p - c)).
void toview(const w3drec *v, double p[3]) {
    double R[16];
    trazio::DROTATE(R, v->rotaxis, v->rotangle);
    for (int k = 0; k < 3; ++k) p[k] = v->scale[k] * (p[k] - v->camera[k]);
    trazio::DVMULT(&p[0], &p[1], &p[2], R);
}

}  // namespace

// The reset of a window: unit box, camera one box depth beyond the far y
// side at the height of the top.
TEST(Camera3d, Reset) {
    int16_t w = window3d();
    const w3drec *v = get3dwstruc(w);
    const surfrec *s = surfof(symtabfind("S"));
    EXPECT_DOUBLE_EQ(s->scale[0], 0.1);
    EXPECT_DOUBLE_EQ(s->scale[1], 0.2);
    EXPECT_DOUBLE_EQ(s->scale[2], 0.5);
    EXPECT_DOUBLE_EQ(v->camera[0], 0.5);
    EXPECT_DOUBLE_EQ(v->camera[1], 2);
    EXPECT_DOUBLE_EQ(v->camera[2], 0.5);
    EXPECT_DOUBLE_EQ(v->floorz, -0.5);
    EXPECT_DOUBLE_EQ(v->rotangle, 105);
}

// TRACK puts its target on the view axis in front of the eye, from any
// direction (behind the camera too); the camera itself changes nothing.
TEST(Camera3d, TrackAims) {
    int16_t w = window3d();
    w3drec *v = get3dwstruc(w);
    const double targets[][3] = {{0.5, 0.5, 0}, {3, -2, 1}, {0.5, 10, 0.5}, {-4, 2, -7}};
    for (const auto &t : targets) {
        track(w, t[0], t[1], t[2]);
        double p[3] = {t[0], t[1], t[2]};
        toview(v, p);
        EXPECT_NEAR(p[0], 0, 1e-9);
        EXPECT_NEAR(p[1], 0, 1e-9);
        EXPECT_GT(p[2], 0);
    }
    double angle = v->rotangle;
    track(w, v->camera[0], v->camera[1], v->camera[2]);
    EXPECT_EQ(v->rotangle, angle);
}

// Turns about the view axes undo each other; TURN 360 brings the camera
// back; a camera move of DOLLY d goes d box depths along the view direction.
TEST(Camera3d, MotionsUndo) {
    int16_t w = window3d();
    w3drec *v = get3dwstruc(w);
    w3drec before = *v;
    pan(w, 90);
    tilt(w, 20);
    tilt(w, -20);
    pan(w, -90);
    turn(w, 360);
    double R0[16], R1[16];
    trazio::DROTATE(R0, before.rotaxis, before.rotangle);
    trazio::DROTATE(R1, v->rotaxis, v->rotangle);
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(R1[k], R0[k], 1e-12) << k;
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(v->camera[k], before.camera[k], 1e-12);
    dolly(w, 2);
    double d[3] = {v->camera[0] - before.camera[0], v->camera[1] - before.camera[1], v->camera[2] - before.camera[2]};
    // the move in view space is (0, 0, 2 times the box's z extent of 1)
    double m[3] = {d[0], d[1], d[2]};
    trazio::DVMULT(&m[0], &m[1], &m[2], R0);
    EXPECT_NEAR(m[0], 0, 1e-12);
    EXPECT_NEAR(m[1], 0, 1e-12);
    EXPECT_NEAR(m[2], 2, 1e-12);
}

// The world image of data point d of surface r: rotated after scaling,
// then translated.
static void world(const surfrec *r, const double d[3], double p[3]) {
    double M[16], R[16];
    trazio::DSCALE(M, r->scale[0], r->scale[1], r->scale[2]);
    trazio::DROTATE(R, r->rotaxis, r->rotangle);
    trazio::DMMULT(M, R);
    for (int k = 0; k < 3; ++k) p[k] = d[k];
    trazio::DVMULT(&p[0], &p[1], &p[2], M);
    for (int k = 0; k < 3; ++k) p[k] += r->translation[k];
}

static double dist(const double a[3], const double b[3]) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// A surface rotated about its own box centre, the window's box centre or
// the axes origin keeps every point's distance from that centre.
TEST(Camera3d, RotationCentres) {
    int16_t w = window3d();
    int16_t s = symtabfind("S");
    surfrec *r = surfof(s);
    w3drec *v = get3dwstruc(w);
    v->axesorigin[0] = 2;
    v->axesorigin[1] = -1;
    const double data[4][3] = {{0, 0, -1}, {0, 5, 1}, {10, 0, 1}, {10, 5, -1}};
    for (int kind : {2, 3, 4}) {
        SCOPED_TRACE(kind);
        double c[3];
        if (kind == 3) {
            for (int k = 0; k < 3; ++k) c[k] = v->axesorigin[k];
        } else {
            if (kind == 2) computewbox(w);
            box3 b = kind == 2 ? getwbox(w) : getsurfacebox(s);
            for (int k = 0; k < 3; ++k) c[k] = (b.lo[k] + b.hi[k]) / 2;
        }
        double before[4][3], after[3];
        for (int i = 0; i < 4; ++i) world(r, data[i], before[i]);
        prerotate(s, kind, 1 + kind % 3, 35);
        for (int i = 0; i < 4; ++i) {
            world(r, data[i], after);
            EXPECT_NEAR(dist(after, c), dist(before[i], c), 1e-12);
            EXPECT_GT(dist(after, before[i]), 1e-3);
        }
    }
}

// A Y rotation turns x towards +z, where an X rotation turns y towards +z.
TEST(Camera3d, YRotationTurnsTheOtherWay) {
    window3d();
    int16_t s = symtabfind("S");
    surfrec *r = surfof(s);
    double R[16];
    prerotate(s, 1, 1, 30);
    trazio::DROTATE(R, r->rotaxis, r->rotangle);
    EXPECT_NEAR(R[9], 0.5, 1e-12);  // z of the surface's y vector
    prerotate(s, 1, 1, -30);
    prerotate(s, 1, 2, 30);
    trazio::DROTATE(R, r->rotaxis, r->rotangle);
    EXPECT_NEAR(R[8], 0.5, 1e-12);  // z of the surface's x vector
}
