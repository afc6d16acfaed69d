// The distribution routines without built-in names: each density against
// the derivative of its distribution function (the mixed one for the
// bivariate models), a value of SciPy (scipy.stats, quoted) for the families
// it has, the identities between them, and their refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "refblocks.h"
#include "specfun/gamma.h"
#include "stats/distrib/further.h"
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

}  // namespace
