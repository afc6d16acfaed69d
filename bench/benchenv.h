// Benchmark support: a workspace built once from the program's data files,
// and statements run as a do-file would run them.
#pragma once
#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/memory.h"
#include "core/output.h"
#include "session/cmdloop.h"
#include "session/startup.h"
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

// PLOT of the current window into the file NAME (under $TAVO_BENCH_DIR, else
// /tmp) by the plot device DEVICE, once an iteration; the file's size is the
// counter "bytes", and ITEMS items are counted an iteration.
inline void plotfile(benchmark::State &state, const char *device, const char *name, int64_t items) {
    const char *dir = std::getenv("TAVO_BENCH_DIR");
    std::string path = std::string(dir ? dir : "/tmp") + "/" + name;
    run(std::string("PLOTDEV = \"") + device + "\"");
    for (auto _ : state) {
        std::remove(path.c_str());
        run("PLOT IN \"" + path + "\"");
    }
    struct stat st;
    state.counters["bytes"] = stat(path.c_str(), &st) == 0 ? double(st.st_size) : 0;
    state.SetItemsProcessed(state.iterations() * items);
}

}  // namespace benchenv
