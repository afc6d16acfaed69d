// Window smoothing of curves and scattered surfaces (_smooth), straight-line
// interpolation in a curve (_linterpolate) and the error weights (_ewt).
//
// Method: a curve is smoothed by passes of a moving weighted mean over a
// window of rows, each neighbour weighted by 4/(f |x - x_l|)^2 with
// f = n / (x_n - x_1), the row itself (and rows at the same x) by 6, the end
// rows repeated where the window passes the ends. A surface is smoothed by
// passes that average each z with its k = min(n - 1, 12) nearest neighbours
// in the plane, neighbour m weighted by 1/(1 + d_m/dbar)^2, dbar being the
// mean nearest-neighbour distance; neighbours are found by a search outward
// in x over the rows sorted by x, which stops when the x-distance alone
// exceeds the k-th distance. EWT smooths the data, smooths the absolute
// residuals about the smoothed curve, and returns their inverse squares,
// lifting residuals below their mean a quarter of the way towards it.
//
// Accuracy: sums of at most 2h + 1 positive terms; a straight line on equally
// spaced x is reproduced away from the ends to rounding, a constant exactly
// (tests/geometry/surface_test.cpp).
//
// Errors: "SMOOTH" and "EWT" shape errors for other column counts (EWT also
// for no rows), the range error of SMOOTH for a negative window. Rows at one
// x are no error: with all x equal, every row is the mean of the rows at its
// x (the distance weights of other rows vanish).
#include "geometry/smooth.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "core/exitsig.h"
#include "core/output.h"
#include "geometry/interp.h"
#include "linalg/densekern.h"
#include "linalg/mbcommon.h"
#include "linalg/sort.h"

