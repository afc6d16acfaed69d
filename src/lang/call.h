// Calling functions: dofunc evaluates one call whose function and arguments
// stand on the operand stack, for statements, function bodies and the numeric
// engines alike.
#pragma once
#include <cstdint>

namespace tavo {

extern int16_t casenum;  // type code of the callee in hand

double dofunc(int16_t i);

}  // namespace tavo
