// TRAZIO cubic interpolation, arcs and boxes: smooth curves through
// tabulated points (cubic Hermite pieces with chord-length parameters), the
// points of a circular arc through three points, and the outlined and
// filled box around a thick segment.
#pragma once
#include <cstdint>

namespace trazio {

// Evaluates the curve through nh points (point r, column c at
// pts[(r-1)*nc + c]; columns 1, 2 are x, y, column nc a parameter) at the
// parameters of params (an int32 count nv in its first four bytes, then nv
// doubles at elements 1..nv: fractions of the total chord length, beyond
// 0..1 extended along the end pieces). Tangents are chord-weighted averages
// of the neighbouring chords, scaled by scale; tangents (or null) is a
// record of an int32 kind in its first four bytes and (tx, ty) pairs from
// element 1 (kind 2: the two end tangents; otherwise one per point). kk
// non-zero measures by chord length, 0 by the parameter column. Repeated
// points are dropped first. Writes nv points to out (x at out[2j-1], y at
// out[2j]); returns nv, or 0 for fewer than two distinct points (every
// output is then the point, or (0, 0) with no points). Grows tangentJx and
// linevJx as needed.
int32_t cinterpolateJx(double *out, const double *pts, int32_t nh, int16_t nc, const double *params, double scale,
                       int16_t kk, const double *tangents);
// Frees the curve buffers tangentJx and linevJx.
void freecurvebuffersJx();
// The points of the arc from (x1, y1) through (x2, y2) to (x3, y3), each
// mapped as a displacement through the current transform and projection, at
// an arc length of step apart, the last at the third point. Writes at most
// cap points to out (x at out[2k-1], y at out[2k]; the step is widened when
// more would be needed) and their count to out[0] and *count. Three points
// on one line (or coincident) give the straight line from the first to the
// third.
void darcJx(double x1, double y1, double x2, double y2, double x3, double y3, double step, double *out,
            int32_t cap, int32_t *count);
// Outlines, optionally clips to the clip window, and fills (hatch 0) or
// hatches (hatch lines at the segment's angle) the box of half-width vector
// (cx, cy) around the segment (x1, y1)-(x2, y2), with half-round ends while
// the line type's thickness is negative. All in view coordinates.
void drawbox(double x1, double y1, double x2, double y2, int16_t clip, double cx, double cy, double hatch);

}  // namespace trazio
