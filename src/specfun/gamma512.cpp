// The eight-lane form of gamma over an array (specfun/gammalanes.h). This
// file alone is compiled for AVX-512F, without fused multiply-adds: it
// includes no header with inline functions of its own, only the intrinsics,
// the lookup of SLEEF's kernels and the templates of the lanes' loops.
// Method and accuracy are those of gamma (specfun/gamma.cpp): this form gives
// the same bits as GAMMA itself and as each of its own one-value calls, with
// the same warnings (tests/specfun/blocks_test.cpp,
// BlocksTest.GammaGivesTheSameBitsInEveryForm: 3000 points from -181 to 181
// and 3000 from 0 to 20, with the poles, NaN and the infinities; run where
// the processor has the instruction set).
#include <immintrin.h>

#include "core/vecmathlanes.h"
#include "specfun/gammalanes.h"

namespace tavo {

namespace {

struct x8ops {
    using V = gammavec<8>;
    template <class M>
    static uint32_t bits(M m) {
        return _mm512_test_epi64_mask(__m512i(m), __m512i(m));
    }
    static V compress(V v, uint32_t b) { return V(_mm512_maskz_compress_pd(__mmask8(b), __m512d(v))); }
    static V expand(V v, uint32_t b) { return V(_mm512_maskz_expand_pd(__mmask8(b), __m512d(v))); }
    static V log(V v) { return V(reinterpret_cast<__m512d (*)(__m512d)>(sleefkernel(VLOG, 8))(__m512d(v))); }
    static V exp(V v) { return V(reinterpret_cast<__m512d (*)(__m512d)>(sleefkernel(VEXP, 8))(__m512d(v))); }
};

}  // namespace

void gammax8(const gammaseries &c, const double *x, int64_t n, double *out) { gammalanes<8, x8ops>(c, x, n, out); }

}  // namespace tavo
