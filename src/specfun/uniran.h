// The uniform random generator of the whole system: L'Ecuyer's combined
// multiplicative congruential generator.
#pragma once

namespace tavo {

// A uniform number in (0, 1), never 0 or 1. seed > 0 reseeds from the bits of
// seed, seed < 0 returns to the starting state, 0 (or NaN) draws on. Every
// random built-in and every internal random consumer shares this one state.
double uni(double seed);

}  // namespace tavo
