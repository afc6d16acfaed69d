// Assignment: the "=" of an assignment statement for every kind of target,
// with submatrix assignment that grows matrices and the settings that take
// effect at once.
#pragma once
#include <cstdint>

namespace tavo {

void assignop(int16_t right, int16_t left);

}  // namespace tavo
