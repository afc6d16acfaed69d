// The AVX2 forms of the vector kernels: the tangent, sine, cosine and
// arctangent (core/vectrigkernels.h), the exponential and logarithms
// (core/vecexplogkernels.h) and the processor's square root, and the range
// test of arrays. Compiled for AVX2 and FMA alone, and called only on a
// processor that has them. It includes no header with inline functions of
// its own (the linker could keep such a copy for the whole program), only
// the intrinsics and the kernels' templates.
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
    static bool none(m a) { return _mm256_movemask_pd(a) == 0; }
    static __m256i i(v a) { return _mm256_castpd_si256(a); }
    static v d(__m256i a) { return _mm256_castsi256_pd(a); }
    static v bits(uint64_t u) { return d(_mm256_set1_epi64x(int64_t(u))); }
    static v iadd(v a, v b) { return d(_mm256_add_epi64(i(a), i(b))); }
    static v isub(v a, v b) { return d(_mm256_sub_epi64(i(a), i(b))); }
    static v iand(v a, v b) { return d(_mm256_and_si256(i(a), i(b))); }
    static v srl1(v a) { return d(_mm256_srli_epi64(i(a), 1)); }
    static v srl52(v a) { return d(_mm256_srli_epi64(i(a), 52)); }
    static v srl4(v a) { return d(_mm256_srli_epi64(i(a), 4)); }
    static v sll48(v a) { return d(_mm256_slli_epi64(i(a), 48)); }
    static v sll52(v a) { return d(_mm256_slli_epi64(i(a), 52)); }
    static v lookup16(const double *t, v k) { return _mm256_i64gather_pd(t, _mm256_and_si256(i(k), _mm256_set1_epi64x(15)), 8); }
    static m odd(v k) { return _mm256_castsi256_pd(_mm256_slli_epi64(_mm256_castpd_si256(k), 63)); }
    static v sel(m k, v a, v b) { return _mm256_blendv_pd(b, a, k); }
    static v quadrantsign(v k, int a) {
        const __m256i n = _mm256_add_epi64(_mm256_castpd_si256(k), _mm256_set1_epi64x(a));
        return _mm256_castsi256_pd(_mm256_and_si256(_mm256_slli_epi64(n, 62), _mm256_set1_epi64x(INT64_MIN)));
    }
    static v xorbits(v a, v s) { return _mm256_xor_pd(a, s); }
    static v xorsign(v a, v x) { return _mm256_xor_pd(a, _mm256_and_pd(x, _mm256_set1_pd(-0.0))); }
};

template <class F, class... Tally>
void wide(F f, const double *x, int64_t n, double *out, Tally &&...tally) {
    overlanes<4>([](const double *p) { return _mm256_loadu_pd(p); }, [](double *p, __m256d v) { _mm256_storeu_pd(p, v); },
                 [](double v) { return _mm256_set1_pd(v); }, [](__m256d v) { return _mm256_cvtsd_f64(v); }, f, x, n, out,
                 tally...);
}

// The lanes beyond TRIGBOUND or NaN.
__m256d beyondtrig(__m256d v) { return _mm256_cmp_pd(ops4::abs(v), _mm256_set1_pd(vectrig::TRIGBOUND), _CMP_NLE_UQ); }

// The kernel k where |x| <= TRIGBOUND, SLEEF's kernel of g in the other lanes.
template <vecfn G, class K>
constexpr auto bounded(K k) {
    return [k](__m256d v) {
        const __m256d beyond = beyondtrig(v);
        const __m256d t = k(v);
        return _mm256_movemask_pd(beyond)
                   ? _mm256_blendv_pd(t, reinterpret_cast<__m256d (*)(__m256d)>(sleefkernel(G, 4))(v), beyond)
                   : t;
    };
}

// Each function's kernel of one vector, with the test of its fast path
// where it has one (plainkernel): where the sine and cosine reduce every lane
// themselves, and on the exponential's and the logarithms' fast paths, every
// value is finite.
constexpr auto trigplain = [](__m256d v) { return _mm256_movemask_pd(beyondtrig(v)) == 0; };
constexpr auto logplain = [](__m256d v) { return vecexplog::allnormal<ops4>(v); };
constexpr auto sin4 = plainkernel{bounded<VSIN>([](__m256d v) { return vectrig::sincos<ops4, false>(v); }), trigplain,
                                  -vectrig::TRIGBOUND, vectrig::TRIGBOUND};
constexpr auto cos4 = plainkernel{bounded<VCOS>([](__m256d v) { return vectrig::sincos<ops4, true>(v); }), trigplain,
                                  -vectrig::TRIGBOUND, vectrig::TRIGBOUND};
constexpr auto tan4 = bounded<VTAN>([](__m256d v) { return vectrig::tan<ops4>(v); });
constexpr auto exp4 = plainkernel{[](__m256d v) { return vecexplog::exp<ops4>(v); },
                                  [](__m256d v) { return vecexplog::expplain<ops4>(v); }, -vecexplog::EXPPLAIN,
                                  vecexplog::EXPPLAIN};
constexpr auto log4 = plainkernel{[](__m256d v) { return vecexplog::log<ops4>(v); }, logplain, vecexplog::LOGPLAINLO,
                                  vecexplog::LOGPLAINHI};
constexpr auto log104 = plainkernel{[](__m256d v) { return vecexplog::log10<ops4>(v); }, logplain,
                                    vecexplog::LOGPLAINLO, vecexplog::LOGPLAINHI};
constexpr auto atan4 = [](__m256d v) { return vectrig::atan<ops4>(v); };
constexpr auto sqrt4 = [](__m256d v) { return _mm256_sqrt_pd(v); };

// f over the array with vwithin's test (core/vecmath.h).
template <class F>
bool within4(F f, const double *x, int64_t n, double *out, double lo, double hi) {
    const __m256d l = _mm256_set1_pd(lo), h = _mm256_set1_pd(hi), big = _mm256_set1_pd(__DBL_MAX__);
    __m256d in = _mm256_castsi256_pd(_mm256_set1_epi32(-1));
    const auto test = [&](__m256d v, __m256d r) {
        in = _mm256_and_pd(in, _mm256_and_pd(_mm256_and_pd(_mm256_cmp_pd(v, l, _CMP_GE_OQ), _mm256_cmp_pd(v, h, _CMP_LE_OQ)),
                                             _mm256_cmp_pd(ops4::abs(r), big, _CMP_LE_OQ)));
    };
    testedpass(f, lo, hi, [&](auto tally) { wide(f, x, n, out, tally); }, test);
    return _mm256_movemask_pd(in) == 15;
}

}  // namespace

void widesin(const double *x, int64_t n, double *out) { wide(sin4, x, n, out); }
void widecos(const double *x, int64_t n, double *out) { wide(cos4, x, n, out); }
void widetan(const double *x, int64_t n, double *out) { wide(tan4, x, n, out); }
void wideexp(const double *x, int64_t n, double *out) { wide(exp4, x, n, out); }
void widelog(const double *x, int64_t n, double *out) { wide(log4, x, n, out); }
void widelog10(const double *x, int64_t n, double *out) { wide(log104, x, n, out); }
void wideatan(const double *x, int64_t n, double *out) { wide(atan4, x, n, out); }
void widesqrt(const double *x, int64_t n, double *out) { wide(sqrt4, x, n, out); }

bool widewithin(vecfn f, const double *x, int64_t n, double *out, double lo, double hi) {
    return withkernel(
        f, [&](auto k) { return within4(k, x, n, out, lo, hi); }, exp4, log4, log104, sin4, cos4, tan4, atan4, sqrt4);
}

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
