// The reduction of a balanced square matrix to upper Hessenberg form by
// Householder reflections, and the orthogonal matrix that accumulates them.
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// Reduces rows and columns low..high of the square a (isolated outside
// them as balancing leaves it: zero left of the diagonal in rows below high
// and in columns before low) to upper Hessenberg form H, the reflections'
// vectors left below its subdiagonal, and sets the all-zero z of the same
// order to the orthogonal matrix with A z = z H.
void hessred(harray *a, harray *z, int64_t low, int64_t high);

}  // namespace tavo
