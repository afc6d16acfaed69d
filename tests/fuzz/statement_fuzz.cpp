// Fuzz target of the statement path: one line of statements through the
// tokenizer, the parser and the processor, in a fresh workspace, each
// abandonment caught and recovered from as the command loop does.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzzenv.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    tavofuzz::setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string text(reinterpret_cast<const char *>(data), size);
    // a NUL ends the line buffer; the rest would never be read
    if (text.find('\0') != std::string::npos) return -1;
    tavofuzz::freshworkspace(true);
    tavofuzz::runstatements(text);
    return 0;
}
