// The screen driver: the device MACD draws into the graphics window "TAVO
// Graphics" of the window-system layer, with the window's geometry shared
// with the console's event code and the cursor and screen-size helpers.
#pragma once
#include <cstdint>
#include <type_traits>

#include "trazio/core/device.h"

namespace trazio {

// A rectangle of the screen or of the window, in pixels.
struct jxrect {
    int16_t top, left, bottom, right;
};
static_assert(std::is_trivially_copyable_v<jxrect>);

// A point of the screen: vertical, then horizontal.
struct jxpoint {
    int16_t v, h;
};
static_assert(std::is_trivially_copyable_v<jxpoint>);

// The driver's operations for the device switch (id 19).
extern const jxdriver mcdriverJx;

// Window state: -1 never initialised, 0 created (or the device finished),
// 1 shown, 2 hidden. Set by the driver.
extern int16_t jxmode;
extern jxrect jxwindowBounds;  // the window's bounds on the screen; set by the driver and the console
extern jxrect jxnrect;         // the bounds first computed (the window's ideal size)
extern jxrect bigRect;         // the largest 4:3 area of the screen (its largest size)
extern int16_t isfullscreen;   // 1 while the window is zoomed to bigRect (the console's)
extern int16_t isoffscreen;    // 1 while the window is hidden; read to know whether graphs are shown
extern jxpoint ulcp;           // the window's top-left corner for a new window (start 50, 5)
extern jxpoint ulcpz;          // the corner kept for the other zoom state (the console's)
extern int16_t zwh[2];         // height and width of an unzoomed window's drawing area

// The screen's size in pixels and its resolution in pixels per inch (72);
// zeros when no display can be opened.
void getmcsize(int16_t *w, int16_t *h, int16_t *hres, int16_t *vres);
// Closes the window and the window system, and puts the window state back
// as a run starts with it: the next selection opens the display again and
// measures its screen anew.
void closescreenJx();
// Hide and show the mouse cursor over the window; move it to a point given
// from the window's top left.
void hidecursorJx();
void showcursorJx();
void setcursorJx(int16_t h, int16_t v);

}  // namespace trazio
