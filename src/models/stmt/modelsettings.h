// Settings and results of the model engines: workspace scalars read by name
// when a run starts (FIT, INTEGRATE and the point evaluation of ODE systems),
// and the results that FIT and MINIMIZE store by name.
#pragma once
#include <cstdint>

namespace tavo {

struct harray;

// The value of the setting name, a SCALAR or CONSTANT that must exist; else
// the error "%sthe setting %s is not defined" with who ("FIT: " or "").
double modelsetting(const char *who, const char *name);
// The same, truncated and limited to the 16-bit range.
int16_t int16modelsetting(const char *who, const char *name);

// Stores a result under name, whatever the name held being deleted first:
// the MATRIX m (taken over) when m is not null, else the SCALAR x.
void storemodelresult(const char *name, harray *m, double x);

}  // namespace tavo
