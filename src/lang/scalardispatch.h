// Scalar built-in dispatch: built-ins of codes -1 to -399 take their arguments
// through seven slots (absent ones from their row's defaults) and return one
// double.
#pragma once
#include <cstdint>

#include "core/registry.h"

namespace tavo {

// Fills slot[1..7] from the numargs values at resultstack[base..] and, for
// absent arguments, the defaults of the code's row (argdefaults), then runs
// the row's wrapper with its result checked through the IEEE flags.
double builtineval(int16_t code, int16_t base);

// The built-in of a code with an element kernel (elementkernelof) at each of
// the n values x[0..n) into out[k * ld], with the values, repairs and reports
// of builtineval called for each value in turn with one argument at
// resultstack[pos] (which it uses). The kernel runs over blocks of elements;
// a block that raises a report or gives a value that is not finite (which
// builtineval would repair) is evaluated again one element at a time.
// out does not overlap x.
void builtinelements(int16_t code, elementkernel kernel, const double *x, int64_t n, double *out, int64_t ld,
                     int16_t pos);

}  // namespace tavo
