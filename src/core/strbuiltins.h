// String built-ins: the binary string operators and the string-valued
// built-in functions.
#pragma once
#include <cstdint>
#include <cstddef>

namespace tavo {

size_t strlenTAVO(const char *s);
int stringck(int16_t s);
// Applies a string operator; pushes the result's index on the operand stack.
void strops(int16_t op, int16_t a, int16_t b);

}  // namespace tavo
