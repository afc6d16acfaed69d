// Calling functions: dofunc evaluates one call whose function and arguments
// stand on the operand stack, for statements, function bodies and the numeric
// engines alike.
#pragma once
#include <cstdint>

namespace tavo {

extern int16_t casenum;  // type code of the callee in hand

double dofunc(int16_t i);
// The value at the one argument (the last operand) of the solution of the
// INITIAL at polstack[i], or of the derivative function of one, by the
// point evaluation of ON.
double pointcall(int16_t i);

}  // namespace tavo
