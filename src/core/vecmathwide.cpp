// The AVX2 forms of the vector kernels. This file alone is compiled for AVX2
// and FMA: it includes no header with inline functions of its own (the
// linker could keep such a copy for the whole program), only the intrinsics
// and the template of the lanes' loop.
#include "core/vecmathwide.h"

#include <immintrin.h>
#include <sleef.h>

#include "core/vecmathlanes.h"

namespace tavo {

namespace {

template <class F>
void wide(F f, const double *x, int64_t n, double *out) {
    overlanes<4>([](const double *p) { return _mm256_loadu_pd(p); }, [](double *p, __m256d v) { _mm256_storeu_pd(p, v); },
                 [](double v) { return _mm256_set1_pd(v); }, [](__m256d v) { return _mm256_cvtsd_f64(v); }, f, x, n, out);
}

}  // namespace

void wideexp(const double *x, int64_t n, double *out) { wide([](__m256d v) { return Sleef_expd4_u10avx2(v); }, x, n, out); }
void widelog(const double *x, int64_t n, double *out) { wide([](__m256d v) { return Sleef_logd4_u10avx2(v); }, x, n, out); }
void widelog10(const double *x, int64_t n, double *out) { wide([](__m256d v) { return Sleef_log10d4_u10avx2(v); }, x, n, out); }
void widesin(const double *x, int64_t n, double *out) { wide([](__m256d v) { return Sleef_sind4_u10avx2(v); }, x, n, out); }
void widecos(const double *x, int64_t n, double *out) { wide([](__m256d v) { return Sleef_cosd4_u10avx2(v); }, x, n, out); }
void widesqrt(const double *x, int64_t n, double *out) { wide([](__m256d v) { return Sleef_sqrtd4_u05avx2(v); }, x, n, out); }

}  // namespace tavo
