// Scalar built-in dispatch: built-ins of codes -1 to -399 take their arguments
// through seven slots (with defaults for absent ones) and return one double.
#pragma once
#include <cstdint>

namespace tavo {

extern double slot[8];   // slots 1..7 of the call in hand
extern int16_t numargs;  // number of actual arguments (set by the caller)

// A scalar worker: reads slot[1..7]; gets its own code (for the workers that
// serve several codes) and the result-stack position of its first argument.
using scalarworker = double (*)(int16_t code, int16_t base);

double builtineval(int16_t code, int16_t base);
double builtincase(int16_t code);
// The worker of a code, or null when the code has none (yet).
scalarworker scalarworkerof(int16_t code);

}  // namespace tavo
