// The built-ins of distributions, random variates, column statistics, hypothesis tests and regressions (rows by code).
#pragma once
#include "core/registry.h"

namespace tavo {

extern const builtintables statsbuiltins;

}  // namespace tavo
