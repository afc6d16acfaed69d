// Jacobi elliptic and theta functions against mpmath (data/jacobi_ref.txt),
// their identities over a grid, the closed forms at m = 0 and 1, and the
// argument checks.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <map>
#include <numbers>

#include "combellref.h"
#include "specfun/elliptic.h"
#include "specfun/jacobi.h"
#include "testenv.h"

using namespace tavo;
using namespace combell;

namespace {

class JacobiTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

using argv = std::vector<double>;
constexpr double EPS = DBL_EPSILON;
constexpr double PI = std::numbers::pi;

const std::map<std::string, int16_t> jcodes = {
    {"JACOBISN", -39},  {"JACOBICN", -40},  {"JACOBIDN", -41},  {"JACOBIAM", -55},  {"JACOBICD", -150},
    {"JACOBISD", -151}, {"JACOBIND", -152}, {"JACOBIDC", -153}, {"JACOBINC", -154}, {"JACOBISC", -155},
    {"JACOBINS", -156}, {"JACOBIDS", -157}, {"JACOBICS", -158},
};
const std::map<std::string, int16_t> tcodes = {
    {"THETA1", -161}, {"THETA2", -162}, {"THETA3", -163}, {"THETA4", -164},
    {"THETAS", -165}, {"THETAC", -166}, {"THETAD", -167}, {"THETAN", -168},
};

// Bulirsch's transformation stops when the means agree to sqrt(MACHEPS),
// which leaves the mean c with about MACHEPS, and the phase u c with the
// rounding of u (the tolerance 0.003 of the method as published left 6e-7 in
// c and 4.4e-6 in sn at u = 20, m = 0.999). The worst are the ratios with sn
// or cn below near their zeros, where the rounding of the phase is a large
// part of a small denominator (cs at u = -12.5, m = 1e-9: 48 eps). The nome of
// the theta functions comes from K and K' by cel, now to rounding. The
// figures are measured here.
TEST_F(JacobiTest, AgainstMpmath) {
    const auto rows = readrefs("jacobi_ref.txt");
    for (const auto &[name, code] : jcodes) {
        const int16_t c = code;
        // relative to the larger of the value and 1 (near their zeros and
        // poles, the error of sn, cn and dn scaled by the value)
        const bool plain = name == "JACOBISN" || name == "JACOBICN" || name == "JACOBIDN" || name == "JACOBIAM" ||
                           name == "JACOBICD" || name == "JACOBIND";
        checkrows(rows, name, [c](const argv &a) { return jacobielf(a[0], a[1], c); }, (plain ? 17 : 48) * EPS, 1);
    }
    for (const auto &[name, code] : tcodes) {
        const int16_t c = code;
        checkrows(rows, name, [c](const argv &a) { return theta(a[0], a[1], c); }, 3 * EPS, 1);
    }
}

// sn^2 + cn^2 = 1 and dn^2 + m sn^2 = 1 over a grid of u and m; the Neville
// quotients are sn, cn and dn; Jacobi's identity theta3^4 = theta2^4 +
// theta4^4 at 0.
TEST_F(JacobiTest, Identities) {
    double w1 = 0, w2 = 0, wn = 0, wj = 0;
    for (double m = 0.05; m < 1; m += 0.05) {
        for (double u = -15; u <= 15; u += 0.37) {
            const double sn = jacobielf(u, m, -39), cn = jacobielf(u, m, -40), dn = jacobielf(u, m, -41);
            w1 = std::max(w1, std::fabs(sn * sn + cn * cn - 1));
            w2 = std::max(w2, std::fabs(dn * dn + m * sn * sn - 1));
            const double tn = theta(u, m, -168);
            wn = std::max({wn, std::fabs(theta(u, m, -165) / tn - sn), std::fabs(theta(u, m, -166) / tn - cn),
                           std::fabs(theta(u, m, -167) / tn - dn)});
        }
        const double t2 = theta(0, m, -162), t3 = theta(0, m, -163), t4 = theta(0, m, -164);
        wj = std::max(wj, std::fabs((t2 * t2 * t2 * t2 + t4 * t4 * t4 * t4) / (t3 * t3 * t3 * t3) - 1));
    }
    std::printf("sn^2+cn^2-1: %.3g, dn^2+m sn^2-1: %.3g, Neville quotients: %.3g, theta3^4 identity: %.3g\n", w1,
                w2, wn, wj);
    EXPECT_LT(w1, 4 * EPS);
    EXPECT_LT(w2, 4 * EPS);
    EXPECT_LT(wn, 16 * EPS);
    EXPECT_LT(wj, 8 * EPS);
    // at m = 1/2, q = e^-pi: theta3(0)^2 = 2K/pi and theta2(0) = theta4(0)
    const double t3 = theta(0, 0.5, -163);
    EXPECT_NEAR(t3 * t3, 2 * ellrf(0, 0.5, 1) / PI, 4 * EPS);
    EXPECT_NEAR(theta(0, 0.5, -162), theta(0, 0.5, -164), 1e-15);
    EXPECT_EQ(theta(0, 0.3, -161), 0);
}

TEST_F(JacobiTest, ClosedFormsAndEdges) {
    struct tcase {
        const char *id;
        double u, m;
        int16_t code;
        double want;
        const char *warn;
    };
    const double u = 0.83;
    const tcase cases[] = {
        {"am-m0", u, 0, -55, u, nullptr},
        {"am-m1", u, 1, -55, 2 * std::atan(std::exp(u)) - PI / 2, nullptr},
        {"sn-m1", u, 1, -39, std::tanh(u), nullptr},
        {"cn-m1", u, 1, -40, 1 / std::cosh(u), nullptr},
        {"ns-m1", u, 1, -156, std::cosh(u) / std::sinh(u), nullptr},
        {"cd-m1", u, 1, -150, 1, nullptr},
        {"dn-m0", u, 0, -41, 1, nullptr},
        {"sc-m0", u, 0, -155, std::tan(u), nullptr},
        {"cs-m0", u, 0, -158, 1 / std::tan(u), nullptr},
        {"sn-m-out", 1, 1.5, -39, 0, "JACOBIELF"},
        {"sn-m-neg", 1, -0.1, -39, 0, "JACOBIELF"},
        {"unknown-code", 1, 0.5, -42, 0, nullptr},
        // tiny u: the transformation's quotients once overflowed here
        {"cn-tiny", 1e-200, 0.5, -40, 1, nullptr},
        {"sn-tiny", 1e-200, 0.5, -39, 1e-200, nullptr},
        {"ns-tiny", 1e-200, 0.5, -156, 1e200, nullptr},
        {"theta1-m-out", 1, 1.2, -161, 0, "THETA"},
        {"theta-m0", u, 0, -163, 1, nullptr},
        {"thetas-m0", u, 0, -165, std::sin(u), nullptr},
        {"thetac-m0", u, 0, -166, std::cos(u), nullptr},
        {"thetan-m1", u, 1, -168, std::cosh(u), nullptr},
        {"thetas-m1", u, 1, -165, std::sinh(u), nullptr},
        {"theta3-m1", u, 1, -163, 0, "THETA"},
        {"theta-unknown", u, 0.5, -169, 0, nullptr},
    };
    for (const tcase &c : cases) {
        SCOPED_TRACE(c.id);
        double got = 0;
        const std::string out = printed([&] { got = c.code < -160 ? theta(c.u, c.m, c.code) : jacobielf(c.u, c.m, c.code); });
        EXPECT_NEAR(got, c.want, 4 * EPS * std::fabs(c.want));
        EXPECT_EQ(out, c.warn ? rangewarning(c.warn) : "");
    }
    // the amplitude grows through every half period
    EXPECT_GT(jacobielf(20, 0.999, -55), PI);
    double prev = -1e9;
    for (double v = -30; v <= 30; v += 0.01) {
        const double am = jacobielf(v, 0.999999, -55);
        ASSERT_GT(am, prev) << v;
        prev = am;
    }
    // a zero denominator is a division by zero, repaired by the dispatch
    double got = 0;
    EXPECT_EQ(printed([&] { got = asbuiltin([] { return jacobielf(0, 0.5, -156); }); }),
              "\nFloating Point Error: Divide by Zero\n");
    EXPECT_EQ(got, DBL_MAX);
}

}  // namespace
