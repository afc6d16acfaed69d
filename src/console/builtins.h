// The built-ins of the console: the MENUCHOICE and GETSTRINGS dialogs.
#pragma once
#include "core/registry.h"

namespace tavo {

extern const builtintables consolebuiltins;

}  // namespace tavo
