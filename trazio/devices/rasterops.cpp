// Raster operations (DDOPS) and tiled fills (DRTILE): display patches are
// copied into memory patches, combined there and copied back; fills go a
// pixel row at a time, one call per span.
#include "trazio/devices/rasterops.h"

#include <cmath>
#include <optional>
#include <vector>

#include "trazio/core/attrib.h"
#include "trazio/core/device.h"
#include "trazio/core/display.h"
#include "trazio/core/view.h"
#include "trazio/raster/jxmem.h"
#include "trazio/raster/mdraw.h"
#include "trazio/raster/patch.h"
#include "trazio/raster/scanfill.h"

namespace trazio {

static bool ismemory(const patch *p) { return (p->flags & PATCHMEM) != 0; }

static int mask8(int depth) { return depth < 8 ? (1 << depth) - 1 : 255; }

// Temporary memory patches, killed when the operation ends (also when a
// fatal error leaves it).
struct temppatches {
    std::vector<patch *> list;
    patch *make(int16_t w, int16_t h) {
        list.push_back(nullptr);
        list.back() = DPATCH(nullptr, 0, 0, w, h, 0, nullptr);
        return list.back();
    }
    ~temppatches() {
        for (patch *p : list)
            if (p) DKILLPATCH(p);
    }
};

// The device's pixel operation, set to copy for the operation's duration.
struct pixelopsaver {
    int16_t saved = pixelopJx;
    pixelopsaver() {
        if (gsetpixelopJx) gsetpixelopJx(0);
    }
    ~pixelopsaver() {
        if (gsetpixelopJx) gsetpixelopJx(saved);
    }
};

// Brings a source value of depth d to the target's depth t.
static int widen(int v, int d, int t, int ext) {
    if (d >= t) return v & mask8(t);
    int high = mask8(t) & ~mask8(d);
    if (ext == 0) return v & mask8(d);
    if (ext == 1 || ((v >> (d - 1)) & 1)) return v | high;
    return v & mask8(d);
}

static int rasterop(int op, int a, int b, int t, double f) {
    if (op < 16) {
        int r = 0;
        for (int i = 0; i < 8; i++) r |= ((op >> (2 * ((a >> i) & 1) + ((b >> i) & 1))) & 1) << i;
        return r;
    }
    switch (op) {
    case 16: return a > b ? a : b;
    case 17: return a < b ? a : b;
    case 18: return b >= 8 ? 0 : a >> b;
    case 19: return static_cast<int>((a + b) % (1L << t)) & 255;
    case 20: return static_cast<int>((a - b) % (1L << t)) & 255;  // the sign of a - b, then two's complement
    case 21: return (a + b) & 255;
    case 22: return (a - b) & 255;
    case 23: return static_cast<int>(static_cast<long>(f * a + (1 - f) * b)) & 255;
    case 24: return static_cast<int>(static_cast<long>(std::ceil(f * a + (1 - f) * b))) & 255;
    default: return a == static_cast<long>(f) ? b : a;
    }
}

void DDOPS(patch *target, patch *s1, int16_t c1, patch *s2, int16_t c2, int16_t op, int16_t mask, int16_t ext,
           double f) {
    if (target) chkpatchJx(target, "DDOPS");
    if (s1) chkpatchJx(s1, "DDOPS");
    if (s2) chkpatchJx(s2, "DDOPS");
    if (op < 0 || op > 25) jxerrorJx("Invalid raster operation specified to DDOPS\n");
    if (!target) target = toppatchJx;
    if (!target) return;
    pixelopsaver saver;
    int T = target->depth, W = target->width, H = target->height;
    std::optional<cursorguard> bracket;
    if (!ismemory(target)) bracket.emplace();
    temppatches temps;
    // display sources are read from memory copies
    auto inmemory = [&temps](patch *s) {
        if (!s || ismemory(s)) return s;
        patch *copy = temps.make(s->width, s->height);
        DSETPATCH(copy, s, 0, 0, -1);
        return copy;
    };
    patch *a = inmemory(s1), *b = inmemory(s2);
    patch *out = ismemory(target) ? target : temps.make(target->width, target->height);
    int w1 = a ? a->width : 1, h1 = a ? a->height : 1, d1 = a ? a->depth : T;
    int w2 = b ? b->width : 1, h2 = b ? b->height : 1, d2 = b ? b->depth : T;
    int keep = mask & 255;
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            int va = (a ? jxgetpixelJx(a, x % w1, y % h1) : c1) & 255;
            int vb = (b ? jxgetpixelJx(b, x % w2, y % h2) : c2) & 255;
            va = widen(va, d1, T, ext);
            vb = widen(vb, d2, T, ext);
            jxputpixelJx(out, x, y, rasterop(op, va, vb, T, f) & keep);
        }
    if (out != target) DSETPATCH(target, out, 0, 0, -1);
}

