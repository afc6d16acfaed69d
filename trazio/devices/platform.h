// The window-system layer under the screen driver and the console's event code:
// one graphics window that shows the device's own 24-bit raster, on X11 or headless.
#pragma once
#include <cstdint>
#include <type_traits>

namespace trazio {

// Back ends, as pfopen reports them.
constexpr int PFNONE = 0;      // no display: graphics are not available
constexpr int PFX11 = 1;       // an X11 window shows the raster
constexpr int PFHEADLESS = 2;  // the raster alone, on a virtual screen

// The virtual screen of the headless back end, and every screen's resolution.
constexpr int PFHEADLESSW = 1024;
constexpr int PFHEADLESSH = 768;
constexpr int PFDPI = 72;

// Pixel operations of the drawing calls.
constexpr int PFCOPY = 0;
constexpr int PFAND = 1;
constexpr int PFOR = 2;
constexpr int PFXOR = 3;

// Event kinds.
enum : int16_t {
    PFNOEVENT = 0,
    PFKEYDOWN,
    PFKEYUP,
    PFBUTTONDOWN,
    PFBUTTONUP,
    PFMOTION,
    PFFOCUSIN,
    PFFOCUSOUT,
    PFRESIZE,
    PFEXPOSE,
    PFCLOSE
};

// Keys that are not characters; characters come as their byte (Return 13,
// Escape 27, Backspace 8, Delete 127).
constexpr int16_t PFKUP = 0x101;
constexpr int16_t PFKDOWN = 0x102;
constexpr int16_t PFKLEFT = 0x103;
constexpr int16_t PFKRIGHT = 0x104;
constexpr int16_t PFKPGUP = 0x105;
constexpr int16_t PFKPGDN = 0x106;
constexpr int16_t PFKHOME = 0x107;
constexpr int16_t PFKEND = 0x108;

// Modifier bits of key and button events.
constexpr int16_t PFMSHIFT = 1;
constexpr int16_t PFMLOCK = 2;
constexpr int16_t PFMCONTROL = 4;
constexpr int16_t PFMALT = 8;

// Windows that events can concern.
constexpr int16_t PFGRAPHICS = 0;  // the graphics window
constexpr int16_t PFPANEL = 1;     // the dialog panel

// One input event. Positions are pixels of the window with the origin at the
// bottom left (y = 0 is the bottom row); a resize carries the new size.
struct pfevent {
    int16_t kind;     // PFNOEVENT .. PFCLOSE
    int16_t window;   // PFGRAPHICS or PFPANEL
    int16_t key;      // key events: character or PFK code; 0 for a key without either
    int16_t mods;     // key and button events: PFM bits
    int16_t button;   // button events: 1 left, 2 middle, 3 right, 4 and 5 the wheel
    int16_t x, y;     // button and motion events: the pointer
    int16_t w, h;     // resize: the new size of the drawing area
};
static_assert(std::is_trivially_copyable_v<pfevent>);

// Opens the display once: X11 when a display can be opened, else headless.
// The environment variable TAVO_GRAPHICS chooses instead: "headless" the
// raster alone, "x11" X11 or nothing, "none" nothing (graphics not available).
// Returns the back end; later calls return the same.
int pfopen();
// Closes the window and the display; the next pfopen opens again, with the
// pointer, the drawing colour and the pixel operation of a first opening.
void pfclose();
// The open back end (PFNONE before pfopen or when it failed).
int pfbackend();

// The screen: its size in pixels and its depth in bits; 72 pixels per inch.
void pfscreen(int *w, int *h, int *depth);

// Creates the graphics window "TAVO Graphics" hidden, with a drawing area of
// w by h pixels (at least 1 by 1) and its top-left corner at (x, y) on the
// screen; the raster is black. An existing window is kept and resized (not
// moved) instead, its raster reallocated (the overlapping part kept).
// Returns false when no display is open.
bool pfwindow(int x, int y, int w, int h);
// Destroys the window and frees its raster.
void pfdestroywindow();
bool pfhaswindow();
// Shows the window on top of the others and gives it the keyboard; hides it.
void pfshow();
void pfhide();
bool pfshown();
// Moves the window's top-left corner to (x, y) on the screen.
void pfmove(int x, int y);
// Brings the shown window to the front and gives it the keyboard.
void pfraise();
// The size of the drawing area (0 by 0 without a window).
void pfsize(int *w, int *h);

// Drawing into the raster, coordinates with the origin at the bottom left;
// nothing is drawn outside it. Colours are 12-bit (red in bits 8-11); each
// 4-bit component n is stored as 17 n, so reading back is exact.
void pfcolor(int c12);
void pfpixelop(int op);  // PFCOPY .. PFXOR; other values leave it
void pfline(int x1, int y1, int x2, int y2);
void pfpixel(int x, int y);
void pffillrect(int x, int y, int w, int h);  // x .. x + w - 1, y .. y + h - 1
// The 12-bit colour of a pixel; -1 outside the raster or without a window.
int pfgetpixel(int x, int y);
// Sends what was drawn since the last flush to the window.
void pfflush();

// The mouse cursor over the window: hidden, shown, moved to a pixel.
void pfcursor(bool show);
void pfwarp(int x, int y);
// The pointer's position over the window (origin bottom left, possibly
// outside it) and its buttons (bit 0 left, 1 middle, 2 right); false when
// unknown.
bool pfpointer(int *x, int *y, int *buttons);

// Event kinds as mask bits, for taking some kinds of events and leaving the
// others queued.
constexpr unsigned pfkindbit(int kind) { return 1u << kind; }
constexpr unsigned PFALLEVENTS = 0xffffu;
constexpr unsigned PFINPUTEVENTS = pfkindbit(PFKEYDOWN) | pfkindbit(PFKEYUP) | pfkindbit(PFBUTTONDOWN) |
                                   pfkindbit(PFBUTTONUP) | pfkindbit(PFMOTION);

// Takes the oldest pending event of the kinds without waiting; false when
// none is pending. Events of other kinds stay queued, in order. Exposures
// are repainted from the raster when they arrive; a resize reallocates the
// raster (keeping the overlapping part) when it is taken.
bool pfnextevent(pfevent *ev, unsigned kinds = PFALLEVENTS);
// Whether events of the kinds are pending; drops the pending events of the
// kinds.
bool pfpending(unsigned kinds = PFALLEVENTS);
void pfdiscard(unsigned kinds);
// A descriptor that becomes readable when the window system has something
// for this process (-1 without a display); wait on it through pfwait.
int pffd();
// Waits until descriptor fd (-1 for none) is readable or an event of the
// kinds is pending, for at most timeout milliseconds (-1 forever). Returns 1
// for the descriptor, 2 for an event, 0 on timeout or a signal.
int pfwait(int fd, int timeout, unsigned kinds = PFALLEVENTS);

// The raster as 0xRRGGBB values, rows from the top down; null without a
// window.
const uint32_t *pfraster(int *w, int *h);
// Reads back what the window shows on the screen into out (w x h values,
// rows from the top down, 0xRRGGBB): X11 only, for tests.
bool pfgrab(uint32_t *out);
// The colours the X server was asked to allocate (on a visual that is not
// true colour) since the display was opened: X11 only, for tests.
int64_t pfcolorallocs();

// Headless only: queues an event as if the window system had sent it (for
// tests and for a window-system-less session); pointer events move the
// pointer.
void pfinject(const pfevent &ev);

// The dialog panel: a second, small window of text and boxes for the dialogs,
// on X11 only (headless dialogs use the terminal). Positions are from the top
// left, text positions name the left end of the baseline.
bool pfpanelopen(int x, int y, int w, int h);
void pfpanelclose();
bool pfpanelisopen();
void pfpanelclear(int c12);
void pfpanelrect(int x, int y, int w, int h, int c12, bool filled);
void pfpaneltext(int x, int y, const char *text, int c12);
void pfpanelflush();
// The panel font: the width of a text and the line's ascent and descent.
int pftextwidth(const char *text);
void pffontextent(int *ascent, int *descent);
// Rings the bell.
void pfbeep();

}  // namespace trazio
