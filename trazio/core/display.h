// TRAZIO screen patch, drawing target and display control: the patch that
// stands for the device surface, the top patch that drawing lands on and its
// stack, showing, hiding and closing the display, erasing and flushing. The
// patch roots are kept with the patches (trazio/raster/patch.h), the cursor
// bracket of drawing on a display with the device switch
// (trazio/raster/devswitch.h).
#pragma once
#include <cstdint>

#include "trazio/raster/devswitch.h"
#include "trazio/raster/jxtypes.h"
#include "trazio/raster/patch.h"
#include "trazio/raster/stacks.h"

namespace trazio {

extern int16_t dispswJx;        // 1 while the screen patch is shown on the device
extern chunkstack<patch *> tpstackJx;  // top-patch stack

// Creates the screen patch of the current device and makes it the top patch;
// a positive width and height within the device's size shrink the surface;
// (x, y) places it on the device. Null when no device is open.
patch *DSCREENPATCH(int16_t x, int16_t y, int16_t width, int16_t height);
void DTOPPATCH(patch *p);  // null: the screen patch
void DPUSHTP();
void DPOPTP();    // empty stack: the screen patch
void DFLUSHTP();  // empties the stack, selects the screen patch
// Display control of the root of p (null: the top patch), mode clamped to
// -3..2: 2 shows, 1 shows and erases, 0 marks inactive, -1 hides, -2 erases,
// -3 erases and closes; all but the showing modes mark the tree inactive.
void DGET(patch *p, int16_t mode);
void DERASE(patch *p, int16_t colour);  // fills p (null: the top patch)
void DFLUSHJX();  // flushes pending wide lines, then the device
// gsmodeJx of the device; a negative state is the fatal error
// "TRAZIO: unsupported display mode requested\n".
int16_t opendisplayJx(int16_t id, patch *p, int16_t mode);

}  // namespace trazio
