// Grid shape of surface data: the rows of an n-by-3 point matrix read as nx
// blocks of ny rows, from a quick test of the usual layout (x constant within
// a block, y running) and a heuristic period search for other layouts.
#include <cmath>

#include "core/maxpos.h"
#include "core/memory.h"
#include "graphs/graph3d.h"

namespace tavo {

namespace {

double P(const harray *M, int32_t i, int c) { return hel(M, i, c); }

double dist2(const harray *M, int32_t i, int32_t j) {
    double s = 0;
    for (int c = 1; c <= 3; ++c) s += (P(M, i, c) - P(M, j, c)) * (P(M, i, c) - P(M, j, c));
    return s;
}

// The ratio of a step to the step before it, per coordinate c of the
// steps a and b (0-based): t when a's component is 0.
double ratio(const double a[3], const double b[3], int c, double t) { return a[c] == 0 ? t : std::fabs(b[c] / a[c]); }

// One pass of the period tests over the divisors k of n up to n / 2 with
// threshold t; best ratio and best k carry over between passes. Returns the
// period found, or 0.
int32_t periodpass(const harray *M, int32_t n, double t, double &bestratio, int32_t &bestk) {
    int32_t h = n / 2;
    for (int32_t k = 2; k <= h; ++k) {
        if (n % k != 0) continue;
        // a return to the first point
        if (dist2(M, k, 1) < 1e-8 && dist2(M, k + 1, 1) > 1e-8) return k;
        double a[3], b[3];
        for (int c = 0; c < 3; ++c) {
            a[c] = P(M, k, c + 1) - P(M, k - 1, c + 1);
            b[c] = P(M, k + 1, c + 1) - P(M, k, c + 1);
        }
        // a straight path that turns by about a right angle
        if (k > 2) {
            double e[3], aa = 0, bb = 0, ee = 0, ab = 0, ae = 0;
            for (int c = 0; c < 3; ++c) {
                e[c] = P(M, k - 1, c + 1) - P(M, k - 2, c + 1);
                aa += a[c] * a[c];
                bb += b[c] * b[c];
                ee += e[c] * e[c];
                ab += a[c] * b[c];
                ae += a[c] * e[c];
            }
            double cosab = 1, cosae = 0;
            if (aa != 0 && bb != 0 && ee != 0) {
                cosab = ab / std::sqrt(aa * bb);
                cosae = ae / std::sqrt(aa * ee);
            }
            if (std::fabs(cosab) < 0.1 && std::fabs(cosae) > 0.9) return k;
        }
        // a jump in one coordinate, repeated one period later
        for (int c = 0; c < 3; ++c) {
            double r = ratio(a, b, c, 1);
            if (r > t && 2 * int64_t(k) <= int64_t(n) - 1) {
                double d2 = P(M, 2 * k, c + 1) - P(M, 2 * k - 1, c + 1);
                r = d2 == 0 ? t + 1 : std::fabs((P(M, 2 * k + 1, c + 1) - P(M, 2 * k, c + 1)) / d2);
                if (r > t) {
                    double r1 = ratio(a, b, (c + 1) % 3, t), r2 = ratio(a, b, (c + 2) % 3, t);
                    if (std::fmax(r1, r2) > (t + 1) / 2) return k;
                }
            }
            if (r > bestratio) {
                bestratio = r;
                bestk = k;
            }
        }
    }
    return 0;
}

}  // namespace

int32_t ourgcd(int32_t a, int32_t b) {
    while (b != 0) {
        int32_t r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// Spreads of the data outside these are brought inside by a power of two
// before the period tests (dim).
constexpr double SPREADLOW = 0x1p-10, SPREADHIGH = 0x1p10;

int32_t dim(const harray *M, int32_t n) {
    // The tests hold absolute tolerances (1e-8, 1e-10) and squares of steps:
    // the same grid scaled by 1E-170 was read as 4 by 5 where it is 10 by
    // 2 as given (and squares of steps near 1E200 overflow). Data whose
    // spread lies far from 1 are tested at a power of two of it that brings
    // it near 1: exact, so that every ratio and cosine stays
    // (graphs3d/rangeends).
    double half = 0;  // half the largest spread of a coordinate: no overflow
    for (int c = 1; c <= 3; ++c) {
        double lo = MAXPOSV, hi = -MAXPOSV;
        for (int32_t i = 1; i <= n; ++i) {
            lo = std::fmin(lo, P(M, i, c));
            hi = std::fmax(hi, P(M, i, c));
        }
        if (lo < hi) half = std::fmax(half, hi / 2 - lo / 2);
    }
    if (std::isfinite(half) && half > 0 && (half < SPREADLOW || half > SPREADHIGH)) {
        harrayptr scaled(copyharray(M));
        const int e = std::ilogb(half);
        for (int32_t i = 1; i <= n; ++i)
            for (int c = 1; c <= 3; ++c) hel(scaled.get(), i, c) = std::scalbn(P(M, i, c), -e);
        return dim(scaled.get(), n);
    }
    int32_t h = n / 2;
    // the typical ratio of a step to the one before, over the k prime to n
    double sum = 0, largest = 0;
    int64_t count = 0;
    for (int32_t k = 2; k <= h; ++k) {
        if (ourgcd(n, k) != 1) continue;
        for (int c = 1; c <= 3; ++c) {
            double s1 = std::fabs(P(M, k, c) - P(M, k - 1, c));
            double r = s1 <= 1e-10 ? 1 : std::fabs(P(M, k + 1, c) - P(M, k, c)) / s1;
            sum += r;
            ++count;
            if (r > largest) largest = r;
        }
    }
    // no k prime to n (n = 4, 6): no samples; the base threshold stays 2
    double mean = count > 0 ? sum / double(count) : 0;
    double t1 = mean > 1 ? 2 * mean : 2;
    double t = std::fmax(t1, largest);
    // data with infinities would halve an infinite threshold for ever
    if (!std::isfinite(t)) t = MAXPOSV;
    double bestratio = 0;
    int32_t bestk = 1;
    for (;;) {
        int32_t k = periodpass(M, n, t, bestratio, bestk);
        if (k > 0) return k;
        if (!(t > 2 * t1)) return -bestk;
        t /= 2;
    }
}

void gridshape(const harray *M, int32_t *nx, int32_t *ny) {
    int32_t n = M ? M->rows : 0;
    int32_t rows = 1;
    if (n >= 4) {
        // the run of y in the direction of its first step
        double dir = P(M, 1, 2) <= P(M, 2, 2) ? 1 : -1;
        int32_t v = n;
        for (int32_t k = 2; k < n; ++k)
            if (!(dir * P(M, k, 2) < dir * P(M, k + 1, 2))) {
                v = k;
                break;
            }
        // the run of x equal to the first x
        int32_t l = 1;
        while (l < n && P(M, l + 1, 1) == P(M, 1, 1)) ++l;
        if (n % v == 0 && v == l) {
            rows = v;
        } else {
            int32_t d = dim(M, n);
            if (d > 0) rows = d;
            else if (l >= 2 && n % l == 0) rows = l;
            else if (n % v == 0) rows = v;
            else rows = -d;
        }
    }
    *ny = rows;
    *nx = n / rows;
}

}  // namespace tavo
