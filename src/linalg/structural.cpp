// Structural matrix built-ins: the workers that rearrange, select, combine and
// reduce the elements of matrices.
#include "linalg/structural.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/fpcheck.h"
#include "core/mathfns.h"
#include "core/maxpos.h"
#include "core/output.h"
#include "linalg/densekern.h"
#include "linalg/mbcommon.h"

namespace tavo {

// Rearranges, selects, combines and reduces matrix elements, addressing them from 1 either by row
// and column (hel) or in row-by-row storage order (hk). Each matrix worker fills a new matrix held
// by a harrayptr and hands ownership to the caller with release(); the arguments are only read.
// Workers whose row count depends on the data first count or mark the rows and then allocate the
// exact size. The one state shared between calls is the position below: minmaxpos has minmaxrc
// write it, and the next such call overwrites it.
rcpair rcs = {0, 0};  // written by minmaxrc, read by the scalar dispatch

// Comparisons between polls of the keyboard in the quadratic loops.
constexpr int64_t POLLEVERY = int64_t(1) << 22;

// The diagonal nearest the main one fixes the size: n = 3 with D = (-1, 2) gives N = 4, where
// diagonal -1 takes all 3 elements and diagonal 2 only the first 2. When D lists a diagonal twice,
// the later entry overwrites the earlier.
harray *_diag(const harray *v, const harray *d, double f) {
    const bool asrow = v->rows == 1;
    const int64_t n = asrow ? v->cols : v->rows;
    const int64_t k = asrow ? 1 : v->cols;
    const int64_t nd = hcount(d);
    int64_t minabs = 0;
    std::vector<int32_t> idx(size_t(nd) + 1);
    for (int64_t b = 1; b <= nd; ++b) {
        idx[b] = trunc32(hk(d, b));
        int64_t ad = std::abs(idx[b]);
        if (b == 1 || ad < minabs) minabs = ad;
    }
    const int64_t N = n + minabs;
    harrayptr res = newharray(N, N);
    for (int64_t e = 1; e <= N * N; ++e) hk(res.get(), e) = f;
    // An empty v leaves a matrix of f alone; returning here also keeps the remainders by k and n
    // below from dividing by zero.
    if (n <= 0 || k <= 0) return res.release();
    for (int64_t b = 1; b <= nd; ++b) {
        const int64_t dd = idx[b], ad = std::abs(dd);
        // First element of the diagonal: dd = 1 starts at (1, 2), dd = -2 at (3, 1), dd = 0 at (1,
        // 1).
        const int64_t i0 = dd >= 1 ? 1 : ad + 1, j0 = dd >= 1 ? dd + 1 : 1;
        // With more diagonals than columns in v, the columns are used again in turn: k = 2 and b =
        // 3 take column 1.
        const int64_t col = (b - 1) % k + 1;
        for (int64_t t = 1; t <= N - ad; ++t) {
            const int64_t src = (t - 1) % n + 1;
            hel(res.get(), i0 + t - 1, j0 + t - 1) = asrow ? hk(v, src) : hel(v, src, col);
        }
    }
    return res.release();
}

// Length of diagonal d of an r-by-c matrix, and its t-th element.
static int64_t diaglen(int64_t r, int64_t c, int64_t d) { return d < 0 ? std::min(r + d, c) : std::min(c - d, r); }
// For d = -2, t = 1 reads (3, 1); for d = 1 it reads (1, 2). t has to stay within 1..diaglen,
// which _getdiag ensures by testing t against len first.
static double diagel(const harray *m, int64_t d, int64_t t) { return d < 0 ? hel(m, t - d, t) : hel(m, t, t + d); }

// All indices are checked before the result is allocated. A 3-by-5 matrix has 3 rows in its
// result; diagonal 3 has min(5 - 3, 3) = 2 elements, so the third row of that column gets f.
harray *_getdiag(const harray *m, const harray *d, double f) {
    const int64_t r = m->rows, c = m->cols, nd = hcount(d);
    for (int64_t b = 1; b <= nd; ++b) {
        int32_t dd = trunc32(hk(d, b));
        if (!(-r < dd && dd < c)) error("GETDIAG: illegal diagonal index specified");
    }
    const int64_t rows = std::min(r, c);
    harrayptr res = newharray(rows, nd);
    for (int64_t b = 1; b <= nd; ++b) {
        const int64_t dd = trunc32(hk(d, b)), len = diaglen(r, c, dd);
        for (int64_t t = 1; t <= rows; ++t) hel(res.get(), t, b) = t <= len ? diagel(m, dd, t) : f;
    }
    return res.release();
}

// The row count of D limits the list, so a 1-by-3 D contributes just its first element, while a
// 3-by-1 D contributes three. Elements keep their place, so a diagonal listed twice is merely
// copied twice.
harray *_band(const harray *m, const harray *d, double f) {
    const int64_t r = m->rows, c = m->cols, nd = std::min<int64_t>(d->rows, hcount(d));
    for (int64_t b = 1; b <= nd; ++b) {
        int32_t dd = trunc32(hk(d, b));
        if (!(-r < dd && dd < c)) error("BAND: illegal diagonal index specified");
    }
    harrayptr res = newharray(r, c);
    for (int64_t e = 1; e <= r * c; ++e) hk(res.get(), e) = f;
    for (int64_t b = 1; b <= nd; ++b) {
        const int64_t dd = trunc32(hk(d, b)), len = diaglen(r, c, dd);
        for (int64_t t = 1; t <= len; ++t) {
            if (dd < 0)
                hel(res.get(), t - dd, t) = hel(m, t - dd, t);
            else
                hel(res.get(), t, t + dd) = hel(m, t, t + dd);
        }
    }
    return res.release();
}

harray *_rotate(const harray *m, int32_t k, int32_t flag) {
    const int64_t r = m->rows, c = m->cols;
    const int64_t L = flag < 0 ? c : r;
    harrayptr res = newharray(r, c);
    // Nothing to shift, and the remainder by L below needs L > 0.
    if (L <= 0) return res.release();
    // Brings any shift into 0..L-1, negative ones included, since % keeps the sign of k: k = -1
    // with L = 5 gives (-1 + 5) % 5 = 4, one step back.
    const int64_t s = ((int64_t(k) % L) + L) % L;
    for (int64_t i = 1; i <= r; ++i)
        for (int64_t j = 1; j <= c; ++j) {
            if (flag < 0)
                hel(res.get(), i, (j - 1 + s) % L + 1) = hel(m, i, j);
            else
                hel(res.get(), (i - 1 + s) % L + 1, j) = hel(m, i, j);
        }
    return res.release();
}

// Both dimensions are taken from the larger operand, so the smaller is repeated in rows and
// columns alike. A one-row a with a three-row b gives 6 rows, the row of a standing at 1, 3 and 5.
harray *_mesh(const harray *a, const harray *b, int32_t flag) {
    const int64_t R = std::max(a->rows, b->rows), W = std::max(a->cols, b->cols);
    if (flag >= 0) {
        harrayptr res = newharray(2 * R, W);
        for (int64_t i = 1; i <= R; ++i)
            for (int64_t j = 1; j <= W; ++j) {
                hel(res.get(), 2 * i - 1, j) = cyclicel(a, i, j);
                hel(res.get(), 2 * i, j) = cyclicel(b, i, j);
            }
        return res.release();
    }
    harrayptr res = newharray(R, 2 * W);
    for (int64_t i = 1; i <= R; ++i)
        for (int64_t j = 1; j <= W; ++j) {
            hel(res.get(), i, 2 * j - 1) = cyclicel(a, i, j);
            hel(res.get(), i, 2 * j) = cyclicel(b, i, j);
        }
    return res.release();
}

harray *_compressTAVO(const harray *m, int32_t j, double v, int16_t mode) {
    const int64_t r = m->rows, c = m->cols;
    // the column in 32 bits: one past 32767 was read as 32767
    if (j <= 0 || j > c) error("%s: column number %ld out of range", mode == 0 ? "SELECT" : "COMPRESS", long(j));
    // The comparison is exact, and the two modes split the rows between them. A NaN in column j
    // equals nothing, so mode 0 drops that row and the other modes keep it.
    auto keep = [&](int64_t i) { return mode == 0 ? hel(m, i, j) == v : hel(m, i, j) != v; };
    // The matches are counted first because the result is allocated at its final size; the copying
    // pass applies the same test and so fills exactly n rows.
    int64_t n = 0;
    for (int64_t i = 1; i <= r; ++i) n += keep(i);
    harrayptr res = newharray(n, c);
    for (int64_t i = 1, k = 0; i <= r; ++i)
        if (keep(i)) {
            ++k;
            for (int64_t jj = 1; jj <= c; ++jj) hel(res.get(), k, jj) = hel(m, i, jj);
        }
    return res.release();
}

harray *_cross(const harray *a, const harray *b) {
    const int64_t ra = a->rows, ca = a->cols, rb = b->rows, cb = b->cols;
    harrayptr res = newharray(ra * rb, ca + cb);
    for (int64_t i = 1; i <= ra; ++i)
        for (int64_t j = 1; j <= rb; ++j) {
            // The rows of b run fastest: with rb = 3, i = 2 and j = 1 land in row 4. If either
            // operand has no rows, the result has none.
            const int64_t row = (i - 1) * rb + j;
            for (int64_t k = 1; k <= ca; ++k) hel(res.get(), row, k) = hel(a, i, k);
            for (int64_t k = 1; k <= cb; ++k) hel(res.get(), row, ca + k) = hel(b, j, k);
        }
    return res.release();
}

harray *_vcross(const harray *a, const harray *b) {
    // This test comes before the one on columns, so two 1-by-3 rows also give a 3-by-1 column, not
    // a row.
    if (hcount(a) == 3 && hcount(b) == 3) {
        const double a1 = hk(a, 1), a2 = hk(a, 2), a3 = hk(a, 3);
        const double b1 = hk(b, 1), b2 = hk(b, 2), b3 = hk(b, 3);
        harrayptr res = newharray(3, 1);
        hk(res.get(), 1) = a2 * b3 - a3 * b2;
        hk(res.get(), 2) = a3 * b1 - a1 * b3;
        hk(res.get(), 3) = a1 * b2 - a2 * b1;
        return res.release();
    }
    // A 3-by-1 vector paired with a matrix of several rows ends here, since its single column
    // fails the test; as a 1-by-3 row it would be repeated for each row of the other operand.
    if (a->cols != 3 || b->cols != 3) shapeerr("# operator");
    const int64_t R = std::max(a->rows, b->rows);
    harrayptr res = newharray(R, 3);
    for (int64_t i = 1; i <= R; ++i) {
        const double a1 = cyclicel(a, i, 1), a2 = cyclicel(a, i, 2), a3 = cyclicel(a, i, 3);
        const double b1 = cyclicel(b, i, 1), b2 = cyclicel(b, i, 2), b3 = cyclicel(b, i, 3);
        hel(res.get(), i, 1) = a2 * b3 - a3 * b2;
        hel(res.get(), i, 2) = a3 * b1 - a1 * b3;
        hel(res.get(), i, 3) = a1 * b2 - a2 * b1;
    }
    return res.release();
}

harray *_plength(const harray *m, double p) {
    if (p < 0) error("LENGTH: norm must be non-negative");
    const int64_t r = m->rows, c = m->cols;
    const double inv = fpdiv(1.0, p);
    harrayptr res = newharray(r, 1);
    // A positive p takes each row scaled by a power of 2 to a largest element
    // in [0.5, 1), so that the powers neither overflow nor underflow: the row
    // (3E200, 4E200) gives 5E200 and (3E-170, 4E-170) 5E-170, where they gave
    // MAXPOS and 0 (tests/e2e/matrix/rangeends.do). With p = 1 or 2 the
    // digits elsewhere are those of the plain sum.
    const bool scaled = p > 0 && std::isfinite(p);
    for (int64_t i = 1; i <= r; ++i) {
        // With p zero or infinite e stays 0, and both ldexp calls leave their values as they are.
        const int e = scaled ? rangeexp(hslots(m) + (i - 1) * c + 1, c, 1) : 0;
        double s = 0;
        for (int64_t j = 1; j <= c; ++j) s += powTAVO(std::ldexp(std::fabs(hel(m, i, j)), -e), p);
        hk(res.get(), i) = std::ldexp(powTAVO(s, inv), e);
    }
    return res.release();
}

// Shapes play no part: a row and a column of 3 elements pair up in storage order. Surplus elements
// of the longer operand are ignored, and an empty operand gives 0.
double dot(const harray *a, const harray *b) {
    const int64_t n = std::min(hcount(a), hcount(b));
    double s = 0;
    for (int64_t k = 1; k <= n; ++k) s += hk(a, k) * hk(b, k);
    return s;
}

// Multiplying by s = -1 turns the search for the smallest element into one for the largest.
// Position 5 of a 2-by-3 matrix becomes row 4 / 3 + 1 = 2 and column 4 % 3 + 1 = 2.
void minmaxrc(double s, const harray *m, rcpair *pos) {
    // The first element in storage order that is a number starts the search;
    // only a strictly better one replaces it, so a tie keeps the first.
    const int64_t n = hcount(m);
    // 0 means nothing found yet, as positions start at 1. Testing it, rather than comparing with
    // the initial bestv, lets a matrix of negative numbers yield its largest element.
    int64_t best = 0;
    double bestv = 0;
    for (int64_t k = 1; k <= n; ++k) {
        const double x = s * hk(m, k);
        if (std::isnan(x)) continue;
        if (best == 0 || x > bestv) {
            best = k;
            bestv = x;
        }
    }
    // Reached for an empty matrix and for one holding only NaNs; the return also keeps the
    // division by m->cols away from a matrix without columns.
    if (best == 0) {
        *pos = {0, 0};
        return;
    }
    *pos = {int32_t((best - 1) / m->cols + 1), int32_t((best - 1) % m->cols + 1)};
}

// Both coordinates are left in rcs whichever one is returned, so the other can be read without a
// second search. The result is 0 when minmaxrc finds no number.
double minmaxpos(int16_t code, const harray *m) {
    const bool largest = code == -407 || code == -408;
    minmaxrc(largest ? 1.0 : -1.0, m, &rcs);
    return (code == -407 || code == -409) ? rcs.row : rcs.col;
}

double tracem(const harray *m) {
    const int64_t n = std::min(m->rows, m->cols);
    double s = 0;
    for (int64_t i = 1; i <= n; ++i) s += hel(m, i, i);
    return s;
}

harray *_rowcolsum(const harray *m, int16_t code) {
    const int64_t r = m->rows, c = m->cols;
    // Casting both sides to 16 bits unsigned compares the same bit pattern; casting only one would
    // compare 64804 with -732 and fail.
    if (uint16_t(code) == uint16_t(-732)) {
        harrayptr res = newharray(r, 1);
        for (int64_t i = 1; i <= r; ++i) {
            double s = 0;
            for (int64_t j = 1; j <= c; ++j) s += hel(m, i, j);
            hk(res.get(), i) = s;
        }
        return res.release();
    }
    // The column sums build up directly in the result, which relies on newharray delivering zeros,
    // and lets m be read in storage order.
    harrayptr res = newharray(1, c);
    for (int64_t i = 1; i <= r; ++i)
        for (int64_t j = 1; j <= c; ++j) hk(res.get(), j) += hel(m, i, j);
    return res.release();
}

// run[j] carries the total of column j from row to row, so m is passed through once in storage
// order: a column 1, 2, 3 gives 1, 3, 6.
harray *_partsum(const harray *m) {
    const int64_t r = m->rows, c = m->cols;
    harrayptr res = newharray(r, c);
    std::vector<double> run(size_t(c) + 1, 0.0);
    for (int64_t i = 1; i <= r; ++i)
        for (int64_t j = 1; j <= c; ++j) {
            run[j] += hel(m, i, j);
            hel(res.get(), i, j) = run[j];
        }
    return res.release();
}

// Equality is exact, with -0 matching 0; a NaN x matches nothing and gives 0.
double element(const harray *m, double x) {
    const int64_t n = hcount(m);
    for (int64_t k = 1; k <= n; ++k)
        if (hk(m, k) == x) return 1.0;
    return 0.0;
}

// For t >= 0 a row counts as a minimum only if the values fall more than t before it and rise more
// than t after it. With t = 1.5 the column 5, 3, 4, 1, 6 gives row 4 alone: the rise from 3 to 4
// is too small to end the valley. Rows are returned in input order.
harray *_lmin(const harray *m, double t, int16_t s) {
    const int64_t r = m->rows, c = m->cols;
    std::vector<int64_t> found;
    if (r > 0 && c > 0) {
        // The factor s = -1 mirrors the last column, so maxima are found as minima; the rows
        // copied at the end come from m with their own signs.
        auto y = [&](int64_t i) { return s * hel(m, i, c); };
        double ref = y(1);
        int64_t i = 1;
        while (i < r) {
            const double cur = y(i), next = y(i + 1);
            if (next > cur) {
                if (next > ref) ref = next;
                ++i;
                continue;
            }
            // ref, the highest value since the last valley closed, is kept through small drops so
            // that they add up: with t = 1.5, the values 5, 4, 3 open a valley at 3, though each
            // step is only 1.
            if (!(ref - next > t)) {
                ++i;
                continue;
            }
            // A valley: follow it down, and record its lowest point once the
            // walk has risen more than t above it.
            int64_t k = i + 1, lowpos = k;
            double low = next;
            bool closed = false;
            while (k < r) {
                const double z = y(k + 1);
                // k moves on before the tests so that it names the row of z, the one lowpos must
                // record.
                ++k;
                if (z < low) {
                    low = z;
                    lowpos = k;
                } else if (!(z <= low + t)) {
                    found.push_back(lowpos);
                    ref = z;
                    closed = true;
                    break;
                }
            }
            // The column ended before rising more than t above the low point, so this last valley
            // is not recorded, and no rows remain to search.
            if (!closed) break;
            i = k;
        }
    }
    harrayptr res = newharray(int64_t(found.size()), c);
    for (size_t k = 0; k < found.size(); ++k)
        for (int64_t j = 1; j <= c; ++j) hel(res.get(), int64_t(k) + 1, j) = hel(m, found[k], j);
    return res.release();
}

// Each row is compared with the first row of its group, not with the last one merged: for 1, 1.5,
// 2 with t = 0.5 on that column, 1.5 joins 1 but 2 stays separate. The first row of a group gives
// its place and the values of columns not averaged. Zero and negative a and j select modes, so
// only their upper bound is checked.
harray *_rdup(const harray *m, int32_t a, int32_t j, double t, bool count) {
    const int64_t r = m->rows, c = m->cols;
    if (j > c || a > c) valerr("RDUP");
    // A negative t means that only adjacent rows merge and that they must agree exactly, as the
    // tolerance becomes 0.
    const bool runsonly = t < 0;
    const double tol = t < 0 ? 0.0 : t;
    const int64_t W = count ? c + 1 : c;
    // Sums are gathered in this copy while matches reads m, so merging a row does not shift the
    // values later rows are compared with.
    harrayptr work = newharray(r, W);
    for (int64_t i = 1; i <= r; ++i)
        for (int64_t k = 1; k <= c; ++k) hel(work.get(), i, k) = hel(m, i, k);
    std::vector<uint8_t> marked(size_t(r) + 1, 0);
    int64_t polls = 0, kept = 0;
    std::vector<double> dv(size_t(c) + 1);
    auto matches = [&](int64_t i, int64_t k) {
        if (j > 0) return std::fabs(hel(m, i, j) - hel(m, k, j)) <= tol;
        double s = 0;
        for (int64_t q = 1; q <= c; ++q) {
            const double dlt = hel(m, i, q) - hel(m, k, q);
            dv[size_t(q)] = dlt;
            s += j == 0 ? std::fabs(dlt) : dlt * dlt;
        }
        if (j == 0) return s <= tol;
        // A sum of squares outside the normal range (differences near 1E-170,
        // whose squares vanish, so that rows 2E-170 apart matched within
        // 1E-170; or near 1E200) is taken again scaled.
        return (s > 1e-290 && s < 1e290 ? std::sqrt(s) : scalednorm(dv.data() + 1, c, 1)) <= tol;
    };
    for (int64_t i = 1; i <= r; ++i) {
        if (marked[i]) continue;
        ++kept;
        int64_t cnt = 1;
        for (int64_t k = i + 1; k <= r; ++k) {
            if (marked[k]) continue;
            // The pairwise loop grows with the square of the row count; polling at every
            // POLLEVERY-th comparison keeps it interruptible at little cost.
            if (++polls % POLLEVERY == 0) mbpoll("RDUP");
            if (!matches(i, k)) {
                // In this mode the first row that differs ends the run, even if an equal row
                // follows further down.
                if (runsonly) break;
                continue;
            }
            marked[k] = 1;
            ++cnt;
            if (a < 0)
                for (int64_t q = 1; q <= c; ++q) hel(work.get(), i, q) += hel(m, k, q);
            else if (a > 0)
                hel(work.get(), i, a) += hel(m, k, a);
        }
        // Row i of work began with its own values, so it now holds the sum over all cnt rows: 2
        // merged with 4 gives 6 / 2 = 3.
        if (cnt > 1 && a < 0)
            for (int64_t q = 1; q <= c; ++q) hel(work.get(), i, q) /= double(cnt);
        else if (cnt > 1 && a > 0)
            hel(work.get(), i, a) /= double(cnt);
        // Written for unmerged rows too, which get 1, so the counts of the result add up to r.
        if (count) hel(work.get(), i, W) = double(cnt);
    }
    harrayptr res = newharray(kept, W);
    for (int64_t i = 1, k = 0; i <= r; ++i)
        if (!marked[i]) {
            ++k;
            for (int64_t q = 1; q <= W; ++q) hel(res.get(), k, q) = hel(work.get(), i, q);
        }
    return res.release();
}

double minmax(double sign, const harray *m) {
    // Starting from the opposite end of the range lets the first ordinary number replace it, and
    // is what an empty matrix returns. A NaN fails either comparison and is passed over.
    double r = sign < 0 ? MAXPOSV : -MAXPOSV;
    int64_t n = hcount(m);
    for (int64_t k = 1; k <= n; ++k) {
        double x = hslots(m)[k];
        if (sign > 0 ? x > r : (sign < 0 ? x < r : false)) r = x;
    }
    return r;
}

}  // namespace tavo
