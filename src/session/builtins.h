// The session's built-ins: data input and STRVAL (rows by code).
#pragma once
#include "core/registry.h"

namespace tavo {

extern const builtintables sessionbuiltins;

}  // namespace tavo
