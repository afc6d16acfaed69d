// TRAZIO move, draw and dot primitives, polylines and elliptical arcs.
#include "trazio/core/primitives.h"

#include <cmath>

#include "trazio/core/clip.h"
#include "trazio/core/clipbox.h"
#include "trazio/core/pipeline.h"
#include "trazio/core/view.h"

namespace trazio {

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

enum verb { MOVE, DRAW, DOT };

// A verb at the transformed point (x, y, z); road3d forces the 3D road.
static void act(verb v, double x, double y, double z, bool road3d) {
    if (v == MOVE)
        moveto(x, y, z);
    else if (v == DRAW)
        lineto(x, y, z, road3d);
    else
        dotat(x, y, z, road3d);
}

// A verb at T(x, y, z), or at the current point plus L(d).
static void absolute(verb v, double x, double y, double z, bool road3d) {
    transfomrJx(&x, &y, &z);
    act(v, x, y, z, road3d);
}
static void relative(verb v, double dx, double dy, double dz, bool road3d) {
    rtransfomrJx(&dx, &dy, &dz);
    act(v, wxJx + dx, wyJx + dy, wzJx + dz, road3d);
}

void DMOVE(double x, double y) { absolute(MOVE, x, y, 0, false); }
void DRMOVE(double dx, double dy) { relative(MOVE, dx, dy, 0, false); }
void DDRAW(double x, double y) { absolute(DRAW, x, y, 0, false); }
void DRDRAW(double dx, double dy) { relative(DRAW, dx, dy, 0, false); }
void DDOT(double x, double y) { absolute(DOT, x, y, 0, false); }
void DRDOT(double dx, double dy) { relative(DOT, dx, dy, 0, false); }
void DMOVE3(double x, double y, double z) { absolute(MOVE, x, y, z, true); }
void DRMOVE3(double dx, double dy, double dz) { relative(MOVE, dx, dy, dz, true); }
void DDRAW3(double x, double y, double z) { absolute(DRAW, x, y, z, true); }
void DRDRAW3(double dx, double dy, double dz) { relative(DRAW, dx, dy, dz, true); }
void DDOT3(double x, double y, double z) { absolute(DOT, x, y, z, true); }
void DRDOT3(double dx, double dy, double dz) { relative(DOT, dx, dy, dz, true); }

void DVMOVE(double u, double v) { DMOVE(worldx(u), worldy(v)); }
void DVRMOVE(double du, double dv) { DRMOVE(du * dwxdvxJx, dv * dwydvyJx); }
void DVDRAW(double u, double v) { DDRAW(worldx(u), worldy(v)); }
void DVRDRAW(double du, double dv) { DRDRAW(du * dwxdvxJx, dv * dwydvyJx); }
void DVDOT(double u, double v) { DDOT(worldx(u), worldy(v)); }
void DVRDOT(double du, double dv) { DRDOT(du * dwxdvxJx, dv * dwydvyJx); }

// Points of dim coordinates one after another; an empty polyline draws
// nothing and leaves the current point alone.
static void polyline(const double *p, int32_t n, int16_t flag, int dim) {
    for (int32_t k = 0; k < n; ++k, p += dim)
        absolute(k == 0 && flag == 0 ? MOVE : DRAW, p[0], p[1], dim == 3 ? p[2] : 0, dim == 3);
}

void DMDRAW(const double *points, int32_t n, int16_t flag) { polyline(points, n, flag, 2); }
void DMDRAW3(const double *points, int32_t n, int16_t flag) { polyline(points, n, flag, 3); }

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
