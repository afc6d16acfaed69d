// The vector kernels of the elementary functions: within 1 ulp of the
// extended-precision library over a grid of each function's domain, the same
// bits for one value as within an array, and the guarded functions' array
// forms giving the values and reports of the functions of one value; the
// eight-lane and four-lane forms giving the same bits; the processor check
// that chooses among them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/fptrap.h"
#include "core/output.h"
#include "core/mathfns.h"
#include "core/symtab.h"
#include "core/vecmath.h"
#include "core/vecmathlanes.h"
#include "core/vecmathwide.h"
#include "testenv.h"

using namespace tavo;

namespace {

using vkernel = void (*)(const double *, int64_t, double *);

struct fncase {
    const char *id;
    vecfn f;
    vkernel v;
    double (*one)(double);          // the guarded function of one value
    bool (*block)(const double *, int64_t, double *);  // its array form
    long double (*ref)(long double);
    double (*libm)(double);         // the C library's, which the kernels replaced
    double lo, hi;                  // the grid: inside the guards
    bool logscale;                  // points spaced by ratio, from lo > 0
};

const fncase cases[] = {
    {"exp", VEXP, vexp, expTAVO, expblock, expl, std::exp, -708, 708, false},
    {"log", VLOG, vlog, logTAVO, logblock, logl, std::log, 1e-300, 1e300, true},
    {"log10", VLOG10, vlog10, log10TAVO, log10block, log10l, std::log10, 1e-300, 1e300, true},
    {"sin", VSIN, vsin, sinTAVO, sinblock, sinl, std::sin, -1e4, 1e4, false},
    {"cos", VCOS, vcos, cosTAVO, cosblock, cosl, std::cos, -1e4, 1e4, false},
    {"tan", VTAN, vtan, tanTAVO, tanblock, tanl, std::tan, -1e4, 1e4, false},
    {"atan", VATAN, vatan, atanTAVO, atanblock, atanl, std::atan, -1e6, 1e6, false},
    {"sqrt", VSQRT, vsqrt, sqrtTAVO, sqrtblock, sqrtl, std::sqrt, 1e-300, 1e300, true},
};

// The grid of a case: n points over [lo, hi], by ratio or evenly, with the
// small arguments near 0 that a uniform grid misses (sin x ~ x) and a few
// values around the ranges' joins.
std::vector<double> grid(const fncase &c, int n) {
    std::vector<double> x;
    for (int k = 0; k < n; ++k) {
        const double t = double(k) / (n - 1);
        x.push_back(c.logscale ? std::exp(std::log(c.lo) + (std::log(c.hi) - std::log(c.lo)) * t) : c.lo + (c.hi - c.lo) * t);
    }
    if (!c.logscale)
        for (double s : {1e-300, 1e-20, 1e-8, 1e-3, 0.1, 0.5, 0.7853981633974483, 1.0, 1.5707963267948966, 3.0})
            x.insert(x.end(), {s, -s});
    return x;
}

// |a - ref| in units of the last place of the double nearest ref.
double ulps(double a, long double ref) {
    const double r = double(ref);
    const double ulp = std::nextafter(std::fabs(r), INFINITY) - std::fabs(r);
    return double(std::fabs((long double)a - ref) / ulp);
}

bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// What fn prints.
template <class F>
std::string printed(F fn) {
    testing::internal::CaptureStdout();
    fn();
    return testing::internal::GetCapturedStdout();
}

// Within 1 ulp of the extended-precision functions everywhere on the grid
// (SLEEF's bound is 1.0 ulp; the reference's own error is about 2^-11 of
// one); the count of values that differ from the C library's, the results
// that moved when the kernels replaced it, is printed for each function.
TEST(VecmathTest, WithinOneUlpOfExtendedPrecision) {
    for (const fncase &c : cases) {
        SCOPED_TRACE(c.id);
        const std::vector<double> x = grid(c, 40001);
        std::vector<double> y(x.size());
        c.v(x.data(), int64_t(x.size()), y.data());
        double worst = 0, worstx = 0;
        int64_t moved = 0;
        for (size_t k = 0; k < x.size(); ++k) {
            const double e = ulps(y[k], c.ref(x[k]));
            if (e > worst) worst = e, worstx = x[k];
            moved += !same(y[k], c.libm(x[k]));
        }
        EXPECT_LE(worst, 1.0) << "at " << worstx;
        std::printf("%-6s worst %.3f ulp at %.17g; %lld of %zu differ from the C library\n", c.id, worst, worstx,
                    (long long)moved, x.size());
    }
}

// One value alone, through the guarded function, gives the bits it gets at
// every place of an array (the last lanes of a vector are padded), and the
// array form gives them too.
TEST(VecmathTest, OneValueAndArrayAgree) {
    for (const fncase &c : cases) {
        SCOPED_TRACE(c.id);
        for (int n : {1, 2, 3, 4, 5, 7, 9, 13}) {
            std::vector<double> x(static_cast<size_t>(n)), y(x.size()), z(x.size());
            for (int k = 0; k < n; ++k) x[size_t(k)] = c.logscale ? 0.37 * (k + 1) * (k + 1) : 0.731 * (k - 3);
            c.v(x.data(), n, y.data());
            EXPECT_TRUE(c.block(x.data(), n, z.data())) << "n " << n;
            for (int k = 0; k < n; ++k) {
                EXPECT_TRUE(same(y[size_t(k)], c.one(x[size_t(k)]))) << "n " << n << " k " << k;
                EXPECT_TRUE(same(z[size_t(k)], y[size_t(k)])) << "n " << n << " k " << k;
            }
        }
    }
}

// The array forms replace the values that the guards report, in the order of
// the elements, as the functions of one value do: the same values, the same
// count of errors and the same printed reports.
TEST(VecmathTest, ArrayFormsReportAsOneValueAtATime) {
    tavotest::workspace();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double x[] = {0.5, -1, 0, 800, -800, 0x1p60, -0x1p53, 2, nan, INFINITY, -INFINITY, 1e-320, 3};
    const int64_t n = int64_t(std::size(x));
    for (const fncase &c : cases) {
        SCOPED_TRACE(c.id);
        nflterrs = 100;
        matherrs = 0;
        std::vector<double> one(static_cast<size_t>(n)), block(one.size());
        std::string a = printed([&] {
            for (int64_t k = 0; k < n; ++k) one[size_t(k)] = c.one(x[k]);
        });
        const uint32_t errs = matherrs;
        matherrs = 0;
        std::string b = printed([&] { EXPECT_FALSE(c.block(x, n, block.data())); });
        EXPECT_EQ(matherrs, errs);
        EXPECT_EQ(a, b);
        for (int64_t k = 0; k < n; ++k)
            EXPECT_TRUE(same(one[size_t(k)], block[size_t(k)]) || (std::isnan(one[size_t(k)]) && std::isnan(block[size_t(k)])))
                << "element " << k;
    }
}

// Our reading of the processor's instruction sets against the compiler's
// own, which also checks the register state the system saves.
TEST(VecmathTest, ProcessorCheckAgreesWithTheCompilers) {
    __builtin_cpu_init();
    EXPECT_EQ(cpu().avx2, bool(__builtin_cpu_supports("avx2")));
    EXPECT_EQ(cpu().fma, bool(__builtin_cpu_supports("fma")));
    EXPECT_EQ(cpu().avx512f, bool(__builtin_cpu_supports("avx512f")));
}

// The eight-lane (AVX-512F) and four-lane (AVX2 with FMA) forms give the same
// bits everywhere, so that a machine's values do not depend on which one it
// runs: over every binary exponent, arguments of random mantissa and sign (a
// fixed sequence), the guards' edges, signed zeros, subnormals, infinities
// and NaN, at every lane of a vector. Outside a domain both give a NaN, of
// different payloads for log and log10 of a negative number; the guards
// replace those values (core/mathfns.cpp), so no NaN's payload reaches a
// result.
TEST(VecmathTest, EightAndFourLanesGiveTheSameBits) {
    if (!cpu().avx512f || !cpu().avx2 || !cpu().fma)
        GTEST_SKIP() << "the processor lacks AVX-512F or AVX2 with FMA";
    struct formcase {
        const char *id;
        vkernel eight, four;
    };
    const formcase forms[] = {
        {"exp", x8exp, wideexp}, {"log", x8log, widelog}, {"log10", x8log10, widelog10},
        {"sin", x8sin, widesin}, {"cos", x8cos, widecos}, {"tan", x8tan, widetan},
        {"atan", x8atan, wideatan}, {"sqrt", x8sqrt, widesqrt},
    };
    std::vector<double> x;
    uint64_t state = 0x9e3779b97f4a7c15u;
    for (int e = -1074; e <= 1023; ++e)
        for (int k = 0; k < 96; ++k) {
            state = state * 6364136223846793005u + 1442695040888963407u;
            const double m = 1 + double(state >> 12) * 0x1p-52;
            x.push_back(std::ldexp(state >> 63 ? -m : m, e));
        }
    const double inf = std::numeric_limits<double>::infinity();
    for (double s : {0.0, -0.0, 1e-320, -1e-320, 709.0, 709.78, -745.2, 0x1p53, -0x1p53, 0x1p53 - 1, 1e300,
                     inf, -inf, std::numeric_limits<double>::quiet_NaN()})
        x.push_back(s);
    std::vector<double> a(x.size()), b(x.size());
    for (const formcase &f : forms) {
        SCOPED_TRACE(f.id);
        // an odd count: the last elements go through each form's padded vector
        for (int64_t n : {int64_t(x.size()), int64_t(x.size()) - 3}) {
            f.eight(x.data(), n, a.data());
            f.four(x.data(), n, b.data());
            int64_t differ = 0, first = -1;
            for (int64_t k = 0; k < n; ++k) {
                const double u = a[size_t(k)], v = b[size_t(k)];
                if (!same(u, v) && !(std::isnan(u) && std::isnan(v)) && differ++ == 0) first = k;
            }
            EXPECT_EQ(differ, 0) << "of " << n << ", first at " << (first >= 0 ? x[size_t(first)] : 0.0);
        }
    }
}

// The kernels' pass with the test of vwithin, in each form the processor
// runs: the bits of the plain kernel of that form (the two-lane form, whose
// kernels are not called alone here: within 1 ulp), and true exactly when
// every argument lies in [lo, hi] (ends included) and every value is finite:
// false for one argument below, above or a NaN at any place (every lane,
// the padded tail, one value alone), and for an argument inside whose value
// is infinite.
using withinfn = bool (*)(vecfn, const double *, int64_t, double *, double, double);
struct formcase {
    const char *id;
    withinfn within;
    vkernel kernel[NVECFN];
};

std::vector<formcase> withinforms() {
    std::vector<formcase> forms = {{"chosen", vwithin, {vexp, vlog, vlog10, vsin, vcos, vtan, vatan, vsqrt}}};
    if (cpu().avx2 && cpu().fma)
        forms.push_back({"four lanes", widewithin,
                         {wideexp, widelog, widelog10, widesin, widecos, widetan, wideatan, widesqrt}});
    if (cpu().avx512f && cpu().fma)
        forms.push_back({"eight lanes", x8within, {x8exp, x8log, x8log10, x8sin, x8cos, x8tan, x8atan, x8sqrt}});
    forms.push_back({"two lanes", narrowwithin, {}});
    return forms;
}

TEST(VecmathTest, WithinTestsEveryArgumentAndValueInTheKernelsPass) {
    const std::vector<formcase> forms = withinforms();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const formcase &form : forms)
        for (const fncase &c : cases) {
            SCOPED_TRACE(std::string(form.id) + " " + c.id);
            const double lo = c.logscale ? 0.25 : -2.5, hi = 3;
            for (int64_t n : {0, 1, 3, 7, 8, 9, 17, 33}) {
                std::vector<double> x(static_cast<size_t>(n)), y(x.size()), z(x.size());
                for (int64_t k = 0; k < n; ++k) x[size_t(k)] = k % 3 == 0 ? lo : k % 3 == 1 ? hi : 0.25 + 0.04 * double(k);
                EXPECT_TRUE(form.within(c.f, x.data(), n, y.data(), lo, hi)) << "n " << n;
                if (form.kernel[c.f]) {
                    form.kernel[c.f](x.data(), n, z.data());
                    for (int64_t k = 0; k < n; ++k) EXPECT_TRUE(same(y[size_t(k)], z[size_t(k)])) << "n " << n << " at " << k;
                } else {
                    for (int64_t k = 0; k < n; ++k) EXPECT_LE(ulps(y[size_t(k)], c.ref(x[size_t(k)])), 1.0) << "n " << n << " at " << k;
                }
                for (int64_t k = 0; k < n; ++k)
                    for (double o : {std::nextafter(lo, -INFINITY), std::nextafter(hi, INFINITY), nan}) {
                        const double keep = x[size_t(k)];
                        x[size_t(k)] = o;
                        EXPECT_FALSE(form.within(c.f, x.data(), n, y.data(), lo, hi)) << "n " << n << " at " << k << ": " << o;
                        x[size_t(k)] = keep;
                    }
            }
        }
    // values that are not finite, of arguments inside the range given
    for (const formcase &form : forms) {
        SCOPED_TRACE(form.id);
        const double big[] = {1, 2, 800, 3, 4, 5, 6, 7, 8};
        double y[std::size(big)];
        EXPECT_FALSE(form.within(VEXP, big, int64_t(std::size(big)), y, -1000, 1000));
        EXPECT_EQ(y[2], INFINITY);
        const double zero[] = {0.0, 1, 2};
        EXPECT_FALSE(form.within(VLOG, zero, 3, y, 0, 10));
        EXPECT_FALSE(form.within(VLOG, zero, 1, y, 0, 10));
        EXPECT_TRUE(form.within(VLOG, zero + 1, 2, y, 0, 10));
    }
}

