// Spherical Bessel functions j_n, y_n, i_n, k_n of integer order and the
// associated Legendre functions P_l^m.
//
// Method: the spherical functions from their closed forms of orders 0 and 1
// (A&S 10.1.11-12, 10.2.13-14) and recurrence in the stable direction:
// upward for y_n, k_n, j_n with x > n and i_n of negative order; downward
// (Miller's, from at most order 97, normalised by j_0 or i_0) for j_n with
// x <= n and i_n. P_l^m by the upward recurrence in l from P_m^m
// (Numerical Recipes 6.8, plgndr).
//
// Accuracy (mpmath, 30 digits, orders -5 to 12, x up to 30;
// tests/specfun/bessel_test.cpp, BesselAccuracy.LegendreAndSpherical, over
// the spherical and aleg blocks of data/bessel_ref.txt): the spherical
// functions relative 3.6e-14 (absolute 4.5e-13 near the zeros of j); P_l^m
// relative 1e-14 for l <= 11 (9.7e-15 measured). The test holds 1e-13
// relative plus 1e-15 absolute for j_n, 1e-12 plus 1e-15 for y_n, i_n and
// k_n, 1e-13 plus 1e-14 for P_l^m; the figures are the worst cases it
// measured when run (y_n 2.7e-15, i_n 2.8e-14, k_n 4.3e-16).
//
// Small x (j_n and i_n to order 100 at x from 1e-100): within 1e-13,
// the downward recurrence's members kept in range by powers of 2
// (tests/specfun/ends_test.cpp, SphericalBesselSmallX).
//
// Errors: the warnings of the declarations. The downward recurrences start
// far enough above n and x (n + 20 + sqrt(2n) + sqrt(80x)) to forget their
// start.
#include "specfun/spherical.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/exitsig.h"
#include "core/mathfns.h"
#include "core/output.h"
#include "specfun/chebgamma.h"
#include "specfun/sfcommon.h"

