// The gamma function of a real argument, the exponential integrals E1 and
// E_n, and the logarithmic integral.
#pragma once
#include <cstdint>

namespace tavo {

// gamma(x) (built-in GAMMA). 0 and the negative integers warn "GAMMA" and
// give 0; above the overflow limit (171.6) it warns "GAMMA" and gives MAXPOS;
// below the underflow limit (-170.57) it gives 0.
double gammaTAVO(double x);
// out[k] = gammaTAVO(x[k]) for k < n, the same values bit for bit, with the
// warnings in element order.
void gammablock(const double *x, int64_t n, double *out);
// gammablock through the form of the given lanes: 8 (AVX-512F), 4 (AVX2) or
// 2 (SSE2), for the tests of each form; call a width only where the
// processor has its instruction set. gammablock takes the form of the vector
// kernels (core/vecmath.h).
void gammablocklanes(int lanes, const double *x, int64_t n, double *out);
// The smallest and largest arguments for which gamma neither underflows nor
// overflows.
void gamlim(double *xmin, double *xmax);
// ln gamma(x) - ((x - 0.5) ln x - x + ln sqrt(2 pi)) for x >= 10.
double r9lgmc(double x);
// E1(x) for real x; for x < 0 the principal value -Ei(-x); MAXPOS at 0.
double e1(double x);
// E_n(x) for an integer order 0 <= n <= 32767 given as a double (built-in
// EXPINTN); another n, or x = 0 with n <= 1, warns "EXPINTN" and gives 0.
double expintn(double x, double n);
// li(x) for x >= 1 (built-in LOGINT); x < 1 warns "LOGINT" and gives 0.
double logint(double x);

}  // namespace tavo
