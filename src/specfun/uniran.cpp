// The uniform random generator: L'Ecuyer's combined generator of two Lehmer
// generators with Schrage's factorisation (P. L'Ecuyer, Efficient and portable
// combined random number generators, Comm. ACM 31 (1988) 742-749), combined by
// subtraction, no shuffle table. Period about 2.3e18. The draws of a block
// (unidraws) run eight streams side by side, each stepping eight places at a
// time by a^8 mod m, the product reduced by m = 2^31 - c as q 2^31 + r = q c
// + r: exact integer arithmetic, so the same numbers as one step at a time
// (tests/specfun/uniran_test.cpp, BlocksAreTheStream).
#include "specfun/uniran.h"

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

// One step of both generators (Schrage), and the number of the new state.
static inline double step(int32_t &a, int32_t &b) {
    int32_t k = a / 53668;
    a = 40014 * (a - k * 53668) - k * 12211;
    if (a < 0) a += 2147483563;
    k = b / 52774;
    b = 40692 * (b - k * 52774) - k * 3791;
    if (b < 0) b += 2147483399;
    int32_t z = a - b;
    if (z <= 0) z += 2147483562;
    return z * 4.656613e-10;
}

double uni(double seed) {
    seedstate(seed, s1, s2);
    return step(s1, s2);
}

unistate unisave() { return {s1, s2}; }

void unirestore(unistate s) {
    s1 = s.s1;
    s2 = s.s2;
}

