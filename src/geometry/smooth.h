// Window smoothing of curves and surfaces (SMOOTH) and the error weights
// derived from it (EWT).
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// SMOOTH: (x, y) rows in ascending x smoothed `passes` times by a moving
// window of `window` rows weighted by the distance in x; with points (not
// null) one row (p, value) per element p of points, in storage order, from
// the straight-line interpolant of the smoothed curve. (x, y, z) rows:
// each z averaged with its nearest neighbours in the plane, `passes` times;
// the rows come back in ascending x. Errors: other column counts (the shape
// error of SMOOTH), a negative window (the range error of SMOOTH).
harray *_smooth(const harray *data, int32_t window, int32_t passes, const harray *points);

// Straight-line interpolation in an n-by-2 curve with ascending x; the end
// values outside it, 0 for an empty curve.
double _linterpolate(const harray *curve, double x);

// EWT: weights 1/r^2 from the smoothed absolute residuals r of the data's
// last column about its smoothed curve. data: n by 2 or 3, n >= 1, in
// ascending x (the shape error of EWT otherwise). A new n-by-1 record.
harray *_ewt(const harray *data);

}  // namespace tavo
