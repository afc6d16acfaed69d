// Camera and surface motions of a 3D window: zooming, turning about the
// view's own axes, moving along them in box extents, orbiting the box,
// aiming at a point, the default camera, and rotating a surface about a
// coordinate axis. Every rotation goes through the graphics library's 4-by-4
// matrices; the view rotation is kept as an angle and a unit axis.
#include <cmath>

#include "core/mathfns.h"
#include "core/symtab.h"
#include "graphs/graph3d.h"
#include "graphs/records.h"
#include "trazio/core/transform.h"

namespace tavo {

namespace {

// Indexed by k - 1, as the callers number the axes from 1.
const double unitaxis[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

}  // namespace

void zoom(int16_t w, double a) {
    // An angle out of range, or a NaN, leaves the current one in place.
    if (a >= 0 && a <= 180) get3dwstruc(w)->viewangle = a;
}

void origin(int16_t w) {
    w3drec *v = get3dwstruc(w);
    v->viewangle = 90;
    v->rotangle = 0;
    // The axis stays a unit vector even though the angle is 0, because later motions build a
    // matrix from it.
    v->rotaxis[0] = 1;
    v->rotaxis[1] = v->rotaxis[2] = 0;
    v->camera[0] = v->camera[1] = v->camera[2] = 0;
}

void reset(int16_t w) {
    w3drec *v = get3dwstruc(w);
    // The scales go to 1 first so that the box measures the unscaled data; factors taken from an
    // already scaled box would be wrong, as they replace the scales and do not multiply them.
    setallscalevals(w, 1, 1, 1);
    computewbox(w);
    double lo[3], hi[3];
    effectivebox(w, lo, hi);
    double f[3];
    for (int k = 0; k < 3; ++k) f[k] = unitscale(lo[k], hi[k]);
    setallscalevals(w, f[0], f[1], f[2]);
    // The camera and floor below are placed from the rescaled box, so it has to be recomputed
    // first. A box of 0..1 on each axis puts the camera at 0.5, 2, 1 and the floor at 0.
    computewbox(w);
    effectivebox(w, lo, hi);
    v->viewangle = 90;
    v->scale[0] = v->scale[1] = v->scale[2] = 1;
    v->floorz = lo[2];
    v->camera[0] = (lo[0] + hi[0]) / 2;
    v->camera[1] = hi[1] + (hi[1] - lo[1]);
    v->camera[2] = hi[2];
    v->rotangle = 105;
    v->rotaxis[0] = 1;
    v->rotaxis[1] = v->rotaxis[2] = 0;
}

void setrotation(int16_t w, double a, int k) {
    w3drec *v = get3dwstruc(w);
    double R[16], Q[16];
    trazio::DROTATE(R, v->rotaxis, v->rotangle);
    trazio::DROTATE(Q, unitaxis[k - 1], a);
    // Q is applied after the present view rotation, which makes it a turn about the view's axis
    // and not the world's.
    trazio::DMMULT(R, Q);
    trazio::DIROTATE(R, v->rotaxis, &v->rotangle);
}

void settranslation(int16_t w, double t[3]) {
    w3drec *v = get3dwstruc(w);
    double lo[3], hi[3];
    effectivebox(w, lo, hi);
    // A step of 0.5 along an axis whose box extent is 4 becomes 2.
    for (int k = 0; k < 3; ++k) t[k] *= hi[k] - lo[k];
    double M[16];
    // The negated angle gives the inverse of the view rotation, which takes the step from view
    // directions back to world directions.
    trazio::DROTATE(M, v->rotaxis, -v->rotangle);
    trazio::DVMULT(&t[0], &t[1], &t[2], M);
    for (int k = 0; k < 3; ++k) {
        v->camera[k] += t[k];
        t[k] = 0;
    }
}

void pan(int16_t w, double a) { setrotation(w, a, 2); }
void tilt(int16_t w, double a) { setrotation(w, -a, 1); }
void twist(int16_t w, double a) { setrotation(w, -a, 3); }

void dolly(int16_t w, double d) {
    double t[3] = {0, 0, d};
    settranslation(w, t);
}

void truck(int16_t w, double d) {
    double t[3] = {d, 0, 0};
    settranslation(w, t);
}

void raise3d(int16_t w, double d) {
    double t[3] = {0, d, 0};
    settranslation(w, t);
}

void turn(int16_t w, double a) {
    w3drec *v = get3dwstruc(w);
    double R[16], Q[16];
    trazio::DROTATE(R, v->rotaxis, v->rotangle);
    // The world direction that the view rotation maps onto the view's y axis.
    double up[3] = {R[1], R[5], R[9]};
    trazio::DROTATE(Q, up, -a);
    double lo[3], hi[3], c[3];
    effectivebox(w, lo, hi);
    for (int k = 0; k < 3; ++k) c[k] = (lo[k] + hi[k]) / 2;
    double p[3] = {v->camera[0] - c[0], v->camera[1] - c[1], v->camera[2] - c[2]};
    trazio::DVMULT(&p[0], &p[1], &p[2], Q);
    for (int k = 0; k < 3; ++k) v->camera[k] = p[k] + c[k];
    // The opposite pan cancels the orbit, so the box centre keeps its place in the view.
    setrotation(w, a, 2);
}

void track(int16_t w, double x, double y, double z) {
    w3drec *v = get3dwstruc(w);
    if (x == v->camera[0] && y == v->camera[1] && z == v->camera[2]) return;
    double R[16], T[16];
    trazio::DROTATE(R, v->rotaxis, v->rotangle);
    trazio::DSCALE(T, v->scale[0], v->scale[1], v->scale[2]);
    // Makes T compute (point - camera) * scale: camera 2, scale 3 and point 4 give 12 - 6 = 6.
    for (int k = 0; k < 3; ++k) T[12 + k] = -v->camera[k] * v->scale[k];
    trazio::DMMULT(T, R);
    if (x == NOPOINT) {
        double lo[3], hi[3];
        effectivebox(w, lo, hi);
        x = (lo[0] + hi[0]) / 2;
        y = (lo[1] + hi[1]) / 2;
        z = (lo[2] + hi[2]) / 2;
    }
    double p[3] = {x, y, z};
    trazio::DVMULT(&p[0], &p[1], &p[2], T);
    // the scaled norm where the squares overflow (a target 1E200 away) or
    // vanish (1E-170 away: no direction was found); the plain one elsewhere
    double len = p[0] * p[0] + p[1] * p[1] + p[2] * p[2];
    len = std::isnormal(len) && std::isfinite(len) ? std::sqrt(len) : std::hypot(p[0], p[1], p[2]);
    // a target at the camera itself gives no direction
    if (!(len > 0)) return;
    // Rounding can push the quotient just above 1, where acos would give NaN, hence the cap below.
    double c = std::fabs(p[2]) / len;
    double theta = std::acos(c > 1 ? 1 : c) * 180 / M_PI;
    // theta is measured from the positive z axis: a target at 0, 3, 4 in the view gives about 36.9
    // degrees, one at 0, 3, -4 about 143.1.
    if (p[2] < 0) theta = 180 - theta;
    // Perpendicular to both the target and the z axis, so the turn carries one straight toward the
    // other.
    double axis[3] = {-p[1], p[0], 0};
    double Q[16];
    trazio::DROTATE(Q, axis, theta);
    trazio::DMMULT(R, Q);
    trazio::DIROTATE(R, v->rotaxis, &v->rotangle);
}

// Leaves the window's stored box as it was; a caller that needs the new one runs computewbox.
void prerotate(int16_t s, int kind, int k, double a) {
    surfrec *r = surfof(s);
    double c[3] = {0, 0, 0};
    if (kind == 2) {
        double lo[3], hi[3];
        effectivebox(findwindowidx(s), lo, hi);
        for (int i = 0; i < 3; ++i) c[i] = (lo[i] + hi[i]) / 2;
    } else if (kind == 3) {
        const w3drec *v = get3dwstruc(findwindowidx(s));
        for (int i = 0; i < 3; ++i) c[i] = v->axesorigin[i];
    } else if (kind != 1) {
        box3 b = getsurfacebox(s);
        for (int i = 0; i < 3; ++i) c[i] = (b.lo[i] + b.hi[i]) / 2;
    }
    double M[16], Q[16];
    trazio::DROTATE(M, r->rotaxis, r->rotangle);
    // The translation is taken relative to the pivot, turned along with the rotation, and moved
    // back afterwards. Translation 3 and pivot 1 on x, turned by 180 about z, give 2, then -2,
    // then -1.
    for (int i = 0; i < 3; ++i) M[12 + i] = r->translation[i] - c[i];
    // The y axis turns the opposite way: 30 becomes 330.
    double angle = k == 2 ? 360 - a : a;
    trazio::DROTATE(Q, unitaxis[k - 1], angle);
    trazio::DMMULT(M, Q);
    for (int i = 0; i < 3; ++i) r->translation[i] = M[12 + i] + c[i];
    trazio::DIROTATE(M, r->rotaxis, &r->rotangle);
}

}  // namespace tavo
