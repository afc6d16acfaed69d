// Memory routines and the matrix record: zero-filled allocation with fatal or
// quiet failure, 1-based vectors, copies, and harray operations.
#include "core/memory.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/output.h"

namespace tavo {

int64_t failalloc_after = 0;  // test hook, set by tests only

// True when the fault-injection hook says this allocation must fail.
static bool injectedfailure() {
    if (failalloc_after <= 0) return false;
    if (--failalloc_after == 0) return true;
    return false;
}

void *xalloc(int64_t count, unsigned size) {
    bool quiet = count < 0;
    if (quiet) count = -count;
    if (count > XALLOCMAX) {
        if (quiet) return nullptr;
        error("Too many elements requested in 'xalloc()'");
    }
    size_t bytes = size_t(count) * size;
    void *p = injectedfailure() ? nullptr : std::calloc(bytes ? bytes : 1, 1);
    if (!p) {
        if (quiet) return nullptr;
        error("allocator failed: num: %lu, size: %hd\n", (unsigned long)count, (short)size);
    }
    return p;
}

double *allocdbl(int64_t n) { return static_cast<double *>(xalloc(n, sizeof(double))); }
int32_t *allocint32(int64_t n) { return static_cast<int32_t *>(xalloc(n, sizeof(int32_t))); }
int16_t *allocint16(int64_t n) { return static_cast<int16_t *>(xalloc(n, sizeof(int16_t))); }
char *allocchar(int64_t n) { return static_cast<char *>(xalloc(n, 1)); }
double *allocd(int64_t n) { return allocdbl(n + 1); }
int16_t *alloci(int64_t n) { return allocint16(n + 1); }
char *StrAlloc(int64_t n) { return static_cast<char *>(xalloc(-(n + 1), 1)); }

harray *allocharray(int64_t rows, int64_t cols) {
    if (rows < 0 || cols < 0 || (cols > 0 && rows > XALLOCMAX / cols)) error("Too many elements requested in 'xalloc()'");
    auto *m = static_cast<harray *>(xalloc(rows * cols + 1, sizeof(double)));
    m->rows = int32_t(rows);
    m->cols = int32_t(cols);
    return m;
}

void xfree(void *p) { std::free(p); }
void xxfarfree(void *p) { std::free(p); }

char *StrFree(char *p) {
    if (p) std::free(p);
    return nullptr;
}

void *xxrealloc(void *p, size_t bytes, int quiet) {
    void *q = injectedfailure() ? nullptr : std::realloc(p, bytes ? bytes : 1);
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
    harray *c = allocharray(m->rows, m->cols);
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
