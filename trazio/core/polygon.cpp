// TRAZIO polygons and point matrices: fills and hatches, smooth curves, and
// polygon lists.
#include "trazio/core/polygon.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "trazio/core/color.h"
#include "trazio/core/curves.h"
#include "trazio/core/device.h"
#include "trazio/core/display.h"
#include "trazio/core/pipeline.h"
#include "trazio/core/primitives.h"
#include "trazio/core/view.h"
#include "trazio/raster/jxmem.h"
#include "trazio/raster/scanfill.h"

namespace trazio {

polyrec *openpoly = nullptr;  // set by DPOLY, cleared by DENDPOLY
double *tangentJx = nullptr;  // grown by the curve code; freed by DSPLINEP and DFINISH
double *linevJx = nullptr;    // grown by the curve code; freed by DSPLINEP and DFINISH
int32_t tlsizeJx = 0;         // size of both buffers, in doubles
int16_t splineswJx = 0;       // set by the font code; reset by DINI

// Fill line counts beyond this are not drawn: a polygon taller than this
// many pixel rows (a world window badly out of scale) is filled with lines
// spaced to match, instead of exhausting memory.
static constexpr double FILLMAXLINES = 100000;

// A count held in a double (the header of a point matrix): 0 unless it is a
// finite number, at most INT32_MAX.
static int32_t countof(double v) {
    if (!(v >= 1)) return 0;
    return v >= INT32_MAX ? INT32_MAX : int32_t(v);
}

// Whether a drawing on the top patch reaches a display (and wants the cursor
// hidden around it).
static bool ondisplay() { return toppatchJx && !(toppatchJx->flags & PATCHMEM); }

double *DFILLP(double *m, double spacing, double angle, int16_t flags) {
    int32_t n = countof(m[0]), k = countof(m[1]);
    if (n < 1 || k != 2) return nullptr;
    double th = spacing != 0 ? angle * 3.141592653589793 / 180 : 0;
    double s = std::sin(th), c = std::cos(th);
    double pmax = -DBL_MAX, pmin = DBL_MAX;
    for (int32_t r = 1; r <= n; ++r) {
        double x = m[2 * r], y = m[2 * r + 1];
        if (x >= JXBREAK) continue;
        double p = y * c - x * s;
        pmax = std::fmax(pmax, p);
        pmin = std::fmin(pmin, p);
    }
    double range = pmax - pmin;
    if (!(range >= 0) || !std::isfinite(range)) return nullptr;
    double lines;
    if (spacing > 0) {
        lines = std::floor(range / spacing);
    } else if (spacing < 0) {
        lines = std::floor(-spacing);
    } else {
        if (!(flags & 4)) range *= std::fabs(dvydwyJx);
        lines = std::ceil(vpconvyJx * range * 1.01) + 10;
    }
    if (!(lines >= 1)) lines = 1;
    if (lines > FILLMAXLINES) lines = FILLMAXLINES;
    bool devicefill = (flags & 1) && spacing == 0 && gsfillJx && ondisplay() && !openpictJx;
    bool compute = (flags & 2) || spacing != 0 || openpictJx || ((flags & 1) && !devicefill);
    double *segbuf = nullptr;
    int32_t cap = 0;
    if (compute) fillJx(m + 1, n, int32_t(lines), spacing != 0 ? angle : 0, &segbuf, &cap);
    jxptr<double> owner(segbuf);
    const double *seg = segbuf;
    if (flags & 1) {
        if (devicefill) {
            if (currentcolorJx != oldcolorJx) attachcolorJx(currentcolorJx);
            attachfillJx(m, n, 0, 0, 0, (flags & 4) ? 0 : 1, 0);
        } else if (seg) {
            cursorguard guard(ondisplay());
            int32_t pts = int32_t(seg[0]);
            for (int32_t i = 1; i + 1 <= pts; i += 2) {
                if (flags & 4) {
                    DVMOVE(seg[2 * i], seg[2 * i + 1]);
                    DVDRAW(seg[2 * i + 2], seg[2 * i + 3]);
                } else {
                    DMOVE(seg[2 * i], seg[2 * i + 1]);
                    DDRAW(seg[2 * i + 2], seg[2 * i + 3]);
                }
            }
        }
    }
    return (flags & 2) ? owner.release() : nullptr;
}

double *DSPLINEP(double *m, const double *params, double flatness, const double *dirs, int16_t option, int16_t,
                 int16_t mode) {
    int32_t n = countof(m[0]), k = countof(m[1]);
    int32_t count;
    std::memcpy(&count, params, sizeof count);
    if (count < 0) count = 0;
    if (k < 2) return nullptr;
    jxptr<double> curve(jxnew<double>(2 * int64_t(count) + 2));
    double *out = curve.get();
    int32_t made = cinterpolateJx(out + 1, m + k - 1, n, int16_t(k), params, flatness, option, dirs);
    if (!splineswJx) freecurvebuffersJx();
    out[0] = made;
    out[1] = 2;
    if (mode >= 0 && count >= 1) {
        cursorguard guard(ondisplay());
        DMOVE(out[2], out[3]);
        for (int32_t j = 2; j <= count; ++j) DDRAW(out[2 * j], out[2 * j + 1]);
    }
    return mode == 0 ? nullptr : curve.release();
}

// Polygon lists.

static constexpr int32_t VERTEXROOM = 10;  // vertices an open polygon grows by

static void freepoly(polyrec *p) {
    jxfree(p->vertices);
    jxfree(p->codes);
    jxfree(p);
}

static int16_t storedcode(int16_t code) { return int16_t(code % 4); }

static polyrec *newpoly(int32_t room, int16_t dim) {
    auto *p = jxnew<polyrec>(1);
    *p = polyrec{};
    jxptr<polyrec> guard(p);
    p->vertices = jxnew<double>(int64_t(room) * dim + 1);
    p->codes = jxnew<int16_t>(int64_t(room) + 1);
    p->dim = dim;
    return guard.release();
}

// Adds a vertex (already transformed) to the open polygon.
static void addvertex(double x, double y, double z, int16_t code) {
    polyrec *p = openpoly;
    if (p->count > 0 && p->count % VERTEXROOM == 0) {
        int64_t room = int64_t(p->count) + VERTEXROOM;
        p->vertices = static_cast<double *>(jxreallocJx(p->vertices, 3 * room + 1, sizeof(double)));
        p->codes = static_cast<int16_t *>(jxreallocJx(p->codes, room + 1, sizeof(int16_t)));
    }
    int32_t v = ++p->count;
    double *e = p->vertices + 3 * (v - 1);
    e[1] = x, e[2] = y, e[3] = z;
    p->codes[v] = storedcode(code);
}

// Closes a polygon: the first vertex once more with the closing code, then
// 2D when every z is 0, else the arrays trimmed to the vertices they hold.
static void closepoly(polyrec *p, int16_t closecode) {
    polyrec *saved = openpoly;
    openpoly = p;
    if (p->count > 0) addvertex(p->vertices[1], p->vertices[2], p->vertices[3], closecode);
    openpoly = saved;
    bool flat = true;
    for (int32_t v = 1; v <= p->count && flat; ++v) flat = p->vertices[3 * v] == 0;
    if (flat) {
        double *two = jxnew<double>(2 * int64_t(p->count) + 1);
        two[0] = 0;
        for (int32_t v = 1; v <= p->count; ++v) {
            two[2 * v - 1] = p->vertices[3 * v - 2];
            two[2 * v] = p->vertices[3 * v - 1];
        }
        jxfree(p->vertices);
        p->vertices = two;
        p->dim = 2;
    } else {
        p->vertices = static_cast<double *>(jxreallocJx(p->vertices, 3 * int64_t(p->count) + 1, sizeof(double)));
    }
    p->codes = static_cast<int16_t *>(jxreallocJx(p->codes, int64_t(p->count) + 1, sizeof(int16_t)));
}

void DPOLY(int16_t closecode, int16_t sign, int16_t attr1, int16_t attr2, int16_t attr3) {
    polyrec *old = openpoly;
    if (old) closepoly(old, closecode);
    polyrec *p = newpoly(VERTEXROOM, 3);
    p->attr1 = attr1, p->attr2 = attr2, p->attr3 = attr3;
    p->signflag = sign >= 0 ? 1 : 0;
    p->next = old;
    openpoly = p;
}

void DVERTEX3(double x, double y, double z, int16_t code) {
    if (!openpoly) return;
    transfomrJx(&x, &y, &z);
    addvertex(x, y, z, code);
}

// The first vertex of a polygon given relatively is placed from the current
// point: there is no last vertex yet.
void DRVERTEX3(double dx, double dy, double dz, int16_t code) {
    if (!openpoly) return;
    rtransfomrJx(&dx, &dy, &dz);
    const polyrec *p = openpoly;
    double bx = wxJx, by = wyJx, bz = wzJx;
    if (p->count > 0) {
        const double *e = p->vertices + 3 * (p->count - 1);
        bx = e[1], by = e[2], bz = e[3];
    }
    addvertex(bx + dx, by + dy, bz + dz, code);
}

void DVERTEX(double x, double y, int16_t code) { DVERTEX3(x, y, 0, code); }
void DRVERTEX(double dx, double dy, int16_t code) { DRVERTEX3(dx, dy, 0, code); }

polyrec *DENDPOLY(int16_t closecode) {
    polyrec *p = openpoly;
    if (!p) return nullptr;
    closepoly(p, closecode);
    openpoly = nullptr;
    return p;
}

void DAPOLY(polyrec *list, int16_t to3d, int16_t sign, int16_t attr1, int16_t attr2, int16_t attr3) {
    for (polyrec *p = list; p; p = p->next) {
        p->attr1 = attr1, p->attr2 = attr2, p->attr3 = attr3;
        p->signflag = sign > 0 ? 1 : 0;
        if (!to3d || p->dim != 2) continue;
        double *three = jxnew<double>(3 * int64_t(p->count) + 1);
        three[0] = 0;
        for (int32_t v = 1; v <= p->count; ++v) {
            three[3 * v - 2] = p->vertices[2 * v - 1];
            three[3 * v - 1] = p->vertices[2 * v];
            three[3 * v] = 0;
        }
        jxfree(p->vertices);
        p->vertices = three;
        p->dim = 3;
    }
}

void DENQPOLY(const polyrec *p, int16_t *is3d, int16_t *sign, int16_t *attr1, int16_t *attr2, int16_t *attr3) {
    *is3d = p->dim != 2;
    *sign = p->signflag ? 1 : -1;
    *attr1 = p->attr1, *attr2 = p->attr2, *attr3 = p->attr3;
}

polyrec *DJOINP(polyrec *a, polyrec *b) {
    if (!a) return b;
    polyrec *last = a;
    while (last->next) last = last->next;
    last->next = b;
    return a;
}

polyrec *DPLOP(polyrec *p) {
    if (p) p->next = nullptr;
    return p;
}

namespace {
// Frees a polygon list under construction when a fatal error's exception
// leaves before the list is handed over (the holder is then null).
struct listguard {
    polyrec **list;
    ~listguard() {
        if (*list) DKILLP(*list);
    }
};
}  // namespace

polyrec *DCOPYP(const polyrec *list) {
    polyrec *head = nullptr, **tail = &head;
    listguard guard{&head};
    for (const polyrec *p = list; p; p = p->next) {
        polyrec *c = newpoly(p->count, p->dim);
        std::memcpy(c->vertices, p->vertices, (size_t(p->count) * p->dim + 1) * sizeof(double));
        std::memcpy(c->codes, p->codes, (size_t(p->count) + 1) * sizeof(int16_t));
        c->count = p->count;
        c->attr1 = p->attr1, c->attr2 = p->attr2, c->attr3 = p->attr3, c->signflag = p->signflag;
        *tail = c;
        tail = &c->next;
    }
    polyrec *result = head;
    head = nullptr;
    return result;
}

void DKILLP(polyrec *list) {
    while (list) {
        polyrec *next = list->next;
        freepoly(list);
        list = next;
    }
}

// Codes below 0 have no entry in the caller's table: they are kept.
void DPECODE(polyrec *list, const int16_t *table) {
    for (polyrec *p = list; p; p = p->next)
        for (int32_t v = 1; v <= p->count - 1; ++v)
            if (p->codes[v] >= 0) p->codes[v] = storedcode(table[p->codes[v]]);
}

// An edge is drawn when the mask has the bit of its code; negative codes
// name no bit, so their edges are moved over.
static bool edgeon(int16_t mask, int16_t code) { return code >= 0 && ((mask >> code) & 1); }

void DDRAWP(const polyrec *list, int16_t mask) {
    cursorguard guard(ondisplay());
    for (const polyrec *p = list; p; p = p->next) {
        const double *e = p->vertices;
        for (int32_t v = 1; v <= p->count; ++v) {
            if (p->dim == 2) {
                double x = e[2 * v - 1], y = e[2 * v];
                if (v > 1 && edgeon(mask, p->codes[v]))
                    DDRAW(x, y);
                else
                    DMOVE(x, y);
            } else {
                double x = e[3 * v - 2], y = e[3 * v - 1], z = e[3 * v];
                if (v > 1 && edgeon(mask, p->codes[v - 1]))
                    DDRAW3(x, y, z);
                else
                    DMOVE3(x, y, z);
            }
        }
    }
}

double *DMATRIXP(const polyrec *list, int16_t **codes) {
    int32_t k = 2, polys = 0;
    int64_t rows = 0;
    for (const polyrec *p = list; p; p = p->next) {
        if (p->dim != 2) k = 3;
        ++polys;
        rows += p->count;
    }
    bool separate = polys > 1;
    if (separate) rows += polys;
    jxptr<double> m(jxnew<double>((rows + 1) * k));
    int16_t *c = jxnew<int16_t>(rows + 1);
    double *out = m.get();
    std::fill(out, out + (rows + 1) * k, 0.0);
    int64_t r = 0;
    for (const polyrec *p = list; p; p = p->next) {
        if (separate) {
            ++r;
            out[r * k] = JXBREAK;
            c[r] = 0;
        }
        for (int32_t v = 1; v <= p->count; ++v) {
            ++r;
            for (int32_t a = 0; a < p->dim; ++a) out[r * k + a] = p->vertices[(v - 1) * p->dim + 1 + a];
            c[r] = p->codes[v];
        }
    }
    out[0] = double(rows);
    out[1] = k;
    c[0] = int16_t(rows > INT16_MAX ? INT16_MAX : rows);
    *codes = c;
    return m.release();
}

polyrec *DPOLYLP(const double *m, const int16_t *codes) {
    int32_t n = countof(m[0]), k = countof(m[1]);
    if (k != 2 && k != 3) return nullptr;
    polyrec *head = nullptr, **tail = &head;
    listguard guard{&head};
    int32_t r = (n >= 1 && m[k] >= JXBREAK) ? 2 : 1;
    while (r <= n) {
        int32_t end = r;
        while (end <= n && m[int64_t(end) * k] < JXBREAK) ++end;
        int32_t count = end - r;
        polyrec *p = newpoly(count, int16_t(k));
        *tail = p;
        tail = &p->next;
        p->count = count;
        p->attr1 = p->attr2 = 1;
        p->signflag = 1;
        for (int32_t v = 1; v <= count; ++v) {
            int64_t row = int64_t(r) + v - 1;
            for (int32_t a = 0; a < k; ++a) p->vertices[(v - 1) * k + 1 + a] = m[row * k + a];
            p->codes[v] = codes ? codes[row] : 1;
        }
        r = end + 1;
    }
    polyrec *result = head;
    head = nullptr;
    return result;
}

void DKILLM(double *m, int16_t *codes) {
    jxfree(m);
    jxfree(codes);
}

}  // namespace trazio
