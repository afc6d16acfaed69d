// TRAZIO patches: memory roots and sub-patches, pixel packing and access,
// copies between patches, and patch-tree walks.
#include "trazio/raster/patch.h"

#include <algorithm>
#include <cstring>

#include "trazio/raster/devswitch.h"
#include "trazio/raster/jxmem.h"

namespace trazio {

patch *screenpatchJx = nullptr;    // set by DSCREENPATCH, cleared by DINI and DFINISH
patch *toppatchJx = nullptr;       // set by DTOPPATCH (itoppatchJx), cleared by DINI and DFINISH
patch *rootpatchlistJx = nullptr;  // extended by DSCREENPATCH and DPATCH, emptied by DFINISH

static void notoppatch() { toppatchJx = nullptr; }
void (*toppatchlostJx)() = notoppatch;  // installed by DINI's reset; called by DKILLPATCH

// Children are searched by recursion (as deep as the patches nest), siblings
// by a loop, so a long row of sub-patches costs no stack.
int16_t chktree(const patch *p, const patch *tree) {
    for (; tree; tree = tree->sibling) {
        if (tree == p) return 1;
        if (tree->child && chktree(p, tree->child)) return 1;
    }
    return 0;
}

void chkpatchJx(const patch *p, const char *caller) {
    if (p) {
        if (chktree(p, screenpatchJx)) return;
        for (const patch *r = rootpatchlistJx; r; r = r->link)
            if (r == p || (r->child && chktree(p, r->child))) return;
    }
    jxerrorfJx("\nIllegal patch pointer argument passed to %s", caller);
}

// Depths a buffer can hold: a pixel and its bit offset fit in 32 bits.
static constexpr int MAXDEPTH = 25;

static uint32_t depthmask(int depth) { return depth >= 32 ? 0xffffffffu : (uint32_t(1) << depth) - 1; }

uint32_t packedget(const uint8_t *buf, int64_t k, int depth) {
    int64_t b = k >> 3;
    int o = int(k & 7), bytes = (o + depth + 7) >> 3;
    uint64_t w = 0;
    for (int i = 0; i < bytes; ++i) w = w << 8 | buf[b + i];
    return uint32_t(w >> (8 * bytes - o - depth)) & depthmask(depth);
}

void packedput(uint8_t *buf, int64_t k, int depth, uint32_t value) {
    int64_t b = k >> 3;
    int o = int(k & 7), bytes = (o + depth + 7) >> 3;
    uint64_t w = 0;
    for (int i = 0; i < bytes; ++i) w = w << 8 | buf[b + i];
    int s = 8 * bytes - o - depth;
    uint64_t m = uint64_t(depthmask(depth)) << s;
    w = (w & ~m) | (uint64_t(value & depthmask(depth)) << s);
    for (int i = bytes - 1; i >= 0; --i, w >>= 8) buf[b + i] = uint8_t(w);
}

// Depths 1, 4 and 8 change their byte directly; the others go through a
// 16-bit (depth below 10) or 32-bit big-endian window at the pixel's first
// byte, which the buffer's spare bytes keep inside it.
void msetdotJx(const patch *p, int32_t x, int32_t y, int32_t colour) {
    int d = p->depth;
    int64_t k = int64_t(d) * (int64_t(y) * p->rowlen + x);
    uint8_t *byte = p->pixels + (k >> 3);
    int o = int(k & 7);
    switch (d) {
    case 1: {
        uint8_t bit = uint8_t(0x80 >> o);
        *byte = (colour & 1) ? (*byte | bit) : (*byte & ~bit);
        return;
    }
    case 4:
        *byte = o == 0 ? uint8_t((*byte & 0x0f) | (colour & 15) << 4) : uint8_t((*byte & 0xf0) | (colour & 15));
        return;
    case 8: *byte = uint8_t(colour); return;
    default: break;
    }
    uint32_t m = depthmask(d), v = uint32_t(colour) & m;
    if (d < 10) {
        int s = 16 - o - d;
        uint32_t w = uint32_t(byte[0]) << 8 | byte[1];
        w = (w & ~(m << s)) | v << s;
        byte[0] = uint8_t(w >> 8), byte[1] = uint8_t(w);
    } else {
        int s = 32 - o - d;
        uint32_t w = uint32_t(byte[0]) << 24 | uint32_t(byte[1]) << 16 | uint32_t(byte[2]) << 8 | byte[3];
        w = (w & ~(m << s)) | v << s;
        byte[0] = uint8_t(w >> 24), byte[1] = uint8_t(w >> 16), byte[2] = uint8_t(w >> 8), byte[3] = uint8_t(w);
    }
}

int32_t jxgetpixelJx(const patch *p, int32_t x, int32_t y) {
    x += p->xorg, y += p->yorg;
    if (p->flags & PATCHMEM) return int32_t(packedget(p->pixels, int64_t(p->depth) * (int64_t(y) * p->rowlen + x), p->depth));
    return gsgetdotJx ? gsgetdotJx(int16_t(x), int16_t(y)) : 0;
}

void jxputpixelJx(const patch *p, int32_t x, int32_t y, int32_t colour) {
    x += p->xorg, y += p->yorg;
    if (p->flags & PATCHMEM)
        msetdotJx(p, x, y, colour);
    else if (gsdotJx)
        gsdotJx(int16_t(x), int16_t(y), int16_t(colour));
}

static int64_t bufferbytes(int64_t w, int64_t h, int64_t d) { return w * h * d / 8 + 1; }

static const char *const badsizes = "Invalid patch specifications in DPATCH\n";

static patch *newsubpatch(patch *parent, int16_t x, int16_t y, int16_t width, int16_t height,
                          const uint8_t *pixels) {
    chkpatchJx(parent, "DPATCH");
    if (x + width == parent->width + 1) --width;
    if (y + height == parent->height + 1) --height;
    if (x < 0 || y < 0 || x + width > parent->width || y + height > parent->height || width <= 0 || height <= 0)
        jxerrorJx(badsizes);
    patch *p = jxnew<patch>(1);
    *p = patch{};
    p->width = width, p->height = height;
    p->flags = uint16_t(((parent->flags & PATCHMEM) ? PATCHSUB | PATCHMEM : PATCHSUB) | (parent->flags & PATCHINACTIVE));
    p->depth = parent->depth;
    p->pixels = parent->pixels;
    p->link = parent;
    p->sibling = parent->child;
    parent->child = p;
    p->rowlen = parent->rowlen;
    p->xoff = x, p->yoff = y;
    p->xorg = int16_t(parent->xorg + x), p->yorg = int16_t(parent->yorg + y);
    if (pixels && !(p->flags & PATCHINACTIVE)) {
        if (!(p->flags & PATCHMEM)) {
            if (gswritepatchJx) gswritepatchJx(p->xorg, p->yorg, width, height, width, height, pixels, p->depth, -1, 0);
        } else {
            for (int32_t row = 0; row < height; ++row)
                for (int32_t col = 0; col < width; ++col)
                    msetdotJx(p, p->xorg + col, p->yorg + row,
                              int32_t(packedget(pixels, int64_t(p->depth) * (int64_t(row) * width + col), p->depth)));
        }
    }
    return p;
}

// A root with a depth of 0 or less takes the device's depth; with no device
// open (or a depth the packing cannot hold) the request is refused.
static patch *newmemoryroot(int16_t width, int16_t height, int16_t depth, const uint8_t *pixels) {
    if (width <= 0 || height <= 0) jxerrorJx(badsizes);
    if (depth <= 0) depth = disidJx >= 0 ? distblJx.depth : 0;
    if (depth <= 0 || depth > MAXDEPTH) jxerrorJx(badsizes);
    int64_t n = bufferbytes(width, height, depth);
    jxptr<uint8_t> owner(static_cast<uint8_t *>(jxbigallocJx(n + 4, 1)));
    uint8_t *buf = owner.get();
    if (pixels)
        std::memcpy(buf, pixels, size_t(n));
    else
        std::memset(buf, 0, size_t(n));
    std::memset(buf + n, 0, 4);
    patch *p = jxnew<patch>(1);
    *p = patch{};
    p->width = p->rowlen = width;
    p->height = height;
    p->flags = PATCHMEM;
    p->depth = depth;
    p->pixels = owner.release();
    p->link = rootpatchlistJx;
    rootpatchlistJx = p;
    return p;
}

patch *DPATCH(patch *parent, int16_t x, int16_t y, int16_t width, int16_t height, int16_t depth,
              const uint8_t *pixels) {
    return parent ? newsubpatch(parent, x, y, width, height, pixels) : newmemoryroot(width, height, depth, pixels);
}

static bool holdstop(const patch *p) { return toppatchJx && (toppatchJx == p || chktree(toppatchJx, p->child)); }

int16_t DKILLPATCH(patch *p) {
    chkpatchJx(p, "DKILLPATCH");
    if (!(p->flags & (PATCHSUB | PATCHMEM))) return 0;
    if (p->flags & PATCHSUB) {
        patch **link = &p->link->child;
        while (*link != p) link = &(*link)->sibling;
        *link = p->sibling;
    } else {
        patch **link = &rootpatchlistJx;
        while (*link != p) link = &(*link)->link;
        *link = p->link;
        jxbigfree(p->pixels);
    }
    if (holdstop(p)) toppatchlostJx();
    p->sibling = nullptr;
    postorderfreeJx(p);
    return 0;
}

patch *DENQPATCH(patch *p) {
    if (!p) return toppatchJx;
    chkpatchJx(p, "DENQPATCH");
    return p;
}

int16_t DPIXEL(patch *p, int16_t x, int16_t y, int16_t colour, int16_t mask) {
    chkpatchJx(p, "DPIXEL");
    if (x < 0 || x >= p->width || y < 0 || y >= p->height) jxerrorJx("Specified pixel is outside patch in DPIXEL\n");
    if (mask == 0) return int16_t(jxgetpixelJx(p, x, y));
    int16_t v = int16_t(colour & mask);
    if (p->flags & PATCHMEM) {
        msetdotJx(p, x + p->xorg, y + p->yorg, v);
    } else if (gsdotJx) {
        cursorguard guard;
        gsdotJx(int16_t(x + p->xorg), int16_t(y + p->yorg), v);
    }
    return v;
}

// The copy is cut to the target on every side: a negative place skips the
// source's first columns or rows. A memory root goes to a display in one
// piece only when nothing is cut (the device reads the rows at the copied
// width); a memory sub-patch, whose rows lie apart in its root's buffer,
// goes pixel by pixel.
void DSETPATCH(patch *target, patch *source, int16_t x, int16_t y, int32_t transparent) {
    chkpatchJx(source, "DSETPATCH");
    chkpatchJx(target, "DSETPATCH");
    if (target->flags & PATCHINACTIVE) return;
    int32_t sx = x < 0 ? -x : 0, sy = y < 0 ? -y : 0;
    int32_t w = std::min<int32_t>(source->width, target->width - x) - sx;
    int32_t h = std::min<int32_t>(source->height, target->height - y) - sy;
    if (w <= 0 || h <= 0) return;
    int32_t X = x + sx + target->xorg, Y = y + sy + target->yorg;
    bool tmem = target->flags & PATCHMEM, smem = source->flags & PATCHMEM;
    cursorguard guard(!tmem || !smem);
    if (!tmem && smem) {
        bool whole = w == source->width && h == source->height;
        bool postscript = disidJx == 8 || disidJx == 9 || disidJx == 10 || disidJx == 17 || disidJx == 18;
        if (whole && gswritepatchJx && !(source->flags & PATCHSUB) && (postscript || source->depth == target->depth)) {
            gswritepatchJx(int16_t(X), int16_t(Y), int16_t(w), int16_t(h), int16_t(w), int16_t(h), source->pixels,
                           source->depth, transparent, 0);
            return;
        }
        for (int32_t i = 0; i < w; ++i)
            for (int32_t j = 0; j < h; ++j) {
                int32_t v = jxgetpixelJx(source, sx + i, sy + j);
                if (v != transparent && gsdotJx) gsdotJx(int16_t(X + i), int16_t(Y + j), int16_t(v));
            }
        return;
    }
    if (!tmem) {
        int64_t n = int64_t(source->depth) * w * h / 8 + 5;
        jxptr<uint8_t> buf(static_cast<uint8_t *>(jxallocJx(n, 1)));
        std::memset(buf.get(), 0, size_t(n));
        if (gsreadpatchJx)
            gsreadpatchJx(buf.get(), int16_t(source->xorg + sx), int16_t(source->yorg + sy), int16_t(w), int16_t(h),
                          source->depth);
        if (gswritepatchJx)
            gswritepatchJx(int16_t(X), int16_t(Y), int16_t(w), int16_t(h), int16_t(w), int16_t(h), buf.get(),
                           source->depth, transparent, 0);
        return;
    }
    if (!smem) {
        // read back at the display's own depth, as the display reads: asked
        // at 8 bits a screen of 12 left the buffer 0, and every copy from the
        // screen into memory (and every raster operation with a screen
        // source) combined zeros (rasterops_test.cpp ScreenToMemoryCopiesReadTheScreen)
        const int d = source->depth > 0 ? source->depth : distblJx.depth;
        const int64_t n = bufferbytes(w, h, d);
        jxptr<uint8_t> buf(static_cast<uint8_t *>(jxallocJx(n + 4, 1)));
        std::memset(buf.get(), 0, size_t(n + 4));
        if (gsreadpatchJx)
            gsreadpatchJx(buf.get(), int16_t(source->xorg + sx), int16_t(source->yorg + sy), int16_t(w), int16_t(h),
                          int16_t(d));
        for (int32_t j = 0; j < h; ++j)
            for (int32_t i = 0; i < w; ++i) {
                int32_t v = int32_t(packedget(buf.get(), int64_t(d) * (int64_t(j) * w + i), d));
                if (v != transparent) msetdotJx(target, X + i, Y + j, v);
            }
        return;
    }
    for (int32_t i = 0; i < w; ++i)
        for (int32_t j = 0; j < h; ++j) {
            int32_t v = jxgetpixelJx(source, sx + i, sy + j);
            if (v != transparent) msetdotJx(target, X + i, Y + j, v);
        }
}

void mreadpatch(const patch *p, uint8_t *dst) {
    int d = p->depth;
    std::memset(dst, 0, size_t(bufferbytes(p->width, p->height, d)));
    int64_t out = 0;
    for (int32_t row = 0; row < p->height; ++row) {
        int64_t k = int64_t(d) * ((int64_t(p->yorg) + row) * p->rowlen + p->xorg);
        for (int32_t col = 0; col < p->width; ++col, k += d, out += d) packedput(dst, out, d, packedget(p->pixels, k, d));
    }
}

void settreeJx(patch *p, int16_t active) {
    for (; p; p = p->sibling) {
        p->flags = active ? uint16_t(p->flags & 3) : uint16_t(p->flags | PATCHINACTIVE);
        if (p->child) settreeJx(p->child, active);
    }
}

void postorderfreeJx(patch *p) {
    patch *c = p->child;
    while (c) {
        patch *next = c->sibling;
        postorderfreeJx(c);
        c = next;
    }
    jxfree(p);
}

}  // namespace trazio
