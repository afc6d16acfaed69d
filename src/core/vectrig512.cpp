// The AVX-512 forms of the vector kernels: the tangent, sine, cosine and
// arctangent (core/vectrigkernels.h), the exponential and logarithms
// (core/vecexplogkernels.h) and the processor's square root, and the range
// test of arrays. Compiled for AVX-512F and FMA alone, and called only on a
// processor that has them. Like vectrigwide.cpp it includes no header with
// inline functions of its own (the linker could keep such a copy for the
// whole program), only the intrinsics and the kernels' templates.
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
    static bool none(m a) { return a == 0; }
    static __m512i i(v a) { return _mm512_castpd_si512(a); }
    static v d(__m512i a) { return _mm512_castsi512_pd(a); }
    static v bits(uint64_t u) { return d(_mm512_set1_epi64(int64_t(u))); }
    static v iadd(v a, v b) { return d(_mm512_add_epi64(i(a), i(b))); }
    static v isub(v a, v b) { return d(_mm512_sub_epi64(i(a), i(b))); }
    static v iand(v a, v b) { return d(_mm512_and_si512(i(a), i(b))); }
    static v srl1(v a) { return d(_mm512_maskz_srli_epi64(0xFF, i(a), 1)); }
    static v srl52(v a) { return d(_mm512_maskz_srli_epi64(0xFF, i(a), 52)); }
    static v srl4(v a) { return d(_mm512_maskz_srli_epi64(0xFF, i(a), 4)); }
    static v sll48(v a) { return d(_mm512_maskz_slli_epi64(0xFF, i(a), 48)); }
    static v sll52(v a) { return d(_mm512_maskz_slli_epi64(0xFF, i(a), 52)); }
    // the table's two halves, indexed by the lowest four bits of each lane
    static v lookup16(const double *t, v k) { return _mm512_permutex2var_pd(_mm512_load_pd(t), i(k), _mm512_load_pd(t + 8)); }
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

template <class F, class... Tally>
void x8(F f, const double *x, int64_t n, double *out, Tally &&...tally) {
    overlanes<8>([](const double *p) { return _mm512_loadu_pd(p); }, [](double *p, __m512d v) { _mm512_storeu_pd(p, v); },
                 [](double v) { return _mm512_set1_pd(v); }, [](__m512d v) { return _mm512_cvtsd_f64(v); }, f, x, n, out,
                 tally...);
}

// The lanes beyond TRIGBOUND or NaN.
__mmask8 beyondtrig(__m512d v) {
    return _mm512_cmp_pd_mask(_mm512_abs_pd(v), _mm512_set1_pd(vectrig::TRIGBOUND), _CMP_NLE_UQ);
}

// The kernel k where |x| <= TRIGBOUND, SLEEF's kernel of g in the other lanes.
template <vecfn G, class K>
constexpr auto bounded(K k) {
    return [k](__m512d v) {
        const __mmask8 beyond = beyondtrig(v);
        const __m512d t = k(v);
        return beyond ? _mm512_mask_blend_pd(beyond, t, reinterpret_cast<__m512d (*)(__m512d)>(sleefkernel(G, 8))(v)) : t;
    };
}

// Each function's kernel of one vector, with the test of its fast path
// where it has one (plainkernel): where the sine and cosine reduce every lane
// themselves, and on the exponential's and the logarithms' fast paths, every
// value is finite.
constexpr auto trigplain = [](__m512d v) { return beyondtrig(v) == 0; };
constexpr auto logplain = [](__m512d v) { return vecexplog::allnormal<ops8>(v); };
constexpr auto sin8 = plainkernel{bounded<VSIN>([](__m512d v) { return vectrig::sincos<ops8, false>(v); }), trigplain,
                                  -vectrig::TRIGBOUND, vectrig::TRIGBOUND};
constexpr auto cos8 = plainkernel{bounded<VCOS>([](__m512d v) { return vectrig::sincos<ops8, true>(v); }), trigplain,
                                  -vectrig::TRIGBOUND, vectrig::TRIGBOUND};
constexpr auto tan8 = bounded<VTAN>([](__m512d v) { return vectrig::tan<ops8>(v); });
constexpr auto exp8 = plainkernel{[](__m512d v) { return vecexplog::exp<ops8>(v); },
                                  [](__m512d v) { return vecexplog::expplain<ops8>(v); }, -vecexplog::EXPPLAIN,
                                  vecexplog::EXPPLAIN};
constexpr auto log8 = plainkernel{[](__m512d v) { return vecexplog::log<ops8>(v); }, logplain, vecexplog::LOGPLAINLO,
                                  vecexplog::LOGPLAINHI};
constexpr auto log108 = plainkernel{[](__m512d v) { return vecexplog::log10<ops8>(v); }, logplain,
                                    vecexplog::LOGPLAINLO, vecexplog::LOGPLAINHI};
constexpr auto atan8 = [](__m512d v) { return vectrig::atan<ops8>(v); };
constexpr auto sqrt8 = [](__m512d v) { return _mm512_maskz_sqrt_pd(0xFF, v); };

// f over the array with vwithin's test (core/vecmath.h).
template <class F>
bool within8(F f, const double *x, int64_t n, double *out, double lo, double hi) {
    const __m512d l = _mm512_set1_pd(lo), h = _mm512_set1_pd(hi), big = _mm512_set1_pd(__DBL_MAX__);
    __mmask8 in = 0xFF;
    const auto test = [&](__m512d v, __m512d r) {
        in &= _mm512_mask_cmp_pd_mask(_mm512_mask_cmp_pd_mask(_mm512_cmp_pd_mask(v, l, _CMP_GE_OQ), v, h, _CMP_LE_OQ),
                                      _mm512_abs_pd(r), big, _CMP_LE_OQ);
    };
    testedpass(f, lo, hi, [&](auto tally) { x8(f, x, n, out, tally); }, test);
    return in == 0xFF;
}

}  // namespace

void x8sin(const double *x, int64_t n, double *out) { x8(sin8, x, n, out); }
void x8cos(const double *x, int64_t n, double *out) { x8(cos8, x, n, out); }
void x8tan(const double *x, int64_t n, double *out) { x8(tan8, x, n, out); }
void x8exp(const double *x, int64_t n, double *out) { x8(exp8, x, n, out); }
void x8log(const double *x, int64_t n, double *out) { x8(log8, x, n, out); }
void x8log10(const double *x, int64_t n, double *out) { x8(log108, x, n, out); }
void x8atan(const double *x, int64_t n, double *out) { x8(atan8, x, n, out); }
void x8sqrt(const double *x, int64_t n, double *out) { x8(sqrt8, x, n, out); }

bool x8within(vecfn f, const double *x, int64_t n, double *out, double lo, double hi) {
    return withkernel(
        f, [&](auto k) { return within8(k, x, n, out, lo, hi); }, exp8, log8, log108, sin8, cos8, tan8, atan8, sqrt8);
}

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
