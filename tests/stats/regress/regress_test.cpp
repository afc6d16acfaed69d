// The regressions against R on published data sets (mtcars, warpbreaks,
// esoph, InsectSprays: data/ref.txt, made by data/mkref.R), their refusals,
// and what they store and leave behind in the workspace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <string>
#include <vector>

#include "core/memory.h"
#include "core/symtab.h"
#include "models/minimize.h"
#include "refblocks.h"
#include "stats/regress/regress.h"
#include "testenv.h"

using namespace tavo;
using tavotest::refblocks;
using tavotest::refrow;

namespace {

const refblocks &refs() {
    static const refblocks r("stats/regress/data/ref.txt");
    return r;
}

// A matrix of the columns cols (1-based, of the block's rows) of a data
// block; a column number c < 0 gives the indicator of column -c equal to v.
struct col {
    int c;
    double v = 0;
};
harrayptr datamatrix(const char *block, const std::vector<col> &cols) {
    const auto &rows = refs()[block];
    harrayptr m = newharray(int64_t(rows.size()), int64_t(cols.size()));
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = 0; j < cols.size(); ++j) {
            const col &k = cols[j];
            double x = rows[i].vals[size_t(std::abs(k.c)) - 1];
            hel(m.get(), int64_t(i) + 1, int64_t(j) + 1) = k.c > 0 ? x : double(x == k.v);
        }
    return m;
}

harrayptr matrixof(int64_t r, int64_t c, const std::vector<double> &v) {
    harrayptr m = newharray(r, c);
    for (size_t e = 0; e < v.size(); ++e) hslots(m.get())[e + 1] = v[e];
    return m;
}

// Expects rows of table (from row first, columns 1 and 2) to match the
// block's estimates and standard errors, within the relative tolerances.
void expecttable(const harray *t, int first, const char *block, double rtolest, double rtolse) {
    const auto &ref = refs()[block];
    for (size_t r = 0; r < ref.size(); ++r) {
        SCOPED_TRACE(std::string(block) + " row " + std::to_string(r + 1));
        const int row = first + int(r);
        EXPECT_NEAR(hel(t, row, 1), ref[r].vals[0], rtolest * std::fabs(ref[r].vals[0]));
        EXPECT_NEAR(hel(t, row, 2), ref[r].vals[1], rtolse * ref[r].vals[1]);
        // the two-sided normal p-value of the table's own estimate and error
        double p = std::erfc(std::fabs(hel(t, row, 1) / hel(t, row, 2)) / std::sqrt(2.0));
        EXPECT_NEAR(hel(t, row, 3), p, 1e-12 * p + 1e-15);
    }
}

double refvalue(const char *block) { return refs()[block][0].vals[0]; }

struct fitowner {
    harrayptr table, covp;
    double sosq;
    explicit fitowner(regfit f) : table(f.table), covp(f.covp), sosq(f.sosq) {}
};

class Regress : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

// mtcars columns
constexpr int MPG = 1, HP = 4, WT = 6, VS = 8, AM = 9, GEAR = 10;

TEST_F(Regress, LogisticByNewtonMatchesGlm) {
    // vs on mpg and wt, every covariate
    harrayptr X = datamatrix("mtcars", {{MPG}, {WT}, {VS}});
    fitowner f(_logreg(X.get(), nullptr, 1e-6));
    expecttable(f.table.get(), 1, "logreg_vs", 1e-8, 1e-5);
    EXPECT_NEAR(f.sosq, refvalue("logreg_vs_nll"), 1e-10);
    // am on hp and wt, mpg left out by the selector: its row stays 0 and the
    // standard errors are those of the second and third parameters
    harrayptr X2 = datamatrix("mtcars", {{MPG}, {HP}, {WT}, {AM}});
    harrayptr M = matrixof(1, 3, {0, 1, 1});
    fitowner g(_logreg(X2.get(), M.get(), 1e-6));
    ASSERT_EQ(g.table->rows, 4);
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(hel(g.table.get(), 2, c), 0);
    EXPECT_NEAR(hel(g.table.get(), 1, 1), refs()["logreg_am"][0].vals[0], 1e-6);
    EXPECT_NEAR(hel(g.table.get(), 3, 1), refs()["logreg_am"][1].vals[0], 1e-8);
    EXPECT_NEAR(hel(g.table.get(), 4, 2), refs()["logreg_am"][2].vals[1], 1e-5);
    EXPECT_NEAR(std::sqrt(hel(g.covp.get(), 2, 2)), hel(g.table.get(), 3, 2), 1e-15);
    EXPECT_NEAR(g.sosq, refvalue("logreg_am_nll"), 1e-9);
}

TEST_F(Regress, PoissonMatchesGlm) {
    // breaks on indicators of wool B, tension M and H: intercept last
    harrayptr X = datamatrix("warpbreaks", {{1}, {-2, 2}, {-3, 2}, {-3, 3}});
    harrayptr M = matrixof(1, 4, {2, 1, 1, 1});
    fitowner f(_poisreg(X.get(), M.get(), nullptr, mlsettings{}));
    expecttable(f.table.get(), 1, "poisreg_breaks", 1e-4, 2e-3);
    EXPECT_NEAR(f.sosq, refvalue("poisreg_breaks_ll"), 1e-6);
}

