// The Kolmogorov-Smirnov and chi-square tests against R (ks.test with
// exact = FALSE, chisq.test) on the sleep, mtcars, cars and HairEyeColor
// data, with the cases where our results mend or differ from the plain
// rules: ties across samples, the histogram's total, unequal totals, the
// continuity correction.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/memory.h"
#include "core/symtab.h"
#include "hyptestref.h"
#include "stats/distrib/ks.h"
#include "stats/hyptest/chisq.h"
#include "stats/hyptest/kstests.h"
#include "testenv.h"

using namespace tavo;
using hyptest::column;
using hyptest::data;
using hyptest::expectcolumn;
using hyptest::record;
using hyptest::refline;
using hyptest::values;

namespace {

class KsChisq : public testing::Test {
  protected:
    void SetUp() override { tavotest::workspace(); }
};

// Rows 1 and 4 of KS2T are R's D sqrt(n1 n2 / (n1 + n2)) and p; both data
// sets have values tied across the samples.
TEST_F(KsChisq, TwoSampleKolmogorovSmirnovAgreesWithR) {
    for (const char *id : {"mpg", "sleep"}) {
        SCOPED_TRACE(id);
        const std::string a = id == std::string("mpg") ? "mpg0" : "sleep1", b = id == std::string("mpg") ? "mpg1" : "sleep2";
        harrayptr x = data(a), y = data(b);
        harrayptr r(_ks2t(x.get(), y.get(), 0));
        const double n1 = double(hcount(x.get())), n2 = double(hcount(y.get()));
        const std::vector<double> &want = refline(std::string("KS2T.") + id);
        EXPECT_NEAR(hslots(r.get())[1], want[0] * std::sqrt(n1 * n2 / (n1 + n2)), 1e-13);
        // R sums the Kolmogorov series to 1e-6 only
        EXPECT_NEAR(hslots(r.get())[4], want[1], 1e-5);
    }
}

TEST_F(KsChisq, TwoSampleSteps) {
    struct kcase {
        const char *id;
        std::vector<double> x, y;
        double d, point;
    };
    const std::vector<kcase> cases = {
        // identical samples: every value is one step of both, D = 0, p = 1
        {"identical", {3, 1, 2, 2}, {2, 1, 3, 2}, 0, 1},
        // disjoint: D = 1 when the first sample is used up
        {"disjoint", {1, 2, 3}, {4, 5, 6}, 1, 3},
        // a tie across the samples is one step: after 2 the functions are
        // 2/3 and 1/3, never 1 and 0
        {"tied", {1, 2, 5}, {2, 3, 4}, 1.0 / 3, 1},
    };
    for (const kcase &c : cases) {
        SCOPED_TRACE(c.id);
        harrayptr r(_ks2t(column(c.x).get(), column(c.y).get(), 0));
        const double s = std::sqrt(double(c.x.size() * c.y.size()) / double(c.x.size() + c.y.size()));
        EXPECT_NEAR(hslots(r.get())[1], c.d * s, 1e-15);
        EXPECT_NEAR(hslots(r.get())[4], 1 - ksmf(c.d * s), 1e-13);
        EXPECT_EQ(hslots(r.get())[5], c.point);
    }
    // KSF2T on the empirical functions of the same samples: the same D, rows
    // 2 and 3 unscaled
    harrayptr t1 = record({1, 1.0 / 3, 2, 2.0 / 3, 5, 1}, 3, 2), t2 = record({2, 1.0 / 3, 3, 2.0 / 3, 4, 1}, 3, 2);
    harrayptr f(_ksf2t(t1.get(), t2.get(), 0));
    harrayptr k(_ks2t(column({1, 2, 5}).get(), column({2, 3, 4}).get(), 0));
    EXPECT_NEAR(hslots(f.get())[1], hslots(k.get())[1], 1e-15);
    EXPECT_NEAR(hslots(f.get())[2] * std::sqrt(1.5), hslots(k.get())[2], 1e-15);
}

TEST_F(KsChisq, OneSampleFromTheLanguage) {
    // cars$dist against the normal of mean 40 and variance 625 (R: D and
    // p); a row, a column or a matrix give the same; F(x) = x/4 on 1..4
    // gives D- = 1/4 at the first point.
    std::string dist;
    for (double v : refline("data.dist")) dist += (dist.empty() ? "" : ", ") + std::to_string(int(v));
    tavotest::run("STATPSW = 0\nFUNCTION G(X) = GAUSSF(X, 40, 625)\nD = LIST(" + dist +
                  ")\nA = KS1T(D, G)\nB = KS1T(D', G)\nC = KS1T(SHAPE(5, 10, D), G)\n"
                  "FUNCTION F(X) = X/4\nE = KS1T(LIST(4, 2, 3, 1), F)\n"
                  "M = (LIST(1, 2, 3, 4)' & LIST(0.25, 0.5, 0.75, 1)')'\nH = KSF1T(M, F)\n");
    const auto a = tavotest::rowsof("A");
    ASSERT_EQ(a.size(), 5u);
    EXPECT_NEAR(a[0][0], refline("KS1T.dist")[0] * std::sqrt(50.0), 1e-12);
    EXPECT_NEAR(a[3][0], refline("KS1T.dist")[1], 1e-9);
    EXPECT_EQ(tavotest::rowsof("B"), a);
    EXPECT_EQ(tavotest::rowsof("C"), a);
    const std::vector<std::vector<double>> e = {{0.5}, {0}, {0.5}, {1 - ksmf(0.5)}, {1}};
    EXPECT_EQ(tavotest::rowsof("E"), e);
    EXPECT_EQ(tavotest::rowsof("H"), e);
    tavotest::expectmessages({
        {"ksf1t shape", "X = KSF1T(LIST(1, 2, 3), F)", "Incorrect row/col shape of an argument of KSF1T"},
        {"ksf2t shape", "X = KSF2T(M, LIST(1, 2, 3))", "Incorrect row/col shape of an argument of KSF2T"},
        {"ks1t no function", "X = KS1T(M, M)", "expected function"},
    });
}

TEST_F(KsChisq, ChiSquareAgreesWithR) {
    struct ccase {
        const char *ref;
        std::function<harray *()> f;
        std::vector<int> rows;  // the result rows compared, in the reference's order
    };
    const std::vector<ccase> cases = {
        {"CHISQ1T.hair.nocorr", [] { return _chisq1t(data("hair").get(), nullptr, 1, nullptr, 0, 0); }, {1, 2, 3}},
        {"CHISQ1T.hair.corr", [] { return _chisq1t(data("hair").get(), nullptr, 1, nullptr, 0.5, 0); }, {1, 2, 3}},
        {"CHISQ2T.hair",
         [] {
             harrayptr m = data("hairmale"), f = data("hairfemale");
             // row sums of each 4-by-4 table: the counts by hair colour
             std::vector<double> a(4), b(4);
             for (int i = 0; i < 16; ++i) a[size_t(i / 4)] += hslots(m.get())[i + 1], b[size_t(i / 4)] += hslots(f.get())[i + 1];
             return _chisq2t(column(a).get(), column(b).get(), 2, 0);
         },
         {1, 2, 3}},
        {"CNTAB1.haireye", [] { return _cntab1(record(refline("data.haireye"), 4, 4).get(), MAXPOSV, 0); }, {1, 2, 3, 4, 5}},
        {"CNTAB1.t22", [] { return _cntab1(record(refline("data.t22"), 2, 2).get(), MAXPOSV, 0); }, {1, 2, 3}},
    };
    for (const ccase &c : cases) {
        SCOPED_TRACE(c.ref);
        harrayptr r(c.f());
        const std::vector<double> &want = refline(c.ref);
        ASSERT_EQ(want.size(), c.rows.size());
        for (size_t i = 0; i < want.size(); ++i)
            EXPECT_NEAR(hslots(r.get())[c.rows[i]], want[i], 1e-11 * std::fabs(want[i]) + 1e-300) << "row " << c.rows[i];
    }
}

TEST_F(KsChisq, ChiSquareRules) {
    // CHISQ1T(d) alone: E = mean, V = E, c = 0.5 (but never above |O - E|:
    // the cell with O = E adds nothing), df = k - 1
    harrayptr a(_chisq1t(column({4, 6, 5}).get(), nullptr, 1, nullptr, 0.5, 0));
    EXPECT_NEAR(hslots(a.get())[1], 2 * 0.25 / 5, 1e-15);
    EXPECT_EQ(hslots(a.get())[2], 2);
    // given variances divide; an expected 0 adds nothing but counts in df
    harrayptr b(_chisq1t(column({1, 2, 3}).get(), column({0, 1, 1}).get(), 1, column({9, 4, 2}).get(), 0, 0));
    EXPECT_NEAR(hslots(b.get())[1], 1.0 / 4 + 4.0 / 2, 1e-15);
    EXPECT_EQ(hslots(b.get())[2], 2);
    // CHISQFT compares counts with the total times the bin probabilities:
    // counts proportional to the widths give X2 = 0
    harrayptr h = record({0, 10, 1, 10, 2, 20, 4, 999}, 4, 2);
    harrayptr c(_chisqft(h.get(), 0, 1, 0, 0));
    expectcolumn(c.get(), {0, 1, 3}, 0, 1e-15);
    // CHISQ2T with equal totals is the plain rule; unequal totals scale
    harrayptr d(_chisq2t(column({10, 20, 0}).get(), column({20, 10, 0}).get(), 2, 0));
    EXPECT_NEAR(hslots(d.get())[1], 2 * 9.5 * 9.5 / 30, 1e-13);
    EXPECT_EQ(hslots(d.get())[3], 0);  // 3 - 2, less the common zero cell
    harrayptr e(_chisq2t(column({10, 20}).get(), column({40, 80}).get(), 1, 0));
    EXPECT_EQ(hslots(e.get())[1], 0);  // proportional counts
    // CNTAB1: a zero row leaves nr, an absent cell adds 0.25/E and drops df
    harrayptr f(_cntab1(record({5, 5, 0, 0, 5, 5}, 3, 2).get(), MAXPOSV, 0));
    EXPECT_EQ(hslots(f.get())[3], 1);
    EXPECT_EQ(hslots(f.get())[1], 0);
    harrayptr g(_cntab1(record({5, 5, -1, 7, 5, 5}, 3, 2).get(), -1, 0));
    EXPECT_EQ(hslots(g.get())[3], 1);
}

// CNTAB1 of counts near the top of the doubles: X2 is R's statistic
// without the correction (the 1/2 is lost beside the counts) times the
// scale, V and CC are those of that statistic. The products of the row
// and column sums overflowed: V was 1117 (it is at most 1), CC 0, X2
// MAXPOS where it fits.
TEST_F(KsChisq, CountsNearTheEndsAgreeWithR) {
    // CNTAB1 of the hair and eye colour table, scaled
    const std::vector<double> &t = refline("data.haireye");
    double N = 0;
    for (double v : t) N += v;
    const double x2 = refline("CNTAB1.haireye.nocorr")[0];
    for (double scale : {1e300, 1e250, 1e-300}) {
        SCOPED_TRACE(scale);
        std::vector<double> big(t);
        for (double &v : big) v *= scale;
        harrayptr r(_cntab1(record(big, 4, 4).get(), MAXPOSV, 0));
        if (scale < 1) {
            // the correction takes every difference whole: X2 = 0
            EXPECT_EQ(hslots(r.get())[1], 0);
            continue;
        }
        EXPECT_NEAR(hslots(r.get())[1] / scale, x2, 1e-12 * x2);
        EXPECT_NEAR(hslots(r.get())[4], std::sqrt(x2 / (3 * N)), 1e-12);
        EXPECT_NEAR(hslots(r.get())[5], std::sqrt(x2 / (x2 + N)), 1e-12);
    }
}

// CHISQFT without a function takes each bin's share of the edges' range;
// edges whose range leaves the doubles are shares of the halved edges (on
// (-1E308, 0, 1E308) every share was 0, and X2 0 with U = 1).
TEST_F(KsChisq, ChisqftOfEdgesNearTheEnds) {
    // CHISQFT(d) of bins with the counts given and their expected shares
    struct {
        const char *id;
        std::vector<double> edges, counts, shares;
    } cases[] = {
        {"symmetric", {-1e308, 0, 1e308}, {10, 30}, {0.5, 0.5}},
        {"unit", {-1, 0, 1}, {10, 30}, {0.5, 0.5}},
        {"uneven", {-1.5e308, 0.5e308, 1.7e308}, {30, 10}, {2 / 3.2, 1.2 / 3.2}},
        {"three bins", {-1.6e308, -0.8e308, 0, 1.6e308}, {4, 9, 27}, {0.25, 0.25, 0.5}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        const size_t k = c.edges.size();
        std::vector<double> d;
        double total = 0;
        for (size_t i = 0; i < k; ++i) {
            d.push_back(c.edges[i]);
            d.push_back(i + 1 < k ? c.counts[i] : 0);
            if (i + 1 < k) total += c.counts[i];
        }
        harrayptr r(_chisqft(record(d, int64_t(k), 2).get(), 0, 1, 0.5, 0));
        // (|o - e| - 1/2)^2 / e with e = total times the share (no bin
        // within 1/2 of its expectation here)
        double x2 = 0;
        for (size_t i = 0; i + 1 < k; ++i) {
            const double e = total * c.shares[i], t = std::fabs(c.counts[i] - e) - 0.5;
            x2 += t * t / e;
        }
        EXPECT_NEAR(hslots(r.get())[1], x2, 1e-13 * x2);
        // the upper chi-square tails of 2 and 3 degrees of freedom
        const double u = k == 3 ? std::exp(-x2 / 2)
                                : std::erfc(std::sqrt(x2 / 2)) + std::sqrt(2 * x2 / M_PI) * std::exp(-x2 / 2);
        EXPECT_NEAR(hslots(r.get())[2], u, 1e-12 * u);
    }
}

TEST_F(KsChisq, ChiSquareRefusals) {
    tavotest::expectmessages({
        {"chisq1t sizes", "X = CHISQ1T(LIST(1, 2, 3), LIST(1, 2))", "Incorrect row/col shape of an argument of CHISQ1T"},
        {"chisqft shape", "X = CHISQFT(LIST(1, 2, 3))", "Incorrect row/col shape of an argument of chisqft"},
        {"chisqft decreasing", "FUNCTION F(X) = -X\nX = CHISQFT((LIST(1, 2, 3)' & LIST(1, 2, 3)')', F)",
         "CHISQFT: not a distribution"},
        {"chisq2t sizes", "X = CHISQ2T(LIST(1, 2), LIST(1, 2, 3))", "Incorrect row/col shape of an argument of CHISQ2T"},
        {"chisq2t negative", "X = CHISQ2T(LIST(1, -2), LIST(1, 2))", "CHISQ2T: counts must be non-negative"},
    });
}

}  // namespace
