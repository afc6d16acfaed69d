// The built-ins of the model engines' language layer, by code: MINIMIZE and
// MAXIMIZE, NMSIMPLEX, LINPROG, INTEGRATE and ITERATE.
#pragma once
#include "core/registry.h"

namespace tavo {

extern const builtintables modelbuiltins;

}  // namespace tavo
