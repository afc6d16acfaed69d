// ROOT and INTEGRAL workers on equations and integrands where the methods are
// not exact, against roots computed with mpmath at 50 digits and closed forms;
// the worst errors found are the figures of the header of core/rootint.cpp.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>

#include "core/output.h"
#include "core/rootint.h"
#include "core/symtab.h"
#include "refblocks.h"
#include "testenv.h"

using namespace tavo;

namespace {

// A function object behind the worker's function pointer, counting calls.
struct counted {
    std::function<double(double)> f;
    int calls = 0;
};
double call(double x, void *ctx) {
    auto *c = static_cast<counted *>(ctx);
    ++c->calls;
    return c->f(x);
}

double ulps(double a, double b) { return std::fabs(a - b) / std::fabs(std::nextafter(b, 2 * b + 1) - b); }

TEST(RootInt, RootsToTheLastBit) {
    struct rootcase {
        const char *id;
        std::function<double(double)> f;
        double a, b, root;  // root from mpmath at 50 digits, rounded to double
    } cases[] = {
        {"x^2 - 2", [](double x) { return x * x - 2; }, 0, 2, 1.4142135623730951},
        {"cos x - x", [](double x) { return std::cos(x) - x; }, 0, 1, 0.7390851332151607},
        {"x^3 - x - 2", [](double x) { return x * x * x - x - 2; }, 1, 2, 1.5213797068045676},
        {"x e^x - 1", [](double x) { return x * std::exp(x) - 1; }, 0, 1, 0.5671432904097838},
        {"e^x - 3, ends reversed", [](double x) { return std::exp(x) - 3; }, 2, 0, 1.0986122886681098},
        {"tanh x - 1/2", [](double x) { return std::tanh(x) - 0.5; }, 0, 3, 0.5493061443340549},
        // no sign change between the ends: phase 1 finds one inside
        {"x^2 - x + 0.2 on [0, 0.9]", [](double x) { return x * x - x + 0.2; }, 0, 0.9, 0.7236067977499789},
        // values whose products underflow: the sides are told by the signs
        {"x^2 - 1e-200", [](double x) { return x * x - 1e-200; }, 0, 1, 1e-100},
        {"x^2 - 1e-300", [](double x) { return x * x - 1e-300; }, 0, 1, 1e-150},
        {"1e-170 (x^2 - 1/2)", [](double x) { return 1e-170 * (x * x - 0.5); }, 0, 1, 0.7071067811865476},
        {"1e-300 (x^2 - 1/2), ends reversed", [](double x) { return 1e-300 * (x * x - 0.5); }, 1, 0,
         0.7071067811865476},
        {"1e-300 (x^2 - x + 0.2) on [0, 0.9]", [](double x) { return 1e-300 * (x * x - x + 0.2); }, 0, 0.9,
         0.7236067977499789},
    };
    double worst = 0;
    int most = 0;
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        counted fn{c.f};
        double r = _rootf(call, &fn, c.a, c.b);
        double u = ulps(r, c.root);
        EXPECT_LE(u, 1.0) << r;
        worst = std::max(worst, u);
        most = std::max(most, fn.calls);
    }
    std::printf("roots: worst %.1f ulp, at most %d evaluations\n", worst, most);
}

TEST(RootInt, NoRootInReachWarnsAndGivesMaxpos) {
    tavotest::workspace();
    counted fn{[](double x) { return x * x + 1; }};
    testing::internal::CaptureStdout();
    double r = _rootf(call, &fn, -1, 1);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(r, MAXPOSV);
    EXPECT_NE(out.find("rootf: no root found"), std::string::npos) << out;
}

