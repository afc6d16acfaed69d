// The rank tests SPEART, WIL1T, WIL2T and MWT: statistics of mean ranks,
// their probabilities from the rank-statistic distributions (exact for small
// samples). The tails of a discrete statistic both include the observed
// value, and the two-sided value is min(1, 2 min(P(S <= s), P(S >= s))), as
// R's wilcox.test gives it. Checked against R's cor.test (Spearman, exact =
// FALSE), wilcox.test and the exact tails psignrank and pwilcox
// (tests/stats/hyptest/data/mkrefs.R, the SPEART, WIL and MWT blocks).
//
// Tied samples within the exact ranges (up to 15 nonzero differences, 15
// values, 10 pairs) take the exact tails given their midranks (ranks.h,
// signranktied, sumranktied, spearmantied). The laws of untied ranks left
// the observed arrangement out of its own tail there and halved the
// p-value: MWT of R's InsectSprays C and A, six plots each, gave two-sided
// .0021645 for 2/924 = .0043290, WIL1T(LIST(2, -2, 5, 0)) 0.5 for 0.75,
// SPEART of mtcars' mpg and gear (rows 1-10) P(R' >= R) .0244894 for 6/210
// (ranktests_test.cpp, TiedSamplesTakeTheirExactTails, from mktied.py).
// From there on the approximations take the statistic's whole value on the
// far side, as before. Two pairs (untied) are counted the same way: the
// law of Spearman's rho has no table there, and SPEART gave P = Q = 0
// after two SPEARMANF warnings (ConstantSamples, "speart two pairs").
//
// SPEART of a constant sample is refused: its R is 0/0, which the repair
// made 0 with tails of 0.54 from the law of untied ranks (ranktests_test.cpp,
// ConstantSamples).
#include "stats/hyptest/ranktests.h"

#include <cmath>
#include <vector>

#include "core/output.h"
#include "stats/colstat/ranks.h"
#include "stats/hyptest/frame.h"

