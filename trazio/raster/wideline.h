// TRAZIO wide, dashed and ticked lines: while the user line type is on, the
// 2D stage hands every clipped segment (view coordinates) here. Segments are
// collected into a polyline, cut into the dashes of a two-dash pattern with
// a tick in the middle of each gap, and drawn as thin lines or as the
// outlines of wide strokes (square or round ends), filled or hatched.
#pragma once
#include <cstdint>

namespace trazio {

// Where the generator's lines go, in view units: a thin segment, which the
// drawing interface clips to its clip window and draws as a move and a draw;
// and the outline polygons of wide strokes (pair k at elements 2k, 2k+1,
// polygons separated by (MAXPOS, MAXPOS), elements 0 and 1 free for a
// header), filled solid (lines 0) or with that many hatch lines, clipped.
// Defaults: nothing is drawn. Installed by DINI's reset of the library state
// (trazio/core/device.cpp).
extern void (*widesegmentJx)(double x1, double y1, double x2, double y2);
extern void (*widefillJx)(double *points, int32_t count, int16_t lines);

// Adds a segment to the pending polyline and draws what is complete; the
// pattern is the user line type's seven values (dash 1, gap, dash 2, tick 1,
// tick 2, thickness, fill; lengths in view units).
void genlineJx(double x1, double y1, double x2, double y2, const double *pattern);
// Draws the completed pieces of the pending polyline; with final 0 also its
// end (a rest that lies in a gap stays pending).
void xxxdraw(int16_t final);
// Frees the polyline and outline buffers.
void genlinefree();

// The geometry of a stroke, for points a, b, ... given as (x, y) pairs.
struct jxpt {
    double x, y;
};
// The outline polygons of a stroke of half-width w along pts[0..n-1] with r
// segments to each round end (1: square), as 1-based points of out (pair k
// at out[2k], out[2k+1]), polygons separated by (MAXPOS, MAXPOS); cap is the
// points out holds. Returns the point count.
int32_t genBdry(const jxpt *pts, int32_t n, double w, int32_t r, double *out, int32_t cap);
// The points w to the left and right of b across the direction a to b;
// returns |b - a|.
double getLeftAndRight(jxpt a, jxpt b, double w, jxpt *left, jxpt *right);
// a + (b - a) turned a quarter turn counter-clockwise.
jxpt getNormal(jxpt a, jxpt b);
// 0 when p lies between a and b (ends included), else -1 beyond a, 1 beyond b.
int pointInSegment(jxpt a, jxpt b, jxpt p);
// The meeting point of the lines ab and cd (b when they are parallel, the
// denominator within 1e-8); returns the denominator.
double intersect(jxpt a, jxpt b, jxpt c, jxpt d, jxpt *out);

}  // namespace trazio
