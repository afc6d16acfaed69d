// The bivariate distributions: the normal distribution function GAUSS2F and
// the densities and distribution functions of the normal, Laplace, Cauchy,
// logistic, uniform and triangular pairs.
//
// Method. The normal distribution function is computed as P(X > h, Y > k)
// for the standardized coordinates by A. Genz's form of the method of
// Drezner and Wesolowsky (Statistics and Computing 14 (2004) 251-260):
//   |r| < 0.3: Plackett's integral of the density over the correlation from
//     0 to r, substituted r = sin(t), by 6-point Gauss-Legendre quadrature;
//   0.3 <= |r| < 0.75: the same with 12 points;
//   0.75 <= |r| < 0.925: the same with 20 points;
//   0.925 <= |r| < 1: the integral from r to 1, with the singular part of its
//     integrand taken out in closed form and the rest integrated in the square
//     root of 1 - r^2 by 20 points (terms whose exponent is below -100 are
//     dropped);
//   |r| = 1: the degenerate limits, Phi(min) for r = 1 and
//     max(0, Phi(x) - Phi(-y)) for r = -1.
// (The tetrachoric series it replaces stopped on its first small term, which
// at x = mean or y = mean is every odd one: 0.3296 for 1/4 + asin(0.5)/(2 pi)
// at the origin, and it converged too slowly near |r| = 1;
// tests/stats/distrib/bivariate_test.cpp, NormalWhereTheSeriesFailed.) The
// densities are their closed forms in the standardized coordinates: the
// Laplace density through the Bessel function K0 of the quadratic form, the
// logistic one with every exponential scaled by the largest, the uniform and
// triangular ones as products of their margins.
//
// Accuracy. GAUSS2F (tests/stats/distrib/bivariate_test.cpp,
// NormalAgainstPlackettsIntegral: the 216 points of the bvn block of
// data/pytables.txt, x in [-3, 2.5], y in [-1.5, 4], r from -0.999 to
// 0.9999, against Plackett's integral in mpmath, data/mkrefs.py): the test
// holds 1e-13 relative plus 1e-15 absolute; measured by running it, the
// worst absolute error is 2.2e-16. Small values are held in absolute terms
// only: the block's rows at r = -0.999 hold 0 and 2.5e-32, which the
// reference forms as a difference of nearly equal numbers, and the case
// nearest its tolerance is 1.27451077164e-7 for 1.27451077155e-7 (relative
// 7.1e-11) at x = -0.5, y = -1.5, r = -0.9. At the means, 1/4 + asin(r)/(2 pi),
// within 2e-16 for r from -0.99 to 0.999999 (NormalWhereTheSeriesFailed).
// The densities are checked through their margins by Simpson's rule
// (DensitiesHaveTheirMargins: normal 1e-12, Laplace 1e-8, Cauchy 1e-9,
// logistic 1e-10, uniform 1e-12, bounds set by the quadrature, not by the
// densities).
//
// Errors. A variance or scale not above 0, or |r| > 1 (|r| >= 1 for the
// densities), is refused with the warning "function: NAME. argument out of
// range" and 0 (GAUSS2D, GAUSS2F, CAUCHY2D, LOGISTIC2D); LAPLACE2D, UNI2D, UNI2F,
// TRI2D and TRI2F warn their bare name and give 0 (ConventionsAndRefusals).
// LAPLACE2D is MAXPOS at its centre, its pole. A quadratic form beyond the
// doubles gives the density 0 (farquadratic below).
#include "stats/distrib/bivariate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/output.h"
#include "specfun/besselik.h"
#include "stats/distrib/dcommon.h"
#include "stats/distrib/normal.h"
#include "stats/distrib/quadrature.h"

