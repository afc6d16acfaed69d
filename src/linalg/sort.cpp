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
#include "linalg/sort.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "linalg/mbcommon.h"

namespace tavo {

namespace {

struct keyed {
    uint64_t key;
    uint32_t row;  // 0-based input row
};

// Largest scratch area kept for the next call (bytes): enough for two
// million rows.
constexpr size_t SCRATCHKEEP = size_t(64) << 20;
// Pairs and radix buffer, kept between calls up to SCRATCHKEEP bytes; used by
// sort only, which is therefore not re-entrant (it calls nothing that sorts).
std::vector<keyed> scratch;

// Ranges up to this length are sorted by insertion, and below RADIXMIN by
// merging: the radix passes' histograms cost more than that (sortrange).
constexpr size_t INSERTIONMAX = 48;
constexpr size_t RADIXMIN = 4096;
// Digit width of the radix passes: 6 passes of 11 bits cover 64 bits.
constexpr int RADIXBITS = 11;
constexpr int RADIXPASSES = 6;
constexpr size_t RADIXSIZE = size_t(1) << RADIXBITS;

void insertionsort(keyed *a, size_t n) {
    for (size_t k = 1; k < n; ++k) {
        keyed x = a[k];
        size_t j = k;
        while (j > 0 && a[j - 1].key > x.key) {
            a[j] = a[j - 1];
            --j;
        }
        a[j] = x;
    }
}

// Stable sort of a[0..n) by key; tmp has room for n pairs.
void sortrange(keyed *a, keyed *tmp, size_t n) {
    if (n <= INSERTIONMAX) {
        insertionsort(a, n);
        return;
    }
    if (n < RADIXMIN) {
        std::stable_sort(a, a + n, [](const keyed &x, const keyed &y) { return x.key < y.key; });
        return;
    }
    static std::vector<uint32_t> count(RADIXPASSES * RADIXSIZE);  // the passes' histograms
    std::fill(count.begin(), count.end(), 0);
    for (size_t k = 0; k < n; ++k) {
        uint64_t key = a[k].key;
        for (int p = 0; p < RADIXPASSES; ++p) ++count[p * RADIXSIZE + ((key >> (p * RADIXBITS)) & (RADIXSIZE - 1))];
    }
    keyed *src = a, *dst = tmp;
    for (int p = 0; p < RADIXPASSES; ++p) {
        uint32_t *c = &count[p * RADIXSIZE];
        int shift = p * RADIXBITS;
        // A digit shared by every key leaves the order as it is.
        if (c[(src[0].key >> shift) & (RADIXSIZE - 1)] == n) continue;
        uint32_t sum = 0;
        for (size_t d = 0; d < RADIXSIZE; ++d) {
            uint32_t t = c[d];
            c[d] = sum;
            sum += t;
        }
        for (size_t k = 0; k < n; ++k) dst[c[(src[k].key >> shift) & (RADIXSIZE - 1)]++] = src[k];
        std::swap(src, dst);
    }
    if (src != a) std::memcpy(a, src, n * sizeof(keyed));
}

}  // namespace

// Sorts the (key, row) pairs of m's rows into the scratch area and returns
// them: position k of the sorted matrix holds input row a[k].row (0-based).
static keyed *sortorder(const harray *m, int32_t col, int16_t dir) {
    const size_t n = size_t(m->rows), c = size_t(m->cols);
    // The pairs and the radix passes' second buffer live in one scratch area
    // kept between calls: fresh pages cost more than the sort itself.
    if (scratch.size() < 2 * n) {
        scratch.clear();
        scratch.shrink_to_fit();
        scratch.resize(2 * n);
    }
    keyed *a = scratch.data(), *tmp = scratch.data() + n;
    const int32_t first = col > 0 ? col : 1;
    for (size_t k = 0; k < n; ++k) a[k] = {sortkey(hel(m, int64_t(k) + 1, first), dir), uint32_t(k)};
    sortrange(a, tmp, n);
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
            sortrange(&a[s], tmp, e - s);
            for (size_t k = s + 1; k < e; ++k) brk[k] = a[k].key != a[k - 1].key;
        }
        if (!anyrun) break;
    }
    return a;
}

// Releases a scratch area too large to keep.
static void trimscratch() {
    if (scratch.size() * sizeof(keyed) > SCRATCHKEEP) {
        scratch.clear();
        scratch.shrink_to_fit();
    }
}

// Writes the rows of m in the order of a (n pairs) to dst, row after row.
static void gather(const harray *m, const keyed *a, size_t n, double *dst) {
    const size_t w = size_t(m->cols);
    const double *base = hslots(m) + 1;
    if (w == 1) {
        for (size_t k = 0; k < n; ++k) dst[k] = base[a[k].row];
        return;
    }
    for (size_t k = 0; k < n; ++k) std::memcpy(dst + k * w, base + size_t(a[k].row) * w, w * sizeof(double));
}

harray *sort(harray *m, int32_t col, int16_t dir) {
    const size_t n = size_t(m->rows > 0 ? m->rows : 0), w = size_t(m->cols > 0 ? m->cols : 0);
    if (n <= 1 || w == 0) return m;
    keyed *a = sortorder(m, col, dir);
    // Gather into the radix buffer when the rows fit there (two columns or
    // fewer), else into a buffer of their own; then copy back.
    std::vector<double> own;
    double *dst = reinterpret_cast<double *>(a + n);
    if (w > 2) {
        own.resize(n * w);
        dst = own.data();
    }
    gather(m, a, n, dst);
    std::memcpy(hslots(m) + 1, dst, n * w * sizeof(double));
    trimscratch();
    return m;
}

harray *sortedcopy(const harray *m, int32_t col, int16_t dir) {
    const size_t n = size_t(m->rows > 0 ? m->rows : 0), w = size_t(m->cols > 0 ? m->cols : 0);
    if (n <= 1 || w == 0) return copyharray(m);
    harrayptr res = newharray(m->rows, m->cols);
    gather(m, sortorder(m, col, dir), n, hslots(res.get()) + 1);
    trimscratch();
    return res.release();
}

harray *_rankorder(const harray *m) {
    const int64_t r = m->rows, c = m->cols;
    harrayptr work(c > 0 ? sortedcopy(m, int32_t(c), 1) : copyharray(m));
    harrayptr res = newharray(r, c + 1);
    for (int64_t i = 1; i <= r; ++i)
        for (int64_t j = 1; j <= c; ++j) hel(res.get(), i, j) = hel(work.get(), i, j);
    // Runs of exactly equal values share the mean of the ranks they span; a
    // matrix without columns has nothing to tell its rows apart.
    for (int64_t s = 1, e; s <= r; s = e + 1) {
        e = s;
        if (c > 0)
            while (e < r && hel(work.get(), e + 1, c) == hel(work.get(), s, c)) ++e;
        else
            e = r;
        double rank = double(s + e) / 2;
        for (int64_t k = s; k <= e; ++k) hel(res.get(), k, c + 1) = rank;
    }
    return res.release();
}

}  // namespace tavo