TEST_F(Regress, PoissonLogCovariateAndOffset) {
    // esoph cases on age group and log(alcohol group), offset log(cases +
    // controls); the offset has no row of its own
    const auto &rows = refs()["esoph"];
    harrayptr X = newharray(int64_t(rows.size()), 4);
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto &v = rows[i].vals;
        double row[4] = {v[0], v[1], v[3], v[3] + v[4]};
        for (int j = 0; j < 4; ++j) hel(X.get(), int64_t(i) + 1, j + 1) = row[j];
    }
    harrayptr M = matrixof(2, 2, {1, -1, 2, -2});
    std::string out = tavotest::printed([&] {
        fitowner f(_poisreg(X.get(), M.get(), nullptr, mlsettings{}));
        ASSERT_EQ(f.table->rows, 3);
        expecttable(f.table.get(), 1, "poisreg_esoph", 1e-4, 2e-3);
        EXPECT_NEAR(f.sosq, refvalue("poisreg_esoph_ll"), 1e-6);
    });
    // the Hessian is printed whatever the settings
    EXPECT_EQ(out.rfind("central difference Hessian matrix\n", 0), 0u) << out;
}

TEST_F(Regress, MultinomialMatchesDirectMaximisation) {
    // gear 3, 4, 5 as categories 1, 2, 3 (the reference) on mpg
    harrayptr X = datamatrix("mtcars", {{MPG}, {GEAR}});
    for (int32_t i = 1; i <= X->rows; ++i) hel(X.get(), i, 2) -= 2;
    harrayptr M = matrixof(1, 2, {1, 2});
    fitowner f(_glogreg(X.get(), 3, M.get(), nullptr, mlsettings{}));
    expecttable(f.table.get(), 1, "mlogreg_gear", 1e-3, 5e-3);
    EXPECT_NEAR(f.sosq, refvalue("mlogreg_gear_ll"), 1e-6);
}

TEST_F(Regress, MultinomialOfTwoCategoriesIsTheLogistic) {
    // response 1 and 2 (2 the reference) against LOGREG's 1 and 0: the same
    // estimates (intercept last), SOSQ of the opposite sign
    harrayptr X = datamatrix("mtcars", {{MPG}, {WT}, {VS}});
    fitowner lr(_logreg(X.get(), nullptr, 1e-10));
    for (int32_t i = 1; i <= X->rows; ++i) hel(X.get(), i, 3) = 2 - hel(X.get(), i, 3);
    harrayptr M = matrixof(1, 3, {1, 1, 2});
    fitowner ml(_glogreg(X.get(), 2, M.get(), nullptr, mlsettings{}));
    const int map[3] = {3, 1, 2};  // LOGREG row r is MLOGREG row map[r-1]
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        double b = hel(lr.table.get(), r, 1);
        EXPECT_NEAR(hel(ml.table.get(), map[r - 1], 1), b, 1e-3 * std::fabs(b));
        EXPECT_NEAR(hel(ml.table.get(), map[r - 1], 2), hel(lr.table.get(), r, 2), 5e-3 * hel(lr.table.get(), r, 2));
    }
    EXPECT_NEAR(ml.sosq, -lr.sosq, 1e-6);
}

TEST_F(Regress, CumulativeLogitMatchesDirectMaximisation) {
    harrayptr X = datamatrix("corl_data", {{1}, {2}, {3}, {4}, {5}});
    fitowner f(_corlreg(X.get(), nullptr, 3, mlsettings{}));
    expecttable(f.table.get(), 1, "corl_fit", 1e-3, 5e-3);
    EXPECT_NEAR(f.sosq, refvalue("corl_ll"), 1e-6);
    // two categories: one threshold, no constraint; the start matrix is read
    harrayptr X2 = newharray(X->rows, 4);
    for (int32_t i = 1; i <= X->rows; ++i) {
        hel(X2.get(), i, 1) = hel(X.get(), i, 1);
        hel(X2.get(), i, 2) = hel(X.get(), i, 2);
        hel(X2.get(), i, 3) = hel(X.get(), i, 3) + hel(X.get(), i, 4);
        hel(X2.get(), i, 4) = hel(X.get(), i, 5);
    }
    harrayptr S = matrixof(3, 1, {-1, 0, 0});
    fitowner g(_corlreg(X2.get(), S.get(), 2, mlsettings{}));
    EXPECT_EQ(g.table->rows, 3);
    EXPECT_LT(g.sosq, 0);
}

