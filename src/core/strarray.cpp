// String-matrix record: allocation, deep copy, growth by moving cell pointers,
// cyclic cell addressing, and the string-scalar promotion.
#include "core/strarray.h"

#include <cstring>

#include "core/memory.h"
#include "core/output.h"
#include "core/symtab.h"
#include "core/temps.h"

namespace tavo {

// Stores a string matrix as one block, a header followed by cell pointers, with each non-null cell
// owning its own string. Reads and writes of single cells go through elemaddr, which wraps large
// indices; whole-table routines walk the rows*cols pointers directly. Allocation failures come
// back as null or 0, and only the symbol-level routines at the end turn them into errors. Those
// last routines let a caller treat a string scalar as a 1-by-1 matrix.
bool IsStringishType(int16_t t) { return t == UNKNOWN || t == STRING || t == TEMPSTRING || t == STRINGMATRIX; }
bool IsStringishSymbol(int16_t s) { return IsStringishType(symtab[s].type); }
// Stricter than IsStringishType: an UNKNOWN entry has no text to read and a STRINGMATRIX holds a
// record, so both fail here.
bool StringScalarCheck(int16_t s) { return symtab[s].type == STRING || symtab[s].type == TEMPSTRING; }

// Address of cell (i, j) with cyclic wrapping, or null when there is none.
static char **elemaddr(StringArray *a, uint32_t i, uint32_t j) {
    // Index 0 has no cell and does not wrap; the tests on rows and cols also keep the modulo below
    // from dividing by zero.
    if (!a || i == 0 || j == 0 || a->rows == 0 || a->cols == 0) return nullptr;
    if (i > a->rows) {
        // With 3 rows, i = 7 becomes 1, while i = 6 gives remainder 0 and so means row 3.
        i %= a->rows;
        if (i == 0) i = a->rows;
    }
    if (j > a->cols) {
        j %= a->cols;
        if (j == 0) j = a->cols;
    }
    return sarraybaseptr(a) + size_t(a->cols) * (i - 1) + (j - 1);
}

StringArray *StringArrayAlloc(uint32_t rows, uint32_t cols) {
    // The product is formed in 64 bits, because 65536 by 65536 would wrap to 0 in 32 bits and pass
    // the limit.
    uint64_t n = uint64_t(rows) * cols;
    if (n + 1 >= uint64_t(XALLOCMAX)) return nullptr;
    // The extra slot holds the 8-byte header.
    auto *a = static_cast<StringArray *>(xalloc(-int64_t(n + 1), sizeof(char *)));
    if (!a) return nullptr;
    a->rows = rows;
    a->cols = cols;
    return a;
}

// Returns null in every case, so a caller can clear its pointer in the same statement.
StringArray *StringArrayFree(StringArray *a) {
    if (!a) return nullptr;
    StringArrayClear(a);
    xfree(a);
    return nullptr;
}

StringArray *StringArrayCopy(StringArray *a) {
    StringArray *c = StringArrayAlloc(a->rows, a->cols);
    if (!c) return nullptr;
    size_t n = size_t(a->rows) * a->cols;
    char **src = sarraybaseptr(a), **dst = sarraybaseptr(c);
    for (size_t k = 0; k < n; ++k) {
        // Skipped cells are not written in the copy, which therefore depends on StringArrayAlloc
        // delivering null cells; so does the release of a half-filled copy below.
        if (!src[k]) continue;
        size_t len = std::strlen(src[k]);
        dst[k] = StrAlloc(int64_t(len));
        if (!dst[k]) {
            StringArrayFree(c);
            return nullptr;
        }
        std::memcpy(dst[k], src[k], len + 1);
    }
    return c;
}

// Shrinking or a failed allocation returns null and leaves a valid. On success a is gone and the
// caller must use the returned record.
StringArray *StringArrayExpand(StringArray *a, uint32_t rows, uint32_t cols) {
    if (rows < a->rows || cols < a->cols) return nullptr;
    StringArray *n = StringArrayAlloc(rows, cols);
    if (!n) return nullptr;
    // Offsets change with the width: going from 2 to 3 columns, cell (2,1) moves from offset 2 to
    // offset 3.
    for (uint32_t i = 1; a->cols > 0 && i <= a->rows; ++i)
        for (uint32_t j = 1; j <= a->cols; ++j)
            sarraybaseptr(n)[size_t(cols) * (i - 1) + (j - 1)] = sarraybaseptr(a)[size_t(a->cols) * (i - 1) + (j - 1)];
    // Only the old block is released, since its strings now belong to n; StringArrayFree would
    // free them too.
    xfree(a);
    return n;
}

void StringArrayClear(StringArray *a) {
    size_t n = size_t(a->rows) * a->cols;
    char **c = sarraybaseptr(a);
    for (size_t k = 0; k < n; ++k) c[k] = StrFree(c[k]);
}

// The pointer still belongs to the matrix, and null stands for an empty cell as well as for no
// cell.
char *StringArrayGet(StringArray *a, uint32_t i, uint32_t j) {
    char **p = elemaddr(a, i, j);
    return p ? *p : nullptr;
}

// The old *var is released first, so it must be null or an owned string, and not the cell's own
// pointer. A missing or empty cell gives "" and success; 0 means that memory ran out.
int StringArrayStrGet(StringArray *a, uint32_t i, uint32_t j, char **var) {
    *var = StrFree(*var);
    char **p = elemaddr(a, i, j);
    const char *src = (p && *p) ? *p : "";
    size_t len = std::strlen(src);
    *var = StrAlloc(int64_t(len));
    if (!*var) return 0;
    std::memcpy(*var, src, len + 1);
    return 1;
}

int StringArrayStrPut(StringArray *a, uint32_t i, uint32_t j, const char *s) {
    char **p = elemaddr(a, i, j);
    if (!p) return 0;
    // The copy is made before the old text is freed, so s may point into this very cell, and a
    // failed allocation leaves the cell as it was. An empty s is stored as null.
    char *copy = nullptr;
    if (s && *s) {
        size_t len = std::strlen(s);
        copy = StrAlloc(int64_t(len));
        if (!copy) return 0;
        std::memcpy(copy, s, len + 1);
    }
    StrFree(*p);
    *p = copy;
    return 1;
}

void StringArrayPrint(StringArray *a) {
    ourprint("StringArrayPrint: rows: %ld, cols: %ld\n", long(a->rows), long(a->cols));
    size_t n = size_t(a->rows) * a->cols;
    if (n == 0) return;
    for (size_t k = 0; k < n; ++k) ourprint("%s\n", sarraybaseptr(a)[k] ? sarraybaseptr(a)[k] : "");
    ourprint("\n");
}

// The text is copied into a new temporary, and s itself is left untouched.
int16_t Make1By1StringMatrix(int16_t s) {
    if (!StringScalarCheck(s)) error("Illegal use of type that is not string scalar.");
    StringArray *a = StringArrayAlloc(1, 1);
    if (!a) error("StringArrayAlloc failed in Make1By1StringMatrix().");
    if (!StringArrayStrPut(a, 1, 1, static_cast<const char *>(symtab[s].val.ptr))) {
        StringArrayFree(a);
        error("StringArrayStrPut failed in Make1By1StringMatrix().");
    }
    return putans(0, 0, a, STRINGMATRIX, 0);
}

// A nonzero *tmp is a temporary the caller has to release after use; with 0 the record returned is
// the one s itself holds.
StringArray *GetStringMatrix(int16_t s, int16_t *tmp) {
    *tmp = 0;
    if (StringScalarCheck(s)) {
        *tmp = Make1By1StringMatrix(s);
        return static_cast<StringArray *>(symtab[*tmp].val.ptr);
    }
    if (symtab[s].type == STRINGMATRIX) return static_cast<StringArray *>(symtab[s].val.ptr);
    error("GetStringMatrix failed.");
}

}  // namespace tavo
