// Random variates: exact streams against an independent emulation of the
// uniform generator and of each draw's recipe, the laws against their
// distribution functions (Kolmogorov-Smirnov, fixed seeds), and refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/fptrap.h"
#include "core/vecmath.h"
#include "refblocks.h"
#include "specfun/sfcommon.h"
#include "specfun/uniran.h"
#include "stats/distrib/closedform.h"
#include "stats/distrib/discrete.h"
#include "stats/distrib/normal.h"
#include "stats/distrib/sampling.h"
#include "stats/random/variates.h"
#include "testenv.h"

using namespace tavo;

namespace {

// L'Ecuyer's combined generator written out from its definition (Comm. ACM 31
// (1988) 742): m1 = 2147483563, a1 = 40014, m2 = 2147483399, a2 = 40692, in
// 64-bit arithmetic; a positive seed sets the two words from the double's
// high and low 32 bits (|w| xor 0x55555555, 0 -> 1, capped at 0x7fffffaa).
struct emulator {
    int64_t s1 = 29438573, s2 = 8703987;
    static int64_t word(uint32_t w) {
        int64_t a = int32_t(w) < 0 ? -int64_t(int32_t(w)) : int64_t(int32_t(w));
        int64_t s = int64_t(uint32_t(a) ^ 0x55555555u);
        if (s == 0) s = 1;
        return std::min<int64_t>(s, 0x7fffffaa);
    }
    double operator()(double seed) {
        if (seed > 0) {
            uint64_t b;
            std::memcpy(&b, &seed, 8);
            s1 = word(uint32_t(b >> 32));
            s2 = word(uint32_t(b));
        } else if (seed < 0) {
            *this = emulator{};
        }
        s1 = s1 * 40014 % 2147483563;
        s2 = s2 * 40692 % 2147483399;
        int64_t z = s1 - s2;
        if (z <= 0) z += 2147483562;
        return double(z) * 4.656613e-10;
    }
};

// f(x) by a vector kernel of one value.
double kernel(void (*f)(const double *, int64_t, double *), double x) {
    double r;
    f(&x, 1, &r);
    return r;
}

// c*u rounded once to double, c a constant given to 113 bits.
double times(double chi, double clo, double u) {
    return double(static_cast<__float128>(u) * (static_cast<__float128>(chi) + static_cast<__float128>(clo)));
}
double twopiu(double u) { return times(6.283185307179586, 2.4492935982947064e-16, u); }
double piu(double u) { return times(3.141592653589793, 1.2246467991473532e-16, u); }

// The draw recipes, each taking its uniform numbers from a stream whose first
// number gets the seed.
struct recipes {
    emulator e;
    double seed = 0;
    double u() {
        double v = e(seed);
        seed = 0;
        return v;
    }
    // the logarithm and cosine of the program's vector kernels (core/vecmath.h,
    // within 1 ulp, tested there), so that a normal number is the program's
    // to the last bit on any processor
    double normal(double v = 1) {
        double u1 = u(), u2 = u();
        return std::sqrt(-2 * v * kernel(vlog, u1)) * kernel(vcos, twopiu(u2));
    }
    double gamma(double a) {
        if (a == std::floor(a) && a <= 5) {
            double t = u();
            for (int k = 2; k <= a; ++k) t *= u();
            return -std::log(t);
        }
        if (a >= 6) {
            for (;;) {
                double y, x;
                do {
                    y = std::tan(piu(u()));
                    x = std::sqrt(2 * a - 1) * y + a - 1;
                } while (x <= 0);
                if (u() <= (1 + y * y) * std::exp((a - 1) * std::log(x / (a - 1)) - std::sqrt(2 * a - 1) * y)) return x;
            }
        }
        double b = a < 1 ? a + 1 : a, d = b - 1.0 / 3, c = 1 / std::sqrt(9 * d), g;
        for (;;) {
            double x, v;
            do {
                x = normal();
                v = 1 + c * x;
            } while (v <= 0);
            v = v * v * v;
            double w = u();
            if (w < 1 - 0.0331 * x * x * x * x || std::log(w) < 0.5 * x * x + d * (1 - v + std::log(v))) {
                g = d * v;
                break;
            }
        }
        return a < 1 ? g * std::pow(u(), 1 / a) : g;
    }
    double geometric(double q) { return std::ceil(std::log(1 - u()) / std::log(1 - q)) - 1; }
};

class Variates : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

// After a reset by a positive seed, each generator and its emulation give
// the same numbers, bit for bit, through six draws of the continuing stream.
TEST_F(Variates, StreamsAreTheirRecipesBitForBit) {
    struct stream {
        const char *id;
        std::function<double(double)> draw;      // the program's, from a seed
        std::function<double(recipes &)> recipe;  // the emulation
    };
    const std::vector<stream> cases = {
        {"normran", [](double s) { return normran(s, 2, 9); }, [](recipes &r) { return r.normal(9) + 2; }},
        {"iran", [](double s) { return iran(s, 1, 6); }, [](recipes &r) { return std::floor(r.u() * 5.9999999999 + 1); }},
        {"hnormr", [](double s) { return hnormr(s, 5, 1); }, [](recipes &r) { return 5 + std::fabs(r.normal()); }},
        {"poisran 3",
         [](double s) { return poisran(s, 3); },
         [](recipes &r) {
             double t = r.u(), k = 0;
             while (t >= std::exp(-3.0)) t *= r.u(), ++k;
             return k;
         }},
        {"poisran 40", [](double s) { return poisran(s, 40); },
         [](recipes &r) { return std::max(0.0, std::trunc(r.normal(40) + 40 + 0.5)); }},
        {"expran", [](double s) { return expran(s, 2, 0); }, [](recipes &r) { return -2 * std::log(r.u()); }},
        {"gamran 3", [](double s) { return gamran(s, 3, 1, 0); }, [](recipes &r) { return r.gamma(3); }},
        {"gamran 2.5", [](double s) { return gamran(s, 2.5, 1, 0); }, [](recipes &r) { return r.gamma(2.5); }},
        {"gamran 0.5", [](double s) { return gamran(s, 0.5, 1, 0); }, [](recipes &r) { return r.gamma(0.5); }},
        {"gamran 7.5", [](double s) { return gamran(s, 7.5, 1, 0); }, [](recipes &r) { return r.gamma(7.5); }},
        {"chisqran 5", [](double s) { return chisqran(s, 5, 0); }, [](recipes &r) { return 2 * r.gamma(2.5); }},
        {"betaran", [](double s) { return betaran(s, 0.5, 2, 0, 0, 1); },
         [](recipes &r) {
             double x = r.gamma(0.5), y = r.gamma(2);
             return x / (x + y);
         }},
        {"stutran", [](double s) { return stutran(s, 3, 0); },
         [](recipes &r) {
             double z = r.normal();
             return z / std::sqrt(2 * r.gamma(1.5) / 3);
         }},
        {"geomran", [](double s) { return geomran(s, 0.3); }, [](recipes &r) { return r.geometric(0.3); }},
        {"binran trials",
         [](double s) { return binran(s, 0.4, 7); },
         [](recipes &r) {
             double k = 0;
             for (int i = 0; i < 7; ++i) k += r.u() <= 0.4;
             return k;
         }},
        {"binran waiting",
         [](double s) { return binran(s, 0.05, 60); },
         [](recipes &r) {
             double k = 0;
             for (double pos = r.geometric(0.05) + 1; pos <= 60; pos += r.geometric(0.05) + 1) ++k;
             return k;
         }},
        {"nbinran trials",
         [](double s) { return nbinran(s, 3, 0.4); },
         [](recipes &r) {
             double t = 0;
             for (int k = 0; k < 3; ++t) k += r.u() <= 0.4;
             return t;
         }},
        {"nbinran waiting",
         [](double s) { return nbinran(s, 3, 0.05); },
         [](recipes &r) { return 3 + r.geometric(0.05) + r.geometric(0.05) + r.geometric(0.05); }},
        {"cauchyran",
         [](double s) { return cauchyran(s, 0, 1); },
         [](recipes &r) {
             double x = piu(r.u());
             return -std::cos(x) / std::sin(x);
         }},
    };
    for (const stream &c : cases) {
        SCOPED_TRACE(c.id);
        recipes r;
        for (int k = 0; k < 6; ++k) {
            double seed = k == 0 ? 12345.678 : 0;
            r.seed = seed;
            double want = c.recipe(r), got = c.draw(seed);
            ASSERT_EQ(got, want) << "draw " << k;
        }
        // the same positive seed repeats the draw; a negative one restarts
        EXPECT_EQ(c.draw(12345.678), c.draw(12345.678));
        EXPECT_EQ(c.draw(-1), c.draw(-1));
    }
}

// The empirical distribution of n draws against the law's distribution
// function: the largest difference at the draws (for a discrete law, at the
// whole numbers it takes), below the Kolmogorov-Smirnov bound 1.95/sqrt(n)
// (the 0.1% point): the fixed seed makes the test deterministic.
double ksdistance(std::vector<double> x, const std::function<double(double)> &cdf, bool discrete) {
    std::sort(x.begin(), x.end());
    const double n = double(x.size());
    double d = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        if (discrete && i + 1 < x.size() && x[i + 1] == x[i]) continue;
        double f = cdf(x[i]);
        d = std::max(d, std::fabs(double(i + 1) / n - f));
        if (!discrete) d = std::max(d, std::fabs(f - double(i) / n));
    }
    return d;
}