namespace tavo {

namespace {

using std::numbers::pi;

// Gauss-Legendre of 6 and 12 points (and gl20): positive nodes decreasing,
// then their weights.
constexpr double gl6[6] = {
#include "stats/distrib/gl6.inc"
};
constexpr double gl12[12] = {
#include "stats/distrib/gl12.inc"
};

// The one-dimensional normal upper tail.
double upper(double z) { return phistd(-z); }

// (x - a)/(b - a) for a < x < b, the halves taken where b - a lies beyond
// the doubles.
double fraction(double x, double a, double b) {
    return widthbeyond(a, b) ? (x / 2 - a / 2) / (b / 2 - a / 2) : (x - a) / (b - a);
}

// farquadratic: the quadratic form Q of the normal and Laplace densities is
// at least (1 - r^2) times the larger square of the standardized
// coordinates; where a square overflows (Q infinite, or NaN from infinity
// less infinity) the density is 0. GAUSS2D(1E200, 1E200, 0, 0, 1, 1, 0.5)
// reported a Zero Divide by Zero and gave 0 (tests/e2e/specfun/beyonddoubles.do).

// The standardized coordinate of x for mean m and variance v.
double standard(double x, double m, double v) { return (x - m) / std::sqrt(v); }

}  // namespace

double bvnupper(double h, double k, double r) {
    // the rule: fewer points where the integrand is smooth
    const double *gl = std::fabs(r) < 0.3 ? gl6 : std::fabs(r) < 0.75 ? gl12 : gl20;
    const int half = std::fabs(r) < 0.3 ? 3 : std::fabs(r) < 0.75 ? 6 : 10;
    const double *w = gl + half;
    double hk = h * k, bvn = 0;
    if (std::fabs(r) < 0.925) {
        const double hs = (h * h + k * k) / 2, asr = std::asin(r);
        for (int i = 0; i < half; ++i) {
            for (double sgn : {-1.0, 1.0}) {
                const double sn = std::sin(asr * (sgn * gl[i] + 1) / 2);
                bvn += w[i] * std::exp((sn * hk - hs) / (1 - sn * sn));
            }
        }
        return bvn * asr / (4 * pi) + upper(h) * upper(k);
    }
    if (r < 0) {
        k = -k;
        hk = -hk;
    }
    if (std::fabs(r) < 1) {
        const double as = (1 - r) * (1 + r), bs = (h - k) * (h - k);
        double a = std::sqrt(as);
        const double c = (4 - hk) / 8, d = (12 - hk) / 16;
        double asr = -(bs / as + hk) / 2;
        if (asr > -100) bvn = a * std::exp(asr) * (1 - c * (bs - as) * (1 - d * bs / 5) / 3 + c * d * as * as / 5);
        if (-hk < 100) {
            const double b = std::sqrt(bs);
            bvn -= std::exp(-hk / 2) * std::sqrt(2 * pi) * phistd(-b / a) * b * (1 - c * bs * (1 - d * bs / 5) / 3);
        }
        a /= 2;
        for (int i = 0; i < half; ++i) {
            for (double sgn : {-1.0, 1.0}) {
                const double xs = (a * (sgn * gl[i] + 1)) * (a * (sgn * gl[i] + 1));
                const double rs = std::sqrt(1 - xs);
                asr = -(bs / xs + hk) / 2;
                if (asr > -100)
                    bvn += a * w[i] * std::exp(asr) *
                           (std::exp(-hk * (1 - rs) / (2 * (1 + rs))) / rs - (1 + c * xs * (1 + d * xs)));
            }
        }
        bvn = -bvn / (2 * pi);
    }
    if (r > 0) return bvn + upper(std::max(h, k));
    bvn = -bvn;
    if (k > h) bvn += h < 0 ? phistd(k) - phistd(h) : phistd(-h) - phistd(-k);
    return std::max(bvn, 0.0);
}

double gauss2d(double x, double y, double mx, double my, double vx, double vy, double r) {
    if (!(vx > 0 && vy > 0 && std::fabs(r) < 1)) return refuse("GAUSS2D");
    const double u = standard(x, mx, vx), w = standard(y, my, vy), s = (1 - r) * (1 + r);
    const double q = u * u - 2 * r * u * w + w * w;
    if (!(q <= MAXPOS)) return 0.0;  // see farquadratic
    return std::exp(-q / (2 * s)) / (2 * pi * std::sqrt(s));
}

double gauss2f(double x, double y, double mx, double my, double vx, double vy, double r) {
    if (!(vx > 0 && vy > 0 && std::fabs(r) <= 1)) return refuse("GAUSS2F");
    return bvnupper(-standard(x, mx, vx), -standard(y, my, vy), r);
}

double laplace2d(double x, double y, double mx, double my, double vx, double vy, double r) {
    if (!(vx > 0 && vy > 0 && std::fabs(r) < 1)) {
        warning("LAPLACE2D");
        return 0.0;
    }
    const double u = standard(x, mx, vx), w = standard(y, my, vy), s = (1 - r) * (1 + r);
    const double q = u * u - 2 * r * u * w + w * w;
    if (q <= 0) return MAXPOS;  // the pole at the centre
    const double z = std::sqrt(2 * q / s);
    if (!(z <= MAXPOS)) return 0.0;  // see farquadratic
    return besskn(z, 0) / (pi * std::sqrt(s));
}

double cauchy2d(double x, double y, double a1, double a2, double s1, double s2) {
    if (!(s1 > 0 && s2 > 0)) return refuse("CAUCHY2D");
    const double u = standard(x, a1, s1), v = standard(y, a2, s2), t = 1 + u * u + v * v;
    return 1 / (2 * pi * t * std::sqrt(t));
}

double logistic2d(double x, double y, double a1, double a2, double s1, double s2) {
    if (!(s1 > 0 && s2 > 0)) return refuse("LOGISTIC2D");
    // 2 e^-u e^-v / (1 + e^-u + e^-v)^3 with every power scaled by e^-m, m
    // the largest exponent, so that none overflows
    const double u = standard(x, a1, s1), v = standard(y, a2, s2), m = std::max({-u, -v, 0.0});
    const double den = std::exp(-m) + std::exp(-u - m) + std::exp(-v - m);
    // per unit of x and y: over the product of the roots, s1 s2 itself
    // overflowed at s = 1E300 (LOGISTIC2D(1E150, 2E150, 0, 0, 1E300, 1E300)
    // was 0) and underflowed at 1E-300 (tests/e2e/distrib/scale1e200.do)
    return 2 * std::exp(-u - v - 3 * m) / (den * den * den) / (std::sqrt(s1) * std::sqrt(s2));
}

double uni2d(double x, double y, double a, double b, double c, double d) {
    if (!(b > a && d > c)) {
        warning("UNI2D");
        return 0.0;
    }
    if (x < a || x > b || y < c || y > d) return 0.0;
    // 1/((b - a)(d - c)) with the binary exponents of the widths set apart,
    // so that the product of two widths near 1E-170 is no division by zero,
    // and a width beyond the doubles is taken in halves (UNI2D(1E-170,
    // 1E-170, 0, 4E-170, 0, 4E-170) reported a division by zero for an
    // overflow; tests/e2e/specfun/beyonddoubles.do)
    int extra = 0;
    double wx = b - a, wy = d - c;
    if (widthbeyond(a, b)) wx = b / 2 - a / 2, ++extra;
    if (widthbeyond(c, d)) wy = d / 2 - c / 2, ++extra;
    int ex = 0, ey = 0;
    const double fx = std::frexp(wx, &ex), fy = std::frexp(wy, &ey);
    return std::ldexp(1 / (fx * fy), -(ex + ey + extra));
}

double uni2f(double x, double y, double a, double b, double c, double d) {
    if (!(b > a && d > c)) {
        warning("UNI2F");
        return 0.0;
    }
    if (x <= a || y <= c) return 0.0;
    const double fx = x >= b ? 1 : fraction(x, a, b), fy = y >= d ? 1 : fraction(y, c, d);
    return fx * fy;
}

namespace {

// The offset of x from the middle of [a, b] in units of b - a.
double offset(double x, double a, double b) {
    return widthbeyond(a, b) ? offset(x / 2, a / 2, b / 2) : (x - (a + b) / 2) / (b - a);
}

// The symmetric triangular distribution function on [a, b] in the offset p.
double trifactor(double x, double b, double p) { return x >= b ? 1 : 2 * p * (1 - std::fabs(p)) + 0.5; }

}  // namespace

double tri2d(double x, double y, double a, double b, double c, double d) {
    if (!(b > a && d > c)) {
        warning("TRI2D");
        return 0.0;
    }
    if (!(x > a && x < b && y > c && y < d)) return 0.0;
    return 2 * (1 - 2 * std::fabs(offset(x, a, b))) * 2 * (1 - 2 * std::fabs(offset(y, c, d)));
}

double tri2f(double x, double y, double a, double b, double c, double d) {
    if (!(b > a && d > c)) {
        warning("TRI2F");
        return 0.0;
    }
    if (x <= a || y <= c) return 0.0;
    if (x >= b && y >= d) return 1.0;
    return trifactor(x, b, offset(x, a, b)) * trifactor(y, d, offset(y, c, d));
}

}  // namespace tavo
