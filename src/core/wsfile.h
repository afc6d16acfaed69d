// Workspace files: SAVE of named objects into a big-endian file of object
// records, and USE, which reads them back resolving name clashes.
#pragma once
#include <cstdint>
#include <cstdio>

namespace tavo {

// Reads a workspace file named by the symbol in winidx (a string's text or
// the symbol's name) from dir. Silent loads overwrite clashing names without
// asking, print nothing, and return 0 when the file cannot be opened.
int diskuse(int16_t opsym, const char *dir, int silent);
// SAVE: the operands on the operand stack (all objects when there are none)
// into the file named by the IN clause (winidx) or by the first operand.
void disksave(int16_t opsym);

}  // namespace tavo
