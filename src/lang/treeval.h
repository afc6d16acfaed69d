// Evaluating expression trees: the value of a user function's body against
// the arguments of a call, and the operand-access routines shared with the
// call dispatch.
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

extern int16_t matidx;  // matrix symbol met by the last operand fetch, 0 for a scalar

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
