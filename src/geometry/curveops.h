// Wrappers of the built-ins of curves, surfaces and contours: each takes
// symbol-table indices (0 for an absent argument), fetches its operands,
// calls its worker and returns the index of a new MATRIX temporary (LOOKUP:
// a double). The caller releases the operands.
#pragma once
#include <cstdint>

namespace tavo {

// -618 SPLINE, -776 SPLINE4 (values only): data; parameters; slope scale (1);
// mode or slope matrix (mode 0); result kind (0).
int16_t spline(const int16_t *a, int16_t code);
// -619 SPLINEP: the same with the parameter in the data's last column.
int16_t splinep(const int16_t *a);
// -620 INTERPOLATE (kind 0), -777 DINTERPOLATE (-1), -789 IINTERPOLATE (+1):
// data; abscissae or points; mode or slope matrix (mode 0).
int16_t interpolate(const int16_t *a, int32_t kind);
// -400 LOOKUP: table; abscissa (polstack[pos + 2]).
double lookup(void *table, int16_t pos);
// -762 BICUBIC: corners; u-tangents; v-tangents; twists; parameters.
int16_t bicubic(const int16_t *a);
// -764 FULLBICUBIC: parameters; nx; ny; grid; u-tangent, v-tangent and twist
// grids (all 0).
int16_t fullbicubic(const int16_t *a);
// -624 SMOOTH: data; window (5); passes (1); evaluation points (none).
int16_t smooth(const int16_t *a);
// -788 SMOOTHSPLINE: data; abscissae (the data's x); smoothing parameter
// (-1: chosen); weights (all 1); result kind, by its sign (0).
int16_t smoothspline(const int16_t *a);
// -643 EWT: data.
int16_t ewt(const int16_t *a);
// -621 CONTOUR: surface (x, y, z rows in grid order); levels as a matrix, or
// their number (12).
int16_t contourop(const int16_t *a);
// -779 CLABEL: contour curve matrix; step (0); levels or surface (none).
int16_t clabel(const int16_t *a);

}  // namespace tavo
