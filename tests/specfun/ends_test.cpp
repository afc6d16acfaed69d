// The special functions at the ends of their range, against the mpmath
// tables of data/endsref.txt (made by data/mkends.py): the Airy functions far
// left, where the phase 2/3 |x|^1.5 runs beyond 1e30, the signs of the
// Bernoulli numbers beyond the doubles, and Tricomi's U with large
// parameters. Each check prints its worst case.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "refblocks.h"
#include "core/fptrap.h"
#include "core/maxpos.h"
#include "specfun/airy.h"
#include "specfun/besselik.h"
#include "specfun/combinat.h"
#include "specfun/elliptic.h"
#include "specfun/incomplete.h"
#include "specfun/kelvin.h"
#include "specfun/pochchu.h"
#include "specfun/spherical.h"
#include "specfun/zeta.h"
#include "testenv.h"

using namespace tavo;
using tavotest::printed;
using tavotest::worstcase;

namespace {

const tavotest::refblocks &refs() {
    static const tavotest::refblocks r("specfun/data/endsref.txt");
    return r;
}

class EndsTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

// Ai, Bi, Ai', Bi' from -1e3 to -1e20: within 1e-13 of their modulus, and
// the error of the phase c in double-double (c 2^-103) times the modulus
// beyond (-1e13: 3e-13 relative; -1e20: 5e-3 of the modulus). Before, the
// phase's low part was taken to first order and the values left the
// modulus from -1e9 on (AIRY(-1E13) gave -0.5386 for -2.264e-4).
TEST_F(EndsTest, AiryFarLeft) {
    worstcase w[4];
    const char *names[4] = {"AIRY", "BAIRY", "AIRYD", "BAIRYD"};
    for (const tavotest::refrow &r : refs()["airy_far"]) {
        const double x = r.args[0], m = r.vals[4], n = r.vals[5], c = r.vals[6];
        const double got[4] = {airy(x), bairy(x), airyderiv(x, 0), airyderiv(x, 1)};
        for (int k = 0; k < 4; ++k) {
            const double mod = k < 2 ? m : n;
            w[k].add(r.args, got[k], r.vals[k], 0, mod * (1e-13 + c * 0x1p-103));
        }
    }
    for (int k = 0; k < 4; ++k) w[k].check(names[k]);
}

// Where the phase is not known to a radian (x below -9.7e20) the value has
// no digit: a loss of significance is reported and 0 given, as SIN does
// beyond 2^53 (AIRY(-1E200) gave -4.8e232 for a value of size 5.6e-51).
TEST_F(EndsTest, AiryPhaseLost) {
    struct {
        const char *name;
        double (*f)(double);
    } cases[] = {
        {"AIRY", [](double x) { return airy(x); }},
        {"BAIRY", [](double x) { return bairy(x); }},
        {"AIRYD", [](double x) { return airyderiv(x, 0); }},
        {"BAIRYD", [](double x) { return airyderiv(x, 1); }},
    };
    for (const auto &c : cases) {
        for (double x : {-1e21, -1e200, -1e300, -1.7976931348623157e308}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(x));
            double v = 1;
            nflterrs = 100;  // the reports shown
            matherrs = 0;
            const std::string out = printed([&] { v = c.f(x); });
            EXPECT_EQ(v, 0.0);
            EXPECT_NE(out.find(std::string("loss of significance in ") + c.name), std::string::npos) << out;
        }
    }
}

// B_n beyond n = 1000 overflows with its sign: negative for n a multiple of
// 4 (BERNUM(1004) gave +MAXPOS); odd n give 0.
TEST_F(EndsTest, BernumBeyondTheDoublesKeepsItsSign) {
    for (const tavotest::refrow &r : refs()["bernum_sign"]) {
        SCOPED_TRACE(r.args[0]);
        EXPECT_EQ(bernum(r.args[0]), r.vals[0] * HUGE_VAL);
    }
    EXPECT_EQ(bernum(1003), 0.0);
}

