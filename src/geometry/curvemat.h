// Curve matrices: drawable matrices of many polylines, cut by separator rows.
// Row 1 is a separator; every later row whose x equals row 1's x is one too;
// a separator's y is a parameter of the polyline that follows it. A matrix
// without any polyline has 0 rows.
#pragma once
#include <cstdint>

#include "core/memory.h"
#include "core/symtab.h"

namespace tavo {

// The marker x of the separator rows of most producers: the largest double.
inline double curvemarker() { return MAXPOSV; }

// Writes row r of m as a separator row (marker, parameter), the columns
// past 2 zero.
inline void putseparator(harray *m, int64_t r, double marker, double parameter) {
    hel(m, r, 1) = marker;
    hel(m, r, 2) = parameter;
    for (int32_t c = 3; c <= m->cols; ++c) hel(m, r, c) = 0;
}

// Whether row r of a curve matrix is a separator row (row 1 always is).
inline bool isseparator(const harray *m, int64_t r) { return hel(m, r, 1) == hel(m, 1, 1); }

}  // namespace tavo
