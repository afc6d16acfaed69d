// The safe point of long loops (the clustering workers, the survival tests): a pending
// interrupt or terminate, and Q typed at the keyboard, are acted on once
// enough work has been done since the last look.
#pragma once
#include <cstdint>

#include "core/exitsig.h"
#include "linalg/mbcommon.h"

namespace tavo {

// Work units (an element or a distance each, about a multiply-add) between
// looks: a few milliseconds.
constexpr int64_t POLLWORK = int64_t(1) << 22;

struct workpoll {
    const char *name;  // the built-in's name, for "NAME INTERRUPTED BY Q"
    int64_t done = 0;
    void add(int64_t work) {
        if ((done += work) < POLLWORK) return;
        done = 0;
        tavopollflags();
        mbpoll(name);
    }
};

}  // namespace tavo
