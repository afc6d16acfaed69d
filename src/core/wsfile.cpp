// Workspace files: SAVE with its question and the object records of every
// kind, and USE with its clash question, rename-or-overwrite resolution, the
// listing of the names read, and the per-type bodies (graph records as fixed
// images, constraint sets field by field).
#include "core/wsfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "console/alerts.h"
#include "core/format.h"
#include "core/memory.h"
#include "core/output.h"
#include "core/startup.h"
#include "core/strarray.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "core/wsformat.h"
#include "graphs/colors.h"
#include "graphs/graphs.h"
#include "graphs/records.h"
#include "lang/control.h"
#include "lang/fctprint.h"
#include "lang/instream.h"
#include "lang/parser.h"
#include "models/conset.h"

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
    void d(size_t off, double &v) { v = std::bit_cast<double>(u(off, 8)); }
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
// Names and clashes

// The file name given by a symbol: a string's text or the symbol's name.
std::string objectfilename(int16_t s) {
    if (symtab[s].type == STRING || symtab[s].type == TEMPSTRING)
        return symtab[s].val.ptr ? static_cast<const char *>(symtab[s].val.ptr) : "";
    return symtab[s].name;
}

// A name read from a file must be one the symbol table can hold as a named
// object: not empty, not a deleted or temporary entry's mark, printable.
std::string usedname(FILE *f) {
    std::unique_ptr<char, decltype(&xfree)> name(usename(f), &xfree);
    if (!name) badwsfile();
    std::string n = name.get();
    if (n.empty() || n.size() > size_t(MAXNAMELEN) || n[0] == '@' || n[0] == ' ' || n[0] == '#') badwsfile();
    for (char c : n)
        if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 127) badwsfile();
    return n;
}

// The state of one USE: its clash mode (TUSEOVER once overwriting) and
// whether the clash question was asked.
struct usestate {
    int16_t mode;
    bool asked;
    bool silent;
};

bool valuetype(int16_t t) { return t == SCALAR || t == MATRIX || t == STRING || t == STRINGMATRIX; }

// Resolves a name read from a file to the entry that receives an object of
// type type. The existing object of a clashing name is deleted (overwriting)
// or the name gets an "A" appended (renaming). An object that deletion leaves
// in place takes the new value when it is of the same kind (a protected
// setting); otherwise (a built-in function) the new object is renamed. The
// entries in keep are never deleted: a name that finds one is renamed.
int16_t resolvename(std::string name, int16_t type, usestate &u, bool ask, const std::vector<int16_t> *keep) {
    for (;;) {
        int16_t s = symtabenter(name.c_str());
        if (symtab[s].type == UNKNOWN) return s;
        if (keep && std::find(keep->begin(), keep->end(), s) != keep->end()) {
            name += "A";
            continue;
        }
        if (ask && u.mode != TUSEOVER && !u.asked && !u.silent) {
            u.asked = true;
            int a = UIAlert("diskuse", "an object with an existing name is being used.", 'O', "overwrite", 'R',
                            "rename", 0, nullptr);
            if (a == 1) u.mode = TUSEOVER;
        }
        if (u.mode == TUSEOVER) {
            int16_t t = symtab[s].type;
            // a definition replaces a function or INITIAL of its name when it
            // runs; keeping the old one until then keeps it should the file
            // turn out damaged before that
            if ((type == FUNCTION || type == INITIAL) && t == type) return s;
            deleteentry(s);
            s = symtabenter(name.c_str());
            t = symtab[s].type;
            if (t == UNKNOWN || (t == type && valuetype(t))) return s;
        }
        name += "A";
    }
}

// Frees the value that an entry of a value type holds before it gets another.
void clearvalue(int16_t s) {
    symentry &e = symtab[s];
    switch (e.type) {
        case MATRIX:
            xxfarfree(e.val.ptr);
            break;
        case STRING:
            xfree(e.val.ptr);
            break;
        case STRINGMATRIX:
            StringArrayFree(static_cast<StringArray *>(e.val.ptr));
            break;
        default:
            break;
    }
    e.val.ptr = nullptr;
}

// ---------------------------------------------------------------------------
// Definitions

// The keyword that begins the definition text of a FUNCTION or INITIAL.
const char *definitionkeyword(int16_t type) { return type == INITIAL ? "INITIAL " : "FUNCTION "; }

// A definition read from a file is run as a statement: it must be one
// definition of the record's kind, holding nothing that ends a statement.
void checkdefinition(const std::string &text, int16_t type, const std::string &name) {
    std::string key = definitionkeyword(type);
    if (text.compare(0, key.size(), key) != 0) badwsfile();
    for (char c : text)
        if (static_cast<unsigned char>(c) < ' ' || c == ';' || c == '"' || c == '\\') badwsfile();
    // derivative functions are written in the F'X form, other names as they are
    if (name[0] != '.' && text.compare(key.size(), name.size() + 1, name + "(") != 0) badwsfile();
}

