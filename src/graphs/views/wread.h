// WREAD: points read with the mouse from a window shown on the screen, as a
// matrix of world coordinates.
#pragma once
#include <cstdint>

namespace tavo {

// WREAD(rows, window, options): rows (default 10), the window (default W),
// option bits 0 (echo the pointer's position) and 1 (trace while the button
// is down). Arguments are symbol indices, 0 when absent. Returns a new
// temporary MATRIX of the points read (n by 2).
int16_t wread(int16_t rows, int16_t window, int16_t options);

// 0 when no WREAD runs, else 1 + the value viewsw had when it began.
extern int16_t wreadpicsw;
// After a WREAD was abandoned (the recovery): the window's events go back to
// the console and the reading's state is forgotten, so that a later resize
// redraws nothing of it. The screen stays as the reading left it.
void wreadabandon();
// After the screen was redrawn at a new size during a WREAD: its drawing
// state, the echo and the marks of the points read so far again.
void wreadrestore();

}  // namespace tavo
