// TRAZIO scan-line fill: the crossings of a set of parallel scan lines with
// the edges of one or more polygons, paired (even-odd) into the spans or
// hatch segments that fill them.
#pragma once
#include <cstdint>
#include <type_traits>

namespace trazio {

extern double *fnJx;      // the library's scan-line result block
extern int32_t fnsizeJx;  // its size in doubles

// Units of the points of a fill by pixel rows.
constexpr int16_t FILLWORLD = 1;  // world units
constexpr int16_t FILLVIEW = 2;   // view units

// The pixel rows a fill scans in place of evenly spaced lines: rows 0 ..
// count-1, row t at view height (t + 0.5) / perview. In world units a y maps
// to view units as view0 + (y - world0) * toview and back as
// world0 + (v - view0) * toworld. The drawing interface makes the rows of
// its top patch (toprowsJx, trazio/core/view.h).
struct scanrows {
    int16_t units;  // FILLWORLD or FILLVIEW
    int16_t count;
    double perview;
    double world0, view0, toview, toworld;
};
static_assert(std::is_trivially_copyable_v<scanrows>);

// Crossings of the polygons of pts (n points, x at pts[2k-1], y at pts[2k];
// a point whose x is at least 1e300, or a point that is not finite, ends a
// polygon; every polygon is closed) with lines + 1 scan lines (401 for 0),
// turned by angle degrees (|angle| < 1 counts as 0), or, with rows given and
// angle 0, with those pixel rows. The result is a point matrix in *result
// (element 0 the number m of points, element 1 2, point k at elements 2k,
// 2k+1), reallocated when *size (in doubles) is below 2m + 2; consecutive
// points 1-2, 3-4, ... are the spans.
void fillJx(const double *pts, int32_t n, int32_t lines, double angle, double **result, int32_t *size,
            const scanrows *rows = nullptr);

}  // namespace trazio
