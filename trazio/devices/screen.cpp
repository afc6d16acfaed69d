// The screen driver: sizes the graphics window from the screen, shows and
// hides it, and draws the library's device pixels (origin at the bottom left,
// 12-bit colours) into its raster through the window-system layer.
#include "trazio/devices/screen.h"

#include "trazio/core/color.h"
#include "trazio/devices/platform.h"
#include "trazio/raster/patch.h"

namespace trazio {

int16_t jxmode = -1;            // set by mcinit, mcmodeJx and mcfinish
jxrect jxwindowBounds;          // set by mcinit, replaced by the console after a resize
jxrect jxnrect;                 // set by the first mcinit
constexpr jxrect STARTBIGRECT = {0, 0, 2048, 2048};  // bigRect before the screen is measured
constexpr jxpoint STARTCORNER = {50, 5};              // ulcp and ulcpz at the start of a run
jxrect bigRect = STARTBIGRECT;  // set by the first mcinit
int16_t isfullscreen = 0;       // toggled by the console's zoom
int16_t isoffscreen = 0;        // set by mcinit and mcmodeJx
jxpoint ulcp = STARTCORNER;     // kept by the console
jxpoint ulcpz = STARTCORNER;    // kept by the console
int16_t zwh[2];                 // set by mcinit

constexpr int16_t DEPTH = 12;  // the raster holds 24 bits: the device takes 12-bit colours on any screen

// The first initialisation: the largest area of the screen whose height less
// 16 is to its width as 3 to 4, and a window three quarters of it.
static void measure(devdesc *d) {
    int sw, sh, depth;
    pfscreen(&sw, &sh, &depth);
    bigRect = {50, 5, static_cast<int16_t>(sh - 20), static_cast<int16_t>(sw - 5)};
    int W = bigRect.right - bigRect.left, H = bigRect.bottom - bigRect.top;
    if (3 * W < 4 * H - 64)
        bigRect.bottom = static_cast<int16_t>(bigRect.top + 3 * W / 4 + 16);
    else
        bigRect.right = static_cast<int16_t>(bigRect.left + (4 * H - 64) / 3);
    W = bigRect.right - bigRect.left;
    H = bigRect.bottom - bigRect.top;
    jxwindowBounds = {50, 5, static_cast<int16_t>((3 * H - 48) / 4 + 66), static_cast<int16_t>(3 * W / 4 + 5)};
    jxnrect = jxwindowBounds;
    isfullscreen = 0;
    isoffscreen = 1;
    // the window's bounds keep a strip of 16 pixels above the drawing area
    d->xpixels = static_cast<int16_t>(jxwindowBounds.right - jxwindowBounds.left);
    d->ypixels = static_cast<int16_t>(jxwindowBounds.bottom - jxwindowBounds.top - 16);
    jxmode = 0;
}

static int16_t mcinit(devdesc *d) {
    if (jxmode > 0) jxmode = 0;
    if (pfopen() == PFNONE) return 0;
    if (jxmode == -1) measure(d);
    if (d->xpixels < 1) d->xpixels = 1;
    if (d->ypixels < 1) d->ypixels = 1;
    d->xppi = d->yppi = PFDPI;
    d->xinches = d->xpixels / d->xppi;
    d->yinches = d->ypixels / d->yppi;
    if (d->xinches >= d->yinches) {
        d->xextent = 1;
        d->yextent = d->yinches / d->xinches;
    } else {
        d->xextent = d->xinches / d->yinches;
        d->yextent = 1;
    }
    d->depth = DEPTH;
    d->redbits = d->greenbits = d->bluebits = 4;
    d->slots = 4096;
    d->palette = 0;
    d->devfonts = 0;
    d->textkind = 0;
    // The window outlives the device, so that a resize or a plot does not
    // make a new one: an existing window only takes the new size.
    bool fresh = !pfhaswindow();
    jxpoint at = isfullscreen ? jxpoint{50, 5} : ulcp;
    if (!pfwindow(at.h, at.v, d->xpixels, d->ypixels)) return 0;
    if (fresh) {
        jxwindowBounds = {at.v, at.h, static_cast<int16_t>(at.v + d->ypixels), static_cast<int16_t>(at.h + d->xpixels)};
        isoffscreen = 1;
    } else {
        jxwindowBounds.bottom = static_cast<int16_t>(jxwindowBounds.top + d->ypixels);
        jxwindowBounds.right = static_cast<int16_t>(jxwindowBounds.left + d->xpixels);
    }
    if (!isfullscreen) zwh[0] = d->ypixels, zwh[1] = d->xpixels;
    backgrdrgb = 0;
    foregrdrgb = 4095;
    pfcolor(4095);
    pfpixelop(PFCOPY);
    return 1;
}

static void mcfinish(int16_t) { jxmode = 0; }

static int16_t mcmodeJx(int16_t, int16_t mode) {
    if (!pfhaswindow()) return jxmode;
    if (mode > 0) {
        pfshow();
        pfraise();
        isoffscreen = 0;
        jxmode = 1;
    } else {
        pfhide();
        isoffscreen = 1;
        jxmode = 2;
    }
    return jxmode;
}

static void mcflush() { pfflush(); }

static void mcdrawJx(double x1, double y1, double x2, double y2) {
    pfcolor(scurcolorJx);
    pfline(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2));
}

