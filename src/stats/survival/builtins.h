// The built-ins of survival tests, survival curves and survival-trial design (rows by code).
#pragma once
#include "core/registry.h"

namespace tavo {

extern const builtintables survivalbuiltins;

}  // namespace tavo
