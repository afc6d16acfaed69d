// MINIMIZE and MAXIMIZE, NMSIMPLEX and LINPROG from the language: the
// operands and settings read from the workspace, the objectives evaluated
// through the language, the results written back.
#pragma once
#include <cstdint>

namespace tavo {

// MINIMIZE (sign +1) and MAXIMIZE (sign -1): the operands stand on the
// operand stack from pos (the objective) to the top: the objective, its
// parameters (scalars and matrices) and an optional constraint set or
// constraint matrix last. Leaves the parameters at the point found and
// returns the objective's value there.
double mindrv(int16_t pos, int16_t sign);
// User function f at the n arguments x[1..n]; errors abandon the statement.
double myfunceval(int16_t f, const double *x, int16_t n);
// NMSIMPLEX(F [, S]): the function values at the final simplex's vertices.
int16_t nmsimplex(int16_t f, int16_t s);
// LINPROG(C, A [, FREE]): the optimal x and the optimal value in one column.
int16_t linprog(int16_t cost, int16_t cons, int16_t freeflag);

}  // namespace tavo
