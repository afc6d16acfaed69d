// ANOVA1ET, ANOVA1 and ANOVA1B (one-way and blocked analysis of variance)
// and LEVENET (Levene's test with column means): F tests on the columns of a
// data matrix, cells equal to the absent-entry marker skipped.
//
// Method: sums of squares about the column and grand means; the p-values are
// upper tails of F taken directly (fupper), which keep their digits: ANOVA1
// of iris gives 1.67e-31 where 1 - qff gave 0 (anova_test.cpp,
// PValuesKeepTheirDigits). ANOVA1ET and LEVENET take deviations from the means
// (two passes), ANOVA1 and ANOVA1B the sums of squares of the raw data minus
// the correction (one pass: it loses digits when the mean is large against
// the spread, as ANOVA1's results are defined).
// Accuracy: against R's aov and anova(lm) on InsectSprays and warpbreaks, and
// Levene's statistic computed from its formula: to 1e-10 relative.
// Errors: shapeerr with the label (too few columns or cells). Degenerate data
// (no spread, one cell per column, sums that overflow) go to the repair of
// the arithmetic: a sum that overflows is the largest double, a quotient by
// 0 the largest double or 0, each reported, so that F and p are numbers.
#include <cmath>
#include <vector>

#include "core/output.h"
#include "stats/hyptest/frame.h"
#include "stats/regress/regress.h"

