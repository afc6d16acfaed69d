// Elliptic integrals against mpmath (data/elliptic_ref.txt), Legendre's
// relation, the argument checks, and the amplitudes beyond pi/2.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <numbers>

#include "combellref.h"
#include "specfun/elliptic.h"
#include "testenv.h"

using namespace tavo;
using namespace combell;

namespace {

class EllipticTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

using argv = std::vector<double>;
constexpr double EPS = DBL_EPSILON;
constexpr double PI = std::numbers::pi;

TEST_F(EllipticTest, AgainstMpmath) {
    const auto rows = readrefs("elliptic_ref.txt");
    // Bulirsch's cel and el2 stop their Gauss transformations when the means
    // agree to sqrt(MACHEPS), which leaves about MACHEPS (the tolerances 0.003
    // and 0.0003 of the method as published left up to 5.7e-6). Where the
    // value is a small difference of the method's terms the error is measured
    // against their size: CEL3's principal values for p < 0 near m = 0
    // (5e-9 at m = 1e-8, from terms near K), EL2 with a = 0 for small x (the
    // sin^2 part, x^3/3 from terms near x), against max(|a|, |b|) atan x.
    checkrows(rows, "CEL1", [](const argv &a) { return cel1(a[0]); }, 1 * EPS);
    checkrows(rows, "CEL2", [](const argv &a) { return cel2(a[0]); }, 2 * EPS);
    checkrows(rows, "CEL3", [](const argv &a) { return cel3(a[0], a[1]); }, 3 * EPS, 1);
    checkrows(rows, "CEL", [](const argv &a) { return cel(a[0], a[1], a[2], a[3]); }, 12 * EPS);
    checkrows(rows, "EL2", [](const argv &a) { return el2(a[0], a[1], a[2], a[3]); }, 4 * EPS,
              [](const argv &a) { return std::max(std::fabs(a[2]), std::fabs(a[3])) * std::atan(a[0]); });
    checkrows(rows, "LE1", [](const argv &a) { return le1(a[0], a[1]); }, 2 * EPS);
    checkrows(rows, "LE2", [](const argv &a) { return le2(a[0], a[1]); }, 16 * EPS);
    checkrows(rows, "EL3", [](const argv &a) { return el3(a[0], a[1], a[2]); }, 64 * EPS);
    checkrows(rows, "LE3", [](const argv &a) { return le3(a[0], a[1], a[2]); }, 64 * EPS);
    checkrows(rows, "JZETA", [](const argv &a) { return jzeta(a[0], a[1], a[2]); }, 64 * EPS, 1e-3);
    checkrows(rows, "HLAMBDA0", [](const argv &a) { return hlambda0(a[0], a[1]); }, 64 * EPS);
    checkrows(rows, "RC", [](const argv &a) { return ellrc(a[0], a[1]); }, 16 * EPS);
    checkrows(rows, "RF", [](const argv &a) { return ellrf(a[0], a[1], a[2]); }, 16 * EPS);
    checkrows(rows, "RD", [](const argv &a) { return ellrd(a[0], a[1], a[2]); }, 16 * EPS);
    checkrows(rows, "RJ", [](const argv &a) { return ellrj(a[0], a[1], a[2], a[3]); }, 16 * EPS);
}

// E K' + E' K - K K' = pi/2, from the complete integrals of both families.
TEST_F(EllipticTest, LegendreRelation) {
    double worstcel = 0, worstcarlson = 0;
    for (double m = 0.01; m < 1; m += 0.01) {
        const double k = cel1(m), e = cel2(m), kp = cel1(1 - m), ep = cel2(1 - m);
        worstcel = std::max(worstcel, std::fabs((e * kp + ep * k - k * kp) / (PI / 2) - 1));
        const double ck = ellrf(0, 1 - m, 1), ce = ck - m / 3 * ellrd(0, 1 - m, 1);
        const double ckp = ellrf(0, m, 1), cep = ckp - (1 - m) / 3 * ellrd(0, m, 1);
        worstcarlson = std::max(worstcarlson, std::fabs((ce * ckp + cep * ck - ck * ckp) / (PI / 2) - 1));
    }
    std::printf("Legendre's relation: worst %.3g (CEL1, CEL2), %.3g (RF, RD)\n", worstcel, worstcarlson);
    EXPECT_LE(worstcel, 4 * EPS);
    EXPECT_LT(worstcarlson, 16 * EPS);
}

// The Legendre forms take every real amplitude: F(phi + j pi) = F(phi) + 2jK,
// odd in phi (formerly F(phi - pi) or a warning beyond pi/2); q = 1 is m = 0,
// where F(phi) = E(phi) = phi.
TEST_F(EllipticTest, AmplitudesBeyondAQuarterPeriod) {
    const double q = 0.7, bigk = ellrf(0, q, 1);
    for (double phi : {0.3, 1.2, 1.5707963267948966}) {
        SCOPED_TRACE(phi);
        for (int j : {-3, -1, 1, 2}) {
            // el2 against Carlson's K
            EXPECT_NEAR(le1(phi + j * PI, q), le1(phi, q) + 2 * j * bigk, 4 * EPS * bigk * (1 + std::abs(j)));
            EXPECT_NEAR(le3(phi + j * PI, 0.3, 0.5), le3(phi, 0.3, 0.5) + 2 * j * le3(PI / 2, 0.3, 0.5),
                        1e-14 * (1 + std::abs(j)));
            EXPECT_NEAR(hlambda0(0.7, phi + j * PI), hlambda0(0.7, phi) + 2 * j, 1e-14 * (1 + std::abs(j)));
            EXPECT_NEAR(jzeta(phi + j * PI, 0.6, 1), jzeta(phi, 0.6, 1), 1e-14);
        }
        EXPECT_EQ(le1(-phi, q), -le1(phi, q));
        EXPECT_EQ(le2(-phi, q), -le2(phi, q));
        EXPECT_NEAR(le1(phi, 1), phi, 2 * EPS * phi);
        EXPECT_NEAR(le2(phi, 1), phi, 2 * EPS * phi);
    }
    // the complete value of leB and leD: the cos^2 and sin^2 parts of K
    EXPECT_NEAR(leB(PI / 2, q) + leD(PI / 2, q), bigk, 4 * EPS * bigk);
    EXPECT_NEAR(leB(-2.5, q) + leD(-2.5, q), le1(-2.5, q), 4 * EPS * bigk);
    EXPECT_NEAR(leB(-2.5, 1) + leD(-2.5, 1), -2.5, 4 * EPS);
    // the two formulas of the zeta function agree everywhere
    for (double phi : {0.8, 2.0, -4.0, 30.0}) EXPECT_NEAR(jzeta(phi, 0.6, 0), jzeta(phi, 0.6, 1), 1e-15);
    EXPECT_NEAR(hlambda0(0.7, PI / 2), 1, 2 * EPS);
}

TEST_F(EllipticTest, ValuesAndChecksAtTheEdges) {
    struct tcase {
        const char *id;
        std::function<double()> f;
        double want, tol;
        const char *warn;
    };
    const tcase cases[] = {
        {"cel1-0", [] { return cel1(0); }, PI / 2, 0, nullptr},
        {"cel1-1", [] { return cel1(1); }, 0, 0, "CEL"},
        {"cel1-neg", [] { return cel1(-0.1); }, 0, 0, "CEL"},
        {"cel2-0", [] { return cel2(0); }, PI / 2, 0, nullptr},
        {"cel2-1", [] { return cel2(1); }, 0, 0, "CEL"},
        {"cel-q>1", [] { return cel(1.5, 1, 1, 1); }, 0, 0, "CEL"},
        {"el2-x0", [] { return el2(0, 0.5, 1, 1); }, 0, 0, nullptr},
        {"el2-pi/4", [] { return el2(1, 0.5, 1, 1); }, 0.82601787624924519, 2 * EPS, nullptr},
        // at m = 0 the first transformation takes pi/4 to exactly pi/2, whose
        // cotangent is 0 (once replaced by 3e-6, which cost 5.7e-6):
        // a pi/4 + (b - a)(pi/8 - 1/4)
        {"el2-pi/4-m0", [] { return el2(1, 0, 0.2, -1.5); }, -0.085508806208341386, 0.5 * EPS, nullptr},
        {"el2-pi/4-m0-F", [] { return el2(1, 0, 1, 1); }, PI / 4, EPS, nullptr},
        {"el2-x<0", [] { return el2(-1, 0.5, 1, 1); }, 0, 0, "EL2"},
        {"el2-m1", [] { return el2(1, 1, 1, 1); }, 0, 0, "EL2"},
        {"el2-m<0", [] { return el2(1, -0.5, 1, 1); }, 0, 0, "EL2"},
        {"le1-q1", [] { return le1(0.8, 1); }, 0.8, 2 * EPS, nullptr},
        {"le1-q0", [] { return le1(0.8, 0); }, 0, 0, "LE1"},
        {"le2-q>1", [] { return le2(0.8, 1.5); }, 0, 0, "LE2"},
        {"leb-q0", [] { return leB(0.8, 0); }, 0, 0, "LEB"},
        {"led-q<0", [] { return leD(0.8, -1); }, 0, 0, "LED"},
        // reduced by the library's exactly reduced sine and cosine (mpmath's
        // ellipf(1e17, 0.5)); it gave 0 after the TLOSS report of tan
        {"le1-huge-phi", [] { return le1(1e17, 0.5); }, 1.1803405990160962e17, 120, nullptr},
        {"jzeta-k>1", [] { return jzeta(0.8, 1.2, 0); }, 0, 0, "JZETA"},
        {"jzeta-k0", [] { return jzeta(0.8, 0, 0); }, 0, 0, nullptr},
        {"rc-0-1", [] { return ellrc(0, 1); }, PI / 2, 2 * EPS, nullptr},
        {"rc-y0", [] { return ellrc(1, 0); }, 0, 0, "RC"},
        {"rc-x<0", [] { return ellrc(-1, 1); }, 0, 0, "RC"},
        {"rf-neg", [] { return ellrf(-1, 1, 1); }, 0, 0, "RF"},
        {"rf-two-zeros", [] { return ellrf(0, 0, 1); }, 0, 0, "RF"},
        {"rf-huge", [] { return ellrf(1, 1, DBL_MAX / 2); }, 0, 0, "RF"},
        {"rd-z0", [] { return ellrd(1, 1, 0); }, 0, 0, "RD"},
        {"rd-x<0", [] { return ellrd(-1, 1, 1); }, 0, 0, "RD"},
        {"rj-p0", [] { return ellrj(1, 1, 1, 0); }, 0, 0, "RJ"},
        {"rj-p<0", [] { return ellrj(1, 1, 1, -1); }, 0, 0, "RJ"},
        {"rj-huge", [] { return ellrj(1, 1, 1, 1e120); }, 0, 0, "RJ"},
        // inner calls warn with their own names
        {"el3-p-neg", [] { return el3(1, 0.5, -3); }, 1.0, -1, "RJ"},
    };
    for (const tcase &c : cases) {
        SCOPED_TRACE(c.id);
        double got = 0;
        const std::string out = printed([&] { got = c.f(); });
        if (c.tol >= 0) {
            EXPECT_NEAR(got, c.want, c.tol);
        }
        if (c.warn) {
            EXPECT_EQ(out, rangewarning(c.warn));
        } else {
            EXPECT_EQ(out, "");
        }
    }
}

// The edges of the forms against mpmath (data/elledges_ref.txt, made by
// data/elledges_refs.py): CEL with p next to 0 (its terms scaled down by
// coefscale) and below -CELPSPLIT (divided by 1 - p first); EL2 on both
// sides of EL2XMAX; LE3 on both sides of the exchange of n for m/n (n s^2 =
// 16, |m| = n/16), with m far beyond n and n up to the largest double; EL3
// of p up to the largest double, x from 1E-160 to the largest. Where a, b
// and p < 0 make the value a small difference of its terms (CEL of a = b),
// the error is taken against their size, max(|a|, |b|) pi/2 / max(1, -p).
TEST_F(EllipticTest, EdgeFormsAgainstMpmath) {
    const auto rows = readrefs("elledges_ref.txt");
    checkrows(rows, "CEL", [](const argv &a) { return cel(a[0], a[1], a[2], a[3]); }, 12 * EPS,
              [](const argv &a) { return std::max(std::fabs(a[2]), std::fabs(a[3])) * (PI / 2) / std::max(1.0, -a[1]); });
    checkrows(rows, "EL2", [](const argv &a) { return el2(a[0], a[1], a[2], a[3]); }, 4 * EPS);
    checkrows(rows, "LE3", [](const argv &a) { return le3(a[0], a[1], a[2]); }, 16 * EPS);
    checkrows(rows, "EL3", [](const argv &a) { return el3(a[0], a[1], a[2]); }, 16 * EPS);
}

// CEL and EL2 are linear in a and b, and their coefficients near the end of
// the doubles are scaled by a power of 2 and the value scaled back: a and b
// times 2^k give the value times 2^k exactly, up to coefficients near
// 1.7E308, and a value beyond the doubles is infinite with its sign (the
// rows of elliptic_ref.txt and elledges_ref.txt).
TEST_F(EllipticTest, CoefficientsTimes2ToTheKGiveTheValueTimes2ToTheK) {
    const auto rows = readrefs("elledges_ref.txt");
    const auto base = readrefs("elliptic_ref.txt");
    int n = 0;
    for (const auto *table : {&rows, &base})
        for (const refrow &r : *table) {
            if (r.name != "CEL" && r.name != "EL2") continue;
            const bool iscel = r.name == "CEL";
            auto f = [&](double a, double b) { return iscel ? cel(r.args[0], r.args[1], a, b) : el2(r.args[0], r.args[1], a, b); };
            // from coefficients times 2^300: at p = -1.7E308, b/(1 - p) of
            // coefficients near 1 lies below the normal doubles
            const double a = r.args[2], b = r.args[3], v0 = f(std::ldexp(a, 300), std::ldexp(b, 300));
            const int top = std::ilogb(std::max(std::fabs(a), std::fabs(b)));
            const bool pfar = iscel && r.args[1] < -1e300;
            for (int k : {-900, -300, 0, 600, 900, 1023 - top}) {
                if (pfar && k <= 0) continue;
                SCOPED_TRACE(testing::Message() << r.text << ", 2^" << k);
                const double want = std::ldexp(v0, k - 300);
                if (std::fabs(want) < DBL_MIN) continue;  // the value's last bits below the normal doubles
                ++n;
                EXPECT_EQ(f(std::ldexp(a, k), std::ldexp(b, k)), want);
            }
        }
    EXPECT_GT(n, 500);
}

}  // namespace
