// The uniform random generator: L'Ecuyer's combined generator of two Lehmer
// generators with Schrage's factorisation (P. L'Ecuyer, Efficient and portable
// combined random number generators, Comm. ACM 31 (1988) 742-749), combined by
// subtraction, no shuffle table. Period about 2.3e18.
#include "specfun/uniran.h"

#include <cstdint>
#include <cstring>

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

double uni(double seed) {
    if (seed > 0) {
        uint64_t bits;
        std::memcpy(&bits, &seed, sizeof bits);
        s1 = seedword(int32_t(uint32_t(bits >> 32)));
        s2 = seedword(int32_t(uint32_t(bits)));
    } else if (seed < 0) {
        s1 = S1START;
        s2 = S2START;
    }
    int32_t k = s1 / 53668;
    s1 = 40014 * (s1 - k * 53668) - k * 12211;
    if (s1 < 0) s1 += 2147483563;
    k = s2 / 52774;
    s2 = 40692 * (s2 - k * 52774) - k * 3791;
    if (s2 < 0) s2 += 2147483399;
    int32_t z = s1 - s2;
    if (z <= 0) z += 2147483562;
    return z * 4.656613e-10;
}

}  // namespace tavo
