// TRAZIO screen patch, top patch and its stack, display control, erasing,
// flushing, and the cursor-hiding counter.
#include "trazio/core/display.h"

#include "trazio/core/attrib.h"
#include "trazio/core/color.h"
#include "trazio/core/device.h"
#include "trazio/core/picture.h"
#include "trazio/core/pipeline.h"
#include "trazio/core/view.h"
#include "trazio/raster/jxmem.h"
#include "trazio/raster/mdraw.h"
#include "trazio/raster/patch.h"
#include "trazio/raster/wideline.h"

namespace trazio {

int16_t dispswJx = 0;              // set by DGET, reset by DINI; gates colour and pixel-op calls
chunkstack<patch *> tpstackJx = {nullptr, nullptr, nullptr};  // pushed here, flushed by DFINISH

patch *DSCREENPATCH(int16_t x, int16_t y, int16_t width, int16_t height) {
    if (disidJx < 0) return nullptr;
    const devdesc &table = tdt[disidJx];
    // Both sizes must be positive and fit the table's device size, or neither is taken: on a 1024
    // by 768 device, 500 by 900 leaves the descriptor's current size unchanged.
    if (width > 0 && height > 0 && width <= table.xpixels && height <= table.ypixels) {
        distblJx.xpixels = width;
        distblJx.ypixels = height;
    }
    // The pixel density stays fixed and the inches follow the new size, so 500 pixels at 100 per
    // inch become 5 inches; the view extent is then derived again from those inches.
    if (distblJx.xppi > 0 && distblJx.yppi > 0) {
        distblJx.xinches = distblJx.xpixels / distblJx.xppi;
        distblJx.yinches = distblJx.ypixels / distblJx.yppi;
        deriveextentJx(distblJx);
    }
    patch *p = jxnew<patch>(1);
    *p = patch{};
    p->width = p->rowlen = distblJx.xpixels;
    p->height = distblJx.ypixels;
    p->flags = PATCHINACTIVE;
    p->depth = distblJx.depth;
    if (x >= 0 && x < table.xpixels && y >= 0 && y < table.ypixels) {
        p->xorg = x;
        p->yorg = y;
    }
    p->link = rootpatchlistJx;
    rootpatchlistJx = p;
    viewrectJx[0] = 0, viewrectJx[1] = 0.5, viewrectJx[2] = 0, viewrectJx[3] = 0.5;
    dvxdwxJx = dvydwyJx = 0;
    // Set before DTOPPATCH, which falls back on screenpatchJx when given null.
    screenpatchJx = p;
    DTOPPATCH(p);
    return p;
}

// Pending wide lines belong to the old target: they are drawn before the
// target and its scale change. Every picture on view is taken off it.
void DTOPPATCH(patch *p) {
    if (!p) p = screenpatchJx;
    chkpatchJx(p, "DTOPPATCH");
    xxxdraw(0);
    unpostallJx();
    itoppatchJx(p);
    DVIEWR(0, vxJx, 0, vyJx);
}

void DPUSHTP() { chunkpush(tpstackJx, toppatchJx); }

void DPOPTP() {
    patch *p;
    DTOPPATCH(chunkpop(tpstackJx, p) ? p : nullptr);
}

void DFLUSHTP() {
    chunkflush(tpstackJx);
    DTOPPATCH(nullptr);
}

int16_t opendisplayJx(int16_t id, patch *, int16_t mode) {
    // A device without a mode function counts as state 1, so only a driver that answers with a
    // negative state ends in the error.
    int16_t state = gsmodeJx ? gsmodeJx(id, mode) : 1;
    if (state < 0) jxerrorJx("TRAZIO: unsupported display mode requested\n");
    return state;
}

void DGET(patch *p, int16_t mode) {
    if (disidJx < 0) return;
    if (mode > 2) mode = 2;
    if (mode < -3) mode = -3;
    if (!p) p = toppatchJx;
    chkpatchJx(p, "DGET");
    // Showing and hiding work on whole trees: a sub-patch links to its parent, and the walk ends
    // at the first patch without PATCHSUB.
    patch *root = p;
    while (root->flags & PATCHSUB) root = root->link;
    // Erasing comes before the tree is marked inactive below, because DERASE returns at once for
    // an inactive patch.
    if (mode == -2 || mode == -3) DERASE(root, 0);
    bool memory = root->flags & PATCHMEM;
    if (!memory) {
        if (mode > 0 && (root->flags & PATCHINACTIVE)) {
            opendisplayJx(disidJx, root, mode);
            if (root == screenpatchJx) dispswJx = 1;
            if (gsetpixelopJx) gsetpixelopJx(pixelopJx);
        } else if (mode == -1 || mode == -3) {
            opendisplayJx(disidJx, root, mode);
            if (root == screenpatchJx) dispswJx = 0;
        }
    }
    settreeJx(root, mode > 0 && (dispswJx || memory));
    // Mode 1 erases only now for the same reason: settreeJx has to activate the tree first.
    if (mode == 1) DERASE(root, 0);
}

void DERASE(patch *p, int16_t colour) {
    if (!p) p = toppatchJx;
    chkpatchJx(p, "DERASE");
    if (p->flags & PATCHINACTIVE) return;
    // jxsetcolorJx overwrites scurcolorJx with the colour it sets. The current colour is therefore
    // selected again at the end, and the caller's scurcolorJx is put back after that call, not
    // before it.
    int16_t saved = scurcolorJx;
    jxsetcolorJx(colour);
    if (p->flags & PATCHMEM) {
        mconstfillJx(p, p->xorg, p->yorg, p->width, p->height, scurcolorJx);
    } else if (dispswJx && gsconstfillJx) {
        cursorguard guard(distblJx.palette || disidJx == 3 || disidJx == 5);
        gsconstfillJx(p->xorg, p->yorg, p->width, p->height, scurcolorJx);
    }
    jxsetcolorJx(currentcolorJx);
    scurcolorJx = saved;
}

void DFLUSHJX() {
    // Pending wide lines go first; drawn after the device flush, they would not be covered by it.
    xxxdraw(0);
    if (gsflushJx) gsflushJx();
}

}  // namespace trazio
