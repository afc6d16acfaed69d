// TRAZIO drawing pipeline: the one road of every move, draw and dot to the
// output. World points pass the current transform and (for the 3D road) the
// clips and the divide, then the window-to-view map and the clip window; the
// colour is synchronised; and one emission in view coordinates draws on the
// top patch (through the device switch, or into a memory patch's buffer).
#pragma once
#include <cstdint>

#include "trazio/raster/jxtypes.h"

namespace trazio {

extern int16_t showswJx;  // draw immediately (0 only while an open picture is not posted)
// The picture being recorded and the picture lists (kept by the display-list
// code; empty until pictures are recorded).
extern picture *openpictJx;
extern picture *postedlistJx;
extern picture *unpostlistJx;
extern picture *zombielistJx;

// Makes p the drawing target and derives the view extent, the pixel scale
// and the current points from its size and the device's resolution.
patch *itoppatchJx(patch *p);
// Apply the current transform (whole, or its linear part for displacements)
// in place, only while it is active.
void transfomrJx(double *x, double *y, double *z);
void rtransfomrJx(double *x, double *y, double *z);
// 1 when the transform is active and may lift a planar point off z = 0.
int16_t trans3dchkJx();
// The displacement from the current point as it is seen after projection.
// With the current point at z = 0 the perspective correction is undefined:
// the displacement then stays linear.
void transprojectJx(double *dx, double *dy, double *dz);
// The 2D world segment from (xs, ys) to (xe, ye): note the order.
void draw2dJx(double xe, double ye, double xs, double ys);
void dot2dJx(double x, double y);
// Emits a move (0), draw (1) or dot (2) to the view point (u, v).
void attachdmJx(int16_t kind, double u, double v);
// The immediate drawing of an emission.
void makecmdJx(double u, double v, int16_t kind);
void attachcolorJx(int16_t index);  // makes an index the emitted colour
void jxsetcolorJx(int16_t index);   // makes an index the device colour
// Fills the polygons of a point block (pair k at elements 2k, 2k+1; header
// in elements 0 and 1, which may be overwritten): lines 0 solid, else that
// many hatch lines at angle degrees; world: the points are world coordinates
// (else view); clip: points may lie outside the clip window.
void attachfillJx(double *points, int32_t n, int16_t lines, double angle, int16_t mode, int16_t world,
                  int16_t clip);

}  // namespace trazio
