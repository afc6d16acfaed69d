// The AVX2 forms of the vector kernels. This file alone is compiled for AVX2
// and FMA: it includes no header with inline functions of its own (the
// linker could keep such a copy for the whole program), only the intrinsics
// and the template of the lanes' loop.
#include "core/vecmathwide.h"

#include <immintrin.h>

#include "core/vecmathlanes.h"

namespace tavo {

namespace {

template <class F>
void wide(F f, const double *x, int64_t n, double *out) {
    overlanes<4>([](const double *p) { return _mm256_loadu_pd(p); }, [](double *p, __m256d v) { _mm256_storeu_pd(p, v); },
                 [](double v) { return _mm256_set1_pd(v); }, [](__m256d v) { return _mm256_cvtsd_f64(v); }, f, x, n, out);
}

}  // namespace

void widesqrt(const double *x, int64_t n, double *out) { wide([](__m256d v) { return _mm256_sqrt_pd(v); }, x, n, out); }

bool wideinside(const double *x, int64_t n, double lo, double hi) {
    const __m256d l = _mm256_set1_pd(lo), h = _mm256_set1_pd(hi);
    // two vectors at a time, so that their comparisons overlap
    __m256d in = _mm256_castsi256_pd(_mm256_set1_epi32(-1)), in2 = in;
    int64_t k = 0;
    for (; k + 8 <= n; k += 8) {
        const __m256d a = _mm256_loadu_pd(x + k), b = _mm256_loadu_pd(x + k + 4);
        in = _mm256_and_pd(in, _mm256_and_pd(_mm256_cmp_pd(a, l, _CMP_GE_OQ), _mm256_cmp_pd(a, h, _CMP_LE_OQ)));
        in2 = _mm256_and_pd(in2, _mm256_and_pd(_mm256_cmp_pd(b, l, _CMP_GE_OQ), _mm256_cmp_pd(b, h, _CMP_LE_OQ)));
    }
    bool all = _mm256_movemask_pd(_mm256_and_pd(in, in2)) == 15;
    for (; k < n; ++k) all &= x[k] >= lo && x[k] <= hi;
    return all;
}

}  // namespace tavo
