// Evaluating expression trees: the value of a user function's body against
// the arguments of a call, and the operand-access routines shared with the
// call dispatch.
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

extern int16_t matidx;  // matrix symbol met by the last operand fetch, 0 for a scalar
// Engines running that answer the Q and R keys themselves (FIT, MINIMIZE,
// NMSIMPLEX): raised by enginekeys for the run, cleared by the command loop's
// recovery; read by SUM and PRODUCT, which then leave the keys to the engine.
extern int16_t enginekeysw;

// Raises enginekeysw for its lifetime: the engine it guards takes Q (and R)
// at its own safe points, where it can stop with its best point stored. A
// SUM in its model once took the Q and abandoned the statement, the fit lost.
struct enginekeys {
    enginekeys() { ++enginekeysw; }
    ~enginekeys() { --enginekeysw; }
    enginekeys(const enginekeys &) = delete;
    enginekeys &operator=(const enginekeys &) = delete;
};

double treeval(int16_t node, int16_t frame);
double value(int16_t operand, int16_t frame);
double check(int16_t s);
double *boundschk(harray *m, double r, double c);
int delayck(int16_t s);
// ROOT and INTEGRAL over the bound variable whose value is *x, of the
// expression operand e in frame f (workers in core/rootint.h).
double rootf(double *x, double a, double b, int16_t e, int16_t f);
double integralf(double *x, double a, double b, int16_t e, int16_t f);
// Puts back the bound variables of operators that an abandoned statement left
// running (the command loop's recovery).
void restoreboundvars();

}  // namespace tavo
