// Raster operations and tiled fills: a target patch computed pixel by pixel
// from two sources under one of 26 operations, and polygons filled with a
// colour or with copies of a tile patch, a pixel row at a time.
#pragma once
#include <cstdint>

#include "trazio/raster/jxtypes.h"

namespace trazio {

// Computes the target (null: the top patch) from source 1 (a patch, or the
// constant c1 when null) and source 2 (likewise) under operation op (0..25):
// the Boolean functions 0..15 (bit i of the result is bit 2 a_i + b_i of
// op), 16 max, 17 min, 18 shift right, 19 sum modulo 2^depth, 20 difference
// modulo 2^depth, 21 sum and 22 difference modulo 256, 23 f a + (1 - f) b
// truncated, 24 the same rounded up, 25 b where a is f, else a. Pixel values
// are 8 bits; a source shallower than the target is widened as ext says (0
// zeros, 1 ones, other: its top bit); results are masked with mask. Smaller
// sources repeat as tiles. An op outside 0..25 is the fatal error "Invalid
// raster operation specified to DDOPS\n".
void DDOPS(patch *target, patch *s1, int16_t c1, patch *s2, int16_t c2, int16_t op, int16_t mask, int16_t ext,
           double f);
// Fills the polygons of the list on the target (null: the top patch) with
// copies of the tile patch, or with the colour when there is no tile; a
// pixel is filled when its centre lies inside (even-odd).
void DRTILE(patch *target, const polyrec *list, patch *tile, int16_t colour);
// Writes count pixels of a tile row into a memory patch from (x, y) of the
// patch to the right, starting at tile pixel (tcol, trow) and going round the
// tile's row; a tile pixel of the transparent value ends the run.
void mwriterowJx(const patch *p, int32_t x, int32_t y, int32_t count, int32_t tcol, int32_t trow, int32_t twidth,
                 const uint8_t *tpixels, int16_t tdepth, int32_t transparent);

}  // namespace trazio
