// The Abramowitz functions F_n(z) = int_0^inf t^n e^(-t^2 - z/t) dt of a
// positive integer order at a complex argument.
#pragma once

#include "complex/cmplx.h"

namespace tavo {

// F_n(z) for the order x, which must be an integer from 1 to 32767: any
// other abandons the statement with the argument-range error of "CABRAM".
cmplx cabram(cmplx z, double x);
// F_n(z) by its asymptotic expansion in 1/v, v = 3 (z/2)^(2/3).
cmplx asym(cmplx z, int n);

}  // namespace tavo
