// The error function, the complementary error function, their inverses and
// the Fresnel integrals.
#pragma once
#include <cstdint>

namespace tavo {

double erfTAVO(double x);   // ERF
double erfcTAVO(double x);  // ERFC: 2 for x <= -5.5, 0 for x > 50
// out[k] = erfTAVO(x[k]) and erfcTAVO(x[k]) for k < n, the same values bit
// for bit, with the reports in element order.
void erfblock(const double *x, int64_t n, double *out);
void erfcblock(const double *x, int64_t n, double *out);
// erfblock and erfcblock through their forms of the given lanes: 8
// (AVX-512F), 4 (AVX2) or 2 (the baseline set), for the tests of each form;
// call a width only where the processor has its instruction set.
void erfblocklanes(int lanes, const double *x, int64_t n, double *out);
void erfcblocklanes(int lanes, const double *x, int64_t n, double *out);
// e^(x^2) erfc(x) for x >= 0.47, the factor of erfc beside its exponential,
// for callers that form the exponential themselves.
double erfcscaled(double x);
// code -265: the inverse of erfc (built-in ERFI); code -269: the inverse of
// erf (built-in ERFCI). Arguments outside the range warn and give 0.
double erfi(double x, int16_t code);
// code -264: the Fresnel cosine integral C(x) (FRESNELC); any other code the
// sine integral S(x) (FRESNELS); the integrands are cos and sin of pi t^2/2.
double fresnelsc(double x, int16_t code);

}  // namespace tavo
