// Wrappers of the computational-geometry built-ins (DELAUN, DELCURVE,
// DCIRCLES, VORCURVE, VORTABLE, VORCELLS, CHULL, MST, TREECURVE, FILL):
// operands fetched, a triangulation computed where none is given, the worker
// called and its result made a temporary.
#include "geometry/geowrap.h"

#include <cmath>

#include "core/operand.h"
#include "core/output.h"
#include "core/temps.h"
#include "geometry/delaunay.h"
#include "geometry/fill.h"
#include "geometry/hull.h"
#include "geometry/mst.h"
#include "geometry/trcurves.h"
#include "geometry/treecurve.h"
#include "geometry/voronoi.h"

namespace tavo {

namespace {

using curveworker = harray *(*)(const harray *, const harray *);

// How a given triangle matrix's numbers are read: DELCURVE and the Voronoi
// built-ins take the nearest whole number, DCIRCLES truncates towards 0.
enum class whole { nearest, truncate };

// The triangle matrix t with its numbers made whole as the built-in reads
// them: t itself when they are whole already, else a copy held in own.
const harray *wholetriangles(const harray *t, whole how, harrayptr &own) {
    const int64_t cells = hcount(t);
    const double *e = hslots(t);
    bool fractions = false;
    for (int64_t i = 1; i <= cells && !fractions; ++i) fractions = e[i] != std::floor(e[i]);
    if (!fractions) return t;
    own.reset(copyharray(t));
    for (int64_t i = 1; i <= cells; ++i) {
        double &x = hslots(own.get())[i];
        x = how == whole::nearest ? std::floor(x + 0.5) : std::trunc(x);
    }
    return own.get();
}

// A worker of points and a triangulation, computed when none is given.
int16_t withtriangles(curveworker f, int16_t p, int16_t t, whole how) {
    promoted op;
    const harray *pm = op.matrix(p);
    harrayptr own;
    const harray *tm = t ? wholetriangles(op.matrix(t), how, own) : (own.reset(delaun(pm)), own.get());
    return op.answer(f(pm, tm));
}

}  // namespace

int16_t delaunf(int16_t p) {
    promoted op;
    return op.answer(delaun(op.matrix(p)));
}

int16_t delcurvef(int16_t p, int16_t t) { return withtriangles(delcurve, p, t, whole::nearest); }
int16_t dcirclesf(int16_t p, int16_t t) { return withtriangles(dcircles, p, t, whole::truncate); }

// Without T the diagram is drawn from the points that DELAUN triangulated,
// repeated points moved apart, so that a repeated point has a cell.
int16_t vorcurvef(int mode, int16_t p, int16_t w, int16_t h, int16_t t) {
    promoted op;
    const harray *pm = op.matrix(p);
    const double wv = w ? getscalar(w) : 0, hv = h ? getscalar(h) : 0;
    harrayptr own, moved;
    const harray *tm = t ? wholetriangles(op.matrix(t), whole::nearest, own) : (own.reset(delaun(pm, &moved)), own.get());
    return op.answer(vorcurve(mode, moved ? moved.get() : pm, wv, hv, tm));
}

int16_t chullf(int16_t p) {
    promoted op;
    return op.answer(chull(op.matrix(p)));
}

}  // namespace tavo

namespace tavo {

int16_t mst(int16_t d) {
    promoted op;
    return op.answer(_mst(op.matrix(d)));
}

// A node matrix X of 0 stands for none, so that the label flag can follow
// it: TREECURVE(K, 0, 0, 1) lays the tree out and labels it.
int16_t treecurvef(int16_t k, int16_t r, int16_t x, int16_t f) {
    promoted op;
    const harray *km = op.matrix(k);
    const double root = r ? std::trunc(getscalar(r)) : 0;
    if (zeroscalar(x)) x = 0;
    const harray *xm = x ? op.matrix(x) : nullptr;
    const bool labels = f && getscalar(f) != 0;
    return op.answer(treecurve(km, std::fabs(root) < 1e15 ? int64_t(root) : 0, xm, labels));
}

int16_t fillop(int16_t p, int16_t n, int16_t a) {
    promoted op;
    const harray *pm = op.matrix(p);
    // Lines: the count truncated (10 when absent, 350 when below 1).
    double lines = n ? std::trunc(getscalar(n)) : 10;
    if (!(lines >= 1)) lines = 350;
    if (lines > 1e6) error("FILL: at most 1000000 lines");
    return op.answer(ourfill(pm, int32_t(lines), a ? getscalar(a) : 0));
}

}  // namespace tavo
