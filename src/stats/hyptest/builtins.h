// The built-ins of the hypothesis tests (rows by code).
#pragma once
#include "core/registry.h"

namespace tavo {

extern const builtintables hyptestbuiltins;

}  // namespace tavo
