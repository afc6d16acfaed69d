// Token table loader: reads TOKEN.FIL, entering keywords, built-ins and
// initial settings, and filling the parser's class and process-case tables.
#pragma once

namespace tavo {

// Loads TOKEN.FIL from the program's folder; ends the program with status 1
// when the file is missing, empty or bad.
void symtabinit();
// Loads a token file from a path; returns false (with the message printed)
// on failure instead of ending the program. Used by symtabinit and tests.
bool loadtokenfile(const char *path);

}  // namespace tavo