// The same test over the guards' own ranges, where a vector that a kernel's
// fast path takes needs no test of its own: one argument at any place (every
// lane, the padded tail, one value alone) that the fast path leaves to the
// slow one is tested all the same, true where it lies inside the range and
// its value is finite, false where not; and the values are the plain
// kernel's.
TEST(VecmathTest, WithinOverTheGuardsRangesTestsWhatTheFastPathLeaves) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), tiny = std::numeric_limits<double>::denorm_min();
    const double most = std::numeric_limits<double>::max(), tloss = 9007199254740991.0;
    struct special {
        double x;
        bool inside;
    };
    struct guardcase {
        const char *id;
        vecfn f;
        double lo, hi, typical;
        std::vector<special> specials;
    };
    const std::vector<special> logs = {{0.0, false},  {-0.0, false}, {-1, false}, {INFINITY, false}, {nan, false},
                                       {tiny, true},  {0x1p-1030, true}, {0x1p-1022, true}, {most, true}};
    const std::vector<special> trig = {{0x1p40, true}, {-0x1p31, true}, {0x1p30, true}, {tloss, true},
                                       {0x1p53, false}, {-INFINITY, false}, {nan, false}};
    const guardcase guards[] = {
        {"exp", VEXP, -709, 709, 0.75,
         {{708.5, true}, {-708.5, true}, {708.0, true}, {709.0, true}, {709.5, false}, {-709.5, false},
          {INFINITY, false}, {nan, false}}},
        {"log", VLOG, tiny, most, 3.5, logs},
        {"log10", VLOG10, tiny, most, 3.5, logs},
        {"sin", VSIN, -tloss, tloss, 0.75, trig},
        {"cos", VCOS, -tloss, tloss, 0.75, trig},
    };
    for (const formcase &form : withinforms())
        for (const guardcase &g : guards) {
            SCOPED_TRACE(std::string(form.id) + " " + g.id);
            for (int64_t n : {1, 5, 8, 17}) {
                std::vector<double> x(static_cast<size_t>(n)), y(x.size()), z(x.size());
                for (int64_t k = 0; k < n; ++k) x[size_t(k)] = g.typical * double(k + 1);
                EXPECT_TRUE(form.within(g.f, x.data(), n, y.data(), g.lo, g.hi)) << "n " << n;
                for (int64_t k = 0; k < n; ++k)
                    for (const special &sp : g.specials) {
                        const double keep = x[size_t(k)];
                        x[size_t(k)] = sp.x;
                        EXPECT_EQ(form.within(g.f, x.data(), n, y.data(), g.lo, g.hi), sp.inside)
                            << "n " << n << " at " << k << ": " << sp.x;
                        if (form.kernel[g.f]) {
                            form.kernel[g.f](x.data(), n, z.data());
                            for (int64_t j = 0; j < n; ++j)
                                EXPECT_TRUE(same(y[size_t(j)], z[size_t(j)]) || (std::isnan(y[size_t(j)]) && std::isnan(z[size_t(j)])))
                                    << "n " << n << " at " << j;
                        }
                        x[size_t(k)] = keep;
                    }
            }
        }
}

}  // namespace