namespace tavo {

namespace {

// The integer order of a spherical function, or false (after the warning).
bool sphorder(double x, double nu, const char *label, int *n) {
    if (x < 0.0 || !isnearint(nu)) {
        valwarn(label);
        return false;
    }
    *n = nu > 0 ? int(nu + 1e-14) : -int(1e-14 - nu);
    return true;
}

// The start of a downward recurrence: far enough above both n and x that
// the arbitrary start is forgotten (a start just above x kept 1e-10 of it).
int startorder(int n, double x) { return n + std::max(10, int(std::sqrt(2.0 * n))) + int(std::sqrt(80.0 * x)) + 20; }

// The member of order n of the minimal solution of t_(i-1) = sg (2i + 1)/x
// t_i - sg t_(i+1) (sg = 1: j_n; sg = -1: (-1)^n i_n), by the downward
// recurrence from startorder with the pair 0, 1, normalised by its order 0
// to f0 (by its order 1 to f1 where the order-0 member is 0). The running
// pair is kept below 2^600 by powers of 2, the exponents of the members
// counted: for small x the members grow by (2i + 1)/x a step and overflowed,
// to inf/inf (spbjn(0.001, 40) gave NaN for 1.5475053200435517e-181;
// tests/specfun/ends_test.cpp, SphericalBesselSmallX).
double downward(int n, double x, double sg, double f0, double f1) {
    const int M = startorder(n, x);
    double up = 0.0, t = 1.0, tn = 0.0, t1 = 0.0;
    int64_t e = 0, en = 0, e1 = 0;
    if (M == n) tn = t;
    for (int i = M; i >= 1; --i) {
        if ((i & 4095) == 0) tavopollflags();
        const double d = sg * (((2.0 * i + 1) / x) * t - up);
        up = t;
        t = d;
        if (i - 1 == n) tn = t, en = e;
        if (i - 1 == 1) t1 = t, e1 = e;
        if (std::fabs(t) > 0x1p600) {
            t = std::ldexp(t, -600);
            up = std::ldexp(up, -600);
            e += 600;
        }
    }
    auto within = [](int64_t k) { return int(std::clamp<int64_t>(k, -4000, 4000)); };
    if (t != 0.0) return std::ldexp(tn / t, within(en - e)) * f0;
    return std::ldexp(tn / t1, within(en - e1)) * f1;
}

double j0s(double x) { return x == 0.0 ? 1.0 : sinTAVO(x) / x; }
double j1s(double x) { return x == 0.0 ? 0.0 : (sinTAVO(x) / x - cosTAVO(x)) / x; }

}  // namespace

double spbjn(double x, double nu) {
    int n;
    if (!sphorder(x, nu, "SPBJ", &n)) return 0.0;
    if (n == 0) return j0s(x);
    if (n == 1) return j1s(x);
    if (n <= -1) return ((-n) % 2 ? -1.0 : 1.0) * spbyn(x, -n - 1.0);
    if (x == 0.0) return 0.0;
    if (x > nu) {
        double a = j0s(x), b = j1s(x);
        for (int i = 1; i < n; ++i) {
            double c = ((2.0 * i + 1) / x) * b - a;
            a = b;
            b = c;
        }
        return b;
    }
    return downward(n, x, 1.0, j0s(x), j1s(x));
}

double spbyn(double x, double nu) {
    int n;
    if (!sphorder(x, nu, "SPBY", &n)) return 0.0;
    if (n == 0) return x == 0.0 ? MAXPOS : -cosTAVO(x) / x;
    if (n == 1) return x == 0.0 ? MAXPOS : -(cosTAVO(x) / x + sinTAVO(x)) / x;
    if (n <= -1) return ((-n - 1) % 2 ? -1.0 : 1.0) * spbjn(x, -n - 1.0);
    if (x == 0.0) return MAXNEG;
    double a = -cosTAVO(x) / x, b = -(cosTAVO(x) / x + sinTAVO(x)) / x;
    for (int i = 1; i < n; ++i) {
        double c = ((2.0 * i + 1) / x) * b - a;
        a = b;
        b = c;
        if (std::fabs(b) > 1e300) return MAXNEG;
    }
    return b;
}

double spbin(double x, double nu) {
    int n;
    if (!sphorder(x, nu, "SPBI", &n)) return 0.0;
    if (n == 0) return x == 0.0 ? 1.0 : sinhTAVO(x) / x;
    if (n == 1) return x == 0.0 ? 0.0 : (coshTAVO(x) - sinhTAVO(x) / x) / x;
    if (n == -1) return x == 0.0 ? MAXPOS : coshTAVO(x) / x;
    if (n == -2) return x == 0.0 ? MAXPOS : (sinhTAVO(x) - coshTAVO(x) / x) / x;
    if (n <= -3) {
        if (x == 0.0) return MAXPOS;
        double a = sinhTAVO(x) / x, b = coshTAVO(x) / x;
        for (int i = 2; i <= -n; ++i) {
            double c = a - ((2.0 * i - 3) / x) * b;
            a = b;
            b = c;
        }
        return b;
    }
    if (x == 0.0) return 0.0;
    return (n % 2 ? -1.0 : 1.0) * downward(n, x, -1.0, sinhTAVO(x) / x, 0.0);
}

double spbkn(double x, double nu) {
    int n;
    if (!sphorder(x, nu, "SPBK", &n)) return 0.0;
    if (n <= -1) n = -1 - n;
    if (x == 0.0) return MAXPOS;
    double a = ddround(dddiv(ddmul(DDPI, expTAVO(-x)), 2.0 * x));
    if (n == 0) return a;
    double b = a * (1.0 / x + 1.0);
    for (int i = 1; i < n; ++i) {
        double c = a + ((2.0 * i + 1) / x) * b;
        a = b;
        b = c;
        if (b > 1e300) return MAXPOS;
    }
    return b;
}

double aleg(double x, int16_t l, int16_t m) {
    if (m < 0 || m > l || std::fabs(x) > 1.0) {
        valwarn("ALEG");
        return 0.0;
    }
    // The product and the recurrence under a common binary scale 2^e, the
    // value 2^e times it: (2m - 1)!! alone passes the doubles from m = 150,
    // and an infinite member met another in inf - inf, a 0/0 repaired to 0
    // (ALEG(0.5, 300, 200) gave 0 for a value beyond the doubles;
    // tests/complex/overflow_test.cpp).
    int64_t e = 0;
    auto scale = [&e](double &u, double &v) {
        const double big = std::fmax(std::fabs(u), std::fabs(v));
        if (!(big > 0x1p600 || (big > 0 && big < 0x1p-600)) || !std::isfinite(big)) return;
        int k;
        std::frexp(big, &k);
        u = std::ldexp(u, -k);
        v = std::ldexp(v, -k);
        e += k;
    };
    auto value = [&e](double v) { return std::ldexp(v, int(std::clamp<int64_t>(e, -4000, 4000))); };
    double pmm = 1.0, none = 0.0;
    if (m > 0) {
        double s = sqrtTAVO((1.0 - x) * (1.0 + x)), f = 1.0;
        for (int i = 1; i <= m; ++i) {
            pmm *= -f * s;
            f += 2.0;
            scale(pmm, none);
        }
    }
    if (l == m) return value(pmm);
    double pmmp1 = x * (2 * m + 1) * pmm;
    if (l == m + 1) return value(pmmp1);
    double pll = 0.0;
    for (int ll = m + 2; ll <= l; ++ll) {
        pll = (x * (2 * ll - 1) * pmmp1 - (ll + m - 1) * pmm) / (ll - m);
        pmm = pmmp1;
        pmmp1 = pll;
        scale(pmm, pmmp1);
        pll = pmmp1;
    }
    return value(pll);
}

}  // namespace tavo
