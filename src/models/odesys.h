// Deduction of ODE systems: from a list of functions, the INITIALs and the
// derivative functions named by the derivative notation that form a system
// of differential equations, and the auxiliary functions evaluated with it.
#pragma once
#include <cstdint>

namespace tavo {

// Reads nfit and fxlist[1..nfit] (core/odestate.h) and fills the system's
// description there: neqs, ysymix, dysymix, naux, nodeaux, aux, fxvec, tinit,
// derivwrtidx, delayterms; odesw is 1 when at least one equation was found.
// The lists (fxvec always, the others when odesw is 1) are released by
// freeodesys. Errors abandon the statement and leave nothing allocated.
void deduceodesys();

// Releases the lists of a deduction and switches the system off (odesw 0).
// Safe in any state; the recovery of an abandoned statement runs it.
void freeodesys();

// The first equation k (1..neqs) whose symbol in list (ysymix, dysymix or a
// copy of either) has exactly the name given; 0 when none.
int16_t searchymix(const int16_t *list, const char *name);

}  // namespace tavo
