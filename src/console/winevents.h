// Window events while graphs are shown: the key wait serves the graphics
// window (keys typed into it, resizes, the close box) as well as the
// terminal; and WREAD's wait for mouse events.
#pragma once
#include <csignal>
#include <cstdint>
#include <string>

namespace tavo {

// Keyboard focus: 1 while the graphics window has it (from its focus events).
extern int16_t gfw;

// WREAD's event record, written by wreadgetev: the kind of the last event
// (0 none, 1 moved, 2 button pressed, 4 button released, 8 key released), the
// button (1 down), the pointer in window pixels from the bottom left, the
// position last reported as a move (-1, -1 at first), and 1 when the window
// lost the keyboard meanwhile (the event that brings it back does not count).
extern int16_t evt, btn, xm, ym, xmp, ymp, norecordsw;

// True while the graphics window is on the screen.
bool graphsonscreen();

// Takes the graphics window's pending events: keys typed into it are
// appended to keys (arrows as the terminal's escape sequences), a resize
// redraws through the resize hook, the close box hides the graphs. Returns
// true when keys were added.
bool servewindow(std::string &keys);

// Waits until standard input is readable or, while graphs are on the
// screen, the window system has something; sigmask is the signal mask to
// wait with (as ppoll takes it). Returns 1 for standard input, 2 for the
// window, 0 for a signal or an error (errno tells).
int waitinput(const sigset_t *sigmask);

// WREAD's events: mode 1 hands the window's events to wreadgetev, 0 gives
// them back to the key wait.
void wreadevmask(int16_t mode);
// Drops every pending window event.
void macevflush();
// Waits for the next event that answers the type (0 a button release; 1 also
// a move; 2 and 3 also a press; others any event) and fills the record;
// returns -1, or 27 when WREAD is to end: Escape typed into the window or at
// the terminal, the window closed, the end of standard input. The interrupt
// is served meanwhile.
int16_t wreadgetev(int16_t type);

}  // namespace tavo
