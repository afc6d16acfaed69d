// Scattered-surface interpolation: the value at a query point is a weighted
// mean of the estimates of the triangles made of its nearest data points.
//
// Method: the data are sorted by x once; for each query its K = min(n, 7)
// nearest points are found by a search outward in x that stops when the
// x-distance alone exceeds the K-th distance. Every triangle of the four
// nearest (or, when the fourth and fifth distances tie, of the tied set and
// the points nearer than it) gives the value of its plane, continued beyond
// the triangle's range of z by a damped line (phiinterp) so that values level
// off away from the data; a badly shaped triangle gives instead a blend of
// the lines along its two edges from its nearest vertex. The estimates are
// averaged with weights that grow with the triangle's shape quality and fall
// with the distances of its vertices. When no triangle is well shaped (the
// neighbours lie nearly on a line) the estimate is blended with that of
// triangles made with one more point, found in the cone across that line on
// the query's side. The weighting follows the local triangle-blend schemes
// of scattered-data interpolation (Franke and Nielson, Scattered data
// interpolation and applications: a tutorial and survey, in Geometric
// Modelling, Springer 1991).
//
// Accuracy: the interpolant passes through every data point (an exact hit
// returns its z). On 200 samples of a smooth surface of range 3 its mean
// error is within 1.5 times that of SciPy's linear griddata, and the two
// differ by less than 0.05 on average (tests/geometry/surface_test.cpp). A
// plane is reproduced only where the triangles are well shaped and the query
// lies within their range of z: the damped continuation bends it elsewhere.
//
// Far queries: a distance whose square overflows is taken by hypot, and the
// empty slot is an infinite distance, so a query far from the data (1E200,
// where the square overflows, or 1E100, beyond the old finite sentinel of
// 1E60 that stopped the search before any point was taken) still finds its K
// neighbours. Where the triangle weights overflow or underflow (from about
// 1E51 for data of unit spacing) they are taken with the distances in units
// of the nearest one, which gives the same blend, so that the value levels
// off as it does nearer the data; the value of the nearest point only when
// that fails too (distances that overflow even by hypot). The slot searches
// are bounded by K whatever the distances (an empty list once ran past its
// end there).
// tests/geometry/surface_test.cpp, ScatteredSurfaceFarFromItsData, holds it.
//
// Errors: none; fewer than seven data points use the triangles that exist.
#include "geometry/sinterp.h"

#include <algorithm>
#include <cmath>

#include "linalg/densekern.h"
#include "linalg/mbcommon.h"
#include "linalg/sort.h"

namespace tavo {

namespace {

constexpr int MAXK = 7;        // neighbours of a query
constexpr double FAR = HUGE_VAL;  // distance of an empty neighbour slot
constexpr int QUERYPOLL = 1024;  // queries between polls of the keyboard

// The state of one query: the sorted data, the query point and the
// neighbour list (slots 1..K ascending by distance, slot 0 a sentinel).
struct search {
    const harray *d = nullptr;
    int64_t nd = 0;
    int k = 0;
    double p1 = 0, p2 = 0;
    int64_t ind[MAXK + 2] = {};
    double dist[MAXK + 2] = {};
    int r3 = 0;
    // the cone search of the extension step
    int slot = 0;               // the candidate's slot
    double q1 = 0, q2 = 0;      // centroid of the neighbours
    double v1 = 0, v2 = 0;      // direction across the neighbours, towards the query
    double h = 0;               // cone threshold
    double t = FAR;             // distance of the fallback candidate
    bool i0 = true;             // no candidate on the query's side yet

