// TRAZIO scan-line fill: the crossings of a set of parallel scan lines with
// the edges of one or more polygons, paired (even-odd) into the spans or
// hatch segments that fill them.
#pragma once
#include <cstdint>

namespace trazio {

extern double *fnJx;      // the library's scan-line result block
extern int32_t fnsizeJx;  // its size in doubles

// Scan-line units of fillJx.
constexpr int16_t FILLLINES = 0;   // lines + 1 scan lines over the polygons' height
constexpr int16_t FILLWORLD = 1;   // one scan line per pixel row; points in world units
constexpr int16_t FILLVIEW = 2;    // one scan line per pixel row; points in view units

// Crossings of the polygons of pts (n points, x at pts[2k-1], y at pts[2k];
// a point whose x is at least 1e300, or a point that is not finite, ends a
// polygon; every polygon is closed) with lines + 1 scan lines (401 for 0),
// turned by angle degrees (|angle| < 1 counts as 0), or with the pixel rows
// of the top patch (rows FILLWORLD or FILLVIEW, angle 0 only). The result is
// a point matrix in *result (element 0 the number m of points, element 1 2,
// point k at elements 2k, 2k+1), reallocated when *size (in doubles) is
// below 2m + 2; consecutive points 1-2, 3-4, ... are the spans.
void fillJx(const double *pts, int32_t n, int32_t lines, double angle, double **result, int32_t *size,
            int16_t rows);

}  // namespace trazio
