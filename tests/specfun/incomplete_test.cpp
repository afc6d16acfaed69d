// The incomplete beta and gamma functions, BETA, JBETA and JGAMMA: edges,
// messages, and the arguments that used to fail (large a in IGAMMA, x <= 0 in
// JBETA and JGAMMA).
#include <gtest/gtest.h>

#include <cmath>

#include "refblocks.h"
#include "specfun/incomplete.h"
#include "specfun/sfcommon.h"
#include "testenv.h"

using namespace tavo;
using tavotest::abandons;
using tavotest::expectcalls;
using tavotest::printed;
using tavotest::rangewarning;

namespace {

class IncompleteTest : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

TEST_F(IncompleteTest, RefusedArguments) {
    expectcalls({
        {"ibeta x > 1", [] { return ibeta(1.5, 2, 2); }, 0, rangewarning("IBETA")},
        {"ibeta x < 0", [] { return ibeta(-0.1, 2, 2); }, 0, rangewarning("IBETA")},
        {"ibeta a = 0 (x alone)", [] { return ibeta(0.5, 0, 1); }, 0, rangewarning("IBETA")},
        {"beta a = 0", [] { return beta(0, 1); }, MAXPOS, rangewarning("BETA")},
        {"igamma x < 0", [] { return igamma(2, -1); }, 0, rangewarning("IGAMMA")},
        {"igamma a = 0", [] { return igamma(0, 1); }, 0, rangewarning("IGAMMA")},
        {"jbeta a = 0", [] { return jbeta(0.5, 0, 2); }, MAXPOS, rangewarning("JBETA")},
        {"jbeta x < 0", [] { return jbeta(-0.5, 2, 2); }, 0, rangewarning("JBETA")},
        {"jbeta x = 0", [] { return jbeta(0, 2, 2); }, 0, rangewarning("JBETA")},
        {"jbeta x > 1", [] { return jbeta(1.5, 2, 2); }, 0, rangewarning("JBETA")},
        {"jgamma a < 0", [] { return jgamma(1, -1); }, MAXPOS, rangewarning("JGAMMA")},
        {"jgamma x < 0", [] { return jgamma(-3, 2); }, 0, rangewarning("JGAMMA")},
        {"jgamma x = 0", [] { return jgamma(0, 2); }, 0, rangewarning("JGAMMA")},
    });
}

TEST_F(IncompleteTest, BetaValuesAndTheContinuedFractionLimit) {
    // loggamma's 2e-11 below 7 carries over
    EXPECT_NEAR(ibeta(0.5, 2, 2), 0.5, 1e-10);
    EXPECT_EQ(ibeta(0, 3, 4), 0.0);
    EXPECT_EQ(ibeta(1, 3, 4), 1.0);
    // symmetry I_x(a, b) = 1 - I_(1-x)(b, a) across the switch of the fraction
    for (double x : {0.2, 0.45, 0.7})
        EXPECT_NEAR(ibeta(x, 2.5, 4), 1 - ibeta(1 - x, 4, 2.5), 1e-12);
    EXPECT_NEAR(beta(1, 1), 1.0, 1e-10);
    EXPECT_NEAR(beta(0.5, 0.5), M_PI, 1e-10);
    // large a and b near the mean: once abandoned, now finished (the
    // distribution is symmetric about 1/2 for a = b)
    EXPECT_NEAR(ibeta(0.5, 1e5, 1e5), 0.5, 1e-13);
    EXPECT_NEAR(ibeta(0.5, 1e9, 1e9), 0.5, 1e-15);
    // a far above b (1e12 and 5), x three standard deviations below the
    // mean: the fraction settles in neither its 100 rounds nor the 10^4 more,
    // and the expansion needs both large
    EXPECT_EQ(abandons([] { ibeta(0.9999999999882918, 1e12, 5); }),
              "##Error: IBETA: a or b too big, or itmax too small\n");
}

// Both shapes tiny: the prefactor from the logarithms of gamma lost itself
// below the doubles (IBETA(0.5, 1E-200, 1E-200) gave 0, IBETA(0.5, 2E-308,
// 2E-308) 1). References: mpmath, 50 digits.
TEST_F(IncompleteTest, TinyShapes) {
    struct row {
        double x, a, b, want;
    };
    const row rows[] = {
        {0.5, 1e-200, 1e-200, 0.5},
        {0.5, 2e-308, 2e-308, 0.5},
        {0.3, 1e-20, 3e-20, 0.75000000000000002821},
        {1e-300, 1e-16, 1e-16, 0.49999999999996546122},
        {0.999999, 1e-15, 1e-14, 0.90909090909092164394},
        {0.2, 1e-14, 1e-200, 9.9999999999998612034e-187},
        {0.9, 5e-14, 4e-14, 0.44444444444449326387},
    };
    for (const row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << " " << r.a << " " << r.b);
        EXPECT_EQ(printed([&] { EXPECT_NEAR(ibeta(r.x, r.a, r.b), r.want, 4 * MACHEPS * r.want); }), "");
    }
}

