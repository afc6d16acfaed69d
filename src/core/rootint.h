// ROOT and INTEGRAL of a function of one variable (the workers behind the
// bound-variable operators) and the interpolation step they share.
#pragma once

namespace tavo {

// A real function of one variable with its context.
using realfn = double (*)(double x, void *ctx);

// combine(t, a, b): a + t (b - a), moved strictly inside the interval when
// rounding puts it on an end (a when the interval has no double inside).
double combine(double t, double a, double b);
// A root of fn between a and b (either order), searched beyond them when they
// do not bracket one; MAXPOS with the warning "rootf: no root found" when no
// sign change is in reach.
double _rootf(realfn fn, void *ctx, double a, double b);
// The integral of fn from a to b (negative when b < a); errors of fn abandon
// the statement.
double _integralf(realfn fn, void *ctx, double a, double b);

}  // namespace tavo
