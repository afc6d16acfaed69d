// Model state: the ODE system in use and the function lists of FIT, ON and the
// ODE code, in one record that the expression evaluator, the point evaluation
// and the model engines share; resetodestate puts it back to no system.
#pragma once
#include <cstdint>
#include <type_traits>

namespace tavo {

struct odestate {
    int16_t odesw;     // an ODE system is in use; set by its deduction, cleared by its clean-up
    int16_t neqs;      // its number of equations
    int16_t *ysymix;   // [1..neqs] state symbols, owned by the ODE code
    int16_t *dysymix;  // [1..neqs] derivative symbols, owned by the ODE code
    int16_t nfit;      // number of functions in fxlist; set by FIT's TO clauses and by ON/POINTS
    int16_t *fxlist;   // [1..200] function list; allocated by the start-up
    int16_t *wxlist;   // [1..200] weight list
    int16_t *mxlist;   // [1..200] data list
};
static_assert(std::is_trivially_copyable_v<odestate>);

extern odestate ode;  // see above

// No ODE system in use (the lists are the start-up's and stay).
void resetodestate();

// The fields under their own names.
inline int16_t &odesw = ode.odesw;
inline int16_t &neqs = ode.neqs;
inline int16_t *&ysymix = ode.ysymix;
inline int16_t *&dysymix = ode.dysymix;
inline int16_t &nfit = ode.nfit;
inline int16_t *&fxlist = ode.fxlist;
inline int16_t *&wxlist = ode.wxlist;
inline int16_t *&mxlist = ode.mxlist;

}  // namespace tavo
