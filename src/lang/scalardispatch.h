// Scalar built-in dispatch: built-ins of codes -1 to -399 take their arguments
// through seven slots (with defaults for absent ones) and return one double.
#pragma once
#include <cstdint>

namespace tavo {

// Fills slot[1..7] from the numargs values at resultstack[base..] and the
// code's defaults, then runs the code's registered wrapper with its result
// checked through the IEEE flags.
double builtineval(int16_t code, int16_t base);

}  // namespace tavo
