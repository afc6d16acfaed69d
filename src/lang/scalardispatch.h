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

// The built-in of a code at each of the n points pts[i * c .. i * c + c) into
// out[i * ld], with the values, repairs, reports and errors of builtineval
// called for each point in turn with its c arguments at resultstack[pos..]
// (which it uses), through the row's block loop (scalarrow::block) or, for
// one argument, its element kernel. They run over blocks of points on trial
// (core/fptrap.h): a block that raises a report, a warning or an error, or
// gives a value that is not finite (which builtineval would repair), is
// evaluated again one point at a time. False, having done nothing, when the
// row has neither for c arguments. out does not overlap pts.
bool builtinelements(int16_t code, const double *pts, int64_t n, int16_t c, double *out, int64_t ld, int16_t pos);

}  // namespace tavo
