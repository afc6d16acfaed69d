// The packed distance vector of n objects and its two producers, DISTS and
// CDISTS. Every reader of such a vector (linkage, COPHEN, NLM, MST) indexes
// it through findi and finds n through packedobjects.
//
// Layout: one column of n(n-1)/2 elements; the pair (i, j), i < j, grouped by
// the larger object j = 2, 3, ..., n and within a group by i = 1, ..., j-1:
// (1,2), (1,3), (2,3), (1,4), (2,4), (3,4), (1,5), ...  The pair (i, j) is
// element (j-1)(j-2)/2 + i. (SciPy's condensed matrix groups by the smaller
// object instead: (1,2), (1,3), ..., (1,n), (2,3), ...)
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// The element of the pair of objects i and j (1-based, i != j, in either
// order): (b-1)(b-2)/2 + a with a = min(i, j), b = max(i, j). 64-bit, so that
// the index of every pair of a vector a matrix can hold is exact.
constexpr int64_t findi(int64_t i, int64_t j) {
    const int64_t a = i < j ? i : j, b = i < j ? j : i;
    return (b - 1) * (b - 2) / 2 + a;
}

// The number of objects of a packed vector of m elements: the largest n with
// n(n-1)/2 <= m (m = 0 gives 1, m = 1 and 2 give 2). A vector longer than
// n(n-1)/2 has unused elements at its end, which no reader touches. This is
// int((sqrt(8m + 1) + 1)/2) in exact arithmetic; computed in integers it stays
// exact for every m, where that formula with 0.0001 added before the
// truncation named one object too many for m = n(n-1)/2 - 1 beyond 10,000
// objects, and its readers then read past the vector.
int64_t packedobjects(int64_t m);

// DISTS: the packed vector of the Minkowski distances of order p between the
// rows of x (0 < p <= 10: (sum |x(i,k) - x(j,k)|^p)^(1/p); p > 10: the
// largest |x(i,k) - x(j,k)|). p <= 0 is the error "DISTS: norm must be
// positive".
harray *_distances(const harray *x, double p);
// CDISTS: the packed vector of the upper triangle of the square matrix d
// (d(i, j) for i < j); any other shape is the range error of "CDISTS".
harray *_cdists(const harray *d);

}  // namespace tavo
