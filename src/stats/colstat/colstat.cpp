// Descriptive statistics of a matrix record and of each column of a matrix.
//
// Method: the mean by one pass in storage order; the moments about it by a
// second pass, the mean first corrected by the mean of the residuals (one
// pass of the textbook formula sum x^2 - n mean^2 loses every digit for data
// such as 1e9 + (1, 2, 3)). The median by selection (nth_element), of many
// numbers among those that a sample brackets around the middle (medianalong),
// the mode and the trimmed mean by the system's stable row sort. Accuracy
// against NumPy and R (tests/stats/colstat): within 1e-13 relative on the
// reference columns. Errors: the warnings and shape errors named in colstat.h.
#include "stats/colstat/colstat.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/maxpos.h"
#include "core/output.h"
#include "linalg/sort.h"

namespace tavo {

namespace {

const double *elems(const harray *rec) { return hslots(rec) + 1; }

// The mean of the n elements, corrected by the mean residual. Where the sum
// overflows (MAXPOS, MAXPOS and 1 have a mean) it is the sum of the elements
// divided by n, whose partial sums stay within the largest element; no
// correction there, whose residuals of such elements would swallow the small
// ones.
double meanof(const double *x, int64_t n) {
    if (n <= 0) return 0.0;
    double s = 0.0;
    for (int64_t i = 0; i < n; ++i) s += x[i];
    const double dn = double(n);
    if (!std::isfinite(s)) {
        double m = 0.0;
        for (int64_t i = 0; i < n; ++i) m += x[i] / dn;
        return m;
    }
    double m = s / dn;
    double r = 0.0;
    for (int64_t i = 0; i < n; ++i) r += x[i] - m;
    // a residual of MAXPOS less a mean of the other sign overflows
    return std::isfinite(r) ? m + r / dn : m;
}

// Central sums of powers 2, 3 and 4 about the mean, of the deviations
// divided by a power of 2 near the largest of them, 2^e (exact): squares of
// deviations near 1E200 overflowed and near 1E-170 underflowed, so STDDEV,
// SKEW and KURT of such data were MAXPOS or 0
// (tests/stats/shiftscale_test.cpp, DataScaledTowardsTheEnds). Where a
// deviation overflows (elements of both signs near the largest double) they
// are those of the halved data, and e counts the halving.
struct moments {
    double n = 0, mean = 0, m2 = 0, m3 = 0, m4 = 0;
    int e = 0;
};
moments momentsof(const harray *rec, bool higher) {
    moments m;
    const int64_t n = hcount(rec);
    m.n = double(n);
    if (n <= 0) return m;
    const double *x = elems(rec);
    m.mean = meanof(x, n);
    if (!std::isfinite(m.mean)) {
        // a NaN or an infinity among the data: the sums are what they make
        for (int64_t i = 0; i < n; ++i) {
            const double d = x[i] - m.mean, d2 = d * d;
            m.m2 += d2;
            m.m3 += d2 * d;
            m.m4 += d2 * d2;
        }
        return m;
    }
    double h = 1, big = 0;
    for (int64_t i = 0; i < n; ++i) big = std::fmax(big, std::fabs(x[i] - m.mean));
    if (std::isinf(big)) {
        h = 0.5;
        big = 0;
        for (int64_t i = 0; i < n; ++i) big = std::fmax(big, std::fabs(x[i] * h - m.mean * h));
    }
    if (!(big > 0 && std::isfinite(big))) return m;  // no spread (or no numbers)
    m.e = std::ilogb(big) + (h < 1 ? 1 : 0);
    const double s = std::ldexp(1.0, std::ilogb(big));
    for (int64_t i = 0; i < n; ++i) {
        const double d = (x[i] * h - m.mean * h) / s, d2 = d * d;
        m.m2 += d2;
        if (higher) {
            m.m3 += d2 * d;
            m.m4 += d2 * d2;
        }
    }
    return m;
}

// Sorts all elements of rec ascending in storage order, keeping its shape.
void sortelements(harray *rec) {
    const harray shape = *rec;
    rec->rows = int32_t(hcount(rec));
    rec->cols = 1;
    struct restore {
        harray *r;
        harray s;
        ~restore() { *r = s; }
    } keep{rec, shape};
    sort(rec, 1, 1);
}

// The standardised third or fourth moment.
double standardised(const harray *rec, int power) {
    moments m = momentsof(rec, true);
    if (m.n <= 0 || m.m2 == 0) return 0.0;
    double v = m.m2 / m.n;
    return power == 3 ? (m.m3 / m.n) / (v * std::sqrt(v)) : (m.m4 / m.n) / (v * v);
}

}  // namespace

double pmean(harray *rec, double g) {
    const int64_t n = hcount(rec);
    if (n <= 0) return 0.0;
    if (g == 0) return meanof(elems(rec), n);
    sortelements(rec);
    int64_t k = int64_t(std::floor(double(n) * g));
    if (k < 0) k = 0;
    if (2 * k >= n) return pmedian(rec);
    return meanof(elems(rec) + k, n - 2 * k);
}

scaledvariance pscaledvariance(const harray *rec) {
    moments m = momentsof(rec, false);
    return {m.n < 2 ? m.m2 : m.m2 / (m.n - 1), m.e};
}

double pvariance(const harray *rec) {
    const scaledvariance v = pscaledvariance(rec);
    return std::ldexp(v.q, 2 * v.e);
}

double pstddev(const harray *rec) {
    const scaledvariance v = pscaledvariance(rec);
    return std::ldexp(std::sqrt(v.q), v.e);
}

double pavdev(const harray *rec) {
    const int64_t n = hcount(rec);
    if (n <= 0) return 0.0;
    const double *x = elems(rec);
    double m = meanof(x, n), s = 0.0;
    for (int64_t i = 0; i < n; ++i) s += std::fabs(x[i] - m);
    if (!std::isfinite(s) && std::isfinite(m)) {
        // deviations near the largest double whose sum is beyond it (AVDEV
        // of 1.7E308 and -1.7E308 gave MAXPOS after an overflow report):
        // summed a power of 2 above n below their size
        const int k = std::ilogb(double(n)) + 2;
        s = 0.0;
        for (int64_t i = 0; i < n; ++i) s += std::fabs(std::ldexp(x[i], -k) - std::ldexp(m, -k));
        return std::ldexp(s / double(n), k);
    }
    return s / double(n);
}

double pskew(const harray *rec) { return standardised(rec, 3); }
double pkurtosis(const harray *rec) { return standardised(rec, 4); }

namespace {

// The median of x[0..n) as pmedian defines it, reordering x.
double medianof(double *x, int64_t n) {
    if (n <= 0) return 0.0;
    // NaNs sort above every number: set them aside so that selection sees a
    // strict order
    double *numbers = std::partition(x, x + n, [](double v) { return v == v; });
    const int64_t hi = n / 2;  // 0-based index of the upper middle element
    if (hi >= numbers - x) return NAN;
    std::nth_element(x, x + hi, numbers);
    if (n % 2) return x[hi];
    double lo = *std::max_element(x, x + hi);
    return lo + (x[hi] - lo) / 2;
}

// From this many numbers on, the median brackets its middle ranks by a
// systematic sample of SAMPLE of them, the bracket BRACKET sample ranks to
// each side (five standard deviations of the sample rank of the middle).
constexpr int64_t BRACKETFROM = 50000;
constexpr int64_t SAMPLE = 4096;
constexpr int64_t BRACKET = 160;

// The median of the n numbers x[0], x[stride], ..., as medianof gives it,
// without changing them. Where there are many: the sample's values at the
// ranks around the middle give a bracket [lo, hi], one pass counts the
// numbers below lo and gathers those in the bracket, and the middle ranks
// are selected among those (the numbers below it hold the lower ranks,
// those above and NaNs the upper), so the same values, from a tenth of
// them; where the bracket misses the middle ranks (numbers arranged against
// the sample), selection in a copy of them all.
double medianalong(const double *x, int64_t stride, int64_t n) {
    const int64_t hi = n / 2;
    std::vector<double> in;
    if (n >= BRACKETFROM) {
        std::vector<double> sample;
        sample.reserve(SAMPLE);
        const int64_t step = n / SAMPLE;
        for (int64_t i = 0; i < SAMPLE; ++i)
            if (const double v = x[i * step * stride]; v == v) sample.push_back(v);
        std::sort(sample.begin(), sample.end());
        const int64_t m = int64_t(sample.size()), t = int64_t(double(hi) / double(n) * double(m));
        if (m > 2 * BRACKET) {
            const double lo = sample[size_t(std::max<int64_t>(0, t - BRACKET))];
            const double up = sample[size_t(std::min(m - 1, t + BRACKET))];
            // twice the numbers the bracket should hold: more, and the
            // sample has missed; without branches among the numbers, each
            // written where the next in the bracket goes
            const int64_t cap = n / SAMPLE * (2 * BRACKET + 1) * 2;
            in.resize(size_t(cap + 1));
            int64_t below = 0, nans = 0, within = 0;
            for (int64_t i = 0; i < n && within < cap; ++i) {
                const double v = x[i * stride];
                below += v < lo;
                nans += v != v;
                in[size_t(within)] = v;
                within += v >= lo && v <= up;
            }
            in.resize(size_t(within));
            if (within < cap && hi >= n - nans) return NAN;
            // the ranks needed: hi, and hi - 1 for an even count
            if (within < cap && below <= hi - (n % 2 ? 0 : 1) && below + within > hi) {
                const auto mid = in.begin() + (hi - below);
                std::nth_element(in.begin(), mid, in.end());
                if (n % 2) return *mid;
                const double low = *std::max_element(in.begin(), mid);
                return low + (*mid - low) / 2;
            }
        }
    }
    in.resize(size_t(std::max<int64_t>(n, 0)));
    for (int64_t i = 0; i < n; ++i) in[size_t(i)] = x[i * stride];
    return medianof(in.data(), n);
}

}  // namespace

double pmedian(const harray *rec) { return medianalong(elems(rec), 1, hcount(rec)); }

double pmode(harray *rec) {
    const int64_t n = hcount(rec);
    if (n <= 0) return 0.0;
    sortelements(rec);
    const double *x = elems(rec);
    int64_t best = 1, run = 1;
    double mode = x[0];
    for (int64_t i = 1; i < n; ++i) {
        run = x[i] == x[i - 1] ? run + 1 : 1;
        if (run > best) {
            best = run;
            mode = x[i];
        }
    }
    return best > 1 ? mode : pmedian(rec);
}

double pcvar(const harray *rec) {
    if (rec->rows <= 1) {
        valwarn("PCVAR");
        return 0.0;
    }
    double m = meanof(elems(rec), hcount(rec));
    if (m == 0) return MAXPOSV;
    return pstddev(rec) / m;
}

namespace {

// Applies stat to a copy of each column of a in turn.
template <class F>
void eachcolumn(const harray *a, harray *result, F stat) {
    harrayptr work = newharrayraw(a->rows, 1);
    double *w = hslots(work.get()) + 1;
    for (int32_t j = 1; j <= a->cols; ++j) {
        for (int32_t i = 1; i <= a->rows; ++i) w[i - 1] = hel(a, i, j);
        hel(result, j, 1) = stat(work.get());
    }
}

}  // namespace

void _mean(const harray *a, double g, harray *result) {
    if (!(g >= 0 && g <= 0.5)) {
        valwarn("MEAN");
        g = 0;
    }
    if (g == 0.5) _median(a, result);
    else eachcolumn(a, result, [g](harray *c) { return pmean(c, g); });
}

void _stddev(const harray *a, harray *result) {
    if (a->rows == 1) warning("std. dev. of 1 number is 0");
    eachcolumn(a, result, pstddev);
}

void _variance(const harray *a, harray *result) {
    if (a->rows == 1) warning("variance of 1 number is 0");
    eachcolumn(a, result, pvariance);
}

void _avdev(const harray *a, harray *result) { eachcolumn(a, result, pavdev); }

void _skew(const harray *a, harray *result) {
    if (a->rows == 1) shapeerr("SKEW");
    eachcolumn(a, result, pskew);
}

void _kurtosis(const harray *a, harray *result) {
    if (a->rows == 1) shapeerr("KURT");
    eachcolumn(a, result, pkurtosis);
}

void _median(const harray *a, harray *result) {
    for (int32_t j = 1; j <= a->cols; ++j) hel(result, j, 1) = medianalong(elems(a) + j - 1, a->cols, a->rows);
}
void _mode(const harray *a, harray *result) { eachcolumn(a, result, pmode); }
void _cvar(const harray *a, harray *result) { eachcolumn(a, result, pcvar); }

}  // namespace tavo
