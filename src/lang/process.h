// Statement processor: runs one reduced operator by its process case (the
// language's own, or a registered statement's), taking its operands from the
// operand stack and leaving its result there.
#pragma once
#include <cstdint>

namespace tavo {

extern int16_t opsym;  // the operator being processed

void process();
// Operators that may run with an empty operand stack (statement keywords,
// clauses that take no operand, the unit keywords).
bool mayrunalone(int16_t op);
// Statements whose "=" joins clause operands instead of assigning (DRAW,
// WINDOW, XAXIS, YAXIS, AXIS, FOR).
bool clausestatement(int16_t op);

}  // namespace tavo
