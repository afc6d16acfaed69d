// TRAZIO patches and pixel access: memory roots and sub-patches as trees,
// the packing of pixels in a memory buffer, single-pixel access, copies
// between patches, the walks over patch trees and the checks of patch
// pointers.
#pragma once
#include <cstdint>

#include "trazio/raster/jxtypes.h"

namespace trazio {

// The patch forest: the device surface's patch (trazio/core/display.h makes
// it), the patch drawing lands on, and every root.
extern patch *screenpatchJx;    // the device surface's patch, null before DSCREENPATCH
extern patch *toppatchJx;       // the patch drawing lands on
extern patch *rootpatchlistJx;  // every root patch, newest first, chained by link

// Called by DKILLPATCH when the patch it destroys held the top patch: the
// drawing interface makes the screen patch the top patch again (DTOPPATCH),
// or leaves none when there is no screen patch. Default: no top patch.
// Installed by DINI's reset of the library state (trazio/core/device.cpp).
extern void (*toppatchlostJx)();

// Returns when p is the screen patch or lies in a patch tree, else the fatal
// error "\nIllegal patch pointer argument passed to %s" with the caller's
// name.
void chkpatchJx(const patch *p, const char *caller);
// 1 when p is tree, lies under tree's first child or along its next siblings.
int16_t chktree(const patch *p, const patch *tree);

// A sub-patch of parent (x, y, width, height in the parent; depth unused),
// or with no parent a memory root of that size and depth (0 or less: the
// device's). Initial pixels, when given, are a packed buffer of the new
// patch's pixels. Bad sizes are the fatal error
// "Invalid patch specifications in DPATCH\n".
patch *DPATCH(patch *parent, int16_t x, int16_t y, int16_t width, int16_t height, int16_t depth,
              const uint8_t *pixels);
// Destroys a sub-patch or a memory root with its sub-patches (a display root
// is left alone); when it held the top patch, the screen patch becomes it.
int16_t DKILLPATCH(patch *p);
patch *DENQPATCH(patch *p);  // null: the top patch
// Reads (mask 0) or writes colour AND mask at (x, y) of the patch; returns the
// value read or written. Outside the patch: the fatal error
// "Specified pixel is outside patch in DPIXEL\n".
int16_t DPIXEL(patch *p, int16_t x, int16_t y, int16_t colour, int16_t mask);
// Copies source's pixels into target with source's first pixel at (x, y);
// pixels of the transparent value are skipped (-1: none is).
void DSETPATCH(patch *target, patch *source, int16_t x, int16_t y, int32_t transparent);
// Copies a memory patch's pixels, packed at its depth, into dst
// (width*height*depth/8 + 1 bytes).
void mreadpatch(const patch *p, uint8_t *dst);

// One pixel of a memory patch's root buffer at root coordinates; no bounds
// check (callers keep inside the root). The colour is masked to the depth.
void msetdotJx(const patch *p, int32_t x, int32_t y, int32_t colour);
// A pixel at patch coordinates, from the buffer or the device.
int32_t jxgetpixelJx(const patch *p, int32_t x, int32_t y);
void jxputpixelJx(const patch *p, int32_t x, int32_t y, int32_t colour);

// Marks p, its descendants and its following siblings active or inactive.
void settreeJx(patch *p, int16_t active);
// Frees the records of p's subtree, children first (not the pixel buffer).
void postorderfreeJx(patch *p);

// The bits of a pixel of a packed bit string, depth 1..25, at bit k;
// packedget reads only the bytes the pixel occupies.
uint32_t packedget(const uint8_t *buf, int64_t k, int depth);
void packedput(uint8_t *buf, int64_t k, int depth, uint32_t value);

}  // namespace trazio
