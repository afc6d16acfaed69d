// The packed distance vector: the count of its objects, and its producers
// DISTS (Minkowski distances between the rows of a data matrix) and CDISTS
// (the upper triangle of a square distance matrix).
//
// DISTS: for 0 < p <= 10 the distance is (sum_k |x_ik - x_jk|^p)^(1/p), each
// power by powTAVO (which reports its overflows and underflows); for p = 1
// and p = 2 the sums are formed directly (|d| and d*d, exact to half an ulp,
// as powTAVO's squares are) and the root of p = 2 is sqrt, correctly
// rounded, where pow is within 0.52 ulp. A sum outside the range where
// neither can overflow or underflow is formed again on the differences
// divided by the power of 2 above the largest, and its root multiplied back:
// the powers of rows near 1E200 overflowed and those near 1E-170 vanished
// (row DISTS in tests/e2e/matrix/rangeends.do); a distance beyond the
// doubles is infinite, which the statement reports as an overflow (also
// when a difference of finite coordinates is: 1.7E308 and -1.7E308 gave the
// root of MAXPOS), and differences of coordinates that are not finite go
// through powTAVO, which reports them.
// For p > 10 the distance is the maximum
// norm max_k |x_ik - x_jk|. Measured against scipy.spatial.distance.pdist
// (tests/geometry/data/clusref.txt, 40 rows of 4 variables, p = 1, 2, 3, 10
// and the maximum norm): every distance equal.
//
// Errors: "DISTS: norm must be positive"; CDISTS of a matrix that is not
// square: "CDISTS: argument out of range".
#include "geometry/dists.h"

#include <cmath>

#include "core/mathfns.h"
#include "core/output.h"
#include "linalg/workpoll.h"

namespace tavo {

// Orders above this use the maximum norm.
constexpr double MAXNORMORDER = 10;
// The range of a sum of powers that needs no guarded power: its root can
// neither overflow nor underflow, nor could any of its terms.
constexpr double SAFELOW = 1e-300, SAFEHIGH = 1e300;

int64_t packedobjects(int64_t m) {
    if (m <= 0) return 1;
    int64_t n = int64_t((std::sqrt(8.0 * double(m) + 1.0) + 1.0) / 2.0);
    // the square root may land an object either side of the exact count
    while (n * (n - 1) / 2 > m) --n;
    while ((n + 1) * n / 2 <= m) ++n;
    return n;
}

// The Minkowski distance of order p (0 < p <= 10) between rows i and j of x,
// every power through powTAVO.
static double guardeddistance(const double *xi, const double *xj, int64_t c, double p) {
    double s = 0;
    for (int64_t k = 1; k <= c; ++k) s += powTAVO(std::fabs(xi[k] - xj[k]), p);
    return powTAVO(s, 1 / p);
}

// The same distance on the differences divided by 2^e, the power of 2 above
// the largest of them, so that no power overflows or vanishes; the root is
// multiplied back by 2^e.
static double scaleddistance(const double *xi, const double *xj, int64_t c, double p) {
    double mx = 0;
    for (int64_t k = 1; k <= c; ++k) mx = std::fmax(mx, std::fabs(xi[k] - xj[k]));
    if (mx == 0) return 0;
    if (!std::isfinite(mx)) {
        // a difference of finite coordinates beyond the doubles: the distance,
        // at least that difference, is beyond them too
        bool finite = true;
        for (int64_t k = 1; k <= c; ++k) finite = finite && std::isfinite(xi[k]) && std::isfinite(xj[k]);
        return finite ? HUGE_VAL : guardeddistance(xi, xj, c, p);
    }
    int e;
    std::frexp(mx, &e);
    double s = 0;
    for (int64_t k = 1; k <= c; ++k) {
        const double y = std::ldexp(std::fabs(xi[k] - xj[k]), -e);
        s += p == 2 ? y * y : p == 1 ? y : std::pow(y, p);
    }
    return std::ldexp(p == 2 ? std::sqrt(s) : p == 1 ? s : std::pow(s, 1 / p), e);
}

harray *_distances(const harray *x, double p) {
    if (!(p > 0)) error("DISTS: norm must be positive");
    const int64_t m = x->rows, c = x->cols;
    harrayptr res = newharrayraw(m > 1 ? m * (m - 1) / 2 : 0, 1);
    double *out = hslots(res.get());
    const double *xs = hslots(x);
    int64_t e = 0;
    workpoll poll{"DISTS"};
    for (int64_t j = 2; j <= m; ++j) {
        const double *xj = xs + (j - 1) * c;
        poll.add(j * (c + 1));
        for (int64_t i = 1; i < j; ++i) {
            const double *xi = xs + (i - 1) * c;
            double d = 0;
            if (p > MAXNORMORDER) {
                for (int64_t k = 1; k <= c; ++k) d = std::fmax(d, std::fabs(xi[k] - xj[k]));
            } else {
                double s = 0;
                if (p == 2) {
                    for (int64_t k = 1; k <= c; ++k) s += (xi[k] - xj[k]) * (xi[k] - xj[k]);
                } else if (p == 1) {
                    for (int64_t k = 1; k <= c; ++k) s += std::fabs(xi[k] - xj[k]);
                } else {
                    for (int64_t k = 1; k <= c; ++k) s += std::pow(std::fabs(xi[k] - xj[k]), p);
                }
                // a sum of 0 may be of powers that vanished
                if (s >= SAFELOW && s <= SAFEHIGH)
                    d = p == 2 ? std::sqrt(s) : p == 1 ? s : powTAVO(s, 1 / p);
                else d = scaleddistance(xi, xj, c, p);
            }
            out[++e] = d;
        }
    }
    return res.release();
}

harray *_cdists(const harray *d) {
    if (d->rows != d->cols) valerr("CDISTS");
    const int64_t n = d->rows;
    harrayptr res = newharrayraw(n > 1 ? n * (n - 1) / 2 : 0, 1);
    double *out = hslots(res.get());
    int64_t e = 0;
    for (int64_t j = 2; j <= n; ++j)
        for (int64_t i = 1; i < j; ++i) out[++e] = hel(d, i, j);
    return res.release();
}

}  // namespace tavo
