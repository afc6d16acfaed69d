// The built-ins of interpolation, contours, computational geometry and clustering, by code:
// one row per built-in, in the family of its code.
#include "geometry/builtins.h"

#include "geometry/geowrap.h"

namespace tavo {

namespace {

// Triangulations, hulls, Voronoi diagrams, hatching and spanning trees.
constexpr matrixrow matrices[] = {
    {-602, "DELAUN", [](const int16_t *a, int16_t, int16_t) { return delaunf(a[1]); }},
    {-622, "FILL", [](const int16_t *a, int16_t, int16_t) { return fillop(a[1], a[2], a[3]); }},
    {-641, "MST", [](const int16_t *a, int16_t, int16_t) { return mst(a[1]); }},
    {-642, "TREECURVE", [](const int16_t *a, int16_t, int16_t) { return treecurvef(a[1], a[2], a[3], a[4]); }},
    {-702, "DELCURVE", [](const int16_t *a, int16_t, int16_t) { return delcurvef(a[1], a[2]); }},
    {-703, "DCIRCLES", [](const int16_t *a, int16_t, int16_t) { return dcirclesf(a[1], a[2]); }},
    {-704, "VORCURVE", [](const int16_t *a, int16_t, int16_t) { return vorcurvef(1, a[1], a[2], a[3], a[4]); }},
    {-705, "VORTABLE", [](const int16_t *a, int16_t, int16_t) { return vorcurvef(2, a[1], a[2], a[3], a[4]); }},
    {-706, "VORCELLS", [](const int16_t *a, int16_t, int16_t) { return vorcurvef(3, a[1], a[2], a[3], a[4]); }},
    {-780, "CHULL", [](const int16_t *a, int16_t, int16_t) { return chullf(a[1]); }},
};

}  // namespace

const builtintables geometrybuiltins = {"geometry", {}, {}, matrices, {}, {}};

}  // namespace tavo
