// The AVX2 forms of the vector kernels (core/vecmath.h), compiled for AVX2 and
// FMA in a file of their own: call them only where the processor has both.
#pragma once
#include <cstdint>

namespace tavo {

void wideexp(const double *x, int64_t n, double *out);
void widelog(const double *x, int64_t n, double *out);
void widelog10(const double *x, int64_t n, double *out);
void widesin(const double *x, int64_t n, double *out);
void widecos(const double *x, int64_t n, double *out);
void widetan(const double *x, int64_t n, double *out);
void wideatan(const double *x, int64_t n, double *out);
void widesqrt(const double *x, int64_t n, double *out);

}  // namespace tavo
