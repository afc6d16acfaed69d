// The distribution routines without built-in names: each density against
// the derivative of its distribution function (the mixed one for the
// bivariate models), a value of SciPy (scipy.stats, quoted) for the families
// it has, the identities between them, and their refusals; the multivariate
// t density and Hotelling's T^2 quantile against the tables of
// data/mkfurther.py (mpmath and SciPy).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "core/memory.h"
#include "core/operand.h"
#include "core/symtab.h"
#include "refblocks.h"
#include "specfun/gamma.h"
#include "stats/distrib/further.h"
#include "stats/distrib/inverses.h"
#include "stats/distrib/normal.h"
#include "stats/distrib/sampling.h"
#include "testenv.h"

using namespace tavo;
using tavotest::callcase;
using tavotest::expectcalls;
using tavotest::rangewarning;

namespace {

class Further : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

// The central difference of f at x with step h (error h^2 f'''/6).
double deriv(const std::function<double(double)> &f, double x, double h = 1e-5) {
    return (f(x + h) - f(x - h)) / (2 * h);
}

TEST_F(Further, UnivariateDensitiesAreTheDerivatives) {
    struct pair {
        std::string id;
        std::function<double(double)> F, D;
        std::vector<double> xs;
    };
    std::vector<pair> cases = {
        {"wald", [](double x) { return waldf(x, 2.5); }, [](double x) { return waldd(x, 2.5); }, {0.2, 1, 3}},
        {"igauss", [](double x) { return igaussf(x, 2, 1.5); }, [](double x) { return igaussd(x, 2, 3); }, {0.5, 2, 5}},
        {"ht2", [](double t) { return ht2f(t, 3, 20, 0); }, [](double t) { return ht2d(t, 3, 20, 0); }, {1, 6, 15}},
        {"ht2-nc", [](double t) { return ht2f(t, 2, 12, 1.5); }, [](double t) { return ht2d(t, 2, 12, 1.5); }, {2, 9}},
    };
    const double c[13] = {0, 0, 0, 2.5, 3, 1.5, 0.8, 0, 0, 1.7, 0, 0, 2.2};
    const double inside[13][2] = {{0, 0},     {0.3, 0.7}, {-1, 2},    {0.5, 2},  {0.4, 2.1}, {-0.7, 0.9}, {-0.4, 0.8},
                                  {-1, 1.5}, {-0.5, 1},  {-0.3, 1.4}, {0.4, 1.6}, {0.2, 0.8}, {0.6, 1.9}};
    for (int16_t t = 1; t <= 12; ++t) {
        const double ct = c[t] > 0 ? c[t] : 1;
        cases.push_back({"burr" + std::to_string(t), [=](double x) { return burrf(x, 0.5, 2, ct, 1.8, t); },
                         [=](double x) { return burrd(x, 0.5, 2, ct, 1.8, t); },
                         {0.5 + 2 * inside[t][0], 0.5 + 2 * inside[t][1]}});
    }
    for (const pair &p : cases) {
        for (double x : p.xs) {
            SCOPED_TRACE(p.id + " " + std::to_string(x));
            const double d = p.D(x);
            EXPECT_GT(d, 0);
            EXPECT_NEAR(deriv(p.F, x), d, 1e-7 * (1 + d));
        }
    }
}

TEST_F(Further, BivariateDensitiesAreTheMixedDerivatives) {
    using fn = double (*)(double, double, double, double, double, double, double);
    struct model {
        const char *id;
        fn F, D;
        double r;
    };
    const model models[] = {
        {"gumbel2", gumbel2f, gumbel2d, 0.6},
        {"gumbela2", gumbela2f, gumbela2d, 0.7},
        {"gumbelb2", gumbelb2f, gumbelb2d, 2.5},
        {"gumbelc2", gumbelc2f, gumbelc2d, 0.4},
    };
    const double h = 1e-4;
    for (const model &m : models) {
        for (auto [x, y] : {std::pair{1.2, 0.9}, std::pair{2.5, 3.1}}) {
            SCOPED_TRACE(std::string(m.id) + " " + std::to_string(x));
            auto F = [&](double a, double b) { return m.F(a, b, 0.5, 0.2, 1.5, 2, m.r); };
            const double mixed = (F(x + h, y + h) - F(x + h, y - h) - F(x - h, y + h) + F(x - h, y - h)) / (4 * h * h);
            EXPECT_NEAR(m.D(x, y, 0.5, 0.2, 1.5, 2, m.r), mixed, 1e-6);
        }
    }
    // no dependence: the product of two exponential distributions
    EXPECT_NEAR(gumbel2f(1, 2, 0, 0, 1, 1, 0), (1 - std::exp(-1.0)) * (1 - std::exp(-2.0)), 1e-16);
}

TEST_F(Further, ValuesIdentitiesAndRefusals) {
    const double l = 1.7;
    EXPECT_NEAR(waldf(1, l), 0.5 + std::exp(2 * l) * phistd(-2 * std::sqrt(l)), 1e-15);
    EXPECT_NEAR(igaussf(0.8, 1, l), waldf(0.8, l), 1e-16);
    // scipy.stats.invgauss(mu = m/l, scale = l).cdf(x) with m = 2, l = 3
    EXPECT_NEAR(igaussf(1.5, 2, 1.5), 0.4956901248416298, 1e-14);
    // the upper tail far out keeps its value (e^(2l) alone overflows)
    EXPECT_NEAR(waldf(0.5, 400), phistd(-0.5 * std::sqrt(800.0)) + std::exp(800 + logphistd(-1.5 * std::sqrt(800.0))),
                1e-300);
    EXPECT_NEAR(ht2f(4, 3, 20, 0), qff(4 * 18.0 / 60, 3, 18, 0), 1e-16);
    // scipy.stats.burr(c, d) is type III, burr12 type XII
    EXPECT_NEAR(burrf(1.3, 0, 1, 2.5, 1.8, 3), 0.47120711150122163, 1e-14);
    EXPECT_NEAR(burrf(1.3, 0, 1, 2.5, 1.8, 12), 0.8553005931526739, 1e-14);
    EXPECT_NEAR(mgamma(5, 1), gammaTAVO(2.5), 1e-15);
    EXPECT_NEAR(mgamma(7, 3), std::pow(std::numbers::pi, 1.5) * gammaTAVO(3.5) * gammaTAVO(3) * gammaTAVO(2.5), 1e-12);
    expectcalls({
        {"burrI", [] { return burrf(0.25, 0, 1, 0, 0, 1); }, 0.25, ""},
        {"burrV-top", [] { return burrf(2, 0, 1, 1, 1, 5); }, 1, ""},
        {"burr-type0", [] { return burrf(0.5, 0, 1, 1, 1, 0); }, 0, ""},
        {"burr-type13", [] { return burrf(0.5, 0, 1, 1, 1, 13); }, 0, ""},
        {"burrd-type13", [] { return burrd(0.5, 0, 1, 1, 1, 13); }, 0, "Warning: BURRD\n"},
        {"burrf-k", [] { return burrf(0.5, 0, 1, 1, 0, 2); }, 0, "Warning: BURRF\n"},
        {"burrd-c", [] { return burrd(0.5, 0, 1, -1, 1, 12); }, 0, "Warning: BURR\n"},
        {"mgamma", [] { return mgamma(1, 2); }, 0, "Warning: MGAMMA\n"},
        {"wald", [] { return waldf(1, 0); }, 0, rangewarning("WALDF")},
        {"waldd", [] { return waldd(1, -1); }, 0, rangewarning("WALDD")},
        {"igauss", [] { return igaussf(1, 0, 1); }, 0, rangewarning("IGAUSS")},
        {"igaussd", [] { return igaussd(1, 1, 0); }, 0, rangewarning("IGAUSSD")},
        {"ht2f", [] { return ht2f(1, 5, 3, 0); }, 0, rangewarning("HT2F")},
        {"ht2d", [] { return ht2d(1, 0, 3, 0); }, 0, rangewarning("HT2D")},
        {"gumbel2f", [] { return gumbel2f(1, 1, 0, 0, 1, 1, 1.5); }, 0, rangewarning("GUMBEL2F")},
        {"gumbelb2f", [] { return gumbelb2f(1, 1, 0, 0, 1, 1, 0.5); }, 0, rangewarning("GUMBELB2F")},
        {"gumbelc2d", [] { return gumbelc2d(1, 1, 0, 0, 1, 1, 1.5); }, 0, rangewarning("GUMBELC2D")},
    });
}

// A rows-by-cols matrix of the values in storage order.
harrayptr mat(int32_t rows, int32_t cols, const std::vector<double> &v) {
    harrayptr m = newharray(rows, cols);
    for (size_t i = 0; i < v.size(); ++i) hslots(m.get())[i + 1] = v[i];
    return m;
}

// Rows: nu, x[1..p], S row by row (the identity blocks have none); values:
// mpmath's density, then SciPy's. x is given as a column and as a row.
TEST_F(Further, MultivariateTAgreesWithSciPy) {
    tavotest::refblocks refs("stats/distrib/data/further.txt");
    tavotest::worstcase worst, worstscipy;
    for (int p = 1; p <= 4; ++p) {
        for (bool identity : {false, true}) {
            const std::string name = (identity ? "multitdid" : "multitd") + std::to_string(p);
            for (const tavotest::refrow &r : refs[name]) {
                const std::vector<double> x(r.args.begin() + 1, r.args.begin() + 1 + p);
                harrayptr col = mat(p, 1, x), row = mat(1, p, x);
                harrayptr S = identity ? nullptr : mat(p, p, {r.args.begin() + 1 + p, r.args.end()});
                const double got = multitd(r.args[0], col.get(), S.get());
                // the exponent -(p + nu)/2 log(1 + Q/nu) = log f carries the
                // rounding of Q: relative errors grow with |log f|
                worst.add(r.args, got, r.vals[0], 2e-15 * (1 + std::fabs(std::log(r.vals[0]))), 0);
                worstscipy.add(r.args, got, r.vals[1], 1e-11, 0);
                EXPECT_EQ(multitd(r.args[0], row.get(), S.get()), got) << name;
            }
        }
    }
    worst.check("multitd against mpmath");
    worstscipy.check("multitd against scipy.stats.multivariate_t");
}

TEST_F(Further, MultivariateTChecksAndRefusals) {
    harrayptr x = mat(3, 1, {0.4, -1.2, 2}), I = mat(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1});
    // the identity scale is the form without one; p = 1 is Student's t
    EXPECT_EQ(multitd(4.5, x.get(), I.get()), multitd(4.5, x.get(), nullptr));
    harrayptr one = mat(1, 1, {1.3});
    EXPECT_NEAR(multitd(3, one.get(), nullptr), stutd(1.3, 3, 0), 1e-16);
    // a scale s^2 I is the density of x/s divided by s^p
    harrayptr S4 = mat(3, 3, {4, 0, 0, 0, 4, 0, 0, 0, 4}), half = mat(3, 1, {0.2, -0.6, 1});
    EXPECT_NEAR(multitd(2, x.get(), S4.get()), multitd(2, half.get(), nullptr) / 8, 1e-17);
    harrayptr grid = mat(2, 2, {1, 2, 3, 4}), empty = newharray(0, 1), twobytwo = mat(2, 2, {1, 0, 0, 1});
    harrayptr skew = mat(3, 3, {1, 0.5, 0, 0.4, 1, 0, 0, 0, 1}), indefinite = mat(3, 3, {1, 2, 0, 2, 1, 0, 0, 0, 1});
    harrayptr singular = mat(3, 3, {1, 1, 0, 1, 1, 0, 0, 0, 1});
    const std::string refused = rangewarning("MULTITD");
    expectcalls({
        {"nu0", [&] { return multitd(0, x.get(), nullptr); }, 0, refused},
        {"nu-nan", [&] { return multitd(NAN, x.get(), nullptr); }, 0, refused},
        {"x-grid", [&] { return multitd(2, grid.get(), nullptr); }, 0, refused},
        {"x-empty", [&] { return multitd(2, empty.get(), nullptr); }, 0, refused},
        {"S-size", [&] { return multitd(2, x.get(), twobytwo.get()); }, 0, refused},
        {"S-unsymmetric", [&] { return multitd(2, x.get(), skew.get()); }, 0, refused},
        {"S-indefinite", [&] { return multitd(2, x.get(), indefinite.get()); }, 0, refused},
        {"S-singular", [&] { return multitd(2, x.get(), singular.get()); }, 0, refused},
    });
}

