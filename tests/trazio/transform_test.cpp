// The four-by-four transform: its switch and mark, composition, the stack,
// and the matrix functions checked against their defining identities.
#include <gtest/gtest.h>

#include <cmath>

#include "fixture.h"
#include "trazio/core/pipeline.h"
#include "trazio/core/trazio.h"

using namespace trazio;

namespace {

class Transform : public trazotest::Trazio {
protected:
    void SetUp() override {
        Trazio::SetUp();
        trazotest::openrecorded("MACD");
    }
};

void apply(const double *m, double p[3]) { DVMULT(&p[0], &p[1], &p[2], m); }

void expectmatrix(const double *a, const double *b, double tol) {
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(a[k], b[k], tol) << "element " << k;
}

const double I[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

TEST_F(Transform, SwitchFollowsTheMatrix) {
    DIDENT();
    DXTRANSFORM(1);
    EXPECT_EQ(transformswJx, -1);
    double m[16];
    DTRANSLATE(m, 1, 0, 0);
    DAPPLY(m);
    EXPECT_EQ(transformswJx, 1);
    DXTRANSFORM(1);
    EXPECT_EQ(transformswJx, 1);
    // The bottom row is never used on points, but it is part of the test.
    double b[16];
    std::copy(I, I + 16, b);
    b[3] = 0.5;
    DAPPLY(b);
    DXTRANSFORM(1);
    EXPECT_EQ(transformswJx, 1);
}

TEST_F(Transform, SwitchedOffTransformLeavesPointsAlone) {
    DXTRANSFORM(0);
    double m[16];
    DSCALE(m, 2, 2, 2);
    DAPPLY(m);
    DLCOMPOSE(m);
    DRCOMPOSE(m);
    DPUSHT();
    DPOPT();
    EXPECT_EQ(transformswJx, 0);
    double x = 1, y = 1, z = 1;
    transfomrJx(&x, &y, &z);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(tTransJx[0], 8);
    DIDENT();
    EXPECT_EQ(transformswJx, 0);
    EXPECT_EQ(tTransJx[0], 1);
}

TEST_F(Transform, IdentityAlreadyMarkedSetsNoMark) {
    DIDENT();
    flushcacheswJx = 0;
    DIDENT();
    EXPECT_EQ(flushcacheswJx, 0);
    double m[16];
    DSCALE(m, 2, 1, 1);
    DAPPLY(m);
    flushcacheswJx = 0;
    DPUSHT();
    double out[16];
    DENQT(out);
    EXPECT_EQ(flushcacheswJx, 0);
    DIDENT();
    EXPECT_EQ(flushcacheswJx, 1);
    EXPECT_EQ(transformswJx, -1);
}

TEST_F(Transform, CompositionOrder) {
    double s[16], t[16];
    DSCALE(s, 2, 2, 2);
    DTRANSLATE(t, 1, 0, 0);
    // Left: the factor acts first.
    DAPPLY(t);
    DLCOMPOSE(s);
    double p[3] = {1, 0, 0};
    transfomrJx(&p[0], &p[1], &p[2]);
    EXPECT_EQ(p[0], 3);  // scaled to 2, then moved by 1
    // Right: the factor acts last.
    DAPPLY(t);
    DRCOMPOSE(s);
    double q[3] = {1, 0, 0};
    transfomrJx(&q[0], &q[1], &q[2]);
    EXPECT_EQ(q[0], 4);  // moved to 2, then scaled
    // The factor may be a copy of the current transform itself.
    double cur[16];
    DENQT(cur);
    DLCOMPOSE(tTransJx);
    double r[3] = {0, 0, 0};
    transfomrJx(&r[0], &r[1], &r[2]);
    EXPECT_EQ(r[0], 6);  // (0+1)*2 -> 2, again (2+1)*2
}

TEST_F(Transform, StackRestoresInReverseOrder) {
    double a[16], b[16];
    DTRANSLATE(a, 1, 2, 3);
    DSCALE(b, 5, 5, 5);
    DAPPLY(a);
    DPUSHT();
    DAPPLY(b);
    DPUSHT();
    DIDENT();
    DPOPT();
    EXPECT_EQ(tTransJx[0], 5);
    EXPECT_EQ(transformswJx, 1);
    DPOPT();
    EXPECT_EQ(tTransJx[12], 1);
    DPOPT();  // empty: the identity
    expectmatrix(tTransJx, I, 0);
    DAPPLY(a);
    DPUSHT();
    DFLUSHT();
    EXPECT_EQ(tstacktopJx, nullptr);
    expectmatrix(tTransJx, I, 0);
}

TEST_F(Transform, Rotations) {
    double m[16];
    const double zero[3] = {0, 0, 0}, z2[3] = {0, 0, 2};
    DROTATE(m, zero, 45);
    expectmatrix(m, I, 0);
    DROTATE(m, z2, 90);
    double p[3] = {1, 0, 0};
    apply(m, p);
    EXPECT_NEAR(p[0], 0, 1e-15);
    EXPECT_NEAR(p[1], -1, 1e-15);
    // The axis and angle come back for every rotation short of a half turn.
    const double axes[][3] = {{1, 2, 3}, {0, 1, 0}, {-1, 0.5, 0.25}};
    for (const auto &axis : axes)
        for (double deg : {1.0, 30.0, 90.0, 179.0}) {
            SCOPED_TRACE(deg);
            DROTATE(m, axis, deg);
            double back[3], ang;
            DIROTATE(m, back, &ang);
            double len = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
            EXPECT_NEAR(ang, deg, 1e-9);
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], axis[i] / len, 1e-9);
            // A rotation keeps lengths.
            double q[3] = {0.3, -0.7, 1.1};
            apply(m, q);
            EXPECT_NEAR(std::hypot(q[0], q[1], q[2]), std::hypot(0.3, -0.7, 1.1), 1e-14);
        }
}

