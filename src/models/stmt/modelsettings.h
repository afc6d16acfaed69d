// Settings of the model engines: workspace scalars read by name when a run
// starts (FIT, INTEGRATE and the point evaluation of ODE systems). Their
// results are stored by name with storeresult (core/temps.h).
#pragma once
#include <cstdint>

namespace tavo {

// The value of the setting name, a SCALAR or CONSTANT that must exist; else
// the error "%sthe setting %s is not defined" with who ("FIT: " or "").
double modelsetting(const char *who, const char *name);
// The same, truncated and limited to the 16-bit range.
int16_t int16modelsetting(const char *who, const char *name);

}  // namespace tavo
