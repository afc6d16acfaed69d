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
// and the same state after, as n * per calls of uni, computed side by side
// over the draws in the vector lanes of the processor.
void unidraws(const double *seeds, int64_t stride, int64_t n, int per, double *u);

// The generator's state, for the block draws that put the stream back where
// a block began when the block is taken again one draw at a time
// (stats/random/blocks.cpp).
struct unistate {
    int32_t s1, s2;
};
unistate unisave();
void unirestore(unistate s);
// The state that the seed gives uni's next number (a positive seed from its
// bits, a negative one the start; 0 and NaN leave it), without drawing.
void uniseed(double seed);
// The state m numbers on (m >= 0), as m calls of uni(0) leave it, by powers
// of the multipliers: a block that drew ahead goes back to where its draws
// ended.
void uniskip(int64_t m);

// unidraws in the form of the given lanes, 8 (AVX-512F), 4 (AVX2) or 2 (the
// baseline set), for the tests of each form: every form gives the same
// numbers.
void unidrawslanes(int lanes, const double *seeds, int64_t stride, int64_t n, int per, double *u);

}  // namespace tavo
