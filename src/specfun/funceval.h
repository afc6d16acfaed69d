// Values of a function of the language (a user function or a scalar
// built-in) at points given by numeric code, through the language's point
// evaluator (core/hooks.h).
#pragma once
#include <cstdint>

namespace tavo {

// fx[i] = f(x[i]) for i = 0..n-1, evaluated in that order; f is the symbol
// index of a function of one argument. Errors of f (or a function that does
// not take one scalar argument) abandon the statement.
void funcvalues(int16_t f, const double *x, double *fx, int64_t n);

}  // namespace tavo