// U(a, b, x) with a and 1 + a - b positive and b down to -300: within
// 1e-12 (CHU(0.5, -250, 2) gave 4.9e-4 for 0.0629, its integral's spike at
// t = 0 missed).
TEST_F(EndsTest, KummerUOfLargeParameters) {
    tavotest::against(
        refs()["chu_large"], "CHU large b", [](const std::vector<double> &a) { return chu(a[0], a[1], a[2]); },
        1e-12, 0);
}

// U(a, b, x) with a and 1 + a - b negative below x = b (b of the form with
// the larger a), -600 <= a <= -5 and |b| to 300 (data/chubelow.txt, made by
// data/mkchubelow.py): within 1e-10 relative (3.9e-11 measured at x =
// 0.014; from x = 0.05 on 6.9e-12, near x = 0.8 b, where the recurrence in b
// carries its starting values' 1e-14 some 500 times over), and beyond the
// doubles MAXPOS with the sign after the overflow report. The ascending
// series took them: CHU(-115.656, 79.218, 8.779) warned "CHU: no
// convergence" and gave 0 for 1.086e240; Luke's approximation took
// CHU(-0.182, 39.77, 4.937), -1.08e16 for -7.70e18.
TEST_F(EndsTest, KummerUBelowXEqualsB) {
    static const tavotest::refblocks below("specfun/data/chubelow.txt");
    tavotest::against(
        below["chu_below"], "CHU below x = b", [](const std::vector<double> &a) { return chu(a[0], a[1], a[2]); },
        1e-10, 0);
    for (const tavotest::refrow &r : below["chu_below_far"]) {
        SCOPED_TRACE(testing::Message() << "CHU(" << r.args[0] << ", " << r.args[1] << ", " << r.args[2] << ")");
        double v = 0;
        overflct = 0;  // each value its own statement, its own report
        const std::string out = printed([&] { v = chu(r.args[0], r.args[1], r.args[2]); });
        EXPECT_EQ(v, r.vals[0] * MAXPOSV);
        EXPECT_NE(out.find("Overflow"), std::string::npos) << out;
    }
}

// B(a, b) with the larger argument from 100 to 1e18: within 4 eps (10 +
// |ln B|) relative, the rounding of its logarithm carried through the
// exponential (the logarithms of the gamma functions cancelled: BETA(0.5,
// 1E18) gave 1 for 1.77e-9, BETA(0.5, 1E15) was 101 % off).
TEST_F(EndsTest, BetaOfALargeArgument) {
    worstcase w;
    for (const tavotest::refrow &r : refs()["beta_large"]) {
        if (!(r.vals[0] > 1e-300)) continue;  // values within the doubles
        const double v = beta(r.args[0], r.args[1]);
        w.add(r.args, v, r.vals[0], 4 * 2.22e-16 * (10 + std::fabs(std::log(r.vals[0]))), 0);
    }
    w.check("BETA");
}

// LE1, LE2 and LE3 of amplitudes from 2^53 to 1e300: within 1e-15 relative
// (they gave 0 after the TLOSS report of the sine or tangent: LE1(1E16,
// 0.5) for 1.18e16).
TEST_F(EndsTest, AmplitudesBeyond2To53) {
    worstcase w[3];
    for (const tavotest::refrow &r : refs()["le_large"]) {
        const double phi = r.args[0], m = r.args[1], n = r.args[2];
        std::string out = printed([&] {
            w[0].add(r.args, le1(phi, 1 - m), r.vals[0], 1e-15, 0);
            w[1].add(r.args, le2(phi, 1 - m), r.vals[1], 1e-15, 0);
            w[2].add(r.args, le3(phi, m, n), r.vals[2], 1e-15, 0);
        });
        EXPECT_EQ(out, "");
    }
    w[0].check("LE1");
    w[1].check("LE2");
    w[2].check("LE3");
}

