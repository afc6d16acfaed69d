// The refusal of the distribution routines and the search for the quantile
// of a discrete distribution.
#include "stats/distrib/dcommon.h"

#include <cmath>

#include "core/output.h"

namespace tavo {

double refuse(const char *label) {
    valwarn(label);
    return 0.0;
}

// How far below p a computed F(k) may lie and still reach p: the rounding of
// the distribution functions, so that p = F(k) gives k back.
constexpr double QUANTILEFUZZ = 64 * MACHEPS;
constexpr double UPPERFUZZ = 1e-3;

// Method: from the guess k0 (rounded into [lo, hi]) steps of 1, 2, 4, ...
// downwards while F stays at or above p, or upwards while it stays below,
// until F crosses p; then bisection of the integers between the last two
// points. About 2 log2 |k - k0| + 2 evaluations of F; no fixed bracket
// besides [lo, hi], so that a quantile far from the guess is still found.
// Every pass polls the signal flags; a value of F that is NaN (a loop of F
// past its bound) gives NaN at once, and where the integers are no longer
// all representable (above 2^53) the bisection stops at the spacing.
double discretequantile(discretecdf cdf, const void *par, double p, double start, double lo, double hi,
                        discretecdf upper) {
    // from above: Q(k) may exceed 1 - p by its own rounding and by the
    // rounding of p = 1 - Q(k) to a double (half a unit of p), so that such
    // a p gives k back, though never by UPPERFUZZ of the step from Q(k - 1)
    // to Q(k): a p within rounding of 1 keeps the digits of its tail
    const bool fromabove = upper && p > 0.5;
    const double target = fromabove ? (1 - p) * (1 + QUANTILEFUZZ) : p * (1 - QUANTILEFUZZ);
    bool unreached = false;
    auto reaches = [&](double k) {
        looppoll();
        const double f = fromabove ? upper(k, par) : cdf(k, par);
        if (f != f) unreached = true;
        if (unreached) return true;
        if (!fromabove) return f >= target;
        if (f <= target) return true;
        if (f > target + MACHEPS / 4) return false;
        const double step = (k > lo ? upper(k - 1, par) : 1.0) - f;
        return f <= target + std::fmin(MACHEPS / 4, UPPERFUZZ * step);
    };
    double k = std::floor(start + 0.5);
    if (!(k >= lo)) k = lo;
    if (k > hi) k = hi;
    double below, above;  // F(below) < p <= F(above), below + 1 <= above
    if (reaches(k)) {
        if (unreached) return UNREACHED;
        above = k;
        double step = 1;
        for (;;) {
            if (above <= lo) return lo;
            below = std::fmax(lo, above - step);
            if (!reaches(below)) break;
            if (unreached) return UNREACHED;
            if (below == lo) return lo;
            above = below;
            step *= 2;
        }
    } else {
        below = k;
        double step = 1;
        for (;;) {
            if (below >= hi) return hi;
            above = std::fmin(hi, below + step);
            if (reaches(above)) break;
            if (above == hi) return hi;
            below = above;
            step *= 2;
        }
    }
    while (above - below > 1 && !unreached) {
        const double mid = std::floor(below + (above - below) / 2);
        if (!(mid > below && mid < above)) break;
        if (reaches(mid)) above = mid;
        else below = mid;
    }
    return unreached ? UNREACHED : above;
}

}  // namespace tavo
