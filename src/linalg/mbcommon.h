// Helpers shared by the matrix built-ins (sorting, structural, statistical,
// moving-window, number-theory, entropy and transform workers and wrappers).
#pragma once
#include <cstdint>
#include <memory>

#include "core/memory.h"

namespace tavo {

// Element k (1-based, storage order) of a matrix record.
inline double &hk(harray *m, int64_t k) { return hslots(m)[k]; }
inline double hk(const harray *m, int64_t k) { return hslots(m)[k]; }

// Element (i, j) with cyclic reuse of a smaller matrix in both directions
// (indices 1-based, at least 1); a matrix without elements reads 0.
inline double cyclicel(const harray *m, int64_t i, int64_t j) {
    if (m->rows <= 0 || m->cols <= 0) return 0.0;
    return hel(m, (i - 1) % m->rows + 1, (j - 1) % m->cols + 1);
}

// Integers from operand values, truncated toward zero and held to the range
// of the type (a value that is not a number gives 0).
int32_t trunc32(double x);
int16_t trunc16(double x);

// Polls the keyboard in long loops; after Q the statement is abandoned with
// "<name> INTERRUPTED BY Q".
void mbpoll(const char *name);

}  // namespace tavo
