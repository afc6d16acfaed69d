// The AVX2 forms of the tangent, sine, cosine and arctangent kernels
// (core/vectrigkernels.h) and of the exponential and logarithms
// (core/vecexplogkernels.h). Compiled for AVX2 and FMA alone, like
// vecmathwide.cpp, and called only on a processor that has them.
#include <immintrin.h>

#include "core/vecmathlanes.h"
#include "core/vecmathwide.h"
#include "core/vecexplogkernels.h"
#include "core/vectrigkernels.h"

namespace tavo {

namespace {

struct ops4 {
    using v = __m256d;
    using m = __m256d;  // all ones or all zeros in a lane (the sign bit is read)
    static v set(double c) { return _mm256_set1_pd(c); }
    static v add(v a, v b) { return _mm256_add_pd(a, b); }
    static v sub(v a, v b) { return _mm256_sub_pd(a, b); }
    static v mul(v a, v b) { return _mm256_mul_pd(a, b); }
    static v div(v a, v b) { return _mm256_div_pd(a, b); }
    static v fma(v a, v b, v c) { return _mm256_fmadd_pd(a, b, c); }
    static v fnma(v a, v b, v c) { return _mm256_fnmadd_pd(a, b, c); }
    static v fms(v a, v b, v c) { return _mm256_fmsub_pd(a, b, c); }
    static v abs(v a) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), a); }
    static v min(v a, v b) { return _mm256_min_pd(a, b); }
    static v max(v a, v b) { return _mm256_max_pd(a, b); }
    static m gt(v a, v b) { return _mm256_cmp_pd(a, b, _CMP_GT_OQ); }
    static m lt(v a, v b) { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }
    static m eq(v a, v b) { return _mm256_cmp_pd(a, b, _CMP_EQ_OQ); }
    static m andm(m a, m b) { return _mm256_and_pd(a, b); }
    static bool all(m a) { return _mm256_movemask_pd(a) == 15; }
    static __m256i i(v a) { return _mm256_castpd_si256(a); }
    static v d(__m256i a) { return _mm256_castsi256_pd(a); }
    static v bits(uint64_t u) { return d(_mm256_set1_epi64x(int64_t(u))); }
    static v iadd(v a, v b) { return d(_mm256_add_epi64(i(a), i(b))); }
    static v isub(v a, v b) { return d(_mm256_sub_epi64(i(a), i(b))); }
    static v iand(v a, v b) { return d(_mm256_and_si256(i(a), i(b))); }
    static v srl1(v a) { return d(_mm256_srli_epi64(i(a), 1)); }
    static v srl52(v a) { return d(_mm256_srli_epi64(i(a), 52)); }
    static v sll52(v a) { return d(_mm256_slli_epi64(i(a), 52)); }
    static m odd(v k) { return _mm256_castsi256_pd(_mm256_slli_epi64(_mm256_castpd_si256(k), 63)); }
    static v sel(m k, v a, v b) { return _mm256_blendv_pd(b, a, k); }
    static v quadrantsign(v k, int a) {
        const __m256i n = _mm256_add_epi64(_mm256_castpd_si256(k), _mm256_set1_epi64x(a));
        return _mm256_castsi256_pd(_mm256_and_si256(_mm256_slli_epi64(n, 62), _mm256_set1_epi64x(INT64_MIN)));
    }
    static v xorbits(v a, v s) { return _mm256_xor_pd(a, s); }
    static v xorsign(v a, v x) { return _mm256_xor_pd(a, _mm256_and_pd(x, _mm256_set1_pd(-0.0))); }
};

template <class F>
void wide(F f, const double *x, int64_t n, double *out) {
    overlanes<4>([](const double *p) { return _mm256_loadu_pd(p); }, [](double *p, __m256d v) { _mm256_storeu_pd(p, v); },
                 [](double v) { return _mm256_set1_pd(v); }, [](__m256d v) { return _mm256_cvtsd_f64(v); }, f, x, n, out);
}

// The kernel k where |x| <= TRIGBOUND, SLEEF's g in the other lanes.
template <class K, class G>
void widebounded(K k, G g, const double *x, int64_t n, double *out) {
    wide(
        [k, g](__m256d v) {
            const __m256d beyond = _mm256_cmp_pd(ops4::abs(v), _mm256_set1_pd(vectrig::TRIGBOUND), _CMP_NLE_UQ);
            const __m256d t = k(v);
            return _mm256_movemask_pd(beyond) ? _mm256_blendv_pd(t, g(v), beyond) : t;
        },
        x, n, out);
}

}  // namespace

void widesin(const double *x, int64_t n, double *out) {
    widebounded([](__m256d v) { return vectrig::sincos<ops4, false>(v); }, [](__m256d v) { return reinterpret_cast<__m256d (*)(__m256d)>(sleefkernel(VSIN, 4))(v); },
                x, n, out);
}

void widecos(const double *x, int64_t n, double *out) {
    widebounded([](__m256d v) { return vectrig::sincos<ops4, true>(v); }, [](__m256d v) { return reinterpret_cast<__m256d (*)(__m256d)>(sleefkernel(VCOS, 4))(v); },
                x, n, out);
}

void widetan(const double *x, int64_t n, double *out) {
    widebounded([](__m256d v) { return vectrig::tan<ops4>(v); }, [](__m256d v) { return reinterpret_cast<__m256d (*)(__m256d)>(sleefkernel(VTAN, 4))(v); }, x, n,
                out);
}

void wideexp(const double *x, int64_t n, double *out) {
    wide([](__m256d v) { return vecexplog::exp<ops4>(v); }, x, n, out);
}

void widelog(const double *x, int64_t n, double *out) {
    wide([](__m256d v) { return vecexplog::log<ops4>(v); }, x, n, out);
}

void widelog10(const double *x, int64_t n, double *out) {
    wide([](__m256d v) { return vecexplog::log10<ops4>(v); }, x, n, out);
}

void wideatan(const double *x, int64_t n, double *out) {
    wide([](__m256d v) { return vectrig::atan<ops4>(v); }, x, n, out);
}

}  // namespace tavo
