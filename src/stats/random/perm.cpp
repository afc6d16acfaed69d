// Random permutations (the exchange shuffle of Durstenfeld, CACM 7 (1964)
// 420, stopped after m exchanges for a sample of m), assignment to groups by
// shuffling cyclic labels, and points on the sphere as normalised vectors of
// independent normal numbers (Muller, CACM 2 (1959) 19). Sizes are counts of
// 64 bits; the records bound them (allocharray's message).
#include "stats/random/perm.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/exitsig.h"
#include "core/output.h"
#include "specfun/uniran.h"
#include "stats/random/variates.h"

namespace tavo {

harray *_ranperm(double m, double n, double k, double seed) {
    m = std::trunc(m);
    n = std::trunc(n);
    k = std::trunc(k);
    if (!(m >= 1 && m <= n)) error("RANPERM: 1st argument must be in [1,2nd arg]");
    if (!(k >= 1)) error("RANPERM: 3rd argument must be a positive integer");
    const int64_t rows = hdimension(k), cols = hdimension(m), size = hdimension(n);
    harrayptr r = newharrayraw(rows, cols);
    harrayptr work = newharrayraw(size, 1);
    double *a = hslots(work.get());
    if (seed != 0) uni(seed);
    for (int64_t row = 1; row <= rows; ++row) {
        // each row costs O(N): K rows of a large N (RANPERM(1, 1E6, 1E5))
        // take minutes, and heed Ctrl-C and terminate
        tavopollflags();
        for (int64_t i = 1; i <= size; ++i) a[i] = double(i);
        for (int64_t i = size; i > size - cols; --i) {
            int64_t j = int64_t(double(i) * uni(0)) + 1;
            std::swap(a[i], a[j]);
        }
        for (int64_t c = 1; c <= cols; ++c) hel(r.get(), row, c) = a[size - cols + c];
    }
    return r.release();
}

harray *_assign(double n, double k, bool sorted, double seed) {
    n = std::trunc(n);
    k = std::trunc(k);
    if (!(n > 2 && k > 1)) valerr("RANDOMIZE");
    const int64_t subjects = hdimension(n);
    const int64_t groups = hdimension(k);
    harrayptr labels = newharrayraw(subjects, 1);
    double *g = hslots(labels.get());
    for (int64_t i = 1; i <= subjects; ++i) g[i] = double((i - 1) % groups + 1);
    if (seed != 0) uni(seed);
    for (int64_t i = 1; i <= subjects; ++i) {
        int64_t j = int64_t(double(subjects) * uni(0)) + 1;
        std::swap(g[i], g[j]);
    }
    if (!sorted) {
        harrayptr r = newharrayraw(2, subjects);
        for (int64_t i = 1; i <= subjects; ++i) {
            hel(r.get(), 1, i) = double(i);
            hel(r.get(), 2, i) = g[i];
        }
        return r.release();
    }
    harrayptr r = newharray((subjects + groups - 1) / groups, groups);
    // labels never exceed the subject count
    std::vector<int64_t> filled(size_t(std::min(groups, subjects)) + 1, 0);
    for (int64_t i = 1; i <= subjects; ++i) {
        int64_t l = int64_t(g[i]);
        hel(r.get(), ++filled[size_t(l)], l) = double(i);
    }
    return r.release();
}

harray *_sphereran(double seed, double d) {
    if (!(d >= 1 && d == std::floor(d) && d <= double(HDIMMAX))) error("SPHERERAN(X,D): dimension (D) must be positive");
    const int64_t dim = int64_t(d);
    harrayptr r = newharrayraw(dim, 1);
    double *x = hslots(r.get());
    double s = 0;
    for (int64_t i = 1; i <= dim; ++i) {
        x[i] = normran(i == 1 ? seed : 0, 0, 1);
        s += x[i] * x[i];
    }
    s = std::sqrt(s);
    for (int64_t i = 1; i <= dim; ++i) x[i] /= s;
    return r.release();
}

}  // namespace tavo