TEST_F(Regress, RefusalsBeforeAnythingIsRead) {
    harrayptr X = datamatrix("mtcars", {{MPG}, {WT}, {AM}});
    harrayptr good = matrixof(1, 3, {1, 1, 2}), shortsel = matrixof(1, 2, {1, 2}),
              code3 = matrixof(1, 3, {1, 3, 2}), tworesp = matrixof(1, 3, {2, 1, 2}),
              noresp = matrixof(1, 3, {1, 1, 0}), shortstart = matrixof(1, 2, {0, 0}), onestart = matrixof(1, 1, {0}),
              logsel = matrixof(1, 3, {-1, 1, 2}), neglog = matrixof(1, 3, {1, -2, 2});
    harrayptr Xz = datamatrix("mtcars", {{MPG}, {AM}, {AM}});  // am holds zeros
    mlsettings s;
    struct refusal {
        const char *id;
        std::function<void()> call;
        const char *label;
    };
    const std::vector<refusal> cases = {
        {"mlog selector size", [&] { _glogreg(X.get(), 2, shortsel.get(), nullptr, s); }, "MLOGREG"},
        {"mlog code 3", [&] { _glogreg(X.get(), 2, code3.get(), nullptr, s); }, "MLOGREG"},
        {"mlog code -1", [&] { _glogreg(X.get(), 2, logsel.get(), nullptr, s); }, "MLOGREG"},
        {"mlog two responses", [&] { _glogreg(X.get(), 2, tworesp.get(), nullptr, s); }, "MLOGREG"},
        {"mlog no response", [&] { _glogreg(X.get(), 2, noresp.get(), nullptr, s); }, "MLOGREG"},
        {"mlog short start", [&] { _glogreg(X.get(), 2, good.get(), shortstart.get(), s); }, "MLOGREG"},
        // am is 0 or 1: 0 is no category of 1..2
        {"mlog category 0", [&] { _glogreg(X.get(), 2, good.get(), nullptr, s); }, "MLOGREG"},
        {"mlog one category", [&] { _glogreg(X.get(), 1, good.get(), nullptr, s); }, "MLOGREG"},
        {"pois no response", [&] { _poisreg(X.get(), noresp.get(), nullptr, s); }, "POISREG"},
        {"pois selector size", [&] { _poisreg(X.get(), shortsel.get(), nullptr, s); }, "POISREG"},
        {"pois code 3", [&] { _poisreg(X.get(), code3.get(), nullptr, s); }, "POISREG"},
        {"pois log of 0", [&] { _poisreg(Xz.get(), neglog.get(), nullptr, s); }, "POISREG"},
        {"pois short start", [&] { _poisreg(X.get(), good.get(), shortstart.get(), s); }, "POISREG"},
        {"corl c 1", [&] { _corlreg(X.get(), nullptr, 1, s); }, "CORLREG"},
        {"corl c beyond", [&] { _corlreg(X.get(), nullptr, 4, s); }, "CORLREG"},
        {"corl short start", [&] { _corlreg(X.get(), onestart.get(), 2, s); }, "CORLREG"},
        {"logreg selector size", [&] { _logreg(X.get(), good.get(), 1e-6); }, "LOGREG"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        std::string out = tavotest::abandons(c.call);
        EXPECT_NE(out.find(std::string(c.label) + ": argument out of range"), std::string::npos) << out;
        // nothing was run: the minimiser's record is the workspace's own
        EXPECT_EQ(minp.x, nullptr);
    }
    // a negative count, which POISREG fitted as it stood
    harrayptr neg = matrixof(4, 2, {1, 2, 2, 3, 3, -8, 4, 5}), sel = matrixof(1, 2, {1, 2});
    std::string out = tavotest::abandons([&] { _poisreg(neg.get(), sel.get(), nullptr, s); });
    EXPECT_NE(out.find("POISREG: counts must be non-negative (row 3 holds -8)"), std::string::npos) << out;
    EXPECT_EQ(minp.x, nullptr);
}

// LOGREG of a matrix without columns has no outcome column: refused (its
// 0-row table was written past, which corrupted the heap); without rows the
// information matrix is singular.
TEST_F(Regress, LogisticOfNoColumnsOrRows) {
    harrayptr nocols = matrixof(2, 0, {}), norows = matrixof(0, 3, {});
    std::string out = tavotest::abandons([&] { _logreg(nocols.get(), nullptr, 1e-6); });
    EXPECT_NE(out.find("Incorrect row/col shape of an argument of LOGREG"), std::string::npos) << out;
    out = tavotest::abandons([&] { _logreg(norows.get(), nullptr, 1e-6); });
    EXPECT_NE(out.find("LOGREG: the Hessian is singular or not definite"), std::string::npos) << out;
}

// The objective of an outer run, with a regression inside it or not.
bool nestregression = false;
void outerobjective(const double *x, double *g, int mode) {
    if (nestregression) {
        harrayptr X = datamatrix("corl_data", {{1}, {2}, {3}, {4}, {5}});
        fitowner f(_corlreg(X.get(), nullptr, 3, mlsettings{}));
    }
    if (mode != 2) g[0] = (x[1] - 1) * (x[1] - 1) + 3 * (x[2] + 2) * (x[2] + 2);
    if (mode != 1) {
        g[1] = 2 * (x[1] - 1);
        g[2] = 6 * (x[2] + 2);
    }
}

struct outerrun {
    double value;
    std::vector<double> x;
    int16_t iter, ecode, maxit;
    int32_t feval;
};
outerrun runouter(bool nested) {
    nestregression = nested;
    std::vector<double> x = {0, 5, 5}, ng(3, 0.0);
    mindefaults(minp);
    minp.n = 2;
    minp.x = x.data();
    minp.ng = ng.data();
    minp.maxit = 77;
    minp.reptsw = 0;
    double v = minimize(outerobjective);
    return {v, x, minp.iter, minp.ecode, minp.maxit, minp.feval};
}

TEST_F(Regress, NestedInAnObjectiveLeavesTheOuterRunAsItWas) {
    // the outer runs leave the engine's record pointing at their own start
    // vectors: put back the record the workspace had, for the cases that
    // run after this one in the same process
    struct keeprecord {
        mininput saved = minp;
        ~keeprecord() { minp = saved; }
    } keep;
    outerrun plain = runouter(false), nested = runouter(true);
    EXPECT_EQ(nested.value, plain.value);
    EXPECT_EQ(nested.x, plain.x);
    EXPECT_EQ(nested.iter, plain.iter);
    EXPECT_EQ(nested.ecode, plain.ecode);
    EXPECT_EQ(nested.feval, plain.feval);
    EXPECT_EQ(nested.maxit, 77);
    // and a regression on its own puts the record back as it found it
    minp.maxit = 55;
    minp.eps = 0.125;
    harrayptr X = datamatrix("mtcars", {{MPG}, {GEAR}});
    for (int32_t i = 1; i <= X->rows; ++i) hel(X.get(), i, 2) -= 2;
    harrayptr M = matrixof(1, 2, {1, 2});
    fitowner f(_glogreg(X.get(), 3, M.get(), nullptr, mlsettings{}));
    EXPECT_EQ(minp.maxit, 55);
    EXPECT_EQ(minp.eps, 0.125);
}

TEST_F(Regress, LinearMatchesLm) {
    // mpg on wt, hp and their product
    harrayptr y = datamatrix("mtcars", {{MPG}});
    harrayptr X = datamatrix("mtcars", {{WT}, {HP}});
    harrayptr M = matrixof(2, 2, {1, 1, 0, 1});
    linfit f{};
    std::string out = tavotest::printed([&] { f = _linreg(y.get(), X.get(), M.get(), true); });
    harrayptr t(f.table), covp(f.covp), resid(f.resid);
    const auto &ref = refs()["linreg_mpg"];
    ASSERT_EQ(t->rows, 4);
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c) {
            SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
            double want = ref[size_t(r) - 1].vals[size_t(c) - 1];
            EXPECT_NEAR(hel(t.get(), r, c), want, 1e-9 * std::fabs(want));
        }
    ASSERT_TRUE(resid);
    EXPECT_EQ(resid->rows, 32);
    // F, its p-value and the two R^2 as printed
    const auto &a = refs()["linreg_mpg_anova"][0].vals;
    char line[200];
    std::snprintf(line, sizeof line, "F*: %lf, p-value: %lf\n", a[0], a[1]);
    EXPECT_NE(out.find(line), std::string::npos) << out;
    std::snprintf(line, sizeof line, "R^2 (coefficient of multiple correlation): %lf\n", a[2]);
    EXPECT_NE(out.find(line), std::string::npos);
    std::snprintf(line, sizeof line, "R^2 (adjusted coefficient of multiple determination): %lf\n", a[3]);
    EXPECT_NE(out.find(line), std::string::npos);
    // every variable alone (the identity selector), residuals not kept
    harrayptr y2 = datamatrix("warpbreaks", {{1}});
    harrayptr X2 = datamatrix("warpbreaks", {{-2, 2}, {-3, 2}, {-3, 3}});
    harrayptr I = matrixof(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1});
    linfit g{};
    tavotest::printed([&] { g = _linreg(y2.get(), X2.get(), I.get(), false); });
    harrayptr t2(g.table), c2(g.covp);
    EXPECT_EQ(g.resid, nullptr);
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c) {
            double want = refs()["linreg_breaks"][size_t(r) - 1].vals[size_t(c) - 1];
            EXPECT_NEAR(hel(t2.get(), r, c), want, 1e-9 * std::fabs(want));
        }
}