namespace {

constexpr uint64_t M1 = 2147483563, M2 = 2147483399;

// x mod m for x < 2^62 and m = 2^31 - c: two folds of q 2^31 + r into q c +
// r leave less than 2^31 + 2^8 c, less than 2m.
template <uint64_t M>
inline uint32_t fold(uint64_t x) {
    constexpr uint64_t C = (uint64_t(1) << 31) - M;
    x = (x & 0x7fffffff) + (x >> 31) * C;
    x = (x & 0x7fffffff) + (x >> 31) * C;
    return uint32_t(x - (M & (uint64_t(0) - uint64_t(x >= M))));
}

// The number of the two states x and y.
inline double combined(uint32_t x, uint32_t y) {
    const int32_t z = int32_t(x) - int32_t(y);
    return (z + (2147483562 & -int32_t(z <= 0))) * 4.656613e-10;
}

// a^e mod m.
constexpr uint64_t powmod(uint64_t a, int e, uint64_t m) {
    uint64_t r = 1;
    for (int k = 0; k < e; ++k) r = r * a % m;
    return r;
}

// The lanes of a run: eight streams, each eight places on from the last.
constexpr int RUNLANES = 8;
constexpr uint64_t A1STRIDE = powmod(40014, RUNLANES, M1), A2STRIDE = powmod(40692, RUNLANES, M2);
// Runs shorter than this go one step at a time.
constexpr int64_t SHORTRUN = 2 * RUNLANES;

// The next n numbers of the stream whose state is (a, b), and the state after
// them.
[[gnu::always_inline]] inline void run(int32_t &a, int32_t &b, int64_t n, double *u) {
    if (n < SHORTRUN) {
        for (int64_t k = 0; k < n; ++k) u[k] = step(a, b);
        return;
    }
    uint32_t x[RUNLANES], y[RUNLANES];
    for (int l = 0; l < RUNLANES; ++l) {
        u[l] = step(a, b);
        x[l] = uint32_t(a);
        y[l] = uint32_t(b);
    }
    int64_t k = RUNLANES;
    for (; k + RUNLANES <= n; k += RUNLANES) {
#pragma omp simd
        for (int l = 0; l < RUNLANES; ++l) {
            x[l] = fold<M1>(uint64_t(x[l]) * A1STRIDE);
            y[l] = fold<M2>(uint64_t(y[l]) * A2STRIDE);
            u[k + l] = combined(x[l], y[l]);
        }
    }
    a = int32_t(x[RUNLANES - 1]);
    b = int32_t(y[RUNLANES - 1]);
    for (; k < n; ++k) u[k] = step(a, b);
}

// Whether a seed restarts the stream.
inline bool restarts(double seed) { return seed > 0 || seed < 0; }

// A draw whose seed restarts the stream and whose successor's seed does too
// stands alone: its numbers are the places 1 to per after its seed's state,
// each the state times a power of the multiplier, so that the draws of a
// stretch of such draws are computed side by side. Up to this many numbers
// a draw; the draws of a stage, alone or in runs.
constexpr int POWERSMAX = 16;
constexpr int64_t DRAWSTAGE = 128;

// The numbers of the draws [k, j) (at most DRAWSTAGE), each standing alone,
// into the planes of u (n draws); the state after the last.
[[gnu::always_inline]] inline void alone(const double *seeds, int64_t stride, int64_t k, int64_t j, int64_t n, int per,
                                         const uint64_t *pa, const uint64_t *pb, double *u, int32_t &a, int32_t &b) {
    uint32_t x0[DRAWSTAGE], y0[DRAWSTAGE];
    const int64_t m = j - k;
#pragma omp simd
    for (int64_t q = 0; q < m; ++q) {
        const double seed = seeds[(k + q) * stride];
        uint64_t bits;
        std::memcpy(&bits, &seed, sizeof bits);
        x0[q] = uint32_t(seed > 0 ? seedword(int32_t(uint32_t(bits >> 32))) : S1START);
        y0[q] = uint32_t(seed > 0 ? seedword(int32_t(uint32_t(bits))) : S2START);
    }
    for (int i = 0; i < per; ++i) {
        const uint64_t ma = pa[i], mb = pb[i];
        double *ui = u + i * n + k;
#pragma omp simd
        for (int64_t q = 0; q < m; ++q) {
            ui[q] = combined(fold<M1>(x0[q] * ma), fold<M2>(y0[q] * mb));
        }
    }
    a = int32_t(fold<M1>(x0[m - 1] * pa[per - 1]));
    b = int32_t(fold<M2>(y0[m - 1] * pb[per - 1]));
}

[[gnu::always_inline]] inline void draws(const double *seeds, int64_t stride, int64_t n, int per, double *u) {
    uint64_t pa[POWERSMAX], pb[POWERSMAX];
    for (int i = 0; i < per && i < POWERSMAX; ++i) {
        pa[i] = i ? pa[i - 1] * 40014 % M1 : 40014;
        pb[i] = i ? pb[i - 1] * 40692 % M2 : 40692;
    }
    double t[DRAWSTAGE];
    int32_t a = s1, b = s2;
    for (int64_t k = 0; k < n;) {
        int64_t j = k;
        if (per <= POWERSMAX)
            while (j < n && j - k < DRAWSTAGE && restarts(seeds[j * stride]) &&
                   (j + 1 == n || restarts(seeds[(j + 1) * stride])))
                ++j;
        if (j > k) {
            alone(seeds, stride, k, j, n, per, pa, pb, u, a, b);
            k = j;
            continue;
        }
        // a run: draw k and the draws after it that go on with the stream,
        // a stage of numbers at a time, spread over the planes
        seedstate(seeds[k * stride], a, b);
        for (j = k + 1; j < n && !restarts(seeds[j * stride]);) ++j;
        for (int64_t first = k * per, end = j * per; first < end; first += DRAWSTAGE) {
            const int64_t m = std::min(DRAWSTAGE, end - first);
            run(a, b, m, t);
            for (int64_t q = 0; q < m; ++q) u[(first + q) % per * n + (first + q) / per] = t[q];
        }
        k = j;
    }
    s1 = a;
    s2 = b;
}

using drawsfn = void (*)(const double *, int64_t, int64_t, int, double *);

__attribute__((target("avx512f"))) void draws8(const double *seeds, int64_t stride, int64_t n, int per, double *u) {
    draws(seeds, stride, n, per, u);
}
__attribute__((target("avx2"))) void draws4(const double *seeds, int64_t stride, int64_t n, int per, double *u) {
    draws(seeds, stride, n, per, u);
}
void draws2(const double *seeds, int64_t stride, int64_t n, int per, double *u) { draws(seeds, stride, n, per, u); }

}  // namespace

void unidrawslanes(int lanes, const double *seeds, int64_t stride, int64_t n, int per, double *u) {
    (lanes == 8 ? draws8 : lanes == 4 ? draws4 : draws2)(seeds, stride, n, per, u);
}

void unidraws(const double *seeds, int64_t stride, int64_t n, int per, double *u) {
    static const drawsfn form = cpu().avx512f ? draws8 : cpu().avx2 ? draws4 : draws2;
    form(seeds, stride, n, per, u);
}

}  // namespace tavo
