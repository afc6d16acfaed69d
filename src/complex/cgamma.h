// The complex gamma family: the gamma function, its logarithm with the
// Stirling correction term and the relative logarithm, the digamma function
// and the logarithm of the beta function.
#pragma once
#include "core/cmplx.h"

namespace tavo {

// Gamma(z); within 1e-7 of a pole abandons the statement ("CGAMMA: argument
// out of range").
cmplx cgamma(cmplx z);
// ln Gamma(z), continuous from the positive real axis; 0 with a warning at
// the poles ("CLNGAM", "LOGGAMMA").
cmplx clngam(cmplx z);
// r(z) in ln Gamma(z) = ln sqrt(2 pi) + (z - 1/2) ln z - z + r(z), for |z| at
// least 8.80418 and not near the negative real axis ("C9LGMC" otherwise).
cmplx c9lgmc(cmplx z);
// ln(1 + z), accurate for small |z|.
cmplx clnrel(cmplx z);
// psi(z) = Gamma'(z)/Gamma(z); 0 with the warning "CPSI" at the poles.
cmplx cpsi(cmplx z);
// ln B(a, b) for Re a, Re b > 0 ("LOGBETA" and 0 otherwise).
cmplx clbeta(cmplx a, cmplx b);

}  // namespace tavo
