// The built-ins of random variates, permutations and sphere points (rows by code).
#pragma once
#include "core/registry.h"

namespace tavo {

extern const builtintables randombuiltins;

}  // namespace tavo
