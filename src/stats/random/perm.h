// Random permutations and samples without replacement, random assignment to
// groups of equal size, and random points on the unit sphere, drawn from the
// one uniform stream (a nonzero seed restarts it first).
#pragma once
#include "core/memory.h"

namespace tavo {

// k rows, each m distinct numbers of 1..n in random order (m = n: a random
// permutation). m outside [1, n] and k < 1 are errors.
harray *_ranperm(double m, double n, double k, double seed);
// n subjects assigned at random to k groups of sizes floor(n/k) or
// ceil(n/k): 2 by n (subject, group), or with sorted set ceil(n/k) by k, the
// subjects of group l in column l, ascending (0 below a shorter group). n < 3
// or k < 2 is "RANDOMIZE: argument out of range".
harray *_assign(double n, double k, bool sorted, double seed);
// A random unit vector of dimension d (a whole number >= 1, else an error).
harray *_sphereran(double seed, double d);

}  // namespace tavo
