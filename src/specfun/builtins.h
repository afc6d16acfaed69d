// The built-ins of the special functions (rows by code).
#pragma once
#include "core/registry.h"

namespace tavo {

extern const builtintables specfunbuiltins;

}  // namespace tavo
