// Drawing a 3D window: the projection, window, view rectangle and view
// transform of its camera, then in a fixed order the floor, the far half of
// the box with its grids and labels, the axes with their letters, the axis
// numbers, every surface, and the near edges of the box.
#include <cmath>

#include "core/mathfns.h"
#include "core/symtab.h"
#include "graphs/graph3d.h"
#include "graphs/records.h"
#include "graphs/views/graphs.h"
#include "graphs/views/view3d.h"
#include "trazio/core/trazio.h"

namespace tavo {

namespace {

// The box of the window being drawn and its corner nearest the eye: set by
// the far half of the box, read by its near edges.
struct boxcorners {
    double lo[3], hi[3], near[3];
};

void move3(const double p[3]) { trazio::DMOVE3(p[0], p[1], p[2]); }
void draw3(const double p[3]) { trazio::DDRAW3(p[0], p[1], p[2]); }

void segment(double x0, double y0, double z0, double x1, double y1, double z1) {
    trazio::DMOVE3(x0, y0, z0);
    trazio::DDRAW3(x1, y1, z1);
}

// The floor rectangle at height z, divided n by n in colour g.
void drawfloor(int16_t w, double z, int16_t n, int16_t g) {
    box3 b = getwbox(w);
    double xmin = b.lo[0], xmax = b.hi[0], ymin = b.lo[1], ymax = b.hi[1];
    ourdcolor(get3dwstruc(w)->floorcolor);
    segment(xmin, ymin, z, xmax, ymin, z);
    segment(xmin, ymax, z, xmax, ymax, z);
    segment(xmin, ymin, z, xmin, ymax, z);
    segment(xmax, ymin, z, xmax, ymax, z);
    if (n <= 0) return;
    double dx = (xmax - xmin) / n, dy = (ymax - ymin) / n;
    if (dx == 0 || dy == 0) return;
    ourdcolor(g);
    double x = xmin;
    for (int k = 1; k < n; ++k) {
        x += dx;
        segment(x, ymin, z, x, ymax, z);
    }
    double y = ymin;
    for (int k = 1; k < n; ++k) {
        y += dy;
        segment(xmin, y, z, xmax, y, z);
    }
}

// The far half of the box (which 1), with its grids and labels, which keeps
// the box and its near corner in bc; or its three near edges (which 0) from
// bc.
void drawhalfbox(int which, const w3drec *v, boxcorners &bc) {
    ourdcolor(v->boxcolor);
    double *boxlo = bc.lo, *boxhi = bc.hi, *nearcorner = bc.near;
    if (which == 0) {
        const double *N = nearcorner;
        segment(N[0], N[1], boxlo[2], N[0], N[1], boxhi[2]);
        segment(N[0], boxlo[1], N[2], N[0], boxhi[1], N[2]);
        segment(boxlo[0], N[1], N[2], boxhi[0], N[1], N[2]);
        return;
    }
    for (int i = 0; i < 3; ++i) {
        boxlo[i] = v->boxmin[i];
        boxhi[i] = v->boxmax[i];
    }
    double F[3], d[3];
    int16_t order[3];
    findboxpos(boxhi, boxlo, F, nearcorner, d, order);
    if (v->switches & (W3BOX | W3HALFBOX)) {
        // the nine far edges as one path from F: corner offsets in units of
        // the extents, and whether the pen draws to the corner
        const int path[][4] = {{0, 0, 0, 0}, {1, 0, 0, 1}, {1, 1, 0, 1}, {0, 1, 0, 1}, {0, 0, 0, 1},
                               {0, 0, 1, 1}, {0, 1, 1, 1}, {0, 1, 0, 1}, {0, 0, 1, 0}, {1, 0, 1, 1},
                               {1, 0, 0, 1}};
        for (const auto &p : path) {
            double c[3] = {F[0] + p[0] * d[0], F[1] + p[1] * d[1], F[2] + p[2] * d[2]};
            if (p[3]) draw3(c);
            else move3(c);
        }
        if (v->switches & W3GRID) {
            ourdcolor(v->gridcolor);
            int g = v->ngrid;
            for (int i = 0; i < 3; ++i) {
                double step = g > 0 ? (boxhi[i] - boxlo[i]) / g : 0;
                for (int j = 0; j < 3; ++j) {
                    if (j == i) continue;
                    int t = 3 - i - j;
                    double c = boxlo[i];
                    for (int k = 1; k < g; ++k) {
                        c += step;
                        double a[3], b[3];
                        a[i] = b[i] = c;
                        a[j] = b[j] = F[j];
                        a[t] = boxlo[t];
                        b[t] = boxhi[t];
                        move3(a);
                        draw3(b);
                    }
                }
            }
        }
    }
    trazio::DTSCALE(0.03);
    labelbox(v, boxhi, boxlo, F, nearcorner, d, order[0], order[2], -1);
    labelbox(v, boxhi, boxlo, F, nearcorner, d, order[1], order[2], 1);
    labelbox(v, boxhi, boxlo, F, nearcorner, d, order[2], order[1], -1);
}

// Writes text flat on the screen beyond the projected end b of the segment
// from a to b.
void label(int16_t w, const double a0[3], const double b0[3], const char *text) {
    double a[3] = {a0[0], a0[1], a0[2]}, b[3] = {b0[0], b0[1], b0[2]};
    trazio::DVMULT(&a[0], &a[1], &a[2], nullptr);
    trazio::DVMULT(&b[0], &b[1], &b[2], nullptr);
    if (b[2] <= 0) return;
    if (!(get3dwstruc(w)->switches & W3ORTHO)) {
        if (a[2] != 0) a[0] /= a[2], a[1] /= a[2];
        b[0] /= b[2];
        b[1] /= b[2];
    }
    trazio::DXTRANSFORM(0);
    double m[7];
    trazio::DENQTEXT(m, text, -1);
    double tw = (m[1] + m[2] + m[3]) * m[6], th = (m[4] + m[5]) * m[6];
    double px = b[0], py = b[1];
    if (a[0] == b[0] && a[1] == b[1]) {
        px = b[0] - tw / 2;
        py = b[1] - th / 2;
    } else if (a[0] == b[0]) {
        px = b[0] - tw / 2;
        if (a[1] > b[1]) py = b[1] - th;
    } else if (a[1] == b[1]) {
        if (a[0] > b[0]) px = b[0] - tw;
        py = b[1] - th / 2;
    } else {
        double slope = std::fabs((a[1] - b[1]) / (a[0] - b[0]));
        if (th / tw < slope) {
            double sigma = a[0] < b[0] ? -1 : 1;
            px = b[0] - (sigma * th / slope + tw) / 2;
            if (a[1] > b[1]) py = b[1] - th;
        } else {
            if (a[0] > b[0]) px = b[0] - tw;
            double tau = a[1] < b[1] ? -1 : 1;
            py = b[1] - (tau * tw * slope + th) / 2;
        }
    }
    trazio::DMOVE(px, py);
    trazio::DTEXT(text, -1, 0);
    trazio::DXTRANSFORM(1);
}

// The three axes through the axes origin, 10 per cent beyond the box, with
// their letters beyond the positive ends.
void drawaxes(int16_t w) {
    const w3drec *v = get3dwstruc(w);
    ourdcolor(v->axescolor);
    const double *o = v->axesorigin;
    const double *lo = v->boxmin, *hi = v->boxmax;
    double from[3], to[3];
    for (int k = 0; k < 3; ++k) {
        double m = 0.1 * (hi[k] - lo[k]);
        from[k] = std::fmin(o[k], lo[k] - m);
        to[k] = std::fmax(o[k], hi[k] + m);
    }
    for (int k = 0; k < 3; ++k) {
        double a[3] = {o[0], o[1], o[2]}, b[3] = {o[0], o[1], o[2]};
        a[k] = to[k];
        b[k] = from[k];
        move3(a);
        draw3(b);
    }
    trazio::DTSCALE(0.04);
    const char *const letters[3] = {"X", "Y", "Z"};
    for (int k = 0; k < 3; ++k) {
        double a[3] = {o[0], o[1], o[2]}, b[3] = {o[0], o[1], o[2]};
        a[k] = from[k];
        b[k] = to[k];
        label(w, a, b, letters[k]);
    }
}

}  // namespace

void findboxpos(const double hi[3], const double lo[3], double far[3], double near[3], double extent[3],
                int16_t order[3]) {
    // a singular transform (a zero scale) leaves the eye at the origin
    double T[16], Ti[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    trazio::DENQT(T);
    trazio::DINVERSE(Ti, T);
    double eye[3] = {0, 0, 0};
    trazio::DVMULT(&eye[0], &eye[1], &eye[2], Ti);
    for (int i = 0; i < 3; ++i) {
        if (eye[i] >= (lo[i] + hi[i]) / 2) {
            near[i] = hi[i];
            far[i] = lo[i];
        } else {
            near[i] = lo[i];
            far[i] = hi[i];
        }
        extent[i] = near[i] - far[i];
    }
    double P[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 3; ++k) P[i][k] = far[k];
        P[i][i] = near[i];
        trazio::DVMULT(&P[i][0], &P[i][1], &P[i][2], T);
    }
    int top = 0;
    for (int i = 1; i < 3; ++i)
        if (P[i][1] > P[top][1]) top = i;
    int right = -1;
    for (int i = 0; i < 3; ++i) {
        if (i == top) continue;
        if (right < 0 || P[i][0] > P[right][0]) right = i;
    }
    order[0] = int16_t(top);
    order[1] = int16_t(right);
    order[2] = int16_t(3 - top - right);
}

void draw3dwin(int16_t w) {
    w3drec *v = get3dwstruc(w);
    const auto *W = static_cast<const windrec *>(symtab[w].val.ptr);
    computewbox(w);
    if (v->boxmin[0] > v->boxmax[0] || W->blanked) return;
    trazio::DXPROJECT((v->switches & W3ORTHO) ? 0 : 3);
    trazio::DWINDR(-1, 1, -1, 1);
    trazio::DVIEWR(W->ixmin, W->ixmax, W->iymin, W->iymax);
    double zs = v->viewangle == 0 ? 1 : tanTAVO(v->viewangle * M_PI / 360);
    double M[16];
    trazio::DSCALE(M, 1, 1, zs);
    trazio::DAPPLY(M);
    trazio::DROTATE(M, v->rotaxis, v->rotangle);
    trazio::DLCOMPOSE(M);
    trazio::DTRANSLATE(M, -v->camera[0] * v->scale[0], -v->camera[1] * v->scale[1], -v->camera[2] * v->scale[2]);
    M[0] = v->scale[0];
    M[5] = v->scale[1];
    M[10] = v->scale[2];
    trazio::DLCOMPOSE(M);
    if (v->switches & W3FLOOR) {
        bool grid = (v->switches & W3GRID) != 0;
        drawfloor(w, v->floorz, grid ? v->ngrid : 0, grid ? v->gridcolor : 0);
    }
    boxcorners corners;
    drawhalfbox(1, v, corners);
    if (v->switches & W3AXES) drawaxes(w);
    if (v->switches & (W3XNUM | W3YNUM | W3ZNUM)) axesnum(v);
    mapsurf(drawsurface, w);
    if (v->switches & W3BOX) drawhalfbox(0, v, corners);
    trazio::DIDENT();
}

void view3dwind(int16_t w, bool commands) {
    draw3dwin(w);
    wis3d = 1;
    struct ended {
        ~ended() { wis3d = 0; }
    } e;
    if (commands) cmd3d(nullptr, w);
    did3d = 1;
}

}  // namespace tavo