// A t of 43 on 148 degrees of freedom: p = 4.7e-86 (1 - P gave 0), and the
// F test's p, to the digits of R's lm.
TEST_F(Regress, LinregPValuesKeepTheirDigits) {
    const auto &rows = refs()["iris"];
    harrayptr y = newharray(int64_t(rows.size()), 1), X = newharray(int64_t(rows.size()), 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        hslots(y.get())[i + 1] = rows[i].vals[3];  // petal width
        hslots(X.get())[i + 1] = rows[i].vals[2];  // petal length
    }
    harrayptr M = matrixof(1, 1, {1});
    linfit f{};
    std::string out = tavotest::printed([&] { f = _linreg(y.get(), X.get(), M.get(), false); });
    harrayptr t(f.table), covp(f.covp);
    const auto &ref = refs()["linreg_iris"];
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 4; ++c) {
            SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
            const double want = ref[size_t(r) - 1].vals[size_t(c) - 1];
            EXPECT_NEAR(hel(t.get(), r, c), want, 1e-9 * std::fabs(want));
        }
    char line[100];
    std::snprintf(line, sizeof line, "F*: %lf, p-value: %lf\n", refs()["linreg_iris_anova"][0].vals[0], 0.0);
    EXPECT_NE(out.find(line), std::string::npos) << out;
}

