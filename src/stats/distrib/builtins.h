// The built-ins of the distributions (rows by code): distribution functions,
// densities, quantiles and inverses, the bivariate distributions, the
// studentized range and the power and sample-size solvers.
#pragma once
#include "core/registry.h"

namespace tavo {

extern const builtintables distribbuiltins;

}  // namespace tavo
