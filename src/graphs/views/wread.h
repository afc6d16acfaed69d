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

}  // namespace tavo
