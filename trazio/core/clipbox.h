// TRAZIO clipping box and clip switches: the 3D box that segments and dots
// are clipped to in transformed coordinates, its stack, the window and box
// clip switches, the 2D clip call and the status test of a world point.
#pragma once
#include <cstdint>

#include "trazio/raster/stacks.h"

namespace trazio {

extern double box3dJx[6];       // xmin, xmax, ymin, ymax, zmin, zmax
extern int16_t windclipswJx;    // clip to the view rectangle, not the whole extent
extern int16_t boxclipswJx;     // clip 3D segments and dots to the box (0 or 4)
extern valnode<6> *ubstacktopJx;

void DBOX3(double xmin, double xmax, double ymin, double ymax, double zmin, double zmax);
// Clips the segment in place against the box; 1 when a part remains. The
// ends may come back exchanged.
int16_t DBOXCLIP(double *x1, double *y1, double *z1, double *x2, double *y2, double *z2);
// The same against a given box (six values in the order of box3dJx).
int16_t boxclipJx(double *x1, double *y1, double *z1, double *x2, double *y2, double *z2, const double *box);
// Out-code of a point against a box: 1 x < xmin, 2 x > xmax, 4 y < ymin,
// 8 y > ymax, 16 z < zmin, 32 z > zmax.
int16_t clipcode3(double x, double y, double z, const double *box);
// Window clipping = bit 0 (the clip window is recomputed), box clipping = bit 2.
void DCLIPSTATE(int16_t flags);
// Clips a segment in view coordinates in place against the clip window.
int16_t DCLIP(double *x1, double *y1, double *x2, double *y2);
// Status bits of a world point: 8, 4, 2, 1 left, right, below, above the
// world window; 16 outside the view extent; 32 outside the view pyramid.
int16_t DTEST(double x, double y, double z);
void DPUSHB();
void DPOPB();   // empty stack: nothing
void DFLUSHB(); // the box itself is kept
void DENQB(double *xmin, double *xmax, double *ymin, double *ymax, double *zmin, double *zmax);

}  // namespace trazio
