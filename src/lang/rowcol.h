// ROW and COL selection: whole rows or columns of a matrix by an index
// vector, as a new matrix or as a submatrix reference.
#pragma once
#include <cstdint>

namespace tavo {

void rowcolop(int16_t top, int16_t second);

}  // namespace tavo
