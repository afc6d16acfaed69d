// Ordinary ordinal data from R's data sets through CORLREG, MLOGREG and
// POISREG from their default starts, against R (data/ordinal.txt, made by
// data/mkordinal.R: polr and multinom polished by Newton's steps on the
// exact derivatives, glm), and CORLREG's refusals, each naming its cause.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/memory.h"
#include "core/symtab.h"
#include "refblocks.h"
#include "stats/regress/regress.h"
#include "testenv.h"

using namespace tavo;
using tavotest::refblocks;

namespace {

const refblocks &ordinal() { return tavotest::cachedblocks("stats/regress/data/ordinal.txt"); }

struct fitowner {
    harrayptr table, covp;
    double sosq;
    explicit fitowner(regfit f) : table(f.table), covp(f.covp), sosq(f.sosq) {}
};

// The fits of the table: a response cut at its quantiles into c classes on
// 1 to 4 covariates as they stand. The ids are those of ordinal.txt.
const char *const FITS[] = {
    "stack3",      // stack.loss in tertiles on Air.Flow, Water.Temp, Acid.Conc.
    "stack3air",   // ... on Air.Flow alone
    "stack4",      // in quartiles on Air.Flow, Water.Temp
    "stack3back",  // stack3 with the columns in the opposite order
    "ozone3temp",  // airquality's Ozone in tertiles on Temp
    "ozone3",      // ... on Solar.R, Wind, Temp
    "ozone3back",  // ... on Temp, Wind, Solar.R
    "ozone3hund",  // ... Solar.R in hundreds
    "ozone4",      // in quartiles on Solar.R, Wind, Temp, Month
    "ozone4hund",  // ... Solar.R in hundreds
    "mpg3wt",      // mtcars' mpg in tertiles on wt
    "mpg3",        // ... on hp, wt
    "qsec4",       // qsec in quartiles on hp, wt, disp
    "mpg2",        // mpg in halves on disp, drat
    "sepal3",      // iris' Sepal.Length in tertiles on Sepal.Width, Petal.Length
    "sepal4",      // in quartiles on Sepal.Width, Petal.Length, Petal.Width
    "petal3",      // Petal.Width in tertiles on Sepal.Length, Sepal.Width
    "chick3",      // ChickWeight's weight in tertiles on Time
    "chick4",      // in quartiles on Time and indicators of Diets 2, 3, 4
    "swiss3",      // swiss' Fertility in tertiles on Agriculture, Education
    "swiss4",      // in quartiles on Agriculture, Examination, Education, Catholic
    "swiss3cath",  // in tertiles on Catholic, Infant.Mortality
    "cars3",       // cars' dist in tertiles on speed
    "faithful3",   // faithful's eruptions in tertiles on waiting
    "savings3",    // LifeCycleSavings' sr in tertiles on pop15, dpi, ddpi
    "attitude3",   // attitude's rating in tertiles on complaints, learning
    "quakes3",     // quakes' mag in tertiles on depth, stations
    "rock3",       // rock's area in tertiles on peri, shape
};

// A fit's data: the covariates (Q columns) and the class 1..c of each row.
struct ordinaldata {
    int64_t N = 0;
    int Q = 0, c = 0;
    std::vector<std::vector<double>> rows;
    // covariates, then the counts of the c classes (one 1 per row)
    harrayptr counts() const {
        harrayptr X = newharray(N, Q + c);
        for (int64_t i = 1; i <= N; ++i) {
            const auto &r = rows[size_t(i) - 1];
            for (int j = 1; j <= Q; ++j) hel(X.get(), i, j) = r[size_t(j) - 1];
            hel(X.get(), i, Q + int(r[size_t(Q)])) = 1;
        }
        return X;
    }
    // covariates, then the class (MLOGREG's category, POISREG's count)
    harrayptr classes() const {
        harrayptr X = newharray(N, Q + 1);
        for (int64_t i = 1; i <= N; ++i)
            for (int j = 1; j <= Q + 1; ++j) hel(X.get(), i, j) = rows[size_t(i) - 1][size_t(j) - 1];
        return X;
    }
    // the selector: every covariate, the response last
    harrayptr selector() const {
        harrayptr M = newharray(1, Q + 1);
        for (int j = 1; j <= Q; ++j) hslots(M.get())[j] = 1;
        hslots(M.get())[Q + 1] = 2;
        return M;
    }
};
ordinaldata dataof(const std::string &id) {
    ordinaldata d;
    for (const auto &r : ordinal()[id + "_data"]) d.rows.push_back(r.vals);
    d.N = int64_t(d.rows.size());
    d.Q = int(d.rows[0].size()) - 1;
    for (const auto &r : d.rows) d.c = std::max(d.c, int(r[size_t(d.Q)]));
    return d;
}

// The worst errors of a model over the table: estimates in units of their
// standard errors, standard errors relative, log-likelihoods relative.
// The tolerances: the estimates as Newton's steps on the difference gradient
// leave them, the standard errors as the difference Hessian gives them (the
// worst measured: CORLREG 1.4e-6, MLOGREG 1.4e-5, POISREG 3.8e-7).
struct worst {
    explicit worst(double s) : setol(s) {}
    double setol;
    tavotest::worstcase est, se, ll;
    static constexpr double ESTTOL = 1e-6, LLTOL = 1e-12;
    void table(const harray *t, const std::vector<tavotest::refrow> &ref, double row) {
        ASSERT_EQ(t->rows, int64_t(ref.size()));
        for (size_t r = 0; r < ref.size(); ++r) {
            const double b = ref[r].vals[0], s = ref[r].vals[1];
            est.add({row, double(r + 1)}, hel(t, int64_t(r) + 1, 1), b, 0, ESTTOL * s);
            se.add({row, double(r + 1)}, hel(t, int64_t(r) + 1, 2), s, setol, 0);
        }
    }
    void loglik(double got, double want, double row) { ll.add({row}, got, want, LLTOL, 0); }
};

// Every fit of the table, from the default start, to R's estimates,
// standard errors and log-likelihood, without a report on the way; the
// multinomial fits whose classes the covariates separate end in the error
// that says the coefficients are not determined. Before, CORLREG refused 7
// of the 28 (stack3, stack3back, ozone3back, ozone3hund, ozone4, ozone4hund,
// sepal3) with "the log-likelihood overflows; give a start nearer the
// solution or rescale the data" after overflow reports, and printed one
// (ozone3) on the way to its fit.
TEST(Ordinal, OrdinaryFitsBesideR) {
    worst corl(5e-6), mlog(5e-5), pois(2e-6);
    double row = 0;
    for (const char *id : FITS) {
        SCOPED_TRACE(id);
        ++row;
        tavotest::workspace();
        const ordinaldata d = dataof(id);
        const std::string sid(id);
        harrayptr C = d.counts(), Y = d.classes(), M = d.selector();
        regfit fc{}, fm{}, fp{};
        std::string out = tavotest::printed([&] { fc = _corlreg(C.get(), nullptr, d.c, mlsettings{}); });
        EXPECT_EQ(out, "");
        fitowner cf(fc);
        corl.table(cf.table.get(), ordinal()[sid + "_corl"], row);
        corl.loglik(cf.sosq, ordinal()[sid + "_ll"][0].vals[0], row);
        if (d.c > 2) {
            // the thresholds in order
            for (int k = 1; k + 1 < d.c; ++k) EXPECT_LT(hel(cf.table.get(), k, 1), hel(cf.table.get(), k + 1, 1));
        }
        out = tavotest::printed([&] { fp = _poisreg(Y.get(), M.get(), nullptr, mlsettings{}); });
        EXPECT_EQ(out.find("matherr"), std::string::npos) << out;
        fitowner pf(fp);
        pois.table(pf.table.get(), ordinal()[sid + "_pois"], row);
        pois.loglik(pf.sosq, ordinal()[sid + "_ll"][0].vals[2], row);
        if (sid == "stack3" || sid == "stack4" || sid == "stack3back" || sid == "mpg3" || sid == "petal3") {
            // no maximum: multinom's estimates grow with its iterations
            EXPECT_EQ(ordinal()[sid + "_mlognone"].size(), 1u);
            out = tavotest::abandons([&] { _glogreg(Y.get(), d.c, M.get(), nullptr, mlsettings{}); });
            EXPECT_NE(out.find("MLOGREG: the Hessian at the end of the fit is singular or not definite; the "
                               "coefficients are not determined"),
                      std::string::npos)
                << out;
            continue;
        }
        out = tavotest::printed([&] { fm = _glogreg(Y.get(), d.c, M.get(), nullptr, mlsettings{}); });
        EXPECT_EQ(out, "");
        fitowner mf(fm);
        mlog.table(mf.table.get(), ordinal()[sid + "_mlog"], row);
        mlog.loglik(mf.sosq, ordinal()[sid + "_mlogll"][0].vals[0], row);
    }
    corl.est.check("CORLREG estimates (in standard errors)");
    corl.se.check("CORLREG standard errors");
    corl.ll.check("CORLREG log-likelihood");
    mlog.est.check("MLOGREG estimates (in standard errors)");
    mlog.se.check("MLOGREG standard errors");
    mlog.ll.check("MLOGREG log-likelihood");
    pois.est.check("POISREG estimates (in standard errors)");
    pois.se.check("POISREG standard errors");
    pois.ll.check("POISREG log-likelihood");
}

}  // namespace