// LE1, LE2 and JZETA of amplitudes from 1e6 to 2^53 (block amp_mid): the
// reduction by multiples of pi took the stored pi of 20 digits, 3.7e-20
// off, and carried 1.2e-20 phi into the reduced amplitude (JZETA(1E15, 0.5)
// was 1.2e-5 off, and up to 7.6e-4 elsewhere). F and E within 1e-15
// relative, Z within 4 eps of the scale |Z| + m.
TEST_F(EndsTest, AmplitudesBelow2To53) {
    worstcase w[3];
    for (const tavotest::refrow &r : refs()["amp_mid"]) {
        const double phi = r.args[0], m = r.args[1];
        w[0].add(r.args, le1(phi, 1 - m), r.vals[0], 1e-15, 0);
        w[1].add(r.args, le2(phi, 1 - m), r.vals[1], 1e-15, 0);
        w[2].add(r.args, jzeta(phi, std::sqrt(m), 0), r.vals[2], 4 * 0x1p-52, 4 * 0x1p-52 * m);
    }
    w[0].check("LE1");
    w[1].check("LE2");
    w[2].check("JZETA");
}

// ZETA, ETA and LAMBDA of s beyond 1.34e154 are 1 (they gave 0 after a 0/0
// report: the correction's factors overflowed to meet the underflowed
// powers).
TEST_F(EndsTest, ZetaOfLargeArguments) {
    for (double s : {60.0, 2e154, 1e300, 1.7976931348623157e308}) {
        SCOPED_TRACE(s);
        std::string out = printed([&] {
            EXPECT_EQ(rzeta(s), 1.0);
            EXPECT_EQ(eta(std::trunc(s)), 1.0);
            EXPECT_EQ(lambda(std::trunc(s)), 1.0);
        });
        EXPECT_EQ(out, "");
    }
}

// KEI(1E-15, 20) = 8.39e290, next to its pair's overflow (KER(1E-15, 20) =
// -6.4e322): within 1e-13 (both gave 0 after a 0/0 report).
TEST_F(EndsTest, KelvinNextToZero) {
    const double kei20 = 8.3917192635717924225e+290;
    EXPECT_NEAR(kelvin(1e-15, 20, -284), kei20, 1e-13 * kei20);
}

// besi's sequences whose top members lie next to or below the underflow
// bound: every member above 1e-290 within 2e-13 (the exponent of the
// series' start, about 300, carries its rounding), those below it 0 or
// nearly so and counted from the top (besi(1, 0, 1, 200) gave 200 zeros
// for I_0(1) = 1.266, besi(1, 0.5, 1, 149) was 1.1e-5 off).
TEST_F(EndsTest, BesiNextToTheUnderflow) {
    struct seq {
        double x, alpha;
        int16_t n;
    };
    worstcase w;
    for (const seq &q : {seq{1, 0, 200}, seq{1, 0.5, 149}, seq{10, 0.3, 300}, seq{0.01, 0, 80}}) {
        std::vector<double> y(size_t(q.n) + 1, -1.0);
        int16_t nz = -9;
        besi(q.x, q.alpha, 1, q.n, y.data(), &nz);
        ASSERT_GE(nz, 0);
        for (const tavotest::refrow &r : refs()["besi_seq"]) {
            if (r.args[0] != q.x || r.args[1] != q.alpha) continue;
            const int k = int(r.args[3]);
            SCOPED_TRACE(k);
            if (r.vals[0] > 1e-290) {
                EXPECT_LT(k, q.n - nz);
                w.add(r.args, y[size_t(k + 1)], r.vals[0], 2e-13, 0);
            } else {
                EXPECT_LE(std::fabs(y[size_t(k + 1)]), 1e-280);
            }
        }
    }
    w.check("besi");
}

// The spherical j_n and i_n of small x by the downward recurrence: within
// 1e-13 (spbjn(0.001, 40) gave NaN for 1.5475053200435517e-181: the
// members overflowed to inf/inf).
TEST_F(EndsTest, SphericalBesselSmallX) {
    worstcase j, i;
    for (const tavotest::refrow &r : refs()["spherical_small"]) {
        j.add(r.args, spbjn(r.args[0], r.args[1]), r.vals[0], 1e-13, 0);
        i.add(r.args, spbin(r.args[0], r.args[1]), r.vals[1], 1e-13, 0);
    }
    j.check("spbjn");
    i.check("spbin");
}

