// DRAW of 3D data: a 3-column matrix becomes a new surface of the
// statement's 3D window (W3 unless the IN clause names one), or new data of
// a surface; a surface copies another; LINETYPE, PTTYPE, PLACE and LABEL set
// its modes, markers, net colours and colour list.
#include <cmath>

#include "core/memory.h"
#include "core/operand.h"
#include "core/output.h"
#include "core/pending.h"
#include "core/stacks.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "graphs/graph3d.h"
#include "graphs/records.h"
#include "graphs/views/graphs.h"
#include "graphs/views/view3d.h"

namespace tavo {

namespace {

int16_t entrytype(int16_t s) { return s > 0 ? symtab[s].type : 0; }

// A colour number of a LABEL element, truncated.
int16_t colourof(double v) { return v >= -32768 && v <= 32767 ? int16_t(std::trunc(v)) : int16_t(1); }

// New data for surface s: a copy of d with its grid found again, by the
// rule of a new surface (one block per row when the given LINETYPE has no
// grid mode), so that the counts never reach past the new matrix.
void newdata(int16_t s, const harray *d, int16_t linetype) {
    int32_t nx, ny;
    if ((uint16_t(linetype) & SGRIDMODES) == 0) {
        nx = d->rows;
        ny = 1;
    } else {
        gridshape(d, &nx, &ny);
    }
    if (nx > INT16_MAX || ny > INT16_MAX) error("too many points for a 3D surface");
    harray *copy = copyharray(d);
    surfrec *r = surfof(s);
    xxfarfree(r->data);
    r->data = copy;
    r->nx = int16_t(nx);
    r->ny = int16_t(ny);
}

// Surface s becomes a copy of surface from, with matrices of its own.
void copysurface(int16_t s, int16_t from) {
    const surfrec *f = surfof(from);
    harray *data = copyharray(f->data);
    harrayptr hold(data);
    harray *clist = copyharray(f->clist);
    hold.release();
    surfrec *r = surfof(s);
    xxfarfree(r->data);
    xxfarfree(r->clist);
    *r = *f;
    r->data = data;
    r->clist = clist;
}

}  // namespace

void curve3dop(int16_t second, int16_t top) {
    int16_t target = 0, data = 0;
    if (polindex == 0) {
        if (entrytype(top) == MATRIX) data = top;
        else if (entrytype(top) == SURFACE) target = top;
        else error("bad DRAW argument types");
    } else if (polindex == 1) {
        target = second;
        data = top;
    } else {
        error("too many arguments in DRAW statement");
    }
    // data are three columns of points or a surface to copy
    if (data && !(entrytype(data) == SURFACE || (entrytype(data) == MATRIX && matrixof(data)->cols == 3)))
        error("bad DRAW argument types");
    if (target == 0) target = symtabenter(generatedname("C").c_str());
    int16_t linetype = clauses.linetype;
    if (linetype == 6) linetype = int16_t(SMARKER);
    else if (linetype == 5) linetype = int16_t(SALTERNATE);
    bool replacedata = entrytype(data) == MATRIX;
    if (entrytype(target) == UNKNOWN) {
        int16_t w = get3dwindow(0);
        setupsurface(target, data, w, 0, 0, linetype);
        replacedata = false;
    } else if (entrytype(target) == SURFACE) {
        int16_t own = findwindowidx(target);
        if (winidx != 0 && own != winidx) {
            if (entrytype(winidx) != WINDOW) get3dwindow(0);
            if (!ckw3d(winidx)) setup3dwindow(winidx);
            unhook(target);
            hookin(target, winidx);
            if (own > 0) computewbox(own);
        }
    } else {
        error("bad curve3d type");
    }
    if (replacedata) newdata(target, matrixof(data), linetype);
    else if (entrytype(data) == SURFACE && data != target) copysurface(target, data);
    surfrec *r = surfof(target);
    if (linetype != -1) {
        r->switches = 0;
        if ((linetype & SHIDE) && (int64_t(r->nx) - 1) * (int64_t(r->ny) - 1) > MAXQUADS)
            error("too many quads for hidden-line algorithm");
        setswitch(target, 1, uint16_t(linetype));
    }
    if (clauses.pointtype != -1) r->pointtype = clauses.pointtype;
    if (clauses.hcenter != -1) {
        r->topcolor = clauses.hcenter;
        r->bottomcolor = clauses.vcenter;
    }
    if (clauses.labelmtx != -1) {
        int16_t l = clauses.labelmtx;
        clauses.labelmtx = -1;
        if (entrytype(l) != MATRIX && !(l > 0 && scalarck(l))) {
            freet(l);
            error("LABEL argument must be matrix or scalar");
        }
        int16_t tmp = 0;
        const harray *m = getmatrix(l, &tmp);
        harray *list = hcount(m) == 2 ? makeclist(34, colourof(hslots(m)[1]), colourof(hslots(m)[2])) : copyharray(m);
        xxfarfree(r->clist);
        r->clist = list;
        freet(tmp);
        freet(l);
    }
    computewbox(findwindowidx(target));
    while (polindex >= 0) freet(pop());
}

}  // namespace tavo
