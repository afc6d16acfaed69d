// Kaplan-Meier and actuarial survival estimates with Greenwood variances and
// log-log confidence bands.
//
// Method: the product-limit estimate S(t) = prod (1 - d_i/r_i) over the
// failure times up to t (E. L. Kaplan and P. Meier, J. Amer. Statist.
// Assoc. 53 (1958) 457-481); the life table with the effective number at
// risk n - w/2 (S. J. Cutler and F. Ederer, J. Chronic Dis. 8 (1958)
// 699-712). Variance S^2 G with Greenwood's sum G = sum d/(r(r - d)); band
// S^exp(+-z sqrt(G)/|log S|), the log-log transformed interval (Kalbfleisch
// and Prentice, The Statistical Analysis of Failure Time Data, 1980, 1.3).
// Tied failures are processed one at a time, which multiplies to the same
// factor (r - d)/r and Greenwood term d/(r(r - d)). Checked against R's
// survfit (conf.type "log-log") and a life table computed in R on the aml,
// lung and veteran data: relative error below 1e-12 (tests/stats/survival).
#include "stats/survival/survcurve.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "core/mathfns.h"
#include "core/output.h"
#include "linalg/sort.h"
#include "stats/distrib/normal.h"

namespace tavo {

namespace {

// The normal quantile of a band of the given level (checked first), or 0
// without a band.
double bandz(double level, const char *label) {
    if (level == 0) return 0;
    if (!(level > 0 && level <= 1)) error("%s: illegal argument", label);
    return phii((level + 1) / 2, 0, 1);
}

// The log-log band of S from the running sums G and L (L = log S < 0):
// S^exp(z s) and S^exp(-z s), s = sqrt(G)/|L|. Beyond an exponent of 709
// the limits are 0 and 1 (a band of level 1 among them), given without the
// overflow and underflow that computing them would report.
void band(double S, double G, double L, double z, double &lo, double &up) {
    const double e = z * sqrtTAVO(G / (L * L));
    if (e > 709) {
        lo = 0;
        up = 1;
        return;
    }
    lo = powTAVO(S, expTAVO(e));
    up = powTAVO(S, expTAVO(-e));
}

}  // namespace

harray *KMcurve(const harray *m, double level) {
    const double z = bandz(level, "KMCURVE");
    const int32_t cols = level == 0 ? 3 : 5;
    const int64_t n = m->rows;
    int64_t fails = 0;
    for (int64_t i = 1; i <= n; ++i) fails += hel(m, i, 2) != 0;
    harrayptr res = newharray(fails + 2, cols);
    harray *R = res.get();
    hel(R, 1, 2) = 1;
    if (cols == 5) hel(R, 1, 4) = hel(R, 1, 5) = 1;
    double r = double(n), G = 0, L = 0;
    int64_t j = 1;
    for (int64_t i = 1; i <= n; ++i, r -= 1) {
        if (hel(m, i, 2) == 0) continue;
        const double t = hel(m, i, 1), S = hel(R, j, 2) * (1 - 1 / r);
        double V, up = 0;
        if (r == 1) {
            // the last subject at risk fails: the variance and the upper
            // limit are carried, the lower limit is 0
            V = hel(R, j, 3);
            if (cols == 5) up = hel(R, j, 5);
        } else {
            G += 1 / ((r - 1) * r);
            V = S * S * G;
            L += logTAVO((r - 1) / r);
        }
        const int64_t row = t == hel(R, j, 1) ? j : j + 1;
        hel(R, row, 1) = t;
        hel(R, row, 2) = S;
        hel(R, row, 3) = V;
        if (cols == 5) {
            if (r == 1) {
                hel(R, row, 4) = 0;
                hel(R, row, 5) = up;
            } else {
                band(S, G, L, z, hel(R, row, 4), hel(R, row, 5));
            }
        }
        j = row;
    }
    if (hel(m, n, 2) == 0) {
        ++j;
        for (int32_t c = 2; c <= cols; ++c) hel(R, j, c) = hel(R, j - 1, c);
        hel(R, j, 1) = hel(m, n, 1);
    }
    R->rows = int32_t(j);
    return res.release();
}

harray *ACTcurve(const harray *m, double level) {
    const double z = bandz(level, "ACTCURVE");
    const int32_t cols = level == 0 ? 3 : 5;
    const int64_t n = m->rows, first = hel(m, 1, 1) == 0 ? 1 : 2;
    harrayptr res = newharray(n + first - 1, cols);
    harray *R = res.get();
    if (first == 2) {
        hel(R, 1, 2) = 1;
        if (cols == 5) hel(R, 1, 4) = hel(R, 1, 5) = 1;
    }
    double S = 1, V = 0, G = 0, L = 0, lo = 1, up = 1;
    for (int64_t i = 1; i <= n; ++i) {
        const int64_t row = i + first - 1;
        const double d = hel(m, i, 3), eff = hel(m, i, 2) - hel(m, i, 4) / 2;
        if (d >= eff && d > 0) {
            // everybody at risk fails: S drops to 0, the variance and the
            // upper limit are carried
            S = 0;
            lo = 0;
        } else if (d > 0) {
            S *= 1 - d / eff;
            // d / ((eff - d) eff) as a share over a count: the product
            // of counts times 1E200 overflowed and V was 0
            // (shiftscale_test.cpp, CountsScaledTowardsTheEnds)
            G += d / eff / (eff - d);
            L += logTAVO((eff - d) / eff);
            V = S * S * G;
            band(S, G, L, z, lo, up);
        }
        // an interval without failures changes nothing (before the first
        // failure S is 1 and so is its band)
        hel(R, row, 1) = hel(m, i, 1);
        hel(R, row, 2) = S;
        hel(R, row, 3) = V;
        if (cols == 5) {
            hel(R, row, 4) = lo;
            hel(R, row, 5) = up;
        }
    }
    return res.release();
}

harray *_kmf(const harray *m, double level) {
    // by time, and within a time failures first: a subject censored at a
    // failure time was at risk then, whatever the order of the rows
    const int64_t n = m->rows;
    std::vector<int64_t> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), int64_t(1));
    std::stable_sort(order.begin(), order.end(), [m](int64_t a, int64_t b) {
        const uint64_t ka = sortkey(hel(m, a, 1), 1), kb = sortkey(hel(m, b, 1), 1);
        if (ka != kb) return ka < kb;
        return hel(m, a, 2) != 0 && hel(m, b, 2) == 0;
    });
    harrayptr s = newharrayraw(n, 2);
    for (int64_t i = 1; i <= n; ++i) {
        hel(s.get(), i, 1) = hel(m, order[size_t(i - 1)], 1);
        hel(s.get(), i, 2) = hel(m, order[size_t(i - 1)], 2);
    }
    return KMcurve(s.get(), level);
}

harray *_actf(const harray *m, double level) {
    harrayptr s(sortedcopy(m, 1, 1));
    return ACTcurve(s.get(), level);
}

}  // namespace tavo