// The definition text with the name it defines replaced (a renamed object).
std::string renameddefinition(const std::string &text, int16_t type, const std::string &oldname,
                              const char *newname) {
    if (oldname[0] == '.' || oldname == newname) return text;
    std::string key = definitionkeyword(type);
    return key + newname + text.substr(key.size() + oldname.size());
}

// ---------------------------------------------------------------------------
// Records held while a body is read, freed unless handed to an entry.

void freerecord(int16_t type, void *p) {
    switch (type) {
        case CURVE: freecurverec(static_cast<curverec *>(p)); break;
        case TITLE: freetitlerec(static_cast<titlerec *>(p)); break;
        case SURFACE: freesurfrec(static_cast<surfrec *>(p)); break;
        case WINDOW: freewindrec(static_cast<windrec *>(p)); break;
        case CONSET: freeconset(p); break;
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

// A matrix item that must be present.
harray *requiredharray(FILE *f) {
    harray *m = useharray(f);
    if (!m) badwsfile();
    return m;
}

// ---------------------------------------------------------------------------
// Window bodies

// The members of window w in ring order.
std::vector<int16_t> ringmembers(int16_t w) {
    std::vector<int16_t> members;
    for (int16_t p = symtab[w].link; p > 0 && p < SYMTABSIZE && p != w; p = symtab[p].link) {
        if (members.size() >= size_t(SYMTABSIZE)) error("SAVE: the members of window %s form no ring", symtab[w].name);
        members.push_back(p);
    }
    return members;
}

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
// without a question, by the USE's mode, and hooked in after the window.
int16_t usewind(FILE *f, const std::string &name, usestate &u) {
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
    int16_t w = resolvename(name, WINDOW, u, true, nullptr);
    symentry &e = symtab[w];
    e.type = WINDOW;
    e.val.ptr = rec.release();
    e.link = w;
    // a member's name never resolves onto this window or its members
    std::vector<int16_t> ring{w};
    for (heldrecord &h : members.v) {
        int16_t s = resolvename(h.name, h.type, u, false, &ring);
        symtab[s].type = h.type;
        symtab[s].val.ptr = h.rec;
        h.rec = nullptr;
        hookin(s, w);
        ring.push_back(s);
    }
    return w;
}

// ---------------------------------------------------------------------------
// SAVE

// Types that SAVE accepts as operands.
bool saveabletype(int16_t t) {
    return t == SCALAR || t == FUNCTION || t == MATRIX || t == INITIAL || t == STRING || t == WINDOW ||
           t == CONSET || t == STRINGMATRIX;
}

// A memory stream that receives the file's bytes; its buffer is released
// after the stream is closed.
struct membuffer {
    char *data = nullptr;
    size_t size = 0;
    membuffer() = default;
    membuffer(const membuffer &) = delete;
    membuffer &operator=(const membuffer &) = delete;
    ~membuffer() { std::free(data); }
};

// Writes all bytes to a new or truncated file; false when that fails.
bool writefile(const char *path, const char *data, size_t size) {
    int fd = ::open(path, O_RDWR | O_CREAT | O_TRUNC, 0666);
    if (fd < 0) error("save file %s cannot be opened", path);
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        done += size_t(n);
    }
    return ::close(fd) == 0;
}

}  // namespace

void MarkWithVpAspectRatioDuringSave(windrec *w) { w->saveaspect = vht / vwt; }

