// TRAZIO memory, fatal errors and list links.
#include "trazio/raster/jxmem.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "trazio/raster/stacks.h"

namespace trazio {

jxerrorcall errorcall = nullptr;  // set by DERROR, read by jxerrorJx
int64_t jxfailallocJx = 0;        // test hook, set by tests only

jxerrorcall DERROR(jxerrorcall routine) {
    errorcall = routine;
    return routine;
}

// Whatever the library had changed for the duration of a drawing operation
// (the cursor, the clip window, a pushed transform) is put back by the guards
// of those operations while the installed routine's exception unwinds them.
void jxerrorJx(const char *message) {
    if (errorcall) {
        errorcall(message);
    } else {
        std::printf("TRAZIO ERROR: %s", message);
    }
    std::fflush(stdout);
    std::exit(1);
}

void jxerrorfJx(const char *format, ...) {
    va_list ap;
    va_start(ap, format);
    va_list aq;
    va_copy(aq, ap);
    int len = std::vsnprintf(nullptr, 0, format, aq);
    va_end(aq);
    std::string text(len > 0 ? size_t(len) : 0, '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, ap);
    va_end(ap);
    jxerrorJx(text.c_str());
}

// The byte count of count elements of size bytes, or -1 when it is negative
// or does not fit in a size_t.
static int64_t blockbytes(int64_t count, int64_t size) {
    if (count < 0 || size < 0) return -1;
    if (size != 0 && count > INT64_MAX / size) return -1;
    return count * size;
}

static bool failnow() {
    if (jxfailallocJx <= 0) return false;
    return --jxfailallocJx == 0;
}

static void *allocate(int64_t count, int64_t size, const char *message) {
    int64_t bytes = blockbytes(count, size);
    void *p = (bytes < 0 || failnow()) ? nullptr : std::malloc(bytes > 0 ? size_t(bytes) : 1);
    if (!p) jxerrorJx(message);
    return p;
}

static void *reallocate(void *block, int64_t count, int64_t size) {
    int64_t bytes = blockbytes(count, size);
    void *p = (bytes < 0 || failnow()) ? nullptr : std::realloc(block, bytes > 0 ? size_t(bytes) : 1);
    if (!p) jxerrorJx("jxrealloc: out of available memory\n");
    return p;
}

void *jxallocJx(int64_t count, int64_t size) { return allocate(count, size, "jxalloc: out of available memory\n"); }
void *jxbigallocJx(int64_t count, int64_t size) {
    return allocate(count, size, "jxbigalloc: out of available memory\n");
}
void *jxreallocJx(void *block, int64_t count, int64_t size) { return reallocate(block, count, size); }
void *jxbigreallocJx(void *block, int64_t count, int64_t size) { return reallocate(block, count, size); }
void jxfree(void *block) { std::free(block); }
void jxbigfree(void *block) { std::free(block); }

// A list element as the list routines see it: its first two pointers.
struct listlinks {
    listlinks *next, *prev;
};

void **LinkBeforeJx(void **list, void *element) {
    auto *e = static_cast<listlinks *>(element);
    if (!e) return list;
    auto *first = static_cast<listlinks *>(*list);
    if (!first) {
        e->next = e->prev = nullptr;
    } else {
        e->prev = first->prev;
        e->next = first;
        if (e->prev) e->prev->next = e;
        first->prev = e;
    }
    *list = e;
    return list;
}

void **UnLinkJx(void **list, void *element) {
    auto *e = static_cast<listlinks *>(element);
    if (!e) return list;
    if (e->next) e->next->prev = e->prev;
    if (e->prev) e->prev->next = e->next;
    if (*list == e) *list = e->next;
    return list;
}

void freestackJx(void *head, int16_t linkoffset) {
    auto *node = static_cast<char *>(head);
    while (node) {
        char *next;
        std::memcpy(&next, node + linkoffset, sizeof next);
        jxfree(node);
        node = next;
    }
}

}  // namespace trazio
