// Survival tests, curves and trial design against independent references:
// R's survival package on the aml, lung and veteran data (data/mkref.R:
// survfit, survdiff, and the weighted forms and the life table from their
// definitions), exact rational enumeration of Thomas's test
// (data/mkthomas.py), and for LAKATOS a simulation of the same trial
// (data/mklakatos.py) and the published closed forms of the sample size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/memory.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "refblocks.h"
#include "stats/distrib/normal.h"
#include "stats/survival/lakatos.h"
#include "stats/survival/survtest.h"
#include "stats/survival/survwrap.h"
#include "stats/survival/thomas.h"
#include "testenv.h"
#include "trialfix.h"

using namespace tavo;
using tavotest::refblocks;
using tavotest::refrow;
using tavotest::worstcase;

namespace {

const refblocks &data() {
    static const refblocks r("stats/survival/data/survdata.txt");
    return r;
}
const refblocks &rref() {
    static const refblocks r("stats/survival/data/survref.txt");
    return r;
}

class SurvivalReference : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

// The rows of a block as a matrix of the given columns of its arguments
// (1-based).
harrayptr matrixof(const std::vector<refrow> &rows, const std::vector<int> &cols) {
    harrayptr m = newharray(int64_t(rows.size()), int64_t(cols.size()));
    for (size_t i = 0; i < rows.size(); ++i)
        for (size_t j = 0; j < cols.size(); ++j) hel(m.get(), int64_t(i) + 1, int64_t(j) + 1) = rows[i].args[size_t(cols[j] - 1)];
    return m;
}

// What the built-in KMCURVE or ACTCURVE (its wrapper) returns for m at the
// level: the matrix of a temporary that the workspace owns.
const harray *curve(int16_t (*builtin)(int16_t, int16_t), const harray *m, double level) {
    const int16_t r = builtin(putmatrix(0, 0, copyharray(m)), putscalar(0, 0, level));
    return static_cast<const harray *>(symtab[r].val.ptr);
}

// The rows of one group: (time, event) of the rows whose column gcol is g.
harrayptr groupof(const std::vector<refrow> &rows, int gcol, double g) {
    std::vector<refrow> keep;
    for (const refrow &r : rows)
        if (r.args[size_t(gcol - 1)] == g) keep.push_back(r);
    return matrixof(keep, {1, 2});
}

TEST_F(SurvivalReference, KaplanMeierAgreesWithSurvfit) {
    for (const char *set : {"aml", "lung", "veteran"}) {
        SCOPED_TRACE(set);
        harrayptr m = matrixof(data()[set], {1, 2});
        const harray *t = curve(kmf, m.get(), 0.95);
        const auto &want = rref()[std::string("km_") + set];
        // (0, 1, 0, 1, 1), then survfit's rows, one per failure time; last
        // either the failure that takes S to 0 (which survfit's rows leave
        // out) or the final censoring
        ASSERT_EQ(t->cols, 5);
        ASSERT_EQ(t->rows, int64_t(want.size()) + 2);
        for (int c = 1; c <= 5; ++c) EXPECT_EQ(hel(t, 1, c), c == 1 || c == 3 ? 0 : 1) << c;
        double last = 0;
        for (int64_t i = 1; i <= m->rows; ++i) last = std::max(last, hel(m.get(), i, 1));
        EXPECT_EQ(hel(t, t->rows, 1), last);
        worstcase s, v, band;
        int64_t j = 1;
        for (const refrow &r : want) {
            ++j;
            ASSERT_EQ(hel(t, j, 1), r.args[0]);
            s.add(r.args, hel(t, j, 2), r.vals[0], 1e-14, 0);
            v.add(r.args, hel(t, j, 3), r.vals[1], 1e-12, 0);
            band.add(r.args, hel(t, j, 4), r.vals[2], 1e-12, 0);
            band.add(r.args, hel(t, j, 5), r.vals[3], 1e-12, 0);
        }
        s.check("S");
        v.check("Greenwood variance");
        band.check("log-log band");
    }
}

// The order of the rows does not matter, ties of failures and censorings at
// one time included (lung has such ties): reversed rows give the same table.
TEST_F(SurvivalReference, KaplanMeierIgnoresRowOrder) {
    harrayptr m = matrixof(data()["lung"], {1, 2});
    harrayptr rev = newharray(m->rows, 2);
    for (int64_t i = 1; i <= m->rows; ++i)
        for (int j = 1; j <= 2; ++j) hel(rev.get(), m->rows + 1 - i, j) = hel(m.get(), i, j);
    const harray *a = curve(kmf, m.get(), 0.9), *b = curve(kmf, rev.get(), 0.9);
    ASSERT_EQ(a->rows, b->rows);
    for (int64_t k = 1; k <= hcount(a); ++k) EXPECT_EQ(hslots(a)[k], hslots(b)[k]) << k;
}

struct lrcase {
    const char *block, *set;
    int gcol;  // column of the group number
};

TEST_F(SurvivalReference, WeightedLogRankAgreesWithSurvdiff) {
    const lrcase cases[] = {
        {"lr_aml", "aml", 3}, {"lr_lung", "lung", 3}, {"lr_veteran_cell", "veteran", 3}, {"lr_veteran_trt", "veteran", 4},
        // p down to 1e-33, the upper tail taken itself (1 - P gave 0)
        {"lr_separated", "separated", 3}};
    for (const lrcase &c : cases) {
        SCOPED_TRACE(c.block);
        harrayptr m = matrixof(data()[c.set], {1, 2, c.gcol});
        worstcase C, p;
        for (const refrow &r : rref()[c.block]) {
            const double g = r.args[0];
            harrayptr res(_sgtest(m.get(), g, false));
            C.add(r.args, hel(res.get(), 1, 1), r.vals[0], 1e-12, 0);
            EXPECT_EQ(hel(res.get(), 2, 1), r.vals[1]);
            p.add(r.args, hel(res.get(), 3, 1), r.vals[2], 1e-10, 0);
            // the same tables through MHT
            harrayptr t(rschange(m.get()));
            harrayptr viamht(_mht(t.get(), g, false, false));
            EXPECT_DOUBLE_EQ(hel(viamht.get(), 1, 1), hel(res.get(), 1, 1));
            if (r.vals[1] == 1) {
                // two groups: STEST of the groups apart forms no table for a
                // last single observation, which the statistic leaves out
                harrayptr a = groupof(data()[c.set], c.gcol, 1), b = groupof(data()[c.set], c.gcol, 2);
                harrayptr st(_stest(a.get(), b.get(), g, false, false));
                C.add(r.args, hel(st.get(), 1, 1), r.vals[0], 1e-12, 0);
            }
        }
        C.check("C");
        p.check("p");
    }
}

TEST_F(SurvivalReference, LifeTableAgreesWithItsDefinition) {
    for (const char *block : {"life_lung", "life_lung_end"}) {
        SCOPED_TRACE(block);
        const auto &rows = rref()[block];
        harrayptr m = matrixof(rows, {1, 2, 3, 4});
        const harray *t = curve(actf, m.get(), 0.95);
        const int64_t off = hel(m.get(), 1, 1) == 0 ? 0 : 1;
        ASSERT_EQ(t->rows, int64_t(rows.size()) + off);
        ASSERT_EQ(t->cols, 5);
        worstcase w;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(hel(t, int64_t(i) + 1 + off, 1), rows[i].args[0]);
            for (int j = 0; j < 4; ++j) w.add(rows[i].args, hel(t, int64_t(i) + 1 + off, j + 2), rows[i].vals[size_t(j)], 1e-12, 0);
        }
        w.check("S, V and band");
    }
}

