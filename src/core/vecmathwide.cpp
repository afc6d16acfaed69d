// The AVX2 forms of the vector kernels. This file alone is compiled for AVX2
// and FMA: it includes no header with inline functions of its own (the
// linker could keep such a copy for the whole program), only the intrinsics.
#include "core/vecmathwide.h"

#include <immintrin.h>
#include <sleef.h>

namespace tavo {

namespace {

// f over four lanes at a time; the last one to three elements are computed in
// a padded vector.
template <class F>
void wide(F f, const double *x, int64_t n, double *out) {
    int64_t k = 0;
    for (; k + 4 <= n; k += 4) _mm256_storeu_pd(out + k, f(_mm256_loadu_pd(x + k)));
    if (k + 1 == n) {
        // one value alone (every scalar call) in all four lanes: built and
        // read in registers, where a padded array in memory stalls its load
        out[k] = _mm256_cvtsd_f64(f(_mm256_set1_pd(x[k])));
    } else if (k < n) {
        double pad[4];
        for (int64_t j = 0; j < 4; ++j) pad[j] = x[k + (k + j < n ? j : 0)];
        _mm256_storeu_pd(pad, f(_mm256_loadu_pd(pad)));
        for (int64_t j = 0; k + j < n; ++j) out[k + j] = pad[j];
    }
}

}  // namespace

void wideexp(const double *x, int64_t n, double *out) { wide([](__m256d v) { return Sleef_expd4_u10avx2(v); }, x, n, out); }
void widelog(const double *x, int64_t n, double *out) { wide([](__m256d v) { return Sleef_logd4_u10avx2(v); }, x, n, out); }
void widelog10(const double *x, int64_t n, double *out) { wide([](__m256d v) { return Sleef_log10d4_u10avx2(v); }, x, n, out); }
void widesin(const double *x, int64_t n, double *out) { wide([](__m256d v) { return Sleef_sind4_u10avx2(v); }, x, n, out); }
void widecos(const double *x, int64_t n, double *out) { wide([](__m256d v) { return Sleef_cosd4_u10avx2(v); }, x, n, out); }
void widetan(const double *x, int64_t n, double *out) { wide([](__m256d v) { return Sleef_tand4_u10avx2(v); }, x, n, out); }
void wideatan(const double *x, int64_t n, double *out) { wide([](__m256d v) { return Sleef_atand4_u10avx2(v); }, x, n, out); }
void widesqrt(const double *x, int64_t n, double *out) { wide([](__m256d v) { return Sleef_sqrtd4_u05avx2(v); }, x, n, out); }

}  // namespace tavo
