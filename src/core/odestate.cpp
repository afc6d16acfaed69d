// Model state: the record of the ODE system in use and the function lists.
#include "core/odestate.h"

namespace tavo {

odestate odesys = {};  // see core/odestate.h

void resetodestate() {
    odesys.odesw = 0;
    odesys.neqs = 0;
    odesys.ysymix = nullptr;
    odesys.dysymix = nullptr;
    odesys.naux = 0;
    odesys.nodeaux = 0;
    odesys.aux = nullptr;
    odesys.fxvec = nullptr;
    odesys.derivwrtidx = 0;
    odesys.delayterms = 0;
    odesys.tinit = 0;
    odesys.nfit = 0;
}

}  // namespace tavo
