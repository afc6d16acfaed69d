// The classical orthogonal polynomials and the rising factorial.
//
// Method: low orders by their explicit forms (A and S 22.3), higher ones by
// the three-term recurrences of A and S 22.7 from orders 0 and 1: T, U, S,
// C, P, L and H up to order 12 as integer coefficients over a common divisor
// (made here at compile time from 22.3.6, 22.3.7, 22.3.8 and 22.3.9, and
// 22.5.11 to 22.5.14 for S and C), summed by Horner's rule; the Jacobi and
// Gegenbauer polynomials up to order 6 by the sums 22.3.1 and 22.3.4; the
// generalised Laguerre, the shifted Jacobi G_n and He_n by their recurrences
// alone.
//
// Accuracy (mpmath, 30 digits, |x| <= 1 for T, U, P, G, Jacobi and
// Gegenbauer, |x| <= 2 for S and C, 0 <= x <= 30 for L, |x| <= 10 for H):
// the explicit forms lose what their largest term holds beside the value,
// up to 1.1e-13 absolute (in units of the polynomial's size on the range)
// at order 12; the recurrences 4 eps n absolute at order n, relative
// 2e-15 away from the zeros. See the tables of the tests for each family.
#include "specfun/orthopoly.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "core/output.h"
#include "specfun/sfcommon.h"