TEST_F(SurvivalReference, ThomasAgreesWithExactEnumeration) {
    static const refblocks r("stats/survival/data/thomasref.txt");
    for (const char *id : {"one", "three", "lefttail", "zeromargin", "equal", "five"}) {
        SCOPED_TRACE(id);
        harrayptr m = matrixof(r[std::string("tables_") + id], {1, 2, 3, 4});
        harrayptr p(_thomastest(m.get(), false));
        const refrow &want = r[std::string("thomas_") + id][0];
        EXPECT_NEAR(hel(p.get(), 1, 1), want.vals[0], 1e-13 * want.vals[0]);
        EXPECT_NEAR(hel(p.get(), 2, 1), want.vals[1], 1e-13 * want.vals[1]);
    }
}

// The trial of data/mklakatos.py: 3 years, entry over the first, loss 0.05,
// non-compliance 0.1 and drop-in 0.05 a year, control failure 0.3 a year,
// hazard ratio 0.6, 52 steps a year.
TEST_F(SurvivalReference, LakatosPowerAgreesWithSimulation) {
    static const refblocks r("stats/survival/data/lakatosref.txt");
    trialfix t(0.05, 0.1, 0.05, 0.3, 0);
    harrayptr weeks = matrixof({{{52}, {}}}, {1}), recruit = matrixof({{{1}, {}}}, {1});
    lakinput &in = t.in;
    in.T = 3;
    in.S0 = 52;
    in.entry = 0;
    in.mode = 2;
    in.hazard = 0.6;
    in.weeks = weeks.get();
    in.recruit = recruit.get();
    for (const refrow &row : r["lakatos_sim"]) {
        SCOPED_TRACE(row.args[0]);
        in.ntot = int32_t(row.args[0]);
        // three standard errors of the simulation and 0.01 for the method
        EXPECT_NEAR(_lakatos(in), row.vals[0], 3 * row.vals[1] + 0.01);
    }
}

// Closed forms: with one period of one step the binomial size is the
// two-proportion formula with the pooled variance under H0 (J. L. Fleiss,
// Statistical Methods for Rates and Proportions, 2nd ed., Wiley 1981,
// (3.14) without the continuity correction); under proportional hazards
// with every subject followed throughout, the log-rank size is near
// Schoenfeld's D/P with D = (za + zb)^2 / (pi (1 - pi) log^2 h) (D.
// Schoenfeld, Biometrika 68 (1981) 316-319).
TEST_F(SurvivalReference, LakatosSizesAgreeWithClosedForms) {
    trialfix t;
    lakinput &in = t.in;
    const double za = phii(0.975, 0, 1), zb = phii(0.8, 0, 1);
    for (double pi : {0.5, 0.3}) {
        SCOPED_TRACE(pi);
        in.alloc = pi;
        const double pbar = pi * 0.3 + (1 - pi) * 0.15;
        const double n = std::pow((za * std::sqrt(pbar * (1 - pbar) * (1 / pi + 1 / (1 - pi))) +
                                   zb * std::sqrt(0.3 * 0.7 / pi + 0.15 * 0.85 / (1 - pi))) / 0.15, 2);
        EXPECT_EQ(_lakatos(in), std::ceil(n));
    }
    in.T = 3;
    in.S0 = 200;
    in.alloc = 0.5;
    in.mode = 4;
    in.hazard = 0.6;
    const double D = 4 * std::pow(za + zb, 2) / std::pow(std::log(0.6), 2);
    const double P = 0.5 * (1 - std::pow(0.7, 3)) + 0.5 * (1 - std::pow(0.7, 3 * 0.6));
    EXPECT_NEAR(_lakatos(in), D / P, 0.03 * D / P);
}

}  // namespace
