// The AVX-512 forms of the vector kernels. This file alone is compiled for
// AVX-512F: like vecmathwide.cpp it includes no header with inline functions
// of its own (the linker could keep such a copy for the whole program), only
// the intrinsics.
#include "core/vecmathwide.h"

#include <immintrin.h>
#include <sleef.h>

namespace tavo {

namespace {

// f over eight lanes at a time; the last one to seven elements are computed
// in a vector padded with the first of them, so that no lane computes a value
// of an argument that is not there (whose floating-point flags a caller could
// read).
template <class F>
void x8(F f, const double *x, int64_t n, double *out) {
    int64_t k = 0;
    for (; k + 8 <= n; k += 8) _mm512_storeu_pd(out + k, f(_mm512_loadu_pd(x + k)));
    if (k < n) {
        double pad[8];
        for (int64_t j = 0; j < 8; ++j) pad[j] = x[k + (k + j < n ? j : 0)];
        _mm512_storeu_pd(pad, f(_mm512_loadu_pd(pad)));
        for (int64_t j = 0; k + j < n; ++j) out[k + j] = pad[j];
    }
}

}  // namespace

void x8exp(const double *x, int64_t n, double *out) { x8([](__m512d v) { return Sleef_expd8_u10avx512f(v); }, x, n, out); }
void x8log(const double *x, int64_t n, double *out) { x8([](__m512d v) { return Sleef_logd8_u10avx512f(v); }, x, n, out); }
void x8log10(const double *x, int64_t n, double *out) { x8([](__m512d v) { return Sleef_log10d8_u10avx512f(v); }, x, n, out); }
void x8sin(const double *x, int64_t n, double *out) { x8([](__m512d v) { return Sleef_sind8_u10avx512f(v); }, x, n, out); }
void x8cos(const double *x, int64_t n, double *out) { x8([](__m512d v) { return Sleef_cosd8_u10avx512f(v); }, x, n, out); }
void x8tan(const double *x, int64_t n, double *out) { x8([](__m512d v) { return Sleef_tand8_u10avx512f(v); }, x, n, out); }
void x8atan(const double *x, int64_t n, double *out) { x8([](__m512d v) { return Sleef_atand8_u10avx512f(v); }, x, n, out); }
void x8sqrt(const double *x, int64_t n, double *out) { x8([](__m512d v) { return Sleef_sqrtd8_u05avx512f(v); }, x, n, out); }

}  // namespace tavo
