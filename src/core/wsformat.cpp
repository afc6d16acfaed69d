// Workspace-file items: byte-order helpers and the item readers and writers.
#include "core/wsformat.h"

#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "core/exitsig.h"
#include "core/fpcheck.h"
#include "core/output.h"
#include "core/symtab.h"

namespace tavo {

int64_t wsnonfinite = 0;  // counted by wsvalue, cleared and read by USE for each record

double wsvalue(double v) {
    if (!std::isfinite(v)) ++wsnonfinite;
    return finitevalue(v);
}

void putbytes(FILE *f, const unsigned char *b, size_t n) { std::fwrite(b, 1, n, f); }

void put16(FILE *f, int16_t v) {
    unsigned char b[2] = {static_cast<unsigned char>(uint16_t(v) >> 8), static_cast<unsigned char>(v & 0xFF)};
    std::fwrite(b, 1, 2, f);
}

void put32(FILE *f, int32_t v) {
    uint32_t u = uint32_t(v);
    unsigned char b[4];
    for (int k = 0; k < 4; ++k) b[k] = static_cast<unsigned char>(u >> (24 - 8 * k));
    std::fwrite(b, 1, 4, f);
}

void putdouble(FILE *f, double v) {
    uint64_t u = std::bit_cast<uint64_t>(v);
    unsigned char b[8];
    for (int k = 0; k < 8; ++k) b[k] = static_cast<unsigned char>(u >> (56 - 8 * k));
    std::fwrite(b, 1, 8, f);
}

void savename(FILE *f, const char *text) {
    if (!text) {
        put16(f, 0);
        return;
    }
    size_t n = std::strlen(text) + 1;
    if (n > 32767) error("SAVE: text of %lu characters is too long for a workspace file", (unsigned long)(n - 1));
    put16(f, int16_t(n));
    std::fwrite(text, 1, n, f);
}

void saveharray(FILE *f, const harray *m) {
    if (!m) {
        put16(f, 0);
        return;
    }
    put16(f, 1);
    put32(f, m->rows);
    put32(f, m->cols);
    int64_t n = hcount(m);
    for (int64_t k = 1; k <= n; ++k) {
        tavopollflags();
        putdouble(f, hslots(m)[k]);
    }
}

void StringArraySave(FILE *f, StringArray *a) {
    if (!a) {
        put16(f, 0);
        return;
    }
    put16(f, 1);
    put32(f, int32_t(a->rows));
    put32(f, int32_t(a->cols));
    char *cell = nullptr;
    int64_t n = int64_t(a->rows) * a->cols;
    for (int64_t k = 0; k < n; ++k) {
        if (!StringArrayStrGet(a, uint32_t(k / a->cols + 1), uint32_t(k % a->cols + 1), &cell)) {
            StrFree(cell);
            error("StringArrayStrGet failed in StringArraySave");
        }
        savename(f, cell);
    }
    StrFree(cell);
}

void badwsfile() { error("USE: bad or truncated workspace file"); }

// A workspace file may be a pipe whose writer is slow (a decompressing
// pipe): a read that Ctrl-C or a terminate signal interrupts asks or ends
// the run, and reads on after "resume" (it failed as "error reading the
// workspace file: Interrupted system call" before the question;
// Signals.WaitOnASlowFile).
void getbytes(FILE *f, unsigned char *b, size_t n) {
    if (polledread(b, n, f) != n) badwsfile();
}

int16_t get16(FILE *f) {
    unsigned char b[2];
    getbytes(f, b, 2);
    return int16_t(uint16_t((b[0] << 8) | b[1]));
}

int32_t get32(FILE *f) {
    unsigned char b[4];
    getbytes(f, b, 4);
    uint32_t u = 0;
    for (int k = 0; k < 4; ++k) u = (u << 8) | b[k];
    return int32_t(u);
}

double getdouble(FILE *f) {
    unsigned char b[8];
    getbytes(f, b, 8);
    uint64_t u = 0;
    for (int k = 0; k < 8; ++k) u = (u << 8) | b[k];
    return wsvalue(std::bit_cast<double>(u));
}

bool tryget16(FILE *f, int16_t *v) {
    int c = polledgetc(f);
    // a read that fails is no end of the file: the objects after it would
    // be left out without a word
    if (c == EOF && std::ferror(f)) error("USE: error reading the workspace file: %s", std::strerror(errno));
    if (c == EOF) return false;
    int d = polledgetc(f);
    if (d == EOF) badwsfile();
    *v = int16_t(uint16_t((c << 8) | d));
    return true;
}

char *usename(FILE *f) {
    int16_t n = get16(f);
    if (n < 0) badwsfile();
    if (n == 0) return nullptr;
    std::unique_ptr<char, decltype(&xfree)> s(allocchar(n), &xfree);
    getbytes(f, reinterpret_cast<unsigned char *>(s.get()), size_t(n));
    if (s.get()[n - 1] != 0 || std::strlen(s.get()) != size_t(n - 1)) badwsfile();
    return s.release();
}

// Bytes left in the file after the current position; -1 when the file
// cannot tell (a pipe: a workspace fed by a decompressor).
static int64_t remainingbytes(FILE *f) {
    long pos = std::ftell(f);
    if (pos < 0 || std::fseek(f, 0, SEEK_END) != 0) return -1;
    long end = std::ftell(f);
    std::fseek(f, pos, SEEK_SET);
    return end > pos ? int64_t(end - pos) : 0;
}

// Reads the presence flag and shape of a matrix or string-matrix item whose
// elements take at least minbytes each in the file; a shape that the rest of
// the file cannot hold is refused before anything is allocated. measured
// tells whether the rest of the file could be measured: a pipe cannot be,
// and every matrix read through one was refused as a bad file
// (WsfileTest.UseThroughAPipe). Its reader then takes the elements as they
// come (readelements), so that a claimed size far beyond what follows costs
// no more memory than the bytes that do.
static bool itemshape(FILE *f, int32_t *rows, int32_t *cols, int minbytes, bool *measured) {
    int16_t present = get16(f);
    if (present == 0) return false;
    if (present != 1) badwsfile();
    *rows = get32(f);
    *cols = get32(f);
    if (*rows < 0 || *cols < 0) badwsfile();
    int64_t n = int64_t(*rows) * *cols;
    int64_t left = remainingbytes(f);
    *measured = left >= 0;
    if (n > WSMAXELEMENTS || (*measured && n * minbytes > left)) badwsfile();
    return true;
}

// The n elements of an item, read by next and stored by put(k, element),
// k from 0, into the record that make creates. When the file was measured
// the record is made first and each element stored as it comes; else (a
// pipe) they are kept in a list that grows with what has come, and the
// record is made once all are there.
template <typename T, typename Next, typename Make, typename Put>
static void readelements(int64_t n, bool measured, Next next, Make make, Put put) {
    if (measured) make();
    std::vector<T> early;
    for (int64_t k = 0; k < n; ++k) {
        tavopollflags();
        if (measured) put(k, next());
        else early.push_back(next());
    }
    if (measured) return;
    make();
    for (int64_t k = 0; k < n; ++k) put(k, std::move(early[size_t(k)]));
}

harray *useharray(FILE *f) {
    int32_t rows, cols;
    bool measured;
    if (!itemshape(f, &rows, &cols, 8, &measured)) return nullptr;
    harrayptr m;
    readelements<double>(
        int64_t(rows) * cols, measured, [f] { return getdouble(f); }, [&] { m.reset(allocharray(rows, cols)); },
        [&](int64_t k, double v) { hslots(m.get())[k + 1] = v; });
    return m.release();
}

StringArray *StringArrayUse(FILE *f) {
    int32_t rows, cols;
    bool measured;
    if (!itemshape(f, &rows, &cols, 2, &measured)) return nullptr;
    using cellptr = std::unique_ptr<char, decltype(&xfree)>;
    std::unique_ptr<StringArray, decltype(&StringArrayFree)> a(nullptr, &StringArrayFree);
    // by element, not by row: an empty shape of many rows reads nothing
    readelements<cellptr>(
        int64_t(rows) * cols, measured, [f] { return cellptr(usename(f), &xfree); },
        [&] {
            a.reset(StringArrayAlloc(uint32_t(rows), uint32_t(cols)));
            if (!a) error("StringArrayAlloc failed in StringArrayUse");
        },
        [&](int64_t k, cellptr cell) {
            if (!StringArrayStrPut(a.get(), uint32_t(k / cols + 1), uint32_t(k % cols + 1), cell.get()))
                error("StringArrayStrPut failed in StringArrayUse");
        });
    return a.release();
}

// A name read from a file must be one the symbol table can hold as a named
// object: not empty, not a deleted or temporary entry's mark, printable.
std::string usedname(FILE *f) {
    std::unique_ptr<char, decltype(&xfree)> name(usename(f), &xfree);
    if (!name) badwsfile();
    std::string n = name.get();
    if (n.empty() || n.size() > size_t(MAXNAMELEN) || n[0] == '@' || n[0] == ' ' || n[0] == '#') badwsfile();
    for (char c : n)
        if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 127) badwsfile();
    return n;
}

harray *requiredharray(FILE *f) {
    harray *m = useharray(f);
    if (!m) badwsfile();
    return m;
}

}  // namespace tavo
