// Graph records in the workspace: their DELETE (members and rings), their
// TYPE, and their bodies in workspace files (fixed images, a window with its
// members); the object-type rows of WINDOW, CURVE, TITLE and SURFACE.
#include "graphs/recordio.h"

#include <bit>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/memory.h"
#include "core/output.h"
#include "core/pending.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "core/wsformat.h"
#include "graphs/adjust.h"
#include "graphs/colors.h"
#include "graphs/graph3d.h"
#include "graphs/graphtype.h"
#include "graphs/records.h"

namespace tavo {

namespace {

// ---------------------------------------------------------------------------
// Fixed images of the graph records. Each record's fields are listed once, at
// their offsets in the file, and the same list serves writing and reading.
// Pointer slots are 4 bytes: written as 1 for a pointer that is set and 0 for
// none (only the window's 3D slot is read back, as a flag).

constexpr size_t WINDIMAGE = 140, W3DIMAGE = 348, TITLEIMAGE = 60, CURVEIMAGE = 196, SURFIMAGE = 104;
constexpr size_t W3DFLAG = 136;  // offset of the window's 3D slot

struct imagewriter {
    unsigned char *b;
    void u(size_t off, uint64_t v, int n) {
        for (int k = 0; k < n; ++k) b[off + size_t(k)] = static_cast<unsigned char>(v >> (8 * (n - 1 - k)));
    }
    void s16(size_t off, int16_t &v) { u(off, uint16_t(v), 2); }
    void u16(size_t off, uint16_t &v) { u(off, v, 2); }
    void s8(size_t off, int8_t &v) { u(off, uint8_t(v), 1); }
    void d(size_t off, double &v) { u(off, std::bit_cast<uint64_t>(v), 8); }
    template <class T>
    void p(size_t off, T *&v) {
        u(off, v ? 1 : 0, 4);
    }
};

struct imagereader {
    const unsigned char *b;
    uint64_t u(size_t off, int n) const {
        uint64_t v = 0;
        for (int k = 0; k < n; ++k) v = (v << 8) | b[off + size_t(k)];
        return v;
    }
    void s16(size_t off, int16_t &v) { v = int16_t(uint16_t(u(off, 2))); }
    void u16(size_t off, uint16_t &v) { v = uint16_t(u(off, 2)); }
    void s8(size_t off, int8_t &v) { v = int8_t(uint8_t(u(off, 1))); }
    void d(size_t off, double &v) { v = wsvalue(std::bit_cast<double>(u(off, 8))); }
    // a stored pointer value means nothing; the reader sets each pointer itself
    template <class T>
    void p(size_t, T *&v) {
        v = nullptr;
    }
};

template <class IO>
void windfields(IO &io, windrec &w) {
    io.s16(0, w.blanked);
    io.d(4, w.wxmin);
    io.d(12, w.wxmax);
    io.d(20, w.wymin);
    io.d(28, w.wymax);
    io.d(36, w.saveaspect);
    io.d(44, w.fxmin);
    io.d(52, w.fxmax);
    io.d(60, w.fymin);
    io.d(68, w.fymax);
    io.d(76, w.priority);
    io.d(84, w.ixmin);
    io.d(92, w.ixmax);
    io.d(100, w.iymin);
    io.d(108, w.iymax);
    io.s16(116, w.imageunits);
    for (size_t k = 0; k < 4; ++k) io.s8(118 + k, w.adjcodes[k]);
    io.s16(122, w.imagebox);
    io.s16(124, w.framebox);
    io.s16(126, w.framefill);
    io.s16(128, w.frameboxcolor);
    io.s16(130, w.imagefill);
    io.s16(132, w.imageboxcolor);
    io.p(W3DFLAG, w.w3d);
}

template <class IO>
void w3dfields(IO &io, w3drec &v) {
    io.s16(0, v.floorcolor);
    io.s16(2, v.gridcolor);
    io.s16(4, v.ticcolor);
    io.s16(6, v.ntics);
    io.s16(8, v.ngrid);
    io.s16(10, v.nboxnum);
    io.s16(12, v.boxcolor);
    io.s16(14, v.boxnumcolor);
    io.s16(16, v.boxtitlecolor);
    io.s16(18, v.axescolor);
    io.s16(20, v.axesnumcolor);
    io.u16(22, v.switches);
    io.d(24, v.rotangle);
    double *triples[] = {v.rotaxis, v.camera};
    for (size_t t = 0; t < 2; ++t)
        for (size_t k = 0; k < 3; ++k) io.d(32 + 24 * t + 8 * k, triples[t][k]);
    io.d(80, v.viewangle);
    double *more[] = {v.scale,        v.axesorigin,   v.boxmin,    v.boxmax,    v.axisrangemin,
                      v.axisrangemax, v.boxnummin,    v.boxnummax, v.clipmin,   v.clipmax};
    for (size_t t = 0; t < 10; ++t)
        for (size_t k = 0; k < 3; ++k) io.d(88 + 24 * t + 8 * k, more[t][k]);
    io.d(328, v.floorz);
    for (size_t k = 0; k < 3; ++k) io.p(336 + 4 * k, v.axistitle[k]);
}

template <class IO>
void titlefields(IO &io, titlerec &t) {
    io.p(0, t.text);
    io.s16(4, t.blanked);
    io.s16(6, t.edge);
    io.d(8, t.x);
    io.d(16, t.y);
    io.d(24, t.angle);
    io.d(32, t.shift);
    io.s16(40, t.atunits);
    io.s16(42, t.vcenter);
    io.s16(44, t.hcenter);
    io.s16(46, t.font);
    io.d(48, t.size);
    io.s16(56, t.sizeunits);
    io.s16(58, t.color);
}

template <class IO>
void curvefields(IO &io, curverec &c) {
    io.s16(0, c.kind);
    io.p(4, c.data);
    io.s16(8, c.dataunits);
    io.p(12, c.labels);
    int16_t *fmt[] = {&c.hfmt, &c.kfmt, &c.afmt, &c.bfmt, &c.rfmt, &c.efmt};
    for (size_t k = 0; k < 6; ++k) io.s16(16 + 2 * k, *fmt[k]);
    io.s16(28, c.vcenter);
    io.s16(30, c.hcenter);
    io.d(32, c.xoffset);
    io.d(40, c.yoffset);
    io.s16(48, c.offsunits);
    io.d(52, c.labelsize);
    io.s16(60, c.labelunits);
    io.s16(62, c.labelfont);
    io.d(64, c.labelangle);
    io.s16(72, c.linetype);
    double *pattern[] = {&c.seg1, &c.seg2, &c.gap, &c.tick1, &c.tick2, &c.thick, &c.fill};
    for (size_t k = 0; k < 7; ++k) io.d(76 + 8 * k, *pattern[k]);
    io.s16(132, c.pointtype);
    io.s16(134, c.ptfont);
    io.d(136, c.ptsize);
    io.p(144, c.ptsizes);
    io.s16(148, c.ptunits);
    io.s16(150, c.labelcolor);
    io.s16(152, c.linecolor);
    io.s16(154, c.pointcolor);
    io.u16(156, c.wclipsw);
    io.d(160, c.axwxmin);
    io.d(168, c.axwxmax);
    io.d(176, c.axwymin);
    io.d(184, c.axwymax);
    io.s16(192, c.blanked);
}

template <class IO>
void surffields(IO &io, surfrec &s) {
    io.s16(0, s.blanked);
    io.s16(2, s.pointtype);
    io.s16(4, s.nx);
    io.s16(6, s.ny);
    io.s16(8, s.topcolor);
    io.s16(10, s.bottomcolor);
    io.s16(12, s.pointcolor);
    io.u16(14, s.switches);
    io.p(16, s.data);
    io.p(20, s.clist);
    io.d(24, s.rotangle);
    double *triples[] = {s.rotaxis, s.translation, s.scale};
    for (size_t t = 0; t < 3; ++t)
        for (size_t k = 0; k < 3; ++k) io.d(32 + 24 * t + 8 * k, triples[t][k]);
}

// Writes a copy of a record as its image (the copy may be changed by fields).
template <size_t N, class R>
void putimage(FILE *f, R rec, void (*fields)(imagewriter &, R &)) {
    unsigned char b[N] = {};
    imagewriter io{b};
    fields(io, rec);
    putbytes(f, b, N);
}

// Reads an image into a new zero-filled record.
template <size_t N, class R>
R *getimage(FILE *f, void (*fields)(imagereader &, R &)) {
    unsigned char b[N];
    getbytes(f, b, N);
    auto *r = static_cast<R *>(xalloc(1, sizeof(R)));
    imagereader io{b};
    fields(io, *r);
    return r;
}

// ---------------------------------------------------------------------------
// Records held while a body is read, freed unless handed to an entry.

void freerecord(int16_t type, void *p) {
    switch (type) {
        case CURVE: freecurverec(static_cast<curverec *>(p)); break;
        case TITLE: freetitlerec(static_cast<titlerec *>(p)); break;
        case SURFACE: freesurfrec(static_cast<surfrec *>(p)); break;
        case WINDOW: freewindrec(static_cast<windrec *>(p)); break;
        default: break;
    }
}

struct heldrecord {
    int16_t type;
    std::string name;
    void *rec;
};

struct heldrecords {
    std::vector<heldrecord> v;
    heldrecords() = default;
    heldrecords(const heldrecords &) = delete;
    heldrecords &operator=(const heldrecords &) = delete;
    ~heldrecords() {
        for (heldrecord &h : v) freerecord(h.type, h.rec);
    }
};

// ---------------------------------------------------------------------------
// Window bodies

void savecurve(FILE *f, const curverec *c) {
    curverec copy = *c;
    PackColors(CURVE, &copy);
    putimage<CURVEIMAGE>(f, copy, curvefields<imagewriter>);
    saveharray(f, c->data);
    saveharray(f, c->labels);
    if (c->ptsize < 0) saveharray(f, c->ptsizes);
}

void savesurface(FILE *f, const surfrec *s) {
    surfrec copy = *s;
    harrayptr clist(copyharray(s->clist));
    copy.clist = clist.get();
    PackColors(SURFACE, &copy);
    putimage<SURFIMAGE>(f, copy, surffields<imagewriter>);
    saveharray(f, s->data);
    saveharray(f, copy.clist);
}

void savetitle(FILE *f, const titlerec *t) {
    titlerec copy = *t;
    PackColors(TITLE, &copy);
    putimage<TITLEIMAGE>(f, copy, titlefields<imagewriter>);
    savename(f, t->text);
}

// A member's body read into a new record.
void *usemember(FILE *f, int16_t type, const windrec *w) {
    switch (type) {
        case TITLE: {
            std::unique_ptr<titlerec, decltype(&freetitlerec)> t(getimage<TITLEIMAGE>(f, titlefields<imagereader>),
                                                                  &freetitlerec);
            UnpackColors(TITLE, t.get());
            t->text = usename(f);
            if (!t->text) t->text = newcopystr("");
            return t.release();
        }
        case SURFACE: {
            // surfaces belong to 3D windows only
            if (!w->w3d) badwsfile();
            std::unique_ptr<surfrec, decltype(&freesurfrec)> s(getimage<SURFIMAGE>(f, surffields<imagereader>),
                                                                &freesurfrec);
            s->data = useharray(f);
            s->clist = useharray(f);
            UnpackColors(SURFACE, s.get());
            // the drawing reads the data as nx blocks of ny rows of (x, y, z)
            int32_t rows = s->data ? s->data->rows : 0;
            if (s->nx < 0 || s->ny < 0 || int64_t(s->nx) * s->ny > rows) badwsfile();
            if (s->data && rows > 0 && s->data->cols != 3) badwsfile();
            return s.release();
        }
        case CURVE: {
            std::unique_ptr<curverec, decltype(&freecurverec)> c(getimage<CURVEIMAGE>(f, curvefields<imagereader>),
                                                                  &freecurverec);
            UnpackColors(CURVE, c.get());
            c->data = useharray(f);
            c->labels = useharray(f);
            if (c->ptsize < 0) c->ptsizes = useharray(f);
            if (c->data && c->data->rows > 0 && c->data->cols != 2) badwsfile();
            return c.release();
        }
        default:
            badwsfile();
    }
}

// Reads a window body and gives it to the entry that the window's name
// resolves to; returns that entry. The whole body is read before any name is
// resolved, so that a damaged body changes nothing. Members are resolved
// without a question, by the USE's mode, and hooked in in the file's order.
int16_t usewind(FILE *f, const std::string &name, usecontext &u) {
    std::unique_ptr<windrec, decltype(&freewindrec)> rec(nullptr, &freewindrec);
    unsigned char flag[4];
    {
        unsigned char b[WINDIMAGE];
        getbytes(f, b, WINDIMAGE);
        std::memcpy(flag, b + W3DFLAG, 4);
        rec.reset(static_cast<windrec *>(xalloc(1, sizeof(windrec))));
        imagereader io{b};
        windfields(io, *rec);
    }
    if (!AdjustWindowToDisplayDuringUse(rec.get())) error("Bad Window Adjust in USE");
    UnpackColors(WINDOW, rec.get());
    if (flag[0] | flag[1] | flag[2] | flag[3]) {
        rec->w3d = getimage<W3DIMAGE>(f, w3dfields<imagereader>);
        UnpackColors(W3DRECKIND, rec->w3d);
    }
    int16_t count = get16(f);
    if (count < 0) badwsfile();
    heldrecords members;
    for (int16_t k = 0; k < count; ++k) {
        int16_t type = get16(f);
        std::string member = usedname(f);
        if (member == name) badwsfile();
        for (const heldrecord &h : members.v)
            if (h.name == member) badwsfile();
        members.v.push_back({type, member, nullptr});
        members.v.back().rec = usemember(f, type, rec.get());
    }
    int16_t w = u.resolve(u, name, WINDOW, true, nullptr);
    symentry &e = symtab[w];
    e.type = WINDOW;
    e.val.ptr = rec.release();
    e.link = w;
    // a member's name never resolves onto this window or its members; each
    // is hooked in after the one before, so that the ring keeps the saved
    // order (TYPE lists and VIEW draws the members as before the SAVE)
    std::vector<int16_t> ring{w};
    for (heldrecord &h : members.v) {
        int16_t s = u.resolve(u, h.name, h.type, false, &ring);
        symtab[s].type = h.type;
        symtab[s].val.ptr = h.rec;
        h.rec = nullptr;
        hookin(s, ring.back());
        ring.push_back(s);
    }
    return w;
}

}  // namespace

void MarkWithVpAspectRatioDuringSave(windrec *w) { w->saveaspect = vht / vwt; }

// The largest stored aspect (and its inverse the smallest) that a saving
// screen can give: its height over width in inches, from 1 to 4096 pixels a
// side (the display's limit), with a margin of 16 for unequal resolutions
// across and down. A larger one is damage: MAXPOS kept every coordinate
// finite but scaled the frame to 1.8E308 screens, and TYPE W showed "x:0 to
// inf" (tests/e2e/workspace/damagedaspect.do).
constexpr double MAXSAVEASPECT = 65536.0;

int AdjustWindowToDisplayDuringUse(windrec *w) {
    double a = w->saveaspect;
    if (!(a >= 1 / MAXSAVEASPECT && a <= MAXSAVEASPECT)) return 0;
    double xf, yf;
    if (a >= 1) {
        xf = vwt * a;
        yf = 1 * vht;
    } else {
        xf = vwt;
        yf = vht / a;
    }
    // an aspect so near 0 or so large that the window no longer has finite
    // coordinates is as damaged as a negative one (5E-324 made the y factor
    // infinite, and TYPE W then showed "y:-nan to inf")
    windrec scaled = *w;
    scalewindow(&scaled, xf, yf);
    for (double v : {scaled.fxmin, scaled.fxmax, scaled.fymin, scaled.fymax, scaled.ixmin, scaled.ixmax,
                     scaled.iymin, scaled.iymax})
        if (!std::isfinite(v)) return 0;
    if (!(std::isfinite(xf) && xf > 0 && std::isfinite(yf) && yf > 0)) return 0;
    *w = scaled;
    return 1;
}

void savewind(FILE *f, int16_t w) {
    const auto *rec = static_cast<const windrec *>(symtab[w].val.ptr);
    windrec copy = *rec;
    PackColors(WINDOW, &copy);
    MarkWithVpAspectRatioDuringSave(&copy);
    putimage<WINDIMAGE>(f, copy, windfields<imagewriter>);
    if (rec->w3d) {
        w3drec v = *rec->w3d;
        PackColors(W3DRECKIND, &v);
        putimage<W3DIMAGE>(f, v, w3dfields<imagewriter>);
    }
    std::vector<int16_t> members = ringmembersof(w);
    put16(f, int16_t(members.size()));
    for (int16_t m : members) {
        int16_t t = symtab[m].type;
        put16(f, t);
        savename(f, symtab[m].name);
        switch (t) {
            case TITLE: savetitle(f, static_cast<const titlerec *>(symtab[m].val.ptr)); break;
            case SURFACE: savesurface(f, static_cast<const surfrec *>(symtab[m].val.ptr)); break;
            case CURVE: savecurve(f, static_cast<const curverec *>(symtab[m].val.ptr)); break;
            default: break;
        }
    }
}

// Takes a curve or title out of its window's ring; the window becomes the
// current one and follows its remaining data.
static void unhookmember(int16_t s) {
    int16_t w = ringwindow(s);
    if (w > 0) winidx = w;
    unhook(s);
    if (w > 0) adjwind(w);
}

void deletegraphobject(int16_t s) {
    symentry &e = symtab[s];
    switch (e.type) {
        case WINDOW: {
            // each deletion unhooks the member, so the link moves on
            while (e.link != s && e.link > 0 && e.link < SYMTABSIZE) {
                int16_t m = e.link;
                deleteentry(m);
                if (e.link == m) unhook(m);
                if (e.link == m) e.link = s;  // a member that links to itself ends a broken ring
            }
            freewindrec(static_cast<windrec *>(e.val.ptr));
            break;
        }
        case CURVE:
            freecurverec(static_cast<curverec *>(e.val.ptr));
            unhookmember(s);
            break;
        case TITLE:
            freetitlerec(static_cast<titlerec *>(e.val.ptr));
            unhookmember(s);
            break;
        case SURFACE:
            delsurface(s);
            break;
        default:
            return;
    }
    e.val.ptr = nullptr;
    e.link = 0;
}

// A class listing names the window of a curve or title.
static void listmember(int16_t s) {
    int16_t w = ringwindow(s);
    ourprint(" in %s", w > 0 && w < SYMTABSIZE ? symtab[w].name : "");
}

// type, name, free, DELETE, refers, TYPE, listing, assignment, SAVE, USE
static constexpr objtyperow rows[] = {
    {WINDOW, "WINDOW", [](void *r) { freewindrec(static_cast<windrec *>(r)); }, deletegraphobject, nullptr,
     typegraphobject, nullptr, renamewindow, savewind, usewind},
    {CURVE, "CURVE", [](void *r) { freecurverec(static_cast<curverec *>(r)); }, deletegraphobject, nullptr,
     typegraphobject, listmember, nullptr, nullptr, nullptr},
    {TITLE, "TITLE", [](void *r) { freetitlerec(static_cast<titlerec *>(r)); }, deletegraphobject, nullptr,
     typegraphobject, listmember, nullptr, nullptr, nullptr},
    {SURFACE, "SURFACE", [](void *r) { freesurfrec(static_cast<surfrec *>(r)); }, deletegraphobject, nullptr,
     typegraphobject, nullptr, nullptr, nullptr, nullptr},
};

const std::span<const objtyperow> graphobjtypes = rows;

}  // namespace tavo
