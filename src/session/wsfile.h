// Workspace files: SAVE of named objects into a big-endian file of object
// records, and USE, which reads them back resolving name clashes.
#pragma once
#include <cstdint>
#include <cstdio>

namespace tavo {

// Reads a workspace file named by the symbol in winidx (a string's text or
// the symbol's name) from dir. Silent loads overwrite clashing names without
// asking, print nothing, and return 0 when the file cannot be opened.
// A damaged file ends the USE with an error; the objects read before stay.
int diskuse(int16_t opsym, const char *dir, int silent);
// SAVE: the operands on the operand stack (all objects when there are none)
// into the file named by the IN clause (winidx) or by the first operand.
// The file is written only after every object has been turned into bytes, so
// that an error leaves an existing file as it was.
void disksave(int16_t opsym);
// The recovery of a statement abandoned while a SAVE wrote its file (an
// interrupt's "top level"): says that the old file is kept, or that none was
// made; the temporary is gone with the statement.
void saveabandoned();

// One object record of entry s; false (nothing written) for objects that are
// not saved (temporaries, built-ins, curves outside their window).
bool saveobj(FILE *f, int16_t s);
}  // namespace tavo
