// The graph built-ins: COLORN and COLORX (colour indices of the current
// device), the read-back of curves, windows and titles (CURVEDATA,
// CURVELABELS, CURVEPTSIZES, WINDOWLIMITS, WINDOWFRAME, WINDOWIMAGE,
// TITLETEXT) and WREAD.
#include <cmath>

#include "core/memory.h"
#include "core/operand.h"
#include "core/output.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "graphs/colors.h"
#include "graphs/records.h"
#include "graphs/units.h"
#include "graphs/views/graphs.h"
#include "graphs/views/wread.h"

namespace tavo {

namespace {

// COLORN: the device index of the n-th named colour, cycling through 14;
// 0 (background) and -2 (no colour) pass unchanged.
double colorn(double n) {
    if (n == 0 || n == -2) return n;
    double f = std::floor(std::fabs(n - 1));
    if (!(f <= 32767)) return n;
    int k = int(f) % 14 + 1;
    const int16_t *const byk[] = {&redc,  &greenc, &yellowc, &orangec,    &pinkc,     &aquac, &chartreusec,
                                  &greyc, &bluec,  &violetc, &brownc,     &turquoisec, &rosec, &whitec};
    return *byk[k - 1];
}

// COLORX: the index of the device colour nearest (r, g, b), each limited to 0..1.
double colorx(double r, double g, double b) {
    auto limit = [](double v) { return v < 0 ? 0.0 : (v > 1 ? 1.0 : (v == v ? v : 0.0)); };
    return nearestcolorindex(limit(r), limit(g), limit(b));
}

// The codes of the read-back built-ins.
constexpr int16_t BCURVEDATA = -623, BCURVELABELS = -627, BCURVEPTSIZES = -648;
constexpr int16_t BWINDOWLIMITS = -689, BWINDOWFRAME = -690, BWINDOWIMAGE = -691;

// A copy of m, or an empty 0-by-0 matrix when there is none.
harray *copyorempty(const harray *m) { return m ? copyharray(m) : allocharray(0, 0); }

// The matrix of a curve or a window by code; units is the unit argument of
// WINDOWFRAME and WINDOWIMAGE (1..4 or a unit code).
int16_t curvematrix(int16_t object, int16_t code, int16_t units) {
    int16_t t = object > 0 ? symtab[object].type : 0;
    if (t != CURVE && t != WINDOW) error("not a curve, axis, or window");
    bool windowcode = code == BWINDOWLIMITS || code == BWINDOWFRAME || code == BWINDOWIMAGE;
    if (windowcode != (t == WINDOW)) error("not a curve, axis, or window");
    if (t == CURVE) {
        const auto *c = static_cast<const curverec *>(symtab[object].val.ptr);
        harray *m;
        if (code == BCURVEDATA) {
            m = copyorempty(c->data);
        } else if (code == BCURVELABELS) {
            m = copyorempty(c->labels);
        } else if (c->ptsize < 0) {
            m = copyorempty(c->ptsizes);
        } else {
            m = allocharray(1, 1);
            hslots(m)[1] = c->ptsize;
        }
        return putmatrix(0, 0, m);
    }
    const auto *w = static_cast<const windrec *>(symtab[object].val.ptr);
    if (units >= 1 && units <= 4) units = int16_t(FRACT + units - 1);
    double v[4];
    if (code == BWINDOWLIMITS) {
        v[0] = w->wxmin, v[1] = w->wxmax, v[2] = w->wymin, v[3] = w->wymax;
    } else if (code == BWINDOWFRAME) {
        if (units != FRACT && units != INCHES) error("2nd arg must be 1 or 2");
        v[0] = w->fxmin, v[1] = w->fxmax, v[2] = w->fymin, v[3] = w->fymax;
        convertunits(v[0], v[1], v[2], v[3], w, 0, units);
    } else {
        if (units < FRACT || units > FINCHES) error("2nd arg must be 1,2,3, or 4");
        v[0] = w->ixmin, v[1] = w->ixmax, v[2] = w->iymin, v[3] = w->iymax;
        convertunits(v[0], v[1], v[2], v[3], w, 0, units);
    }
    harray *m = allocharray(4, 1);
    for (int k = 0; k < 4; ++k) hslots(m)[k + 1] = v[k];
    return putmatrix(0, 0, m);
}

// The unit argument: the second argument truncated, or the default.
int16_t unitarg(const int16_t *a, int16_t n, int16_t fallback) {
    if (n < 2 || a[2] == 0) return fallback;
    double u = std::trunc(svalue(a[2]));
    return u >= -32768 && u <= 32767 ? int16_t(u) : int16_t(0);
}

char *titletext(const int16_t *a, int16_t, int16_t) {
    if (a[1] <= 0 || symtab[a[1]].type != TITLE) typeerr("TITLETEXT");
    const auto *t = static_cast<const titlerec *>(symtab[a[1]].val.ptr);
    return newcopystr(t->text ? t->text : "");
}

double s(int k) { return slot[k]; }

// The read-back built-ins of one argument.
int16_t readback(const int16_t *a, int16_t code, int16_t) { return curvematrix(a[1], code, 0); }

constexpr scalarrow scalars[] = {
    {-115, "COLORN", [](int16_t, int16_t) { return colorn(s(1)); }},
    {-132, "COLORX", [](int16_t, int16_t) { return colorx(s(1), s(2), s(3)); }},
};

constexpr matrixrow matrices[] = {
    {BCURVEDATA, "CURVEDATA", readback},
    {BCURVELABELS, "CURVELABELS", readback},
    {BCURVEPTSIZES, "CURVEPTSIZES", readback},
    {BWINDOWLIMITS, "WINDOWLIMITS", readback},
    {BWINDOWFRAME, "WINDOWFRAME",
     [](const int16_t *a, int16_t c, int16_t n) { return curvematrix(a[1], c, unitarg(a, n, 2)); }},
    {BWINDOWIMAGE, "WINDOWIMAGE",
     [](const int16_t *a, int16_t c, int16_t n) { return curvematrix(a[1], c, unitarg(a, n, 3)); }},
    {-784, "WREAD", [](const int16_t *a, int16_t, int16_t) { return wread(a[1], a[2], a[3]); }},
};

constexpr stringrow strings[] = {
    {-904, "TITLETEXT", titletext},
};

}  // namespace

const builtintables graphbuiltins = {"graphs", scalars, {}, matrices, strings, {}};

}  // namespace tavo
