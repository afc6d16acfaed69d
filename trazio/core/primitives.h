// TRAZIO move, draw and dot primitives: absolute and relative forms for 2D
// world points, 3D world points and view points, polylines and elliptical
// arcs. Points pass the current transform; planar work (z = 0 before and
// after it) takes the 2D road, everything else the 3D road of box clip,
// pyramid clip and perspective divide. The current point is kept after the
// transform, also when nothing was visible.
#pragma once
#include <cstdint>

namespace trazio {

void DMOVE(double x, double y);
void DRMOVE(double dx, double dy);
void DDRAW(double x, double y);
void DRDRAW(double dx, double dy);
void DDOT(double x, double y);
void DRDOT(double dx, double dy);
void DMOVE3(double x, double y, double z);
void DRMOVE3(double dx, double dy, double dz);
void DDRAW3(double x, double y, double z);
void DRDRAW3(double dx, double dy, double dz);
void DDOT3(double x, double y, double z);
void DRDOT3(double dx, double dy, double dz);
// The view forms: the view point mapped to world coordinates (W), then as
// the world forms (the transform still applies); displacements are scaled
// by the world-per-view factors.
void DVMOVE(double u, double v);
void DVRMOVE(double du, double dv);
void DVDRAW(double u, double v);
void DVRDRAW(double du, double dv);
void DVDOT(double u, double v);
void DVRDOT(double du, double dv);
// Polylines through n points stored one after another (pairs or triples);
// flag 0 starts with a move to the first point, any other flag draws to it.
void DMDRAW(const double *points, int32_t n, int16_t flag);
void DMDRAW3(const double *points, int32_t n, int16_t flag);
// The elliptical arc around (cx, cy) with radii rx, ry from angle a0 to a1
// (degrees), in chords of about 1.27 pixels.
void DEPARC(double cx, double cy, double rx, double ry, double a0, double a1);

}  // namespace trazio
