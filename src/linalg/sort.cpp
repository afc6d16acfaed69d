// The row sort of the system and the rank order built on it.
//
// Method: the keys of the sorting column are mapped to unsigned integers that
// compare like the doubles (sortkey) and paired with their row numbers; the
// pairs are sorted stably by a least-significant-digit radix sort (11-bit
// digits, passes whose digit is the same for every key skipped; insertion or
// merge sort for short ranges). For a sort on all columns, each run of rows equal
// on the columns so far is sorted again, stably, on the next column, until no
// run is left (the refinement of a most-significant-key-first sort). The rows
// are then gathered once into their new positions. Stability makes the result
// unique: it is the order of a stable comparison sort on the same keys
// (Knuth, TAOCP vol. 3, 5.2.5). Cost O(rows * passes) per column examined.
//
// A matrix of one column needs no row numbers when every value can be read
// back from its key: then the keys alone are sorted and turned back into the
// values. Two values with one key are then the same bits, so their order
// cannot be told apart and the result is that of the stable sort. The keys
// that lose a value are those of -0 (equal to +0) and of a NaN (all NaNs
// share one key); a column holding either takes the paired sort.
#include "linalg/sort.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "core/exitsig.h"
#include "linalg/mbcommon.h"
#include "linalg/scratch.h"

