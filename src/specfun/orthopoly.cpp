// The classical orthogonal polynomials and the rising factorial.
//
// Method: every order by the three-term recurrence of its family (A and S
// 22.7) from orders 0 and 1, for the shifted Jacobi G_n with the common
// factor of 22.7.2 taken out. The explicit forms of low orders (22.3: T, U,
// S, C, P, L and H up to 12 by their coefficients, Jacobi and Gegenbauer up
// to 6 by the sums 22.3.1 and 22.3.4) lost what their largest term holds
// beside the value: 4.8e-13 of T_12's size at 0.98, 2.2e-13 for L_12 at 24,
// 2.8e-13 for P_6^(0.5,-0.5), and 1e-9 and more where parameters or x were
// large; the recurrences keep a few units of the polynomial's size at
// order 60.
//
// Accuracy (tests/specfun/sweep_test.cpp against mpmath, orders 0 to 60,
// |x| <= 1 for T, U, P, the Jacobi and Gegenbauer polynomials, 0 <= x <= 1
// for G_n, |x| <= 2 for S and C, 0 <= x <= 60 for L, |x| <= 10 for H and
// 14 for He): absolute in units of the polynomial's largest size on the
// range (for L, H and He weighted by e^(-x/2), e^(-x^2/2) and e^(-x^2/4)),
// at most 2e-14, and 6e-14 for the Jacobi polynomials with a = b = -0.9.
//
// Errors: a value beyond the doubles is MAXPOS with its sign after the
// overflow report (tests/complex/overflow_test.cpp); a negative order warns
// "polynomial order must be a positive integer", one from 32768 on
// "polynomial order must be at most 32767"; both give 0.
#include "specfun/orthopoly.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/output.h"
#include "specfun/sfcommon.h"

