// The tangent and arctangent kernels: within 1 ulp of mpmath's values at the
// worst cases found over a large sample and at the doubles nearest a multiple
// of pi/2 (data/vectrigref.txt, made by data/mkvectrig.py), in every form the
// processor runs; odd functions to the bit; the values at zeros, subnormals,
// infinities and NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "core/vecmath.h"
#include "core/vecmathwide.h"
#include "refblocks.h"

using namespace tavotest;

namespace {

using vkernel = void (*)(const double *, int64_t, double *);

struct form {
    const char *id;
    vkernel tan, atan;
};

// The forms this processor runs: the chosen one, and the four-lane and
// eight-lane ones where it has their instruction sets.
std::vector<form> forms() {
    std::vector<form> f = {{"chosen", tavo::vtan, tavo::vatan}};
    __builtin_cpu_init();
    const bool fma = __builtin_cpu_supports("fma");
    if (fma && __builtin_cpu_supports("avx2")) f.push_back({"four lanes", tavo::widetan, tavo::wideatan});
    if (fma && __builtin_cpu_supports("avx512f")) f.push_back({"eight lanes", tavo::x8tan, tavo::x8atan});
    return f;
}

bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// At every table argument, as an array (and so with its neighbours in the
// other lanes) and negated: |y - (hi + lo)| <= 1 ulp of hi, and f(-x) is
// -f(x) to the bit.
TEST(VectrigTest, WorstCasesWithinOneUlp) {
    refblocks ref("core/data/vectrigref.txt");
    for (const form &fm : forms()) {
        SCOPED_TRACE(fm.id);
        for (const char *fn : {"tan", "atan"}) {
            SCOPED_TRACE(fn);
            const std::vector<refrow> &rows = ref[fn];
            ASSERT_GT(rows.size(), 50u);
            std::vector<double> x, nx;
            for (const refrow &r : rows) x.push_back(r.args[0]), nx.push_back(-r.args[0]);
            std::vector<double> y(x.size()), ny(x.size());
            const vkernel k = fn[0] == 't' ? fm.tan : fm.atan;
            k(x.data(), int64_t(x.size()), y.data());
            k(nx.data(), int64_t(nx.size()), ny.data());
            double worst = 0, worstx = 0;
            for (size_t i = 0; i < x.size(); ++i) {
                const double hi = rows[i].vals[0], lo = rows[i].vals[1];
                const double e = std::fabs((y[i] - hi) - lo) / (std::nextafter(std::fabs(hi), INFINITY) - std::fabs(hi));
                if (e > worst) worst = e, worstx = x[i];
                EXPECT_TRUE(same(ny[i], -y[i])) << "at " << x[i];
            }
            EXPECT_LE(worst, 1.0) << "at " << worstx;
            std::printf("%-11s %-4s worst %.3f ulp at %.17g\n", fm.id, fn, worst, worstx);
        }
    }
}

// The values that need no reference: signed zeros keep their sign, the
// functions are x itself below about 2^-27, atan reaches the double nearest
// pi/2 at the far end, and a NaN gives a NaN (an infinity too, for tan).
TEST(VectrigTest, ZerosTinyInfiniteAndNaN) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    const double pio2 = 1.5707963267948966;
    struct special {
        double x, tan, atan;
    };
    const special cases[] = {
        {0.0, 0.0, 0.0},
        {-0.0, -0.0, -0.0},
        {5e-324, 5e-324, 5e-324},
        {-2.2250738585072014e-308, -2.2250738585072014e-308, -2.2250738585072014e-308},
        {1e-300, 1e-300, 1e-300},
        {-1e-9, -1e-9, -1e-9},
        {inf, nan, pio2},
        {-inf, nan, -pio2},
        {1.7976931348623157e308, 0, pio2},
        {-0x1p100, 0, -pio2},
        {nan, nan, nan},
    };
    for (const form &fm : forms()) {
        SCOPED_TRACE(fm.id);
        for (const special &c : cases) {
            double t, a;
            fm.tan(&c.x, 1, &t);
            fm.atan(&c.x, 1, &a);
            if (std::fabs(c.x) < 0x1p30 || std::isnan(c.tan)) {
                if (std::isnan(c.tan))
                    EXPECT_TRUE(std::isnan(t)) << "tan " << c.x;
                else
                    EXPECT_TRUE(same(t, c.tan)) << "tan " << c.x << " gives " << t;
            }
            if (std::isnan(c.atan))
                EXPECT_TRUE(std::isnan(a)) << "atan " << c.x;
            else
                EXPECT_TRUE(same(a, c.atan)) << "atan " << c.x << " gives " << a;
        }
    }
}

}  // namespace
