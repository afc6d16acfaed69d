// Romberg integration of integrands written in C++ here (with evaluation
// counts), Neville's interpolation, and MIN and MAX.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>

#include "combellref.h"
#include "specfun/romberg.h"
#include "testenv.h"

using namespace tavo;
using namespace combell;

namespace {

// Integrands by number, and the number of evaluations.
std::function<double(double)> integrand[8];
int evaluations = 0;

void points(const double *x, double *fx, int64_t n, void *ctx) {
    const int f = *static_cast<const int *>(ctx);
    for (int64_t i = 0; i < n; ++i) {
        ++evaluations;
        fx[i] = integrand[f](x[i]);
    }
}

enum : int { CUBE = 1, EXP, SQRT, INNER, OUTER, THROWS, CASE };

double qromb(int f, double a, double b, double eps, double jmax, double k) {
    return tavo::qromb(points, &f, a, b, eps, jmax, k);
}

class RombergTest : public testing::Test {
  protected:
    void SetUp() override {
        tavotest::workspace();
        evaluations = 0;
        integrand[CUBE] = [](double x) { return x * x * x; };
        integrand[EXP] = [](double x) { return std::exp(x); };
        integrand[SQRT] = [](double x) { return std::sqrt(x); };
        // x times the integral of y over [0, 1]: a QROMB inside the integrand
        integrand[OUTER] = [](double x) { return x * qromb(INNER, 0, 1, 0, 0, 0); };
        integrand[INNER] = [](double y) { return y; };
        integrand[THROWS] = [](double x) -> double {
            if (x > 0.5) error("F: undefined value");
            return x;
        };
    }
};

// Polynomials up to degree 2k-1 are exact at the first extrapolation: x^3
// on [0, 1] is 0.25 after the stages 1..6 (2 + 1 + 2 + 4 + 8 + 16 = 33
// evaluations), and stage 7 confirms it (65 evaluations): a first
// extrapolation alone is never taken for converged.
TEST_F(RombergTest, CubicIsExactFromTheFirstExtrapolation) {
    EXPECT_NEAR(qromb(CUBE, 0, 1, 0, 0, 0), 0.25, 1e-16);
    EXPECT_EQ(evaluations, 65);
}

TEST_F(RombergTest, SmoothIntegrandsAndOrientation) {
    const double e1 = std::exp(1.0) - 1;
    const double fwd = qromb(EXP, 0, 1, 0, 0, 0);
    EXPECT_NEAR(fwd / e1, 1, 1e-12);
    std::printf("QROMB(EXP, 0, 1) relative error %.3g after %d evaluations\n", std::fabs(fwd / e1 - 1), evaluations);
    EXPECT_DOUBLE_EQ(qromb(EXP, 1, 0, 0, 0, 0), -fwd);
    EXPECT_NEAR(qromb(EXP, -2, 3, 1e-12, 0, 0) / (std::exp(3.0) - std::exp(-2.0)), 1, 1e-13);
    // a QROMB inside the integrand keeps its own running estimate
    EXPECT_NEAR(qromb(OUTER, 0, 2, 0, 0, 0), 1, 1e-14);
}

TEST_F(RombergTest, EmptyIntervalEvaluatesNothing) {
    EXPECT_EQ(qromb(CUBE, 2, 2, 0, 0, 0), 0);
    EXPECT_EQ(evaluations, 0);
}

// SQRT's derivative is singular at 0: eight stages do not reach 1e-15. The
// result is the last extrapolation, with the warning.
TEST_F(RombergTest, NoConvergenceWarnsAndGivesTheLastExtrapolation) {
    double v = 0;
    EXPECT_EQ(printed([&] { v = qromb(SQRT, 0, 1, 1e-15, 8, 0); }), "Warning: QROMB failed--too many steps\n");
    EXPECT_EQ(evaluations, 2 + 1 + 2 + 4 + 8 + 16 + 32 + 64);
    EXPECT_NEAR(v, 2.0 / 3, 1e-4);
    EXPECT_NE(v, 2.0 / 3);
    // stage 15 hands its 8192 new points over in two chunks
    evaluations = 0;
    EXPECT_EQ(printed([&] { v = qromb(SQRT, 0, 1, 1e-300, 15, 0); }), "Warning: QROMB failed--too many steps\n");
    EXPECT_EQ(evaluations, 2 + (1 << 14) - 1);
    EXPECT_NEAR(v, 2.0 / 3, 1e-6);
}

// jmax and k are truncated and checked before anything is evaluated; below
// 1 or k above jmax is refused like the upper bounds (they used to return an
// unset value or ask for a negative size).
TEST_F(RombergTest, ArgumentRanges) {
    const struct {
        const char *id;
        double jmax, k;
    } bad[] = {
        {"jmax-31", 31, 0}, {"k-15", 0, 15},     {"jmax-negative", -1, 0}, {"jmax-half", 0.5, 0},
        {"k-negative", 0, -2}, {"k>jmax", 4, 5}, {"default-k>jmax", 3, 0},
    };
    for (const auto &c : bad) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(abandons([&] { qromb(CUBE, 0, 1, 0, c.jmax, c.k); }), "##Error: QROMB: argument out of range\n");
        EXPECT_EQ(abandons([&] { qromb(CUBE, 2, 2, 0, c.jmax, c.k); }), "##Error: QROMB: argument out of range\n");
    }
    EXPECT_EQ(evaluations, 0);
    // the edges that are allowed: 30.9 truncates to 30, k = jmax; with two
    // stages the one extrapolation (Simpson's rule, exact for a cubic) has
    // nothing to be compared with
    EXPECT_NEAR(qromb(CUBE, 0, 1, 0, 30.9, 14.5), 0.25, 1e-16);
    double v = 0;
    EXPECT_EQ(printed([&] { v = qromb(CUBE, 0, 1, 0, 2, 2); }), "Warning: QROMB failed--too many steps\n");
    EXPECT_NEAR(v, 0.25, 1e-16);
}

