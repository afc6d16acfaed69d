// The built-ins of interpolation, contours, computational geometry and clustering, by code:
// one row per built-in, in the family of its code.
#include "geometry/builtins.h"

#include "geometry/curveops.h"

namespace tavo {

namespace {

// Curves, surfaces and contours.
constexpr matscalarrow matscalars[] = {
    {-400, "LOOKUP", fetch::matrix, lookup},
};

constexpr matrixrow matrices[] = {
    {-618, "SPLINE", [](const int16_t *a, int16_t c, int16_t) { return spline(a, c); }},
    {-619, "SPLINEP", [](const int16_t *a, int16_t, int16_t) { return splinep(a); }},
    {-620, "INTERPOLATE", [](const int16_t *a, int16_t, int16_t) { return interpolate(a, 0); }},
    {-621, "CONTOUR", [](const int16_t *a, int16_t, int16_t) { return contourop(a); }},
    {-624, "SMOOTH", [](const int16_t *a, int16_t, int16_t) { return smooth(a); }},
    {-643, "EWT", [](const int16_t *a, int16_t, int16_t) { return ewt(a); }},
    {-762, "BICUBIC", [](const int16_t *a, int16_t, int16_t) { return bicubic(a); }},
    {-764, "FULLBICUBIC", [](const int16_t *a, int16_t, int16_t) { return fullbicubic(a); }},
    {-776, "SPLINE4", [](const int16_t *a, int16_t c, int16_t) { return spline(a, c); }},
    {-777, "DINTERPOLATE", [](const int16_t *a, int16_t, int16_t) { return interpolate(a, -1); }},
    {-779, "CLABEL", [](const int16_t *a, int16_t, int16_t) { return clabel(a); }},
    {-789, "IINTERPOLATE", [](const int16_t *a, int16_t, int16_t) { return interpolate(a, 1); }},
};

}  // namespace

const builtintables geometrybuiltins = {"geometry", {}, matscalars, matrices, {}, {}};

}  // namespace tavo
