// Categorical coding (CATTRAN), covariate-pattern tables (MAKECTAB) and the
// mean with its t interval (MEANC). Errors abandon the statement before
// anything is allocated.
#include "stats/colstat/catcode.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/maxpos.h"
#include "core/output.h"
#include "linalg/sort.h"
#include "stats/colstat/colstat.h"
#include "stats/distrib/inverses.h"

namespace tavo {

namespace {

// The truncated coding values, one per data column; the wrong count
// is refused by fail.
std::vector<double> codingvalues(const harray *data, const harray *coding, void (*fail)()) {
    if (hcount(coding) != data->cols) fail();
    std::vector<double> v(size_t(data->cols));
    // Slots count from 1. Truncation is toward zero, so 2.9 codes as 2 and -0.5 as zero, which
    // drops the column instead of being refused as negative.
    for (int32_t j = 0; j < data->cols; ++j) v[size_t(j)] = std::trunc(hslots(coding)[j + 1]);
    return v;
}

// A coding value bounded for counting columns (larger ones fail in allocation).
int64_t widthof(double k) { return k > double(HDIMMAX) ? HDIMMAX : int64_t(k); }

}  // namespace

// Works in two passes over the columns: the first checks every level and adds up the width, the
// second fills. Coding (1, 3, 0) gives a width of 1 + 2 + 0 = 3.
harray *_cattrans(const harray *data, const harray *coding) {
    std::vector<double> k = codingvalues(data, coding, [] { valerr("CATTRAN"); });
    int64_t w = 0;
    for (int32_t j = 1; j <= data->cols; ++j) {
        double kj = k[size_t(j - 1)];
        // The negated comparison refuses a NaN as well.
        if (!(kj >= 0)) error("CATTRAN: coding value of column %d is negative", int(j));
        if (kj == 1) ++w;
        else if (kj >= 2) w += widthof(kj) - 1;
        if (kj >= 2)
            for (int32_t i = 1; i <= data->rows; ++i) {
                double level = std::trunc(hel(data, i, j));
                if (!(level >= 0 && level < kj))
                    error("CATTRAN: level %.15g in row %d of column %d is outside 0 to %.15g", hel(data, i, j), int(i),
                          int(j), kj - 1);
            }
    }
    // The fill below writes only the ones of an indicator block, so it relies on this matrix
    // starting at zero.
    harrayptr r = newharray(data->rows, w);
    int64_t o = 0;
    for (int32_t j = 1; j <= data->cols; ++j) {
        double kj = k[size_t(j - 1)];
        if (kj == 1) {
            ++o;
            for (int32_t i = 1; i <= data->rows; ++i) hel(r.get(), i, o) = hel(data, i, j);
        } else if (kj >= 2) {
            for (int32_t i = 1; i <= data->rows; ++i) {
                int64_t level = int64_t(std::trunc(hel(data, i, j)));
                // o counts the columns already filled. With coding (1, 3), level 2 of the second
                // column has o = 1 and sets column 3.
                if (level != 0) hel(r.get(), i, o + level) = 1;
            }
            // Must advance by the same amount as the counting pass, or later blocks would run past
            // the width.
            o += widthof(kj) - 1;
        }
    }
    return r.release();
}

// Copies the kept columns, sorts them so that equal patterns become neighbours, then merges each
// run of equal rows into one row of counts.
harray *_makectab(const harray *data, const harray *coding) {
    std::vector<double> k = codingvalues(data, coding, [] { shapeerr("MAKECTAB"); });
    // The test for no columns comes first, since back() of an empty vector is undefined.
    if (data->cols == 0 || !(k.back() < 0)) error("MAKECTAB: the last coding value must be minus the number of response levels");
    const double levels = -k.back();
    std::vector<int32_t> kept;
    for (int32_t j = 1; j <= data->cols; ++j)
        if (k[size_t(j - 1)] != 0) kept.push_back(j);
    // The response later serves as a column index, so each one must be checked before the
    // counting.
    for (int32_t i = 1; i <= data->rows; ++i) {
        double y = hel(data, i, data->cols);
        if (!(y >= 1 && y <= levels && y == std::floor(y)))
            error("MAKECTAB: response %.15g in row %d is not a whole number from 1 to %.15g", y, int(i), levels);
    }
    // At least 1: the response has a negative coding value, so it is kept, and comes last.
    const int32_t g = int32_t(kept.size());
    harrayptr work = newharrayraw(data->rows, g);
    for (int32_t i = 1; i <= data->rows; ++i)
        for (int32_t c = 1; c <= g; ++c) hel(work.get(), i, c) = hel(data, i, kept[size_t(c - 1)]);
    sort(work.get(), 0, 1);
    // Sized for the case where no pattern repeats.
    harrayptr r = newharray(data->rows, int64_t(g - 1) + widthof(levels));
    int32_t u = 0;
    for (int32_t i = 1; i <= data->rows; ++i) {
        bool fresh = i == 1;
        // With no covariates (g = 1) only row 1 is fresh, and all counts gather in one row.
        for (int32_t c = 1; c < g && !fresh; ++c) fresh = hel(work.get(), i, c) != hel(work.get(), i - 1, c);
        if (fresh) {
            ++u;
            for (int32_t c = 1; c < g; ++c) hel(r.get(), u, c) = hel(work.get(), i, c);
        }
        // With g = 3, response 2 adds to column 4.
        hel(r.get(), u, g - 1 + int64_t(hel(work.get(), i, g))) += 1;
    }
    // Elements lie row by row, so lowering the row count keeps the u filled rows in place.
    r->rows = u;
    return r.release();
}

harray *_meanc(const harray *data, double p) {
    const int64_t n = hcount(data);
    if (n <= 1) shapeerr("MEANC");
    if (!(p >= 0 && p <= 1)) valerr("MEANC");
    harrayptr copy(copyharray(data));
    const double m = pmean(copy.get(), 0), s = pstddev(data);
    // The two-sided p becomes an upper quantile: 0.95 asks for 0.975 with n - 1 degrees of
    // freedom. At p = 1 that quantile is infinite, so MAXPOSV stands in.
    const double h = p == 0 ? 0.0 : p == 1 ? MAXPOSV : s / std::sqrt(double(n)) * stuti((1 + p) / 2, double(n - 1), 0);
    harrayptr r = newharray(3, 1);
    hel(r.get(), 1, 1) = m;
    hel(r.get(), 2, 1) = m - h;
    hel(r.get(), 3, 1) = m + h;
    return r.release();
}

}  // namespace tavo