struct law {
    const char *id;
    std::function<double(double)> draw, cdf;
    bool discrete;
    int n;
};
constexpr int N = 100000;
const std::vector<law> laws = {
    {"normal", [](double s) { return normran(s, 1, 4); }, [](double x) { return phi(x, 1, 4); }, false, N},
    {"half-normal", [](double s) { return hnormr(s, 1, 4); }, [](double x) { return hnormf(x, 1, 4); }, false, N},
    {"lognormal", [](double s) { return lnormr(s, 0.5, 0.3, 1); }, [](double x) { return lnormf(x, 0.5, 0.3, 1); }, false, N},
    {"exponential", [](double s) { return expran(s, 2, 0); }, [](double x) { return expfdist(x, 2, 0); }, false, N},
    {"exponential shifted", [](double s) { return expran(s, 2, 3); }, [](double x) { return expfdist(x, 2, 3); }, false, N},
    {"gamma 3", [](double s) { return gamran(s, 3, 1, 0); }, [](double x) { return gammafTAVO(x, 3, 1, 0); }, false, N},
    {"gamma 2.5", [](double s) { return gamran(s, 2.5, 1, 0); }, [](double x) { return gammafTAVO(x, 2.5, 1, 0); }, false, N},
    {"gamma 0.5", [](double s) { return gamran(s, 0.5, 1, 0); }, [](double x) { return gammafTAVO(x, 0.5, 1, 0); }, false, N},
    {"gamma 0.05", [](double s) { return gamran(s, 0.05, 1, 0); }, [](double x) { return gammafTAVO(x, 0.05, 1, 0); }, false, N},
    {"gamma 5.5", [](double s) { return gamran(s, 5.5, 1, 0); }, [](double x) { return gammafTAVO(x, 5.5, 1, 0); }, false, N},
    {"gamma 6", [](double s) { return gamran(s, 6, 1, 0); }, [](double x) { return gammafTAVO(x, 6, 1, 0); }, false, N},
    {"gamma 40.3", [](double s) { return gamran(s, 40.3, 1, 0); }, [](double x) { return gammafTAVO(x, 40.3, 1, 0); }, false, N},
    {"gamma scaled", [](double s) { return gamran(s, 2.5, 3, 1); }, [](double x) { return gammafTAVO(x, 2.5, 3, 1); }, false, 3000},
    {"beta .5 .5", [](double s) { return betaran(s, .5, .5, 0, 0, 1); }, [](double x) { return betaf(x, .5, .5, 0, 0, 1); }, false, N},
    {"beta 2 3.5", [](double s) { return betaran(s, 2, 3.5, 0, 0, 1); }, [](double x) { return betaf(x, 2, 3.5, 0, 0, 1); }, false, N},
    {"chi-square 3", [](double s) { return chisqran(s, 3, 0); }, [](double x) { return chisqf(x, 3, 0); }, false, N},
    {"chi-square 1", [](double s) { return chisqran(s, 1, 0); }, [](double x) { return chisqf(x, 1, 0); }, false, N},
    {"t 5", [](double s) { return stutran(s, 5, 0); }, [](double x) { return stutf(x, 5, 0); }, false, N},
    {"t 2.5", [](double s) { return stutran(s, 2.5, 0); }, [](double x) { return stutf(x, 2.5, 0); }, false, N},
    {"F 3 7", [](double s) { return qfran(s, 3, 7, 0); }, [](double x) { return qff(x, 3, 7, 0); }, false, N},
    {"Cauchy", [](double s) { return cauchyran(s, 0, 1); }, [](double x) { return cauchyf(x, 0, 1); }, false, N},
    {"Cauchy 2 3", [](double s) { return cauchyran(s, 2, 3); }, [](double x) { return cauchyf(x, 2, 3); }, false, N},
    {"logistic", [](double s) { return logisran(s, 1, 2); }, [](double x) { return logisf(x, 1, 2); }, false, N},
    {"Weibull", [](double s) { return weibran(s, 2, 1.5, 0); }, [](double x) { return weibf(x, 2, 1.5, 0); }, false, N},
    {"Laplace", [](double s) { return laplaceran(s, 1, 2); }, [](double x) { return laplacef(x, 1, 2); }, false, N},
    {"Gumbel", [](double s) { return gumbelran(s, 1, 2); }, [](double x) { return gumbelf(x, 1, 2); }, false, N},
    {"Pareto", [](double s) { return paretoran(s, 1, 3); }, [](double x) { return paretof(x, 1, 3); }, false, N},
    {"triangular", [](double s) { return triran(s, -1, 2); }, [](double x) { return trif(x, -1, 2); }, false, N},
    {"Poisson 3", [](double s) { return poisran(s, 3); }, [](double x) { return poissf(x, 3); }, true, N},
    {"geometric", [](double s) { return geomran(s, 0.3); }, [](double x) { return geof(x, 0.3); }, true, N},
    {"binomial trials", [](double s) { return binran(s, 0.4, 12); }, [](double x) { return binomf(x, 12, 0.4); }, true, N},
    {"binomial waiting", [](double s) { return binran(s, 0.05, 80); }, [](double x) { return binomf(x, 80, 0.05); }, true, N},
    {"negative binomial", [](double s) { return nbinran(s, 3, 0.4); }, [](double x) { return nbinf(x, 3, 0.4); }, true, N},
    {"negative binomial waiting", [](double s) { return nbinran(s, 2, 0.08); }, [](double x) { return nbinf(x, 2, 0.08); }, true, N},
    {"uniform integer", [](double s) { return iran(s, 1, 6); }, [](double x) { return std::floor(x) / 6; }, true, N},
};

