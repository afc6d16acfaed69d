// Number theory on integers held as doubles: prime factors, divisors, the
// primes up to a bound, the n-th prime, the extended greatest common divisor
// and the parity of a permutation.
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// FACTOR: column of the prime factors of n with repeats, ascending; 0 rows for
// n = 1. n must be an integer in 1..2^53-1.
harray *_primefact(double n);
// Divisors: column of all divisors of n, ascending, each once.
harray *_divisors(double n);
// PRIMES: column of the primes up to n (the column (1) for n = 1); n an
// integer in 1..2^32-1.
harray *_primes(double n);
// NPRIME: the n-th prime; n an integer in 1..2^27-1.
double nprime(double n);
// EGCD: the column (g, x, y) with g = gcd(a, b) = x*a + y*b; operands that
// are not positive 32-bit integers give the argument warning and (0, 0, 0).
harray *_egcd(double a, double b);
// PARITY: +1 or -1, the sign of the permutation that the elements of m (in
// storage order) list; they must be 1..n in some order.
double parity(const harray *m);

}  // namespace tavo
