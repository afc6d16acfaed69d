// Quadrature of a smooth positive integrand whose logarithm is concave: the
// range where it matters, found from its peak, and composite Gauss-Legendre
// quadrature over it. For the distributions that have no series of their
// own in some range (Wallenius's probability, the noncentral t far out).
#pragma once
#include <algorithm>
#include <cmath>

namespace tavo {

// Gauss-Legendre, 20 points: positive nodes decreasing, then their weights.
inline constexpr double gl20[20] = {
#include "stats/distrib/gl20.inc"
};

// How far below its top a log-concave integrand is cut off, and the panels
// of the composite rule: e^-40 of the peak is below the rounding of the
// integral, and 20-point panels over that range integrate the bell to it.
constexpr double CONCAVECUT = 40;
constexpr int CONCAVEPANELS = 32;

// The point of [a, b] (either order) where the concave lnf, above the cut
// level at a, falls to it, by bisection to 1e-12 relative.
template <class F>
double concavecut(F lnf, double a, double b, double level) {
    for (int i = 0; i < 200 && std::fabs(b - a) > 1e-12 * std::max(1.0, std::fabs(b)); ++i) {
        const double m = (a + b) / 2;
        (lnf(m) > level ? a : b) = m;
    }
    return b;
}

// The ends of the range around the peak of lnf where it lies within
// CONCAVECUT of lnf(peak), not below the bound low; first steps scale.
template <class F>
void concaverange(F lnf, double peak, double scale, double low, double *lo, double *hi) {
    const double level = lnf(peak) - CONCAVECUT;
    *lo = *hi = peak;
    for (int dir = -1; dir <= 1; dir += 2) {
        double v = peak, step = scale * dir;
        while (lnf(v + step) > level && v + step > low) {
            v += step;
            step *= 2;
        }
        const double end = concavecut(lnf, v, std::max(v + step, low), level);
        (dir < 0 ? *lo : *hi) = end;
    }
}

// The integral of f over [lo, hi] by CONCAVEPANELS panels of the 20-point
// Gauss-Legendre rule.
template <class F>
double glpanels(F f, double lo, double hi) {
    const double width = (hi - lo) / CONCAVEPANELS, half = width / 2;
    double sum = 0;
    for (int k = 0; k < CONCAVEPANELS; ++k) {
        const double mid = lo + (k + 0.5) * width;
        for (int i = 0; i < 10; ++i) {
            const double u = gl20[i] * half;
            sum += gl20[10 + i] * (f(mid - u) + f(mid + u));
        }
    }
    return sum * half;
}

}  // namespace tavo
