// Fuzz target of the data-file reader: READ of the bytes with the default
// shape and with a shape of its own, and READON through the file in steps
// until its end.
#include <cstddef>
#include <cstdint>

#include "fuzzenv.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    tavofuzz::setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    tavofuzz::freshworkspace(false);
    tavofuzz::writefile("F.dat", data, size);
    tavofuzz::runstatements(
        "A = READ(F); B = READ(F, 3, 4); C = READ(\"F.dat\", 2); TYPE A, B, C;"
        " D = READON(F, 2, 3); E = READON(F, 2, 3); G = READON(F, 0, 3); H = READON(F, 1000); TYPE D, E, G, H;"
        " K = READON(F, 1, 2); L = READON(F, -1)");
    return 0;
}
