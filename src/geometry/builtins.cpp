// The built-ins of interpolation, contours, computational geometry and clustering, by code:
// one row per built-in, in the family of its code.
#include "geometry/builtins.h"

#include "core/operand.h"
#include "core/stacks.h"
#include "geometry/clusterwrap.h"
#include "geometry/curveops.h"
#include "geometry/geowrap.h"
#include "geometry/linkage.h"

namespace tavo {

namespace {

// Each row pairs a built-in's code and name with the way its first operand is fetched and the
// function that computes its result. The function receives that operand as an untyped pointer, so
// the cast to harray in COPHEN's lambda must agree with the fetch kind given in the same row. The
// second argument is a position on polstack: COPHEN finds its second operand's symbol index at i +
// 2 and turns it into a record itself, while LOOKUP already has the required signature and needs
// no adapter.
constexpr matscalarrow matscalars[] = {
    // curves, surfaces and contours
    {-400, "LOOKUP", fetch::matrix, lookup},
    // distances, clustering and multivariate data
    {-435, "COPHEN", fetch::matrix,
     [](void *r, int16_t i) { return cophen(static_cast<harray *>(r), mvalue(polstack[i + 2])); }},
};

// The lambdas bring wrappers of different signatures to one shape: a holds the operands' symbol
// indices from a[1] on, c is the built-in's code and n the operand count. Several rows share a
// wrapper and differ by a constant or by c: INTERPOLATE, DINTERPOLATE and IINTERPOLATE pass 0, -1
// and 1. MSCALE passes 0 as its divisor operand, which mscale reads as absent and replaces by 1.
// WARDLINK looks only at n, so a second operand selects method 6 whatever its value. Codes descend
// within each group but not across the table: -789 is followed by -679.
constexpr matrixrow matrices[] = {
    // curves, surfaces and contours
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
    {-788, "SMOOTHSPLINE", [](const int16_t *a, int16_t, int16_t) { return smoothspline(a); }},
    {-789, "IINTERPOLATE", [](const int16_t *a, int16_t, int16_t) { return interpolate(a, 1); }},
    // distances, clustering and multivariate data
    {-679, "KMEANS", [](const int16_t *a, int16_t, int16_t) { return kmeans(a[1], a[2], a[3], a[4]); }},
    {-680, "CLUSTERR", [](const int16_t *a, int16_t, int16_t) { return clustererror(a[1], a[2]); }},
    {-681, "CLUSTERINFO", [](const int16_t *a, int16_t, int16_t) { return clusterinfo(a[1], a[2]); }},
    {-682, "DISTS", [](const int16_t *a, int16_t, int16_t) { return distances(a[1], a[2]); }},
    {-683, "NLM", [](const int16_t *a, int16_t, int16_t) { return nlm(a[1], a[2], a[3], a[4]); }},
    {-684, "FRANK", [](const int16_t *a, int16_t, int16_t) { return fisherrank(a[1], a[2]); }},
    {-685, "MSCALE", [](const int16_t *a, int16_t c, int16_t) { return mscale(a[1], c, 0); }},
    {-686, "PRCOMP", [](const int16_t *a, int16_t, int16_t) { return prcomp(a[1]); }},
    {-687, "CDISTS", [](const int16_t *a, int16_t, int16_t) { return cdists(a[1]); }},
    {-695, "ASCALE", [](const int16_t *a, int16_t c, int16_t) { return mscale(a[1], c, a[2]); }},
    {-738, "SINGLELINK", [](const int16_t *a, int16_t, int16_t) { return xlinkage(a[1], 1); }},
    {-739, "COMPLETELINK", [](const int16_t *a, int16_t, int16_t) { return xlinkage(a[1], 2); }},
    {-740, "AVERAGELINK", [](const int16_t *a, int16_t, int16_t) { return xlinkage(a[1], 3); }},
    {-741, "CENTROIDLINK", [](const int16_t *a, int16_t, int16_t) { return xlinkage(a[1], 4); }},
    {-742, "WARDLINK", [](const int16_t *a, int16_t, int16_t n) { return xlinkage(a[1], n >= 2 ? 6 : 5); }},
    {-743, "DENCURVE", [](const int16_t *a, int16_t, int16_t) { return dencurve(a[1], a[2]); }},
    {-745, "INCON", [](const int16_t *a, int16_t, int16_t) { return incon(a[1], a[2]); }},
    {-746, "TREECLUSTER", [](const int16_t *a, int16_t, int16_t) { return treecluster(a[1], a[2], a[3]); }},
    // triangulations, hulls, Voronoi diagrams, hatching and spanning trees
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

const builtintables geometrybuiltins = {"geometry", {}, matscalars, matrices, {}, {}};

}  // namespace tavo
