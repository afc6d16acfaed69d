// Memory routines and the matrix record: the one allocator family of the system
// (zero-filled, 1-based vectors) and the harray record with its operations.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace tavo {

// The matrix record: a 32-bit row count and a 32-bit column count in slot 0,
// followed by rows*cols doubles, row by row, 1-based (element (i, j) is slot
// (i-1)*cols + j). One block, zero-filled unless made by allocharrayraw; owned
// by exactly one holder.
struct harray {
    int32_t rows;
    int32_t cols;
};
static_assert(std::is_trivially_copyable_v<harray>);
static_assert(sizeof(harray) == 8);

// Slot k (1..rows*cols) of a matrix record; slot 0 is the header.
inline double *hslots(harray *m) { return reinterpret_cast<double *>(m); }
inline const double *hslots(const harray *m) { return reinterpret_cast<const double *>(m); }
inline int64_t hcount(const harray *m) { return int64_t(m->rows) * m->cols; }
inline double &hel(harray *m, int64_t i, int64_t j) { return hslots(m)[(i - 1) * m->cols + j]; }
inline double hel(const harray *m, int64_t i, int64_t j) { return hslots(m)[(i - 1) * m->cols + j]; }

// Largest element count that xalloc accepts (2^30 - 1).
constexpr int64_t XALLOCMAX = 1073741823;
// Largest row or column count that a matrix record holds (its 32-bit counts);
// an empty matrix is bound by it, not by XALLOCMAX.
constexpr int64_t HDIMMAX = 2147483647;

// Zero-filled allocation of count elements of size bytes. A negative count
// asks for a quiet allocation of -count elements, which returns null on any
// failure; otherwise failures are errors that abandon the statement.
void *xalloc(int64_t count, unsigned size);
// The same without the zero fill, for a buffer that is written before it is
// read (a result filled element by element, the scratch area of a sort).
void *xallocraw(int64_t count, unsigned size);
// A zero-filled table of bytes in a mapping of its own, as a large block has
// (freed by xfree): for a table of some hundred KB whose every page is
// written at once, which a huge page then backs in one fault instead of one
// fault per page. Null where large blocks are not made or the system has no
// memory.
void *xallocpages(size_t bytes);
double *allocdbl(int64_t n);
int32_t *allocint32(int64_t n);
int16_t *allocint16(int64_t n);
char *allocchar(int64_t n);
double *allocd(int64_t n);      // n+1 doubles, 1-based
int16_t *alloci(int64_t n);     // n+1 int16, 1-based
char *StrAlloc(int64_t n);      // n+1 bytes, quiet: null on failure
// A matrix record of rows by cols zeros; a count below 0 or above HDIMMAX, or
// more than XALLOCMAX elements, is the error "Too many elements requested in
// 'xalloc()'".
harray *allocharray(int64_t rows, int64_t cols);
// A matrix record whose elements are not initialised: for a result that the
// caller fills completely before anyone reads it.
harray *allocharrayraw(int64_t rows, int64_t cols);
// The shape check of allocharray on its own, for work sized by a matrix's
// shape before the matrix is made (HISTO's buckets).
void checkhshape(int64_t rows, int64_t cols);
// A row or column count given as a number (already truncated): the count, or
// the error of allocharray when it is not a count a record can hold (NaN too).
int64_t hdimension(double n);

// A block of BIGBLOCK bytes or more has a mapping of its own that starts on
// a huge page (HUGEPAGE) and is offered to the kernel for transparent huge
// pages: its first touch costs one fault per 2 MB instead of one per 4 KB
// page. Up to LARGELIVEMAX of them live at once (beyond, blocks come from the
// heap, their whole huge pages offered likewise), and up to LARGEKEPTMAX
// freed ones of KEPTBYTES in all are kept to serve later requests of about
// their size. A build with the address sanitizer (GCC's or clang's) takes
// every block from the C library, so that its checks see overruns and its
// leak check sees the pointers that blocks hold.
constexpr size_t HUGEPAGE = size_t(2) << 20;
constexpr size_t BIGBLOCK = size_t(4) << 20;
#if defined(__SANITIZE_ADDRESS__)
#define TAVO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVO_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(TAVO_ADDRESS_SANITIZER)
constexpr bool LARGEBLOCKS = false;
#else
constexpr bool LARGEBLOCKS = true;
#endif
constexpr int LARGELIVEMAX = 4096;
constexpr int LARGEKEPTMAX = 8;
constexpr size_t KEPTBYTES = size_t(512) << 20;
// The large blocks live and kept, and the bytes kept, for tests; and the
// release of every kept one.
struct largecounts {
    int live, kept;
    size_t keptbytes;
};
largecounts largeblockcounts();
void largeblocksclear();

// Sets the C library's allocation policy once at start-up (tavobegin): blocks
// below BIGBLOCK come from the heap, and freed ones are kept for the next
// statement instead of being returned to the system at once.
void memoryinit();

void xfree(void *p);
void xxfarfree(void *p);
char *StrFree(char *p);  // frees p when not null; returns null
// Resizes a block keeping its contents; on failure null when quiet, else an error.
void *xxrealloc(void *p, size_t bytes, int quiet);

double *copydbl(double *dst, const double *src, int64_t from, int64_t to);
char *newcopystr(const char *s);
// Copies s into a growable buffer; enlarges it to len+1 bytes (or to the
// text's own length, when that is larger) when its recorded capacity is
// below that (capacity is counted in 32 bits here).
void acopystr(char **buf, int32_t *cap, const char *s, int32_t len);

// Owns a matrix record: an abandoned statement frees it on the way out, and
// release() hands it on (to putmatrix, for one).
struct harrayfree {
    void operator()(harray *m) const { xxfarfree(m); }
};
using harrayptr = std::unique_ptr<harray, harrayfree>;
inline harrayptr newharray(int64_t rows, int64_t cols) { return harrayptr(allocharray(rows, cols)); }
inline harrayptr newharrayraw(int64_t rows, int64_t cols) { return harrayptr(allocharrayraw(rows, cols)); }

harray *copyharray(const harray *m);
harray *expandharray(harray *m, int64_t rows, int64_t cols);
double harrayelem(const harray *m, int64_t i, int64_t j);
void printharray(const harray *m);

// Test hook: when positive, the Nth following allocation fails (as if the
// heap were exhausted). 0 disables it.
extern int64_t failalloc_after;
// Test hook: when positive, a block of more bytes than this fails (as if the
// heap were exhausted). 0 disables it. The fuzz targets bound memory so.
extern int64_t xalloclimit;

}  // namespace tavo
