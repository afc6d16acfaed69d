// BINOMT (the exact binomial test of 0/1 outcomes) and KAPPA (the weighted
// kappa coefficient of agreement of two raters).
//
// Method: BINOMT sums the binomial distribution (binomf) over the outcomes at
// least as far from n p as the observed one, on both sides; KAPPA is
// (Po - Pe) / (1 - Pe) with its large-sample standard error under the
// observed table.
// Accuracy: BINOMT against R's binom.test (which uses the same two tails when
// the distribution is symmetric, and differs by design otherwise: it counts
// outcomes no more probable than the observed one) and against direct sums
// of the binomial probabilities: to 1e-12; KAPPA against its formula
// evaluated in R.
// Errors: valerr and shapeerr with "BINOMT", valerr with "KAPPA". Weights
// that give full credit to every pair of categories the raters use make
// kappa and its error 0/0: each is repaired to 0 and reported.
#include <cmath>
#include <vector>

#include "core/mathfns.h"
#include "core/output.h"
#include "stats/distrib/discrete.h"
#include "stats/distrib/normal.h"
#include "stats/hyptest/frame.h"
#include "stats/regress/regress.h"

namespace tavo {

// The slack with which the tails' bounds c -/+ delta are taken as whole.
constexpr double WHOLESLACK = 1e-7;

// P(B > k) for whole k, as the lower tail of the failures, P(n - B <= n - k
// - 1), so that a small one keeps its digits (1 - binomf is 0 below 1e-16).
static double binomupper(double k, double n, double p) { return binomf(n - k - 1, n, 1 - p); }

harray *_binomt(double p, const harray *d, int16_t print) {
    if (!(p >= 0 && p <= 1)) valerr("BINOMT");
    if (d->cols != 1) shapeerr("BINOMT");
    const int32_t n = d->rows;
    double b = 0;
    for (int32_t i = 1; i <= n; ++i) {
        double x = hslots(d)[i];
        if (x != 0 && x != 1) valerr("BINOMT");
        b += x;
    }
    const double F = binomf(b, n, p), U = binomupper(b, n, p);
    const double c = n * p, delta = std::fabs(b - c);
    // P(|B - c| >= delta): B <= c - delta or B >= c + delta, each bound taken
    // to the whole number inside the tail (so b itself is counted once).
    double P2 = 1;
    if (delta > 0) {
        double lo = std::floor(c - delta + WHOLESLACK), hi = std::ceil(c + delta - WHOLESLACK);
        double lower = lo < 0 ? 0 : binomf(lo, n, p);
        double upper = hi > n ? 0 : binomupper(hi - 1, n, p);
        P2 = std::min(1.0, lower + upper);
    }
    if (print) {
        testtext({"[Binomial-test for Bernoulli trial results]\n",
                  "null hypothesis H0: the data is the (0,1)-outcomes of "});
        ourprint("%ld Bernoulli trials\n with probability of success %lf\n", long(n), p);
        ourprint("Given H0, the number of sucesses, B, is binomially-distributed.\n");
        ourprint("The number of observed successes(1) is %lf\n", b);
        probblock(testline("\nThe probability P(B <= %lf) = %lf\n", b, F),
                  testline("a value of B at least as small as %lf arises\n", b), F);
        upperblock("B", b, U);
        probblock(testline("\nThe probability P(|B-%lf| >= %lf) = %lf\n", c, delta, P2),
                  testline("This means that a value of B as extreme as %lf arises\n", b), P2);
    }
    return testcolumn({b, F, U, P2});
}

harray *_kappa(const harray *T, kappaweight how, const harray *W, double w, double e) {
    const int32_t r = T->rows;
    if (T->cols != r) valerr("KAPPA");
    if (how == kappaweight::matrix && (W->rows != r || W->cols != r)) valerr("KAPPA");
    // the weight of cell (i, j)
    auto weight = [&](int32_t i, int32_t j) -> double {
        const int32_t dist = i > j ? i - j : j - i;
        switch (how) {
        case kappaweight::identity: return i == j;
        case kappaweight::power: return powTAVO(dist + 1, e);
        case kappaweight::scalar:
            if (w <= 1) return i == j ? 1 : dist == 1 ? w : 0;
            return dist <= w;
        case kappaweight::matrix: return hel(W, i, j);
        }
        return 0;
    };
    double n = 0;
    for (int64_t c = 1; c <= hcount(T); ++c) n += hslots(T)[c];
    std::vector<double> rs(size_t(r) + 1, 0.0), cs(size_t(r) + 1, 0.0);
    for (int32_t i = 1; i <= r; ++i)
        for (int32_t j = 1; j <= r; ++j) {
            rs[size_t(i)] += hel(T, i, j) / n;
            cs[size_t(j)] += hel(T, i, j) / n;
        }
    // full: every pair of categories that both raters use has the weight 1
    double Po = 0, Pe = 0, S = 0;
    bool full = true;
    for (int32_t i = 1; i <= r; ++i)
        for (int32_t j = 1; j <= r; ++j) {
            double wij = weight(i, j), pij = hel(T, i, j) / n;
            Po += wij * pij;
            Pe += wij * rs[size_t(i)] * cs[size_t(j)];
            S += wij * wij * pij;
            if (rs[size_t(i)] * cs[size_t(j)] != 0 && wij != 1) full = false;
        }
    // Under full credit Po = Pe = S = 1: kappa and its error are 0/0,
    // repaired to 0 and reported. Their sums round: KAPPA(T, 2) of a 3 by 3
    // table gave kappa 1, error 0 and p 1 without a word for some counts (3
    // on the diagonal, 1 elsewhere) and the report for others (anova_test.cpp,
    // KappaOfFullCreditIsZeroOverZero).
    if (full) Po = Pe = S = 1;
    const double kappa = testdiv(Po - Pe, 1 - Pe);
    const double se = sqrtTAVO(testdiv(S - Po * Po, (1 - Pe) * (1 - Pe) * n));
    return testcolumn({kappa, se, kappa > 0 ? phi(kappa / se, 0, 1) : 0});
}

}  // namespace tavo
