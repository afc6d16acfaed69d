// The built-ins of interpolation, contours, computational geometry and clustering (rows by code).
#pragma once
#include "core/registry.h"

namespace tavo {

extern const builtintables geometrybuiltins;

}  // namespace tavo