    double x(int64_t i) const { return hel(d, i, 1); }
    double y(int64_t i) const { return hel(d, i, 2); }
    double z(int64_t i) const { return hel(d, i, 3); }
    // the distance of row i from the query (hypot only where the square
    // overflows, so that every other distance keeps its bits)
    double distance(int64_t i) const {
        const double a = x(i) - p1, b = y(i) - p2, m = a * a + b * b;
        return std::isfinite(m) ? std::sqrt(m) : std::hypot(a, b);
    }
    // first row whose x is not below p1 (nd + 1 when none)
    int64_t findr() const {
        int64_t lo = 1, hi = nd + 1;
        while (lo < hi) {
            const int64_t mid = lo + (hi - lo) / 2;
            if (x(mid) < p1) lo = mid + 1;
            else hi = mid;
        }
        return lo;
    }
    void add(int64_t i);
    void offer(int64_t i);
    template <typename F> void nnsrch(int64_t left, int64_t right, const double &limit, F take);
};

// Inserts row i into the neighbour list by its distance.
void search::add(int64_t i) {
    const double dd = distance(i);
    int s = r3;
    while (dist[s] > dd) {
        dist[s + 1] = dist[s];
        ind[s + 1] = ind[s];
        --s;
    }
    dist[s + 1] = dd;
    ind[s + 1] = i;
    if (r3 < k) ++r3;
}

// Offers row i to the cone search.
void search::offer(int64_t i) {
    for (int s = 1; s < slot; ++s)
        if (ind[s] == i) return;
    const double a1 = x(i) - q1, a2 = y(i) - q2, av = a1 * v1 + a2 * v2;
    if (av * av <= h * (a1 * a1 + a2 * a2)) return;
    const double dd = distance(i);
    if (av > 0 && dd < dist[slot]) {
        ind[slot] = i;
        dist[slot] = dd;
        i0 = false;
    } else if (i0 && dd < t) {
        ind[slot] = i;
        t = dd;
    }
}

// Offers rows in order of increasing |x - p1|, down from left and up from
// right (the right side first on equal x-distances), until the x-distance
// on both sides reaches limit; every row while limit is FAR (the list is not
// full yet), even one whose x-distance overflows.
template <typename F> void search::nnsrch(int64_t left, int64_t right, const double &limit, F take) {
    for (;;) {
        const double dl = left >= 1 ? p1 - x(left) : FAR, dr = right <= nd ? x(right) - p1 : FAR;
        const bool okl = left >= 1 && (dl < limit || limit == FAR), okr = right <= nd && (dr < limit || limit == FAR);
        if (okr && (!okl || dr <= dl)) take(right++);
        else if (okl) take(left--);
        else return;
    }
}

// The sums of the weighted triangle estimates.
struct blend {
    double sw = 0, swe = 0;
    bool good = false;
    double value() const { return swe / sw; }
    bool usable() const { return sw > 0 && std::isfinite(sw) && std::isfinite(swe); }
};

// The value on the line from a point of value z0 towards one of value z1 at
// distance l, at offset tau along it, continued by damped lines beyond.
double lineval(double z0, double z1, double l, double tau, double s) {
    if (tau < 0) return z0 - phiinterp(tau, s);
    if (tau > l) return z1 + phiinterp(l - tau, s);
    return (z1 * tau + (l - tau) * z0) / l;
}

// Adds the estimate of the triangle of slots a < m < f with cut-off rho,
// the distances of its weight measured in units of unit (1, or the nearest
// distance when the weights in plain units overflow or underflow: the weights
// of one query all scale alike, so their blend is the same).
void triangle(const search &sr, int a, int m, int f, double rho, double unit, blend &bl) {
    int64_t lo = sr.ind[a], mid = sr.ind[m], hi = sr.ind[f];
    if (sr.z(lo) > sr.z(mid)) std::swap(lo, mid);
    if (sr.z(mid) > sr.z(hi)) std::swap(mid, hi);
    if (sr.z(lo) > sr.z(mid)) std::swap(lo, mid);
    const double ux = sr.x(mid) - sr.x(lo), uy = sr.y(mid) - sr.y(lo);
    const double vx = sr.x(hi) - sr.x(lo), vy = sr.y(hi) - sr.y(lo);
    const double cross = ux * vy - uy * vx;
    const double wx = vx - ux, wy = vy - uy;
    const double ha = cross == 0 ? 0.0
                                 : 1.154701 * std::fabs(cross) /
                                       std::max({ux * ux + uy * uy, vx * vx + vy * vy, wx * wx + wy * wy});
    const bool good = ha >= 0.1;
    const double w = good ? 1.0 : ha > 0.001 ? (ha - 0.001) / 0.099 : 0.0;
    double est = 0;
    if (ha > 0.001) {
        const double zlo = sr.z(lo), dz1 = sr.z(mid) - zlo, dz2 = sr.z(hi) - zlo;
        const double sigma = cross < 0 ? 1.0 : -1.0;
        const double g1 = sigma * (uy * dz2 - vy * dz1), g2 = sigma * (vx * dz1 - ux * dz2);
        const double gn = std::sqrt(g1 * g1 + g2 * g2);
        if (gn > 1e-8) {
            const double n1 = g1 / gn, n2 = g2 / gn, s = gn / std::fabs(cross);
            const double tau = n1 * (sr.p1 - sr.x(lo)) + n2 * (sr.p2 - sr.y(lo));
            const double eta = n1 * vx + n2 * vy;
            double plane;
            if (tau < 0) plane = zlo - phiinterp(tau, s);
            else if (tau > eta) plane = sr.z(hi) + phiinterp(eta - tau, s);
            else plane = eta > 0 ? zlo + tau * dz2 / eta : zlo;
            est = w * plane;
        } else {
            est = w * zlo;
        }
    }
    if (!good) {
        // the lines along the two edges from the nearest vertex
        const int64_t p = sr.ind[a];
        const double delta2 = sr.dist[a] * sr.dist[a] + 0.001;
        double sumw = 0, sumv = 0;
        for (const int other : {m, f}) {
            const int64_t e = sr.ind[other];
            const double ex = sr.x(e) - sr.x(p), ey = sr.y(e) - sr.y(p);
            double l = std::sqrt(ex * ex + ey * ey), tau, s = 0, wt;
            if (l == 0) {
                tau = 0.5, l = 1, wt = 1 / delta2;
            } else {
                s = (sr.z(e) - sr.z(p)) / l;
                tau = ((sr.p1 - sr.x(p)) * ex + (sr.p2 - sr.y(p)) * ey) / l;
                wt = 1 / (delta2 - tau * tau);
            }
            sumw += wt;
            sumv += wt * lineval(sr.z(p), sr.z(e), l, tau, s);
        }
        est += (1 - w) * sumv / sumw;
    }
    const double da = sr.dist[a] / unit, dm = sr.dist[m] / unit, df = sr.dist[f] / unit, r = rho / unit;
    const double wt = (ha + 0.5) * (r - dm) * (r - df) / ((da * da + dm * dm + df * df) * (da * dm) * (da * dm));
    bl.sw += wt;
    bl.swe += wt * est;
    bl.good = bl.good || good;
}

// The value at the query of a search with three or more data points.
double estimate(search &sr) {
    // an exact hit
    int64_t r = sr.findr();
    for (; r <= sr.nd && sr.x(r) == sr.p1; ++r)
        if (sr.y(r) == sr.p2) return sr.z(r);
    sr.dist[0] = -FAR;
    for (int s = 1; s <= MAXK + 1; ++s) sr.dist[s] = FAR;
    sr.r3 = 0;
    sr.nnsrch(r - 1, r, sr.dist[sr.k], [&](int64_t i) { sr.add(i); });
    for (int s = sr.k + 1; s <= MAXK + 1; ++s) sr.dist[s] = FAR;
    const double *dist = sr.dist;
    if (20 * dist[1] < dist[2]) return sr.z(sr.ind[1]);
    // the triangle set: its vertex slots up to L, with limits A and B on the
    // first and second vertex
    int L, A, B;
    double rho;
    if (sr.k < 5) {
        // fewer than five points: every triangle of them
        L = A = B = sr.k;
        rho = 1.01 * dist[L];
    } else {
        const double d5 = dist[5], eps = 1e-6 * d5;
        rho = 1.01 * d5;
        if (d5 - dist[4] >= eps) {
            L = A = B = 4;
        } else {
            L = 6;
            while (L <= sr.k && dist[L] < rho) ++L;
            --L;
            int b = 3;
            while (b >= 1 && d5 - dist[b] < eps) --b;
            A = b >= 1 ? b : MAXK;
            B = b >= 2 ? b : MAXK;
        }
    }
    // the blend of the triangles in units of unit; a query far from the data
    // (1E55 from points of unit spacing) takes its distances in units of the
    // nearest one, where the plain weights overflow
    const auto blendof = [&](double unit) {
        blend b;
        for (int f = L; f >= 3; --f)
            for (int m = std::min(B, f - 1); m >= 2; --m)
                for (int a = std::min(A, m - 1); a >= 1; --a) triangle(sr, a, m, f, rho, unit, b);
        return b;
    };
    blend bl = blendof(1);
    if (!bl.usable() && dist[1] > 0 && std::isfinite(dist[1])) bl = blendof(dist[1]);
    if (!bl.usable()) return sr.z(sr.ind[1]);
    const double first = bl.value();
    if (bl.good || sr.nd <= L) return first;
    // the neighbours lie nearly on a line: look across it for one more point
    // the spread of the neighbours about their mean, in two passes: the raw
    // sums less L q^2 cancelled for points far from the origin (a grid near
    // x = 1E8 has spreads of 1 in sums of 1E16)
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (int s = 1; s <= L; ++s) sx += sr.x(sr.ind[s]), sy += sr.y(sr.ind[s]);
    const double q1 = sx / L, q2 = sy / L;
    for (int s = 1; s <= L; ++s) {
        const double px = sr.x(sr.ind[s]) - q1, py = sr.y(sr.ind[s]) - q2;
        sxx += px * px, syy += py * py, sxy += px * py;
    }
    const double D = std::sqrt((sxx - syy) * (sxx - syy) + 4 * sxy * sxy);
    if (D < 1e-5) return first;
    const double lambda = (sxx + syy - D) / 2;
    // the eigenvector of the least spread, from whichever of its two forms is
    // not degenerate (their sum vanishes for points on the line y = x)
    double e1x = syy - lambda, e1y = -sxy, e2x = -sxy, e2y = sxx - lambda;
    if (e1x * e1x + e1y * e1y < e2x * e2x + e2y * e2y) e1x = e2x, e1y = e2y;
    const double vn = std::sqrt(e1x * e1x + e1y * e1y);
    if (vn == 0) return first;
    double v1 = e1x / vn, v2 = e1y / vn;
    const double h = std::max(lambda / (sxx + syy), 1e-4);
    const double u1 = sr.p1 - q1, u2 = sr.p2 - q2, uu = u1 * u1 + u2 * u2;
    double c = u1 * v1 + u2 * v2;
    if (c * c <= h * uu) return first;
    if (c < 0) v1 = -v1, v2 = -v2, c = -c;
    const double e = c - std::sqrt((uu - c * c) * h / (1 - h));
    sr.slot = L + 1;
    sr.ind[sr.slot] = -1;
    sr.dist[sr.slot] = FAR;
    sr.q1 = q1, sr.q2 = q2, sr.v1 = v1, sr.v2 = v2, sr.h = h;
    sr.t = FAR;
    sr.i0 = true;
    r = sr.findr();
    sr.nnsrch(r - 1, r, sr.dist[sr.slot], [&](int64_t i) { sr.offer(i); });
    if (sr.ind[sr.slot] < 0) return first;
    if (sr.i0) sr.dist[sr.slot] = sr.t;
    // a blend weight, held to 1 so that the result stays a blend
    const double lam = std::min(e / std::min(D + sxx + syy, 1.0), 1.0);
    if (!std::isfinite(lam)) return first;
    const int f = L + 1;
    rho = 1.01 * dist[f];
    const auto moreof = [&](double unit) {
        blend b;
        for (int m = L; m >= 2; --m)
            for (int a = m - 1; a >= 1; --a) triangle(sr, a, m, f, rho, unit, b);
        return b;
    };
    blend more = moreof(1);
    if (!more.usable() && dist[1] > 0 && std::isfinite(dist[1])) more = moreof(dist[1]);
    if (!more.usable()) return first;
    return (1 - lam) * first + lam * more.value();
}

}  // namespace

double phiinterp(double tau, double s) { return (1 - std::exp(10 * tau)) * s * 0.1; }

namespace {

void sinterpolatecore(const harray *data, harray *result) {
    const int64_t nd = data->rows, nf = result->rows;
    if (nd == 0) {
        for (int64_t i = 1; i <= nf; ++i) hel(result, i, 3) = 0;
        return;
    }
    harrayptr sorted(sortedcopy(data, 1, 1));
    search sr;
    sr.d = sorted.get();
    sr.nd = nd;
    sr.k = int(std::min<int64_t>(nd, MAXK));
    for (int64_t i = 1; i <= nf; ++i) {
        if (i % QUERYPOLL == 0) mbpoll("INTERPOLATE");
        sr.p1 = hel(result, i, 1);
        sr.p2 = hel(result, i, 2);
        double v;
        if (nd == 1) {
            v = sr.z(1);
        } else if (nd == 2) {
            // the line through the two points, damped beyond them
            const double ex = sr.x(2) - sr.x(1), ey = sr.y(2) - sr.y(1), l = std::sqrt(ex * ex + ey * ey);
            if (l == 0) {
                v = sr.z(1);
            } else {
                const double tau = ((sr.p1 - sr.x(1)) * ex + (sr.p2 - sr.y(1)) * ey) / l;
                v = lineval(sr.z(1), sr.z(2), l, tau, (sr.z(2) - sr.z(1)) / l);
            }
        } else {
            v = estimate(sr);
        }
        hel(result, i, 3) = v;
    }
}

// The e with the spread of column c of d in [2^e, 2^(e+1)) (spreadexp less
// 1): values of spread 1 stay as they are.
int colspread(const harray *d, int c) {
    const int e = d->rows ? spreadexp(hslots(d) + c, d->rows, d->cols) : 0;
    return e == 0 ? 0 : e - 1;
}

}  // namespace

// The method's lengths are those of data of unit spread: the damping of the
// lines beyond the data (phiinterp, over a tenth), the floor 0.001 of the
// edge weights, the least slope 1e-8 and spread 1e-5 of the tests above. The
// points and queries are therefore taken from the centre of the points and
// in units of their spread (the larger of x's and y's; the differences from
// the centre are exact for points near it, so that data shifted by 1E8 keep
// their digits), and the values divided by a power of 2 near their spread,
// and multiplied back: the same surface in other units (x and y
// times 1E-8 or 1E8) gave another value inside its data (1.14 or 1.98 for
// 1.86, tests/e2e/curves/tolscaled.do), and the squares of the triangles
// overflowed for points near 1E200 and vanished near 1E-170, where the
// surface came out as one of its values (tests/e2e/matrix/rangeends.do).
// The spread of distinct doubles is at least 2^-53 of their size, so the
// scaled values stay within 2^54.
namespace {

// The spread of column c of d, max - min, taken in halves so that it does
// not overflow (0 for one value, and not finite for a column that is not),
// and its centre in centre.
double colrange(const harray *d, int c, double &centre) {
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    for (int64_t i = 1; i <= d->rows; ++i) {
        lo = std::fmin(lo, hel(d, i, c));
        hi = std::fmax(hi, hel(d, i, c));
    }
    centre = d->rows && std::isfinite(lo) && std::isfinite(hi) ? lo / 2 + hi / 2 : 0;
    return d->rows ? 2 * (hi / 2 - lo / 2) : 0;
}

}  // namespace

void sinterpolate(const harray *data, harray *result) {
    double cx, cy, sxy = std::fmax(colrange(data, 1, cx), colrange(data, 2, cy));
    if (!(sxy > 0) || !std::isfinite(sxy)) sxy = 1;
    const int ez = colspread(data, 3);
    harrayptr d(copyharray(data)), r(copyharray(result));
    for (int64_t i = 1; i <= d->rows; ++i) {
        hel(d.get(), i, 1) = (hel(d.get(), i, 1) - cx) / sxy;
        hel(d.get(), i, 2) = (hel(d.get(), i, 2) - cy) / sxy;
        hel(d.get(), i, 3) = std::ldexp(hel(d.get(), i, 3), -ez);
    }
    for (int64_t i = 1; i <= r->rows; ++i) {
        hel(r.get(), i, 1) = (hel(r.get(), i, 1) - cx) / sxy;
        hel(r.get(), i, 2) = (hel(r.get(), i, 2) - cy) / sxy;
    }
    sinterpolatecore(d.get(), r.get());
    for (int64_t i = 1; i <= result->rows; ++i) hel(result, i, 3) = std::ldexp(hel(r.get(), i, 3), ez);
}

}  // namespace tavo
