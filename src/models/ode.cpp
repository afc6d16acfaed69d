// The shared state of ODE systems.
#include "models/ode.h"

#include "core/output.h"

namespace tavo {

int16_t odesw = 0;  // set by the deduction of an ODE system, cleared by its clean-up
int16_t neqs = 0;
int16_t *ysymix = nullptr;
int16_t *dysymix = nullptr;
int16_t nfit = 0;  // set by FIT's TO clauses and by ON/POINTS

double odedelay(double, int16_t) { error("delayed values need an ODE system in use"); }

}  // namespace tavo