namespace tavo {

namespace {

// Largest order: orders are 16-bit numbers.
constexpr double ORDERMAX = 32767;
// Highest order of the tabulated explicit forms.
constexpr int EXPLICITMAX = 12;
// Highest order of the explicit Jacobi and Gegenbauer sums.
constexpr int SUMMAX = 6;

// The explicit forms of one family: c[n][k] the integer coefficient of x^k
// of d[n] p_n(x), for n = 0..12.
struct explicitforms {
    std::array<std::array<double, EXPLICITMAX + 1>, EXPLICITMAX + 1> c{};
    std::array<double, EXPLICITMAX + 1> d{};
};

using coefrow = std::array<int64_t, EXPLICITMAX + 2>;

// The forms of p_0 = k0, p_1 = k1 x, p_(n+1) = a x p_n - b(n) p_(n-1), all
// integer.
template <class B>
constexpr explicitforms threeterm(int64_t k0, int64_t k1, int64_t a, B b) {
    std::array<coefrow, EXPLICITMAX + 1> p{};
    p[0][0] = k0;
    p[1][1] = k1;
    for (int n = 1; n < EXPLICITMAX; ++n)
        for (int k = 0; k <= n + 1; ++k) p[n + 1][k] = (k > 0 ? a * p[n][k - 1] : 0) - b(n) * p[n - 1][k];
    explicitforms f{};
    for (int n = 0; n <= EXPLICITMAX; ++n) {
        f.d[n] = 1;
        for (int k = 0; k <= n; ++k) f.c[n][k] = double(p[n][k]);
    }
    return f;
}

constexpr int64_t binom(int n, int k) {
    int64_t r = 1;
    for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
    return r;
}
constexpr int64_t fact(int n) { return n <= 1 ? 1 : n * fact(n - 1); }

// 2^n P_n(x) = sum_k (-1)^k C(n, k) C(2n - 2k, n) x^(n-2k)   (22.3.8)
constexpr explicitforms legendreforms() {
    explicitforms f{};
    for (int n = 0; n <= EXPLICITMAX; ++n) {
        f.d[n] = double(int64_t(1) << n);
        for (int k = 0; 2 * k <= n; ++k) f.c[n][n - 2 * k] = double((k % 2 ? -1 : 1) * binom(n, k) * binom(2 * n - 2 * k, n));
    }
    return f;
}

// n! L_n(x) = sum_k (-1)^k C(n, k) n!/k! x^k   (22.3.9)
constexpr explicitforms laguerreforms() {
    explicitforms f{};
    for (int n = 0; n <= EXPLICITMAX; ++n) {
        f.d[n] = double(fact(n));
        for (int k = 0; k <= n; ++k) f.c[n][k] = double((k % 2 ? -1 : 1) * binom(n, k) * (fact(n) / fact(k)));
    }
    return f;
}

constexpr auto one = [](int) { return int64_t(1); };
constexpr explicitforms Tforms = threeterm(1, 1, 2, one);
constexpr explicitforms Uforms = threeterm(1, 2, 2, one);
constexpr explicitforms Sforms = threeterm(1, 1, 1, one);
constexpr explicitforms Hforms = threeterm(1, 2, 2, [](int n) { return int64_t(2 * n); });
constexpr explicitforms Pforms = legendreforms();
constexpr explicitforms Lforms = laguerreforms();
// C_n(x) = 2 T_n(x/2): C_0 = 2, then as S
constexpr explicitforms Cforms = threeterm(2, 1, 1, one);

double explicitvalue(const explicitforms &f, int n, double x) {
    double r = f.c[size_t(n)][size_t(n)];
    for (int k = n - 1; k >= 0; --k) r = r * x + f.c[size_t(n)][size_t(k)];
    return r / f.d[size_t(n)];
}

// The order of a polynomial of one variable: floor(n), or -1 after the
// warning for a negative or too large order.
int order(double n) {
    if (n < 0 || n > ORDERMAX) {
        warning("polynomial order must be a positive integer");
        return -1;
    }
    return int(std::floor(n));
}

// Runs p_(i+1) = step(i, p_i, p_(i-1)) from orders 0 and 1 up to order n.
template <class F>
double recur(int n, double p0, double p1, F step) {
    if (n == 0) return p0;
    for (int i = 1; i < n; ++i) {
        double p2 = step(i, p1, p0);
        p0 = p1;
        p1 = p2;
    }
    return p1;
}

// A polynomial of one variable: the explicit form up to order 12, then the
// recurrence from orders 0 and 1.
template <class F>
double classical(double x, double n, const explicitforms &f, double p1, F step) {
    int m = order(n);
    if (m < 0) return 0.0;
    if (m <= EXPLICITMAX) return explicitvalue(f, m, x);
    return recur(m, f.c[0][0], p1, step);
}

}  // namespace

double chebyshev1(double x, double n) {
    return classical(x, n, Tforms, x, [x](int, double t1, double t0) { return 2 * x * t1 - t0; });
}

double chebyshev2(double x, double n) {
    return classical(x, n, Uforms, 2 * x, [x](int, double u1, double u0) { return 2 * x * u1 - u0; });
}

double chebyshev3(double x, double n) {
    return classical(x, n, Sforms, x, [x](int, double s1, double s0) { return x * s1 - s0; });
}

double chebyshev4(double x, double n) {
    return classical(x, n, Cforms, x, [x](int, double c1, double c0) { return x * c1 - c0; });
}

double legendre(double x, double n) {
    return classical(x, n, Pforms, x,
                     [x](int i, double p1, double p0) { return ((2 * i + 1) * x * p1 - i * p0) / (i + 1); });
}

double hermite1(double x, double n) {
    return classical(x, n, Hforms, 2 * x, [x](int i, double h1, double h0) { return 2 * x * h1 - 2 * i * h0; });
}

double hermite2(double x, double n) {
    int m = order(n);
    if (m < 0) return 0.0;
    return recur(m, 1, x, [x](int i, double h1, double h0) { return x * h1 - i * h0; });
}

double laguerre(double x, double n, double alpha) {
    int m = order(n);
    if (m < 0) return 0.0;
    if (alpha == 0 && m <= EXPLICITMAX) return explicitvalue(Lforms, m, x);
    return recur(m, 1, 1 + alpha - x, [x, alpha](int i, double l1, double l0) {
        return ((2 * i + 1 + alpha - x) * l1 - (i + alpha) * l0) / (i + 1);
    });
}

double gegenbauer(double x, double n, double lambda) {
    if (n < 0 || n > ORDERMAX || lambda <= -0.5 || lambda == 0) {
        valwarn("GEGENP");
        return 0.0;
    }
    int m = int(std::floor(n));
    if (m <= SUMMAX) {
        // sum_k (-1)^k (lambda)_(m-k) (2x)^(m-2k)/(k! (m-2k)!)
        double s = 0;
        for (int k = 0; 2 * k <= m; ++k) {
            double t = (k % 2 ? -1 : 1) / (double(fact(k)) * double(fact(m - 2 * k)));
            for (int i = 0; i < m - k; ++i) t *= lambda + i;
            for (int i = 0; i < m - 2 * k; ++i) t *= 2 * x;
            s += t;
        }
        return s;
    }
    return recur(m, 1, 2 * lambda * x, [x, lambda](int i, double c1, double c0) {
        return (2 * (i + lambda) * x * c1 - (i + 2 * lambda - 1) * c0) / (i + 1);
    });
}

double jacobi1(double x, double n, double a, double b) {
    if (n < 0 || n > ORDERMAX || a <= -1 || b <= -1) {
        valwarn("JACOBI1");
        return 0.0;
    }
    int m = int(std::floor(n));
    double p1 = ((a + 1) + (a + 1) + (x - 1) * (a + b + 2)) / 2;
    if (m <= SUMMAX) {
        // sum_k (a + k + 1)_(m-k) (a + b + m + 1)_k ((x - 1)/2)^k/(k! (m-k)!)
        double s = 0;
        for (int k = 0; k <= m; ++k) {
            double t = 1 / (double(fact(k)) * double(fact(m - k)));
            for (int i = 0; i < m - k; ++i) t *= a + k + 1 + i;
            for (int i = 0; i < k; ++i) t *= (a + b + m + 1 + i) * (x - 1) / 2;
            s += t;
        }
        return s;
    }
    return recur(m, 1, p1, [x, a, b](int i, double p1_, double p0) {
        double s = 2 * i + a + b;
        double a1 = 2 * (i + 1) * (i + a + b + 1) * s, a2 = (s + 1) * (a * a - b * b);
        double a3 = s * (s + 1) * (s + 2), a4 = 2 * (i + a) * (i + b) * (s + 2);
        return ((a2 + a3 * x) * p1_ - a4 * p0) / a1;
    });
}

double jacobi2(double x, double n, double p, double q) {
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
    double r = 1;
    for (int i = 0; i < int(n); ++i) r *= x + i;
    return r;
}

}  // namespace tavo
