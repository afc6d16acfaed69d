// 3D window boxes, switches and setters: the bounding box of a surface after
// its own scale, rotation and translation and of a whole window, rescaling
// surfaces to given box extents, the switch words, blanking, and the plain
// setters of colours, counts, scales and translations.
#include <algorithm>
#include <cmath>

#include "core/memory.h"
#include "core/output.h"
#include "core/symtab.h"
#include "graphs/graph3d.h"
#include "graphs/records.h"
#include "trazio/core/transform.h"

namespace tavo {

namespace {

// A box coordinate that was computed: neither end is the empty value.
bool computed(double lo, double hi) { return lo > -MAXPOSV && hi < MAXPOSV && hi > lo; }

}  // namespace

// The loop tests the type of each member, because a window's ring also holds curves and titles,
// whose records fn must not be given.
void mapsurf(void (*fn)(int16_t w, int16_t s), int16_t w) {
    // the whole ring: a surface may follow a curve drawn into the window later
    for (int16_t m : ringmembersof(w))
        if (symtab[m].type == SURFACE) fn(w, m);
}

int16_t findwindowidx(int16_t s) { return ringwindow(s); }

// Builds one matrix from the surface's scale and rotation, sends each data row through it and
// keeps the smallest and largest result per axis. The stored data is not changed, so the box can
// be recomputed after any change of placement.
box3 getsurfacebox(int16_t s) {
    const surfrec *r = surfof(s);
    double M[16], R[16];
    trazio::DSCALE(M, r->scale[0], r->scale[1], r->scale[2]);
    trazio::DROTATE(R, r->rotaxis, r->rotangle);
    trazio::DMMULT(M, R);
    // The translation is written in after the product, so it is neither scaled nor turned.
    M[12] = r->translation[0];
    M[13] = r->translation[1];
    M[14] = r->translation[2];
    box3 b;
    for (int k = 0; k < 3; ++k) {
        // The box starts inside out, so the first point replaces both ends. With no points it
        // stays that way, which updatewbox can merge without effect and effectivebox recognises as
        // empty.
        b.lo[k] = MAXPOSV;
        b.hi[k] = -MAXPOSV;
    }
    const harray *d = r->data;
    // The product is formed in 64 bits, and the row count caps it, so a grid larger than its
    // matrix does not read past the data.
    int64_t n = d ? std::min<int64_t>(int64_t(r->nx) * r->ny, d->rows) : 0;
    if (d && d->cols < 3) n = 0;
    bool marker = (r->switches & SMARKER) != 0;
    for (int64_t i = 1; i <= n; ++i) {
        // In marker mode the first row's x is the separator value: with first column 9, 1, 2, 9, 3
        // only the rows holding 1, 2 and 3 count.
        if (marker && hel(d, i, 1) == hel(d, 1, 1)) continue;
        double p[3] = {hel(d, i, 1), hel(d, i, 2), hel(d, i, 3)};
        trazio::DVMULT(&p[0], &p[1], &p[2], M);
        for (int k = 0; k < 3; ++k) {
            b.lo[k] = std::min(b.lo[k], p[k]);
            b.hi[k] = std::max(b.hi[k], p[k]);
        }
    }
    // a constant coordinate gets a range of positive width around it
    for (int k = 0; k < 3; ++k) {
        if (b.lo[k] != b.hi[k]) continue;
        // The relative part gives large coordinates a visible width, and the fixed part keeps zero
        // from having none: m = 5 gives 4.994 to 5.006, m = 0 gives -0.001 to 0.001.
        double m = b.lo[k], d2 = 0.001 * std::fabs(m) + 0.001;
        b.lo[k] = m - d2;
        b.hi[k] = m + d2;
    }
    return b;
}

// Only ever widens the window's box by that of s, so a box that must shrink has to go through
// computewbox, which empties it before using this as the mapsurf callback.
void updatewbox(int16_t w, int16_t s) {
    w3drec *v = get3dwstruc(w);
    box3 b = getsurfacebox(s);
    for (int k = 0; k < 3; ++k) {
        v->boxmin[k] = std::min(v->boxmin[k], b.lo[k]);
        v->boxmax[k] = std::max(v->boxmax[k], b.hi[k]);
    }
}

void computewbox(int16_t w) {
    w3drec *v = get3dwstruc(w);
    // The null test comes first, so setters may pass on whatever findwindowidx returned. A ring
    // that links to itself has no members.
    if (!v || symtab[w].link == w) return;
    for (int k = 0; k < 3; ++k) {
        v->boxmin[k] = MAXPOSV;
        v->boxmax[k] = -MAXPOSV;
    }
    mapsurf(updatewbox, w);
}

box3 getwbox(int16_t w) {
    const w3drec *v = get3dwstruc(w);
    box3 b;
    for (int k = 0; k < 3; ++k) {
        b.lo[k] = v->boxmin[k];
        b.hi[k] = v->boxmax[k];
    }
    return b;
}

void effectivebox(int16_t w, double lo[3], double hi[3]) {
    const w3drec *v = get3dwstruc(w);
    bool empty = false;
    // One empty axis makes all three fall back to 0..1. The negated comparison also counts a NaN
    // limit as empty.
    for (int k = 0; k < 3; ++k) empty = empty || !(v->boxmin[k] <= v->boxmax[k]);
    for (int k = 0; k < 3; ++k) {
        lo[k] = empty ? 0 : v->boxmin[k];
        hi[k] = empty ? 1 : v->boxmax[k];
    }
}

// Overwrites the scales and leaves the window's box stale, so the caller must follow with
// computewbox, as reset does.
void setallscalevals(int16_t w, double sx, double sy, double sz) {
    for (int16_t m : ringmembersof(w)) {
        if (symtab[m].type != SURFACE) continue;
        surfrec *r = surfof(m);
        r->scale[0] = sx;
        r->scale[1] = sy;
        r->scale[2] = sz;
    }
}

double unitscale(double lo, double hi) {
    double half = hi / 2 - lo / 2;
    return half != 0 && std::isfinite(.5 / half) ? .5 / half : 1;
}

// value / (hi - lo), the extent halved first as unitscale forms it.
static double scaleto(double value, double lo, double hi) { return (value / 2) / (hi / 2 - lo / 2); }

// Multiplies each surface's present scale by one common factor per axis, so the surfaces keep
// their sizes relative to each other. A box 0..4 with wanted extent 2 gives (2/2) / (4/2 - 0) =
// 0.5. An axis without a computed range keeps its scale. w must have a 3D record.
void wboxscale(int16_t w, double a, double b, double c) {
    const w3drec *v = get3dwstruc(w);
    if (symtab[w].link == w) return;
    double value[3] = {a, b, c}, f[3];
    for (int k = 0; k < 3; ++k)
        f[k] = computed(v->boxmin[k], v->boxmax[k]) ? scaleto(value[k], v->boxmin[k], v->boxmax[k]) : 1;
    for (int16_t m : ringmembersof(w)) {
        if (symtab[m].type != SURFACE) continue;
        surfrec *r = surfof(m);
        for (int k = 0; k < 3; ++k) r->scale[k] *= f[k];
    }
    computewbox(w);
}

// Takes the factors from the surface's own box, not the window's, and then refreshes the window's
// box, since its other surfaces still count there.
void cboxscale(int16_t s, double a, double b, double c) {
    box3 box = getsurfacebox(s);
    surfrec *r = surfof(s);
    double value[3] = {a, b, c};
    for (int k = 0; k < 3; ++k)
        if (computed(box.lo[k], box.hi[k])) r->scale[k] *= scaleto(value[k], box.lo[k], box.hi[k]);
    computewbox(findwindowidx(s));
}

// ---------------------------------------------------------------- switches

void setswitch(int16_t e, int16_t on, uint16_t mask) {
    if (w3drec *v = get3dwstruc(e)) {
        v->switches = on ? uint16_t(v->switches | mask) : uint16_t(v->switches & ~mask);
        return;
    }
    if (e <= 0 || symtab[e].type != SURFACE) return;
    surfrec *r = surfof(e);
    // Clearing touches just the given bits, but setting keeps SMARKER exclusive both ways: from
    // SNET | SHIDE (17), setting SMARKER gives 1024, and setting SNEEDLES after that gives 8.
    if (!on) r->switches = uint16_t(r->switches & ~mask);
    else if (mask == SMARKER) r->switches = SMARKER;
    else r->switches = uint16_t((r->switches & ~SMARKER) | mask);
}

void blank3d(int16_t e, int16_t on) {
    int16_t flag = on ? 1 : 0;
    if (ckw3d(e)) {
        static_cast<windrec *>(symtab[e].val.ptr)->blanked = flag;
        // Each record type has its own blanked field, so the member's type must be known before
        // its pointer is cast.
        for (int16_t m : ringmembersof(e)) {
            void *p = symtab[m].val.ptr;
            switch (symtab[m].type) {
                case SURFACE: static_cast<surfrec *>(p)->blanked = flag; break;
                case CURVE: static_cast<curverec *>(p)->blanked = flag; break;
                case TITLE: static_cast<titlerec *>(p)->blanked = flag; break;
                default: break;
            }
        }
        return;
    }
    if (e > 0 && symtab[e].type == SURFACE) {
        surfof(e)->blanked = flag;
        return;
    }
    // Reached by a 2D window and by a curve or title named on its own.
    error("illegal BLANK/UNBLANK arg.");
}

void floorw(int16_t w, double z, int16_t on) {
    setswitch(w, on, W3FLOOR);
    // The height is stored only when switching on, so switching off keeps the last one. Switching
    // on needs a w with a 3D record, as the pointer is used untested; grids, tics and axes work
    // the same way.
    if (on) get3dwstruc(w)->floorz = z;
}

void grids(int16_t w, int16_t n, int16_t on) {
    setswitch(w, on, W3GRID);
    if (on) get3dwstruc(w)->ngrid = n;
}

void tics(int16_t w, int16_t n, int16_t on) {
    setswitch(w, on, W3TICS);
    if (on) get3dwstruc(w)->ntics = n;
}

void axes(int16_t w, double x, double y, double z, int16_t on) {
    setswitch(w, on, W3AXES);
    if (!on) return;
    double *o = get3dwstruc(w)->axesorigin;
    // x alone marks a missing point; y and z are then ignored and the origin becomes 0, 0, 0.
    if (x == NOPOINT) x = y = z = 0;
    o[0] = x;
    o[1] = y;
    o[2] = z;
}

// ---------------------------------------------------------------- setters

void wxscale(int16_t w, double v) { get3dwstruc(w)->scale[0] = v; }
void wyscale(int16_t w, double v) { get3dwstruc(w)->scale[1] = v; }
void wzscale(int16_t w, double v) { get3dwstruc(w)->scale[2] = v; }
// The window's own scale does not enter getsurfacebox, so these setters need no computewbox.
void wxyzscale(int16_t w, double v) {
    double *s = get3dwstruc(w)->scale;
    s[0] = s[1] = s[2] = v;
}

// Stores the limits as given, without ordering them, and leaves the W3BOXCLIP switch alone.
void wcbxsize(int16_t w, double x0, double x1, double y0, double y1, double z0, double z1) {
    w3drec *v = get3dwstruc(w);
    v->clipmin[0] = x0;
    v->clipmax[0] = x1;
    v->clipmin[1] = y0;
    v->clipmax[1] = y1;
    v->clipmin[2] = z0;
    v->clipmax[2] = z1;
}

// Tic marks, box numbers and box titles keep their own colours.
void wcolor(int16_t w, int16_t c) {
    w3drec *v = get3dwstruc(w);
    v->floorcolor = v->gridcolor = v->boxcolor = v->axescolor = v->axesnumcolor = c;
}
void wfloorcolor(int16_t w, int16_t c) { get3dwstruc(w)->floorcolor = c; }
void wgridcolor(int16_t w, int16_t c) { get3dwstruc(w)->gridcolor = c; }
void wticcolor(int16_t w, int16_t c) { get3dwstruc(w)->ticcolor = c; }
void wboxcolor(int16_t w, int16_t c) { get3dwstruc(w)->boxcolor = c; }
void wboxnumbercolor(int16_t w, int16_t c) { get3dwstruc(w)->boxnumcolor = c; }
void wboxtitlecolor(int16_t w, int16_t c) { get3dwstruc(w)->boxtitlecolor = c; }
void waxescolor(int16_t w, int16_t c) { get3dwstruc(w)->axescolor = c; }
void waxesnumbercolor(int16_t w, int16_t c) { get3dwstruc(w)->axesnumcolor = c; }

void topnetcolor(int16_t s, int16_t c) { surfof(s)->topcolor = c; }
void botnetcolor(int16_t s, int16_t c) { surfof(s)->bottomcolor = c; }
void ptcolor(int16_t s, int16_t c) { surfof(s)->pointcolor = c; }
void dots(int16_t s, int16_t n) { surfof(s)->pointtype = n; }

void colorlist(int16_t s, const harray *M) {
    // The copy is made before the old list is freed, so M may be the surface's current list. The
    // record owns the copy; M stays with the caller.
    harray *copy = copyharray(M);
    surfrec *r = surfof(s);
    xxfarfree(r->clist);
    r->clist = copy;
}

namespace {

// Adds to the translation, so repeated calls accumulate, whereas the scale setters below replace
// the old value.
void translateby(int16_t s, int k, double d) {
    surfof(s)->translation[k] += d;
    computewbox(findwindowidx(s));
}

// An overload of the factor function of the same name above; the integer arguments s and k select
// this one.
void scaleto(int16_t s, int k, double v) {
    surfof(s)->scale[k] = v;
    computewbox(findwindowidx(s));
}

}  // namespace

void cxtrans(int16_t s, double d) { translateby(s, 0, d); }
void cytrans(int16_t s, double d) { translateby(s, 1, d); }
void cztrans(int16_t s, double d) { translateby(s, 2, d); }
void cxscale(int16_t s, double v) { scaleto(s, 0, v); }
void cyscale(int16_t s, double v) { scaleto(s, 1, v); }
void czscale(int16_t s, double v) { scaleto(s, 2, v); }
void cxyzscale(int16_t s, double v) {
    double *sc = surfof(s)->scale;
    sc[0] = sc[1] = sc[2] = v;
    // One recomputation after all three scales are set, instead of one per axis.
    computewbox(findwindowidx(s));
}

}  // namespace tavo