TEST_F(RombergTest, ErrorsOfTheIntegrandAbandonTheStatement) {
    EXPECT_EQ(abandons([] { qromb(THROWS, 0, 1, 0, 0, 0); }), "##Error: F: undefined value\n");
}

// The closed rule evaluates the ends: where the integrand is infinite at
// one (or NaN, or MAXPOS and MAXNEG, which stand for an infinite value after
// the report of LOG(0) or 1/0) it refuses by name after those two values
// and one probe 2^-40 of the width inside (NaN: no probe), in either
// orientation; QROMB of LOG over [0, 1] gave +MAXPOS (true -1), of
// 1/SQRT(X) -MAXPOS (true 2). An integrand beyond the doubles at the probe
// too is finite but beyond them there (EXP at 710): its integral is MAXPOS
// after the report, as before. The same integrands over intervals that keep
// away from the singularity give their closed forms as before.
TEST_F(RombergTest, AnEndWhereTheFunctionIsNotFinite) {
    const auto logmaxneg = [](double x) { return x == 0 ? -DBL_MAX : std::log(x); };
    const auto rsqrt = [](double x) { return x == 0 ? DBL_MAX : 1 / std::sqrt(x); };
    const struct {
        const char *id;
        std::function<double(double)> f;
        double a, b;
        const char *message;
        int evaluations;
    } bad[] = {
        {"log-maxneg", logmaxneg, 0, 1, "##Error: QROMB: the function is not finite at 0\n", 3},
        {"log-reversed", logmaxneg, 1, 0, "##Error: QROMB: the function is not finite at 0\n", 3},
        {"log-inf", [](double x) { return std::log(x); }, 0, 1, "##Error: QROMB: the function is not finite at 0\n", 3},
        {"rsqrt-maxpos", rsqrt, 0, 1, "##Error: QROMB: the function is not finite at 0\n", 3},
        {"nan-at-b", [](double x) { return x < 2.5 ? x : std::nan(""); }, 1, 2.5,
         "##Error: QROMB: the function is not finite at 2.5\n", 2},
        {"pole-at-negative-a", [](double x) { return 1 / (x + 0.125); }, -0.125, 1,
         "##Error: QROMB: the function is not finite at -0.125\n", 3},
        // beyond the doubles at the probe with the other sign
        {"sign-turns", [](double x) { return x == 0 ? DBL_MAX : -DBL_MAX; }, 0, 1,
         "##Error: QROMB: the function is not finite at 0\n", 3},
        // an end far from 0 beside a narrow width: the probe is the next double
        {"pole-next-double", [](double x) { return x == 1e20 ? DBL_MAX : 1 / (x - 1e20); }, 1e20, 1e20 + 65536,
         "##Error: QROMB: the function is not finite at 1e+20\n", 3},
    };
    for (const auto &c : bad) {
        SCOPED_TRACE(c.id);
        evaluations = 0;
        integrand[CASE] = c.f;
        EXPECT_EQ(abandons([&] { qromb(CASE, c.a, c.b, 0, 0, 0); }), c.message);
        EXPECT_EQ(evaluations, c.evaluations);
    }
    // e^x beyond the doubles from 709.78 (as EXP gives it after its report):
    // the integral over [700, 710], 2.2e308, is beyond them too
    integrand[CASE] = [](double x) { return x > 709.78 ? DBL_MAX : std::exp(x); };
    double beyond = 0;
    EXPECT_EQ(printed([&] { beyond = qromb(CASE, 700, 710, 0, 0, 0); }), "\nFloating Point Error: Overflow\n");
    EXPECT_EQ(beyond, DBL_MAX);
    const struct {
        const char *id;
        std::function<double(double)> f;
        double a, b, want, tol;
    } good[] = {
        {"log-1-2", [](double x) { return std::log(x); }, 1, 2, 2 * std::log(2.0) - 1, 1e-12},
        {"log-2-1", [](double x) { return std::log(x); }, 2, 1, 1 - 2 * std::log(2.0), 1e-12},
        {"rsqrt-quarter-1", rsqrt, 0.25, 1, 1, 1e-11},
        {"huge-but-finite", [](double x) { return 1e300 * x; }, 0, 1, 5e299, 1e-15},
    };
    for (const auto &c : good) {
        SCOPED_TRACE(c.id);
        integrand[CASE] = c.f;
        double v = 0;
        EXPECT_EQ(printed([&] { v = qromb(CASE, c.a, c.b, 1e-10, 0, 0); }), "");
        EXPECT_NEAR(v / c.want, 1, c.tol);
    }
}

