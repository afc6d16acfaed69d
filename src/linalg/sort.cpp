// The row sort of the system and the rank order built on it.
//
// Method: the keys of the sorting column are mapped to unsigned integers that
// compare like the doubles (sortkey) and paired with their row numbers; the
// pairs are sorted stably by a least-significant-digit radix sort (11-bit
// digits, passes whose digit is the same for every key skipped; insertion
// sort for short ranges). For a sort on all columns, each run of rows equal
// on the columns so far is sorted again, stably, on the next column, until no
// run is left (the refinement of a most-significant-key-first sort). The rows
// are then gathered once into their new positions. Stability makes the result
// unique: it is the order of a stable comparison sort on the same keys
// (Knuth, TAOCP vol. 3, 5.2.5). Cost O(rows * passes) per column examined.
#include "linalg/sort.h"

#include <bit>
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

// Ranges up to this length are sorted by insertion (used by sortrange).
constexpr size_t INSERTIONMAX = 48;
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
    std::vector<uint32_t> count(RADIXPASSES * RADIXSIZE, 0);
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

uint64_t sortkey(double x, int dir) {
    if (std::isnan(x)) return UINT64_MAX;
    if (x == 0.0) x = 0.0;
    uint64_t b = std::bit_cast<uint64_t>(x);
    uint64_t u = (b >> 63) ? ~b : (b | 0x8000000000000000ULL);
    return dir < 0 ? ~u : u;
}

harray *sort(harray *m, int32_t col, int16_t dir) {
    const size_t n = size_t(m->rows > 0 ? m->rows : 0);
    const int32_t c = m->cols;
    if (n <= 1 || c <= 0) return m;
    std::vector<keyed> a(n), tmp(n);
    const int32_t first = col > 0 ? col : 1;
    for (size_t k = 0; k < n; ++k) a[k] = {sortkey(hel(m, int64_t(k) + 1, first), dir), uint32_t(k)};
    sortrange(a.data(), tmp.data(), n);

    if (col <= 0 && c > 1) {
        // brk[k] != 0: a run of rows equal on the columns so far starts at k.
        std::vector<uint8_t> brk(n + 1, 0);
        brk[0] = brk[n] = 1;
        for (size_t k = 1; k < n; ++k) brk[k] = a[k].key != a[k - 1].key;
        for (int32_t cc = 2; cc <= c; ++cc) {
            bool anyrun = false;
            for (size_t s = 0, e; s < n; s = e) {
                e = s + 1;
                while (!brk[e]) ++e;
                if (e - s < 2) continue;
                anyrun = true;
                for (size_t k = s; k < e; ++k) a[k].key = sortkey(hel(m, int64_t(a[k].row) + 1, cc), dir);
                sortrange(&a[s], tmp.data(), e - s);
                for (size_t k = s + 1; k < e; ++k) brk[k] = a[k].key != a[k - 1].key;
            }
            if (!anyrun) break;
        }
    }

    // Gather the rows into their new positions, then copy back.
    std::vector<double> out(n * size_t(c));
    const double *base = hslots(m) + 1;
    for (size_t k = 0; k < n; ++k)
        std::memcpy(&out[k * size_t(c)], base + size_t(a[k].row) * size_t(c), size_t(c) * sizeof(double));
    std::memcpy(hslots(m) + 1, out.data(), out.size() * sizeof(double));
    return m;
}

harray *_rankorder(const harray *m) {
    const int64_t r = m->rows, c = m->cols;
    harrayptr work(copyharray(m));
    if (c > 0) sort(work.get(), int32_t(c), 1);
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
