// 3D window and surface records: the 3D view hung from a window record with
// its defaults, the window of a 3D statement, new surfaces in a window's
// ring, their deletion, and the default colour lists.
#include <cmath>

#include "core/memory.h"
#include "core/output.h"
#include "core/pending.h"
#include "core/symtab.h"
#include "graphs/colors.h"
#include "graphs/graph3d.h"
#include "graphs/records.h"

namespace tavo {

namespace {

void set3(double *v, double x, double y, double z) {
    v[0] = x;
    v[1] = y;
    v[2] = z;
}

// The defaults of a new 3D view. Its lines and numbers are drawn in the
// foreground colour, the floor and its grid in grey: both read on the black
// screen and on white paper. (Fixed small indices such as 11 or 62 are dark
// blues and greens on the direct-colour screen, almost invisible on black.)
void w3ddefaults(w3drec *v) {
    v->floorcolor = greyc;
    v->gridcolor = greyc;
    v->ticcolor = 1;
    v->ntics = 6;
    v->ngrid = 5;
    v->nboxnum = 6;
    v->boxcolor = 1;
    v->boxnumcolor = 1;
    v->boxtitlecolor = 1;
    v->axescolor = 1;
    v->axesnumcolor = 1;
    v->switches = 0;
    v->rotangle = 0;
    set3(v->rotaxis, 0, 0, 1);
    set3(v->camera, 0, 0, 0);
    v->viewangle = 90;
    set3(v->scale, 1, 1, 1);
    set3(v->axesorigin, 0, 0, 0);
    set3(v->boxmin, MAXPOSV, MAXPOSV, MAXPOSV);
    set3(v->boxmax, -MAXPOSV, -MAXPOSV, -MAXPOSV);
    set3(v->axisrangemin, -1, -1, -1);
    set3(v->axisrangemax, 1, 1, 1);
    set3(v->boxnummin, 0, 0, 0);
    set3(v->boxnummax, 1, 1, 1);
    set3(v->clipmin, -MAXPOSV, -MAXPOSV, -MAXPOSV);
    set3(v->clipmax, MAXPOSV, MAXPOSV, MAXPOSV);
    v->floorz = 0;
}

// One colour of a ramp: the light, base and dark triples of colour c (c < 0:
// the default triple given).
struct triple {
    double light[3], base[3], dark[3];
};

triple ramp(int16_t c, const triple &fallback) {
    if (c < 0) return fallback;
    triple t;
    colorcomponents(c, &t.base[0], &t.base[1], &t.base[2]);
    float m = float(std::fmin(std::fmax(std::fmax(1 - t.base[0], 1 - t.base[1]), 1 - t.base[2]), 0.8));
    float md = float(std::fmin(std::fmax(std::fmax(t.base[0], t.base[1]), t.base[2]), 0.8));
    for (int k = 0; k < 3; ++k) {
        t.light[k] = std::fmin(t.base[k] + m, 1.0);
        t.dark[k] = std::fmax(t.base[k] - md, 0.0);
    }
    return t;
}

// The colour at ramp position t (0 light, 1 base, 2 dark).
int16_t rampcolor(const triple &c, double t) {
    double wl = t < 1 ? 1 - t : 0, wb = t < 1 ? t : 2 - t, wd = t > 1 ? t - 1 : 0;
    double rgb[3];
    for (int k = 0; k < 3; ++k) rgb[k] = wl * c.light[k] + wb * c.base[k] + wd * c.dark[k];
    return nearestcolorindex(rgb[0], rgb[1], rgb[2]);
}

}  // namespace

w3drec *get3dwstruc(int16_t w) {
    if (w <= 0 || symtab[w].type != WINDOW || !symtab[w].val.ptr) return nullptr;
    return static_cast<windrec *>(symtab[w].val.ptr)->w3d;
}

bool ckw3d(int16_t w) { return get3dwstruc(w) != nullptr; }

surfrec *surfof(int16_t s) { return static_cast<surfrec *>(symtab[s].val.ptr); }

w3drec *setup3dwindow(int16_t w) {
    symentry &e = symtab[w];
    bool newwindow = false;
    if (e.type == UNKNOWN) {
        windrec *r = newwind();  // its 3D record below, once the entry holds it
        e.link = w;
        e.val.ptr = r;
        e.type = WINDOW;
        newwindow = true;
    }
    if (e.type != WINDOW) error("Illegal type for 3d Window");
    auto *r = static_cast<windrec *>(e.val.ptr);
    if (!newwindow && r->w3d) return r->w3d;
    if (!r->w3d) r->w3d = static_cast<w3drec *>(xalloc(1, sizeof(w3drec)));
    if (newwindow) {
        // a square at the right edge of the screen, whose width is vwt: at
        // 1 - v .. 1 a window made on a screen taller than wide lay a third
        // beyond it (records_test.cpp New3dWindowLiesOnTheScreen;
        // images_test.cpp, the picture "tall3d")
        double v = std::fmin(vwt, vht);
        r->fxmin = r->ixmin = vwt - v;
        r->fxmax = r->ixmax = vwt;
        r->fymin = r->iymin = 0.05;
        r->fymax = r->iymax = v;
    }
    w3ddefaults(r->w3d);
    return r->w3d;
}

int16_t get3dwindow(int16_t e) {
    if (e != 0) return ringwindow(e);
    if (winidx == 0) winidx = symtabenter("W3");
    if (symtab[winidx].type == UNKNOWN) setup3dwindow(winidx);
    else if (symtab[winidx].type != WINDOW) error("%s is not a window", symtab[winidx].name);
    return winidx;
}

void setupsurface(int16_t s, int16_t d, int16_t w, int32_t nx, int32_t ny, int16_t switches) {
    // the grid first, so that data too large for a surface change nothing
    const harray *data = d > 0 && symtab[d].type == MATRIX ? static_cast<const harray *>(symtab[d].val.ptr) : nullptr;
    if (data) {
        if ((uint16_t(switches) & SGRIDMODES) == 0) {
            nx = data->rows;
            ny = 1;
        } else if (nx == 0) {
            gridshape(data, &nx, &ny);
        }
        if (nx > INT16_MAX || ny > INT16_MAX) error("too many points for a 3D surface");
    }
    if (!ckw3d(w)) setup3dwindow(w);
    int16_t previous = symtab[w].link;
    symentry &e = symtab[s];
    auto *r = static_cast<surfrec *>(xalloc(1, sizeof(surfrec)));
    e.val.ptr = r;
    e.type = SURFACE;
    e.link = s;
    hookin(s, w);
    r->rotangle = 0;
    set3(r->rotaxis, 1, 0, 0);
    set3(r->translation, 0, 0, 0);
    r->pointtype = 0;
    r->switches = switches == -1 ? SNEEDLES : uint16_t(switches);
    set3(r->scale, 1, 1, 1);
    r->topcolor = r->bottomcolor = r->pointcolor = 1;
    r->clist = makeclist(34, -1, -1);
    if (data) {
        r->data = copyharray(data);
        r->nx = int16_t(nx);
        r->ny = int16_t(ny);
    }
    // the first surface of a window (also of a 2D window whose ring holds
    // curves) sets the camera; a later one takes the scale of the one before
    if (previous == w || symtab[previous].type != SURFACE) {
        reset(w);
    } else {
        for (int k = 0; k < 3; ++k) r->scale[k] = surfof(previous)->scale[k];
        computewbox(w);
    }
}

void delsurface(int16_t s) {
    int16_t w = ringwindow(s);
    unhook(s);
    freesurfrec(surfof(s));
    symtab[s].val.ptr = nullptr;
    if (w > 0) computewbox(w);
}

harray *makeclist(int16_t n, int16_t c1, int16_t c2) {
    if (n < 0) n = 0;
    harray *m = allocharray(n, 1);
    int32_t h = n / 2;
    // a list of one entry has no first half: its half length counts as 1
    double hd = h > 0 ? h : 1;
    const triple greens = {{0.7, 1, 0.7}, {0, 1, 0}, {0, 0.2, 0}};
    const triple reds = {{1, 0.7, 0.7}, {1, 0, 0}, {0.2, 0, 0}};
    triple first = ramp(c1, greens), second = ramp(c2, reds);
    for (int32_t i = 0; i < h; ++i) hel(m, i + 1, 1) = rampcolor(first, 2.0 * i / hd);
    for (int32_t i = h; i < n; ++i) hel(m, i + 1, 1) = rampcolor(second, 2 - 2.0 * (i - h) / hd);
    return m;
}

}  // namespace tavo
