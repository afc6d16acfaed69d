// TRAZIO move, draw and dot primitives, polylines and elliptical arcs.
#include "trazio/core/primitives.h"

#include <cmath>

#include "trazio/core/clip.h"
#include "trazio/core/clipbox.h"
#include "trazio/core/pipeline.h"
#include "trazio/core/view.h"

namespace trazio {

// The new current point of an absolute operation: T(x, y, z).
static void absolute(double &x, double &y, double &z) { transfomrJx(&x, &y, &z); }
// The new current point of a relative operation: current + L(d).
static void relative(double &x, double &y, double &z) {
    rtransfomrJx(&x, &y, &z);
    x += wxJx;
    y += wyJx;
    z += wzJx;
}

static void moveto(double x, double y, double z) { wxJx = x, wyJx = y, wzJx = z; }

// A line from the current point to the transformed point e. Planar work
// (both ends at z = 0, unless the 3D road is forced) goes straight to the 2D
// stage; the 3D road clips copies of the ends to the box and the pyramid and
// divides by z. The current point becomes e, visible or not.
static void lineto(double ex, double ey, double ez, bool road3d) {
    if (!road3d && ez == 0 && wzJx == 0) {
        draw2dJx(ex, ey, wxJx, wyJx);
        moveto(ex, ey, 0);
        return;
    }
    double sx = wxJx, sy = wyJx, sz = wzJx;
    moveto(ex, ey, ez);
    if (boxclipswJx && !DBOXCLIP(&sx, &sy, &sz, &ex, &ey, &ez)) return;
    if (!pyrclipJx(&sx, &sy, &sz, &ex, &ey, &ez)) return;
    if (perdivzswJx) {
        sx /= sz, sy /= sz;
        ex /= ez, ey /= ez;
    }
    draw2dJx(ex, ey, sx, sy);
}

// A dot at the transformed point e; the 2D forms skip the pyramid clip and
// take the 2D stage at once for a point at z = 0.
static void dotat(double ex, double ey, double ez, bool road3d) {
    if (!road3d && ez == 0) {
        moveto(ex, ey, 0);
        dot2dJx(ex, ey);
        return;
    }
    moveto(ex, ey, ez);
    double x2 = ex, y2 = ey, z2 = ez;
    if (boxclipswJx && !DBOXCLIP(&ex, &ey, &ez, &x2, &y2, &z2)) return;
    if (road3d && !pyrclipJx(&ex, &ey, &ez, &x2, &y2, &z2)) return;
    if (perdivzswJx) ex /= ez, ey /= ez;
    dot2dJx(ex, ey);
}

void DMOVE(double x, double y) {
    double z = 0;
    absolute(x, y, z);
    moveto(x, y, z);
}
void DRMOVE(double dx, double dy) {
    double dz = 0;
    relative(dx, dy, dz);
    moveto(dx, dy, dz);
}
void DDRAW(double x, double y) {
    double z = 0;
    absolute(x, y, z);
    lineto(x, y, z, false);
}
void DRDRAW(double dx, double dy) {
    double dz = 0;
    relative(dx, dy, dz);
    lineto(dx, dy, dz, false);
}
void DDOT(double x, double y) {
    double z = 0;
    absolute(x, y, z);
    dotat(x, y, z, false);
}
void DRDOT(double dx, double dy) {
    double dz = 0;
    relative(dx, dy, dz);
    dotat(dx, dy, dz, false);
}
void DMOVE3(double x, double y, double z) {
    absolute(x, y, z);
    moveto(x, y, z);
}
void DRMOVE3(double dx, double dy, double dz) {
    relative(dx, dy, dz);
    moveto(dx, dy, dz);
}
void DDRAW3(double x, double y, double z) {
    absolute(x, y, z);
    lineto(x, y, z, true);
}
void DRDRAW3(double dx, double dy, double dz) {
    relative(dx, dy, dz);
    lineto(dx, dy, dz, true);
}
void DDOT3(double x, double y, double z) {
    absolute(x, y, z);
    dotat(x, y, z, true);
}
void DRDOT3(double dx, double dy, double dz) {
    relative(dx, dy, dz);
    dotat(dx, dy, dz, true);
}

void DVMOVE(double u, double v) { DMOVE(worldx(u), worldy(v)); }
void DVRMOVE(double du, double dv) { DRMOVE(du * dwxdvxJx, dv * dwydvyJx); }
void DVDRAW(double u, double v) { DDRAW(worldx(u), worldy(v)); }
void DVRDRAW(double du, double dv) { DRDRAW(du * dwxdvxJx, dv * dwydvyJx); }
void DVDOT(double u, double v) { DDOT(worldx(u), worldy(v)); }
void DVRDOT(double du, double dv) { DRDOT(du * dwxdvxJx, dv * dwydvyJx); }

// An empty polyline draws nothing and leaves the current point alone.
void DMDRAW(const double *points, int32_t n, int16_t flag) {
    if (n <= 0) return;
    int32_t k = 0;
    if (flag == 0) {
        DMOVE(points[0], points[1]);
        k = 1;
    }
    for (; k < n; ++k) DDRAW(points[2 * k], points[2 * k + 1]);
}

void DMDRAW3(const double *points, int32_t n, int16_t flag) {
    if (n <= 0) return;
    int32_t k = 0;
    if (flag == 0) {
        DMOVE3(points[0], points[1], points[2]);
        k = 1;
    }
    for (; k < n; ++k) DDRAW3(points[3 * k], points[3 * k + 1], points[3 * k + 2]);
}

// Chords of an arc: at most ARCCHORDS to a full turn, however large the
// radius in pixels; an arc of more than a full turn is drawn as its last
// turn, and no arc (whatever its angles) takes more than two turns' chords.
static constexpr double ARCCHORDS = 65536;
static constexpr double TWOPI = 6.283185307179586;

void DEPARC(double cx, double cy, double rx, double ry, double a0, double a1) {
    double a = a0 * 0.017453292519943295, b = a1 * 0.017453292519943295;
    if (b - a > TWOPI) a += TWOPI * std::floor((b - a) / TWOPI);
    DMOVE(cx + rx * std::cos(a), cy + ry * std::sin(a));
    double r = std::fmax(std::fabs(rx) * dvxdwxJx * vpconvxJx, std::fabs(ry) * dvydwyJx * vpconvyJx);
    double g = 4 / (3.141592653589793 * r);
    if (!(g >= TWOPI / ARCCHORDS)) g = TWOPI / ARCCHORDS;
    int32_t steps = int32_t(2 * ARCCHORDS) + 2;
    if (a > b) {
        for (; a < TWOPI && steps > 0; a += g, --steps) DDRAW(cx + rx * std::cos(a), cy + ry * std::sin(a));
        a = 0;
    }
    for (; a <= b && steps > 0; a += g, --steps) DDRAW(cx + rx * std::cos(a), cy + ry * std::sin(a));
}

}  // namespace trazio
