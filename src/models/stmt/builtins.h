// The built-ins of the model engines' language layer: INTEGRATE and ITERATE
// (rows by code).
#pragma once
#include "core/registry.h"

namespace tavo {

extern const builtintables stmtbuiltins;

}  // namespace tavo
