// Calling functions: dofunc evaluates one call whose function and arguments
// stand on the operand stack, for statements, function bodies and the numeric
// engines alike.
#pragma once
#include <cstdint>

namespace tavo {

extern int16_t casenum;  // type code of the callee in hand

double dofunc(int16_t i);
// Pushes a value on the result stack (limits checked); returns its position.
int16_t pushresult(double v);
// Whether a code of -400 to -441 has its worker.
bool matrixscalaravailable(int16_t code);

}  // namespace tavo
