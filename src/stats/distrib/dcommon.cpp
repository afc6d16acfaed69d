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

// Method: from the guess k0 (rounded into [lo, hi]) steps of 1, 2, 4, ...
// downwards while F stays at or above p, or upwards while it stays below,
// until F crosses p; then bisection of the integers between the last two
// points. About 2 log2 |k - k0| + 2 evaluations of F; no fixed bracket
// besides [lo, hi], so that a quantile far from the guess is still found.
double discretequantile(discretecdf cdf, const void *par, double p, double start, double lo, double hi) {
    const double target = p * (1 - QUANTILEFUZZ);
    auto reaches = [&](double k) { return cdf(k, par) >= target; };
    double k = std::floor(start + 0.5);
    if (!(k >= lo)) k = lo;
    if (k > hi) k = hi;
    double below, above;  // F(below) < p <= F(above), below + 1 <= above
    if (reaches(k)) {
        above = k;
        double step = 1;
        for (;;) {
            if (above <= lo) return lo;
            below = std::fmax(lo, above - step);
            if (!reaches(below)) break;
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
    while (above - below > 1) {
        const double mid = std::floor(below + (above - below) / 2);
        if (reaches(mid)) above = mid;
        else below = mid;
    }
    return above;
}

}  // namespace tavo
