// TRAZIO clipping and stroked-block playback: the clip window in view units,
// the segment clip (parametric, from the inside end), the view-pyramid clip
// (parametric), the polygon clip (Sutherland-Hodgman) and the playback of a
// stroked character block at a pixel position.
#pragma once
#include <cstdint>

namespace trazio {

extern double clipwJx[4];  // the clip window: x0, x1, y0, y1 in view units

// Flushes pending wide lines, then recomputes the clip window: the view
// rectangle widened by a relative 1e-14 (within the extent) while window
// clipping is on, the whole view extent while it is off.
void setclipwJx();
// Puts the clip window in pixels of the top patch, for playback: the window
// scaled while window clipping is on, the whole patch while it is off. The
// caller saves the window first and puts it back.
void pixelclipwJx();
// Out-code of a point against the clip window: 8 left, 4 right, 2 below,
// 1 above; 0 inside (edges are inside).
int16_t clipcode(double x, double y);
// Clips the segment in place; 1 when a part remains, 0 when none (the ends
// may then be partly moved, so callers pass copies). Each end keeps its
// place in the arguments. A segment with an end that is not finite is none.
int16_t clipJx(double *x1, double *y1, double *x2, double *y2);
// The same against the window w (x0, x1, y0, y1 with x0 <= x1, y0 <= y1).
int16_t clipinJx(const double *w, double *x1, double *y1, double *x2, double *y2);
// Whether an end lies so far beyond the clip window that its map from
// world to view units keeps nothing of the window's size.
bool farfromclipJx(double x1, double y1, double x2, double y2);
// The fraction of the way from a to b at which a coordinate reaches v, and
// the coordinate at the fraction t of the way: b - a is halved first where
// it would leave the doubles.
double fractionatJx(double a, double b, double v);
double alongJx(double a, double b, double t);
// Clips the segment in place to |x| <= z, |y| <= z; 1 at once when pyramid
// clipping is off; 0 when nothing remains.
int16_t pyrclipJx(double *x1, double *y1, double *z1, double *x2, double *y2, double *z2);
// One plane test of the parametric clip: narrows [t0, t1]; 0 rejects.
int16_t cpt(double p, double q, double *t0, double *t1);
// Clips the polygon (n points, 1-based pairs of pts) to the clip window into
// *out (1-based pairs; grown through the library's allocation when *cap, its
// capacity in points, is too small); returns the point count.
int32_t clippolyJx(const double *pts, int32_t n, double **out, int32_t *cap);
// Plays a stroked-character block with its origin at the pixel point (x0, y0)
// of the top patch, under the transform m when given. A block is an int16
// word count (its sign ignored), an int16 reference count, then 32-bit
// words: bits 31-30 the kind (0 move, 1 draw, 2 dot), bits 29-15 and 14-0 x
// and y as 15-bit two's-complement numbers in 1/16384 view unit.
void showeblockJx(const void *block, double x0, double y0, const double *m);

}  // namespace trazio
