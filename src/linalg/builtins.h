// The built-ins of linear algebra and the matrix functions (rows by code), and
// the kernels of the language's matrix operators.
#pragma once
#include "core/registry.h"

namespace tavo {

extern const builtintables linalgbuiltins;
extern const operatorkernels linalgkernels;

}  // namespace tavo
