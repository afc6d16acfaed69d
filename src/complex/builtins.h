// The built-ins of complex arithmetic (rows by code).
#pragma once
#include "core/registry.h"

namespace tavo {

extern const builtintables complexbuiltins;

}  // namespace tavo
