// The statistics of the language do not depend on a shift or a scale of the
// data: every built-in that forms sums of squares, variances, covariances,
// correlations or regression sums, run on data beside the same data shifted
// by 1E8, and scaled by 1E200 and 1E-170 (or as far as its result stays
// representable). Sums formed from raw moments (S2 - T^2/N) lost every digit
// on the shifted data; squares of unscaled deviations overflowed or
// underflowed on the scaled ones. A new statistic is added to these tables.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "testenv.h"

namespace {

class ShiftScale : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

// Dyadic data, so that X + 1E8 and the scaled data are the same numbers
// moved: any difference is the statistic's own.
const char *const DATA = "STATPSW = 0\n"
                         "X = LIST(1, 2.5, 4, 7.25, 11, 3.5, 6, 9.75)\n"
                         "Y = LIST(2, 1, 5.5, 6, 13, 4.25, 8, 7)\n"
                         "B = LIST(0, 0, 1, 0, 1, 1, 0, 1)\n"
                         "C = LIST(1, 1, 2, 1, 3, 2, 2, 3)\n"
                         "M = X &' Y\n";

// A row: the built-ins it runs, statements that leave Z1 (on the plain data)
// and Z2 (on the moved data, brought back where the statistic moves with
// them), and the relative tolerance; elements whose size is below abs
// against the largest are compared absolutely to it.
struct row {
    const char *builtins, *statements;
    double rtol;
};

void expectsame(const row &r) {
    SCOPED_TRACE(r.builtins);
    std::string out = tavotest::run(std::string(DATA) + r.statements);
    const auto z1 = tavotest::rowsof("Z1"), z2 = tavotest::rowsof("Z2");
    ASSERT_EQ(z1.size(), z2.size()) << out;
    ASSERT_FALSE(z1.empty()) << out;
    double big = 0;
    for (const auto &v : z1)
        for (double x : v) big = std::fmax(big, std::fabs(x));
    for (size_t i = 0; i < z1.size(); ++i) {
        ASSERT_EQ(z1[i].size(), z2[i].size());
        for (size_t j = 0; j < z1[i].size(); ++j) {
            SCOPED_TRACE(std::to_string(i + 1) + "," + std::to_string(j + 1));
            EXPECT_NEAR(z2[i][j], z1[i][j], r.rtol * std::fmax(std::fabs(z1[i][j]), 1e-6 * big)) << out;
        }
    }
}

// Data shifted by 1E8 (covariates for the regressions, the response for
// LINREG and FIT): the statistic is the same, or moves by the shift.
TEST_F(ShiftScale, DataShiftedBy1E8) {
    const row rows[] = {
        {"MEAN, MEDIAN, MODE", "Z1 = MEAN(M) &' MEDIAN(M)\nZ2 = (MEAN(M + 1E8) &' MEDIAN(M + 1E8)) - 1E8", 1e-15},
        {"STDDEV, VARIANCE, AVDEV", "Z1 = STDDEV(M) &' VARIANCE(M) &' AVDEV(M)\n"
                                    "Z2 = STDDEV(M + 1E8) &' VARIANCE(M + 1E8) &' AVDEV(M + 1E8)",
         1e-9},
        {"SKEW, KURT", "Z1 = SKEW(M) &' KURT(M)\nZ2 = SKEW(M + 1E8) &' KURT(M + 1E8)", 1e-9},
        {"COV, CORR", "Z1 = COV(M) &' CORR(M)\nZ2 = COV(M + 1E8) &' CORR(M + 1E8)", 1e-9},
        {"CROSSCOV, CROSSCORR", "Z1 = CROSSCOV(X, Y, 2) &' CROSSCORR(X, Y, 2)\n"
                                "Z2 = CROSSCOV(X + 1E8, Y + 1E8, 2) &' CROSSCORR(X + 1E8, Y + 1E8, 2)",
         1e-9},
        {"MVAR, MSTDDEV, MAVDEV", "Z1 = MVAR(X, 3) &' MSTDDEV(X, 3) &' MAVDEV(X, 3)\n"
                                  "Z2 = MVAR(X + 1E8, 3) &' MSTDDEV(X + 1E8, 3) &' MAVDEV(X + 1E8, 3)",
         1e-8},
        {"ANOVA1, ANOVA1ET, LEVENET", "Z1 = ANOVA1(M) &' ANOVA1ET(M) &' LEVENET(M)\n"
                                      "Z2 = ANOVA1(M + 1E8) &' ANOVA1ET(M + 1E8) &' LEVENET(M + 1E8)",
         1e-8},
        {"ANOVA1B", "Z1 = ANOVA1B(M &' C)\nZ2 = ANOVA1B((M &' C) + 1E8)", 1e-8},
        {"TMT, TST, TDT, TPT, FTEST", "Z1 = TMT(X, 5) &' TST(X, Y) &' TDT(X, Y) &' TPT(X, Y) &' FTEST(X, Y)\n"
                                      "Z2 = TMT(X + 1E8, 5 + 1E8) &' TST(X + 1E8, Y + 1E8) &' TDT(X + 1E8, Y + 1E8)"
                                      " &' TPT(X + 1E8, Y + 1E8) &' FTEST(X + 1E8, Y + 1E8)",
         1e-8},
        {"PEART, SKEWT, KURTT, NORMT", "Z1 = PEART(X, Y) &' SKEWT(X) &' KURTT(X) &' NORMT(X)\n"
                                       "Z2 = PEART(X + 1E8, Y + 1E8) &' SKEWT(X + 1E8) &' KURTT(X + 1E8)"
                                       " &' NORMT(X + 1E8)",
         1e-8},
        {"LINREG (the response shifted)",
         "Z1 = LINREG(Y, X, SHAPE(1, 1, LIST(1)))\nZ2 = LINREG(Y + 1E8, X, SHAPE(1, 1, LIST(1)))\n"
         "Z1 = Z1 ROW 2\nZ2 = Z2 ROW 2",
         1e-8},
        {"LINREG (the covariate shifted)",
         "Z1 = LINREG(Y, X, SHAPE(1, 1, LIST(1)))\nZ2 = LINREG(Y, X + 1E8, SHAPE(1, 1, LIST(1)))\n"
         "Z1 = Z1 ROW 2\nZ2 = Z2 ROW 2",
         1e-6},
        {"LOGREG", "Z1 = LOGREG(X &' B)\nZ2 = LOGREG((X + 1E8) &' B)\nZ1 = Z1 ROW 2\nZ2 = Z2 ROW 2", 1e-6},
        {"POISREG", "Z1 = POISREG(X &' C, LIST(1, 2))\nZ2 = POISREG((X + 1E8) &' C, LIST(1, 2))\n"
                    "Z1 = Z1 ROW 1\nZ2 = Z2 ROW 1",
         1e-6},
        {"MLOGREG", "Z1 = MLOGREG(X &' C, 3, LIST(1, 2))\nZ2 = MLOGREG((X + 1E8) &' C, 3, LIST(1, 2))\n"
                    "Z1 = Z1 ROW 1 &' Z1 ROW 3\nZ2 = Z2 ROW 1 &' Z2 ROW 3",
         1e-6},
        {"CORLREG", "Z1 = CORLREG(X &' SHAPE(8, 3, LIST(8,3,1, 6,4,2, 5,4,3, 3,5,4, 2,4,6, 1,3,8, 2,2,2, 1,1,5)), 3)\n"
                    "Z2 = CORLREG((X + 1E8) &' SHAPE(8, 3, LIST(8,3,1, 6,4,2, 5,4,3, 3,5,4, 2,4,6, 1,3,8, 2,2,2,"
                    " 1,1,5)), 3)\nZ1 = Z1 ROW 3\nZ2 = Z2 ROW 3",
         1e-6},
        {"FIT (RSQUARED)", "FUNCTION G(T) = P + Q*T\nP = 0\nQ = 1\nFIT (P, Q), G TO X &' Y\nZ1 = RSQUARED\n"
                           "P = 1E8\nQ = 1\nFIT (P, Q), G TO X &' (Y + 1E8)\nZ2 = RSQUARED",
         1e-7},
        // distances, clusters and the plane: the points moved by 1E8
        {"DISTS, CENTROIDLINK, WARDLINK, COPHEN, INCON",
         "T = CENTROIDLINK(DISTS(M))\nU = CENTROIDLINK(DISTS(M + 1E8))\n"
         "Z1 = DISTS(M)' &' T' &' WARDLINK(DISTS(M))' &' COPHEN(T, DISTS(M)) &' (INCON(T, 3))'\n"
         "Z2 = DISTS(M + 1E8)' &' U' &' WARDLINK(DISTS(M + 1E8))' &' COPHEN(U, DISTS(M + 1E8)) &' (INCON(U, 3))'",
         1e-9},
        {"KMEANS, CLUSTERR, ASCALE, FRANK",
         "K = KMEANS(M, 1, 3)\nZ1 = K' &' CLUSTERR(M, K)' &' ASCALE(M)' &' FRANK(M, C)'\n"
         "Z2 = KMEANS(M + 1E8, 1, 3)' &' CLUSTERR(M + 1E8, K)' &' ASCALE(M + 1E8)' &' FRANK(M + 1E8, C)'",
         1e-8},
        // the dyadic data and their shift are exact, so the cluster means
        // are too when taken about a data value (they were 4E-10 off)
        {"FRANK", "Z1 = FRANK(M, C)\nZ2 = FRANK(M + 1E8, C)", 1e-14},
        {"CHULL, DELAUN, MST", "Z1 = CHULL(M)' &' DELAUN(M)' &' MST(DISTS(M))'\n"
                              "Z2 = (CHULL(M + 1E8) - 1E8)' &' DELAUN(M + 1E8)' &' MST(DISTS(M + 1E8))'",
         1e-9},
        {"INTERPOLATE (a table, natural spline)",
         "Z1 = INTERPOLATE(M, LIST(2, 5.5, 10), 4) COL LIST(2)\n"
         "Z2 = INTERPOLATE((X + 1E8) &' Y, LIST(2, 5.5, 10) + 1E8, 4) COL LIST(2)",
         1e-8},
        {"INTERPOLATE (scattered points), SMOOTH (a surface)",
         "H = LIST(1, 3, 2, 5, 4, 6, 5.5, 7)\nW = M &' H\nV = (M + 1E8) &' H\n"
         "Z1 = (INTERPOLATE(W, M - 0.5) COL LIST(3)) &' (SMOOTH(W) COL LIST(3))\n"
         "Z2 = (INTERPOLATE(V, M + (1E8 - 0.5)) COL LIST(3)) &' (SMOOTH(V) COL LIST(3))",
         1e-8},
    };
    for (const row &r : rows) expectsame(r);
}

// Data scaled by 1E200 and 1E-170 (1E150 and 1E-150 where the statistic is
// a square of the data): the statistic is the same, or scales with them.
TEST_F(ShiftScale, DataScaledTowardsTheEnds) {
    const row rows[] = {
        {"STDDEV, AVDEV (1E200)", "Z1 = STDDEV(M) &' AVDEV(M)\nZ2 = (STDDEV(M*1E200) &' AVDEV(M*1E200))/1E200", 1e-14},
        {"STDDEV, AVDEV (1E-170)", "Z1 = STDDEV(M) &' AVDEV(M)\nZ2 = (STDDEV(M*1E-170) &' AVDEV(M*1E-170))/1E-170",
         1e-14},
        {"VARIANCE (1E150, 1E-150)", "Z1 = VARIANCE(M) &' VARIANCE(M)\n"
                                     "Z2 = (VARIANCE(M*1E150)/1E300) &' (VARIANCE(M*1E-150)/1E-300)",
         1e-14},
        {"SKEW, KURT (1E200, 1E-170)", "Z1 = SKEW(M) &' KURT(M) &' SKEW(M) &' KURT(M)\n"
                                       "Z2 = SKEW(M*1E200) &' KURT(M*1E200) &' SKEW(M*1E-170) &' KURT(M*1E-170)",
         1e-13},
        {"CORR (1E200, 1E-170)", "Z1 = CORR(M) &' CORR(M)\nZ2 = CORR(M*1E200) &' CORR(M*1E-170)", 1e-14},
        {"CROSSCORR (1E200, 1E-170), CROSSCOV (1E150, 1E-150)",
         "V = CROSSCOV(X, Y, 2) COL LIST(2)\n"
         "Z1 = CROSSCORR(X, Y, 2) &' CROSSCORR(X, Y, 2) &' V &' V\n"
         "Z2 = CROSSCORR(X*1E200, Y*1E200, 2) &' CROSSCORR(X*1E-170, Y*1E-170, 2)"
         " &' ((CROSSCOV(X*1E150, Y*1E150, 2) COL LIST(2))/1E300)"
         " &' ((CROSSCOV(X*1E-150, Y*1E-150, 2) COL LIST(2))/1E-300)",
         1e-14},
        {"COV (1E150, 1E-150)", "Z1 = COV(M) &' COV(M)\nZ2 = (COV(M*1E150)/1E300) &' (COV(M*1E-150)/1E-300)", 1e-14},
        {"ENTROPY, JENTROPY (1E300, 1E-300)",
         "Z1 = ENTROPY(X) &' ENTROPY(X) &' JENTROPY(M) &' JENTROPY(M)\n"
         "Z2 = ENTROPY(X*1E300) &' ENTROPY(X*1E-300) &' JENTROPY(M*1E300) &' JENTROPY(M*1E-300)",
         1e-14},
        {"CENTROPY, UNCERT, JUNCERT (1E300)", "Z1 = CENTROPY(M) &' UNCERT(M) &' JUNCERT(M)\n"
                                              "Z2 = CENTROPY(M*1E300) &' UNCERT(M*1E300) &' JUNCERT(M*1E300)",
         1e-13},
        {"ANOVA1, ANOVA1ET, LEVENET, ANOVA1B (1E200, 1E-170)",
         "Z1 = ANOVA1(M) &' ANOVA1ET(M) &' LEVENET(M) &' ANOVA1B(M &' C)' &' ANOVA1(M) &' ANOVA1ET(M) &' LEVENET(M)"
         " &' ANOVA1B(M &' C)'\n"
         "Z2 = ANOVA1(M*1E200) &' ANOVA1ET(M*1E200) &' LEVENET(M*1E200) &' ANOVA1B((M &' C)*1E200)'"
         " &' ANOVA1(M*1E-170) &' ANOVA1ET(M*1E-170) &' LEVENET(M*1E-170) &' ANOVA1B((M &' C)*1E-170)'",
         1e-12},
        {"PEART (1E200, 1E-170)", "Z1 = PEART(X, Y) &' PEART(X, Y)\nZ2 = PEART(X*1E200, Y*1E200) &' PEART(X*1E-170, Y*1E-170)",
         1e-12},
        {"TMT, TST, TDT, TPT, FTEST (1E200)",
         "Z1 = TMT(X, 5) &' TST(X, Y) &' TDT(X, Y) &' TPT(X, Y) &' FTEST(X, Y)\n"
         "Z2 = TMT(X*1E200, 5E200) &' TST(X*1E200, Y*1E200) &' TDT(X*1E200, Y*1E200) &' TPT(X*1E200, Y*1E200)"
         " &' FTEST(X*1E200, Y*1E200)",
         1e-12},
        {"TMT, TST, TDT, TPT, FTEST (1E-170)",
         "Z1 = TMT(X, 5) &' TST(X, Y) &' TDT(X, Y) &' TPT(X, Y) &' FTEST(X, Y)\n"
         "Z2 = TMT(X*1E-170, 5E-170) &' TST(X*1E-170, Y*1E-170) &' TDT(X*1E-170, Y*1E-170)"
         " &' TPT(X*1E-170, Y*1E-170) &' FTEST(X*1E-170, Y*1E-170)",
         1e-12},
        // LINREG: estimates and standard errors scale with the response and
        // inversely with the covariate, t values and p-values stay
        {"LINREG (the response 1E200, 1E-170)",
         "I = SHAPE(1, 1, LIST(1))\nA = LINREG(Y, X, I)\nZ1 = A &' A\n"
         "B = LINREG(Y*1E200, X, I)\nC = LINREG(Y*1E-170, X, I)\n"
         "Z2 = ((B COL LIST(1, 2))/1E200 &' (B COL LIST(3, 4))) &' ((C COL LIST(1, 2))/1E-170 &' (C COL LIST(3, 4)))",
         1e-12},
        {"LINREG (the covariate 1E200, 1E-170)",
         "I = SHAPE(1, 1, LIST(1))\nA = LINREG(Y, X, I)\nZ1 = (A ROW 2) &' (A ROW 2)\n"
         "B = LINREG(Y, X*1E200, I) ROW 2\nC = LINREG(Y, X*1E-170, I) ROW 2\n"
         "Z2 = ((B COL LIST(1, 2))*1E200 &' (B COL LIST(3, 4))) &' ((C COL LIST(1, 2))*1E-170 &' (C COL LIST(3, 4)))",
         1e-12},
        // the maximum-likelihood regressions: a slope's estimate and standard
        // error scale inversely with its covariate, its p-value stays
        {"LOGREG (the covariate 1E200, 1E-170)",
         "A = LOGREG(X &' B) ROW 2\nZ1 = A &' A\n"
         "P = LOGREG((X*1E200) &' B) ROW 2\nQ = LOGREG((X*1E-170) &' B) ROW 2\n"
         "Z2 = ((P COL LIST(1, 2))*1E200 &' (P COL LIST(3))) &' ((Q COL LIST(1, 2))*1E-170 &' (Q COL LIST(3)))",
         1e-6},
        {"POISREG (the covariate 1E200, 1E-170)",
         "A = POISREG(X &' C, LIST(1, 2)) ROW 1\nZ1 = A &' A\n"
         "P = POISREG((X*1E200) &' C, LIST(1, 2)) ROW 1\nQ = POISREG((X*1E-170) &' C, LIST(1, 2)) ROW 1\n"
         "Z2 = ((P COL LIST(1, 2))*1E200 &' (P COL LIST(3))) &' ((Q COL LIST(1, 2))*1E-170 &' (Q COL LIST(3)))",
         1e-6},
        {"CORLREG (the covariate 1E200, 1E-170)",
         "K = SHAPE(8, 3, LIST(8,3,1, 6,4,2, 5,4,3, 3,5,4, 2,4,6, 1,3,8, 2,2,2, 1,1,5))\n"
         "A = CORLREG(X &' K, 3) ROW 3\nZ1 = A &' A\n"
         "P = CORLREG((X*1E200) &' K, 3) ROW 3\nQ = CORLREG((X*1E-170) &' K, 3) ROW 3\n"
         "Z2 = ((P COL LIST(1, 2))*1E200 &' (P COL LIST(3))) &' ((Q COL LIST(1, 2))*1E-170 &' (Q COL LIST(3)))",
         // its p-value of 0.0045 moves by 2.3e-6 of itself with the rounding
         // of the covariate's own scale (not a power of 2) in the engine's path
         1e-5},
    };
    for (const row &r : rows) expectsame(r);
}

// Counts scaled far from 1: the statistics that do not depend on the
// counts' scale keep their value, the others scale as their formula says.
// The counts entered products of two to four of them, which left the
// doubles: KEN2T's tau was MAXPOS for -0.0594, MHT refused a "singular
// variance matrix", ACTCURVE's variances were 0, CORLREG of counts times
// 1E-7 refused "the coefficients are not determined". (CNTAB1 against R:
// kschisq_test.cpp, CountsNearTheEndsAgreeWithR.)
TEST_F(ShiftScale, CountsScaledTowardsTheEnds) {
    const std::string tables = "T = SHAPE(3, 4, LIST(12, 7, 3, 1, 5, 9, 6, 4, 2, 4, 8, 11))\n"
                               "S = SHAPE(4, 2, LIST(3, 1, 20, 22, 2, 4, 15, 14))\n"
                               "A = SHAPE(4, 4, LIST(0, 100, 10, 5, 1, 85, 12, 6, 2, 67, 15, 4, 3, 48, 11, 9))\n"
                               "K = SHAPE(8, 3, LIST(8,3,1, 6,4,2, 5,4,3, 3,5,4, 2,4,6, 1,3,8, 2,2,2, 1,1,5))\n";
    const row rows[] = {
        // tau has no unit
        {"KEN2T (1E200, 1E-170)",
         "P = KEN2T(T) ROW 1\nZ1 = P & P\nZ2 = (KEN2T(T*1E200) ROW 1) & (KEN2T(T*1E-170) ROW 1)", 1e-14},
        // X2 scales with the counts once the continuity correction of 1/2
        // is lost beside them; V and CC have no unit
        {"CNTAB1 (1E300 beside 1E50)",
         "P = CNTAB1(T*1E50)\nQ = CNTAB1(T*1E300)\nZ1 = (P ROW 1)/1E50 & (P ROW 4) & (P ROW 5)\n"
         "Z2 = (Q ROW 1)/1E300 & (Q ROW 4) & (Q ROW 5)",
         1e-14},
        // the log-rank statistic scales with the counts once N - 1 is N
        // beside them, with every weight (the Gehan weights N^2 of counts
        // near 1E200 leave the doubles)
        {"MHT (1E200 beside 1E20)",
         "Z1 = (MHT(S*1E20) ROW 1)/1E20 & (MHT(S*1E20, 1) ROW 1)/1E20\n"
         "Z2 = (MHT(S*1E200) ROW 1)/1E200 & (MHT(S*1E200, 1) ROW 1)/1E200",
         1e-14},
        // the survival estimate has no unit, its variance the inverse unit
        // of the counts (the times stay)
        {"ACTCURVE (1E200, 1E-170)",
         "P = ACTCURVE(A)\nZ1 = P &' P\n"
         "Q = ACTCURVE((A COL LIST(1)) &' (A COL LIST(2, 3, 4))*1E200)\n"
         "R = ACTCURVE((A COL LIST(1)) &' (A COL LIST(2, 3, 4))*1E-170)\n"
         "Z2 = (Q COL LIST(1, 2)) &' (Q COL LIST(3))*1E200 &' (R COL LIST(1, 2)) &' (R COL LIST(3))*1E-170",
         1e-13},
        // the estimates do not depend on a common factor of the weights;
        // their standard errors go as its inverse square root
        {"CORLREG (the counts 1E-7, 1E200)",
         "P = CORLREG(X &' K, 3)\nZ1 = (P COL LIST(1, 2)) &' (P COL LIST(1, 2))\n"
         "Q = CORLREG(X &' (K*1E-7), 3)\nR = CORLREG(X &' (K*1E200), 3)\n"
         "Z2 = (Q COL LIST(1)) &' (Q COL LIST(2))*SQRT(1E-7) &' (R COL LIST(1)) &' (R COL LIST(2))*1E100",
         // the counts taken into [1, 2) lead the engine another way to the
         // optimum, which it meets to 6e-9; the errors are from a difference
         // Hessian, good to 3e-7
         1e-6},
    };
    for (const row &r : rows) {
        const std::string statements = tables + r.statements;
        expectsame({r.builtins, statements.c_str(), r.rtol});
    }
}

// Values at the top of the range: a column near the largest double has its
// covariance with a small one, and two counts near it an entropy of 1 bit.
TEST_F(ShiftScale, ValuesNearTheLargestDouble) {
    tavotest::run("Z1 = COV(LIST(1.7E308, 1.6E308, 1.4E308) &' LIST(0, 1, 2))\nZ2 = ENTROPY(LIST(1E308, 1E308))\n"
                  "Z3 = STDDEV(LIST(1.7E308, 1.6E308, 1.4E308))\n");
    const auto c = tavotest::rowsof("Z1");
    ASSERT_EQ(c.size(), 2u);
    EXPECT_NEAR(c[0][1], -1.5e307, 1e-14 * 1.5e307);
    EXPECT_NEAR(c[1][1], 1, 1e-15);
    // log2(e) of the definition has 15 digits
    EXPECT_NEAR(tavotest::rowsof("Z2")[0][0], 1, 4e-15);
    // sqrt(((1/3)^2 + (2/3)^2 + ... ) 1E614 / 2): the deviations 1/3, 0.067, 0.167 (1E308)
    EXPECT_NEAR(tavotest::rowsof("Z3")[0][0], 1.5275252316519467e307, 1e-14 * 1.5e307);
}

}  // namespace
