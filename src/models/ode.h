// The shared state of ODE systems that the expression evaluator and the point
// evaluation read, and the services they call.
#pragma once
#include <cstdint>

namespace tavo {

extern int16_t odesw;     // an ODE system is in use
extern int16_t neqs;      // its number of equations
extern int16_t *ysymix;   // [1..neqs] state symbols
extern int16_t *dysymix;  // [1..neqs] derivative symbols
extern int16_t nfit;      // number of functions in fxlist

// The value of a state or derivative symbol at an earlier time t.
double odedelay(double t, int16_t s);

}  // namespace tavo