TEST_F(IncompleteTest, GammaBranchesAndLargeShapes) {
    for (double x : {0.1, 1.9, 2.0, 7.0}) EXPECT_NEAR(igamma(1, x), 1 - std::exp(-x), 3e-7 * (1 - std::exp(-x)));
    EXPECT_EQ(igamma(3, 0), 0.0);
    // x = a + 1 takes the continued fraction: Q(1, 2) = e^-2
    EXPECT_NEAR(1 - igamma(1, 2), std::exp(-2.0), 1e-7 * std::exp(-2.0));
    // large a near its mean: about 1/2, without a warning (the iterations used
    // to stop at their limits and give 0 or 1 with a warning)
    struct {
        const char *id;
        double a, x, want;
    } big[] = {{"1e4", 1e4, 10001, 0.50531893196221855},
               {"1e5", 1e5, 1e5, 0.50042052211036514},
               {"1e9 series", 1e9, 1e9 - 1, 0.4999915895582568},
               {"1e9 fraction", 1e9, 1e9 + 1, 0.5000168208834707},
               {"1e15", 1e15, 1e15, 0.50000000420522113}};
    for (auto &c : big) {
        SCOPED_TRACE(c.id);
        double r = 0;
        EXPECT_EQ(printed([&] { r = igamma(c.a, c.x); }), "");
        EXPECT_NEAR(r, c.want, 1e-12);
    }
}

TEST_F(IncompleteTest, DerivativeIntegrals) {
    // the integral of ln t over (0, 1]
    EXPECT_NEAR(jbeta(1, 1, 1), -1, 1e-6);
    // the integral of e^-t ln t over (0, infinity) is -gamma
    EXPECT_NEAR(jgamma(50, 1), -0.5772156649015329, 1e-7);
    // up to 2e-16 no piece is integrated: 0, and no note
    double r = 1;
    EXPECT_EQ(printed([&] { r = jbeta(1e-17, 2, 2); }), "");
    EXPECT_EQ(r, 0.0);
    // Simpson's rule on [0.5, 1] of ln t: t ln t - t
    EXPECT_NEAR(qsimp(1, 1, 0.5, 1, 1), -0.5 + 0.5 * std::log(2.0), 1e-9);
    // the midpoint rule's first stages: one point, then trisection
    EXPECT_EQ(Midpnt(1, 0, 1, 3, 0, 1, 2), 2 * JGammafunc(2, 1));
    double s2 = Midpnt(1, 0, 1, 3, 0, 2, 2);
    EXPECT_DOUBLE_EQ(s2, (2 * (JGammafunc(1 + 1.0 / 3, 1) + JGammafunc(3 - 1.0 / 3, 1))) / 3);
}

// Shapes from 100 to 300, where t^(a-1) alone leaves the doubles inside the
// range: against mpmath's quadrature (data/endsref.txt, block jgamma_large,
// made by data/mkends.py); a value beyond the doubles is MAXPOS after the
// overflow report. JGAMMA(300, 140) and JGAMMA(150, 150) were 0 after a
// "Zero Divide by Zero".
TEST_F(IncompleteTest, JgammaOfLargeShapes) {
    static const tavotest::refblocks refs("specfun/data/endsref.txt");
    tavotest::worstcase w;
    for (const tavotest::refrow &r : refs["jgamma_large"]) {
        SCOPED_TRACE(testing::Message() << "JGAMMA(" << r.args[0] << ", " << r.args[1] << ")");
        double v = 0;
        const std::string out = printed([&] { v = jgamma(r.args[0], r.args[1]); });
        EXPECT_EQ(out.find("Zero Divide"), std::string::npos) << out;
        if (std::isinf(r.vals[0])) {
            EXPECT_EQ(v, std::copysign(MAXPOS, r.vals[0]));
            EXPECT_NE(out.find("Floating Point Error: Overflow"), std::string::npos) << out;
        } else {
            // below x = 1 the piece next to x, where t^(a-1) rises
            // steeply, keeps the seven stages' 1e-6; a = 1 its 1e-8
            const double tol = r.args[0] <= 1 ? 1e-6 : r.args[1] < 100 ? 1e-8 : 1e-9;
            w.add(r.args, v, r.vals[0], tol, 0);
        }
    }
    w.check("jgamma_large");
}

TEST_F(IncompleteTest, AccuracyNotesShowWhateverWarnsw) {
    tavotest::run("WARNSW = 0");
    EXPECT_EQ(printed([] { jgamma(0.3, 0.5); }),
              "Numerical integral failed to reach specified accuracy for subdivision near 3^-7\n");
    EXPECT_EQ(printed([] { igamma(-1, 1); }), "");
}

}  // namespace
