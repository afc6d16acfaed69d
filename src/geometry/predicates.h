// Exact orientation and in-circle tests of points in the plane: a floating
// point evaluation with an error bound, and an exact evaluation in expansion
// arithmetic (sums of non-overlapping doubles) when the bound cannot decide
// the sign. The answers are the signs of the exact determinants of the given
// doubles, so degenerate inputs (collinear, cocircular) are seen as such.
#pragma once

namespace tavo {

// > 0 when c lies to the left of the directed line a->b, < 0 to the right,
// 0 when the three points are collinear.
double orient2d(const double *a, const double *b, const double *c);

// > 0 when d lies inside the circle through a, b, c (taken counter-clockwise),
// < 0 outside, 0 on it.
double incircle(const double *a, const double *b, const double *c, const double *d);

// The power of 2, k >= 0, by which coordinates up to big in magnitude are
// divided so that they lie within 2^1000 (0 when they do already; the rule
// FARSCALE of core/pow2scale.h, whose shift is -k): then
// their differences, rotations and multiples by a few thousand stay in the
// doubles. The division is exact but for the last bits of coordinates
// below 2^(k - 1022).
int farscale(double big);

}  // namespace tavo
