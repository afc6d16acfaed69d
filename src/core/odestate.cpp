// Model state: the record of the ODE system in use and the function lists.
#include "core/odestate.h"

namespace tavo {

odestate ode = {};  // see core/odestate.h

void resetodestate() {
    ode.odesw = 0;
    ode.neqs = 0;
    ode.ysymix = nullptr;
    ode.dysymix = nullptr;
    ode.nfit = 0;
}

}  // namespace tavo
