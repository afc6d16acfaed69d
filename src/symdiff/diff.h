// Derivative functions: diff makes the user function ".f.x", the partial
// derivative of f with respect to x, by walking f's body rule by rule.
#pragma once
#include <cstdint>

namespace tavo {

// The symbol of the FUNCTION ".f.x" (format ".%s.%s"), made on first demand
// and reused afterwards. It has f's formal arguments, in f's order, and is
// called with exactly f's arguments; its value there is the partial
// derivative of f with respect to x (one of f's formals, or a global that f
// uses). A name that is already a FUNCTION is returned as it stands.
// Errors abandon the statement; the result is never 0 or negative.
int16_t diff(int16_t f, int16_t x);

// The derivative of operand t (of the function being differentiated) with
// respect to symbol x, as an operand.
int16_t DiffExpr(int16_t t, int16_t x);

}  // namespace tavo
