// Binary operators: arithmetic, comparisons and logic on scalars and matrices
// with cyclic extension, the matrix product, integer matrix powers and the
// repetition operators.
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

double opval(double a, double b, int16_t op);
// Applies operator op to the left and right operands (symbol indices),
// pushes the result's index on the operand stack and releases temporaries.
void barlops(int16_t op, int16_t left, int16_t right);

}  // namespace tavo
