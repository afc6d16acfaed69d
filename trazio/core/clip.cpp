// TRAZIO clipping: the clip window, segment, pyramid and polygon clips, and
// the playback of stroked character blocks.
#include "trazio/core/clip.h"

#include <cmath>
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

// The out-code of a point against the window w (x0, x1, y0, y1).
static int16_t codein(const double *w, double x, double y) {
    int16_t c = 0;
    if (x < w[0])
        c |= 8;
    else if (x > w[1])
        c |= 4;
    if (y < w[2])
        c |= 2;
    else if (y > w[3])
        c |= 1;
    return c;
}

int16_t clipcode(double x, double y) { return codein(clipwJx, x, y); }

double fractionatJx(double a, double b, double v) {
    double d = b - a;
    if (std::isfinite(d)) return (v - a) / d;
    return (v / 2 - a / 2) / (b / 2 - a / 2);
}

double alongJx(double a, double b, double t) {
    double d = b - a;
    if (std::isfinite(d)) return a + t * d;
    return a + 2 * (t * (b / 2 - a / 2));
}

// Moves the outside end q of a segment along it, from the inside end p, to
// where it leaves the window w: the nearest of the sides q lies beyond.
// Taken from p, the fraction of the way is small where q is far, and the
// moved end keeps the segment's direction: moved from its own huge
// coordinate (y += (x0 - x) dy/dx) the end lost the small difference to p,
// and a segment from (2, 3) towards (1E20, 1E20) in a window 0 to 10 ran
// down to the bottom edge instead of up to (9, 10) (clip_test.cpp
// Clip.FarEnds).
static void clipfrominside(const double *w, double px, double py, double *qx, double *qy) {
    int16_t c = codein(w, *qx, *qy);
    double t = 2;
    int side = -1;
    auto nearer = [&](int16_t bit, int k, double a, double b) {
        if (!(c & bit)) return;
        double f = fractionatJx(a, b, w[k]);
        if (f < t) t = f, side = k;
    };
    nearer(8, 0, px, *qx);
    nearer(4, 1, px, *qx);
    nearer(2, 2, py, *qy);
    nearer(1, 3, py, *qy);
    if (side < 0) return;
    double x = side < 2 ? w[side] : alongJx(px, *qx, t);
    double y = side >= 2 ? w[side] : alongJx(py, *qy, t);
    *qx = x;
    *qy = y;
}

// A segment with both ends outside is halved while an end lies beyond this
// many times the clip window's largest coordinate: then the parametric clip
// from its first end loses nothing of the window's size to rounding.
static constexpr double NEARWINDOW = 16;
// Each halving takes off at least one binary exponent of the ends' distance;
// no double needs more.
static constexpr int HALVINGS = 2200;

// Whether a coordinate of either end lies far beyond the window w.
static bool farends(const double *w, double x1, double y1, double x2, double y2) {
    double scale = 0;
    for (int k = 0; k < 4; ++k) scale = std::fmax(scale, std::fabs(w[k]));
    double near = NEARWINDOW * (scale > 0 ? scale : 1);
    return std::fabs(x1) > near || std::fabs(y1) > near || std::fabs(x2) > near || std::fabs(y2) > near;
}

// Both ends outside the window. Far ends are brought in by halving: the
// midpoint of two ends about as far out on either side of the window is
// exact (the line y = x from (-1E20, -1E20) to (1E20, 1E20) halves to
// (0, 0)), and of the two halves of the segment only one can reach the
// window when the midpoint lies outside (it shares a side with one of the
// ends). A line y = x from
// (-1E20, -1E20) to (1E20, 1E20) was a dot, clipped from its ends whose
// fractions of the way (.5 plus or minus 5E-20) both rounded to .5.
static int16_t clipbothoutside(const double *w, double *x1, double *y1, double *x2, double *y2, int16_t c1,
                               int16_t c2) {
    for (int k = 0; k < HALVINGS && farends(w, *x1, *y1, *x2, *y2); ++k) {
        double mx = *x1 / 2 + *x2 / 2, my = *y1 / 2 + *y2 / 2;
        int16_t cm = codein(w, mx, my);
        if (cm == 0) {
            clipfrominside(w, mx, my, x1, y1);
            clipfrominside(w, mx, my, x2, y2);
            return 1;
        }
        if (cm & c1) {
            *x1 = mx, *y1 = my, c1 = cm;
        } else if (cm & c2) {
            *x2 = mx, *y2 = my, c2 = cm;
        } else {
            break;
        }
        if (c1 & c2) return 0;
    }
    // the parametric clip (Liang and Barsky) from the first end
    double t0 = 0, t1 = 1;
    double dx = *x2 - *x1, dy = *y2 - *y1;
    if (!cpt(-dx, *x1 - w[0], &t0, &t1) || !cpt(dx, w[1] - *x1, &t0, &t1) || !cpt(-dy, *y1 - w[2], &t0, &t1) ||
        !cpt(dy, w[3] - *y1, &t0, &t1))
        return 0;
    double sx = *x1, sy = *y1;
    *x1 = alongJx(sx, *x2, t0), *y1 = alongJx(sy, *y2, t0);
    *x2 = alongJx(sx, *x2, t1), *y2 = alongJx(sy, *y2, t1);
    return 1;
}

int16_t clipinJx(const double *w, double *x1, double *y1, double *x2, double *y2) {
    // no pixel stands for a point beyond the doubles (a divide by z = 0)
    if (!std::isfinite(*x1) || !std::isfinite(*y1) || !std::isfinite(*x2) || !std::isfinite(*y2)) return 0;
    int16_t c1 = codein(w, *x1, *y1), c2 = codein(w, *x2, *y2);
    if ((c1 | c2) == 0) return 1;
    if (c1 & c2) return 0;
    if (c1 == 0) {
        clipfrominside(w, *x1, *y1, x2, y2);
        return 1;
    }
    if (c2 == 0) {
        clipfrominside(w, *x2, *y2, x1, y1);
        return 1;
    }
    return clipbothoutside(w, x1, y1, x2, y2, c1, c2);
}

int16_t clipJx(double *x1, double *y1, double *x2, double *y2) { return clipinJx(clipwJx, x1, y1, x2, y2); }

bool farfromclipJx(double x1, double y1, double x2, double y2) { return farends(clipwJx, x1, y1, x2, y2); }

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

// The crossing of the edge p-l with stage k's boundary, taken from the end
// nearer the boundary, as the segment clip takes it from the inside end.
static void findinter(const double *p, const double *l, int k, double *r) {
    const double b = boundary(k);
    const int a = k < 2 ? 0 : 1, o = 1 - a;
    const bool pnear = std::fabs(p[a] - b) <= std::fabs(l[a] - b);
    const double *n = pnear ? p : l, *f = pnear ? l : p;
    r[a] = b;
    r[o] = alongJx(n[o], f[o], fractionatJx(n[a], f[a], b));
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
