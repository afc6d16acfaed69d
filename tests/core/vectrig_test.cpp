// The tangent, sine, cosine and arctangent kernels: within 1 ulp of mpmath's
// values at the worst cases found over a large sample and at the doubles
// nearest a multiple of pi/2 (data/vectrigref.txt, made by data/mkvectrig.py),
// in every form the processor runs; odd and even to the bit; the values at
// zeros, subnormals, infinities and NaN.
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
    vkernel tan, sin, cos, atan;
    vkernel of(const std::string &fn) const { return fn == "tan" ? tan : fn == "sin" ? sin : fn == "cos" ? cos : atan; }
};

// The forms this processor runs: the chosen one, and the four-lane and
// eight-lane ones where it has their instruction sets.
std::vector<form> forms() {
    std::vector<form> f = {{"chosen", tavo::vtan, tavo::vsin, tavo::vcos, tavo::vatan}};
    const tavo::cpufeatures &c = tavo::cpu();
    if (c.fma && c.avx2) f.push_back({"four lanes", tavo::widetan, tavo::widesin, tavo::widecos, tavo::wideatan});
    if (c.fma && c.avx512f) f.push_back({"eight lanes", tavo::x8tan, tavo::x8sin, tavo::x8cos, tavo::x8atan});
    return f;
}

bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// At every table argument, as an array (and so with its neighbours in the
// other lanes) and negated: |y - (hi + lo)| <= 1 ulp of hi, and f(-x) is
// -f(x) to the bit (f(x) for cos).
TEST(VectrigTest, WorstCasesWithinOneUlp) {
    refblocks ref("core/data/vectrigref.txt");
    for (const form &fm : forms()) {
        SCOPED_TRACE(fm.id);
        for (const char *fn : {"tan", "sin", "cos", "atan"}) {
            SCOPED_TRACE(fn);
            const std::vector<refrow> &rows = ref[fn];
            ASSERT_GT(rows.size(), 50u);
            std::vector<double> x, nx;
            for (const refrow &r : rows) x.push_back(r.args[0]), nx.push_back(-r.args[0]);
            std::vector<double> y(x.size()), ny(x.size());
            const vkernel k = fm.of(fn);
            const double odd = std::string(fn) == "cos" ? 1 : -1;
            k(x.data(), int64_t(x.size()), y.data());
            k(nx.data(), int64_t(nx.size()), ny.data());
            double worst = 0, worstx = 0;
            for (size_t i = 0; i < x.size(); ++i) {
                const double hi = rows[i].vals[0], lo = rows[i].vals[1];
                const double e = std::fabs((y[i] - hi) - lo) / (std::nextafter(std::fabs(hi), INFINITY) - std::fabs(hi));
                if (e > worst) worst = e, worstx = x[i];
                EXPECT_TRUE(same(ny[i], odd * y[i])) << "at " << x[i];
            }
            EXPECT_LE(worst, 1.0) << "at " << worstx;
            std::printf("%-11s %-4s worst %.3f ulp at %.17g\n", fm.id, fn, worst, worstx);
        }
    }
}

// The values that need no reference: signed zeros keep their sign (cos is
// 1), the odd functions are x itself below about 2^-27 and cos is 1, atan
// reaches the double nearest pi/2 at the far end, and a NaN gives a NaN (an
// infinity too, for tan, sin and cos).
TEST(VectrigTest, ZerosTinyInfiniteAndNaN) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    const double pio2 = 1.5707963267948966;
    struct special {
        double x, tan, cos, atan;  // sin x is tan x here
    };
    const special cases[] = {
        {0.0, 0.0, 1, 0.0},
        {-0.0, -0.0, 1, -0.0},
        {5e-324, 5e-324, 1, 5e-324},
        {-2.2250738585072014e-308, -2.2250738585072014e-308, 1, -2.2250738585072014e-308},
        {1e-300, 1e-300, 1, 1e-300},
        {-1e-9, -1e-9, 1, -1e-9},
        {inf, nan, nan, pio2},
        {-inf, nan, nan, -pio2},
        {1.7976931348623157e308, 0, 0, pio2},
        {-0x1p100, 0, 0, -pio2},
        {nan, nan, nan, nan},
    };
    // the value wanted, when the table gives one (0 stands for none)
    auto check = [](const char *fn, double x, double got, double want) {
        if (std::isnan(want)) {
            EXPECT_TRUE(std::isnan(got)) << fn << " " << x;
        } else if (want != 0 || std::fabs(x) < 0x1p30) {
            EXPECT_TRUE(same(got, want)) << fn << " " << x << " gives " << got;
        }
    };
    for (const form &fm : forms()) {
        SCOPED_TRACE(fm.id);
        for (const special &c : cases) {
            double t, si, co, a;
            fm.tan(&c.x, 1, &t);
            fm.sin(&c.x, 1, &si);
            fm.cos(&c.x, 1, &co);
            fm.atan(&c.x, 1, &a);
            check("tan", c.x, t, c.tan);
            check("sin", c.x, si, c.tan);
            check("cos", c.x, co, c.cos);
            check("atan", c.x, a, c.atan);
        }
    }
}

}  // namespace
