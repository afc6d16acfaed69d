// Bicubic Hermite patches (BICUBIC, FULLBICUBIC) and the interpolating
// bicubic B-spline on a grid of nodes (a library routine).
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// BICUBIC: one patch from its four corners (corner order (u, v) = (0, 0),
// (0, 1), (1, 0), (1, 1)), their u- and v-tangents and twists, each 4 by 3,
// evaluated column by column at the (u, v) rows of params (n by 2). A new
// n-by-3 record; other shapes are the shape error of BICUBIC.
harray *_bicubic(const harray *corners, const harray *utan, const harray *vtan, const harray *twist,
                 const harray *params);

// FULLBICUBIC: the surface of Hermite patches over a grid of nx by ny nodes
// (node (i, j) in row i*ny + j + 1 of grid, nx*ny by 3) at the (u, v) rows of
// params in node units; the tangent and twist grids (same shape) may be null
// together, when every tangent and twist is 0. Border cells extrapolate.
// Errors: nx or ny below 2 (the range error of FULLBICUBIC), grids of
// another shape or params without 2 columns (its shape error).
harray *_fullbicubic(const harray *params, int32_t nx, int32_t ny, const harray *grid, const harray *utan,
                     const harray *vtan, const harray *twist);

// One column of FULLBICUBIC: out[1..n] at the n rows of params, from flat
// 1-based node arrays of nx*ny values (the caller checked the shapes).
void bic(double *out, int32_t nx, int32_t ny, const double *values, const double *utan, const double *vtan,
         const double *twist, const harray *params);

// Replaces the nx*ny node values of grid (flat, 1-based, node (i, j) at
// i*ny + j + 1) by the coefficients of the uniform cubic B-spline that
// interpolates them, its end coefficients equal to the end values.
void bicholeski(int32_t nx, int32_t ny, double *grid);
// The interpolating B-spline of the node values in grid (which becomes its
// coefficients) at the n (u, v) rows of points, in node units, into
// out[1..n]. nx, ny >= 2.
void flic(const harray *points, int64_t n, double *grid, double *out, int32_t nx, int32_t ny);

}  // namespace tavo
