// TRAZIO screen patch, drawing target and display control: the patch that
// stands for the device surface, the top patch that drawing lands on and its
// stack, showing, hiding and closing the display, erasing and flushing; and
// the cursor-hiding counter that brackets drawing on a display.
#pragma once
#include <cstdint>

#include "trazio/core/jxtypes.h"
#include "trazio/core/stacks.h"

namespace trazio {

extern patch *screenpatchJx;    // the device surface's patch, null before DSCREENPATCH
extern patch *toppatchJx;       // the patch drawing lands on
extern patch *rootpatchlistJx;  // every root patch, newest first, chained by link
extern int16_t dispswJx;        // 1 while the screen patch is shown on the device
extern chunkstack<patch *> tpstackJx;  // top-patch stack
extern int16_t cursorcountJx;   // -1 while the mouse cursor is hidden or absent, 0 shown

// Shows (1) or hides (0) the mouse cursor; installed by the input-event layer
// when there is a mouse, null otherwise.
extern void (*cursorhookJx)(int16_t show);
// Input device 1 (the mouse), when it exists: show 0 hides the cursor and
// sets the counter to -1, show 1 shows it and sets the counter to 0.
void DHIDEC(int16_t device, int16_t show);

// Hides the mouse cursor for the drawing done in its scope on a display: the
// counter is decremented (the cursor hidden when it reaches -1) and
// incremented again at the end (the cursor shown when it reaches 0), also
// when a fatal error's exception leaves the scope. A guard made with false
// does nothing (drawing into memory).
struct cursorguard {
    explicit cursorguard(bool active = true);
    ~cursorguard();
    bool active;
    cursorguard(const cursorguard &) = delete;
    cursorguard &operator=(const cursorguard &) = delete;
};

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
