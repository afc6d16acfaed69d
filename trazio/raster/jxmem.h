// TRAZIO memory and fatal errors: the allocation routines that never return
// null, the one fatal-error exit, and list links.
#pragma once
#include <cstdint>
#include <memory>

#include "trazio/raster/jxtypes.h"

namespace trazio {

// The routine that receives every fatal library message (DERROR); null: none.
using jxerrorcall = void (*)(const char *message);
extern jxerrorcall errorcall;

// Installs the routine that receives fatal library messages (null removes
// it) and returns its argument.
jxerrorcall DERROR(jxerrorcall routine);

// The fatal library error. The message goes to the installed routine, which
// normally abandons the caller's work by throwing; without one it is printed
// as "TRAZIO ERROR: %s". When control comes back the program ends with status 1.
[[noreturn]] void jxerrorJx(const char *message);
// jxerrorJx with a message formatted from a pattern.
[[noreturn]] void jxerrorfJx(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Blocks of count times size bytes, not cleared. A failure (also a size that
// does not fit in memory, or a negative count) is the fatal error
// "jxalloc: out of available memory\n" (jxbigalloc: for jxbigallocJx). A
// request of 0 bytes gives a valid block.
void *jxallocJx(int64_t count, int64_t size);
void *jxbigallocJx(int64_t count, int64_t size);
// Resizes a block keeping its contents; failure: "jxrealloc: out of available memory\n".
void *jxreallocJx(void *block, int64_t count, int64_t size);
void *jxbigreallocJx(void *block, int64_t count, int64_t size);
// Frees a block; a null block is ignored.
void jxfree(void *block);
void jxbigfree(void *block);

// Typed allocation of count elements through jxallocJx.
template <typename T>
T *jxnew(int64_t count) {
    return static_cast<T *>(jxallocJx(count, sizeof(T)));
}

// Owns a block of the library's allocation until it is released, so that a
// fatal error's exception frees it on its way out.
struct jxfreer {
    void operator()(void *block) const { jxfree(block); }
};
template <typename T>
using jxptr = std::unique_ptr<T, jxfreer>;

// Test hook: when positive, the Nth following allocation fails as if memory
// were exhausted. 0 disables it.
extern int64_t jxfailallocJx;

// Doubly linked lists whose elements begin with two pointers (next, previous).
// LinkBeforeJx puts the element in front of the one the list pointer
// designates and makes the list pointer designate it; UnLinkJx takes the
// element out (its own links are left as they were). Both return list.
void **LinkBeforeJx(void **list, void *element);
void **UnLinkJx(void **list, void *element);

}  // namespace trazio