int AdjustWindowToDisplayDuringUse(windrec *w) {
    double a = w->saveaspect;
    if (!(a > 0) || !std::isfinite(a)) return 0;
    double xf, yf;
    if (a >= 1) {
        xf = vwt * a;
        yf = 1 * vht;
    } else {
        xf = vwt;
        yf = vht / a;
    }
    for (double *x : {&w->fxmin, &w->fxmax, &w->ixmin, &w->ixmax}) *x *= xf;
    for (double *y : {&w->fymin, &w->fymax, &w->iymin, &w->iymax}) *y *= yf;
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
    std::vector<int16_t> members = ringmembers(w);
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

void savecons(FILE *f, int16_t s) {
    const auto *c = static_cast<const conset *>(symtab[s].val.ptr);
    put16(f, c->m);
    put16(f, c->n);
    saveharray(f, c->coef);
    for (int k = 1; k <= c->n; ++k) savename(f, symtab[c->vars[k]].name);
    for (int k = 1; k <= c->m; ++k) put16(f, c->rel[k]);
    saveharray(f, c->rhs);
}

conset *usecons(FILE *f) {
    int16_t m = get16(f), n = get16(f);
    if (m < 0 || n < 0) badwsfile();
    std::unique_ptr<conset, decltype(&freeconset)> c(static_cast<conset *>(xalloc(1, sizeof(conset))), &freeconset);
    c->m = m;
    c->n = n;
    c->coef = requiredharray(f);
    if (c->coef->rows != m || c->coef->cols != n) badwsfile();
    std::vector<std::string> names;
    for (int k = 1; k <= n; ++k) names.push_back(usedname(f));
    c->rel = alloci(m);
    for (int k = 1; k <= m; ++k) c->rel[k] = get16(f);
    c->rhs = requiredharray(f);
    if (c->rhs->rows != m || c->rhs->cols != 1) badwsfile();
    c->vars = alloci(n);
    for (int k = 1; k <= n; ++k) c->vars[k] = symtabenter(names[size_t(k - 1)].c_str());
    return c.release();
}

void saveobj(FILE *f, int16_t s) {
    const symentry &e = symtab[s];
    if (e.type <= 0 || istemp(s) || e.name[0] == 0 || isdeleted(s)) return;
    switch (e.type) {
        case SCALAR:
            put16(f, e.type);
            savename(f, e.name);
            putdouble(f, e.val.rval);
            return;
        case FUNCTION:
        case INITIAL: {
            std::string text = fcttext(s);
            put16(f, e.type);
            savename(f, e.name);
            savename(f, text.c_str());
            return;
        }
        case MATRIX: {
            put16(f, e.type);
            savename(f, e.name);
            const auto *m = static_cast<const harray *>(e.val.ptr);
            harray empty{0, 0};
            saveharray(f, m ? m : &empty);
            return;
        }
        case STRING:
            put16(f, e.type);
            savename(f, e.name);
            savename(f, static_cast<const char *>(e.val.ptr));
            return;
        case WINDOW:
            put16(f, e.type);
            savename(f, e.name);
            savewind(f, s);
            return;
        case CONSET:
            put16(f, e.type);
            savename(f, e.name);
            savecons(f, s);
            return;
        case STRINGMATRIX: {
            put16(f, e.type);
            savename(f, e.name);
            auto *a = static_cast<StringArray *>(e.val.ptr);
            if (a) {
                StringArraySave(f, a);
            } else {
                std::unique_ptr<StringArray, decltype(&StringArrayFree)> empty(StringArrayAlloc(0, 0),
                                                                               &StringArrayFree);
                if (!empty) error("StringArrayAlloc failed in StringArraySave");
                StringArraySave(f, empty.get());
            }
            return;
        }
        case CONSTANT:
        case OPERATOR:
        case TEMPSTRING:
        case CURVE:
        case TITLE:
        case SURFACE:
            return;  // curves, titles and surfaces travel inside their window
        default:
            warning("not saving: %s", e.name);
    }
}

void disksave(int16_t opsym) {
    for (int16_t i = 0; i <= polindex; ++i) {
        int16_t s = polstack[i];
        if (s <= 0 || !saveabletype(symtab[s].type)) error("saving an illegal object, no file created");
    }
    std::string name;
    if (winidx > 0) name = objectfilename(winidx);
    else if (polindex >= 0 && !istemp(polstack[0])) name = symtab[polstack[0]].name;
    else error("SAVE: file name not specified");
    std::unique_ptr<char, decltype(&xfree)> path(buildfilename(name.c_str(), filedirstr, "SAV"), &xfree);
    if ((opsym == TSAVE || opsym == TSAVEALL) && ::access(path.get(), F_OK) == 0) {
        int a = UIAlert("Save", "file %s already exists.", '*', "keep existing file", 'R', "overwrite", 0, nullptr,
                        path.get());
        if (a == 1) {
            warning("save not performed");
            while (polindex >= 0) freet(polstack[polindex--]);
            freet(winidx);
            return;
        }
    }
    ourprint("creating save file: %s\n", path.get());
    membuffer buf;
    {
        std::unique_ptr<FILE, decltype(&std::fclose)> f(open_memstream(&buf.data, &buf.size), &std::fclose);
        if (!f) error("save file %s cannot be opened", path.get());
        if (polindex >= 0) {
            while (polindex >= 0) {
                int16_t s = polstack[polindex];
                saveobj(f.get(), s);
                --polindex;
                freet(s);
            }
        } else {
            bool all = opsym == TSAVEALL || opsym == TRESAVEALL;
            for (int16_t s = 1; s < SYMTABSIZE; ++s)
                if (symtab[s].type != UNKNOWN && (all || !isprotected(s))) saveobj(f.get(), s);
        }
        if (std::fflush(f.get()) != 0) error("SAVE: out of memory while writing %s", path.get());
    }
    if (!writefile(path.get(), buf.data, buf.size)) error("SAVE: writing %s failed", path.get());
    freet(winidx);  // the IN clause's file name, when it is a temporary string
}

int diskuse(int16_t opsym, const char *dir, int silent) {
    if (winidx <= 0) error("USE: file name was not specified");
    std::string base = objectfilename(winidx);
    std::unique_ptr<char, decltype(&xfree)> path(buildfilename(base.c_str(), dir, "SAV"), &xfree);
    FILE *raw = std::fopen(path.get(), "rb");
    if (!raw) {
        if (silent) return 0;
        error("diskuse: file cannot be opened.\n");
    }
    std::unique_ptr<FILE, decltype(&std::fclose)> f(raw, &std::fclose);
    // deleting a clashing curve or title makes its window the current one;
    // the caller still needs the file name's symbol here
    struct keepwinidx {
        int16_t saved = winidx;
        ~keepwinidx() { winidx = saved; }
    } keep;
    if (!silent) ourprint("Using: ");
    usestate u{opsym, false, silent != 0};
    int width = 7;
    bool first = true;
    int16_t type;
    while (tryget16(f.get(), &type)) {
        std::string name = usedname(f.get());
        int16_t s = 0;
        switch (type) {
            case SCALAR: {
                double v = getdouble(f.get());
                s = resolvename(name, type, u, true, nullptr);
                clearvalue(s);
                symtab[s].type = SCALAR;
                symtab[s].val.rval = v;
                if (std::strcmp(symtab[s].name, "ECHODO") == 0)
                    echodofilesw = (v >= -32768 && v <= 32767) ? int16_t(v) : int16_t(v > 0 ? 32767 : 0);
                break;
            }
            case MATRIX: {
                harrayptr m(requiredharray(f.get()));
                s = resolvename(name, type, u, true, nullptr);
                clearvalue(s);
                symtab[s].type = MATRIX;
                symtab[s].val.ptr = m.release();
                break;
            }
            case STRING: {
                std::unique_ptr<char, decltype(&xfree)> text(usename(f.get()), &xfree);
                s = resolvename(name, type, u, true, nullptr);
                clearvalue(s);
                symtab[s].type = STRING;
                // a string without text is kept as an empty one: readers of
                // settings such as DISPLAY expect a text
                symtab[s].val.ptr = text ? text.release() : newcopystr("");
                const char *t = static_cast<const char *>(symtab[s].val.ptr);
                if (std::strcmp(symtab[s].name, "NFORMAT") == 0) setnformat(t);
                else if (std::strcmp(symtab[s].name, "MFORMAT") == 0) setmformat(t);
                else if (std::strcmp(symtab[s].name, "FILEDIR") == 0) setfiledirstr(t);
                break;
            }
            case STRINGMATRIX: {
                StringArray *raw = StringArrayUse(f.get());
                if (!raw) badwsfile();
                std::unique_ptr<StringArray, decltype(&StringArrayFree)> a(raw, &StringArrayFree);
                s = resolvename(name, type, u, true, nullptr);
                clearvalue(s);
                symtab[s].type = STRINGMATRIX;
                symtab[s].val.ptr = a.release();
                break;
            }
            case FUNCTION:
            case INITIAL: {
                std::unique_ptr<char, decltype(&xfree)> raw(usename(f.get()), &xfree);
                if (!raw) badwsfile();
                std::string text = raw.get();
                checkdefinition(text, type, name);
                s = resolvename(name, type, u, true, nullptr);
                if (symtab[s].type == UNKNOWN) symtab[s].val.rval = UNDEFINED;
                doop(0, renameddefinition(text, type, name, symtab[s].name).c_str());
                break;
            }
            case CONSET: {
                std::unique_ptr<conset, decltype(&freeconset)> c(usecons(f.get()), &freeconset);
                s = resolvename(name, type, u, true, nullptr);
                symtab[s].type = CONSET;
                symtab[s].val.ptr = c.release();
                break;
            }
            case WINDOW:
                s = usewind(f.get(), name, u);
                break;
            default:
                badwsfile();
        }
        if (!silent) {
            int len = int(std::strlen(symtab[s].name)) + 1;
            if (!first) ourprint(",");
            if (width + len > 78) {
                ourprint("\n");
                width = len;
            } else {
                width += len;
            }
            ourprint("%s", symtab[s].name);
            first = false;
        }
    }
    if (!silent) ourprint("\n");
    return 1;
}

}  // namespace tavo