// The same regressions on covariates far from 0 give R's numbers to 1e-6
// (data/shift.txt, made by data/mkshift.R): on the raw covariate 101..108
// POISREG's standard error of the slope was 0.0602974 for 0.0581244, on the
// years 2001..2008 its Hessian was "not definite", and CORLREG on 101..106
// stopped at the slope 0.5003 for 0.4976 of other data.
TEST_F(Regress, FitsDoNotDependOnAShiftOfTheCovariates) {
    static const refblocks shift("stats/regress/data/shift.txt");
    auto data = [&](const char *block) {
        const auto &rows = shift[block];
        const size_t k = rows[0].vals.size();
        harrayptr m = newharray(int64_t(rows.size()), int64_t(k));
        for (size_t i = 0; i < rows.size(); ++i)
            for (size_t j = 0; j < k; ++j) hel(m.get(), int64_t(i) + 1, int64_t(j) + 1) = rows[i].vals[j];
        return m;
    };
    auto expectfit = [&](const fitowner &f, const char *block, const char *llblock, double llsign) {
        SCOPED_TRACE(block);
        const auto &ref = shift[block];
        ASSERT_EQ(f.table->rows, int64_t(ref.size()));
        for (size_t r = 0; r < ref.size(); ++r)
            for (int c = 1; c <= 3; ++c) {
                SCOPED_TRACE(std::to_string(r + 1) + "," + std::to_string(c));
                // a p-value moves by z^2 times the relative error of the
                // standard error
                const double want = ref[r].vals[size_t(c) - 1], z = ref[r].vals[0] / ref[r].vals[1];
                const double rtol = c == 3 ? 1e-6 * std::max(1.0, z * z) : 1e-6;
                EXPECT_NEAR(hel(f.table.get(), int64_t(r) + 1, c), want, rtol * std::fabs(want));
            }
        EXPECT_NEAR(f.sosq, llsign * shift[llblock][0].vals[0], 1e-9 * std::fabs(shift[llblock][0].vals[0]));
    };
    harrayptr sel = matrixof(1, 2, {1, 2});
    for (const char *base : {"pois_100", "pois_2000"}) {
        harrayptr X = data((std::string(base) + "_data").c_str());
        regfit fit{};
        tavotest::printed([&] { fit = _poisreg(X.get(), sel.get(), nullptr, mlsettings{}); });
        fitowner f(fit);
        expectfit(f, base, (std::string(base) + "_ll").c_str(), 1);
    }
    {
        harrayptr X = data("mlog_data");
        fitowner f(_glogreg(X.get(), 2, sel.get(), nullptr, mlsettings{}));
        expectfit(f, "mlog", "mlog_ll", 1);
    }
    {
        harrayptr X = data("corl_data");
        fitowner f(_corlreg(X.get(), nullptr, 3, mlsettings{}));
        expectfit(f, "corl", "corl_ll", 1);
    }
}

// A quadratic trend in calendar years, whose covariates (the year and its
// square) are nearly collinear, gives the standard errors of the same model
// on t = year - 1909.5, and both give R's (data/collinear.txt, made by
// data/mkcollinear.R: glm, and the exact Hessians of the multinomial and
// cumulative-logit models). The covariates centred one by one left the
// Hessian in coordinates correlated 0.99998, and the squared term's standard
// error on the raw years was 1.08309E-4 for 8.69885E-5 (POISREG),
// 1.96214E-4 for 4.69839E-4 (MLOGREG, p 1.1E-19 for 1.5E-4) and 2.21102E-4
// for 2.91357E-4 (CORLREG).
TEST_F(Regress, StandardErrorsDoNotDependOnHowTheCovariatesAreWritten) {
    static const refblocks ref("stats/regress/data/collinear.txt");
    const auto &rows = ref["discoveries"];  // year, count, class 1..3
    const int64_t N = int64_t(rows.size());
    ASSERT_EQ(N, 100);
    // the difference Hessian's own accuracy, 2e-6 of these models' errors
    constexpr double RTOL = 1e-5;
    auto expectfit = [&](const harray *t, const char *block) {
        SCOPED_TRACE(block);
        const auto &want = ref[block];
        ASSERT_EQ(t->rows, int64_t(want.size()));
        for (size_t r = 0; r < want.size(); ++r) {
            SCOPED_TRACE(r + 1);
            const double b = want[r].vals[0], se = want[r].vals[1], p = want[r].vals[2], z = b / se;
            EXPECT_NEAR(hel(t, int64_t(r) + 1, 1), b, RTOL * se);
            EXPECT_NEAR(hel(t, int64_t(r) + 1, 2), se, RTOL * se);
            // a p-value moves by z^2 times the relative error of the error
            EXPECT_NEAR(hel(t, int64_t(r) + 1, 3), p, RTOL * std::max(1.0, z * z) * p);
        }
    };
    // the covariates t and t^2 or year and year^2, then what each model
    // takes: the count (POISREG), the class (MLOGREG), the class as counts
    // of three columns (CORLREG)
    auto data = [&](bool years, int take) {
        harrayptr X = newharray(N, take == 3 ? 5 : 3);
        for (int64_t i = 1; i <= N; ++i) {
            const auto &v = rows[size_t(i) - 1].vals;
            const double x = years ? v[0] : v[0] - 1909.5;
            hel(X.get(), i, 1) = x;
            hel(X.get(), i, 2) = x * x;
            if (take == 3)
                for (int k = 1; k <= 3; ++k) hel(X.get(), i, 2 + k) = double(v[2] == k);
            else
                hel(X.get(), i, 3) = v[size_t(take)];
        }
        return X;
    };
    harrayptr sel = matrixof(1, 3, {1, 1, 2});
    for (bool years : {false, true}) {
        SCOPED_TRACE(years ? "years" : "t");
        const std::string form = years ? "_year" : "_t";
        harrayptr P = data(years, 1), M = data(years, 2), C = data(years, 3);
        regfit pf{};
        tavotest::printed([&] { pf = _poisreg(P.get(), sel.get(), nullptr, mlsettings{}); });
        fitowner pois(pf);
        expectfit(pois.table.get(), ("pois" + form).c_str());
        EXPECT_NEAR(pois.sosq, ref["pois_ll"][0].vals[0], 1e-9 * std::fabs(ref["pois_ll"][0].vals[0]));
        fitowner mlog(_glogreg(M.get(), 3, sel.get(), nullptr, mlsettings{}));
        expectfit(mlog.table.get(), ("mlog" + form).c_str());
        EXPECT_NEAR(mlog.sosq, ref["mlog_ll"][0].vals[0], 1e-9 * std::fabs(ref["mlog_ll"][0].vals[0]));
        fitowner corl(_corlreg(C.get(), nullptr, 3, mlsettings{}));
        expectfit(corl.table.get(), ("corl" + form).c_str());
        EXPECT_NEAR(corl.sosq, ref["corl_ll"][0].vals[0], 1e-9 * std::fabs(ref["corl_ll"][0].vals[0]));
    }
}

