// Gauss-Legendre panels that follow an exponent, for integrals of e^-F M
// whose exponent F falls or turns by much over the range (the Anger and
// Weber functions, the order derivatives of the Bessel functions), with the
// small helpers of their exponents.
#pragma once
#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>

#include "core/exitsig.h"

namespace tavo {

// What a method answers where it fails (expquad past its panels).
constexpr double NOVALUE = std::numeric_limits<double>::quiet_NaN();

// The Gauss-Legendre rule of 16 points: positive nodes and their weights.
constexpr double gl16x[8] = {
#include "specfun/coefs/gl16x.inc"
};
constexpr double gl16w[8] = {
#include "specfun/coefs/gl16w.inc"
};

// sinh t - t, t - sin t and cosh t - 1 without their cancellation at small t
// (below 2 the series to t^29, whose next term is below 1e-19 of the sum:
// t^3/3! + sign t^5/5! + ..., sign 1 for sinh and -1 for sin).
inline double oddtail(double t, double sign) {
    const double w = sign * t * t;
    double s = 0.0;
    for (int k = 29; k >= 3; k -= 2) s = (s + 1.0) * w / ((k - 1.0) * k);
    return sign * s * t;
}
inline double sinhm(double t) { return std::fabs(t) >= 2.0 ? std::sinh(t) - t : oddtail(t, 1.0); }
inline double sinm(double t) { return std::fabs(t) >= 2.0 ? t - std::sin(t) : oddtail(t, -1.0); }
inline double coshm(double t) {
    const double h = std::sinh(0.5 * t);
    return 2.0 * h * h;
}
// e^t - 1 - t without its cancellation at small t (below 1/2 the series to
// t^17, whose next term is below 1e-17 of the sum).
inline double expm1m(double t) {
    if (std::fabs(t) >= 0.5) return std::expm1(t) - t;
    double s = 0.0;
    for (int k = 17; k >= 2; --k) s = (s + 1.0) * t / k;
    return s * t;
}
// x sinh t for x >= 0, also where sinh t alone overflows.
inline double xsinh(double x, double t) { return t < 700.0 ? x * std::sinh(t) : 0.5 * std::exp(t + std::log(x)); }

// The panels of expquad: over one, the exponent F moves by at most PANELMOVE
// (in modulus, the phase with it), where 16 points integrate e^-F to the
// rounding (e^(-6t) over [0, 1] within 1e-28); after a panel over which it
// moved less than a quarter of that the next is twice as long, up to the
// caller's cap. The sum stops where the rest, e^-F at the end over the slope
// of the last panel, is below EXPTAIL of it. EXPPASSES panels and halvings
// at most.
constexpr double PANELMOVE = 6.0;
constexpr double EXPTAIL = 1e-18;
constexpr int EXPPASSES = 4000;

inline double noweight(double) { return 1.0; }
inline double nocap(double) { return HUGE_VAL; }

// The integral of e^-F(t) M(t) from lo to hi (hi may be infinite), F
// returning std::complex<double>, from the first panel length h; NaN past
// EXPPASSES. The panels follow F alone: M must be smooth on their scale
// (a first panel as short as M's changes, which the doubling panels then
// follow as they follow an exponential), and a panel starting at a is no
// longer than cap(a) (for a weight that grows towards an end where F does
// not yet move: half the distance to that end keeps 16 points exact to the
// rounding on a pole beyond it).
template <class Fn, class Mn = double (*)(double), class Cn = double (*)(double)>
std::complex<double> expquad(Fn F, double lo, double hi, double h, Mn M = noweight, Cn cap = nocap) {
    using cd = std::complex<double>;
    cd sum = 0.0, fa = F(lo);
    double a = lo;
    for (int pass = 0; pass < EXPPASSES; ++pass) {
        tavopollflags();
        if (!(a < hi)) return sum;
        const double len = std::min({h, hi - a, cap(a)}), mid = a + 0.5 * len;
        const cd fb = F(a + len), fm = F(mid);
        const double move = std::max(std::abs(fb - fa), std::abs(fm - fa));
        if (move > PANELMOVE && len > 1e-300) {
            h = 0.5 * len;
            continue;
        }
        cd panel = 0.0;
        for (int i = 0; i < 8; ++i) {
            const double d = 0.5 * len * gl16x[i];
            panel += gl16w[i] * (std::exp(-F(mid - d)) * M(mid - d) + std::exp(-F(mid + d)) * M(mid + d));
        }
        sum += 0.5 * len * panel;
        const double rise = fb.real() - fa.real();
        a += len;
        fa = fb;
        if (rise > 0.0 && std::exp(-fa.real()) * std::min(hi - a, len / rise) <= EXPTAIL * std::abs(sum))
            return sum;
        h = move < 0.25 * PANELMOVE ? 2.0 * len : len;
    }
    return NOVALUE;
}

}  // namespace tavo
