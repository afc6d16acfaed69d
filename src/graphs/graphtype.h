// TYPE listings of graph objects: windows, curves and axes, titles.
#pragma once
#include <cstdint>

namespace tavo {

// Writes the description of the WINDOW, CURVE, TITLE or SURFACE entry s to
// routed output (a window's 3D view with it).
void typegraphobject(int16_t s);

}  // namespace tavo