// LINREG's printed sums do not depend on a shift of y: for y near 1E8 SSTO
// was y'y - (sum y)^2/N = 8.000 for 9.868, F* 355.21 for R's 438.85.
TEST_F(Regress, LinregSumsDoNotDependOnAShiftOfY) {
    harrayptr X = matrixof(5, 1, {1, 2, 3, 4, 5}), M = matrixof(1, 1, {1});
    for (double shift : {0.0, 1e8, -1e9}) {
        SCOPED_TRACE(shift);
        harrayptr y = matrixof(5, 1, {1.1 + shift, 1.9 + shift, 3.2 + shift, 3.9 + shift, 5.05 + shift});
        linfit f{};
        std::string out = tavotest::printed([&] { f = _linreg(y.get(), X.get(), M.get(), false); });
        harrayptr t(f.table), covp(f.covp);
        // R's lm: SSR 9.801, SSTO 9.868, F 438.8508, R^2 0.9932104, 0.9909472
        for (const char *line : {"SSR: 9.801000", "SSTO: 9.868000, F*: 438.85", "correlation): 0.993210\n",
                                 "determination): 0.990947\n"})
            EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
    }
}

// LINREG fits y about its mean: the same line for y and x shifted far from
// 0 as for the data near 0, against the fit in exact rational arithmetic on
// the same doubles (data/exact.txt, made by data/mkexact.py). With the raw
// sum of y in the intercept's equation, mtcars' mpg on wt both shifted by
// 1E8 gave the slope -4.7419732 and t -8.32 for -5.3444716 and -9.559, and
// 70000 rows near 1E5 the slope 1.0001216 for 1.0000078 (other data).
TEST_F(Regress, LinregDoesNotDependOnAShiftOfY) {
    static const refblocks exact("stats/regress/data/exact.txt");
    const auto &cars = refs()["mtcars"];
    auto column = [](size_t n, const std::function<double(size_t)> &f) {
        harrayptr m = newharray(int64_t(n), 1);
        for (size_t i = 0; i < n; ++i) hslots(m.get())[i + 1] = f(i);
        return m;
    };
    auto mpg = [&](double c) { return column(cars.size(), [&](size_t i) { return cars[i].vals[MPG - 1] + c; }); };
    auto wt = [&](double c) { return column(cars.size(), [&](size_t i) { return cars[i].vals[WT - 1] + c; }); };
    // x_i = 1E5 + ((7919 i) mod 70001) / 4096, y_i = x_i + ((104729 i) mod 1009) / 64 - 8
    auto x7 = [](size_t i) { return 100000 + double((7919 * (i + 1)) % 70001) / 4096; };
    struct {
        const char *block;
        harrayptr y, x;
        double rtol;  // of the estimates, errors and t values
    } cases[] = {
        {"linreg_mtcars", mpg(0), wt(0), 1e-12},
        {"linreg_mtcars_1e8", mpg(1e8), wt(1e8), 1e-9},
        {"linreg_70000", column(70000, [&](size_t i) { return x7(i) + double((104729 * (i + 1)) % 1009) / 64 - 8; }),
         column(70000, x7), 1e-9},
    };
    harrayptr M = matrixof(1, 1, {1});
    for (auto &c : cases) {
        SCOPED_TRACE(c.block);
        linfit f{};
        const std::string out = tavotest::printed([&] { f = _linreg(c.y.get(), c.x.get(), M.get(), false); });
        harrayptr t(f.table), covp(f.covp);
        const auto &ref = exact[c.block];
        ASSERT_EQ(ref.size(), 3u);
        for (int r = 1; r <= 2; ++r)
            for (int k = 1; k <= 3; ++k) {
                SCOPED_TRACE(testing::Message() << "row " << r << " column " << k);
                const double want = ref[size_t(r) - 1].vals[size_t(k) - 1];
                EXPECT_NEAR(hel(t.get(), r, k), want, c.rtol * std::fabs(want));
            }
        const size_t at = out.find("SSE: ");
        ASSERT_NE(at, std::string::npos);
        EXPECT_NEAR(std::stod(out.substr(at + 5)), ref[2].vals[0], 1e-6 + 1e-9 * ref[2].vals[0]) << out.substr(at);
    }
}