// Neville's scheme reproduces a polynomial through its points; two equal
// abscissae are refused.
TEST_F(RombergTest, NevilleInterpolation) {
    auto cubic = [](double t) { return 2 + 3 * t - t * t + 0.5 * t * t * t; };
    double x[5] = {0, 1, 0.25, 1.0 / 16, 1.0 / 64}, y[5] = {0};
    for (int i = 1; i <= 4; ++i) y[i] = cubic(x[i]);
    double v = 0, dv = 0;
    polint(x, y, 4, 0.3, &v, &dv);
    EXPECT_NEAR(v, cubic(0.3), 1e-15);
    polint(x, y, 4, 0, &v, &dv);
    EXPECT_NEAR(v, 2, 1e-15);
    x[3] = x[2];
    EXPECT_EQ(abandons([&] { polint(x, y, 4, 0, &v, &dv); }), "##Error: QROMB: generated duplicate x-values to polint\n");
}

TEST_F(RombergTest, MinAndMaxOfScalars) {
    const double v[] = {3, -1, 2};
    EXPECT_EQ(sminmax(-206, v, 3), -1);
    EXPECT_EQ(sminmax(-205, v, 3), 3);
    EXPECT_EQ(sminmax(-205, v, 1), 3);
    EXPECT_EQ(sminmax(-206, v, 0), DBL_MAX);
    EXPECT_EQ(sminmax(-205, v, 0), -DBL_MAX);
}

}  // namespace
