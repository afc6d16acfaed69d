// The built-ins of column statistics, rank-statistic distributions, ties and
// categorical coding (rows by code).
#pragma once
#include "core/registry.h"

namespace tavo {

extern const builtintables colstatbuiltins;

}  // namespace tavo
