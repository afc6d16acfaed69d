// Fuzz target of the workspace-file reader: USE of the bytes as a workspace
// file (a name already in use is answered with the default, from standard
// input), then TYPE of every object.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzzenv.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    tavofuzz::setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    tavofuzz::freshworkspace(false);
    tavofuzz::writefile("F.SAV", data, size);
    tavofuzz::runstatements("USE \"F\"");
    tavofuzz::runstatements(tavofuzz::typeeverything());
    return 0;
}
