// TRAZIO world window, view rectangle and coordinate conversions: the mapping
// of world coordinates onto view units (the top patch's longer side measures
// 1) and pixels, the current points, the projection switches and the
// conversions the graph code uses. Rectangles are x0, x1, y0, y1.
#pragma once
#include <cstdint>

#include "trazio/raster/scanfill.h"
#include "trazio/raster/stacks.h"

namespace trazio {

extern double wwindowJx[4];   // world window; x0 > x1 mirrors
extern double viewrectJx[4];  // view rectangle, x0 < x1, y0 < y1
extern double dvxdwxJx, dvydwyJx;  // view units per world unit
extern double dwxdvxJx, dwydvyJx;  // world units per view unit
extern double vxJx, vyJx;          // view extent of the top patch
extern double vpconvxJx, vpconvyJx;  // pixels per view unit of the top patch
extern int16_t pixrangexJx, pixrangeyJx;  // the top patch's size in pixels
// The current point after the transform; the graphic current point (2D world
// position where the last visible drawing ended); the pixel current point and
// the one before it (pixels of the top patch).
extern double wxJx, wyJx, wzJx;
extern double gcxJx, gcyJx;
extern double pcxJx, pcyJx, opcxJx, opcyJx;
extern int16_t pyrclipswJx;   // clip 3D segments to the pyramid |x|, |y| <= z
extern int16_t perdivzswJx;   // divide x and y by z (stored as 0 or 2)
extern valnode<4> *vstacktopJx, *wstacktopJx;

void DWINDR(double x0, double x1, double y0, double y1);
void DVIEWR(double x0, double x1, double y0, double y1);  // ignored unless x0 < x1, y0 < y1
void DPUSHW();
void DPOPW();   // empty stack: nothing
void DFLUSHW(); // window -1, 1, -1, 1
void DENQW(double *x0, double *x1, double *y0, double *y1);
void DPUSHV();
void DPOPV();
void DFLUSHV(); // view 0, 0.5, 0, 0.5
void DENQV(double *x0, double *x1, double *y0, double *y1);
int16_t DXPROJECT(int16_t flags);  // bit 0 pyramid clip, bit 1 perspective divide
void DENQPOS(double *x, double *y, double *z);

double DWXINV();  // view units per world unit in x
double DWYINV();
double DVINXP();  // pixels per view unit of the top patch in x
double DVINYP();
double DVINS();   // inches per view unit of the top patch

void DCWTOV(double x, double y, double z, double *vx, double *vy);
void DCWTOS(double x, double y, double z, double *sx, double *sy);
void DCSTOW(double sx, double sy, double *x, double *y);
void DCVTOW(double vx, double vy, double *x, double *y);
void DCVTOP(double vx, double vy, double *px, double *py);
void DCPTOV(double px, double py, double *vx, double *vy);

// The window-to-view map V and its inverse W of the current window and view.
inline double viewx(double x) { return viewrectJx[0] + (x - wwindowJx[0]) * dvxdwxJx; }
inline double viewy(double y) { return viewrectJx[2] + (y - wwindowJx[2]) * dvydwyJx; }
inline double worldx(double u) { return wwindowJx[0] + (u - viewrectJx[0]) * dwxdvxJx; }
inline double worldy(double v) { return wwindowJx[2] + (v - viewrectJx[2]) * dwydvyJx; }

// Recomputes the four scale factors from the window and the view rectangle.
void setscalesJx();

// The pixel rows of the top patch for a fill by rows (fillJx), with the
// current window-to-view map in y; units FILLWORLD or FILLVIEW.
scanrows toprowsJx(int16_t units);

}  // namespace trazio