// Bmultitd takes its operands from the symbol table: x, nu, S (0 for none).
TEST_F(Further, MultivariateTOfSymbols) {
    tavotest::run("X = LIST(0.4, -1.2, 2)\nNU = 4.5\nS = SHAPE(3, 3, LIST(2, 0.5, 0, 0.5, 1, 0.2, 0, 0.2, 3))\n");
    const int16_t X = symtabfind("X"), NU = symtabfind("NU"), S = symtabfind("S");
    EXPECT_EQ(Bmultitd(X, NU, S), multitd(4.5, mvalue(X), mvalue(S)));
    EXPECT_EQ(Bmultitd(X, NU, 0), multitd(4.5, mvalue(X), nullptr));
    EXPECT_EQ(tavotest::abandons([&] { (void)Bmultitd(NU, NU, 0); }), "##Error: NU is not a matrix\n");
}

// Rows: p, k, n, l and k n/(n - k + 1) times the F quantile from mpmath.
TEST_F(Further, HotellingQuantileIsTheScaledFQuantile) {
    tavotest::refblocks refs("stats/distrib/data/further.txt");
    tavotest::worstcase worst;
    for (const tavotest::refrow &r : refs["ht2i"]) {
        const double p = r.args[0], k = r.args[1], n = r.args[2], l = r.args[3];
        const double t2 = ht2i(p, k, n, l);
        worst.add(r.args, t2, r.vals[0], 1e-12, 0);
        EXPECT_EQ(t2, k * n / (n - k + 1) * qfi(p, k, n - k + 1, l));
        // the round trip through the distribution function
        EXPECT_NEAR(ht2f(t2, k, n, l), p, 1e-13) << p << " " << k << " " << n << " " << l;
    }
    worst.check("ht2i against mpmath");
    const std::string refused = rangewarning("HT2F");
    expectcalls({
        {"p0", [] { return ht2i(0, 3, 20, 0); }, 0, ""},
        {"p-negative", [] { return ht2i(-0.5, 3, 20, 0); }, 0, ""},
        {"p1", [] { return ht2i(1, 3, 20, 0); }, MAXPOSV, ""},
        {"k0", [] { return ht2i(0.5, 0, 20, 0); }, 0, refused},
        {"n0", [] { return ht2i(0.5, 1, 0, 0); }, 0, refused},
        {"n-k+1<0", [] { return ht2i(0.5, 5, 3, 0); }, 0, refused},
        // n - k + 1 = 0: no F distribution (ht2f accepts it)
        {"n-k+1=0", [] { return ht2i(0.5, 5, 4, 0); }, 0, refused},
    });
}

}  // namespace
