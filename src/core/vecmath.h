// Vector kernels of the elementary functions: exp, log, log10, sin, cos, tan,
// atan and sqrt over arrays, the same kernels for one value and for many.
#pragma once
#include <cstdint>

namespace tavo {

// out[k] = f(x[k]) for k < n (out may be x). The kernels are SLEEF's
// functions of 1.0 ulp (sqrt correctly rounded), four lanes wide with FMA
// where the processor has AVX2, two lanes wide without FMA otherwise; the
// choice is made once, so that on one machine a value never depends on
// whether it was computed alone or within an array. No argument is tested:
// the guarded functions (core/mathfns.h) test them and report.
void vexp(const double *x, int64_t n, double *out);
void vlog(const double *x, int64_t n, double *out);
void vlog10(const double *x, int64_t n, double *out);
void vsin(const double *x, int64_t n, double *out);
void vcos(const double *x, int64_t n, double *out);
void vtan(const double *x, int64_t n, double *out);
void vatan(const double *x, int64_t n, double *out);
void vsqrt(const double *x, int64_t n, double *out);

// True when the kernels run four lanes wide (AVX2 with FMA).
bool vecwide();

}  // namespace tavo