namespace tavo {

namespace {

// Largest order: orders are 16-bit numbers.
constexpr double ORDERMAX = 32767;
// An order from 32768 on, after the warning that names the limit (true);
// LEGENDRE(0.5, 40000) said that the order must be a positive integer.
// The order of a polynomial of one variable: floor(n), or -1 after the
// warning for a negative order (or no number) or one beyond 32767.
bool beyondorder(double n) {
    if (n < ORDERMAX + 1) return false;
    warning("polynomial order must be at most 32767");
    return true;
}
int order(double n) {
    if (!(n >= 0)) {
        warning("polynomial order must be a positive integer");
        return -1;
    }
    return beyondorder(n) ? -1 : int(std::floor(n));
}

// Runs p_(i+1) = step(i, p_i, p_(i-1)) from orders 0 and 1 up to order n,
// the pair under a common binary scale 2^e once it passes 2^64 (exact: the
// values are those of the plain recurrence), so that a polynomial beyond the
// doubles is +-inf, which the caller's repair reports as an overflow and
// gives as MAXPOS with its sign: unscaled, the infinite members met in
// 2x inf - inf, a 0/0 repaired to 0 (CHEBYSHEV1(2, 600) gave 0 for 7.4e342;
// tests/complex/overflow_test.cpp).
template <class F>
double recur(int n, double p0, double p1, F step) {
    if (n == 0) return p0;
    if (std::isinf(p1)) return p1;  // order 1 already beyond the doubles
    int64_t e = 0;
    for (int i = 1; i < n; ++i) {
        const double big = std::fmax(std::fabs(p0), std::fabs(p1));
        if (big > 0x1p64 && std::isfinite(big)) {
            int k;
            std::frexp(big, &k);
            p0 = std::ldexp(p0, -k);
            p1 = std::ldexp(p1, -k);
            e += k;
        }
        double p2 = step(i, p1, p0);
        p0 = p1;
        p1 = p2;
        if (std::isinf(p1)) break;  // |x| near MAXPOS: the value is beyond the doubles
    }
    return std::ldexp(p1, int(std::min<int64_t>(e, 4000)));
}

// A polynomial of one variable: the recurrence from orders 0 and 1.
template <class F>
double classical(double n, double p0, double p1, F step) {
    int m = order(n);
    if (m < 0) return 0.0;
    return recur(m, p0, p1, step);
}

}  // namespace

double chebyshev1(double x, double n) {
    return classical(n, 1, x, [x](int, double t1, double t0) { return 2 * x * t1 - t0; });
}

double chebyshev2(double x, double n) {
    return classical(n, 1, 2 * x, [x](int, double u1, double u0) { return 2 * x * u1 - u0; });
}

double chebyshev3(double x, double n) {
    return classical(n, 1, x, [x](int, double s1, double s0) { return x * s1 - s0; });
}

double chebyshev4(double x, double n) {
    return classical(n, 2, x, [x](int, double c1, double c0) { return x * c1 - c0; });
}

double legendre(double x, double n) {
    return classical(n, 1, x,
                     [x](int i, double p1, double p0) { return ((2 * i + 1) * x * p1 - i * p0) / (i + 1); });
}

double hermite1(double x, double n) {
    return classical(n, 1, 2 * x, [x](int i, double h1, double h0) { return 2 * x * h1 - 2 * i * h0; });
}

double hermite2(double x, double n) {
    int m = order(n);
    if (m < 0) return 0.0;
    return recur(m, 1, x, [x](int i, double h1, double h0) { return x * h1 - i * h0; });
}

double laguerre(double x, double n, double alpha) {
    int m = order(n);
    if (m < 0) return 0.0;
    return recur(m, 1, 1 + alpha - x, [x, alpha](int i, double l1, double l0) {
        return ((2 * i + 1 + alpha - x) * l1 - (i + alpha) * l0) / (i + 1);
    });
}

double gegenbauer(double x, double n, double lambda) {
    if (beyondorder(n)) return 0.0;
    if (n < 0 || n > ORDERMAX || lambda <= -0.5 || lambda == 0) {
        valwarn("GEGENP");
        return 0.0;
    }
    int m = int(std::floor(n));
    return recur(m, 1, 2 * lambda * x, [x, lambda](int i, double c1, double c0) {
        return (2 * (i + lambda) * x * c1 - (i + 2 * lambda - 1) * c0) / (i + 1);
    });
}

double jacobi1(double x, double n, double a, double b) {
    if (beyondorder(n)) return 0.0;
    if (n < 0 || n > ORDERMAX || a <= -1 || b <= -1) {
        valwarn("JACOBI1");
        return 0.0;
    }
    int m = int(std::floor(n));
    double p1 = ((a + 1) + (a + 1) + (x - 1) * (a + b + 2)) / 2;
    return recur(m, 1, p1, [x, a, b](int i, double p1_, double p0) {
        double s = 2 * i + a + b;
        double a1 = 2 * (i + 1) * (i + a + b + 1) * s, a2 = (s + 1) * (a * a - b * b);
        double a3 = s * (s + 1) * (s + 2), a4 = 2 * (i + a) * (i + b) * (s + 2);
        if (std::isfinite(a1) && std::isfinite(a2) && std::isfinite(a3) && std::isfinite(a4))
            return ((a2 + a3 * x) * p1_ - a4 * p0) / a1;
        // parameters near 1e100 and beyond: the coefficients over a1 as
        // products of ratios, each in range (they overflowed into inf/inf,
        // a 0/0 repaired to 0: JACOBI1(2, 3, 1E200, 1) = 5.6e599;
        // tests/complex/overflow_test.cpp)
        const double h = (s + 1) / (2 * (i + 1)), c = i + a + b + 1;
        const double r3 = h * ((s + 2) / c), r2 = h * ((a + b) / c) * ((a - b) / s);
        const double r4 = ((i + a) / (i + 1)) * ((i + b) / c) * ((s + 2) / s);
        return (r2 + r3 * x) * p1_ - r4 * p0;
    });
}

double jacobi2(double x, double n, double p, double q) {
    if (beyondorder(n)) return 0.0;
    if (n < 0 || n > ORDERMAX) {
        warning("JACOBI2");
        return 0.0;
    }
    if (p - q <= -1 || q <= 0) {
        warning("parameters invalid");
        return 0.0;
    }
    int m = int(std::floor(n));
    // G_1 = x - gamma(q + 1) gamma(p + 1)/(gamma(p + 2) gamma(q)) = x - q/(p + 1)
    return recur(m, 1, x - q / (p + 1), [x, p, q](int i, double g1, double g0) {
        // (22.7.2) with the common factor 2i + p - 2 taken out of every
        // coefficient: at i = 1 it is p, which also divides i + p - 1, and
        // would make all of them 0 for p = 0
        double s = 2 * i + p;
        double c = (s - 1) * s * (s + 1), d = (s - 1) * s;
        double e = i * (i + q - 1) * (i + p - q) * (s + 1);
        e *= i == 1 ? 1 : (i + p - 1) / (s - 2);
        return ((c * (s - 1) * x - d * (2 * i * (i + p) + q * (p - 1))) * g1 - e * g0) / (c * (s - 1));
    });
}

double rfact(double x, double n) {
    if (n < 0 || n > ORDERMAX || n != std::floor(n)) {
        valwarn("RFACT");
        return 0.0;
    }
    // a factor 0 makes the product 0, though those before it overflowed
    // (RFACT(-400, 500) was an infinite product times 0, repaired to 0 with
    // a report of a 0/0)
    if (x <= 0 && x == std::floor(x) && -x < n) return 0.0;
    double r = 1;
    for (int i = 0; i < int(n); ++i) r *= x + i;
    return r;
}

}  // namespace tavo
