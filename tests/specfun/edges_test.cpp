// The special functions at the arguments where their plain formulas lose
// their digits, against the mpmath tables of data/edgeref.txt (made by
// data/mkedges.py): gamma next to its poles, digamma of large negative
// arguments, binomial coefficients of any real n, the inverse hyperbolic and
// Gudermannian functions next to their zeros, JBETA at its singular end and
// QROMB where its first extrapolations mislead. Each check prints its worst
// case; the figures are those quoted in the routines' headers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "refblocks.h"
#include "specfun/chebgamma.h"
#include "specfun/combinat.h"
#include "specfun/gamma.h"
#include "specfun/incomplete.h"
#include "specfun/invhyp.h"
#include "specfun/romberg.h"
#include "specfun/sfcommon.h"
#include "testenv.h"

using namespace tavo;
using tavotest::printed;
using tavotest::rowfn;
using tavotest::rowkeep;

namespace {

constexpr double EPS = 2.220446049250313e-16;

const tavotest::refblocks &refs() {
    static const tavotest::refblocks r("specfun/data/edgeref.txt");
    return r;
}

class EdgesTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

// Compares f over a block, printing nothing of what f prints (the warnings
// near poles are checked elsewhere).
void against(const char *block, const rowfn &f, double rtol, double atol, const rowkeep &keep = nullptr) {
    rowfn quiet = [&](const std::vector<double> &a) {
        double v = 0;
        printed([&] { v = f(a); });
        return v;
    };
    tavotest::against(refs()[block], block, quiet, rtol, atol, keep);
}

bool small(const std::vector<double> &a) { return std::fabs(a[0]) <= 10; }
bool large(const std::vector<double> &a) { return std::fabs(a[0]) > 10; }

TEST_F(EdgesTest, GammaNextToItsPoles) {
    // GAMMA(-27.99999997) was 7e-8 off: pi x rounded to double before the
    // sine kept only the digits of x - n that survive beside 28 pi
    against("gamma_nearpole", [](auto &a) { return gammaTAVO(a[0]); }, 24 * EPS, 0, small);
    // beyond 10 the correction series of Stirling's formula leaves 9.8e-9/|x|
    against("gamma_nearpole", [](auto &a) { return gammaTAVO(a[0]); }, 9.9e-10, 0, large);
}

TEST_F(EdgesTest, DigammaOfNegativeArguments) {
    // DIGAMMA(-8.282397595229669E11) was -2.73897 for -2.67730
    against("digamma_negative", [](auto &a) { return digamma(a[0]); }, 1e-8, 3.2e-8);
}

TEST_F(EdgesTest, BinomialCoefficientsOfAnyN) {
    // BINCOEF(-3, 2) is 6 and BINCOEF(2.5, 5) 0.01171875 (both were 0)
    // the product for k <= 1000 (scaled, so that BINCOEF(17.3, 1000) keeps
    // its digits), log-gamma beyond
    against("bincoef_general", [](auto &a) { return bincoef(a[0], a[1]); }, 2.5e-14, 0,
            [](const std::vector<double> &a) { return a[1] <= 1000; });
    against("bincoef_general", [](auto &a) { return bincoef(a[0], a[1]); }, 3.4e-12, 0);
}

TEST_F(EdgesTest, InverseHyperbolicNextToTheirZeros) {
    against("atanh_small", [](auto &a) { return atanhTAVO(a[0]); }, EPS, 0);
    against("asinh_small", [](auto &a) { return asinhTAVO(a[0]); }, EPS, 0);
    against("acoth_large", [](auto &a) { return actnh(a[0]); }, EPS, 0);
    against("acsch_large", [](auto &a) { return acsch(a[0]); }, EPS, 0);
    against("acosh_near1", [](auto &a) { return acoshTAVO(a[0]); }, EPS, 0);
    against("asech_near1", [](auto &a) { return asech(a[0]); }, EPS, 0);
}

TEST_F(EdgesTest, GudermannianPairNextToZeroAndBeyondTheOverflowOfExp) {
    against("guder_small", [](auto &a) { return guder(a[0]); }, EPS, 0);
    against("aguder_small", [](auto &a) { return aguder(a[0]); }, EPS, 0);
    against("guder_large", [](auto &a) { return guder(a[0]); }, EPS, 0);
    // pi/2 is the value there: no math error is reported
    for (double x : {709.5, 710.0, 1e300, -709.5, -1e300}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(printed([&] { guder(x); }), "");
    }
}

TEST_F(EdgesTest, JbetaAtItsSingularEnd) {
    // JBETA(1, 17.8636, 0.11153) was 1.6e-4 off without a word
    against("jbeta_singularend", [](auto &a) { return jbeta(a[0], a[1], a[2]); }, 1e-6, 0);
}

// QROMB over [0, b] of integrands numbered by the blocks below.
const std::function<double(double)> rombergintegrand[] = {
    [](double x) { return 1 / (1 + x * x); },
    [](double x) { return std::sqrt(x); },
    [](double x) { return x > 0 ? x * std::log(x) : 0.0; },
};

void integrandpoints(const double *x, double *fx, int64_t n, void *ctx) {
    const auto &f = *static_cast<const std::function<double(double)> *>(ctx);
    for (int64_t i = 0; i < n; ++i) fx[i] = f(x[i]);
}

TEST_F(EdgesTest, RombergMeetsEpsOrWarns) {
    // QROMB(F, 0, 9.71995631186959) with F(X) = 1/(1+X*X) stopped 2.7e-4 off
    // at its first extrapolation, whose last correction happened to be small.
    // Each result is now within EPS = 1e-6 (with the rounding of the last
    // stage), or the warning says it is not.
    const char *blocks[] = {"qromb_atan", "qromb_sqrt", "qromb_xlogx"};
    for (int i = 0; i < 3; ++i) {
        tavotest::worstcase w;
        int warned = 0;
        for (const tavotest::refrow &r : refs()[blocks[i]]) {
            auto f = rombergintegrand[i];
            double v = 0;
            std::string out = printed([&] { v = qromb(integrandpoints, &f, 0, r.args[0], 0, 0, 0); });
            if (out.empty()) w.add(r.args, v, r.vals[0], 1e-6, 0);
            else ++warned;
        }
        w.check(blocks[i]);
        std::printf("  %s: %d warnings\n", blocks[i], warned);
    }
}

}  // namespace
