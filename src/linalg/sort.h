// The row sort of the system (stable, in place, on one column or on all
// columns, either direction) and the rank order built on it.
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// Sorts the rows of m in place and returns m. col 1..cols sorts on that
// column, 0 on all columns lexicographically (column 1 first); dir +1
// ascending, -1 descending. Stable in both directions: rows with equal keys
// keep their input order. Rows move as wholes. -0 and +0 are equal keys; a
// key that is not a number follows every number in either direction. The
// caller guarantees 0 <= col <= cols. Re-entrant; uses scratch memory of
// about (16 + 8*cols) bytes per row.
harray *sort(harray *m, int32_t col, int16_t dir);

// Order key of a double for an unsigned comparison: ascending (dir > 0) or
// descending (dir < 0) numeric order, -0 equal to +0, a NaN above all.
uint64_t sortkey(double x, int dir);

// Rank order: the rows of m sorted ascending on the last column, each
// followed by the rank of that value; ties (exact equality) get the mean of
// the ranks they span. r-by-(c+1).
harray *_rankorder(const harray *m);

}  // namespace tavo