// r9knus sets its switch where K_(xnu+1) lies beyond the doubles, and
// beskes and besks then refuse the second member ("BESKES: argument out of
// range"; they gave inf).
TEST_F(EndsTest, R9knusOverflowSwitch) {
    double k0 = 0, k1 = 0;
    int16_t sw = -1;
    r9knus(0.9, 1e-300, &k0, &k1, &sw);
    EXPECT_EQ(sw, 1);
    EXPECT_TRUE(std::isfinite(k0));
    r9knus(0.9, 0.5, &k0, &k1, &sw);
    EXPECT_EQ(sw, 0);
    double bk[3] = {0, 0, 0};
    const std::string refusal = "##Error: BESKES: argument out of range\n";
    EXPECT_EQ(tavotest::abandons([&] { beskes(0.9, 1e-300, 2, bk); }), refusal);
    EXPECT_EQ(tavotest::abandons([&] { besks(0.9, 1e-300, 2, bk); }), refusal);
    // one member, or the order below: given
    EXPECT_EQ(printed([&] { beskes(0.9, 1e-300, 1, bk); }), "");
    EXPECT_TRUE(std::isfinite(bk[1]));
}

// EULPOL of degrees 26 to 171 for x in [-50, 50], next to 0, 1/2 and 1 and
// on each side of the real zeros: within 4 eps of the scale 4 n!/pi^(n+1) +
// |x|^n of the evaluation (the Fourier series and the shifts, or the
// expansion about 1/2; measured 3.3 eps). The difference of two Bernoulli
// polynomials used before cancelled: EULPOL(10, 120) gave -2.28E136 for
// 6.46E114 (its row in the overflow table's finite values).
TEST_F(EndsTest, EulerPolynomialsOfHighDegree) {
    worstcase w;
    for (const tavotest::refrow &r : refs()["eulpol_big"])
        w.add(r.args, eulpol(r.args[0], r.args[1]), r.vals[0], 0, 4 * 0x1p-52 * r.vals[1]);
    w.check("EULPOL n > 25");
}

// BERPOL of degrees 26 to 171 likewise, within 4 eps of the scale
// 2 n!/(2 pi)^n + |x|^n + n |x|^(n-1) (measured 3.0 eps). The sum over the
// coefficients before stopped at its first term beyond the doubles.
TEST_F(EndsTest, BernoulliPolynomialsOfHighDegree) {
    worstcase w;
    for (const tavotest::refrow &r : refs()["berpol_big"])
        w.add(r.args, berpol(r.args[0], r.args[1]), r.vals[0], 0, 4 * 0x1p-52 * r.vals[1]);
    w.check("BERPOL n > 25");
}

// EULPOL and BERPOL of degrees up to 25 far from 1/2 (|x| from 1e15 to
// 1e100, block polfar): within 4 eps relative, or MAXPOS with the sign
// beyond the doubles. The difference of the Bernoulli values in EULPOL
// cancelled its leading x^(n+1): EULPOL(1E20, 3) gave 0, EULPOL(1E15, 5)
// was 9.3% off, EULPOL(1E100, 5) gave 0 for a value beyond the doubles.
TEST_F(EndsTest, PolynomialsFarFromTheMiddle) {
    for (int c = 0; c < 2; ++c) {
        worstcase w;
        for (const tavotest::refrow &r : refs()["polfar"]) {
            const double got = c ? berpol(r.args[0], r.args[1]) : eulpol(r.args[0], r.args[1]), want = r.vals[c];
            if (std::isinf(want))
                EXPECT_EQ(got, std::copysign(MAXPOSV, want)) << r.args[0] << ", " << r.args[1];
            else
                w.add(r.args, got, want, 4 * 0x1p-52, 0);
        }
        w.check(c ? "BERPOL far out" : "EULPOL far out");
    }
}

}  // namespace