TEST_F(Transform, AxisOfIdentityAndHalfTurns) {
    double axis[3], ang;
    DIROTATE(I, axis, &ang);
    EXPECT_EQ(axis[0], 1);
    EXPECT_EQ(axis[1], 0);
    EXPECT_EQ(ang, 0);
    double m[16];
    const double y[3] = {0, 1, 0}, d[3] = {1, 1, 0};
    DROTATE(m, y, 180);
    DIROTATE(m, axis, &ang);
    EXPECT_NEAR(ang, 180, 1e-12);
    EXPECT_NEAR(axis[1], 1, 1e-12);
    DROTATE(m, d, 180);
    DIROTATE(m, axis, &ang);
    EXPECT_NEAR(axis[0], std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(axis[1], std::sqrt(0.5), 1e-12);
    // No rotation at all (every diagonal element -1): a fixed answer.
    double bad[16] = {-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
    DIROTATE(bad, axis, &ang);
    EXPECT_EQ(axis[0], 1);
}

TEST_F(Transform, InverseUndoesTheTransform) {
    double t[16], inv[16], expect[16];
    DTRANSLATE(t, 1, 2, 3);
    EXPECT_EQ(DINVERSE(inv, t), 1);
    DTRANSLATE(expect, -1, -2, -3);
    expectmatrix(inv, expect, 1e-15);
    // A general affine matrix, inverted in place: M^-1 M = I.
    double m[16], r[16], s[16];
    const double axis[3] = {1, -2, 0.5};
    DROTATE(r, axis, 37);
    DSCALE(s, 2, 0.5, 3);
    DMMULT(r, s);
    r[12] = 4, r[13] = -1, r[14] = 2;
    std::copy(r, r + 16, m);
    DINVERSE(m, m);
    DMMULT(r, m);
    expectmatrix(r, I, 1e-14);
    // A singular block leaves the destination alone.
    double sing[16], dst[16];
    DSCALE(sing, 1, 0, 1);
    std::copy(I, I + 16, dst);
    EXPECT_EQ(DINVERSE(dst, sing), 0);
    expectmatrix(dst, I, 0);
}

// The inverse of views and surface scales at the ends of the range: blocks
// whose elements lie near 1E170 (a view of data near 1E-170) or 1E-200
// (data near 1E200), whose determinant overflows or vanishes as a product
// of three elements, are inverted: M^-1 M = I. The surface's needles were
// not drawn for want of this inverse. Rotations about an axis of such a
// size (TRACK AT a point so far from the camera) were none.
TEST_F(Transform, InverseAtTheEndsOfTheRange) {
    const double axis[3] = {1, -2, 0.5};
    for (double k : {1e170, 1e-200, 1e300, 1e-300}) {
        SCOPED_TRACE(k);
        double r[16], s[16], m[16];
        DROTATE(r, axis, 37);
        DSCALE(s, 2 * k, 0.5 * k, 3 * k);
        DMMULT(r, s);
        r[12] = 4 * k, r[13] = -1 * k, r[14] = 2;
        ASSERT_EQ(DINVERSE(m, r), 1);
        DMMULT(r, m);
        expectmatrix(r, I, 1e-14);
        // a rotation about the axis scaled by k is the rotation about it
        double a[16], b[16];
        const double scaled[3] = {axis[0] * k, axis[1] * k, axis[2] * k};
        DROTATE(a, axis, 37);
        DROTATE(b, scaled, 37);
        expectmatrix(b, a, 1e-15);
    }
}

TEST_F(Transform, MatrixFunctionsOfTheCurrentTransform) {
    double t[16];
    DTRANSLATE(t, 0, 0, 5);
    DAPPLY(t);
    DXTRANSFORM(0);
    double x = 1, y = 1, z = 1;
    DVMULT(&x, &y, &z, nullptr);  // the current transform, switch or not
    EXPECT_EQ(z, 6);
    double a[16];
    DSCALE(a, 2, 2, 2);
    DMMULT(a, nullptr);  // a then the current transform
    double p[3] = {1, 1, 1};
    apply(a, p);
    EXPECT_EQ(p[2], 7);
    double inv[16];
    DINVERSE(inv, nullptr);
    EXPECT_EQ(inv[14], -5);
}

TEST_F(Transform, Minors) {
    // di(c, r) drops column c and row r of the upper 3-by-3 block.
    double m[16] = {1, 4, 7, 0, 2, 5, 8, 0, 3, 6, 10, 0, 0, 0, 0, 1};  // rows (1 2 3)(4 5 6)(7 8 10)
    EXPECT_EQ(di(1, 1, m), 5 * 10 - 6 * 8);
    EXPECT_EQ(di(2, 1, m), 4 * 10 - 6 * 7);
    EXPECT_EQ(di(3, 3, m), 1 * 5 - 2 * 4);
}

}  // namespace
