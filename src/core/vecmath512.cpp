// The AVX-512 forms of the vector kernels. This file alone is compiled for
// AVX-512F: like vecmathwide.cpp it includes no header with inline functions
// of its own (the linker could keep such a copy for the whole program), only
// the intrinsics and the template of the lanes' loop.
#include "core/vecmathwide.h"

#include <immintrin.h>

#include "core/vecmathlanes.h"

namespace tavo {

namespace {

template <class F>
void x8(F f, const double *x, int64_t n, double *out) {
    overlanes<8>([](const double *p) { return _mm512_loadu_pd(p); }, [](double *p, __m512d v) { _mm512_storeu_pd(p, v); },
                 [](double v) { return _mm512_set1_pd(v); }, [](__m512d v) { return _mm512_cvtsd_f64(v); }, f, x, n, out);
}

}  // namespace

void x8sqrt(const double *x, int64_t n, double *out) { x8([](__m512d v) { return _mm512_maskz_sqrt_pd(0xFF, v); }, x, n, out); }

bool x8inside(const double *x, int64_t n, double lo, double hi) {
    const __m512d l = _mm512_set1_pd(lo), h = _mm512_set1_pd(hi);
    // two vectors at a time, so that their comparisons overlap
    __mmask8 in = 0xFF, in2 = 0xFF;
    int64_t k = 0;
    for (; k + 16 <= n; k += 16) {
        const __m512d a = _mm512_loadu_pd(x + k), b = _mm512_loadu_pd(x + k + 8);
        in &= _mm512_mask_cmp_pd_mask(_mm512_cmp_pd_mask(a, l, _CMP_GE_OQ), a, h, _CMP_LE_OQ);
        in2 &= _mm512_mask_cmp_pd_mask(_mm512_cmp_pd_mask(b, l, _CMP_GE_OQ), b, h, _CMP_LE_OQ);
    }
    bool all = (in & in2) == 0xFF;
    for (; k < n; ++k) all &= x[k] >= lo && x[k] <= hi;
    return all;
}

}  // namespace tavo