namespace tavo {

namespace {

// Per column of d: the counted cells, their sum and mean; and the totals.
struct colsums {
    std::vector<double> n, T, m;  // [1..k]
    double N = 0, total = 0, S2 = 0;
};

colsums columnsums(const harray *d, double marker) {
    const int32_t r = d->rows, k = d->cols;
    colsums s;
    s.n.assign(size_t(k) + 1, 0);
    s.T.assign(size_t(k) + 1, 0);
    s.m.assign(size_t(k) + 1, 0);
    for (int32_t j = 1; j <= k; ++j) {
        for (int32_t i = 1; i <= r; ++i) {
            double x = hel(d, i, j);
            if (x == marker) continue;
            s.n[size_t(j)] += 1;
            s.T[size_t(j)] += x;
            s.S2 += x * x;
        }
        s.T[size_t(j)] = testvalue(s.T[size_t(j)]);
        s.m[size_t(j)] = s.n[size_t(j)] > 0 ? s.T[size_t(j)] / s.n[size_t(j)] : 0;
        s.N += s.n[size_t(j)];
        s.total += s.T[size_t(j)];
    }
    s.total = testvalue(s.total);
    s.S2 = testvalue(s.S2);
    return s;
}

void rule() {
    for (int i = 0; i < 62; ++i) ourprint("-");
    ourprint("\n");
}

}  // namespace

harray *_anova1t(const harray *d, double marker, int16_t print) {
    const int32_t r = d->rows, k = d->cols;
    if (k < 2) shapeerr("ANOVA1ET");
    colsums s = columnsums(d, marker);
    if (s.N < k + 1) shapeerr("ANOVA1ET");
    const double g = testdiv(s.total, s.N);
    double ssb = 0, ssw = 0;
    for (int32_t j = 1; j <= k; ++j) {
        double dm = s.m[size_t(j)] - g;
        ssb += s.n[size_t(j)] * dm * dm;
        for (int32_t i = 1; i <= r; ++i) {
            double x = hel(d, i, j);
            if (x == marker) continue;
            double e = x - s.m[size_t(j)];
            ssw += e * e;
        }
    }
    const double df1 = k - 1, df2 = s.N - k;
    const double F = testdiv(testdiv(testvalue(ssb), df1), testdiv(testvalue(ssw), df2));
    const double p = fupper(F, df1, df2);
    if (print) {
        testtext({"anova test: are the column means of the data matrix d\n",
                  "plausibly equal?\n",
                  "null hypothesis H0: mean(d col i) = mean(d col j) for all i,j\n",
                  "the data in d is assumed to be independent and normal with\n",
                  "common variance in all columns\n",
                  "Let Q = sum of square mean deviations from grand mean\n",
                  "Let R = sum of variances about grand mean, and G = Q/R\n"});
        ourprint("Then G is F-distributed with %.0lf, %.0lf \n", df1, df2);
        ourprint("degrees of freedom\n");
        ourprint("The sample G-value = %lf\n", F);
        upperblock("G", F, p);
    }
    return testcolumn({F, p});
}

harray *_anova1(const harray *d, double marker, int16_t print) {
    const int32_t k = d->cols;
    if (k < 2) shapeerr("ANOVA1");
    colsums s = columnsums(d, marker);
    double between = 0;
    for (int32_t j = 1; j <= k; ++j)
        if (s.n[size_t(j)] > 0) between += s.T[size_t(j)] * s.T[size_t(j)] / s.n[size_t(j)];
    between = testvalue(between);
    const double cf = testdiv(testvalue(s.total * s.total), s.N);
    const double ssb = testvalue(between - cf), ssw = testvalue(s.S2 - between), sst = testvalue(s.S2 - cf);
    const auto N = int16_t(s.N);
    const double msb = testdiv(ssb, k - 1), msw = testdiv(ssw, N - k), F = testdiv(msb, msw);
    const double p = fupper(F, k - 1, N - k);
    if (print) {
        testtext({"         1-WAY ANALYSIS OF VARIANCE\n",
                  "     data columns assumed to have common variance\n",
                  "      H0: column means of data are equal\n",
                  "      H1: H0 is false\n\n",
                  "                  ANOVA TABLE\n\n",
                  "source    | sum of squares | d.f.  | mean square |  F-ratio |\n"});
        rule();
        ourprint("treatment | %4.3le      | %5hd | %4.3le   | %4.3le\n", ssb, int16_t(k - 1), msb, F);
        ourprint("error     | %4.3le      | %5hd | %4.3le   | p = %4.4le\n", ssw, int16_t(N - k), msw, p);
        rule();
        ourprint("total     | %4.3le      | %5hd\n", sst, int16_t(N - 1));
        ourprint("\nIf p is small, we may reject H0 in favor of H1\n");
    }
    return testcolumn({F, p});
}

harray *_anova1b(const harray *d, int16_t print) {
    const int32_t b = d->rows, t = d->cols;
    std::vector<double> C(size_t(t) + 1, 0.0), R(size_t(b) + 1, 0.0);
    double T = 0, S2 = 0;
    for (int32_t i = 1; i <= b; ++i)
        for (int32_t j = 1; j <= t; ++j) {
            double x = hel(d, i, j);
            C[size_t(j)] += x;
            R[size_t(i)] += x;
            T += x;
            S2 += x * x;
        }
    T = testvalue(T);
    S2 = testvalue(S2);
    const auto bt = int16_t(b * t);
    const double cf = testdiv(testvalue(T * T), bt);
    double sc = 0, sr = 0;
    for (int32_t j = 1; j <= t; ++j) sc += C[size_t(j)] * C[size_t(j)];
    for (int32_t i = 1; i <= b; ++i) sr += R[size_t(i)] * R[size_t(i)];
    sc = testvalue(sc);
    sr = testvalue(sr);
    const double sst = testvalue(S2 - cf), sstreat = testvalue(sc / b - cf), ssblock = testvalue(sr / t - cf);
    const double sse = testvalue(sst - sstreat - ssblock);
    const double dfe = double(t - 1) * (b - 1);
    const double mstreat = testdiv(sstreat, t - 1), msblock = testdiv(ssblock, b - 1), mse = testdiv(sse, dfe);
    const double Ft = testdiv(mstreat, mse), Fb = testdiv(msblock, mse);
    const double pt = fupper(Ft, t - 1, dfe), pb = fupper(Fb, b - 1, dfe);
    if (print) {
        testtext({"         BLOCKED 1-WAY ANALYSIS OF VARIANCE\n",
                  "     1 experimental unit per block\n",
                  "      H0: there are no treatment or block effects\n",
                  "      H1: H0 is false\n\n",
                  "                  ANOVA TABLE\n\n",
                  "source     | sum of squares | d.f.  | mean square |  F-ratio |\n"});
        rule();
        ourprint("treatments | %4.3le      | %5hd | %4.3le   | %4.3le\n", sstreat, int16_t(t - 1), mstreat, Ft);
        ourprint("blocks     | %4.3le      | %5hd | %4.3le   | %4.3le\n", ssblock, int16_t(b - 1), msblock, Fb);
        ourprint("error      | %4.3le      | %5hd | %4.3le   |\n", sse, int16_t(dfe), mse);
        rule();
        ourprint("total     | %4.3le      | %5hd\n", sst, int16_t(bt - 1));
        ourprint("\ntreatment P-value: %4.4le\n", pt);
        ourprint("block P-value:       %4.4le\n", pb);
    }
    harray *h = allocharray(1, 2);
    hslots(h)[1] = pt;
    hslots(h)[2] = pb;
    return h;
}

harray *_levenet(double marker, const harray *M, int16_t print) {
    const int32_t r = M->rows, k = M->cols;
    if (k < 2) shapeerr("LEVENET");
    colsums s = columnsums(M, marker);
    if (s.N < k + 1) shapeerr("LEVENET");
    std::vector<double> zbar(size_t(k) + 1, 0.0);
    double zsum = 0;
    for (int32_t j = 1; j <= k; ++j) {
        double sj = 0;
        for (int32_t i = 1; i <= r; ++i) {
            double x = hel(M, i, j);
            if (x != marker) sj += std::fabs(x - s.m[size_t(j)]);
        }
        sj = testvalue(sj);
        zbar[size_t(j)] = s.n[size_t(j)] > 0 ? sj / s.n[size_t(j)] : 0;
        zsum += sj;
    }
    const double zall = testdiv(testvalue(zsum), s.N);
    double w1 = 0, w2 = 0;
    for (int32_t j = 1; j <= k; ++j) {
        double dz = zbar[size_t(j)] - zall;
        w1 += s.n[size_t(j)] * dz * dz;
        for (int32_t i = 1; i <= r; ++i) {
            double x = hel(M, i, j);
            if (x == marker) continue;
            double e = std::fabs(x - s.m[size_t(j)]) - zbar[size_t(j)];
            w2 += e * e;
        }
    }
    const double df1 = k - 1, df2 = s.N - k;
    const double w = testdiv(testdiv(testvalue(w1), df1), testdiv(testvalue(w2), df2)), p = fupper(w, df1, df2);
    if (print) {
        testtext({"Levene's test: are the column variances of M[1:n,1:k] equal?\n",
                  "null hypothesis H0: var(M col i) = var(M col j) for all i,j.\n",
                  "alternate hypothesis H1: H0 is false.\n",
                  "Let w1 = sum of squared deviations of column means from the grand mean.\n",
                  "Let w2 = sum of squared deviations of all entries from\n",
                  "their column means, and let w = ((w1/(k-1))/(w2/(N-k)).\n"});
        ourprint("Then w is F-distributed with %ld, %ld degrees of freedom.\n", long(df1), long(df2));
        ourprint("The sample w-value based on M is %lf.\n", w);
        probblock(testline("\nThe probability P(F > %lf) = %lf.\n", w, p),
                  testline("This means that a value of F larger than %lf arises\n", w), p);
    }
    return testcolumn({w, p});
}

}  // namespace tavo
