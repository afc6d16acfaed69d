// The uniform random generator of the whole system: L'Ecuyer's combined
// multiplicative congruential generator.
#pragma once
#include <cstdint>

namespace tavo {

// A uniform number in (0, 1), never 0 or 1. seed > 0 reseeds from the bits of
// seed, seed < 0 returns to the starting state, 0 (or NaN) draws on. Every
// random built-in and every internal random consumer shares this one state.
double uni(double seed);

// The uniform numbers of n draws of `per` numbers each (per >= 1), the first
// number of draw k taking the seed seeds[k * stride] as uni takes it, in
// planes: u[j * n + k] is the (j + 1)-th number of draw k. The same numbers,
// and the same state after, as n * per calls of uni, but not one after
// another: a draw whose seed restarts the stream, followed by one that does
// too, takes its numbers from its seed's state times powers of the
// multipliers, side by side with the draws around it, and a run of draws
// that go on with the stream is computed eight numbers at a time (each
// eight places on from the last, by the multipliers' eighth powers).
void unidraws(const double *seeds, int64_t stride, int64_t n, int per, double *u);

// The generator's state, for the block draws that put the stream back where
// a block began when the block is taken again one draw at a time
// (stats/random/blocks.cpp).
struct unistate {
    int32_t s1, s2;
};
unistate unisave();
void unirestore(unistate s);

// unidraws in the form of the given lanes, 8 (AVX-512F), 4 (AVX2) or 2 (the
// baseline set), for the tests of each form: every form gives the same
// numbers.
void unidrawslanes(int lanes, const double *seeds, int64_t stride, int64_t n, int per, double *u);

}  // namespace tavo
