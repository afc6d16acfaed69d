// Assignment: the "=" of an assignment statement for every kind of target,
// with submatrix assignment that grows matrices and the settings that take
// effect at once.
#pragma once
#include <cstdint>

namespace tavo {

void assignop(int16_t right, int16_t left);
// Refuses a target that no right side can be assigned to (a built-in's
// name), as the parser reads the "=" of an assignment: the right side is not
// worked out first.
void refusetarget(int16_t left);

}  // namespace tavo
