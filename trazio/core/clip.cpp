// TRAZIO clipping: the clip window, segment, pyramid and polygon clips, and
// the playback of stroked character blocks.
#include "trazio/core/clip.h"

#include <cstring>

#include "trazio/core/clipbox.h"
#include "trazio/core/color.h"
#include "trazio/core/device.h"
#include "trazio/core/display.h"
#include "trazio/core/picture.h"
#include "trazio/core/pipeline.h"
#include "trazio/core/transform.h"
#include "trazio/core/view.h"
#include "trazio/raster/jxmem.h"
#include "trazio/raster/mdraw.h"
#include "trazio/raster/wideline.h"

namespace trazio {

// Set by setclipwJx (and for the duration of a block playback by
// showeblockJx); read by every 2D clip.
double clipwJx[4] = {0, 0, 0, 0};

void setclipwJx() {
    xxxdraw(0);
    if (windclipswJx) {
        clipwJx[0] = viewrectJx[0] * 0.99999999999999;
        clipwJx[2] = viewrectJx[2] * 0.99999999999999;
        clipwJx[1] = viewrectJx[1] * 1.00000000000001;
        clipwJx[3] = viewrectJx[3] * 1.00000000000001;
        if (clipwJx[0] < 0) clipwJx[0] = 0;
        if (clipwJx[2] < 0) clipwJx[2] = 0;
        if (clipwJx[1] >= vxJx) clipwJx[1] = vxJx;
        if (clipwJx[3] >= vyJx) clipwJx[3] = vyJx;
    } else {
        clipwJx[0] = 0, clipwJx[1] = vxJx, clipwJx[2] = 0, clipwJx[3] = vyJx;
    }
}

void pixelclipwJx() {
    if (windclipswJx) {
        clipwJx[0] *= vpconvxJx, clipwJx[1] *= vpconvxJx;
        clipwJx[2] *= vpconvyJx, clipwJx[3] *= vpconvyJx;
    } else {
        clipwJx[0] = 0, clipwJx[1] = pixrangexJx, clipwJx[2] = 0, clipwJx[3] = pixrangeyJx;
    }
}

int16_t clipcode(double x, double y) {
    int16_t c = 0;
    if (x < clipwJx[0])
        c |= 8;
    else if (x > clipwJx[1])
        c |= 4;
    if (y < clipwJx[2])
        c |= 2;
    else if (y > clipwJx[3])
        c |= 1;
    return c;
}

// Every pass puts one end on a boundary it was outside of, so a segment is
// settled within four passes per end; the bound only stops a window whose
// sides have crossed from cycling.
static constexpr int CLIPPASSES = 16;

int16_t clipJx(double *x1, double *y1, double *x2, double *y2) {
    int16_t c1 = clipcode(*x1, *y1), c2 = clipcode(*x2, *y2);
    for (int pass = 0; c1 | c2; ++pass) {
        if ((c1 & c2) || pass == CLIPPASSES) return 0;
        double dx = *x2 - *x1, dy = *y2 - *y1;
        bool first = c1 != 0;
        double *x = first ? x1 : x2, *y = first ? y1 : y2;
        int16_t c = first ? c1 : c2;
        if (c & 8) {
            *y += (clipwJx[0] - *x) * dy / dx;
            *x = clipwJx[0];
        } else if (c & 4) {
            *y += (clipwJx[1] - *x) * dy / dx;
            *x = clipwJx[1];
        } else if (c & 2) {
            *x += (clipwJx[2] - *y) * dx / dy;
            *y = clipwJx[2];
        } else {
            *x += (clipwJx[3] - *y) * dx / dy;
            *y = clipwJx[3];
        }
        (first ? c1 : c2) = clipcode(*x, *y);
    }
    return 1;
}

int16_t cpt(double p, double q, double *t0, double *t1) {
    if (p < 0) {
        double t = q / p;
        if (t > *t1) return 0;
        if (t > *t0) *t0 = t;
    } else if (p > 0) {
        double t = q / p;
        if (t < *t0) return 0;
        if (t < *t1) *t1 = t;
    } else if (q < 0) {
        return 0;
    }
    return 1;
}

int16_t pyrclipJx(double *x1, double *y1, double *z1, double *x2, double *y2, double *z2) {
    if (!pyrclipswJx) return 1;
    double t0 = 0, t1 = 1;
    double dx = *x2 - *x1, dy = *y2 - *y1, dz = *z2 - *z1;
    if (!cpt(-dx - dz, *x1 + *z1, &t0, &t1) || !cpt(dx - dz, *z1 - *x1, &t0, &t1) ||
        !cpt(-dy - dz, *z1 + *y1, &t0, &t1) || !cpt(dy - dz, *z1 - *y1, &t0, &t1))
        return 0;
    double sx = *x1, sy = *y1, sz = *z1;
    if (t1 < 1) {
        *x2 = sx + t1 * dx, *y2 = sy + t1 * dy, *z2 = sz + t1 * dz;
    }
    if (t0 > 0) {
        *x1 = sx + t0 * dx, *y1 = sy + t0 * dy, *z1 = sz + t0 * dz;
    }
    return 1;
}

// The polygon clip: four stages (x >= x0, x <= x1, y >= y0, y <= y1), each
// passing points on as they come; the state of one call.
namespace {
struct clipstages {
    bool has[4];
    double first[4][2], last[4][2];
    double **out;
    int32_t *cap;
    int32_t count;
};
}  // namespace

// Stage k's boundary: x0, x1, y0, y1 of the clip window in this order.
static double boundary(int k) { return clipwJx[k]; }

static bool inside(const double *p, int k) {
    switch (k) {
    case 0: return p[0] >= clipwJx[0];
    case 1: return p[0] <= clipwJx[1];
    case 2: return p[1] >= clipwJx[2];
    default: return p[1] <= clipwJx[3];
    }
}

// Whether the edge from l to p crosses stage k's boundary (ends included).
static bool cross(const double *p, const double *l, int k) {
    int a = k < 2 ? 0 : 1;
    double b = boundary(k);
    if (p[a] == l[a]) return false;
    double lo = p[a] < l[a] ? p[a] : l[a], hi = p[a] < l[a] ? l[a] : p[a];
    return lo <= b && b <= hi;
}

static void findinter(const double *p, const double *l, int k, double *r) {
    double b = boundary(k);
    if (k < 2) {
        r[0] = b;
        r[1] = p[1] + (p[1] - l[1]) * (b - p[0]) / (p[0] - l[0]);
    } else {
        r[0] = p[0] + (p[0] - l[0]) * (b - p[1]) / (p[1] - l[1]);
        r[1] = b;
    }
}

static void clipthis(clipstages &s, const double *p, int k);

static void passon(clipstages &s, const double *p, int k) {
    if (k < 3) {
        clipthis(s, p, k + 1);
        return;
    }
    if (s.count >= *s.cap) {
        *s.cap = s.count * 2 + 8;
        *s.out = static_cast<double *>(jxreallocJx(*s.out, 2 * int64_t(*s.cap) + 1, sizeof(double)));
    }
    ++s.count;
    (*s.out)[2 * s.count - 1] = p[0];
    (*s.out)[2 * s.count] = p[1];
}

static void clipthis(clipstages &s, const double *p, int k) {
    if (!s.has[k]) {
        s.has[k] = true;
        std::memcpy(s.first[k], p, sizeof s.first[k]);
    } else if (cross(p, s.last[k], k)) {
        double r[2];
        findinter(p, s.last[k], k, r);
        passon(s, r, k);
    }
    std::memcpy(s.last[k], p, sizeof s.last[k]);
    if (inside(p, k)) passon(s, p, k);
}

int32_t clippolyJx(const double *pts, int32_t n, double **out, int32_t *cap) {
    clipstages s{};
    s.out = out;
    s.cap = cap;
    if (!*out) *cap = 0;
    for (int32_t i = 1; i <= n; ++i) clipthis(s, pts + 2 * i - 1, 0);
    for (int k = 0; k < 4; ++k) {
        if (s.has[k] && cross(s.first[k], s.last[k], k)) {
            double r[2];
            findinter(s.first[k], s.last[k], k, r);
            passon(s, r, k);
        }
    }
    return s.count;
}

namespace {
// Puts the clip window and the transform back when a block playback ends,
// also when a fatal error's exception leaves it half done.
struct playbackstate {
    double saved[4];
    bool pushed;
    ~playbackstate() {
        std::memcpy(clipwJx, saved, sizeof saved);
        if (pushed) DPOPT();
    }
};
}  // namespace

void showeblockJx(const void *block, double x0, double y0, const double *m) {
    int16_t words;
    std::memcpy(&words, block, sizeof words);
    int32_t nwords = words < 0 ? -int32_t(words) : words;
    const auto *bytes = static_cast<const uint8_t *>(block) + 4;
    playbackstate state{};
    std::memcpy(state.saved, clipwJx, sizeof clipwJx);
    if (m) {
        DPUSHT();
        state.pushed = true;
        DAPPLY(m);
    }
    pixelclipwJx();
    bool drawn = false;
    double ex = 0, ey = 0;
    bool visible = toppatchJx && !(toppatchJx->flags & PATCHINACTIVE);
    for (int32_t i = 0; i < nwords; ++i) {
        uint32_t w;
        std::memcpy(&w, bytes + 4 * i, sizeof w);
        opcxJx = pcxJx, opcyJx = pcyJx;
        double x = cmdxJx(w), y = cmdyJx(w), z = 0;
        if (m) transfomrJx(&x, &y, &z);
        pcxJx = x * vpconvxJx + x0;
        pcyJx = y * vpconvyJx + y0;
        if ((w >> 30) != 1) continue;
        double ax = opcxJx, ay = opcyJx, bx = pcxJx, by = pcyJx;
        if (!clipJx(&ax, &ay, &bx, &by)) continue;
        drawn = true;
        ex = bx, ey = by;
        if (!visible) continue;
        double ox = toppatchJx->xorg, oy = toppatchJx->yorg;
        if (toppatchJx->flags & PATCHMEM) {
            mline1Jx(toppatchJx, ax + ox, ay + oy, bx + ox, by + oy, scurcolorJx);
        } else if (gsdrawJx) {
            gsdrawJx(ax + ox, ay + oy, bx + ox, by + oy);
        }
    }
    if (!drawn) ex = ey = 0;
    gcxJx = worldx(ex / vpconvxJx);
    gcyJx = worldy(ey / vpconvyJx);
}

}  // namespace trazio
