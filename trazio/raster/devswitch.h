// TRAZIO selected device: its id and description, the device switch that its
// driver fills, and the bracket that hides the mouse cursor while drawing on
// it. DINI and DFINISH (trazio/core/device.h) set them; the raster and the
// drawing interface draw through them.
#pragma once
#include <cstdint>

#include "trazio/raster/jxtypes.h"

namespace trazio {

extern int16_t disidJx;          // id of the selected device, -1 when none
extern devdesc distblJx;         // working copy of the selected device's entry

// The device switch: fifteen operations of the selected driver. Coordinates
// are device pixels, origin at the bottom left. A null slot is a call the
// device does not take: the library skips it.
using gsinitfn = int16_t (*)(devdesc *desc);  // 1 success, 0 failure
using gsfinishfn = void (*)(int16_t flag);
using gsmodefn = int16_t (*)(int16_t id, int16_t mode);  // mode >0 show, -1 hide, -3 close
using gsflushfn = void (*)();
using gsdrawfn = void (*)(double x1, double y1, double x2, double y2);
using gsdotfn = void (*)(int16_t x, int16_t y, int16_t colour);
// Palette devices: loads the slot. Direct-colour devices: slot is the packed
// colour, which becomes the device's current colour.
using gsdefcolorfn = void (*)(int16_t slot, int16_t red, int16_t green, int16_t blue);
using gsconstfillfn = void (*)(int16_t x, int16_t y, int16_t width, int16_t height, int16_t colour);
// Fills polygons (even-odd) in the current device colour: pts is a point
// block, n (x, y) pairs in pixels, pair k at elements 2k and 2k+1 (elements
// 0 and 1 a header), a pair with x >= 1e300 separating polygons; clip is the
// rectangle x0, y0, x1, y1 in pixels, or null when every point lies inside it.
using gsfillfn = void (*)(const double *pts, int32_t n, int16_t lines, double angle, int16_t mode,
                          const double *clip);
using gswritepatchfn = void (*)(int16_t x, int16_t y, int16_t width, int16_t height, int16_t rowlen, int16_t rows,
                                const uint8_t *pixels, int16_t depth, int32_t transparent, int32_t offset);
using gsreadpatchfn = void (*)(uint8_t *buffer, int16_t x, int16_t y, int16_t width, int16_t height, int16_t depth);
using gsplotbitarrayfn = void (*)(const uint8_t *bits, int16_t rows, int16_t cols, int16_t x, int16_t y,
                                  int16_t fg, int16_t bg, int16_t extra);
using gstextfn = void (*)(const char *text, int16_t x, int16_t y, int16_t colour, int16_t bg, int16_t op);
using gsgetdotfn = int16_t (*)(int16_t x, int16_t y);
using gsetpixelopfn = void (*)(int16_t op);  // 0 replace; 1..3 the driver's

extern gsinitfn gsinit;
extern gsfinishfn gsfinish;
extern gsmodefn gsmodeJx;
extern gsflushfn gsflushJx;
extern gsdrawfn gsdrawJx;
extern gsdotfn gsdotJx;
extern gsdefcolorfn gsdefcolorJx;
extern gsconstfillfn gsconstfillJx;
extern gsfillfn gsfillJx;
extern gswritepatchfn gswritepatchJx;
extern gsreadpatchfn gsreadpatchJx;
extern gsplotbitarrayfn gsplotbitarrayJx;
extern gstextfn gstextJx;
extern gsgetdotfn gsgetdotJx;
extern gsetpixelopfn gsetpixelopJx;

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

}  // namespace trazio
