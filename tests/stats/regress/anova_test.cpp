// Analysis of variance, Levene's, the binomial and the kappa tests against R
// (data/ref.txt, made by data/mkref.R), with the absent-entry marker and the
// refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "core/memory.h"
#include "core/symtab.h"
#include "refblocks.h"
#include "stats/hyptest/kwtest.h"
#include "stats/regress/regress.h"
#include "testenv.h"

using namespace tavo;
using tavotest::refblocks;

namespace {

const refblocks &refs() {
    static const refblocks r("stats/regress/data/ref.txt");
    return r;
}

harrayptr matrixof(int64_t r, int64_t c, const std::vector<double> &v) {
    harrayptr m = newharray(r, c);
    for (size_t e = 0; e < v.size(); ++e) hslots(m.get())[e + 1] = v[e];
    return m;
}

// InsectSprays as a 12-by-6 matrix, a column per spray; with gaps, the cells
// that R's unbalanced fits leave out hold the marker.
harrayptr sprays(double marker, bool gaps) {
    const auto &rows = refs()["insectsprays"];
    harrayptr m = newharray(12, 6);
    for (size_t i = 0; i < rows.size(); ++i) {
        int spray = int(rows[i].vals[1]), r = int(i % 12) + 1;
        bool out = gaps && ((spray == 1 && r <= 3) || (spray == 3 && r >= 8));
        hel(m.get(), r, spray) = out ? marker : rows[i].vals[0];
    }
    return m;
}

// F and p of a result against values (p relatively, however small).
void expectfp(const harray *h, const std::vector<double> &v, double rtol) {
    EXPECT_NEAR(hslots(h)[1], v[0], rtol * std::fabs(v[0]));
    EXPECT_NEAR(hslots(h)[2], v[1], rtol * std::fabs(v[1]));
}

void expectpair(const harray *h, const char *block, double rtol) {
    SCOPED_TRACE(block);
    expectfp(h, refs()[block][0].vals, rtol);
}

// Measurement j (1..4) of iris as a 50-by-3 matrix, a column per species.
harrayptr iris(int j) {
    const auto &rows = refs()["iris"];
    harrayptr m = newharray(50, 3);
    int seen[4] = {0, 0, 0, 0};
    for (const auto &r : rows) {
        const int s = int(r.vals[4]);
        hel(m.get(), ++seen[s], s) = r.vals[size_t(j) - 1];
    }
    return m;
}

class Anova : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

TEST_F(Anova, OneWayMatchesAovBalancedAndWithMarkers) {
    for (bool print : {false, true}) {
        harrayptr d = sprays(0, false);
        std::string out = tavotest::printed([&] {
            harrayptr a(_anova1t(d.get(), MAXPOSV, print)), b(_anova1(d.get(), MAXPOSV, print));
            expectpair(a.get(), "anova_sprays", 1e-9);
            expectpair(b.get(), "anova_sprays", 1e-9);
        });
        EXPECT_EQ(out.empty(), !print);
    }
    // cells equal to the marker are no observations; by default (MAXPOS) a
    // cell of MAXPOS is skipped too
    for (double marker : {-1.0, MAXPOSV}) {
        SCOPED_TRACE(marker);
        harrayptr d = sprays(marker, true);
        harrayptr a(_anova1t(d.get(), marker, 0)), b(_anova1(d.get(), marker, 0));
        expectpair(a.get(), "anova_sprays_unbalanced", 1e-9);
        expectpair(b.get(), "anova_sprays_unbalanced", 1e-9);
    }
}

TEST_F(Anova, BlockedMatchesAovAndIsARow) {
    harrayptr d = sprays(0, false);
    harrayptr r(_anova1b(d.get(), 0));
    ASSERT_EQ(r->rows, 1);
    ASSERT_EQ(r->cols, 2);
    const auto &v = refs()["anova_blocked"][0].vals;
    EXPECT_NEAR(hslots(r.get())[1], v[0], 1e-15);
    EXPECT_NEAR(hslots(r.get())[2], v[1], 1e-9 * v[1]);
}

// F and p do not depend on a shift or a scale of the data: the raw sums
// S2 - T^2/N gave ANOVA1 F = -4 for (1, 2, 2, 3, 3, 4)/1000 + 1E5 and
// ANOVA1B 0/0 for the 3 by 3 table below shifted by 1E5. The table's F are
// 21 and 16 on 2 and 4 d.f., whose upper tails are (1 + F/2)^-2.
TEST_F(Anova, ShiftedAndScaledDataGiveTheSameF) {
    struct change {
        const char *id;
        double scale, shift;
    };
    const change changes[] = {{"as it is", 1, 0},     {"thousandths + 1E5", 1e-3, 1e5}, {"shifted by -1E8", 1, -1e8},
                              {"scaled by 1E150", 1e150, 0}, {"scaled by 1E-150", 1e-150, 0},
                              {"1E150 less 5E150", 1e150, -5e150}};
    harrayptr base = sprays(MAXPOSV, true);
    harrayptr a1(_anova1t(base.get(), MAXPOSV, 0));
    const double F0 = hslots(a1.get())[1], p0 = hslots(a1.get())[2];
    const std::vector<double> B = {1, 2, 3, 2, 3, 5, 3, 4, 7};
    for (const change &c : changes) {
        SCOPED_TRACE(c.id);
        // the shift is far above the spread: the data keep 16 - log10(shift /
        // (scale spread)) digits, and F as many
        const double tol = c.shift == 0 ? 1e-12 : 1e-6;
        harrayptr d = sprays(MAXPOSV, true);
        for (int64_t e = 1; e <= hcount(d.get()); ++e)
            if (hslots(d.get())[e] != MAXPOSV) hslots(d.get())[e] = hslots(d.get())[e] * c.scale + c.shift;
        harrayptr t(_anova1t(d.get(), MAXPOSV, 0)), o(_anova1(d.get(), MAXPOSV, 0));
        for (const harray *r : {t.get(), o.get()}) {
            EXPECT_NEAR(hslots(r)[1], F0, tol * F0);
            EXPECT_NEAR(hslots(r)[2], p0, tol * p0 + 1e-300);
        }
        std::vector<double> v = B;
        for (double &x : v) x = x * c.scale + c.shift;
        harrayptr m = matrixof(3, 3, v);
        harrayptr b(_anova1b(m.get(), 0));
        EXPECT_NEAR(hslots(b.get())[1], 1 / (11.5 * 11.5), tol * 1e-2);
        EXPECT_NEAR(hslots(b.get())[2], 1 / 81.0, tol * 1e-2);
    }
}

TEST_F(Anova, LeveneMatchesTheFTestOfAbsoluteDeviations) {
    harrayptr d = sprays(0, false), g = sprays(-1, true);
    harrayptr a(_levenet(MAXPOSV, d.get(), 0)), b(_levenet(-1, g.get(), 0));
    expectpair(a.get(), "levene_sprays", 1e-9);
    expectpair(b.get(), "levene_sprays_unbalanced", 1e-9);
    // columns that differ by a shift have equal spread: w = 0, p = 1
    harrayptr s = matrixof(4, 2, {1, 11, 2, 12, 4, 14, 7, 17});
    harrayptr c(_levenet(MAXPOSV, s.get(), 0));
    EXPECT_NEAR(hslots(c.get())[1], 0, 1e-15);
    EXPECT_NEAR(hslots(c.get())[2], 1, 1e-15);
}

// The p-values are upper tails of their own: iris by species gives p down to
// 2.9e-91 (1 - P gave 0 below 1e-16), to the digits of R's.
TEST_F(Anova, PValuesKeepTheirDigits) {
    for (const auto &r : refs()["anova_iris"]) {
        SCOPED_TRACE("anova of measurement " + std::to_string(int(r.args[0])));
        harrayptr d = iris(int(r.args[0]));
        harrayptr a(_anova1t(d.get(), MAXPOSV, 0)), b(_anova1(d.get(), MAXPOSV, 0));
        expectfp(a.get(), r.vals, 1e-9);
        expectfp(b.get(), r.vals, 1e-9);
    }
    for (const auto &r : refs()["levene_iris"]) {
        SCOPED_TRACE("levene of measurement " + std::to_string(int(r.args[0])));
        harrayptr d = iris(int(r.args[0]));
        harrayptr a(_levenet(MAXPOSV, d.get(), 0));
        expectfp(a.get(), r.vals, 1e-9);
    }
    // ANOVA1's table prints the p-value with its exponent
    harrayptr d = iris(1);
    std::string out = tavotest::printed([&] { harrayptr a(_anova1(d.get(), MAXPOSV, 1)); });
    EXPECT_NE(out.find("p = 1.6697e-31\n"), std::string::npos) << out;
    // the binomial test's upper tail P(B > b), far out on either side
    for (const auto &r : refs()["binomt_tiny"]) {
        const double n = r.args[0], p = r.args[1], b = r.args[2];
        SCOPED_TRACE("binomial n " + std::to_string(n) + " b " + std::to_string(b));
        std::vector<double> x(size_t(n), 0.0);
        for (int i = 0; i < int(b); ++i) x[size_t(i)] = 1;
        harrayptr m = matrixof(int64_t(n), 1, x);
        harrayptr t(_binomt(p, m.get(), 0));
        EXPECT_NEAR(hslots(t.get())[2], r.vals[0], 1e-10 * r.vals[0]);
        EXPECT_NEAR(hslots(t.get())[3], r.vals[1], 1e-10 * r.vals[1]);
    }
}

// Data without spread or with sums that overflow: the divisions by 0 and
// the overflows are repaired and reported, F and p are numbers, and the
// explanation prints no NaN.
TEST_F(Anova, DegenerateDataGiveNumbers) {
    tavotest::run("STATPSW = 1");
    const char *cases[] = {
        "ANOVA1(SHAPE(2, 2, LIST(1, 1, 1, 1)))",
        "ANOVA1ET(SHAPE(3, 2, LIST(1, 1, 1, 1, 1, 1)))",
        "ANOVA1B(SHAPE(1, 2, LIST(1, 2)))",
        "LEVENET(SHAPE(2, 2, LIST(1, 2, 3, 4)))",
        "ANOVA1(LIST(MAXPOS, -MAXPOS, 1) &' LIST(1, 2, 3))",
    };
    for (const char *c : cases) {
        SCOPED_TRACE(c);
        std::string out = tavotest::run(std::string("R = ") + c);
        EXPECT_EQ(out.find("nan"), std::string::npos) << out;
        EXPECT_EQ(out.find("inf"), std::string::npos) << out;
        EXPECT_EQ(out.find("##"), std::string::npos) << out;
        EXPECT_NE(out.find("Floating Point Error"), std::string::npos) << out;
        for (const auto &row : tavotest::rowsof("R"))
            for (double v : row) EXPECT_TRUE(std::isfinite(v));
    }
}

// A column made only of absent cells is no group: ANOVA1, ANOVA1ET, LEVENET
// and KWTEST leave it out with a warning that names it, and give R's values
// for the groups that remain (warpbreaks by tension; data/mkref.R). Counted
// as a group, a fourth column of markers gave F 4.7098784 on 3 and 50
// degrees of freedom for 7.2061139, LEVENET 4.80 for 7.34, and KWTEST's
// chi-square 3 degrees of freedom for 2.
TEST_F(Anova, ColumnsOfAbsentCellsAreNoGroups) {
    // breaks by tension L, M, H in columns 1..3 of the groups
    const auto &rows = refs()["warpbreaks"];
    auto breaks = [&](int cols, const std::vector<int> &at, double marker) {
        harrayptr m = newharray(18, cols);
        for (int64_t e = 1; e <= hcount(m.get()); ++e) hslots(m.get())[e] = marker;
        int seen[4] = {0, 0, 0, 0};
        for (const auto &r : rows) {
            const int t = int(r.vals[2]);
            hel(m.get(), ++seen[t], at[size_t(t) - 1]) = r.vals[0];
        }
        return m;
    };
    using worker = std::function<harray *(const harray *, double)>;
    const struct {
        const char *label, *block;
        worker f;
    } tests[] = {
        {"ANOVA1", "anova_breaks_tension", [](const harray *d, double mk) { return _anova1(d, mk, 0); }},
        {"ANOVA1ET", "anova_breaks_tension", [](const harray *d, double mk) { return _anova1t(d, mk, 0); }},
        {"LEVENET", "levene_breaks_tension", [](const harray *d, double mk) { return _levenet(mk, d, 0); }},
        {"KWTEST", "kwtest_breaks_tension", [](const harray *d, double mk) { return _kwtest(d, mk, 0); }},
    };
    const struct {
        const char *id;
        int cols;
        std::vector<int> at;
        double marker;
        const char *warning;  // after the label
    } layouts[] = {
        {"a fourth column of MAXPOS", 4, {1, 2, 3}, MAXPOSV, ": column 4 holds only absent cells and is left out\n"},
        {"zeros before and among the groups", 5, {2, 3, 5}, 0, ": columns 1, 4 hold only absent cells and are left out\n"},
        {"twelve of them", 15, {1, 8, 14}, -1,
         ": columns 2, 3, 4, 5, 6, 7, 9, 10 and 4 more hold only absent cells and are left out\n"},
    };
    for (const auto &t : tests) {
        harrayptr plain = breaks(3, {1, 2, 3}, MAXPOSV);
        harrayptr want(t.f(plain.get(), MAXPOSV));
        {
            SCOPED_TRACE(t.label);
            expectpair(want.get(), t.block, 1e-9);
        }
        for (const auto &l : layouts) {
            SCOPED_TRACE(std::string(t.label) + ", " + l.id);
            harrayptr d = breaks(l.cols, l.at, l.marker);
            harrayptr got;
            const std::string out = tavotest::printed([&] { got.reset(t.f(d.get(), l.marker)); });
            EXPECT_EQ(out, std::string("Warning: ") + t.label + l.warning);
            // the groups that remain are those of the plain matrix
            EXPECT_EQ(hslots(got.get())[1], hslots(want.get())[1]);
            EXPECT_EQ(hslots(got.get())[2], hslots(want.get())[2]);
        }
        // one group left: the test cannot run
        harrayptr one = breaks(2, {1, 1, 1}, 0);
        for (int64_t i = 1; i <= 18; ++i) hel(one.get(), i, 2) = 0;
        const std::string out = tavotest::abandons([&] { t.f(one.get(), 0); });
        EXPECT_NE(out.find(std::string("Warning: ") + t.label + ": column 2 holds only absent cells"), std::string::npos)
            << out;
        EXPECT_NE(out.find(std::string("Incorrect row/col shape of an argument of ") + t.label), std::string::npos)
            << out;
    }
}

TEST_F(Anova, ShapeRefusals) {
    harrayptr one = matrixof(3, 1, {1, 2, 3});
    harrayptr sparse = matrixof(2, 2, {1, 0, 0, 2});  // marker 0: 2 cells, 2 columns
    struct refusal {
        const char *id;
        std::function<void()> call;
        const char *label;
    };
    const std::vector<refusal> cases = {
        {"anova1et one column", [&] { _anova1t(one.get(), MAXPOSV, 0); }, "ANOVA1ET"},
        {"anova1et too few cells", [&] { _anova1t(sparse.get(), 0, 0); }, "ANOVA1ET"},
        {"anova1 one column", [&] { _anova1(one.get(), MAXPOSV, 0); }, "ANOVA1"},
        {"levenet one column", [&] { _levenet(MAXPOSV, one.get(), 0); }, "LEVENET"},
        {"levenet too few cells", [&] { _levenet(0, sparse.get(), 0); }, "LEVENET"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        std::string out = tavotest::abandons(c.call);
        EXPECT_NE(out.find(std::string("Incorrect row/col shape of an argument of ") + c.label), std::string::npos)
            << out;
    }
}

TEST_F(Anova, BinomialTestTails) {
    // the two-sided value counts each outcome once: with b = 1, n = 10,
    // p = 0.33 it is P(B <= 1) + P(B >= 6) = 0.181, and it is 1 when b = np
    for (const auto &r : refs()["binomt"]) {
        const double n = r.args[0], p = r.args[1], b = r.args[2];
        SCOPED_TRACE("n " + std::to_string(n) + " p " + std::to_string(p) + " b " + std::to_string(b));
        std::vector<double> d(size_t(n), 0.0);
        for (int i = 0; i < int(b); ++i) d[size_t(i)] = 1;
        harrayptr m = matrixof(int64_t(n), 1, d);
        harrayptr t(_binomt(p, m.get(), 0));
        EXPECT_EQ(hslots(t.get())[1], b);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(hslots(t.get())[k + 2], r.vals[size_t(k)], 1e-12);
        EXPECT_LE(hslots(t.get())[4], 1.0);
    }
    // with p = 0.5 the two tails are those of R's binom.test
    for (const auto &r : refs()["binomt_r"]) {
        std::vector<double> d(size_t(r.args[0]), 0.0);
        for (int i = 0; i < int(r.args[1]); ++i) d[size_t(i)] = 1;
        harrayptr m = matrixof(int64_t(r.args[0]), 1, d);
        harrayptr t(_binomt(0.5, m.get(), 0));
        EXPECT_NEAR(hslots(t.get())[4], r.vals[0], 1e-12);
    }
    // p = 0 and p = 1 are accepted
    harrayptr zeros = matrixof(3, 1, {0, 0, 0}), ones = matrixof(3, 1, {1, 1, 1});
    harrayptr t0(_binomt(0, zeros.get(), 0)), t1(_binomt(1, ones.get(), 0));
    EXPECT_EQ(hslots(t0.get())[2], 1);
    EXPECT_EQ(hslots(t1.get())[4], 1);
}

TEST_F(Anova, BinomialRefusals) {
    harrayptr two = matrixof(2, 2, {0, 1, 1, 0}), holds2 = matrixof(3, 1, {0, 2, 1}), ok = matrixof(2, 1, {0, 1});
    EXPECT_NE(tavotest::abandons([&] { _binomt(0.5, two.get(), 0); })
                  .find("Incorrect row/col shape of an argument of BINOMT"),
              std::string::npos);
    for (auto [p, d] : {std::pair{0.5, holds2.get()}, std::pair{-0.1, ok.get()}, std::pair{1.5, ok.get()}})
        EXPECT_NE(tavotest::abandons([&] { _binomt(p, d, 0); }).find("BINOMT: argument out of range"),
                  std::string::npos);
}

TEST_F(Anova, KappaWeightsAgainstTheFormula) {
    harrayptr T = matrixof(3, 3, {22, 5, 2, 4, 17, 6, 1, 3, 15});
    const auto &ref = refs()["kappa"];
    struct weighting {
        const char *id;
        kappaweight how;
        double w, e;
    };
    const weighting cases[] = {
        {"cohen", kappaweight::identity, 0, 0},
        {"neighbours half", kappaweight::scalar, 0.5, 0},
        {"band 1.5", kappaweight::scalar, 1.5, 0},
        {"power -1", kappaweight::power, 0, -1},
    };
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(cases[k].id);
        harrayptr r(_kappa(T.get(), cases[k].how, nullptr, cases[k].w, cases[k].e));
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(hslots(r.get())[i + 1], ref[k].vals[size_t(i)], 1e-12);
    }
    // a weight matrix as given: the identity is Cohen's kappa
    harrayptr I = matrixof(3, 3, {1, 0, 0, 0, 1, 0, 0, 0, 1});
    harrayptr r(_kappa(T.get(), kappaweight::matrix, I.get(), 0, 0));
    EXPECT_NEAR(hslots(r.get())[1], ref[0].vals[0], 1e-12);
    // perfect agreement, and agreement at chance level
    harrayptr diag = matrixof(2, 2, {5, 0, 0, 7}), chance = matrixof(2, 2, {1, 1, 1, 1});
    harrayptr p(_kappa(diag.get(), kappaweight::identity, nullptr, 0, 0));
    harrayptr c(_kappa(chance.get(), kappaweight::identity, nullptr, 0, 0));
    EXPECT_DOUBLE_EQ(hslots(p.get())[1], 1);
    EXPECT_EQ(hslots(c.get())[1], 0);
    EXPECT_EQ(hslots(c.get())[3], 0);
    // refusals
    harrayptr rect = matrixof(2, 3, {1, 2, 3, 4, 5, 6}), W2 = matrixof(2, 2, {1, 0, 0, 1});
    EXPECT_NE(tavotest::abandons([&] { _kappa(rect.get(), kappaweight::identity, nullptr, 0, 0); })
                  .find("KAPPA: argument out of range"),
              std::string::npos);
    EXPECT_NE(tavotest::abandons([&] { _kappa(T.get(), kappaweight::matrix, W2.get(), 0, 0); })
                  .find("KAPPA: argument out of range"),
              std::string::npos);
}

// Weights that give full credit to every pair of categories the raters use
// make kappa 0/0: kappa, its error and p are 0, each quotient reported, for
// every table alike. KAPPA(T, 2) of the first table gave kappa 1, error 0
// and p 1 without a word (its sums rounded to Po = 1, Pe below it).
TEST_F(Anova, KappaOfFullCreditIsZeroOverZero) {
    const char *const cases[] = {
        "KAPPA(SHAPE(3, 3, LIST(3, 1, 1, 1, 3, 1, 1, 1, 3)), 2)",
        "KAPPA(SHAPE(3, 3, LIST(22, 5, 2, 4, 17, 6, 1, 3, 15)), 2)",
        "KAPPA(SHAPE(3, 3, LIST(3, 1, 1, 1, 3, 1, 1, 1, 3)), SHAPE(3, 3, LIST(1, 1, 1, 1, 1, 1, 1, 1, 1)))",
        // both raters use category 1 alone: Cohen's weights are full credit
        "KAPPA(SHAPE(2, 2, LIST(5, 0, 0, 0)))",
    };
    for (const char *c : cases) {
        SCOPED_TRACE(c);
        tavotest::workspace();
        const std::string out = tavotest::run(std::string("R = ") + c);
        EXPECT_EQ(out, "\nFloating Point Error: Zero Divide by Zero\n\nFloating Point Error: Zero Divide by Zero\n");
        EXPECT_EQ(tavotest::rowsof("R"), (std::vector<std::vector<double>>{{0}, {0}, {0}}));
    }
}

}  // namespace