namespace tavo {

namespace {

// A key and the 0-based input row it belongs to; packed, as every radix pass
// moves every pair (12 bytes instead of 16).
struct __attribute__((packed)) keyed {
    uint64_t key;
    uint32_t row;
};
static_assert(sizeof(keyed) == 12);

inline uint64_t keyof(uint64_t k) { return k; }
inline uint64_t keyof(const keyed &x) { return x.key; }

// The value of a key of sortkey(x, dir), for x neither -0 nor a NaN.
inline double keyvalue(uint64_t key, int dir) {
    const uint64_t u = dir < 0 ? ~key : key;
    return std::bit_cast<double>((u >> 63) ? (u & ~0x8000000000000000ULL) : ~u);
}

// Ranges up to this length are sorted by insertion, and below RADIXMIN by
// merging: the radix passes' histograms cost more than that (sortrange).
constexpr size_t INSERTIONMAX = 48;
constexpr size_t RADIXMIN = 4096;
// Digit width of the radix passes: 6 passes of 11 bits cover 64 bits.
constexpr int RADIXBITS = 11;
constexpr int RADIXPASSES = 6;
constexpr size_t RADIXSIZE = size_t(1) << RADIXBITS;

template <class T>
void insertionsort(T *a, size_t n) {
    for (size_t k = 1; k < n; ++k) {
        T x = a[k];
        size_t j = k;
        while (j > 0 && keyof(a[j - 1]) > keyof(x)) {
            a[j] = a[j - 1];
            --j;
        }
        a[j] = x;
    }
}

// The histograms of the radix passes (RADIXPASSES rows of RADIXSIZE), shared
// by every sort. Static storage, not a vector made at start-up: its pages are
// first touched by the first large sort.
static uint32_t radixcount[RADIXPASSES * RADIXSIZE];

// Counts the digits of one key.
inline void tally(uint64_t key) {
    #pragma GCC unroll 6
    for (int p = 0; p < RADIXPASSES; ++p) ++radixcount[p * RADIXSIZE + ((key >> (p * RADIXBITS)) & (RADIXSIZE - 1))];
}

// Turns the histogram of pass p into the digits' first positions and returns
// it; null when every one of the n keys (one of them anykey) has the same
// digit there, so that the pass would leave the order as it is.
inline uint32_t *radixstarts(int p, uint64_t anykey, size_t n) {
    uint32_t *c = &radixcount[p * RADIXSIZE];
    if (c[(anykey >> (p * RADIXBITS)) & (RADIXSIZE - 1)] == n) return nullptr;
    uint32_t sum = 0;
    for (size_t d = 0; d < RADIXSIZE; ++d) {
        uint32_t t = c[d];
        c[d] = sum;
        sum += t;
    }
    return c;
}

// Stable sort of a[0..n) by key; tmp has room for n elements. Returns where
// the sorted elements are: a, or tmp after an odd number of radix passes.
template <class T>
T *sortrange(T *a, T *tmp, size_t n) {
    if (n <= INSERTIONMAX) {
        insertionsort(a, n);
        return a;
    }
    if (n < RADIXMIN) {
        std::stable_sort(a, a + n, [](const T &x, const T &y) { return keyof(x) < keyof(y); });
        return a;
    }
    std::fill(std::begin(radixcount), std::end(radixcount), 0u);
    for (size_t k = 0; k < n; ++k) tally(keyof(a[k]));
    T *src = a, *dst = tmp;
    for (int p = 0; p < RADIXPASSES; ++p) {
        uint32_t *c = radixstarts(p, keyof(src[0]), n);
        if (!c) continue;
        const int shift = p * RADIXBITS;
        for (size_t k = 0; k < n; ++k) dst[c[(keyof(src[k]) >> shift) & (RADIXSIZE - 1)]++] = src[k];
        std::swap(src, dst);
    }
    return src;
}

// The same, leaving the sorted elements in a.
template <class T>
void sortinplace(T *a, T *tmp, size_t n) {
    T *r = sortrange(a, tmp, n);
    if (r != a) std::memcpy(static_cast<void *>(a), r, n * sizeof(T));
}

// Keys stored in the elements of a matrix record: the record is raw memory
// that holds doubles again when the sort is done.
typedef uint64_t __attribute__((may_alias)) slotkey;

// Whether a value can be read back from its key: it is neither -0 nor a NaN.
inline bool readable(double v) { return !(v != v) & !(v == 0.0 && std::signbit(v)); }

// One radix pass of the values' sort on digit p, c the digits' next
// positions: the keys come from src, or in the first pass from the values x;
// they go to tgt, or in the last pass as values to dst[pos * ld].
template <bool FIRST, bool LAST>
void valuepass(const double *x, const slotkey *src, size_t n, int p, uint32_t *c, int dir, slotkey *tgt,
               double *dst, size_t ld) {
    const int shift = p * RADIXBITS;
    for (size_t k = 0; k < n; ++k) {
        const uint64_t key = FIRST ? sortkey(x[k], dir) : src[k];
        const size_t pos = c[(key >> shift) & (RADIXSIZE - 1)]++;
        if (LAST) dst[pos * ld] = FIRST ? x[k] : keyvalue(key, dir);
        else tgt[pos] = key;
    }
}

// The one column of m sorted by its keys alone into dst, element k at
// dst[k * ld]; dst may be m's own elements. False, with dst untouched, when
// the column holds a -0 or a NaN. The first radix pass reads the values and
// the last one writes them, and with ld 1 the keys pass through dst itself:
// two passes and a scratch area of the column's size fewer than sorting
// the keys on their own.
bool sortvalues(const harray *m, int16_t dir, double *dst, size_t ld) {
    const size_t n = size_t(m->rows);
    const double *x = hslots(m) + 1;
    if (n < RADIXMIN) {
        for (size_t k = 0; k < n; ++k)
            if (!readable(x[k])) return false;
        scratch<uint64_t> keys = newscratch<uint64_t>(n), tmp = newscratch<uint64_t>(n);
        for (size_t k = 0; k < n; ++k) keys[k] = sortkey(x[k], dir);
        sortinplace(keys.get(), tmp.get(), n);
        for (size_t k = 0; k < n; ++k) dst[k * ld] = keyvalue(keys[k], dir);
        return true;
    }
    std::fill(std::begin(radixcount), std::end(radixcount), 0u);
    bool plain = true;
    for (size_t k = 0; k < n; ++k) {
        plain &= readable(x[k]);
        tally(sortkey(x[k], dir));
    }
    if (!plain) return false;
    int pass[RADIXPASSES], np = 0;
    uint32_t *start[RADIXPASSES];
    for (int p = 0; p < RADIXPASSES; ++p)
        if ((start[np] = radixstarts(p, sortkey(x[0], dir), n))) pass[np++] = p;
    // The values, copied when they are to be sorted in place: dst is written
    // while they are still read.
    scratch<double> copy = dst == x ? newscratch<double>(n) : nullptr;
    if (copy) x = static_cast<const double *>(std::memcpy(copy.get(), x, n * sizeof(double)));
    if (np == 0) {  // one key: the values are all the same bits
        for (size_t k = 0; k < n; ++k) dst[k * ld] = x[k];
        return true;
    }
    // The passes before the last alternate between two key buffers, the
    // one before the last being k1; with ld 1 the other one is dst.
    scratch<uint64_t> own1 = newscratch<uint64_t>(n), own2 = ld == 1 || np < 3 ? nullptr : newscratch<uint64_t>(n);
    slotkey *k1 = reinterpret_cast<slotkey *>(own1.get());
    slotkey *k2 = ld == 1 ? reinterpret_cast<slotkey *>(dst) : reinterpret_cast<slotkey *>(own2.get());
    auto target = [&](int i) { return (np - 2 - i) % 2 == 0 ? k1 : k2; };  // of pass i, 0-based
    if (np == 1) {
        valuepass<true, true>(x, nullptr, n, pass[0], start[0], dir, nullptr, dst, ld);
        return true;
    }
    // Ctrl-C and terminate are heeded between the passes
    tavopollflags();
    valuepass<true, false>(x, nullptr, n, pass[0], start[0], dir, target(0), dst, ld);
    for (int i = 1; i < np - 1; ++i) {
        tavopollflags();
        valuepass<false, false>(x, target(i - 1), n, pass[i], start[i], dir, target(i), dst, ld);
    }
    tavopollflags();
    valuepass<false, true>(x, target(np - 2), n, pass[np - 1], start[np - 1], dir, nullptr, dst, ld);
    return true;
}

// The (key, row) pairs of m's rows, sorted: position k of the sorted matrix
// holds input row a[k].row (0-based).
scratch<keyed> sortorder(const harray *m, int32_t col, int16_t dir) {
    const size_t n = size_t(m->rows), c = size_t(m->cols);
    scratch<keyed> a = newscratch<keyed>(n), tmp = newscratch<keyed>(n);
    const int32_t first = col > 0 ? col : 1;
    for (size_t k = 0; k < n; ++k) a[k] = {sortkey(hel(m, int64_t(k) + 1, first), dir), uint32_t(k)};
    sortinplace(a.get(), tmp.get(), n);
    if (col > 0 || c < 2) return a;

    // brk[k] != 0: a run of rows equal on the columns so far starts at k.
    std::vector<uint8_t> brk(n + 1, 0);
    brk[0] = brk[n] = 1;
    for (size_t k = 1; k < n; ++k) brk[k] = a[k].key != a[k - 1].key;
    for (size_t cc = 2; cc <= c; ++cc) {
        bool anyrun = false;
        for (size_t s = 0, e; s < n; s = e) {
            e = s + 1;
            while (!brk[e]) ++e;
            if (e - s < 2) continue;
            anyrun = true;
            for (size_t k = s; k < e; ++k) a[k].key = sortkey(hel(m, int64_t(a[k].row) + 1, int64_t(cc)), dir);
            sortinplace(&a[s], tmp.get(), e - s);
            for (size_t k = s + 1; k < e; ++k) brk[k] = a[k].key != a[k - 1].key;
        }
        if (!anyrun) break;
    }
    return a;
}

// Writes the rows of m in the order of a (n pairs) to dst, row k at
// dst + k * ld.
void gather(const harray *m, const keyed *a, size_t n, double *dst, size_t ld) {
    const size_t w = size_t(m->cols);
    const double *base = hslots(m) + 1;
    if (w == 1) {
        for (size_t k = 0; k < n; ++k) dst[k * ld] = base[a[k].row];
        return;
    }
    for (size_t k = 0; k < n; ++k) std::memcpy(dst + k * ld, base + size_t(a[k].row) * w, w * sizeof(double));
}

// The rows of m (at least one row and one column) in sorted order to dst,
// row k at dst + k * ld; dst does not overlap m.
void sortinto(const harray *m, int32_t col, int16_t dir, double *dst, size_t ld) {
    if (m->cols == 1 && sortvalues(m, dir, dst, ld)) return;
    gather(m, sortorder(m, col, dir).get(), size_t(m->rows), dst, ld);
}

}  // namespace

harray *sort(harray *m, int32_t col, int16_t dir) {
    const size_t n = size_t(m->rows > 0 ? m->rows : 0), w = size_t(m->cols > 0 ? m->cols : 0);
    if (n <= 1 || w == 0) return m;
    if (w == 1 && sortvalues(m, dir, hslots(m) + 1, 1)) return m;
    scratch<double> rows = newscratch<double>(n * w);
    gather(m, sortorder(m, col, dir).get(), n, rows.get(), w);
    std::memcpy(hslots(m) + 1, rows.get(), n * w * sizeof(double));
    return m;
}

harray *sortedcopy(const harray *m, int32_t col, int16_t dir) {
    const size_t n = size_t(m->rows > 0 ? m->rows : 0), w = size_t(m->cols > 0 ? m->cols : 0);
    if (n <= 1 || w == 0) return copyharray(m);
    harrayptr res = newharrayraw(m->rows, m->cols);
    sortinto(m, col, dir, hslots(res.get()) + 1, w);
    return res.release();
}

harray *_rankorder(const harray *m) {
    const int64_t r = m->rows, c = m->cols;
    // The sorted rows go straight into the result, each followed by its rank.
    harrayptr res = newharrayraw(r, c + 1);
    if (r == 1 && c > 0) std::memcpy(hslots(res.get()) + 1, hslots(m) + 1, size_t(c) * sizeof(double));
    else if (r > 1 && c > 0) sortinto(m, int32_t(c), 1, hslots(res.get()) + 1, size_t(c) + 1);
    // Runs of exactly equal values share the mean of the ranks they span; a
    // matrix without columns has nothing to tell its rows apart.
    for (int64_t s = 1, e; s <= r; s = e + 1) {
        e = s;
        if (c > 0)
            while (e < r && hel(res.get(), e + 1, c) == hel(res.get(), s, c)) ++e;
        else
            e = r;
        double rank = double(s + e) / 2;
        for (int64_t k = s; k <= e; ++k) hel(res.get(), k, c + 1) = rank;
    }
    return res.release();
}

}  // namespace tavo
