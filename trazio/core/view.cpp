// TRAZIO world window, view rectangle, their stacks, the projection switches
// and the coordinate conversions.
#include "trazio/core/view.h"

#include <cmath>

#include "trazio/core/clip.h"
#include "trazio/core/device.h"
#include "trazio/core/pipeline.h"

namespace trazio {

// The window and view state: set here, by DSCREENPATCH and by resets; read
// by the pipeline, the clip and fill code and the graph code's enquiries.
double wwindowJx[4] = {-1, 1, -1, 1};
double viewrectJx[4] = {0, 0.5, 0, 0.5};
double dvxdwxJx = 0.25, dvydwyJx = 0.25, dwxdvxJx = 4, dwydvyJx = 4;
// The top patch's extent and pixel scale: set by itoppatchJx and DSCREENPATCH.
double vxJx = 0, vyJx = 0;
double vpconvxJx = 0, vpconvyJx = 0;
int16_t pixrangexJx = 0, pixrangeyJx = 0;
// Current points: kept by the primitives and the pipeline, reset by DINI.
double wxJx = 0, wyJx = 0, wzJx = 0;
double gcxJx = 0, gcyJx = 0;
double pcxJx = 0, pcyJx = 0, opcxJx = 0, opcyJx = 0;
int16_t pyrclipswJx = 1;  // set by DXPROJECT and resets; read by the 3D road
int16_t perdivzswJx = 2;  // set by DXPROJECT and resets; read by the 3D road
valnode<4> *vstacktopJx = nullptr;  // view stack: pushed here, freed by DFINISH
valnode<4> *wstacktopJx = nullptr;  // window stack: pushed here, freed by DFINISH

void setscalesJx() {
    dvxdwxJx = (viewrectJx[1] - viewrectJx[0]) / (wwindowJx[1] - wwindowJx[0]);
    dvydwyJx = (viewrectJx[3] - viewrectJx[2]) / (wwindowJx[3] - wwindowJx[2]);
    dwxdvxJx = 1 / dvxdwxJx;
    dwydvyJx = 1 / dvydwyJx;
}

// A zero range is widened by 1e-14 on each side; where that does not change
// the values (a magnitude above about 50), by one unit in the last place.
static void widen(double &lo, double &hi) {
    if (lo != hi) return;
    lo -= 1e-14;
    hi += 1e-14;
    if (lo == hi) {
        lo = std::nextafter(lo, -HUGE_VAL);
        hi = std::nextafter(hi, HUGE_VAL);
    }
}

void DWINDR(double x0, double x1, double y0, double y1) {
    gcxJx = x0 + (gcxJx - wwindowJx[0]) * (x1 - x0) / (wwindowJx[1] - wwindowJx[0]);
    gcyJx = y0 + (gcyJx - wwindowJx[2]) * (y1 - y0) / (wwindowJx[3] - wwindowJx[2]);
    widen(x0, x1);
    widen(y0, y1);
    wwindowJx[0] = x0, wwindowJx[1] = x1, wwindowJx[2] = y0, wwindowJx[3] = y1;
    setscalesJx();
}

void DVIEWR(double x0, double x1, double y0, double y1) {
    if (!(x0 < x1 && y0 < y1)) return;
    viewrectJx[0] = x0, viewrectJx[1] = x1, viewrectJx[2] = y0, viewrectJx[3] = y1;
    setscalesJx();
    setclipwJx();
    // Before any top patch there is no pixel scale to derive the point from.
    if (vpconvxJx > 0 && vpconvyJx > 0) {
        gcxJx = worldx(pcxJx / vpconvxJx);
        gcyJx = worldy(pcyJx / vpconvyJx);
    }
}

void DPUSHW() { nodepush(wstacktopJx, wwindowJx); }
void DPOPW() {
    double w[4];
    if (nodepop(wstacktopJx, w)) DWINDR(w[0], w[1], w[2], w[3]);
}
void DFLUSHW() {
    nodeflush(wstacktopJx);
    DWINDR(-1, 1, -1, 1);
}
void DENQW(double *x0, double *x1, double *y0, double *y1) {
    *x0 = wwindowJx[0], *x1 = wwindowJx[1], *y0 = wwindowJx[2], *y1 = wwindowJx[3];
}

void DPUSHV() { nodepush(vstacktopJx, viewrectJx); }
void DPOPV() {
    double v[4];
    if (nodepop(vstacktopJx, v)) DVIEWR(v[0], v[1], v[2], v[3]);
}
void DFLUSHV() {
    nodeflush(vstacktopJx);
    DVIEWR(0, 0.5, 0, 0.5);
}
void DENQV(double *x0, double *x1, double *y0, double *y1) {
    *x0 = viewrectJx[0], *x1 = viewrectJx[1], *y0 = viewrectJx[2], *y1 = viewrectJx[3];
}

int16_t DXPROJECT(int16_t flags) {
    pyrclipswJx = flags & 1;
    perdivzswJx = flags & 2;
    return flags;
}

void DENQPOS(double *x, double *y, double *z) { *x = wxJx, *y = wyJx, *z = wzJx; }

double DWXINV() { return dvxdwxJx; }
double DWYINV() { return dvydwyJx; }

// The top patch's size in inches.
static double patchinchesx() { return pixrangexJx / distblJx.xppi; }
static double patchinchesy() { return pixrangeyJx / distblJx.yppi; }

double DVINXP() { return patchinchesx() >= patchinchesy() ? pixrangexJx : distblJx.xppi * patchinchesy(); }
double DVINYP() { return patchinchesy() >= patchinchesx() ? pixrangeyJx : distblJx.yppi * patchinchesx(); }
double DVINS() { return std::fmax(patchinchesx(), patchinchesy()); }

void DCWTOV(double x, double y, double z, double *vx, double *vy) {
    transfomrJx(&x, &y, &z);
    if (z != 0) {
        x /= z;
        y /= z;
    }
    *vx = viewx(x);
    *vy = viewy(y);
}

void DCWTOS(double x, double y, double, double *sx, double *sy) {
    double s = DVINS();
    *sx = s * viewx(x);
    *sy = s * viewy(y);
}

void DCSTOW(double sx, double sy, double *x, double *y) {
    double s = DVINS();
    *x = worldx(sx / s);
    *y = worldy(sy / s);
}

void DCVTOW(double vx, double vy, double *x, double *y) {
    *x = worldx(vx);
    *y = worldy(vy);
}

void DCVTOP(double vx, double vy, double *px, double *py) {
    *px = DVINXP() * vx - 0.5;
    *py = DVINYP() * vy - 0.5;
}

void DCPTOV(double px, double py, double *vx, double *vy) {
    *vx = (px + 0.5) / DVINXP();
    *vy = (py + 0.5) / DVINYP();
}

scanrows toprowsJx(int16_t units) {
    return {units, pixrangeyJx, vpconvyJx, wwindowJx[2], viewrectJx[2], dvydwyJx, dwydvyJx};
}

}  // namespace trazio
