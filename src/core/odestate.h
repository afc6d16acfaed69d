// Model state: the ODE system in use and the function list it is deduced from
// (of FIT, INTEGRATE, ON and POINTS), in one record that the expression
// evaluator, the point evaluation and the model engines share; resetodestate
// puts it back to no system.
#pragma once
#include <cstdint>
#include <type_traits>

namespace tavo {

struct odestate {
    int16_t odesw;        // an ODE system is in use; set by its deduction, cleared by its clean-up
    int16_t neqs;         // its number of equations
    int16_t *ysymix;      // [1..neqs] state symbols (INITIALs), owned by the ODE code
    int16_t *dysymix;     // [1..neqs] derivative symbols (FUNCTION, or INITIAL of a higher order)
    int16_t naux;         // number of auxiliary functions
    int16_t nodeaux;      // the first nodeaux of them depend on the states
    int16_t *aux;         // [1..naux] auxiliary functions, owned by the ODE code
    int16_t *fxvec;       // [1..nfit] code of each listed function: -2k state k, 1-2k its
                          // derivative, u > 0 auxiliary u, 0 none; owned by the ODE code
    int16_t derivwrtidx;  // the independent variable, 0 while not fixed
    int16_t delayterms;   // some traced body calls a state or a derivative at a point
    double tinit;         // the common starting point
    int16_t nfit;         // number of functions in fxlist; set by the statements that run the ODE code
    int16_t *fxlist;      // [1..200] the functions the ODE code deduces its system from; allocated by the start-up
};
static_assert(std::is_trivially_copyable_v<odestate>);

extern odestate odesys;  // see above

// No ODE system in use (the lists are the start-up's and stay; the ODE code
// frees its own before).
void resetodestate();

// The fields under their own names.
inline int16_t &odesw = odesys.odesw;
inline int16_t &neqs = odesys.neqs;
inline int16_t *&ysymix = odesys.ysymix;
inline int16_t *&dysymix = odesys.dysymix;
inline int16_t &naux = odesys.naux;
inline int16_t &nodeaux = odesys.nodeaux;
inline int16_t *&aux = odesys.aux;
inline int16_t *&fxvec = odesys.fxvec;
inline int16_t &derivwrtidx = odesys.derivwrtidx;
inline int16_t &delayterms = odesys.delayterms;
inline double &tinit = odesys.tinit;
inline int16_t &nfit = odesys.nfit;
inline int16_t *&fxlist = odesys.fxlist;

}  // namespace tavo