class Laws : public testing::TestWithParam<size_t> {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

TEST_P(Laws, DrawsFollowTheirLaw) {
    const law &l = laws[GetParam()];
    SCOPED_TRACE(l.id);
    std::vector<double> x(size_t(l.n));
    x[0] = l.draw(777);
    for (int i = 1; i < l.n; ++i) x[size_t(i)] = l.draw(0);
    EXPECT_LT(ksdistance(x, l.cdf, l.discrete), 1.95 / std::sqrt(double(l.n)));
}

INSTANTIATE_TEST_SUITE_P(Variates, Laws, testing::Range(size_t(0), laws.size()), [](const testing::TestParamInfo<size_t> &i) {
    std::string name = laws[i.param].id;
    for (char &c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});


// The normal numbers take the vector kernels' logarithm and cosine (within
// 1 ulp): against Box-Muller with the C library's log and cos, a few in a
// hundred differ in their last bits, by at most 2.1 units of 2^-52 of the
// value in 10^6 draws.
TEST_F(Variates, NormalNumbersNearTheCLibrary) {
    recipes r;
    r.seed = 2024;
    int differ = 0;
    double worst = 0;
    constexpr int DRAWS = 200000;
    for (int k = 0; k < DRAWS; ++k) {
        const double u1 = r.u(), u2 = r.u();
        const double libm = std::sqrt(-2 * std::log(u1)) * std::cos(twopiu(u2));
        const double ours = std::sqrt(-2 * kernel(vlog, u1)) * kernel(vcos, twopiu(u2));
        if (ours != libm) {
            ++differ;
            worst = std::max(worst, std::fabs(ours - libm) / std::fabs(libm));
        }
    }
    EXPECT_LT(differ, DRAWS / 20);
    EXPECT_LE(worst, 2.5 * 0x1p-52);
}

// The element blocks of ON and POINTS: a block of draws gives the draws of
// its points one by one, bit for bit, and leaves the stream where they
// leave it, for seeds that go on with the stream, restart it at every point,
// or now and then, and points that give every argument or leave some to the
// row's defaults.
struct blockcase {
    const char *id;
    elementblock block;
    argdefaults defaults;
    std::function<double(double seed, double a, double b)> one;  // the draw at a point
    int16_t c;
    double a, b;  // the point's arguments after the seed, when it gives them
    bool vary;    // the arguments vary a little from point to point
};
const argdefaults SCALE1 = {0, 1}, BINDEFAULTS = {0, .5, 1};
const std::vector<blockcase> blockcases = {
    {"normran", normranblock, {}, [](double s, double, double) { return normran(s, 0, 1); }, 1, 0, 0, false},
    {"normran m", normranblock, {}, [](double s, double m, double) { return normran(s, m, 1); }, 2, -3.5, 0, true},
    {"normran m v", normranblock, {}, [](double s, double m, double v) { return normran(s, m, v); }, 3, 2, 0.25, true},
    // Marsaglia and Tsang's trials drawn ahead, and the shapes drawn point
    // by point: varying, below 1, whole sums, the Cauchy envelope, scaled
    {"gamran 2.5", gamranblock, SCALE1, [](double s, double a, double) { return gamran(s, a, 1, 0); }, 2, 2.5, 0, false},
    {"gamran 1.2", gamranblock, SCALE1, [](double s, double a, double) { return gamran(s, a, 1, 0); }, 2, 1.2, 0, false},
    {"gamran 1", gamranblock, SCALE1, [](double s, double, double) { return gamran(s, 1, 1, 0); }, 1, 0, 0, false},
    {"gamran varying", gamranblock, SCALE1, [](double s, double a, double) { return gamran(s, a, 1, 0); }, 2, 2.5, 0, true},
    {"gamran 0.5", gamranblock, SCALE1, [](double s, double a, double) { return gamran(s, a, 1, 0); }, 2, 0.5, 0, false},
    {"gamran 3", gamranblock, SCALE1, [](double s, double a, double) { return gamran(s, a, 1, 0); }, 2, 3, 0, false},
    {"gamran 7.5", gamranblock, SCALE1, [](double s, double a, double) { return gamran(s, a, 1, 0); }, 2, 7.5, 0, false},
    {"gamran scaled", gamranblock, SCALE1, [](double s, double a, double b) { return gamran(s, a, b, 0); }, 3, 2.5, 2, false},
    // trials counted over arrays, and waiting times point by point
    {"binran .3 10", binranblock, BINDEFAULTS, [](double s, double p, double n) { return binran(s, p, n); }, 3, 0.3, 10, false},
    {"binran .5", binranblock, BINDEFAULTS, [](double s, double, double) { return binran(s, 0.5, 1); }, 1, 0, 0, false},
    {"binran .7 40", binranblock, BINDEFAULTS, [](double s, double p, double n) { return binran(s, p, n); }, 3, 0.7, 40, false},
    {"binran varying", binranblock, BINDEFAULTS, [](double s, double p, double) { return binran(s, p, 1); }, 2, 0.3, 0, true},
    {"binran waiting", binranblock, BINDEFAULTS, [](double s, double p, double n) { return binran(s, p, n); }, 3, 0.05, 60, false},
};

TEST_F(Variates, BlocksDrawAsOneByOne) {
    const std::vector<std::pair<const char *, std::function<double(int64_t)>>> seeds = {
        {"on", [](int64_t) { return 0.0; }},
        {"restart", [](int64_t k) { return double(k + 1); }},
        {"now and then", [](int64_t k) { return k % 9 == 4 ? 0.5 * double(k) + 1 : 0.0; }},
    };
    for (const blockcase &b : blockcases)
        for (const auto &[sid, seed] : seeds)
            for (const int64_t n : {1, 5, 300, 1024}) {
                SCOPED_TRACE(std::string(b.id) + " " + sid + " " + std::to_string(n));
                std::vector<double> pts;
                for (int64_t k = 0; k < n; ++k) {
                    pts.push_back(seed(k));
                    // parameters that vary a little from point to point
                    if (b.c >= 2) pts.push_back(b.vary ? b.a * (1 + 0.001 * double(k % 7)) : b.a);
                    if (b.c >= 3) pts.push_back(b.vary ? b.b * (1 + 0.002 * double(k % 5)) : b.b);
                }
                std::vector<double> got(static_cast<size_t>(n)), want(static_cast<size_t>(n));
                uni(31);
                EXPECT_EQ(b.block(pts.data(), n, b.c, b.defaults, got.data()), blockdone::finite);
                const double next = uni(0);
                uni(31);
                for (int64_t k = 0; k < n; ++k) {
                    const double *p = pts.data() + k * b.c;
                    want[size_t(k)] = b.one(p[0], b.c >= 2 ? p[1] : b.a, b.c >= 3 ? p[2] : b.b);
                }
                ASSERT_EQ(got, want);
                EXPECT_EQ(uni(0), next);
            }
}

// A block that the element loop takes again one draw at a time draws
// nothing, or puts the stream back where it began: a point that the worker
// refuses (a variance of 0, a negative shape, a fraction of a trial: the
// warning comes from the loop), and a value that is not finite (a variance
// of 1e308 overflows; the loop repairs and reports it).
TEST_F(Variates, TroubledBlocksLeaveTheStream) {
    struct trouble {
        const char *id;
        elementblock block;
        argdefaults defaults;
        double a, b, bad;  // the arguments of the points, and of point 17 the second
    };
    const std::vector<trouble> troubles = {
        {"normran refused", normranblock, {}, 1, 2, 0},
        {"normran overflow", normranblock, {}, 1, 2, 1e308},
        {"gamran refused", gamranblock, SCALE1, 2.5, 1, -1},
        {"binran refused", binranblock, BINDEFAULTS, 0.3, 10, 2.5},
    };
    for (const trouble &t : troubles) {
        SCOPED_TRACE(t.id);
        std::vector<double> pts;
        for (int k = 0; k < 40; ++k) pts.insert(pts.end(), {0.0, t.a, k == 17 ? t.bad : t.b});
        std::vector<double> out(40);
        uni(31);
        const double next = uni(0);
        uni(31);
        // on trial, as the element loop runs it: the warnings held back
        mathtrial = true;
        mathtrialhit = false;
        EXPECT_EQ(t.block(pts.data(), 40, 3, t.defaults, out.data()), blockdone::values);
        mathtrial = mathtrialhit = false;
        EXPECT_EQ(uni(0), next);
    }
    // the capability probe of the element loop draws nothing
    uni(31);
    const double next = uni(0);
    uni(31);
    double none = 0;
    for (const elementblock b : {normranblock, gamranblock, binranblock}) {
        EXPECT_EQ(b(&none, 0, 1, {}, &none), blockdone::finite);
        EXPECT_EQ(b(&none, 0, 5, {}, &none), blockdone::none);
    }
    EXPECT_EQ(uni(0), next);
}

// The old exponential sums of a shape's whole part drew the wrong law: the
// mean of GAMRAN(a) is a, and BETARAN(.5, .5) is not uniform.
TEST_F(Variates, RealShapesHaveTheirMoments) {
    for (double a : {0.3, 0.5, 1.5, 2.5, 4.2, 5.7}) {
        SCOPED_TRACE(a);
        double s = gamran(99, a, 1, 0), s2 = s * s;
        for (int i = 1; i < 20000; ++i) {
            double g = gamran(0, a, 1, 0);
            s += g;
            s2 += g * g;
        }
        double m = s / 20000, v = s2 / 20000 - m * m;
        EXPECT_NEAR(m, a, 5 * std::sqrt(a / 20000));
        EXPECT_NEAR(v, a, 0.06 * a + 0.02);
    }
}

TEST_F(Variates, EdgesAndRefusals) {
    EXPECT_EQ(iran(5, 2.5, 3.5), 3);
    EXPECT_EQ(iran(5, 3.2, 3.9), 3);
    EXPECT_EQ(poisran(5, 0), 0);
    EXPECT_EQ(geomran(5, 1), 0);
    EXPECT_EQ(binran(5, 1, 7), 7);
    EXPECT_EQ(binran(5, 0, 7), 0);
    for (int i = 0; i < 200; ++i) {
        EXPECT_GE(nbinran(0, 3, 0.3), 3);
        EXPECT_GE(poisran(0, 16), 0);
        EXPECT_GE(hnormr(0, 5, 1), 5);
        double b = binran(0, 0.5, 1);
        EXPECT_TRUE(b == 0 || b == 1);
    }
    // a draw with a positive seed restarts the stream everyone shares
    double a = normran(31, 0, 1);
    uni(31);
    EXPECT_NE(normran(0, 0, 1), a);
    const tavotest::callcase warned[] = {
        {"iran", [] { return iran(1, 3, 2); }, 0, tavotest::rangewarning("IRAN")},
        {"normran", [] { return normran(1, 0, 0); }, 0, tavotest::rangewarning("NORMRAN")},
        {"poisran", [] { return poisran(1, -1); }, 0, tavotest::rangewarning("POISRAN")},
        {"gamran shape 0", [] { return gamran(1, 0, 1, 0); }, 0, tavotest::rangewarning("GAMRAN")},
        {"gamran shape -0.5", [] { return gamran(1, -0.5, 1, 0); }, 0, tavotest::rangewarning("GAMRAN")},
        {"gamran infinite", [] { return gamran(1, INFINITY, 1, 0); }, 0, tavotest::rangewarning("GAMRAN")},
        {"geomran", [] { return geomran(1, 1.5); }, 0, tavotest::rangewarning("GEOMRAN")},
        {"binran n", [] { return binran(1, 0.5, 2.5); }, 0, tavotest::rangewarning("BINRAN")},
        {"nbinran", [] { return nbinran(1, -1, 0.5); }, 0, tavotest::rangewarning("NBINRAN")},
        {"triran", [] { return triran(1, 2, 2); }, 0, tavotest::rangewarning("TRIRAN")},
        {"paretoran", [] { return paretoran(1, 0, 1); }, 0, tavotest::rangewarning("PARETORAN")},
    };
    tavotest::expectcalls({std::begin(warned), std::end(warned)});
    EXPECT_NE(tavotest::abandons([] { chisqran(1, 0, 0); }).find("CHISQRAN(X,D,Z): degrees of freedom (D) must be positive"),
              std::string::npos);
    EXPECT_NE(tavotest::abandons([] { stutran(1, -2, 0); }).find("STUTRAN(X,D): degrees of freedom (D) must be positive"),
              std::string::npos);
    EXPECT_NE(tavotest::abandons([] { qfran(1, 1, 0, 0); }).find("FRAN(X,N1,N2,Z): N1, N2 must be positive"), std::string::npos);
    EXPECT_NE(tavotest::abandons([] { betaran(1, 1, 0, 0, 0, 1); }).find("BETARAN(X,A,B,C,D,E): A and B must be positive"),
              std::string::npos);
}

}  // namespace

namespace {

// Draws whose loops ran for ever or for minutes end: a gamma of shape 1e15
// and more by Marsaglia and Tsang (the Cauchy envelope's test lost its
// digits, and 2a - 1 overflowed: BETARAN(1, 1E308, 0.5) never ended), a
// chi-square quantile of MAXPOS degrees of freedom, and binomial and
// negative binomial draws of 2^32 trials or successes by their quantiles
// (BINRAN(1, 0.95, 4294967296) counted its trials one by one).
TEST_F(Variates, HugeParametersEnd) {
    EXPECT_EQ(betaran(1, 1e308, 0.5, 0, 0, 1), 1.0);
    EXPECT_NEAR(gamran(1, 1e20, 1, 0) / 1e20, 1, 1e-8);
    EXPECT_NEAR(gamran(1, 1e308, 1, 0) / 1e308, 1, 1e-8);
    EXPECT_TRUE(std::isfinite(chisqran(1, MAXPOS, 0.95)));
    EXPECT_NEAR(binran(1, 0.95, 4294967296) / 4294967296, 0.95, 1e-4);
    EXPECT_NEAR(nbinran(1, 4294967296, 0.5) / 4294967296, 2, 1e-4);
}

}  // namespace
