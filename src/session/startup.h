// Start-up: finding the program's folder, allocating the workspace, loading
// TOKEN.FIL and INIT.SAV, collecting the registries, the log and the banner.
#pragma once
#include <cstdint>
#include <string>

namespace tavo {

void tavobegin(char **argv);
// Builds the workspace of a run from the token table and INIT.SAV found in
// folder (which ends in "/"), without signals, log, display or banner.
void initworkspace(const char *folder);
// Releases everything the workspace holds (a workspace built before is
// released by initworkspace).
void freeworkspace();
// Prints the symbol-table entry s with its type and value (a debugging dump).
void symtabprint(int16_t s);
// The folder of the program from argv[0] and PATH, ending in "/"; null when
// it cannot be found.
char *findtavopath(const char *argv0);
// The working folder, or "." when it cannot be known (a folder removed or
// not readable on the way up).
std::string currentdir();

}  // namespace tavo