static void mcsetdot(int16_t x, int16_t y, int16_t colour) {
    pfcolor(colour);
    pfpixel(x, y);
}

static void mcdefcolorJx(int16_t, int16_t, int16_t, int16_t) {}

static void mcconstfillJx(int16_t x, int16_t y, int16_t w, int16_t h, int16_t colour) {
    pfcolor(colour);
    pffillrect(x, y, w, h);
}

// Writes a packed pixel array, row 0 at device row y, repeating it as a tile
// over width by height pixels: the pixel at (x + c, y + l) is the array's
// pixel of row offset / cols + l mod rows and column (offset + c) mod cols,
// so that a tiled fill can start a span inside a tile of more rows than it
// passes. Pixels of the transparent colour are skipped.
static void mcwritepatchJx(int16_t x, int16_t y, int16_t w, int16_t h, int16_t cols, int16_t rows,
                           const uint8_t *pixels, int16_t depth, int32_t transparent, int32_t offset) {
    if (!pfhaswindow() || depth != distblJx.depth || cols <= 0 || rows <= 0) return;
    if (offset < 0) offset = 0;
    int row0 = offset / cols, col0 = offset % cols;
    for (int l = 0; l < h; l++) {
        long rowbase = static_cast<long>(row0 + l % rows) * cols;
        for (int c = 0; c < w; c++) {
            uint32_t v = packedget(pixels, (rowbase + (col0 + c) % cols) * depth, depth);
            if (static_cast<int32_t>(v) == transparent) continue;
            pfcolor(static_cast<int>(v));
            pfpixel(x + c, y + l);
        }
    }
}

// Reads width by height pixels from (x, y) up into a packed array, row 0 the
// bottom row.
static void mcreadpatchJx(uint8_t *buffer, int16_t x, int16_t y, int16_t w, int16_t h, int16_t depth) {
    if (!pfhaswindow() || depth != distblJx.depth) return;
    for (int l = 0; l < h; l++)
        for (int c = 0; c < w; c++) {
            int v = pfgetpixel(x + c, y + l);
            packedput(buffer, (static_cast<long>(l) * w + c) * depth, depth, v < 0 ? 0u : static_cast<uint32_t>(v));
        }
}

static void mcplotbitarrayJx(const uint8_t *bits, int16_t rows, int16_t cols, int16_t x, int16_t y, int16_t fg,
                             int16_t bg, int16_t) {
    if (!pfhaswindow()) return;
    for (int l = 0; l < rows; l++)
        for (int c = 0; c < cols; c++) {
            int16_t colour = packedget(bits, static_cast<long>(l) * cols + c, 1) ? fg : bg;
            if (colour < 0) continue;
            pfcolor(colour);
            pfpixel(x + c, y + l);
        }
}

static void mctextJx(const char *, int16_t, int16_t, int16_t, int16_t, int16_t) {}

static int16_t mcgetdotJx(int16_t x, int16_t y) {
    return pfhaswindow() ? static_cast<int16_t>(pfgetpixel(x, y)) : static_cast<int16_t>(-1);
}

static void mcsetpixelopJx(int16_t op) { pfpixelop(op); }

const jxdriver mcdriverJx = {
    .init = mcinit,
    .finish = mcfinish,
    .mode = mcmodeJx,
    .flush = mcflush,
    .draw = mcdrawJx,
    .dot = mcsetdot,
    .defcolor = mcdefcolorJx,
    .constfill = mcconstfillJx,
    .fill = nullptr,
    .writepatch = mcwritepatchJx,
    .readpatch = mcreadpatchJx,
    .plotbitarray = mcplotbitarrayJx,
    .text = mctextJx,
    .getdot = mcgetdotJx,
    .setpixelop = mcsetpixelopJx,
};

void getmcsize(int16_t *w, int16_t *h, int16_t *hres, int16_t *vres) {
    int sw = 0, sh = 0, depth = 0;
    if (pfopen() != PFNONE) pfscreen(&sw, &sh, &depth);
    *w = static_cast<int16_t>(sw);
    *h = static_cast<int16_t>(sh);
    *hres = *vres = static_cast<int16_t>(sw ? PFDPI : 0);
}

void closescreenJx() {
    pfclose();
    jxmode = -1;
    jxwindowBounds = jxnrect = jxrect{};
    bigRect = STARTBIGRECT;
    isfullscreen = isoffscreen = 0;
    ulcp = ulcpz = STARTCORNER;
    zwh[0] = zwh[1] = 0;
}

void hidecursorJx() { pfcursor(false); }

void showcursorJx() { pfcursor(true); }

void setcursorJx(int16_t h, int16_t v) {
    int w, ht;
    pfsize(&w, &ht);
    pfwarp(h, ht - 1 - v);
}

}  // namespace trazio
