// The bivariate distributions: the normal distribution function against
// Plackett's integral in mpmath (data/pytables.txt) for correlations up to
// +-0.9999, the densities through their margins, and the conventions of the
// rectangle families.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "refblocks.h"
#include "specfun/sfcommon.h"
#include "stats/distrib/bivariate.h"
#include "stats/distrib/normal.h"
#include "testenv.h"

using namespace tavo;
using tavotest::callcase;
using tavotest::expectcalls;
using tavotest::rangewarning;
using std::numbers::pi;

namespace {

class Bivariate : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

TEST_F(Bivariate, NormalAgainstPlackettsIntegral) {
    const tavotest::refblocks refs("stats/distrib/data/pytables.txt");
    tavotest::worstcase w;
    for (const tavotest::refrow &r : refs["bvn"]) {
        const auto &a = r.args;
        w.add(a, gauss2f(a[0], a[1], 0, 0, 1, 1, a[2]), r.vals[0], 1e-13, 1e-15);
    }
    w.check("bvn");
    // means and variances standardize the point
    EXPECT_NEAR(gauss2f(3, -1, 1, 2, 4, 9, 0.6), gauss2f(1, -1, 0, 0, 1, 1, 0.6), 1e-16);
}

// The tetrachoric series that stopped on its first small term: at the means
// every odd term vanishes, and near |r| = 1 it converged too slowly.
TEST_F(Bivariate, NormalWhereTheSeriesFailed) {
    for (double r : {-0.99, -0.5, 0.0, 0.5, 0.93, 0.999999}) {
        SCOPED_TRACE(r);
        EXPECT_NEAR(gauss2f(0, 0, 0, 0, 1, 1, r), 0.25 + std::asin(r) / (2 * pi), 2e-16);
    }
    EXPECT_NEAR(gauss2f(1, 1, 0, 0, 1, 1, 0.9), 0.79817982956544, 1e-14);
    // r = 0 is independence; r = +-1 the degenerate limits
    EXPECT_NEAR(gauss2f(0.7, -1.2, 0, 0, 1, 1, 0), phistd(0.7) * phistd(-1.2), 1e-16);
    EXPECT_NEAR(gauss2f(1, 2, 0, 0, 1, 1, 1), phistd(1), 1e-16);
    EXPECT_NEAR(gauss2f(1, 2, 0, 0, 1, 1, -1), phistd(1) - phistd(-2), 1e-16);
    EXPECT_EQ(gauss2f(-1, 0.5, 0, 0, 1, 1, -1), 0);
}

// Simpson's rule over [lo, hi] in n (even) steps.
double simpson(const std::function<double(double)> &f, double lo, double hi, int n) {
    const double h = (hi - lo) / n;
    double s = f(lo) + f(hi);
    for (int i = 1; i < n; ++i) s += (i % 2 ? 4 : 2) * f(lo + i * h);
    return s * h / 3;
}

// Each density integrated over y gives its margin's density.
TEST_F(Bivariate, DensitiesHaveTheirMargins) {
    const double x = 1.3;
    // normal, correlated: the standard normal margin
    EXPECT_NEAR(simpson([&](double y) { return gauss2d(x, y, 0, 0, 1, 1, 0.7); }, -12, 12, 2000),
                std::exp(-x * x / 2) / std::sqrt(2 * pi), 1e-12);
    // Laplace: the Laplace margin of variance 1
    EXPECT_NEAR(2 * simpson([&](double y) { return laplace2d(x, y, 0, 0, 1, 1, 0); }, 0, 40, 4000),
                std::exp(-std::sqrt(2.0) * x) / std::sqrt(2.0), 1e-8);
    // Cauchy: the Cauchy margin (the tails decay as 1/y^3: integrate in atan)
    EXPECT_NEAR(simpson([&](double t) { const double y = std::tan(t), c = std::cos(t);
                            return cauchy2d(x, y, 0, 0, 1, 1) / (c * c); },
                        -pi / 2 + 1e-9, pi / 2 - 1e-9, 2000),
                1 / (pi * (1 + x * x)), 1e-9);
    // logistic, per unit of x and y: the logistic margin, scaled
    EXPECT_NEAR(simpson([&](double y) { return logistic2d(2 * x + 1, y, 1, -1, 4, 9); }, -300, 300, 20000),
                std::exp(-x) / ((1 + std::exp(-x)) * (1 + std::exp(-x))) / 2, 1e-10);
    EXPECT_EQ(logistic2d(-800, 3, 0, 0, 1, 1), 0);  // no overflow far out
    // uniform and triangular over the rectangle integrate to 1
    EXPECT_NEAR(simpson([](double y) { return simpson([&](double t) { return uni2d(t, y, 1, 3, -1, 4); }, 1, 3, 20); },
                        -1, 4, 20), 1, 1e-12);
}

TEST_F(Bivariate, ConventionsAndRefusals) {
    expectcalls({
        {"gauss2d-origin", [] { return gauss2d(0, 0, 0, 0, 1, 1, 0); }, 1 / (2 * pi), ""},
        // the density of the standardized coordinates
        {"gauss2d-v4", [] { return gauss2d(0, 0, 0, 0, 4, 1, 0); }, 1 / (2 * pi), ""},
        {"cauchy2d-origin", [] { return cauchy2d(0, 0, 0, 0, 1, 1); }, 1 / (2 * pi), ""},
        {"laplace2d-pole", [] { return laplace2d(2, 1, 2, 1, 1, 1, 0.3); }, MAXPOS, ""},
        // the uniform density holds on the edge, the triangular is 0 there
        {"uni2d-edge", [] { return uni2d(1, 0, 0, 1, 0, 1); }, 1, ""},
        {"tri2d-edge", [] { return tri2d(1, 0.5, 0, 1, 0, 1); }, 0, ""},
        {"tri2d-middle", [] { return tri2d(0.5, 0.5, 0, 1, 0, 1); }, 4, ""},
        {"uni2f", [] { return uni2f(2, 0.5, 0, 1, 0, 1); }, 0.5, ""},
        {"tri2f-beyond", [] { return tri2f(2, 0.5, 0, 1, 0, 1); }, 0.5, ""},
        {"tri2f-middle", [] { return tri2f(0.5, 0.5, 0, 1, 0, 1); }, 0.25, ""},
        {"tri2f-quarter", [] { return tri2f(0.25, 3, 0, 1, 0, 1); }, 0.125, ""},
        // refusals
        {"laplace2d-r", [] { return laplace2d(1, 0.5, 0, 0, 1, 1, 1.5); }, 0, "Warning: LAPLACE2D\n"},
        {"uni2d", [] { return uni2d(1, 1, 1, 0, 0, 1); }, 0, "Warning: UNI2D\n"},
        {"uni2f", [] { return uni2f(1, 1, 0, 1, 1, 1); }, 0, "Warning: UNI2F\n"},
        {"tri2d", [] { return tri2d(1, 1, 2, 1, 0, 1); }, 0, "Warning: TRI2D\n"},
        {"tri2f", [] { return tri2f(1, 1, 0, 1, 3, 1); }, 0, "Warning: TRI2F\n"},
        {"gauss2f-r", [] { return gauss2f(0, 0, 0, 0, 1, 1, 1.01); }, 0, rangewarning("GAUSS2F")},
        {"gauss2f-v", [] { return gauss2f(0, 0, 0, 0, 0, 1, 0); }, 0, rangewarning("GAUSS2F")},
        {"gauss2d-r", [] { return gauss2d(0, 0, 0, 0, 1, 1, -1); }, 0, rangewarning("GAUSS2D")},
        {"cauchy2d-s", [] { return cauchy2d(0, 0, 0, 0, 1, -1); }, 0, rangewarning("CAUCHY2D")},
        {"logistic2d-s", [] { return logistic2d(0, 0, 0, 0, 0, 1); }, 0, rangewarning("LOGISTIC2D")},
    });
}

}  // namespace
