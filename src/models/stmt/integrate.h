// INTEGRATE and ITERATE: the ODE system behind a list of functions
// integrated over output times, and difference equations iterated.
#pragma once
#include <cstdint>

namespace tavo {

// INTEGRATE(f1, ..., fk, times): the n operands stand on the operand stack
// (the last on top). Returns a new MATRIX temporary of one row per output
// time: the time, then each state and its derivative, then the auxiliary
// functions; sets ODESTR to the names of the columns.
int16_t integrateopf(int16_t n);
// ITERATE(g1, ..., gk, N): the functions .Y.N of the states Y iterated from
// their INITIALs for N steps; a new MATRIX temporary of N rows: the step,
// then each state.
int16_t iterateop(int16_t n);

}  // namespace tavo