// INTEGRAL over the integrals of data/integrals.txt (made by
// data/mkintegrals.py from mpmath), with the relative error of each as
// measured. The tolerance per step is 7e-5 relative, and the errors of the
// steps add up: 1/x over [1, 1e6] is 2.8e-4 off. An oscillating integrand
// whose integral is small beside that of |f| keeps only an absolute
// accuracy, about 1e-5 of the integral of |f| (sin over [0, 100]: 6.9e-4,
// 5e-3 of the integral 0.138; cos(37.7 x) over [0, 0.5]: 1.5e-7, 1.3e-2 of
// 1.18e-5). These are the figures of the header of core/rootint.cpp and of
// the help topic.
TEST(RootInt, IntegralsOverAWideSet) {
    static const tavotest::refblocks refs("core/data/integrals.txt");
    const struct integrand {
        const char *name;
        std::function<double(double)> f;
        double tolerance;  // relative
    } integrands[] = {
        {"exp", [](double x) { return std::exp(x); }, 2e-5},
        {"sin", [](double x) { return std::sin(x); }, 5.1e-3},
        {"recip", [](double x) { return 1 / x; }, 2.9e-4},
        {"lorentz", [](double x) { return 1 / (1 + x * x); }, 1.4e-4},
        {"gauss", [](double x) { return std::exp(-x * x); }, 4e-5},
        {"sqrt", [](double x) { return std::sqrt(x); }, 1e-5},
        {"cos37", [](double x) { return std::cos(37.7 * x); }, 1.4e-2},
        {"log", [](double x) { return std::log(x); }, 5e-5},
        {"x5", [](double x) { return x * x * x * x * x; }, 1e-5},
        {"sinc", [](double x) { return std::sin(x) / x; }, 4e-5},
        {"xexp", [](double x) { return x * std::exp(-x); }, 1e-5},
        {"runge", [](double x) { return 1 / (1 + 25 * x * x); }, 1e-5},
        {"expcos", [](double x) { return std::exp(-x) * std::cos(x); }, 2e-5},
        {"square", [](double x) { return x * x; }, 1e-5},
        {"rsqrt", [](double x) { return 1 / std::sqrt(x); }, 7e-5},
    };
    double worst = 0;
    for (const integrand &g : integrands) {
        for (const tavotest::refrow &r : refs[g.name]) {
            const double a = r.args[0], b = r.args[1], want = r.vals[0];
            char id[96];
            std::snprintf(id, sizeof id, "%s on [%g, %g]", g.name, a, b);
            SCOPED_TRACE(id);
            counted fn{g.f};
            const double v = _integralf(call, &fn, a, b);
            const double rel = std::fabs(v - want) / std::fabs(want);
            EXPECT_LE(rel, g.tolerance) << v;
            std::printf("%-28s relative error %.2g, absolute %.2g, in %d evaluations\n", id, rel, std::fabs(v - want),
                        fn.calls);
            worst = std::max(worst, rel);
        }
    }
    std::printf("integrals: worst relative error %.2g\n", worst);
}

