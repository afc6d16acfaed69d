// The Weierstrass elliptic function and its derivative on two lattices: the
// equianharmonic one (periods 1 and e^(i pi/3), g2 = 0) and the lemniscatic
// one (periods 1 and i, g3 = 0).
#pragma once
#include "core/cmplx.h"

namespace tavo {

// A real polynomial at w by Horner's rule: coef[0] holds the count n of
// coefficients, coef[1..n] the coefficients from the highest power down.
cmplx telescope(const double *coef, cmplx w);

// P(z) and P'(z); a lattice point abandons with the routine's label ("PEQ",
// "PEQDER", "PLEM", "PLEMDER").
cmplx peq(cmplx z);
cmplx peqder(cmplx z);
cmplx plem(cmplx z);
cmplx plemder(cmplx z);

}  // namespace tavo
