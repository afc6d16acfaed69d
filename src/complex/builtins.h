// The built-ins of complex arithmetic (rows by code) and the complex
// evaluator.
#pragma once
#include <cstdint>

#include "core/registry.h"

namespace tavo {

extern const builtintables complexbuiltins;

// The complex evaluator: the built-in of this code over its arguments read as
// complex numbers (symbol indices a1 to a4, 0 when absent; an n-by-2 matrix
// is n numbers, a 2-by-1 matrix and a real scalar one each), row by row, as
// a new n-by-2 temporary; returns its index. The shapes are checked before
// any value is computed: the first argument's names "COMPLEX arithmetic
// function", a later one's (or a count unlike the first's) "CMATH". A code
// without a worker answers "function not available--zero returned".
int16_t cmath(int16_t a1, int16_t a2, int16_t a3, int16_t a4, int16_t code);

}  // namespace tavo
