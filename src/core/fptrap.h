// Floating-point errors: the per-statement counters and report budget, and
// arming and restoring the floating-point environment.
#pragma once
#include <cstdint>

namespace tavo {

extern int16_t nmathset;     // 1 while armed
extern uint32_t overflct, zerodct, invalidopct, unknownct;  // per-statement counts
extern uint32_t matherrs;    // guarded-function errors this statement
extern uint32_t matherrmaxpos;  // those of them whose value is MAXPOS in size (overflow, singularity)
extern uint32_t nflterrs;    // report budget: MATHEX, set by the command loop
// Counts one more error: the counts stay at their largest value. They
// wrapped after 65,536 errors, and one FIT of 200,000 points printed 1,835
// reports with a budget of 10 (tests/e2e/hardening/smaller.do). They hold
// 32 bits, as the budget does, so that a MATHEX of 100000 stops at its
// count (FpCheck.MathexIsACountOfReports).
inline void counterror(uint32_t &counter) {
    if (counter < UINT32_MAX) ++counter;
}

// While mathtrial is set, a block of elements is evaluated on trial: a guarded
// function's error, a repair of the arithmetic or a warning is neither
// counted nor reported but sets mathtrialhit, and the block is evaluated
// again one element at a time (builtinelements in lang/scalardispatch.cpp).
// An error of a worker on trial sets mathtrialerror and abandons without a
// message; builtinelements then evaluates the block again, and the error
// comes in its turn.
extern bool mathtrial;
extern bool mathtrialhit;
extern bool mathtrialerror;

void mathset(int roundsw);
void mathrestore();
// Zeroes the per-statement counts; also ends a trial that an abandoned
// statement left open.
void zeroerrcts();

}  // namespace tavo
