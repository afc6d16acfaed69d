// Convex hull of points in the plane.
#pragma once
#include "core/memory.h"

namespace tavo {

// The corner points of the convex hull of the n-by-2 point matrix p (shape
// error "CHULL" otherwise), counter-clockwise from the rightmost point (the
// highest of equally right ones), not closed; points on a hull edge are kept,
// repeated points once. Up to 3 points: a copy of p as it stands.
harray *chull(const harray *p);

}  // namespace tavo
