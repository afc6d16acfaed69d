// Floating-point errors: the per-statement counters and report budget, and
// arming and restoring the floating-point environment.
#pragma once
#include <cstdint>

namespace tavo {

extern int16_t nmathset;     // 1 while armed
extern uint16_t overflct, zerodct, invalidopct, unknownct;  // per-statement counts
extern uint16_t matherrs;    // guarded-function errors this statement
extern uint16_t nflterrs;    // report budget: MATHEX, set by the command loop

void mathset(int roundsw);
void mathrestore();
void zeroerrcts();

}  // namespace tavo
