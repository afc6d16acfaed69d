// TYPE listings of graph objects: windows, curves and axes, titles.
#pragma once
#include <cstdint>

namespace tavo {

// Writes the description of the WINDOW, CURVE or TITLE entry s to routed
// output (surfaces and 3D views are listed with the 3D graphs).
void typegraphobject(int16_t s);

}  // namespace tavo
