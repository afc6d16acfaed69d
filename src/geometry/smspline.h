// The cubic smoothing spline behind SMOOTHSPLINE.
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// The fitted values of the cubic smoothing spline through the rows (x, y) of
// data (n >= 3, x strictly rising) with weights w (n elements, positive; null:
// all 1): the g minimising sum w(i) (y(i) - g(i))^2 + p * integral g''^2.
// A negative (or NaN) p is chosen in [0, 10] so that g follows a moving mean
// of y (a moving median when p < -2); when no p there makes the distance to
// it stationary, the end nearer to it. Returns a new n-by-2 record (x, g);
// *chosen (when not null) receives the p used. Errors, with the label
// SMOOTHSPLINE: data not 2 columns, fewer than 3 rows or weights not n
// elements (shape); x not strictly rising or a weight not positive (value).
harray *_smoothspline(const harray *data, const harray *w, double p, double *chosen = nullptr);

// SMOOTHSPLINE: the spline fitted by _smoothspline evaluated at the
// abscissae (m by 1) as rows (x, value); kind -1 the slope, +1 the integral
// from the first data abscissa (column 1 then holds the abscissae).
harray *_smoothsplineat(const harray *data, const harray *points, double p, const harray *w, int32_t kind);

}  // namespace tavo
