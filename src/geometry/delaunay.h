// Delaunay triangulation of points in the plane, and the checks of a triangle
// matrix that a caller hands in.
//
// The triangle matrix has one row per triangle: columns 1-3 the neighbour
// triangles (row numbers, 0 on the convex hull), columns 4-6 the vertices
// (row numbers of the point matrix) counter-clockwise. Neighbour j lies across
// the edge from vertex prev(j) to vertex j (next(1) = 2, next(2) = 3,
// next(3) = 1): neighbour 1 across V3-V1, 2 across V1-V2, 3 across V2-V3.
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// The triangle matrix of the n-by-2 point matrix p ("DELAUN" shape error
// otherwise). 0 points: 0 rows; 1 point: (0,0,0,1,1,1); 2 points:
// (0,0,0,1,1,2). The points are first separated by removeDuplicates, so
// that a repeated point is a vertex with its own row number; a copy that the
// separation cannot move apart (a copy of the origin) is no vertex, with a
// warning naming it. Points all on one line: "delaun:degenerate case". With
// moved given, the separated copy that was triangulated is handed back there
// (the Voronoi diagram is drawn from it).
harray *delaun(const harray *p, harrayptr *moved = nullptr);

// A copy of the n-by-2 point matrix p in which each point that repeats an
// earlier one (within 1e-13 of the points' extent in both coordinates) is
// moved: each coordinate c by (u - 0.5)/500 times the smaller of |c| and the
// points' extent, u drawn from the shared uniform stream (x first). A
// coordinate 0 stays 0. Draws nothing when no point repeats another.
harray *removeDuplicates(const harray *p);

// Refuses (with an error naming label) a triangle matrix t that cannot be
// used with npoints points: not 6 columns, entries that are not whole
// numbers, vertex numbers outside 1..npoints, neighbour numbers outside
// 0..rows. With links set it also requires that every link is returned
// across the same edge (a triangulation that can be walked around a point).
void checktriangles(const harray *t, int64_t npoints, const char *label, bool links);

// Points near the largest double, divided by 2^k (farscale, predicates.h)
// so that their differences and extent stay in the doubles: returns k and
// sets scaled to the divided copy of p, or returns 0 and leaves scaled
// alone when the largest magnitude of p's coordinates and of also is below
// 2^1000. also: a length that goes with the points (a window's width).
int farscaled(const harray *p, double also, harrayptr &scaled);

// Divides the vertices b and c of a triangle, taken relative to its first
// vertex, by 2^k, the power of 2 of their largest coordinate, and returns k
// (0 when all are 0): the circumcentres are formed of squares and products
// of these, which overflowed for points near 1E200 and vanished near 1E-170.
int relscale(double &bx, double &by, double &cx, double &cy);

}  // namespace tavo