// Without a start POISREG starts where nothing overflows: carb on wt and hp
// (mtcars), which the start at 1 of every parameter lost (standard errors 0
// and status 0), gives R's glm fit.
TEST_F(Regress, PoisregFromItsDefaultStartIsGlms) {
    harrayptr X = datamatrix("mtcars", {{WT}, {HP}, {11}});
    harrayptr M = matrixof(1, 3, {1, 1, 2});
    regfit fit{};
    std::string out = tavotest::printed([&] { fit = _poisreg(X.get(), M.get(), nullptr, mlsettings{}); });
    fitowner f(fit);
    EXPECT_EQ(out.find("matherr"), std::string::npos) << out;
    const auto &ref = refs()["poisreg_carb"];
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        const std::vector<double> &v = ref[size_t(r) - 1].vals;
        EXPECT_NEAR(hel(f.table.get(), r, 1), v[0], 1e-3 * v[1]);  // within 1/1000 of its error
        EXPECT_NEAR(hel(f.table.get(), r, 2), v[1], 2e-3 * v[1]);
        // the error's 5e-4 moves a p of 8e-4 (z = 3.3) by z^2 times as much
        EXPECT_NEAR(hel(f.table.get(), r, 3), v[2], 1e-2 * v[2]);
    }
}

// A fit that overflows, or ends where the Hessian is singular, says so with
// its label, and SOSQ, COVP and the result are left as they were.
TEST_F(Regress, FailedFitsSaySoAndStoreNothing) {
    const tavotest::messagecase cases[] = {
        // one row of counts: the threshold and the slope are one parameter,
        // from any start (from R the message blamed the start: "the
        // log-likelihood overflows; give a start nearer the solution")
        {"corlreg one row", "R = LIST(1, 2, 3)'\rA = CORLREG(R, 2)",
         "##Error: CORLREG: covariate 1 is constant; its slope and the thresholds are not determined"},
        {"corlreg one row from its start", "R = LIST(1, 2, 3)'\rA = CORLREG(R, 2, R)",
         "##Error: CORLREG: covariate 1 is constant; its slope and the thresholds are not determined"},
        {"corlreg covariate twice", "X = LIST(1, 2, 3, 4)\rA = CORLREG(X &' (2*X) &' LIST(3, 2, 1, 1) &' LIST(1, 1, 2, 3), 2)",
         "##Error: CORLREG: covariate 2 is a combination of those before it; the slopes are not determined"},
        // R's women: weight in tertiles on height, each class a range of
        // heights (the Hessian at the end was "singular or not definite")
        {"corlreg separated", "H = LIST(58:72)\rC = 1 + (H > 62) + (H > 67)\r"
                              "A = CORLREG(H &' (C = 1) &' (C = 2) &' (C = 3), 3)",
         "##Error: CORLREG: the covariates separate the categories; the likelihood has no maximum (the estimates "
         "run to infinity)"},
        // a group whose rows are all in the last category: its slope runs
        // to infinity while the other covariate's has an estimate (stored
        // as a fit with the group's slope 15.26, error 2671)
        {"corlreg quasi-separated", "X = LIST(1:12)\rG = X > 9\rC = LIST(1, 2, 1, 3, 2, 1, 3, 2, 3, 3, 3, 3)\r"
                                    "A = CORLREG(X &' G &' (C = 1) &' (C = 2) &' (C = 3), 3)",
         "##Error: CORLREG: the covariates separate the categories; the likelihood has no maximum"},
        // categories without counts: "the log-likelihood overflows" (the
        // middle one), a fit with the threshold 18.7 and error 3307 (the last)
        {"corlreg empty middle category", "X = LIST(1:8)\rC = LIST(1, 3, 1, 3, 1, 3, 3, 1)\r"
                                          "A = CORLREG(X &' (C = 1) &' (C = 2) &' (C = 3), 3)",
         "##Error: CORLREG: category 2 holds no counts; its threshold is not determined (leave its column out)"},
        {"corlreg empty last category", "X = LIST(1:8)\rC = LIST(1, 2, 1, 2, 1, 2, 2, 1)\r"
                                        "A = CORLREG(X &' (C = 1) &' (C = 2) &' (C = 3), 3)",
         "##Error: CORLREG: category 3 holds no counts; its threshold is not determined (leave its column out)"},
        {"corlreg negative count", "A = CORLREG(LIST(1, 2, 3) &' LIST(2, -1, 4) &' LIST(3, 3, 1), 2)",
         "##Error: CORLREG: counts must be non-negative (row 2, category 1 holds -1)"},
        {"corlreg start out of order",
         "X = LIST(1:8)\rC = LIST(1, 2, 1, 3, 2, 3, 2, 3)\r"
         "A = CORLREG(X &' (C = 1) &' (C = 2) &' (C = 3), 3, LIST(1, 1, 0))",
         "##Error: CORLREG: the start's thresholds must increase (element 1 is not below element 2)"},
        // R's stackloss in tertiles from a start far out: the engine's
        // iteration limit ended it at a log-likelihood of -190.7 (for
        // -7.97), which was stored as the fit (MAXITER 50 then; the engine
        // now reaches the maximum within 50, and 20 ends it short)
        {"corlreg far start",
         "AF = LIST(80, 80, 75, 62, 62, 62, 62, 62, 58, 58, 58, 58, 58, 58, 50, 50, 50, 50, 50, 56, 70)\r"
         "WT = LIST(27, 27, 25, 24, 22, 23, 24, 24, 23, 18, 18, 17, 18, 19, 18, 18, 19, 19, 20, 20, 20)\r"
         "AC = LIST(89, 88, 90, 87, 87, 87, 93, 93, 87, 80, 89, 88, 82, 93, 89, 86, 72, 79, 80, 82, 91)\r"
         "C = LIST(3, 3, 3, 3, 2, 2, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 2, 2)\rMAXITER = 20\r"
         "A = CORLREG(AF &' WT &' AC &' (C = 1) &' (C = 2) &' (C = 3), 3, LIST(-1E3, 1E3, 10, -10, 1))",
         "##Error: CORLREG: the fit ended short of the maximum of the likelihood; raise MAXITER or give a start "
         "nearer the solution"},
        // a covariate that is constant: the intercept and its slope are one
        {"mlogreg constant covariate",
         "X = SHAPE(6, 3, LIST(1, 5, 1, 2, 5, 2, 3, 5, 1, 4, 5, 2, 5, 5, 2, 6, 5, 1))\rA = MLOGREG(X, 2, LIST(1, 1, 2))",
         "##Error: MLOGREG: the Hessian at the end of the fit is singular or not definite"},
        {"logreg constant covariate",
         "X = SHAPE(6, 3, LIST(1, 5, 1, 2, 5, 0, 3, 5, 1, 4, 5, 0, 5, 5, 0, 6, 5, 1))\rA = LOGREG(X)",
         "##Error: LOGREG: the Hessian is singular or not definite"},
        // the outcomes separated by the covariate: the weights underflow
        {"logreg separated", "X = SHAPE(4, 2, LIST(1, 0, 2, 0, 3, 1, 4, 1))\rA = LOGREG(X)",
         "##Error: LOGREG: the Hessian is singular or not definite"},
        // estimates that do not exist: the log-likelihood runs to 0 and its
        // Hessian with it (the intercept to minus infinity; the slope of
        // separated categories to infinity)
        {"poisreg counts all 0", "X = LIST(1, 2, 3, 4, 5, 6) &' LIST(0, 0, 0, 0, 0, 0)\rA = POISREG(X, LIST(1, 2))",
         "##Error: POISREG: the Hessian at the end of the fit is singular or not definite"},
        {"mlogreg separated", "X = SHAPE(4, 2, LIST(1, 1, 2, 1, 3, 2, 4, 2))\rA = MLOGREG(X, 2, LIST(1, 2))",
         "##Error: MLOGREG: the Hessian at the end of the fit is singular or not definite"},
        {"poisreg exp overflows", "X = SHAPE(3, 2, LIST(1000, 1, 2000, 2, 3000, 3))\rA = POISREG(X, LIST(1, 2), LIST(1, 1))",
         "##Error: POISREG: the log-likelihood overflows; give a start nearer the solution or rescale the data"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        tavotest::workspace();
        tavotest::run("SOSQ = 7\rCOVP = LIST(1, 2)");
        std::string out = tavotest::run(c.statements);
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
        EXPECT_EQ(symtab[symtabfind("A")].type, UNKNOWN);
        EXPECT_EQ(tavotest::rowsof("SOSQ"), (std::vector<std::vector<double>>{{7}}));
        EXPECT_EQ(tavotest::rowsof("COVP"), (std::vector<std::vector<double>>{{1}, {2}}));
    }
}

TEST_F(Regress, LinearRefusesShapesAndSingularDesigns) {
    harrayptr y = matrixof(4, 1, {1, 2, 3, 5}), X = matrixof(4, 2, {1, 2, 2, 4, 3, 6, 4, 8});
    harrayptr y3 = matrixof(3, 1, {1, 2, 3}), M2 = matrixof(2, 2, {1, 0, 0, 1}), M1 = matrixof(1, 1, {1}),
              M12 = matrixof(1, 2, {1, 1});
    for (auto [id, yy, MM] : {std::tuple{"y rows", y3.get(), M2.get()}, std::tuple{"M size", y.get(), M1.get()},
                              std::tuple{"M not square", y.get(), M12.get()}}) {
        SCOPED_TRACE(id);
        std::string out = tavotest::abandons([&] { _linreg(yy, X.get(), MM, true); });
        EXPECT_EQ(out.find("X\n"), std::string::npos) << "nothing printed before the refusal: " << out;
        EXPECT_NE(out.find("LINREG: argument out of range"), std::string::npos) << out;
    }
    // column 2 is twice column 1: D'D is singular, after D and D'D are printed
    std::string out = tavotest::abandons([&] { _linreg(y.get(), X.get(), M2.get(), true); });
    EXPECT_NE(out.find("Design Matrix\n"), std::string::npos);
    EXPECT_NE(out.find("INV: numerically singular matrix"), std::string::npos) << out;
}

}  // namespace
