// The sine, cosine, exponential, hyperbolic sine and hyperbolic cosine
// integrals of one real argument, computed together by one kernel.
#pragma once
#include <cstdint>

namespace tavo {

// Si, Ci (real and imaginary part), Ei, e^-x Ei(x), Shi and Chi (real and
// imaginary part) of x, written through the pointers. mode 1: Si and Ci;
// 2: Ei only; 3: Ei, Shi and Chi; 4 (and any other value): everything. An
// overflowing or infinite value is 2^1023. negflag is set to 1 when x < 0 and
// the mode asks for more than Si and Ci (Ei of a negative x is not computed).
void siciei(int16_t mode, double x, double *si, double *ci, double *ciim, double *ei, double *eis, double *shi,
            double *chi, double *chiim, int16_t *negflag);
// The one asked for by the built-in code: -61 SININT, -62 COSINT, -71 EXPINT,
// -293 SINHINT, -294 COSHINT; any other code gives 0.
double sicieif(double x, int16_t code);

}  // namespace tavo