// Intervals short beside their distance from 0, against closed forms: they
// were 0 below |a| 1e-5, and the steps could not be made shorter than
// 1e-12 |x| nor than the doubles' spacing. Each row gives the same integral
// near 0 and far from it; an interval of few doubles is refused, an empty
// one is 0 without an evaluation.
TEST(RootInt, ShortIntervalsFarFromZero) {
    tavotest::workspace();
    struct shortcase {
        const char *id;
        double a, b;
        int kind;  // 0: 1, 1: x - a, 2: e^(-(x - a)/(b - a)), 3: x
    } cases[] = {
        {"1 on [2000, 2000.019]", 2000, 2000.019, 0},
        {"1 on [0, 0.019]", 0, 0.019, 0},
        {"x - a on [1e8, 1e8 + 1]", 1e8, 1e8 + 1, 1},
        {"x - a on [0, 1]", 0, 1, 1},
        {"x - a on [1e8 + 1, 1e8]", 1e8 + 1, 1e8, 1},
        {"x on [5, 5.00001]", 5, 5.00001, 3},
        {"x - a on [1e8, 1e8 + 1e-3]", 1e8, 1e8 + 1e-3, 1},
        {"x - a on [1e12, 1e12 + 0.03125] (256 doubles)", 1e12, 1e12 + 0.03125, 1},
        {"x - a on [0, 1e-6]", 0, 1e-6, 1},
        {"x - a on [0, 1e-3]", 0, 1e-3, 1},
        {"x - a on [1000, 1000.001]", 1000, 1000.001, 1},
        {"x on [0, 1e-6]", 0, 1e-6, 3},
        {"decay on [1e12, 1e12 + 1]", 1e12, 1e12 + 1, 2},
        {"decay on [-1e12, -1e12 + 1]", -1e12, -1e12 + 1, 2},
        {"decay on [0, 1]", 0, 1, 2},
        {"decay on [1e300, 1e300 + 1e290]", 1e300, 1e300 + 1e290, 2},
    };
    double worst = 0;
    for (const shortcase &c : cases) {
        SCOPED_TRACE(c.id);
        const double a = c.a, b = c.b, w = b - a;  // w exact: the interval as the doubles hold it
        counted fn{[&c, a, w](double x) {
            switch (c.kind) {
                case 0: return 1.0;
                case 1: return x - a;
                case 2: return std::exp(-(x - a) / w);
                default: return x;
            }
        }};
        double want;
        switch (c.kind) {
            case 0: want = w; break;
            case 1: want = w * w / 2; break;
            case 2: want = w * -std::expm1(-1.0); break;
            default: want = w * (a + w / 2); break;
        }
        const double v = _integralf(call, &fn, a, b), rel = std::fabs(v / want - 1);
        EXPECT_LE(rel, 5e-5) << v << " for " << want;
        std::printf("%-48s relative error %.2g in %d evaluations\n", c.id, rel, fn.calls);
        worst = std::max(worst, rel);
    }
    std::printf("short intervals: worst relative error %.2g\n", worst);

    counted one{[](double) { return 1.0; }};
    EXPECT_EQ(_integralf(call, &one, 3, 3), 0.0);
    EXPECT_EQ(one.calls, 0);
    for (double a : {1e15, -1e15}) {  // 8 doubles apart
        testing::internal::CaptureStdout();
        EXPECT_THROW(_integralf(call, &one, a, a + 1), abandonstmt);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("INTEGRAL: only 8 doubles lie between"), std::string::npos) << out;
    }
}

// Spans shorter than 1e-30, against closed forms: below about 1e-77 the
// weights' products of steps underflowed (x/X over [0, X] was 0.5% off at
// X = 1e-80), and below 1e-101 the error estimate was NaN and the same step
// was tried for ever. Such a span is integrated in a variable scaled by a
// power of two, so an integral over [c X, d X] with X a power of two is X
// times the one over [c, d], to the bit and in as many evaluations.
TEST(RootInt, TinySpans) {
    tavotest::workspace();
    struct tinycase {
        const char *id;
        double a, b, X, want;  // integrand x/X
    } cases[] = {
        {"[0, 1e-60]", 0, 1e-60, 1e-60, 0.5e-60},       {"[1e-60, 2e-60]", 1e-60, 2e-60, 1e-60, 1.5e-60},
        {"[0, 1e-80]", 0, 1e-80, 1e-80, 0.5e-80},       {"[0, 1e-100]", 0, 1e-100, 1e-100, 0.5e-100},
        {"[1e-100, 2e-100]", 1e-100, 2e-100, 1e-100, 1.5e-100},
        {"[0, 1e-170]", 0, 1e-170, 1e-170, 0.5e-170},   {"[1e-170, 2e-170]", 1e-170, 2e-170, 1e-170, 1.5e-170},
        {"[0, 1e-300]", 0, 1e-300, 1e-300, 0.5e-300},   {"[1e-300, 2e-300]", 1e-300, 2e-300, 1e-300, 1.5e-300},
        {"[2e-300, 1e-300], reversed", 2e-300, 1e-300, 1e-300, -1.5e-300},
        // a span among the subnormals
        {"[0, 1e-310]", 0, 1e-310, 1e-310, 0.5e-310},
    };
    for (const tinycase &c : cases) {
        SCOPED_TRACE(c.id);
        const double X = c.X;
        counted fn{[X](double x) { return x / X; }};
        const double v = _integralf(call, &fn, c.a, c.b);
        EXPECT_LE(std::fabs(v / c.want - 1), 2e-10) << v;
        EXPECT_LE(fn.calls, 26);
    }
    counted unit{[](double x) { return std::exp(-x) * std::cos(3 * x); }};
    const double onscale = _integralf(call, &unit, 1, 2);
    for (int e : {-101, -300, -700, -1000}) {
        const double X = std::ldexp(1.0, e);
        SCOPED_TRACE(e);
        counted fn{[X](double x) { return std::exp(-x / X) * std::cos(3 * x / X); }};
        EXPECT_EQ(_integralf(call, &fn, X, 2 * X), X * onscale);
        EXPECT_EQ(fn.calls, unit.calls);
    }
}

