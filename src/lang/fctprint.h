// Printing definitions: a FUNCTION or INITIAL turned back into the text of
// the statement that defines it.
#pragma once
#include <cstdint>
#include <string>

namespace tavo {

// Writes the definition of s into buf (size bytes, NUL included); an over-long
// text ends with the marker "[TOO BIG!]". Returns 0.
int fcttype(int16_t s, char *buf, int16_t size);
// The whole definition text without any length limit, constants at full
// round-trip precision (for SAVE).
std::string fcttext(int16_t s);

}  // namespace tavo
