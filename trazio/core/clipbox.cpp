// TRAZIO clipping box, clip switches, 2D clip call and point status.
#include "trazio/core/clipbox.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "trazio/core/clip.h"
#include "trazio/core/pipeline.h"
#include "trazio/core/view.h"

namespace trazio {

double box3dJx[6] = {0, 0, 0, 0, 0, 0};  // set by DBOX3 and DPOPB; kept by resets
int16_t windclipswJx = 1;                // set by DCLIPSTATE and resets; read by setclipwJx
int16_t boxclipswJx = 0;                 // set by DCLIPSTATE and resets; read by the 3D road
valnode<6> *ubstacktopJx = nullptr;      // box stack: pushed here, freed by DFINISH

void DBOX3(double xmin, double xmax, double ymin, double ymax, double zmin, double zmax) {
    const double b[6] = {xmin, xmax, ymin, ymax, zmin, zmax};
    std::memcpy(box3dJx, b, sizeof b);
}

int16_t clipcode3(double x, double y, double z, const double *box) {
    int16_t c = 0;
    if (x < box[0])
        c |= 1;
    else if (x > box[1])
        c |= 2;
    if (y < box[2])
        c |= 4;
    else if (y > box[3])
        c |= 8;
    if (z < box[4])
        c |= 16;
    else if (z > box[5])
        c |= 32;
    return c;
}

// Each pass puts the outside end on one plane; the bound stops a box whose
// sides are given in the wrong order from cycling between them.
static constexpr int BOXPASSES = 24;

// The outside end P1 goes onto the plane; its other coordinates are taken
// along the segment from the end nearer the plane (the inside end when there
// is one), as the 2D clip takes them: from P1's own far coordinate they kept
// nothing of the small difference to P2.
int16_t boxclipJx(double *x1, double *y1, double *z1, double *x2, double *y2, double *z2, const double *box) {
    double *p1[3] = {x1, y1, z1}, *p2[3] = {x2, y2, z2};
    int16_t c2 = clipcode3(*x2, *y2, *z2, box);
    for (int pass = 0; pass < BOXPASSES; ++pass) {
        int16_t c1 = clipcode3(*p1[0], *p1[1], *p1[2], box);
        if (c1 & c2) return 0;
        if (c1 == 0 && c2 == 0) return 1;
        if (c1 == 0) {
            for (int a = 0; a < 3; ++a) std::swap(*p1[a], *p2[a]);
            std::swap(c1, c2);
        }
        int bit = 0;
        while (!(c1 & (1 << bit))) ++bit;
        int axis = bit / 2;
        double plane = box[bit];
        bool fromp2 = std::fabs(*p2[axis] - plane) < std::fabs(*p1[axis] - plane);
        double *const *n = fromp2 ? p2 : p1, *const *f = fromp2 ? p1 : p2;
        double t = fractionatJx(*n[axis], *f[axis], plane);
        double moved[3];
        for (int a = 0; a < 3; ++a) moved[a] = a == axis ? plane : alongJx(*n[a], *f[a], t);
        for (int a = 0; a < 3; ++a) *p1[a] = moved[a];
    }
    return 0;
}

int16_t DBOXCLIP(double *x1, double *y1, double *z1, double *x2, double *y2, double *z2) {
    return boxclipJx(x1, y1, z1, x2, y2, z2, box3dJx);
}

void DCLIPSTATE(int16_t flags) {
    windclipswJx = flags & 1;
    setclipwJx();
    boxclipswJx = flags & 4;
}

int16_t DCLIP(double *x1, double *y1, double *x2, double *y2) { return clipJx(x1, y1, x2, y2); }

int16_t DTEST(double x, double y, double z) {
    transfomrJx(&x, &y, &z);
    double ax = x, ay = y, az = z, bx = x, by = y, bz = z;
    bool outpyramid = !pyrclipJx(&ax, &ay, &az, &bx, &by, &bz);
    if (perdivzswJx && z != 0) {
        x /= z;
        y /= z;
    }
    double u = viewx(x), v = viewy(y), u2 = u, v2 = v;
    double saved[4];
    std::memcpy(saved, clipwJx, sizeof saved);
    const double extent[4] = {0, vxJx, 0, vyJx};
    std::memcpy(clipwJx, extent, sizeof extent);
    bool outview = !clipJx(&u, &v, &u2, &v2);
    std::memcpy(clipwJx, saved, sizeof saved);
    int16_t s = 0;
    if (x < wwindowJx[0]) s += 8;
    if (x > wwindowJx[1]) s += 4;
    if (y < wwindowJx[2]) s += 2;
    if (y > wwindowJx[3]) s += 1;
    if (outview) s += 16;
    if (outpyramid) s += 32;
    return s;
}

void DPUSHB() { nodepush(ubstacktopJx, box3dJx); }
void DPOPB() { nodepop(ubstacktopJx, box3dJx); }
void DFLUSHB() { nodeflush(ubstacktopJx); }
void DENQB(double *xmin, double *xmax, double *ymin, double *ymax, double *zmin, double *zmax) {
    *xmin = box3dJx[0], *xmax = box3dJx[1], *ymin = box3dJx[2];
    *ymax = box3dJx[3], *zmin = box3dJx[4], *zmax = box3dJx[5];
}

}  // namespace trazio
