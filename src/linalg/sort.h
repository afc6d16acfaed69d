// The row sort of the system (stable, in place, on one column or on all
// columns, either direction) and the rank order built on it.
#pragma once
#include <bit>
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// Sorts the rows of m in place and returns m. col 1..cols sorts on that
// column, 0 on all columns lexicographically (column 1 first); dir +1
// ascending, -1 descending. Stable in both directions: rows with equal keys
// keep their input order. Rows move as wholes. -0 and +0 are equal keys; a
// key that is not a number follows every number in either direction. The
// caller guarantees 0 <= col <= cols. Uses scratch areas of at most 16
// bytes per row for a matrix of one column, else 24 bytes per row and a
// buffer of the matrix's size; not re-entrant (the radix histograms are shared). They are
// all allocated before m is written: when one cannot be had, the error
// leaves m as it was (the caller still owns it).
harray *sort(harray *m, int32_t col, int16_t dir);
// A new matrix holding the rows of m in the order sort gives; m is unchanged.
harray *sortedcopy(const harray *m, int32_t col, int16_t dir);

// Order key of a double for an unsigned comparison: ascending (dir > 0) or
// descending (dir < 0) numeric order, -0 equal to +0, a NaN above all.
inline uint64_t sortkey(double x, int dir) {
    if (x != x) return UINT64_MAX;
    if (x == 0.0) x = 0.0;
    const uint64_t b = std::bit_cast<uint64_t>(x);
    const uint64_t u = (b >> 63) ? ~b : (b | 0x8000000000000000ULL);
    return dir < 0 ? ~u : u;
}

// Rank order: the rows of m sorted ascending on the last column, each
// followed by the rank of that value; ties (exact equality) get the mean of
// the ranks they span. r-by-(c+1).
harray *_rankorder(const harray *m);

}  // namespace tavo
