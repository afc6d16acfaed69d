// The built-ins of the regressions and the variance, binomial and agreement tests (rows by code).
#pragma once
#include "core/registry.h"

namespace tavo {

extern const builtintables regressbuiltins;

}  // namespace tavo
