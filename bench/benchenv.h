// Benchmark support: a workspace built once from the program's data files,
// and statements run as a do-file would run them.
#pragma once
#include <string>

#include "core/memory.h"
#include "core/output.h"
#include "core/session/cmdloop.h"
#include "core/session/startup.h"
#include "lang/instream.h"
#include "lang/parser.h"

namespace benchenv {

inline void setup() {
    static bool done = false;
    if (done) return;
    tavo::memoryinit();  // the allocator as the program sets it
    tavo::initworkspace(TAVO_BINDIR);
    tavo::environment = true;
    tavo::echodofilesw = 0;
    done = true;
}

// Runs statements (separated by "\r") as a do-file would.
inline void run(const std::string &text) {
    tavo::pushinstream(nullptr, (text + "\rABORT").c_str());
    for (;;) {
        try {
            tavo::resetstatement();
            tavo::polishparser();
        } catch (const tavo::abandonstmt &) {
            tavo::recover();
            return;
        }
    }
}

}  // namespace benchenv
