// The exponential and logarithm kernels: within 1 ulp of mpmath's values at
// the arguments hardest to round of a large sample and at the edges of their
// ranges (data/vecexplogref.txt, made by data/mkvecexplog.py), in every form
// the processor runs; the values at zeros, infinities, NaN, overflow and
// underflow, among ordinary neighbours.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/vecmath.h"
#include "core/vecmathwide.h"
#include "refblocks.h"

using namespace tavotest;

namespace {

using vkernel = void (*)(const double *, int64_t, double *);

struct form {
    const char *id;
    vkernel exp, log, log10;
    vkernel of(const std::string &fn) const { return fn == "exp" ? exp : fn == "log" ? log : log10; }
};

// The chosen form, and the four-lane and eight-lane ones where the processor
// has their instruction sets.
std::vector<form> forms() {
    std::vector<form> f = {{"chosen", tavo::vexp, tavo::vlog, tavo::vlog10}};
    const tavo::cpufeatures &c = tavo::cpu();
    if (c.fma && c.avx2) f.push_back({"four lanes", tavo::wideexp, tavo::widelog, tavo::widelog10});
    if (c.fma && c.avx512f) f.push_back({"eight lanes", tavo::x8exp, tavo::x8log, tavo::x8log10});
    return f;
}

bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The ulp of a value: that of the smallest subnormal below the normal range.
double ulpof(double v) {
    const double a = std::fabs(v);
    return std::nextafter(a, INFINITY) - a;
}

TEST(VecexplogTest, HardestCasesWithinOneUlp) {
    refblocks ref("core/data/vecexplogref.txt");
    for (const form &fm : forms()) {
        SCOPED_TRACE(fm.id);
        for (const char *fn : {"exp", "log", "log10"}) {
            SCOPED_TRACE(fn);
            const std::vector<refrow> &rows = ref[fn];
            ASSERT_GT(rows.size(), 50u);
            std::vector<double> x;
            for (const refrow &r : rows) x.push_back(r.args[0]);
            std::vector<double> y(x.size());
            fm.of(fn)(x.data(), int64_t(x.size()), y.data());
            double worst = 0, worstx = 0;
            for (size_t i = 0; i < x.size(); ++i) {
                const double hi = rows[i].vals[0], lo = rows[i].vals[1];
                const double e = std::fabs((y[i] - hi) - lo) / ulpof(hi);
                if (e > worst) worst = e, worstx = x[i];
            }
            EXPECT_LE(worst, 1.0) << "at " << worstx;
            std::printf("%-11s %-5s worst %.3f ulp at %.17g\n", fm.id, fn, worst, worstx);
        }
    }
}

// Each special argument between two ordinary ones, so that it shares a
// vector with them, and alone.
TEST(VecexplogTest, SpecialValues) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    struct special {
        const char *fn;
        double x, want;
    };
    const special cases[] = {
        {"exp", 0.0, 1},        {"exp", -0.0, 1},      {"exp", inf, inf},          {"exp", -inf, 0},
        {"exp", nan, nan},      {"exp", 709.79, inf},  {"exp", 1e300, inf},        {"exp", -745.2, 0},
        {"exp", -1e300, 0},     {"exp", -745.1, 4.9406564584124654e-324},         {"exp", 1e-300, 1},
        {"log", 0.0, -inf},     {"log", -0.0, -inf},   {"log", -1.0, nan},         {"log", -inf, nan},
        {"log", inf, inf},      {"log", nan, nan},     {"log", 1.0, 0},            {"log10", 0.0, -inf},
        {"log10", -2.0, nan},   {"log10", inf, inf},   {"log10", nan, nan},        {"log10", 1.0, 0},
        {"log10", 10.0, 1},     {"log10", 1e22, 22},   {"log10", 1e-300, -300},    {"log10", 5e-324, -323.30621534311581},
    };
    for (const form &fm : forms()) {
        SCOPED_TRACE(fm.id);
        for (const special &c : cases) {
            SCOPED_TRACE(std::string(c.fn) + " of " + std::to_string(c.x));
            const double x[3] = {0.75, c.x, 2.5};
            double y[3], one;
            fm.of(c.fn)(x, 3, y);
            fm.of(c.fn)(&c.x, 1, &one);
            for (double v : {y[1], one}) {
                if (std::isnan(c.want)) EXPECT_TRUE(std::isnan(v)) << v;
                else EXPECT_TRUE(same(v, c.want)) << v;
            }
            const double at = std::string(c.fn) == "exp" ? std::exp(0.75) : std::string(c.fn) == "log" ? std::log(0.75) : std::log10(0.75);
            EXPECT_NEAR(y[0], at, 2 * ulpof(at));
        }
    }
}

}  // namespace
