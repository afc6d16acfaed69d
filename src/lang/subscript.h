// Subscripts and submatrices: A(i) and A(i, j) as values, or as submatrix
// references when they are the target of an assignment.
#pragma once
#include <cstdint>

namespace tavo {

// Handles the subscripted symbol s at operand-stack position p with its
// subscripts above it; leaves the result at p and returns its index.
int16_t matrixhandler(int16_t p, int16_t s);

}  // namespace tavo