namespace tavo {

namespace {

// P(S <= s) and P(S >= s) of a statistic on whole numbers (a tied statistic
// beyond the exact range may be a half: its tails are taken from the whole
// values beyond it), from its distribution function at whole numbers; S is
// distributed as mirror - S, so that the upper tail is a lower one and keeps
// its digits (1 - cdf is 0 once the cdf rounds to 1).
template <class F>
void wholetails(double s, double mirror, F cdf, double *p, double *q) {
    *p = cdf(std::floor(s));
    *q = cdf(mirror - std::ceil(s));
}

harray *signedrank(const std::vector<double> &diff, int16_t print, bool two, double m, workpoll &poll) {
    std::vector<double> a;
    std::vector<int> sign;
    for (double d : diff) {
        poll.add(1);
        if (d != 0) a.push_back(std::fabs(d)), sign.push_back(d > 0 ? 1 : -1);
    }
    double tiesum = 0;
    const std::vector<double> rank = prankorder(a, nullptr, &tiesum, &poll);
    double tp = 0, tm = 0;
    for (size_t i = 0; i < rank.size(); ++i) {
        poll.add(1);
        (sign[i] > 0 ? tp : tm) += rank[i];
    }
    const double n = double(a.size());
    double pp, qp, pm, qm;
    if (tiesum > 0 && a.size() <= size_t(SIGNRANKEXACT)) {
        // T- is the sum of all ranks less T+: its upper tail is T+'s lower
        const ranktails t = signranktied(rank, tp, poll);
        pp = t.lower, qp = t.upper, pm = qp, qm = pp;
    } else {
        auto cdf = [n](double w) { return signrankcdf(w, n); };
        const double mirror = n * (n + 1) / 2;
        wholetails(tp, mirror, cdf, &pp, &qp);
        wholetails(tm, mirror, cdf, &pm, &qm);
    }
    const double both = std::fmin(1, 2 * std::fmin(pp, qp));
    harrayptr r(testcolumn({n, tp, tm, qp, qm, both}));
    if (print) {
        if (two)
            testtext({"[Wilcoxon 2 sample signed-rank test: are the medians of the\n",
                      "ranks of the observed data d1[] and d2[] plausibly equal?]\n",
                      "null hypothesis H0: median(d1) = median(d2).\n"});
        else {
            ourprint("[Wilcoxon 1 sample signed-rank test: is the median of the\n");
            ourprint("observed data d[] plausibly equal to %lf?]\n", m);
            ourprint("null hypothesis H0: median(d) = %lf\n", m);
        }
        ourprint("The sum of positive ranks W-sample: T+ = %lf\n", tp);
        ourprint("The absolute sum of negative ranks W-sample: T- = %lf\n", tm);
        probblock(testline("\nThe probability P(W >= %lf) = %lf\n", tp, qp),
                  testline("This means that a value of T+ at least as large as %lf arises\n", tp), qp);
        probblock(testline("\nThe probability P(W >= %lf) = %lf\n", tm, qm),
                  testline("This means that a value of T- at least as large as %lf arises\n", tm), qm);
        const double hi = std::fmax(tp, tm), lo = std::fmin(tp, tm);
        probblock(testline("\nThe probability P[W >= %lf or W <= %lf] = %lf\n", hi, lo, both),
                  testline("This means that a rank-sum value at least as extreme as %lf\n", hi), both);
    }
    return r.release();
}

}  // namespace

harray *_spearmant(const harray *d1, const harray *d2, int16_t print) {
    if (hcount(d1) != hcount(d2)) shapeerr("SPEART");
    double sf = 0, sg = 0;
    workpoll poll{"SPEART"};
    const std::vector<double> x1 = testsample(d1, &poll), x2 = testsample(d2, &poll);
    refuseconstant(x1.data(), int64_t(x1.size()), "SPEART", "its rank correlation is 0/0");
    refuseconstant(x2.data(), int64_t(x2.size()), "SPEART", "its rank correlation is 0/0");
    const std::vector<double> r1 = prankorder(x1, nullptr, &sf, &poll);
    const std::vector<double> r2 = prankorder(x2, nullptr, &sg, &poll);
    double D = 0;
    for (size_t i = 0; i < r1.size(); ++i) {
        poll.add(1);
        D += (r1[i] - r2[i]) * (r1[i] - r2[i]);
    }
    const double n = double(r1.size()), n3 = n * n * n - n;
    // the correlation of the midranks (1 - 6D/(n^3 - n) without ties)
    const double R = testdiv(n3 - 6 * D - (sf + sg) / 2, std::sqrt((n3 - sf) * (n3 - sg)));
    double p, q;
    if ((sf + sg > 0 || n < 3) && r1.size() <= size_t(SPEARMANEXACT)) {
        const ranktails t = spearmantied(r1, r2, poll);
        p = t.lower, q = t.upper;
    } else {
        // P(R >= r) = P(R <= -r) by symmetry
        p = spearmancdf(R, n), q = spearmancdf(-R, n);
    }
    const double two = std::fmin(1, 2 * std::fmin(p, q));
    harrayptr r(testcolumn({R, p, q, two}));
    if (print) {
        testtext({"[Spearman rank-correlation test: is the correlation R between\n",
                  "the ranks of the paired data d1[] and d2[] plausibly zero?]\n", "null hypothesis H0: R = 0\n"});
        ourprint("The sample R-value = %lf\n", R);
        corrblocks("R", R, p, q, two, false, true);
    }
    return r.release();
}

harray *_wilcox1t(double m, const harray *d, int16_t print) {
    workpoll poll{"WIL1T"};
    std::vector<double> diff = testsample(d, &poll);
    for (double &v : diff) v -= m;
    return signedrank(diff, print, false, m, poll);
}

harray *_wilcox2t(const harray *d1, const harray *d2, int16_t print) {
    if (hcount(d1) != hcount(d2)) shapeerr("WIL2T");
    workpoll poll{"WIL2T"};
    std::vector<double> diff = testsample(d1, &poll);
    const double *b = hslots(d2);
    for (size_t i = 0; i < diff.size(); ++i) diff[i] -= b[i + 1];
    return signedrank(diff, print, true, 0, poll);
}

harray *_mannwhitt(const harray *d1, const harray *d2, int16_t print) {
    const int64_t n1 = hcount(d1), n2 = hcount(d2);
    workpoll poll{"MWT"};
    std::vector<double> all;
    all.reserve(size_t(n1 + n2));
    pollappend(all, hslots(d1) + 1, n1, poll);
    pollappend(all, hslots(d2) + 1, n2, poll);
    double tiesum = 0;
    const std::vector<double> rank = prankorder(all, nullptr, &tiesum, &poll);
    double s1 = 0, s2 = 0;
    for (size_t i = 0; i < rank.size(); ++i) {
        poll.add(1);
        (int64_t(i) < n1 ? s1 : s2) += rank[i];
    }
    const bool fromsecond = n2 < n1 || (n1 == n2 && s2 < s1);
    const double W = fromsecond ? s2 : s1;
    const double N = double(n1 + n2), m = double(n2 < n1 ? n2 : n1);
    double p, q;
    if (tiesum > 0 && all.size() <= size_t(SUMRANKEXACT)) {
        const ranktails t = sumranktied(rank, int(m), W, poll);
        p = t.lower, q = t.upper;
    } else {
        wholetails(W, m * (N + 1), [&](double w) { return sumrankcdf(w, N, m); }, &p, &q);
    }
    const double two = std::fmin(1, 2 * std::fmin(p, q));
    harrayptr r(testcolumn({W, fromsecond ? 2.0 : 1.0, p, q, two}));
    if (print) {
        testtext({"[Mann-Whitney-Wilcoxon rank-sum test: do the data arrays\n",
                  "d1[1:k] and d2[1:k] have the same median?]\n", "null hypothesis H0: d1 and d2 have the same median\n",
                  "The smaller-sized sample (or the smaller-sized rank sum value\n"});
        ourprint("for equal-size samples) rank-sum W-value = %lf\n", W);
        probblock(testline("\nThe probability P(W >= %lf) = %lf\n", W, q),
                  testline("This means that a value of W at least as large as %lf\n", W), q);
        ourprint("\nThe probability P(W <= %lf) = %lf\n", W, p);
        const double mu = m * (N + 1) / 2, h = std::fabs(W - mu);
        probblock(testline("\nThe probability P[W >= %lf or W <= %lf] = %lf\n", mu + h, mu - h, two),
                  testline("This means that a value of W at least as extreme as %lf\n", mu - h), two);
    }
    return r.release();
}

}  // namespace tavo
