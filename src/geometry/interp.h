// Curves through data: the piecewise cubic curve engine behind SPLINE,
// SPLINEP, INTERPOLATE and the smoothing spline, and table lookup.
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// Result kinds of the curve engine.
enum : int32_t { CVALUE = 0, CSLOPE = -1, CCURVATURE = -2, CINTEGRAL = 1 };

// The curve engine. Draws a piecewise cubic Hermite curve through the rows
// of data and fills row i of result (nv by q) at the parameter points(i, 1):
// its value, first or second derivative, or integral from the first knot
// (kind, above). kk 1: the parameter is the normalised chord length along
// the rows in their order; kk 0: the rows are taken sorted on the parameter
// column (column 1 for an explicit function y(x) of two columns, else the
// last). q = 2 for the explicit form, else nc + kk - 1 (at most 3). mode 0..5
// chooses the knot slopes (local differences, central differences, their
// flattened forms, natural and clamped spline); slopes, when not null, holds
// q columns: with as many rows as data it gives the knot slopes, else its
// rows 1 and 2 are the end slopes of mode 5. scale multiplies every knot
// slope (by 10 more in modes 1 and 3 of the parametric forms). explicit 1
// makes column 1 the abscissa of y(x): the y-slopes become dy/dx. The caller
// checks the shapes; data, points and slopes are left unchanged.
void cinterpolate(harray *result, const harray *data, const harray *points, double scale, int32_t kk,
                  const harray *slopes, int32_t mode, int32_t explicitform, int32_t kind);

// Data near the largest double: a column holding a value of 2^1000 or more
// in magnitude is worked on at 2^-BIGSHIFT of its size (exact, a power of
// 2), leaving room for the sums and differences of a fit, and its results
// are scaled back (the rule CURVESCALE of core/pow2scale.h).
constexpr int BIGSHIFT = 24;
// BIGSHIFT when column k of m holds a value of 2^1000 or more in magnitude,
// else 0: minus pow2shift of the column's rangeexp by CURVESCALE.
int bigshift(const harray *m, int32_t k);

// The result kind of a value given for it: -2 exactly is the second
// derivative, any other negative value the first, a positive one the integral.
int32_t curvekind(double v);

// SPLINE: data n by 2 or 3 (parametric curve along its chord length), points
// m by 1; a new m-by-nc record. Shapes are checked with the label SPLINE
// (the slope matrix, when given: q columns, and at least 2 rows unless it
// has one per knot).
harray *_spline(const harray *data, const harray *points, double scale, const harray *slopes, int32_t mode,
                int32_t kind);
// SPLINEP: data n by 3 or 4 with the parameter in the last column; a new
// m-by-(nc - 1) record; label SPLINEP.
harray *_splinep(const harray *data, const harray *points, double scale, const harray *slopes, int32_t mode,
                 int32_t kind);
// INTERPOLATE on (x, y) rows: a new m-by-2 record of (x, value) at the
// abscissae (m by 1), column 1 the abscissae themselves (zeros for data
// without rows); rows that share an abscissa are taken as one at the mean
// of their ordinates, with a warning labelled by the kind (INTERPOLATE,
// DINTERPOLATE, IINTERPOLATE). On (x, y, z) rows: the scattered surface at
// the points (m by 2), m by 3.
harray *_interpolate(const harray *data, const harray *points, const harray *slopes, int32_t mode, int32_t kind);

// LOOKUP: straight-line interpolation in a table whose first column is
// monotone (rising or falling, decided by its end rows), the end values
// outside it. Errors: fewer than 2 columns, then fewer than 2 rows.
double lookupf(const harray *table, double x);

// The forms of the curve engine's segments (interp.cpp, engine::build),
// counted in the test build (core/routecount.h; tests/geometry/interp_test.cpp).
enum curveroute {
    CURVEPLAIN,  // coefficients in the parameter t
    CURVEUNIT,   // an interval outside [2^-256, 2^256]: coefficients in u = t/h
    CURVEROUTES
};
#ifdef TAVO_ROUTECOUNTS
extern int64_t curveroutes[CURVEROUTES];  // counted by interp.cpp, read and cleared by the tests
#endif

}  // namespace tavo
