// The core's built-ins: elementary functions, time and calendar, sizes of
// matrices and strings, SHAPE, and the string functions (rows by code).
#pragma once
#include "core/registry.h"

namespace tavo {

extern const builtintables corebuiltins;

}  // namespace tavo