// The range test of arrays, in each form the processor runs: true for an
// array inside [lo, hi] (its ends included) of any length, false when one
// element at any place (every lane, the tail) is below, above or a NaN.
TEST(VecmathTest, InsideFindsTheOneElementOutside) {
    using insidefn = bool (*)(const double *, int64_t, double, double);
    std::vector<std::pair<const char *, insidefn>> forms = {{"chosen", vinside}};
    if (cpu().avx2) forms.push_back({"four lanes", wideinside});
    if (cpu().avx512f) forms.push_back({"eight lanes", x8inside});
    const double outside[] = {-2.5000000000000004, 3.0000000000000004, std::numeric_limits<double>::quiet_NaN(),
                              -INFINITY};
    for (const auto &[id, inside] : forms) {
        SCOPED_TRACE(id);
        for (int64_t n : {0, 1, 3, 7, 8, 15, 16, 17, 33, 64}) {
            std::vector<double> x(static_cast<size_t>(n));
            for (int64_t k = 0; k < n; ++k) x[size_t(k)] = k % 3 == 0 ? -2.5 : k % 3 == 1 ? 3.0 : 0.04 * double(k);
            EXPECT_TRUE(inside(x.data(), n, -2.5, 3)) << "n " << n;
            for (int64_t k = 0; k < n; ++k)
                for (double o : outside) {
                    const double keep = x[size_t(k)];
                    x[size_t(k)] = o;
                    EXPECT_FALSE(inside(x.data(), n, -2.5, 3)) << "n " << n << " at " << k << ": " << o;
                    x[size_t(k)] = keep;
                }
        }
    }
}

// The vector library is looked up when a form is first used: each form finds
// its eight kernels, and a kernel the library lacks abandons the statement
// with a message that names it rather than leaving a null to be called.
TEST(VecmathTest, KernelsAreFoundByNameOrAbandonWithAMessage) {
    tavotest::workspace();
    for (auto [lanes, isa] : {std::pair{"d2", "sse2"}, {"d4", "avx2"}, {"d8", "avx512f"}}) {
        SCOPED_TRACE(isa);
        for (void *k : sleefkernels(lanes, isa)) EXPECT_NE(k, nullptr);
    }
    testing::internal::CaptureStdout();
    EXPECT_THROW(sleefkernels("d8", "nosuchset"), abandonstmt);
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("has no function Sleef_expd8_u10nosuchset"), std::string::npos) << said;
    double x = 1, y = 0;
    vexp(&x, 1, &y);  // a failed lookup leaves the chosen form working
    EXPECT_EQ(y, std::exp(1.0));
}
