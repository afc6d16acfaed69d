// The orthogonal polynomials and the rising factorial: the identities that
// tie the families together, checked across the orders where the explicit
// forms give way to the recurrences (6/7 and 12/13); the closed forms of low
// orders; the order's cut and every refusal.
#include <gtest/gtest.h>

#include <cmath>

#include "refblocks.h"
#include "specfun/orthopoly.h"
#include "testenv.h"

using namespace tavo;
using tavotest::callcase;
using tavotest::expectcalls;
using tavotest::printed;
using tavotest::rangewarning;

namespace {

// GoogleTest builds a fresh fixture for each TEST_F, so the workspace call in SetUp runs again
// before each test and no test relies on another having run first.
class OrthoPoly : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

// Two routes to the same polynomial, on both sides of every switch; the
// explicit sums lose up to 1e-12 to their terms near x = -1.
struct identity {
    // Shown by SCOPED_TRACE on a failure, since the assertion itself prints only n and x.
    const char *id;
    // Both sides share the (x, n) signature, so any further parameter has to be fixed inside a
    // wrapper. The order is a double, as in the library calls.
    double (*f)(double x, double n);
    // The magnitude of this side sets the tolerance of the comparison.
    double (*g)(double x, double n);
};

double P(double x, double n) { return legendre(x, n); }
double P00(double x, double n) { return jacobi1(x, n, 0, 0); }
// With lambda = 1/2 the Gegenbauer polynomials are the Legendre polynomials; C1 uses lambda = 1,
// which gives U.
double Chalf(double x, double n) { return gegenbauer(x, n, 0.5); }
double U(double x, double n) { return chebyshev2(x, n); }
double C1(double x, double n) { return gegenbauer(x, n, 1); }
double S(double x, double n) { return chebyshev3(x, n); }
double Uhalf(double x, double n) { return chebyshev2(x / 2, n); }
// Order 0 is the constant 2 here, equal to 2 T_0, so this pair calls chebyshev4 only from n = 1;
// LowOrdersInClosedForm checks its order 0.
double C(double x, double n) { return n == 0 ? 2 : chebyshev4(x, n); }
double Thalf(double x, double n) { return 2 * chebyshev1(x / 2, n); }
double H(double x, double n) { return hermite1(x, n); }
// Because n is a double, n / 2 keeps its half for odd orders: n = 3 scales by 2^1.5. At n = 2 the
// result is 2 (2x^2 - 1) = 4x^2 - 2, which is H_2.
double He(double x, double n) { return std::pow(2, n / 2) * hermite2(x * std::sqrt(2.0), n); }
double L0(double x, double n) { return laguerre(x, n, 0); }
// the recurrence with a parameter that changes nothing
double Ltiny(double x, double n) { return laguerre(x, n, 1e-300); }
// G_n(p, q, x) = n!/(n + p)_n P_n^(p-q, q-1)(2x - 1) at p = 2, q = 1.5
double G(double x, double n) { return jacobi2((x + 1) / 2, n, 2, 1.5); }
// The loop builds n!/(n + 2)_n one quotient at a time: n = 2 gives 1/4 * 2/5 = 1/10. The arguments
// 0.5 and 0.5 are p - q and q - 1. G maps x to (x + 1)/2, so 2y - 1 restores x and both sides are
// taken at the same point.
double Gj(double x, double n) {
    double c = 1;
    for (int i = 1; i <= int(n); ++i) c *= i / (n + 2 + i - 1);
    return c * jacobi1(x, n, 0.5, 0.5);
}

// Orders 0 to 20 lie on both sides of the two switches, so a fault in either form, or a mismatch
// where they join, shows as a disagreement between families.
TEST_F(OrthoPoly, FamiliesAgreeAcrossTheSwitches) {
    const identity ids[] = {
        {"P = P(0,0)", P, P00},   {"P = C(1/2)", P, Chalf},     {"U = C(1)", U, C1},
        {"S(x) = U(x/2)", S, Uhalf}, {"C(x) = 2T(x/2)", C, Thalf}, {"H = 2^(n/2) He(x sqrt 2)", H, He},
        {"L explicit = L recurrence", L0, Ltiny}, {"G = P(p-q, q-1)", G, Gj},
    };
    for (const identity &i : ids) {
        SCOPED_TRACE(i.id);
        for (int n = 0; n <= 20; ++n)
            for (double x : {-0.9, -0.31, 0.0, 0.45, 0.83, 1.0}) {
                double f = i.f(x, n), g = i.g(x, n);
                // The bound is absolute below |g| = 1 and relative above. The floor matters at
                // zeros, such as odd orders at x = 0, where a purely relative bound would demand
                // exact equality; the relative part allows for Hermite values that grow large,
                // about 1.4e5 in size at n = 11, x = 0.3.
                EXPECT_NEAR(f, g, 1e-12 * std::max(1.0, std::fabs(g))) << "n = " << n << ", x = " << x;
            }
    }
}

TEST_F(OrthoPoly, LowOrdersInClosedForm) {
    // Static, so that the lambdas below can use them with an empty capture list.
    static const double x = 0.3, a = 1.7;
    expectcalls({
        {"T0", [] { return chebyshev1(0.3, 0); }, 1, ""},
        {"C0 is 2", [] { return chebyshev4(0.3, 0); }, 2, ""},
        {"He0", [] { return hermite2(0.3, 0); }, 1, ""},
        {"G0", [] { return jacobi2(0.3, 0, 2, 1); }, 1, ""},
        {"L1 alpha", [] { return laguerre(x, 1, a); }, 1 + a - x, ""},
        {"L3", [] { return laguerre(x, 3, 0); }, 1 - 3 * x + 1.5 * x * x - x * x * x / 6, ""},
        {"H2", [] { return hermite1(x, 2); }, 4 * x * x - 2, ""},
        {"He2", [] { return hermite2(x, 2); }, x * x - 1, ""},
        {"C4(1) = U4", [] { return gegenbauer(x, 4, 1); }, 16 * std::pow(x, 4) - 12 * x * x + 1, ""},
        {"G1", [] { return jacobi2(0.3, 1, 2, 1); }, 0.3 - 1.0 / 3, ""},
        {"order 2.9 is 2", [] { return legendre(0.3, 2.9); }, (3 * 0.09 - 1) / 2, ""},
        {"P13", [] { return legendre(0.3, 13); }, -0.18391780445464609, ""},
        {"H11", [] { return hermite1(0.3, 11); }, -143910.06466258951, ""},
        {"rfact", [] { return rfact(2, 3); }, 24, ""},
        {"rfact order 0", [] { return rfact(2, 0); }, 1, ""},
        // p = 0: the recurrence's first step would divide 0 by 0
        {"G2 at p = 0", [] { return jacobi2(0.3, 2, 0, 0.5); }, -0.085, ""},
    });
}

// Each refusal must return 0 and print exactly the given text. Order -0.5 is refused although
// cutting it would give 0, so the sign has to be tested before the cut. The shifted Jacobi cases p
// - q = -1 and q = 0 correspond to a = -1 and b = -1 in jacobi1, the edge values themselves being
// refused.
TEST_F(OrthoPoly, Refusals) {
    // Shared by the families whose negative order is reported in these words; jacobi1, jacobi2 and
    // gegenbauer print texts of their own for it.
    const std::string order = "Warning: polynomial order must be a positive integer\n";
    // Unlike the negative order, an order that is too large gives this same text in the Jacobi and
    // Gegenbauer functions too. The case 32768 is the first integer past the limit.
    const std::string limit = "Warning: polynomial order must be at most 32767\n";
    expectcalls({
        {"T order -1", [] { return chebyshev1(0.3, -1); }, 0, order},
        {"U order -0.5", [] { return chebyshev2(0.3, -0.5); }, 0, order},
        {"S", [] { return chebyshev3(0.3, -1); }, 0, order},
        {"C", [] { return chebyshev4(0.3, -1); }, 0, order},
        {"P", [] { return legendre(0.3, -1); }, 0, order},
        {"L", [] { return laguerre(0.3, -1, 2); }, 0, order},
        {"H", [] { return hermite1(0.3, -1); }, 0, order},
        {"He", [] { return hermite2(0.3, -1); }, 0, order},
        // the limit named (it said the order must be a positive integer)
        {"order above 32767", [] { return legendre(0.3, 40000); }, 0, limit},
        {"order 32768", [] { return chebyshev1(0.3, 32768); }, 0, limit},
        {"Gegenbauer order 40000", [] { return gegenbauer(0.3, 40000, 1); }, 0, limit},
        {"Jacobi order 40000", [] { return jacobi1(0.3, 40000, 0, 0); }, 0, limit},
        {"shifted Jacobi order 40000", [] { return jacobi2(0.3, 40000, 2, 1); }, 0, limit},
        {"Jacobi order", [] { return jacobi1(0.3, -1, 0, 0); }, 0, rangewarning("JACOBI1")},
        {"Jacobi a", [] { return jacobi1(0.3, 2, -1, 0); }, 0, rangewarning("JACOBI1")},
        {"Jacobi b", [] { return jacobi1(0.3, 2, 0, -1.5); }, 0, rangewarning("JACOBI1")},
        {"G order", [] { return jacobi2(0.3, -1, 2, 1); }, 0, "Warning: JACOBI2\n"},
        {"G p - q", [] { return jacobi2(0.3, 2, 1, 2); }, 0, "Warning: parameters invalid\n"},
        {"G q", [] { return jacobi2(0.3, 2, 1, 0); }, 0, "Warning: parameters invalid\n"},
        {"Gegenbauer lambda 0", [] { return gegenbauer(0.3, 2, 0); }, 0, rangewarning("GEGENP")},
        {"Gegenbauer lambda", [] { return gegenbauer(0.3, 2, -0.5); }, 0, rangewarning("GEGENP")},
        {"Gegenbauer order", [] { return gegenbauer(0.3, -2, 1); }, 0, rangewarning("GEGENP")},
        {"rfact non-integer", [] { return rfact(2, 2.5); }, 0, rangewarning("RFACT")},
        {"rfact negative", [] { return rfact(2, -1); }, 0, rangewarning("RFACT")},
    });
}

}  // namespace
