// Voronoi diagram of points in the plane from their Delaunay triangulation,
// clipped to a window around the points.
#pragma once
#include "core/memory.h"

namespace tavo {

// Mode 1: every Voronoi edge once (curve matrix, separator y 0.1); mode 2:
// per point (edges drawn, cell area, cell perimeter, 1) for a bounded cell,
// (edges drawn, 0, 0, 0) otherwise; mode 3: the outline of each point's
// cell (curve matrix, separator y the point's number). The window is the
// points' box widened by 5 % (w or h 0), a width w or height h centred on
// the box (> 0), or unbounded (< 0: out to half the largest double). t is
// the triangle matrix of p (checked, label VORCURVE).
harray *vorcurve(int mode, const harray *p, double w, double h, const harray *t);

}  // namespace tavo
