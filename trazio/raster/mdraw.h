// TRAZIO drawing into memory patches: filled rectangles, one-pixel-wide
// lines and dots in a memory patch's buffer, at root pixel coordinates. What
// falls outside the patch given is not drawn, so that no drawing ever
// reaches beyond it.
#pragma once
#include <cstdint>

#include "trazio/raster/jxtypes.h"

namespace trazio {

// The rectangle x..x+width-1, y..y+height-1 takes the colour.
void mconstfillJx(const patch *p, int32_t x, int32_t y, int32_t width, int32_t height, int32_t colour);
// The pixels whose centres the line from (x1, y1) to (x2, y2) passes take the
// colour (pixel i covers [i, i+1)).
void mline1Jx(const patch *p, double x1, double y1, double x2, double y2, int32_t colour);
// One pixel, when it lies inside the patch.
void mdotJx(const patch *p, int32_t x, int32_t y, int32_t colour);

}  // namespace trazio