void mwriterowJx(const patch *p, int32_t x, int32_t y, int32_t count, int32_t tcol, int32_t trow, int32_t twidth,
                 const uint8_t *tpixels, int16_t tdepth, int32_t transparent) {
    if (twidth <= 0) return;
    int32_t X = x + p->xorg, Y = y + p->yorg;
    uint32_t m = tdepth >= 32 ? 0xffffffffu : (1u << tdepth) - 1;
    for (int32_t i = 0; i < count; i++) {
        uint32_t v = packedget(tpixels, (static_cast<int64_t>(trow) * twidth + tcol) * tdepth, tdepth) & m;
        if (static_cast<int32_t>(v) == transparent) return;
        msetdotJx(p, X + i, Y, static_cast<int32_t>(v));
        if (++tcol == twidth) tcol = 0;
    }
}

// Makes the target the top patch for the fill, and the former one again
// afterwards.
struct toppatchsaver {
    patch *saved = nullptr;
    bool active = false;
    explicit toppatchsaver(patch *target) {
        if (!target) return;
        saved = toppatchJx;
        active = true;
        DTOPPATCH(target);
    }
    ~toppatchsaver() {
        if (active) DTOPPATCH(saved);
    }
};

void DRTILE(patch *target, const polyrec *list, patch *tile, int16_t colour) {
    toppatchsaver top(target);
    patch *p = toppatchJx;
    if (!p || !list) return;
    if (tile) chkpatchJx(tile, "DRTILE");
    // the polygons' x and y one after another (1-based), polygons separated
    std::vector<double> pts(1, 0.0);
    int32_t n = 0;
    for (const polyrec *q = list; q; q = q->next) {
        if (n > 0) {
            pts.push_back(JXBREAK), pts.push_back(0);
            n++;
        }
        for (int32_t v = 1; v <= q->count; v++) {
            pts.push_back(q->vertices[(v - 1) * q->dim + 1]);
            pts.push_back(q->vertices[(v - 1) * q->dim + 2]);
            n++;
        }
    }
    scanrows rows = toprowsJx(FILLWORLD);
    fillJx(pts.data(), n, 0, 0, &fnJx, &fnsizeJx, &rows);
    int32_t m = static_cast<int32_t>(fnJx[0]);
    // the tile's pixels, packed at its depth
    std::vector<uint8_t> own;
    const uint8_t *tpix = nullptr;
    int16_t tw = 0, th = 0, td = 0;
    if (tile) {
        tw = tile->width, th = tile->height, td = tile->depth;
        size_t bytes = static_cast<size_t>(static_cast<int64_t>(tw) * th * td / 8 + 5);
        if (ismemory(tile) && !(tile->flags & PATCHSUB)) {
            tpix = tile->pixels;
        } else if (ismemory(tile)) {
            own.assign(bytes, 0);
            mreadpatch(tile, own.data());
            tpix = own.data();
        } else {
            own.assign(bytes, 0);
            cursorguard bracket;
            if (gsreadpatchJx) gsreadpatchJx(own.data(), tile->xorg, tile->yorg, tw, th, td);
            tpix = own.data();
        }
        if (tw <= 0 || th <= 0) return;
    }
    std::optional<cursorguard> bracket;
    if (!ismemory(p)) bracket.emplace();
    for (int32_t k = 1; k + 1 <= m; k += 2) {
        double xa = viewx(fnJx[2 * k]) * vpconvxJx - 0.5, xb = viewx(fnJx[2 * k + 2]) * vpconvxJx - 0.5;
        double ty = viewy(fnJx[2 * k + 1]) * vpconvyJx - 0.5;
        double r = std::floor(ty + 0.5);
        // the pixels whose centres lie in the span, within the patch: held
        // to the patch as doubles, since a span's end beyond 2^31 pixels
        // (a polygon with corners at 1E10 over the patch) made no int32_t
        // and the row filled nothing
        double a = std::ceil(std::fmin(xa, xb)), b = std::ceil(std::fmax(xa, xb));
        if (!(r >= 0 && r < p->height)) continue;
        int32_t row = static_cast<int32_t>(r);
        int32_t start = static_cast<int32_t>(std::fmax(a, 0.0));
        int32_t end = static_cast<int32_t>(std::fmin(b, double(p->width)));
        if (!(a < p->width) || !(b > 0) || end <= start) continue;
        int32_t len = end - start;
        if (ismemory(p)) {
            if (tile)
                mwriterowJx(p, start, row, len, start % tw, row % th, tw, tpix, td, -1);
            else
                mconstfillJx(p, start + p->xorg, row + p->yorg, len, 1, colour);
        } else if (tile) {
            if (gswritepatchJx)
                gswritepatchJx(static_cast<int16_t>(start + p->xorg), static_cast<int16_t>(row + p->yorg),
                               static_cast<int16_t>(len), 1, tw, 1, tpix, td, -1, (row % th) * tw + start % tw);
        } else if (gsconstfillJx) {
            gsconstfillJx(static_cast<int16_t>(start + p->xorg), static_cast<int16_t>(row + p->yorg),
                          static_cast<int16_t>(len), 1, colour);
        }
    }
}

}  // namespace trazio