TEST(RootInt, AnIntegrandWithoutAValueIsAnError) {
    tavotest::workspace();
    counted nan{[](double x) { return x > 0.5 ? std::nan("") : x; }};
    testing::internal::CaptureStdout();
    EXPECT_THROW(_integralf(call, &nan, 0, 1), abandonstmt);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("INTEGRAL: the integrand has no value at"), std::string::npos) << out;
}

// Limits, integrands and intervals in the overflow range: values saturate at
// MAXPOS as the arithmetic does, and both routines end (before, infinities
// made NaN in the step control and the loops never ended).
TEST(RootInt, TheOverflowRangeSaturatesAndEnds) {
    tavotest::workspace();
    const double M = MAXPOSV;
    struct rangecase {
        const char *id;
        bool root;
        std::function<double(double)> f;
        double a, b, value, tolerance;  // relative; 0: exact
    } cases[] = {
        {"integral of 1e308 on [0, 1]", false, [](double) { return 1e308; }, 0, 1, 1e308, 1e-4},
        {"integral of 1 on [0, MAXPOS]", false, [](double) { return 1.0; }, 0, M, M, 1e-4},
        {"integral of 1 on [-MAXPOS, MAXPOS], saturated", false, [](double) { return 1.0; }, -M, M, M, 0},
        {"integral of x on [0, 1e300], saturated", false, [](double x) { return x; }, 0, 1e300, M, 0},
        {"integral of an infinite integrand", false, [](double) { return HUGE_VAL; }, 0, 1, M, 0},
        {"root of x on [-MAXPOS, MAXPOS]", true, [](double x) { return x; }, -M, M, 0, 0},
        {"root of x - 1e300 on [-MAXPOS, MAXPOS]", true, [](double x) { return x - 1e300; }, -M, M, 1e300, 1e-15},
        {"root of x^2 - 2 on [0, MAXPOS]", true, [](double x) { return x * x - 2; }, 0, M, std::sqrt(2.0), 1e-15},
        {"root of an overflowing function", true, [](double x) { return x > 1 ? HUGE_VAL : -1.0; }, 0, M, 1, 1e-15},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        counted fn{c.f};
        testing::internal::CaptureStdout();
        double v = c.root ? _rootf(call, &fn, c.a, c.b) : _integralf(call, &fn, c.a, c.b);
        testing::internal::GetCapturedStdout();
        if (c.tolerance == 0) EXPECT_EQ(v, c.value);
        else EXPECT_LE(std::fabs(v - c.value), c.tolerance * std::fabs(c.value)) << v;
        EXPECT_LT(fn.calls, 20000);
    }
    counted nan{[](double x) { return x > 0.5 ? std::nan("") : -1.0; }};
    testing::internal::CaptureStdout();
    EXPECT_THROW(_rootf(call, &nan, 0, 1), abandonstmt);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ROOT: the function has no value at"), std::string::npos) << out;
}

TEST(RootInt, CombineStaysInsideTheInterval) {
    EXPECT_EQ(combine(0.5, 0, 1), 0.5);
    double a = 1, b = std::nextafter(1.0, 2.0);
    EXPECT_EQ(combine(0.5, a, b), a);  // no double inside: a
    double lo = 1, hi = std::nextafter(std::nextafter(1.0, 2.0), 2.0);
    double m = combine(1e-30, lo, hi);
    EXPECT_GT(m, lo);
    EXPECT_LT(m, hi);
    EXPECT_GT(combine(0.5, 0, 1e-320), 0.0);  // underflowing step rescaled
    double w = combine(0.5, -MAXPOSV, MAXPOSV);   // an overflowing width saturates
    EXPECT_GT(w, -MAXPOSV);
    EXPECT_LT(w, MAXPOSV);
    double h = combine(0.5, 1e308, MAXPOSV);  // and so does the sum of the ends
    EXPECT_GT(h, 1e308);
    EXPECT_LT(h, MAXPOSV);
}

}  // namespace
