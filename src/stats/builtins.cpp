// The built-ins of distributions, random variates, column statistics, hypothesis tests and regressions, by code:
// one row per built-in, in the family of its code.
#include "stats/builtins.h"

namespace tavo {

const builtintables statsbuiltins = {"stats", {}, {}, {}, {}, {}};

}  // namespace tavo
