// Scratch areas of the numeric workers: fresh blocks from the allocator
// family (large ones offered huge pages), written before they are read and
// freed when the worker ends or its statement is abandoned.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/memory.h"

namespace tavo {

struct scratchfree {
    void operator()(void *p) const { xfree(p); }
};
template <class T>
using scratch = std::unique_ptr<T[], scratchfree>;
template <class T>
scratch<T> newscratch(size_t n) {
    return scratch<T>(static_cast<T *>(xallocraw(int64_t(n ? n : 1), sizeof(T))));
}

}  // namespace tavo
