// Editing workspace objects: EDIT of a function, initial value, string, title
// or constraint set turns it back into the statement that defines it.
#pragma once
#include <cstdint>

namespace tavo {

// EDIT without FILE: writes the defining statement of the object s (0: the
// previous command line) into cmdcopy, offers it as the next input line at
// the terminal, and ends the statement quietly (code -1), which also ends
// every running do-file. Errors: "illegal EDIT argument" for a name without
// a value, "Only a FUNCTION, INITIAL, STRING, TITLE, FILE or CONSTRAINT may
// be edited" for other objects.
[[noreturn]] void funedit(int16_t s);

}  // namespace tavo
