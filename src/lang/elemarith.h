// Element-wise + - * / over whole matrices in vector blocks, and the filling of
// ranges: the common shapes of the binary operators without the general
// path's cyclic indexing, with the same values and reports.
#pragma once
#include <cstdint>

namespace tavo {

// Applies the element-wise operator op (+ - * / and the quoted *' /') when
// the operands are two matrices of one shape, or a matrix of at least one
// element and a scalar (or a 1-by-1 matrix) on either side: pushes the
// result, releases the operands and returns true. Any other operands (and
// the matrix product of two matrices) return false with nothing done.
// A temporary matrix operand of the result's shape takes the result in place.
bool elementarith(int16_t op, int16_t left, int16_t right);

// Writes the n elements a, a+s, a+2s, ... of a range to p[0..n-1], each the
// one before plus s.
void rangefill(double *p, double a, double s, int64_t n);

}  // namespace tavo
