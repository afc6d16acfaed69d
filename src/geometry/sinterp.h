// Interpolation of a surface given by scattered (x, y, z) points: INTERPOLATE
// on three-column data.
#pragma once

#include "core/memory.h"

namespace tavo {

// Fills column 3 of every row of result (m by 3) with the surface's value at
// the point in its columns 1 and 2, estimated from data (n by 3, any order;
// left unchanged). No data rows: zeros.
void sinterpolate(const harray *data, harray *result);

// The damped continuation of a line of slope s at signed offset tau <= 0:
// -tau*s near 0, levelling off at 0.1*s.
double phiinterp(double tau, double s);

}  // namespace tavo
