// Hatch lines that cover polygons.
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// The hatch segments of the polygons in the 2-column matrix p (polygons
// separated by rows whose x is at least the marker: row 1's x when that is
// MAXPOS or more, else MAXPOS; each closed implicitly): lines at angle
// degrees (0: horizontal), n of them across the polygons' extent at equal
// steps (the extremes at steps 0 and n + 1), inside by the even-odd rule.
// Rows 2i - 1 and 2i are the ends of segment i, by line and then along it.
harray *ourfill(const harray *p, int32_t n, double angle);

}  // namespace tavo
