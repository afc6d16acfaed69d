// The AVX-512 forms of the tangent, sine, cosine and arctangent kernels
// (core/vectrigkernels.h) and of the exponential and logarithms
// (core/vecexplogkernels.h). Compiled for AVX-512F and FMA alone, like
// vecmath512.cpp, and called only on a processor that has them.
#include <immintrin.h>

#include "core/vecmathlanes.h"
#include "core/vecmathwide.h"
#include "core/vecexplogkernels.h"
#include "core/vectrigkernels.h"

namespace tavo {

namespace {

struct ops8 {
    using v = __m512d;
    using m = __mmask8;
    static v set(double c) { return _mm512_set1_pd(c); }
    static v add(v a, v b) { return _mm512_add_pd(a, b); }
    static v sub(v a, v b) { return _mm512_sub_pd(a, b); }
    static v mul(v a, v b) { return _mm512_mul_pd(a, b); }
    static v div(v a, v b) { return _mm512_div_pd(a, b); }
    static v fma(v a, v b, v c) { return _mm512_fmadd_pd(a, b, c); }
    static v fnma(v a, v b, v c) { return _mm512_fnmadd_pd(a, b, c); }
    static v fms(v a, v b, v c) { return _mm512_fmsub_pd(a, b, c); }
    static v abs(v a) { return _mm512_abs_pd(a); }
    // (the masked form: GCC 12 warns on the plain one's undefined source)
    static v min(v a, v b) { return _mm512_maskz_min_pd(0xFF, a, b); }
    static v max(v a, v b) { return _mm512_maskz_max_pd(0xFF, a, b); }
    static m gt(v a, v b) { return _mm512_cmp_pd_mask(a, b, _CMP_GT_OQ); }
    static m lt(v a, v b) { return _mm512_cmp_pd_mask(a, b, _CMP_LT_OQ); }
    static m eq(v a, v b) { return _mm512_cmp_pd_mask(a, b, _CMP_EQ_OQ); }
    static m andm(m a, m b) { return m(a & b); }
    static bool all(m a) { return a == 0xFF; }
    static __m512i i(v a) { return _mm512_castpd_si512(a); }
    static v d(__m512i a) { return _mm512_castsi512_pd(a); }
    static v bits(uint64_t u) { return d(_mm512_set1_epi64(int64_t(u))); }
    static v iadd(v a, v b) { return d(_mm512_add_epi64(i(a), i(b))); }
    static v isub(v a, v b) { return d(_mm512_sub_epi64(i(a), i(b))); }
    static v iand(v a, v b) { return d(_mm512_and_si512(i(a), i(b))); }
    static v srl1(v a) { return d(_mm512_maskz_srli_epi64(0xFF, i(a), 1)); }
    static v srl52(v a) { return d(_mm512_maskz_srli_epi64(0xFF, i(a), 52)); }
    static v sll52(v a) { return d(_mm512_maskz_slli_epi64(0xFF, i(a), 52)); }
    static m odd(v k) { return _mm512_test_epi64_mask(_mm512_castpd_si512(k), _mm512_set1_epi64(1)); }
    static v sel(m k, v a, v b) { return _mm512_mask_blend_pd(k, b, a); }
    static v quadrantsign(v k, int a) {
        const __m512i n = _mm512_add_epi64(_mm512_castpd_si512(k), _mm512_set1_epi64(a));
        return _mm512_castsi512_pd(_mm512_and_si512(_mm512_maskz_slli_epi64(0xFF, n, 62), _mm512_set1_epi64(INT64_MIN)));
    }
    static v xorbits(v a, v s) { return _mm512_castsi512_pd(_mm512_xor_si512(_mm512_castpd_si512(a), _mm512_castpd_si512(s))); }
    static v xorsign(v a, v x) {
        const __m512i sign = _mm512_and_si512(_mm512_castpd_si512(x), _mm512_set1_epi64(INT64_MIN));
        return _mm512_castsi512_pd(_mm512_xor_si512(_mm512_castpd_si512(a), sign));
    }
};

template <class F>
void x8(F f, const double *x, int64_t n, double *out) {
    overlanes<8>([](const double *p) { return _mm512_loadu_pd(p); }, [](double *p, __m512d v) { _mm512_storeu_pd(p, v); },
                 [](double v) { return _mm512_set1_pd(v); }, [](__m512d v) { return _mm512_cvtsd_f64(v); }, f, x, n, out);
}

// The kernel k where |x| <= TRIGBOUND, SLEEF's g in the other lanes.
template <class K, class G>
void x8bounded(K k, G g, const double *x, int64_t n, double *out) {
    x8(
        [k, g](__m512d v) {
            const __mmask8 beyond = _mm512_cmp_pd_mask(_mm512_abs_pd(v), _mm512_set1_pd(vectrig::TRIGBOUND), _CMP_NLE_UQ);
            const __m512d t = k(v);
            return beyond ? _mm512_mask_blend_pd(beyond, t, g(v)) : t;
        },
        x, n, out);
}

}  // namespace

void x8sin(const double *x, int64_t n, double *out) {
    x8bounded([](__m512d v) { return vectrig::sincos<ops8, false>(v); }, [](__m512d v) { return reinterpret_cast<__m512d (*)(__m512d)>(sleefkernel(VSIN, 8))(v); },
              x, n, out);
}

void x8cos(const double *x, int64_t n, double *out) {
    x8bounded([](__m512d v) { return vectrig::sincos<ops8, true>(v); }, [](__m512d v) { return reinterpret_cast<__m512d (*)(__m512d)>(sleefkernel(VCOS, 8))(v); },
              x, n, out);
}

void x8tan(const double *x, int64_t n, double *out) {
    x8bounded([](__m512d v) { return vectrig::tan<ops8>(v); }, [](__m512d v) { return reinterpret_cast<__m512d (*)(__m512d)>(sleefkernel(VTAN, 8))(v); }, x, n,
              out);
}

void x8exp(const double *x, int64_t n, double *out) {
    x8([](__m512d v) { return vecexplog::exp<ops8>(v); }, x, n, out);
}

void x8log(const double *x, int64_t n, double *out) {
    x8([](__m512d v) { return vecexplog::log<ops8>(v); }, x, n, out);
}

void x8log10(const double *x, int64_t n, double *out) {
    x8([](__m512d v) { return vecexplog::log10<ops8>(v); }, x, n, out);
}

void x8atan(const double *x, int64_t n, double *out) {
    x8([](__m512d v) { return vectrig::atan<ops8>(v); }, x, n, out);
}

}  // namespace tavo
