// Statement processor: runs one reduced operator by its process case, taking
// its operands from the operand stack and leaving its result there.
#pragma once
#include <cstdint>

namespace tavo {

extern int16_t opsym;  // the operator being processed

void process();

}  // namespace tavo