namespace tavo {

namespace {

constexpr int SURFNEIGHBOURS = 12;  // neighbours of a point in the surface smoother
constexpr double CENTREWEIGHT = 6;  // weight of the row itself in the curve smoother

// One pass of the curve smoother: y' from y over the window half-width h,
// x[1..n] the abscissae.
void curvepass(const std::vector<double> &x, const std::vector<double> &y, std::vector<double> &out, int64_t h) {
    const int64_t n = int64_t(x.size()) - 1;
    const double span = std::fabs(x[n] - x[1]);
    const double f = span > 0 ? double(n) / span : std::numeric_limits<double>::infinity();
    auto weight = [&](int64_t l, int64_t e) {
        const double dx = std::fabs(x[l] - x[e]);
        if (dx == 0) return CENTREWEIGHT;
        const double fx = f * dx;
        return 4 / (fx * fx);
    };
    // the mean is taken of the differences from y(l), so that equal values
    // come back exactly (EWT divides by the residuals about it)
    for (int64_t l = 1; l <= n; ++l) {
        // each row costs O(N): SMOOTH of 10^5 rows over 5E4 took 19 s;
        // Ctrl-C and terminate are heeded
        tavopollflags();
        const int64_t lo = l - h, hi = l + h;
        double sw = 0, swy = 0;
        for (int64_t e = std::max<int64_t>(lo, 1); e <= std::min(hi, n); ++e) {
            const double c = weight(l, e);
            sw += c;
            swy += c * (y[e] - y[l]);
        }
        // window positions beyond the ends repeat the end rows
        if (lo < 1) {
            const double c = weight(l, 1) * double(1 - lo);
            sw += c;
            swy += c * (y[1] - y[l]);
        }
        if (hi > n) {
            const double c = weight(l, n) * double(hi - n);
            sw += c;
            swy += c * (y[n] - y[l]);
        }
        out[l] = y[l] + swy / sw;
    }
}

// The k nearest other rows of row i of m (sorted by x) in (x, y): their row
// numbers and squared distances ascending in ind[1..] and d2[1..], at most k.
int nearest(const harray *m, int64_t i, int k, int64_t *ind, double *d2) {
    const int64_t n = m->rows;
    const double px = hel(m, i, 1), py = hel(m, i, 2);
    int filled = 0;
    d2[0] = 0;
    auto limit = [&] { return filled < k ? std::numeric_limits<double>::max() : d2[k]; };
    auto add = [&](int64_t j) {
        const double a = hel(m, j, 1) - px, b = hel(m, j, 2) - py, dd = a * a + b * b;
        int s = filled;
        while (s >= 1 && d2[s] > dd) {
            d2[s + 1] = d2[s];
            ind[s + 1] = ind[s];
            --s;
        }
        d2[s + 1] = dd;
        ind[s + 1] = j;
        if (filled < k) ++filled;
    };
    int64_t left = i - 1, right = i + 1;
    for (;;) {
        const double lim = limit();
        const double dl = left >= 1 ? (px - hel(m, left, 1)) * (px - hel(m, left, 1)) : lim;
        const double dr = right <= n ? (hel(m, right, 1) - px) * (hel(m, right, 1) - px) : lim;
        const bool okl = left >= 1 && dl < lim, okr = right <= n && dr < lim;
        if (okr && (!okl || dr <= dl)) add(right++);
        else if (okl) add(left--);
        else break;
    }
    return filled;
}

// Planes whose points lie further apart than this power of 2, or all closer
// than its reciprocal, are searched on their coordinates scaled to about 1.
constexpr int SURFRANGE = 200;

// One pass of the surface smoother over m (sorted by x): a new record.
harray *surfsmooth(const harray *m0) {
    const int64_t n = m0->rows;
    harrayptr out(copyharray(m0));
    if (n < 2) return out.release();
    // The neighbours and their weights depend on the ratios of distances
    // only: they are found on x and y divided by a power of 2 near the
    // points' spread, the same ratios, where squared distances of points
    // near 1E200 overflowed (no point was smoothed) and those near 1E-170
    // vanished (every z became the mean; tests/e2e/matrix/rangeends.do).
    const int e = std::max(spreadexp(hslots(m0) + 1, n, m0->cols), spreadexp(hslots(m0) + 2, n, m0->cols));
    harrayptr scaled;
    const harray *m = m0;
    if (e > SURFRANGE || e < -SURFRANGE) {
        scaled.reset(copyharray(m0));
        for (int64_t i = 1; i <= n; ++i)
            for (int c = 1; c <= 2; ++c) hel(scaled.get(), i, c) = std::ldexp(hel(m0, i, c), -e);
        m = scaled.get();
    }
    const int k = int(std::min<int64_t>(n - 1, SURFNEIGHBOURS));
    int64_t ind[SURFNEIGHBOURS + 2];
    double d2[SURFNEIGHBOURS + 2];
    double mean = 0;
    // a point's neighbours are searched in x, up to O(n) for points that
    // share their x: each point is a safe point
    for (int64_t i = 1; i <= n; ++i) {
        tavopollflags();
        nearest(m, i, 1, ind, d2);
        mean += std::sqrt(d2[1]);
    }
    mean /= double(n);
    for (int64_t i = 1; i <= n; ++i) {
        tavopollflags();
        const int got = nearest(m, i, k, ind, d2);
        const double zi = hel(m, i, 3);
        double sg = 1, sz = 0;
        for (int s = 1; s <= got; ++s) {
            // a neighbour at the point itself has the full weight, also when
            // every point has a twin (mean 0)
            const double ratio = d2[s] == 0 ? 0.0 : std::sqrt(d2[s]) / mean;
            const double g = 1 / ((1 + ratio) * (1 + ratio));
            sg += g;
            sz += g * (hel(m, ind[s], 3) - zi);
        }
        hel(out.get(), i, 3) = zi + sz / sg;
    }
    return out.release();
}

}  // namespace

double _linterpolate(const harray *curve, double x) {
    const int64_t n = curve->rows;
    if (n == 0) return 0;
    if (x <= hel(curve, 1, 1)) return hel(curve, 1, 2);
    if (x >= hel(curve, n, 1)) return hel(curve, n, 2);
    int64_t lo = 1, hi = n, mid = n / 2;
    for (;;) {
        if (x < hel(curve, mid, 1)) {
            hi = mid - 1;
        } else if (x <= hel(curve, mid + 1, 1)) {
            const double x0 = hel(curve, mid, 1), y0 = hel(curve, mid, 2);
            const double dx = hel(curve, mid + 1, 1) - x0;
            if (dx == 0) return y0;
            // the fraction of the step first where the product of a rise and
            // a run near the largest double would leave the doubles
            const double rise = hel(curve, mid + 1, 2) - y0, prod = rise * (x - x0);
            return std::isfinite(prod) ? y0 + prod / dx : y0 + rise * ((x - x0) / dx);
        } else {
            lo = mid + 1;
        }
        mid = (lo + hi) / 2;
        // a curve that is not ascending can leave the search without a bracket
        if (mid < 1 || mid >= n || lo > hi) return hel(curve, std::clamp<int64_t>(mid, 1, n), 2);
    }
}

// A pass reads only the values of the pass before (and the fixed x and y):
// a pass that changes no value ends the passes, every further one would
// give the same. So SMOOTH(D, 5, MAXPOS) ends once the values settle (after
// 1220 passes for 10 rows of a sine; the count grows as the square of the
// rows), and data without rows take no pass at all: SHAPE(0, 3) ran its 2^31
// empty passes for minutes (surface_test.cpp, PassesEndWhenNothingChanges).
harray *_smooth(const harray *data, int32_t window, int32_t passes, const harray *points) {
    const int64_t n = data->rows;
    if (data->cols == 3) {
        if (passes <= 0 || n == 0) return copyharray(data);
        harrayptr cur(sortedcopy(data, 1, 1));
        for (int32_t p = 0; p < passes; ++p) {
            mbpoll("SMOOTH");
            harrayptr next(surfsmooth(cur.get()));
            const size_t bytes = size_t(hcount(cur.get())) * sizeof(double);
            const bool settled = std::memcmp(hslots(next.get()) + 1, hslots(cur.get()) + 1, bytes) == 0;
            cur = std::move(next);
            if (settled) break;
        }
        return cur.release();
    }
    if (data->cols != 2) shapeerr("SMOOTH");
    if (window < 0) valerr("SMOOTH");
    const int64_t h = (int64_t(window) - 1) / 2;
    // A pass is linear in y and depends on x by ratios of its differences
    // only, so data near the largest double are smoothed on x and y brought
    // into range by powers of 2 (bigshift) and y scaled back at the end: the
    // weighted sums of y near 1E308 overflowed, SMOOTH((1:6, (17, 15, 16,
    // 12, 14, 11)*1E307)) gave MAXPOS and -MAXPOS in rows 4 and 5 for
    // 13.39485E307 and 12.613678E307 (row SMOOTH in
    // tests/e2e/curves/bigdata.do).
    const int xs = n > 0 ? bigshift(data, 1) : 0, ys = n > 0 ? bigshift(data, 2) : 0;
    harrayptr sm(copyharray(data));
    if (n > 0 && passes > 0) {
        std::vector<double> x(n + 1), y(n + 1), next(n + 1);
        for (int64_t l = 1; l <= n; ++l) {
            x[l] = std::ldexp(hel(data, l, 1), -xs);
            y[l] = std::ldexp(hel(data, l, 2), -ys);
        }
        for (int32_t p = 0; p < passes; ++p) {
            mbpoll("SMOOTH");
            curvepass(x, y, next, h);
            y.swap(next);
            if (std::memcmp(y.data() + 1, next.data() + 1, size_t(n) * sizeof(double)) == 0) break;
        }
        for (int64_t l = 1; l <= n; ++l) hel(sm.get(), l, 2) = y[l];
    } else {
        for (int64_t l = 1; l <= n; ++l) hel(sm.get(), l, 2) = std::ldexp(hel(data, l, 2), -ys);
    }
    if (!points) {
        for (int64_t l = 1; l <= n; ++l) hel(sm.get(), l, 2) = std::ldexp(hel(sm.get(), l, 2), ys);
        return sm.release();
    }
    // between the rows on the scaled values, where the difference of two
    // values near the largest double stays in range
    const int64_t r = hcount(points);
    harrayptr res = newharray(r, 2);
    for (int64_t i = 1; i <= r; ++i) {
        const double p = hslots(points)[i];
        hel(res.get(), i, 1) = p;
        hel(res.get(), i, 2) = std::ldexp(_linterpolate(sm.get(), p), ys);
    }
    return res.release();
}

harray *_ewt(const harray *data) {
    const int64_t n = data->rows;
    const int32_t c = data->cols;
    if ((c != 2 && c != 3) || n < 1) shapeerr("EWT");
    harrayptr s(_smooth(data, 5, 2, nullptr));
    double rbar = 0;
    for (int64_t i = 1; i <= n; ++i) {
        double &r = hel(s.get(), i, c);
        r = std::fabs(hel(data, i, c) - r);
        rbar += r;
    }
    rbar /= double(n);
    if (rbar == 0) rbar = 1;
    harrayptr s2(_smooth(s.get(), 5, int32_t(std::min<int64_t>(5, n / 4)), nullptr));
    if (n >= 2) {
        hel(s2.get(), 1, c) = hel(s2.get(), 2, c);
        hel(s2.get(), n, c) = hel(s2.get(), n - 1, c);
    }
    harrayptr w = newharray(n, 1);
    for (int64_t i = 1; i <= n; ++i) {
        double a = hel(s2.get(), i, c);
        if (a < rbar) a += (rbar - a) / 4;
        if (a == 0) a = 0.002;
        // a square below the normal doubles is divided out in two steps:
        // residuals near 1E-300 squared to 0 and gave MAXPOS after a
        // "Divide by Zero" the statement never made, where the weight
        // 1E600 times that of the data near 1 leaves the doubles (row EWT in
        // tests/e2e/curves/bigdata.do)
        const double a2 = a * a;
        hel(w.get(), i, 1) = a2 >= std::numeric_limits<double>::min() ? 1 / a2 : 1 / a / a;
    }
    return w.release();
}

}  // namespace tavo
