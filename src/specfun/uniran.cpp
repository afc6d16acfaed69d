// The uniform random generator: L'Ecuyer's combined generator of two Lehmer
// generators with Schrage's factorisation (P. L'Ecuyer, Efficient and portable
// combined random number generators, Comm. ACM 31 (1988) 742-749), combined by
// subtraction, no shuffle table. Period about 2.3e18. The draws of a block
// (unidraws) are computed side by side: first each draw's state before its
// numbers (its seed's, or in a run of draws that go on with the stream each
// from the state of the draw sixteen before it by the multipliers' powers),
// then its numbers plane by plane, each state times the multiplier, the
// products reduced by m = 2^31 - c as q 2^31 + r = q c + r, in the vector
// lanes of the processor (AVX-512F, AVX2) or one at a time: exact integer
// arithmetic, so the same numbers, and the same state after, as one step at
// a time (tests/specfun/uniran_test.cpp, BlocksAreTheStream).
#include "specfun/uniran.h"

#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "core/vecmath.h"

namespace tavo {

// The state at start-up, to which a negative seed returns.
static constexpr int32_t S1START = 29438573;
static constexpr int32_t S2START = 8703987;

// The generator state: set by a seed, advanced by every draw; read by nothing
// else. Not saved in workspace files.
static int32_t s1 = S1START;
static int32_t s2 = S2START;

// Seeds reach the state through the two 32-bit words of the double as it is
// stored big-endian; the largest state word a seed may give.
static constexpr int32_t SEEDMAX = 0x7fffffaa;

// |w| in 32 bits: 0x80000000 stays itself.
static int32_t abs32(int32_t w) { return w < 0 ? int32_t(0u - uint32_t(w)) : w; }

static int32_t seedword(int32_t w) {
    int32_t s = int32_t(uint32_t(abs32(w)) ^ 0x55555555u);
    if (s == 0) s = 1;
    if (s > SEEDMAX) s = SEEDMAX;
    return s;
}

// The state that a seed sets: a positive seed from its bits, a negative one
// the start; 0 and NaN leave it.
static inline void seedstate(double seed, int32_t &a, int32_t &b) {
    if (seed > 0) {
        uint64_t bits;
        std::memcpy(&bits, &seed, sizeof bits);
        a = seedword(int32_t(uint32_t(bits >> 32)));
        b = seedword(int32_t(uint32_t(bits)));
    } else if (seed < 0) {
        a = S1START;
        b = S2START;
    }
}

unistate unisave() { return {s1, s2}; }

void uniseed(double seed) { seedstate(seed, s1, s2); }

void unirestore(unistate s) {
    s1 = s.s1;
    s2 = s.s2;
}

namespace {

constexpr uint64_t M1 = 2147483563, M2 = 2147483399;

// x mod m for x < 2^62 and m = 2^31 - c: two folds of q 2^31 + r into q c +
// r leave less than 2^31 + 2^8 c, less than 2m.
template <uint64_t M>
inline uint64_t fold(uint64_t x) {
    constexpr uint64_t C = (uint64_t(1) << 31) - M;
    x = (x & 0x7fffffff) + (x >> 31) * C;
    x = (x & 0x7fffffff) + (x >> 31) * C;
    return x >= M ? x - M : x;
}

// a^e mod m, e >= 0, by squaring.
template <uint64_t M>
uint64_t powmod(uint64_t a, int64_t e) {
    uint64_t r = 1;
    for (; e > 0; e >>= 1) {
        if (e & 1) r = fold<M>(r * a);
        a = fold<M>(a * a);
    }
    return r;
}

// The state word that a seed's 32-bit word w gives a generator of modulus M
// (seedword), as its residue in [0, M): seedword may leave a word outside
// (0x80000000 gives a negative one, and up to SEEDMAX lies above M2), which
// Schrage's step takes to the same next state as the residue. In 64-bit
// selects only, so that a loop over seeds runs in vector lanes.
template <uint64_t M>
inline uint64_t seedresidue(uint64_t w) {
    const uint64_t a = w & 0x80000000 ? (0x100000000 - w) & 0xffffffff : w;
    const uint64_t x = a ^ 0x55555555;
    int64_t v = x & 0x80000000 ? int64_t(x) - 0x100000000 : int64_t(x);
    v = v == 0 ? 1 : v > SEEDMAX ? SEEDMAX : v;
    return uint64_t(v < 0 ? v + int64_t(M) : v >= int64_t(M) ? v - int64_t(M) : v);
}

// A state word as its residue.
template <uint64_t M>
inline uint64_t residue(int32_t w) {
    return uint64_t(w < 0 ? int64_t(w) + int64_t(M) : int64_t(w) >= int64_t(M) ? int64_t(w) - int64_t(M) : int64_t(w));
}

// The number of the states x of the first generator and y of the second.
inline double combined(uint64_t x, uint64_t y) {
    const int32_t z = int32_t(x) - int32_t(y);
    return (z <= 0 ? z + 2147483562 : z) * 4.656613e-10;
}

// The next state of the first generator from x < M1 (or of the second),
// by the small multiplier: one fold leaves less than 2^31 + 2^24, less
// than 2m.
template <uint64_t M, uint64_t A>
inline uint64_t next(uint64_t x) {
    constexpr uint64_t C = (uint64_t(1) << 31) - M;
    x *= A;
    x = (x & 0x7fffffff) + (x >> 31) * C;
    return x >= M ? x - M : x;
}

// One step of both generators from the states x and y (the one place that
// names their multipliers for a single step).
inline void advance(uint64_t &x, uint64_t &y) {
    x = next<M1, 40014>(x);
    y = next<M2, 40692>(y);
}

}  // namespace

// One step of both generators, and the number of the new state: a state
// word outside [0, m) (seedstate may leave one) steps as its residue.
static inline double step(int32_t &a, int32_t &b) {
    uint64_t x = residue<M1>(a), y = residue<M2>(b);
    advance(x, y);
    a = int32_t(x);
    b = int32_t(y);
    return combined(x, y);
}

double uni(double seed) {
    seedstate(seed, s1, s2);
    return step(s1, s2);
}

namespace {

// The array operations of the blocks, one after another (the baseline set):
// out[i] = x[i] mult mod M (out may be x + a few places on, each element
// written before it is read again); and the per numbers of each of m draws
// from its state before them, x0[q] and y0[q], into the planes of u (n
// draws), with the states after them into x0 and y0.
struct plainops {
    template <uint64_t M>
    static void mulmod(const uint64_t *x, uint64_t mult, int64_t n, uint64_t *out) {
        for (int64_t i = 0; i < n; ++i) out[i] = fold<M>(x[i] * mult);
    }
    static void planes(uint64_t *x0, uint64_t *y0, int64_t m, int per, int64_t n, double *u) {
        for (int64_t q = 0; q < m; ++q) {
            uint64_t x = x0[q], y = y0[q];
            for (int j = 0; j < per; ++j) {
                advance(x, y);
                u[j * n + q] = combined(x, y);
            }
            x0[q] = x;
            y0[q] = y;
        }
    }
};

// The same four lanes at a time (AVX2): the products by the 32-bit
// multiplication of the lanes' low halves, and each number's integer turned
// into a double by placing it in the significand of 2^52.
struct wideops {
    static constexpr int L = 4;
    using V = __m256i;
    __attribute__((target("avx2"))) static V splat(uint64_t v) { return _mm256_set1_epi64x(int64_t(v)); }
    // x mult mod M for products below 2^62 (two folds) or, small, below 2^47
    template <uint64_t M, bool SMALL>
    __attribute__((target("avx2"), always_inline)) static inline V mod(V x, V mult) {
        const V low = splat(0x7fffffff), c = splat((uint64_t(1) << 31) - M);
        V p = _mm256_mul_epu32(x, mult);
        p = _mm256_add_epi64(_mm256_and_si256(p, low), _mm256_mul_epu32(_mm256_srli_epi64(p, 31), c));
        if (!SMALL) p = _mm256_add_epi64(_mm256_and_si256(p, low), _mm256_mul_epu32(_mm256_srli_epi64(p, 31), c));
        return _mm256_sub_epi64(p, _mm256_and_si256(_mm256_cmpgt_epi64(p, splat(M - 1)), splat(M)));
    }
    template <uint64_t M>
    __attribute__((target("avx2"), noinline)) static void mulmod(const uint64_t *x, uint64_t mult, int64_t n, uint64_t *out) {
        const V a = splat(mult);
        int64_t i = 0;
        for (; i + L <= n; i += L)
            _mm256_storeu_si256(reinterpret_cast<V *>(out + i),
                                mod<M, false>(_mm256_loadu_si256(reinterpret_cast<const V *>(x + i)), a));
        for (; i < n; ++i) out[i] = fold<M>(x[i] * mult);
    }
    __attribute__((target("avx2"))) static void planes(uint64_t *x0, uint64_t *y0, int64_t m, int per, int64_t n,
                                                       double *u) {
        const V a = splat(40014), b = splat(40692), zero = _mm256_setzero_si256(), wrap = splat(2147483562);
        const V two52 = splat(0x4330000000000000);
        const __m256d off = _mm256_set1_pd(0x1p52), scale = _mm256_set1_pd(4.656613e-10);
        int64_t q = 0;
        for (; q + L <= m; q += L) {
            V x = _mm256_loadu_si256(reinterpret_cast<const V *>(x0 + q));
            V y = _mm256_loadu_si256(reinterpret_cast<const V *>(y0 + q));
            for (int j = 0; j < per; ++j) {
                x = mod<M1, true>(x, a);
                y = mod<M2, true>(y, b);
                V z = _mm256_sub_epi64(x, y);
                z = _mm256_add_epi64(z, _mm256_andnot_si256(_mm256_cmpgt_epi64(z, zero), wrap));
                const __m256d d = _mm256_sub_pd(_mm256_castsi256_pd(_mm256_or_si256(z, two52)), off);
                _mm256_storeu_pd(u + j * n + q, _mm256_mul_pd(d, scale));
            }
            _mm256_storeu_si256(reinterpret_cast<V *>(x0 + q), x);
            _mm256_storeu_si256(reinterpret_cast<V *>(y0 + q), y);
        }
        plainops::planes(x0 + q, y0 + q, m - q, per, n, u + q);
    }
};

// The same eight lanes at a time (AVX-512F), the comparisons as masks. (GCC
// 12 takes the undefined pass-through operand of its own AVX-512 intrinsics,
// inlined into a function of that target alone, for an uninitialized use.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
struct x8ops {
    static constexpr int L = 8;
    using V = __m512i;
    __attribute__((target("avx512f"))) static V splat(uint64_t v) { return _mm512_set1_epi64(int64_t(v)); }
    template <uint64_t M, bool SMALL>
    __attribute__((target("avx512f"), always_inline)) static inline V mod(V x, V mult) {
        const V low = splat(0x7fffffff), c = splat((uint64_t(1) << 31) - M);
        V p = _mm512_mul_epu32(x, mult);
        p = _mm512_add_epi64(_mm512_and_si512(p, low), _mm512_mul_epu32(_mm512_srli_epi64(p, 31), c));
        if (!SMALL) p = _mm512_add_epi64(_mm512_and_si512(p, low), _mm512_mul_epu32(_mm512_srli_epi64(p, 31), c));
        return _mm512_mask_sub_epi64(p, _mm512_cmpgt_epu64_mask(p, splat(M - 1)), p, splat(M));
    }
    template <uint64_t M>
    __attribute__((target("avx512f"), noinline)) static void mulmod(const uint64_t *x, uint64_t mult, int64_t n, uint64_t *out) {
        const V a = splat(mult);
        int64_t i = 0;
        for (; i + L <= n; i += L) _mm512_storeu_si512(out + i, mod<M, false>(_mm512_loadu_si512(x + i), a));
        for (; i < n; ++i) out[i] = fold<M>(x[i] * mult);
    }
    __attribute__((target("avx512f"))) static void planes(uint64_t *x0, uint64_t *y0, int64_t m, int per, int64_t n,
                                                          double *u) {
        const V a = splat(40014), b = splat(40692), zero = _mm512_setzero_si512(), wrap = splat(2147483562);
        const V two52 = splat(0x4330000000000000);
        const __m512d off = _mm512_set1_pd(0x1p52), scale = _mm512_set1_pd(4.656613e-10);
        int64_t q = 0;
        for (; q + L <= m; q += L) {
            V x = _mm512_loadu_si512(x0 + q), y = _mm512_loadu_si512(y0 + q);
            for (int j = 0; j < per; ++j) {
                x = mod<M1, true>(x, a);
                y = mod<M2, true>(y, b);
                V z = _mm512_sub_epi64(x, y);
                z = _mm512_mask_add_epi64(z, _mm512_cmple_epi64_mask(z, zero), z, wrap);
                const __m512d d = _mm512_sub_pd(_mm512_castsi512_pd(_mm512_or_si512(z, two52)), off);
                _mm512_storeu_pd(u + j * n + q, _mm512_mul_pd(d, scale));
            }
            _mm512_storeu_si512(x0 + q, x);
            _mm512_storeu_si512(y0 + q, y);
        }
        wideops::planes(x0 + q, y0 + q, m - q, per, n, u + q);
    }
};
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// Whether a seed restarts the stream.
inline bool restarts(double seed) { return seed > 0 || seed < 0; }

// The seeds of draws k, k + 1, ... up to lim (exclusive) that restart the
// stream (want true) or go on with it (want false): the first draw from k
// whose seed does not, or lim. Looks at SCANCHUNK seeds at a time, without a
// branch among them, where they all do.
constexpr int64_t SCANCHUNK = 16;
inline int64_t scan(const double *seeds, int64_t stride, int64_t k, int64_t lim, bool want) {
    while (k + SCANCHUNK <= lim) {
        bool all = true;
        for (int64_t i = 0; i < SCANCHUNK; ++i) all &= restarts(seeds[(k + i) * stride]) == want;
        if (!all) break;
        k += SCANCHUNK;
    }
    while (k < lim && restarts(seeds[k * stride]) == want) ++k;
    return k;
}

// The draws of a stage; the lanes of a run: its draws' first states come
// each from the one RUNLANES places before it, by the multipliers'
// (per RUNLANES)-th powers, so that the lanes' products overlap.
constexpr int64_t DRAWSTAGE = 128;
constexpr int64_t RUNLANES = 16;

// The first states of the last RUNLANES draws of per numbers of the last
// run drawn, and the state after it: set by draws, read by draws. Where a
// run starts from that state with draws of as many numbers, its first lanes
// come from these (the generator is invertible: the state fixes those
// before it), so that a run drawn stage by stage, or block by block, steps
// through its first draws one by one only once.
struct runcarry {
    int per;
    uint64_t a, b;
    uint64_t x[RUNLANES], y[RUNLANES];
};
runcarry carried = {0, 0, 0, {}, {}};

// (clang may leave the seeds' loop below scalar where GCC vectorizes it, and
// says so as a warning: the values are the same either way)
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wpass-failed"
#endif
template <class Ops>
[[gnu::always_inline]] inline void draws(const double *seeds, int64_t stride, int64_t n, int per, double *u) {
    uint64_t x0[DRAWSTAGE], y0[DRAWSTAGE];
    uint64_t a = residue<M1>(s1), b = residue<M2>(s2);
    // the multipliers' powers that take a draw's state to that of the draw
    // RUNLANES on
    const uint64_t qa = powmod<M1>(40014, per * RUNLANES), qb = powmod<M2>(40692, per * RUNLANES);
    for (int64_t k = 0; k < n;) {
        const int64_t lim = std::min(n, k + DRAWSTAGE);
        // draws that each restart the stream, the next one restarting it too
        int64_t j = scan(seeds, stride, k, lim, true);
        if (j > k && j < n && !restarts(seeds[j * stride])) --j;
        int64_t m = j - k;
        if (m > 0) {
            carried.per = 0;
            // (every seed here is positive or negative, neither 0 nor NaN:
            // positive where its bits are as a signed integer), the bits
            // read as such
            using bitsof = uint64_t __attribute__((may_alias));
            const bitsof *seedbits = reinterpret_cast<const bitsof *>(seeds);
#pragma omp simd
            for (int64_t q = 0; q < m; ++q) {
                const uint64_t bits = seedbits[(k + q) * stride];
                const bool positive = int64_t(bits) > 0;
                x0[q] = positive ? seedresidue<M1>(bits >> 32) : uint64_t(S1START);
                y0[q] = positive ? seedresidue<M2>(bits & 0xffffffff) : uint64_t(S2START);
            }
        } else {
            // a run: draw k and the draws after it that go on with the
            // stream, up to a stage of them; the first RUNLANES step by step
            // where the run starts, from the last stage's where it goes on
            j = scan(seeds, stride, k + 1, lim, false);
            m = j - k;
            int64_t q = 0;
            if (carried.per == per && carried.a == a && carried.b == b && !restarts(seeds[k * stride])) {
                Ops::template mulmod<M1>(carried.x, qa, RUNLANES, x0);
                Ops::template mulmod<M2>(carried.y, qb, RUNLANES, y0);
                q = RUNLANES;
            } else {
                int32_t sa = int32_t(a), sb = int32_t(b);
                seedstate(seeds[k * stride], sa, sb);
                x0[0] = residue<M1>(sa);
                y0[0] = residue<M2>(sb);
                for (q = 1; q < m && q < RUNLANES; ++q) {
                    uint64_t x = x0[q - 1], y = y0[q - 1];
                    for (int i = 0; i < per; ++i) advance(x, y);
                    x0[q] = x;
                    y0[q] = y;
                }
            }
            if (m > q) {
                Ops::template mulmod<M1>(x0 + q - RUNLANES, qa, m - q, x0 + q);
                Ops::template mulmod<M2>(y0 + q - RUNLANES, qb, m - q, y0 + q);
            }
            if (m >= RUNLANES) {
                carried.per = per;
                std::memcpy(carried.x, x0 + m - RUNLANES, sizeof carried.x);
                std::memcpy(carried.y, y0 + m - RUNLANES, sizeof carried.y);
            }
        }
        Ops::planes(x0, y0, m, per, n, u + k);
        a = x0[m - 1];
        b = y0[m - 1];
        if (m < RUNLANES) carried.per = 0;
        carried.a = a;
        carried.b = b;
        k = j;
    }
    s1 = int32_t(a);
    s2 = int32_t(b);
}
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

using drawsfn = void (*)(const double *, int64_t, int64_t, int, double *);

// draws in each form, compiled for its instruction set throughout (the
// loops over seeds too).
__attribute__((target("avx512f"))) void draws8(const double *seeds, int64_t stride, int64_t n, int per, double *u) {
    draws<x8ops>(seeds, stride, n, per, u);
}
__attribute__((target("avx2"))) void draws4(const double *seeds, int64_t stride, int64_t n, int per, double *u) {
    draws<wideops>(seeds, stride, n, per, u);
}
void draws2(const double *seeds, int64_t stride, int64_t n, int per, double *u) {
    draws<plainops>(seeds, stride, n, per, u);
}

}  // namespace

void uniskip(int64_t m) {
    s1 = int32_t(fold<M1>(residue<M1>(s1) * powmod<M1>(40014, m)));
    s2 = int32_t(fold<M2>(residue<M2>(s2) * powmod<M2>(40692, m)));
}

void unidrawslanes(int lanes, const double *seeds, int64_t stride, int64_t n, int per, double *u) {
    (lanes == 8 ? draws8 : lanes == 4 ? draws4 : draws2)(seeds, stride, n, per, u);
}

void unidraws(const double *seeds, int64_t stride, int64_t n, int per, double *u) {
    static const drawsfn form = cpu().avx512f ? draws8 : cpu().avx2 ? draws4 : draws2;
    form(seeds, stride, n, per, u);
}

}  // namespace tavo
