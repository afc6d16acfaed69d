// The benchmarks' random numbers: a fixed 32-bit linear congruential
// generator that the peer scripts repeat in Python, x = 1664525 x +
// 1013904223 mod 2^32, u = x / 2^32.
#pragma once
#include <cstdint>

struct lcg {
    uint32_t x;
    // The next uniform number in [0, 1).
    double next() {
        x = 1664525u * x + 1013904223u;
        return double(x) / 4294967296.0;
    }
};
