// Memory routines and the matrix record: zero-filled allocation with fatal or
// quiet failure, 1-based vectors, copies, and harray operations.
#include "core/memory.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/output.h"

namespace tavo {

int64_t failalloc_after = 0;  // test hook, set by tests only
int64_t xalloclimit = 0;      // test hook, set by the fuzz targets only

// True when the fault-injection hooks say this allocation must fail.
static bool injectedfailure(size_t bytes) {
    if (xalloclimit > 0 && bytes > uint64_t(xalloclimit)) return true;
    if (failalloc_after <= 0) return false;
    if (--failalloc_after == 0) return true;
    return false;
}

// The heap's policy. By default the C library gives a block over 128 KB a
// mapping of its own, unmapped when freed, and returns free space over 128 KB
// at the top of the heap, so that the next statement of the same size pays
// again for every fresh page it touches: a fault and the clearing of the
// page. For a result of 10^7 elements (80 MB) that costs more than computing
// an elementary function over it, and a statement on a large matrix frees
// blocks of its size (its temporaries, the value it replaces) that the next
// one can take. So a heap block (below BIGBLOCK bytes, or any size in the
// sanitizer build or when the table of large blocks below is full) up to
// OWNMAPPING bytes stays in the heap when freed, and free space at the top of
// the heap is returned only above HEAPTRIM. A larger one still has a mapping
// of its own, given back to the system when freed, so that one huge
// temporary does not leave the program holding its pages.
constexpr int HEAPTRIM = 256 << 20;
constexpr size_t OWNMAPPING = size_t(HEAPTRIM);
// The C library's bound on mappings of their own: none, or enough for any
// program (its default).
constexpr int NOMAPPINGS = 0;
constexpr int MAPPINGS = 65536;

void memoryinit() {
    mallopt(M_MMAP_MAX, NOMAPPINGS);
    mallopt(M_TRIM_THRESHOLD, HEAPTRIM);
}

// A block from the C library; one of OWNMAPPING bytes or more in a mapping of
// its own, which the library takes only while mappings are allowed (the
// program is single-threaded: nothing allocates in between).
static void *heapblock(size_t bytes, bool zero) {
    const bool own = bytes >= OWNMAPPING && mallopt(M_MMAP_MAX, MAPPINGS);
    void *p = zero ? std::calloc(bytes ? bytes : 1, 1) : std::malloc(bytes ? bytes : 1);
    if (own) mallopt(M_MMAP_MAX, NOMAPPINGS);
    return p;
}

// Advice to back the whole huge pages inside a large block by huge pages
// (only advice: where the kernel declines it, nothing changes).
static void hugeadvice(void *p, size_t bytes) {
    const uintptr_t first = (uintptr_t(p) + HUGEPAGE - 1) & ~uintptr_t(HUGEPAGE - 1);
    const uintptr_t end = (uintptr_t(p) + bytes) & ~uintptr_t(HUGEPAGE - 1);
    if (end > first) madvise(reinterpret_cast<void *>(first), end - first, MADV_HUGEPAGE);
}

// Large blocks. A heap block is not aligned to a huge page, so the partial
// huge pages at its two ends fault in 4 KB pages, hundreds of faults for a
// result of 10^7 elements; and an aligned heap request needs a free block
// larger than itself, so a freed block would not serve the next request of
// its size. A block of BIGBLOCK bytes or more therefore has a mapping of
// its own that starts on a huge-page boundary and spans whole huge pages, all
// advised for huge pages. The table of live ones (largelive) tells xfree
// that a pointer is one of them: only a pointer on a huge-page boundary is
// looked up, and nothing is read outside the table. A freed one is kept in
// largekept for a later request of about its size, up to KEPTBYTES in all;
// the others are unmapped. When the live table is full, a block comes from
// the heap.

namespace {
struct largeblock {
    char *data;
    size_t span;  // the mapping's length: whole huge pages
};
}  // namespace

static largeblock largelive[LARGELIVEMAX];
static int nlive = 0;
static largeblock largekept[LARGEKEPTMAX];  // oldest first
static int nkept = 0;
static size_t keptbytes = 0;

static size_t largespan(size_t bytes) { return (bytes + HUGEPAGE - 1) & ~(HUGEPAGE - 1); }

// A fresh mapping of span bytes starting on a huge-page boundary, or null.
static char *largemap(size_t span) {
    void *m = mmap(nullptr, span + HUGEPAGE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) return nullptr;
    char *base = static_cast<char *>(m);
    char *data = reinterpret_cast<char *>((uintptr_t(base) + HUGEPAGE - 1) & ~uintptr_t(HUGEPAGE - 1));
    if (data > base) munmap(base, size_t(data - base));
    if (data + span < base + span + HUGEPAGE) munmap(data + span, size_t(base + span + HUGEPAGE - (data + span)));
    madvise(data, span, MADV_HUGEPAGE);
    return data;
}

// A large block of at least bytes bytes, or null when the table is full or
// the system has no memory. A kept block serves when its span is within a
// quarter of the one needed (the smallest such), so that memory kept is not
// wasted on a small request; it is cleared when zero asks for it.
static void *largealloc(size_t bytes, bool zero) {
    if (nlive == LARGELIVEMAX) return nullptr;
    const size_t span = largespan(bytes);
    int best = -1;
    for (int i = 0; i < nkept; ++i)
        if (largekept[i].span >= span && largekept[i].span - span <= span / 4 &&
            (best < 0 || largekept[i].span < largekept[best].span))
            best = i;
    largeblock b;
    if (best >= 0) {
        b = largekept[best];
        keptbytes -= b.span;
        std::memmove(largekept + best, largekept + best + 1, size_t(nkept - best - 1) * sizeof(largeblock));
        --nkept;
        if (zero) std::memset(b.data, 0, bytes);
    } else {
        b = {largemap(span), span};
        if (!b.data) return nullptr;
    }
    largelive[nlive++] = b;
    return b.data;
}

// The index of p in the live table, or -1 when p is not a large block.
static int largefind(const void *p) {
    if (!LARGEBLOCKS || !p || (uintptr_t(p) & (HUGEPAGE - 1)) != 0) return -1;
    for (int i = 0; i < nlive; ++i)
        if (largelive[i].data == p) return i;
    return -1;
}

// Ends live block i: kept for reuse while the bound allows (the oldest kept
// ones give way), else unmapped.
static void largerelease(int i) {
    const largeblock b = largelive[i];
    largelive[i] = largelive[--nlive];
    if (b.span > KEPTBYTES) {
        munmap(b.data, b.span);
        return;
    }
    while (nkept > 0 && (nkept == LARGEKEPTMAX || keptbytes + b.span > KEPTBYTES)) {
        munmap(largekept[0].data, largekept[0].span);
        keptbytes -= largekept[0].span;
        std::memmove(largekept, largekept + 1, size_t(--nkept) * sizeof(largeblock));
    }
    largekept[nkept++] = b;
    keptbytes += b.span;
}

largecounts largeblockcounts() { return {nlive, nkept, keptbytes}; }

void largeblocksclear() {
    for (int i = 0; i < nkept; ++i) munmap(largekept[i].data, largekept[i].span);
    nkept = 0;
    keptbytes = 0;
}

// Any block, with the huge-page advice for a large one from the heap.
static void *anyblock(size_t bytes, bool zero) {
    if (LARGEBLOCKS && bytes >= BIGBLOCK)
        if (void *p = largealloc(bytes, zero)) return p;
    void *p = heapblock(bytes, zero);
    if (p && bytes >= BIGBLOCK) hugeadvice(p, bytes);
    return p;
}

// The common part of xalloc and xallocraw. calloc clears only what was used
// before: memory fresh from the system is known to be zero.
static void *allocblock(int64_t count, unsigned size, bool zero) {
    bool quiet = count < 0;
    if (quiet) count = -count;
    if (count > XALLOCMAX) {
        if (quiet) return nullptr;
        error("Too many elements requested in 'xalloc()'");
    }
    size_t bytes = size_t(count) * size;
    void *p = injectedfailure(bytes) ? nullptr : anyblock(bytes, zero);
    if (!p) {
        if (quiet) return nullptr;
        error("allocator failed: num: %lu, size: %hd\n", (unsigned long)count, (short)size);
    }
    return p;
}

void *xallocpages(size_t bytes) { return LARGEBLOCKS ? largealloc(bytes, true) : nullptr; }

void *xalloc(int64_t count, unsigned size) { return allocblock(count, size, true); }
void *xallocraw(int64_t count, unsigned size) { return allocblock(count, size, false); }

double *allocdbl(int64_t n) { return static_cast<double *>(xalloc(n, sizeof(double))); }
int32_t *allocint32(int64_t n) { return static_cast<int32_t *>(xalloc(n, sizeof(int32_t))); }
int16_t *allocint16(int64_t n) { return static_cast<int16_t *>(xalloc(n, sizeof(int16_t))); }
char *allocchar(int64_t n) { return static_cast<char *>(xalloc(n, 1)); }
double *allocd(int64_t n) { return allocdbl(n + 1); }
int16_t *alloci(int64_t n) { return allocint16(n + 1); }
char *StrAlloc(int64_t n) { return static_cast<char *>(xalloc(-(n + 1), 1)); }

void checkhshape(int64_t rows, int64_t cols) {
    // each count on its own too: 0 by 2^31 would wrap the other count
    if (rows < 0 || cols < 0 || rows > HDIMMAX || cols > HDIMMAX || (cols > 0 && rows > XALLOCMAX / cols))
        error("Too many elements requested in 'xalloc()'");
}

static harray *matrixblock(int64_t rows, int64_t cols, bool zero) {
    checkhshape(rows, cols);
    auto *m = static_cast<harray *>(allocblock(rows * cols + 1, sizeof(double), zero));
    m->rows = int32_t(rows);
    m->cols = int32_t(cols);
    return m;
}

harray *allocharray(int64_t rows, int64_t cols) { return matrixblock(rows, cols, true); }
harray *allocharrayraw(int64_t rows, int64_t cols) { return matrixblock(rows, cols, false); }

int64_t hdimension(double n) {
    if (!(n >= 0 && n <= double(HDIMMAX))) error("Too many elements requested in 'xalloc()'");
    return int64_t(n);
}

void xfree(void *p) {
    if (int i = largefind(p); i >= 0) largerelease(i);
    else std::free(p);
}

void xxfarfree(void *p) { xfree(p); }

char *StrFree(char *p) {
    xfree(p);
    return nullptr;
}

// A large block stays where it is while its mapping holds the new size;
// else its contents move to a new block of the new size. A heap block stays
// on the heap.
static void *reblock(void *p, size_t bytes) {
    const int i = largefind(p);
    if (i < 0) return std::realloc(p, bytes ? bytes : 1);
    const largeblock b = largelive[i];
    if (bytes <= b.span && bytes >= BIGBLOCK) return p;
    void *q = anyblock(bytes, false);
    if (!q) return nullptr;
    std::memcpy(q, p, bytes < b.span ? bytes : b.span);
    largerelease(largefind(p));
    return q;
}

void *xxrealloc(void *p, size_t bytes, int quiet) {
    void *q = injectedfailure(bytes) ? nullptr : reblock(p, bytes);
    if (!q) {
        if (quiet) return nullptr;
        error("reallocator failed: bytes requested: %ld\n", long(bytes));
    }
    return q;
}

double *copydbl(double *dst, const double *src, int64_t from, int64_t to) {
    for (int64_t i = from; i <= to; ++i) dst[i] = src[i];
    return dst;
}

char *newcopystr(const char *s) {
    size_t n = std::strlen(s);
    char *p = allocchar(int64_t(n) + 1);
    std::memcpy(p, s, n + 1);
    return p;
}

void acopystr(char **buf, int32_t *cap, const char *s, int32_t len) {
    // the buffer always takes the whole text, whatever length the caller gave
    size_t n = std::strlen(s);
    if (n > size_t(INT32_MAX) - 1) error("Too many elements requested in 'xalloc()'");
    if (int32_t(n) > len) len = int32_t(n);
    if (*cap < len) {
        *buf = static_cast<char *>(xxrealloc(*buf, size_t(len) + 1, 0));
        *cap = len;
    }
    std::strcpy(*buf, s);
}

harray *copyharray(const harray *m) {
    if (!m) return nullptr;
    harray *c = allocharrayraw(m->rows, m->cols);
    std::memcpy(hslots(c) + 1, hslots(m) + 1, size_t(hcount(m)) * sizeof(double));
    return c;
}

harray *expandharray(harray *m, int64_t rows, int64_t cols) {
    if (uint64_t(rows) < uint64_t(uint32_t(m->rows)) || uint64_t(cols) < uint64_t(uint32_t(m->cols)))
        error("Cannot shrink an array");
    harray *n = allocharray(rows, cols);
    for (int64_t i = 1; i <= m->rows; ++i)
        for (int64_t j = 1; j <= m->cols; ++j) hel(n, i, j) = hel(m, i, j);
    xxfarfree(m);
    return n;
}

double harrayelem(const harray *m, int64_t i, int64_t j) {
    if (!m) {
        warning("harrayelem: NULL matrix pointer passed in.");
        return 0.0;
    }
    if (i <= m->rows && j <= m->cols) return hel(m, i, j);
    if (m->rows == 0 || m->cols == 0) return 0.0;
    i %= m->rows;
    if (i == 0) i = m->rows;
    j %= m->cols;
    if (j == 0) j = m->cols;
    return hel(m, i, j);
}

void printharray(const harray *m) {
    ourprint("printharray: rows: %ld, cols: %ld\n", long(m->rows), long(m->cols));
    if (m->rows != 0 && m->cols != 0) {
        for (int64_t i = 1; i <= m->rows; ++i) {
            for (int64_t j = 1; j <= m->cols; ++j) ourprint("%lf, ", hel(m, i, j));
            ourprint("\n");
        }
    }
    ourprint("\n");
}

}  // namespace tavo
