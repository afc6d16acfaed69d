// Binary operators: arithmetic, comparisons and logic on scalars and matrices
// with cyclic extension, the matrix product, integer matrix powers and the
// repetition operators.
#pragma once
#include <cstdint>

#include "core/fpcheck.h"
#include "core/mathfns.h"
#include "core/memory.h"

namespace tavo {

// The scalar value of a binary operator (codes of arithmetic, comparison and
// logic; the quoted products 43 and 44 act on scalars as * and /); 0 for
// any other code. Inline: tree evaluation calls it for every operator node.
inline double opval(double a, double b, int16_t op) {
    switch (op) {
        case 3: return powTAVO(a, b);
        case 4:
        case 43: return fpmul(a, b);
        case 5:
        case 44: return fpdiv(a, b);
        case 6: return fpadd(a, b);
        case 7: return fpsub(a, b);
        case 8: return a == b ? 1.0 : 0.0;
        case 9: return a < b ? 1.0 : 0.0;
        case 10: return a <= b ? 1.0 : 0.0;
        case 11: return a >= b ? 1.0 : 0.0;
        case 12: return a > b ? 1.0 : 0.0;
        case 14: return (a == 0 || b == 0) ? 0.0 : 1.0;
        case 15: return (a == 0 && b == 0) ? 0.0 : 1.0;
        default: return 0.0;
    }
}

// Applies operator op to the left and right operands (symbol indices),
// pushes the result's index on the operand stack and releases temporaries.
void barlops(int16_t op, int16_t left, int16_t right);

}  // namespace tavo
