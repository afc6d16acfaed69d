// LINREG of 40000 rows, through the language (its working is printed for
// every row, so the case runs here rather than as a do-file): the
// response y_i = 2 + 3 i + e_i, i = 1 .. 40000, with e the pattern 1, -1,
// -1, 1 repeated, which sums to 0 and is orthogonal to i over every block
// of four. So the fit is b = (2, 3) with residuals e: SSE = 40000, MSE =
// 40000/39998, and with Sxx = N (N^2 - 1)/12 the slope's variance is
// MSE/Sxx, the intercept's MSE (1/N + xbar^2/Sxx), SSR = 9 Sxx.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "testenv.h"

namespace {

class Sizes40000 : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

// How often text holds what.
size_t count(const std::string &text, const std::string &what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

TEST_F(Sizes40000, LinregOf40000Rows) {
    const std::string out = tavotest::run(
        "RESIDSW = 1\n"
        "R = LIST(1:40000)\n"
        "FUNCTION EP(K) = 1 - 2*(MOD(K, 4) = 2) - 2*(MOD(K, 4) = 3)\n"
        "E = MAPPLY(EP, R)\n"
        "T = LINREG(2 + 3*R + E, R, SHAPE(1, 1, LIST(1)))\n"
        "D = RESID - E\n");
    const double N = 40000, sxx = N * (N * N - 1) / 12, mse = N / (N - 2), xbar = (N + 1) / 2;
    const auto t = tavotest::rowsof("T");
    ASSERT_EQ(t.size(), 2u) << out.substr(0, 2000);
    EXPECT_NEAR(t[0][0], 2, 1e-9);
    EXPECT_NEAR(t[1][0], 3, 1e-14);
    const double se1 = std::sqrt(mse * (1 / N + xbar * xbar / sxx)), se2 = std::sqrt(mse / sxx);
    EXPECT_NEAR(t[0][1], se1, 1e-9 * se1);
    EXPECT_NEAR(t[1][1], se2, 1e-9 * se2);
    EXPECT_NEAR(t[1][2], 3 / se2, 1e-9 * 3 / se2);
    EXPECT_EQ(t[1][3], 0);  // t = 6.9E6 on 39998 degrees of freedom
    // the residuals of all 40000 rows kept as RESID, and MSE (D'D)^-1 as COVP
    const auto d = tavotest::rowsof("D");
    ASSERT_EQ(d.size(), 40000u);
    double worst = 0;
    for (const auto &r : d) worst = std::fmax(worst, std::fabs(r[0]));
    EXPECT_LT(worst, 1e-8);
    const auto covp = tavotest::rowsof("COVP");
    ASSERT_EQ(covp.size(), 2u);
    EXPECT_NEAR(covp[1][1], mse / sxx, 1e-9 * mse / sxx);
    EXPECT_NEAR(covp[0][1], -mse * xbar / sxx, 1e-9 * mse * xbar / sxx);
    // the working: 40000 rows of the design, then of y, P, R; the sums
    EXPECT_EQ(count(out, "\n1.000000, "), 40000u);
    const size_t ypr = out.find("y,P,R\n");
    ASSERT_NE(ypr, std::string::npos);
    EXPECT_EQ(count(out.substr(ypr, out.find("SSE: ") - ypr), "\n"), 40002u);
    EXPECT_NE(out.find("SSE: 40000.000000, MSE: 1.000050\nSSR: 47999999970000.0"), std::string::npos)
        << out.substr(out.find("SSE: "));
    EXPECT_NE(out.find("SSTO: 48000000010000.0"), std::string::npos) << out.substr(out.find("SSE: "));
    // R^2 = 1 - 40000/4.8E13 and the adjusted one print as 1.000000
    EXPECT_NE(out.find("correlation): 1.000000\n"), std::string::npos);
}

}  // namespace
