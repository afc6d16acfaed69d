// The four-lane form of gamma over an array (specfun/gammalanes.h). This
// file alone is compiled for AVX2, without fused multiply-adds: it includes
// no header with inline functions of its own, only the intrinsics, the
// lookup of SLEEF's kernels and the templates of the lanes' loops.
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

// For each mask of four lanes, the permutation of the vector's eight 32-bit
// halves that packs the lanes set (compress) or spreads the first lanes to
// the lanes set (expand), and the lanes set as a mask.
struct lanetables {
    int32_t compress[16][8], expand[16][8];
    int64_t set[16][4];
};
constexpr lanetables makelanetables() {
    lanetables t{};
    for (int b = 0; b < 16; ++b) {
        int n = 0;
        for (int i = 0; i < 4; ++i) {
            t.set[b][i] = b >> i & 1 ? -1 : 0;
            if (b >> i & 1) {
                t.compress[b][2 * n] = 2 * i;
                t.compress[b][2 * n + 1] = 2 * i + 1;
                t.expand[b][2 * i] = 2 * n;
                t.expand[b][2 * i + 1] = 2 * n + 1;
                ++n;
            }
        }
    }
    return t;
}
constexpr lanetables LANES = makelanetables();

struct x4ops {
    using V = gammavec<4>;
    template <class M>
    static uint32_t bits(M m) { return uint32_t(_mm256_movemask_pd(__m256d(m))); }
    static V compress(V v, uint32_t b) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(LANES.compress[b]));
        return V(_mm256_castps_pd(_mm256_permutevar8x32_ps(_mm256_castpd_ps(__m256d(v)), p)));
    }
    static V expand(V v, uint32_t b) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(LANES.expand[b]));
        const __m256d set = _mm256_loadu_pd(reinterpret_cast<const double *>(LANES.set[b]));
        return V(_mm256_and_pd(_mm256_castps_pd(_mm256_permutevar8x32_ps(_mm256_castpd_ps(__m256d(v)), p)), set));
    }
    static V log(V v) { return V(reinterpret_cast<__m256d (*)(__m256d)>(sleefkernel(VLOG, 4))(__m256d(v))); }
    static V exp(V v) { return V(reinterpret_cast<__m256d (*)(__m256d)>(sleefkernel(VEXP, 4))(__m256d(v))); }
};

}  // namespace

void gammax4(const gammaseries &c, const double *x, int64_t n, double *out) { gammalanes<4, x4ops>(c, x, n, out); }

}  // namespace tavo
