// ANOVA1ET, ANOVA1 and ANOVA1B (one-way and blocked analysis of variance)
// and LEVENET (Levene's test with column means): F tests on the columns of a
// data matrix, cells equal to the absent-entry marker skipped.
//
// Method: sums of squares about the column, row and grand means (two passes:
// the means first, then the squared deviations, divided by a power of 2 near
// the largest so that they square without overflow or underflow), so that F
// and p do not depend on a shift or a scale of the data. The textbook forms S2 - T^2/N
// from the raw sums cancel: on (1, 2, 2, 3, 3, 4)/1000 + 1E5 in three columns
// ANOVA1 gave F = -4 where the answer is 1.5, and ANOVA1B of a 3 by 3 table
// shifted by 1E5 gave 0/0 (anova_test.cpp, ShiftedAndScaledDataGiveTheSameF;
// tests/e2e/regress/anovashift.do). ANOVA1B's error sum is that of the
// residuals x - row mean - column mean + grand mean. Counts are whole doubles
// and the degrees of freedom print in full: a 200 by 200 table has 39800
// error degrees of freedom, which a 16-bit count made -25736
// (tests/e2e/regress/anovalarge.do). The p-values are upper tails of F taken
// directly (fupper), which keep their digits: ANOVA1 of iris gives 1.67e-31
// where 1 - qff gave 0 (anova_test.cpp, PValuesKeepTheirDigits).
// Accuracy: against R's aov and anova(lm) on InsectSprays and warpbreaks, and
// Levene's statistic computed from its formula: to 1e-10 relative.
// A column made only of absent cells is no group and is left out with a
// warning: counted, it added a degree of freedom to the numerator, and
// warpbreaks by tension with a fourth column of markers gave ANOVA1's F
// 4.7098784 for R's 7.2061139 and LEVENET's 4.80 for 7.34 (anova_test.cpp,
// ColumnsOfAbsentCellsAreNoGroups).
// Errors: shapeerr with the label (too few columns or cells). Degenerate data
// (no spread, one cell per column, sums that overflow) go to the repair of
// the arithmetic: a sum that overflows is the largest double, a quotient by
// 0 the largest double or 0, each reported, so that F and p are numbers.
#include <cfloat>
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
    double N = 0, total = 0;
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
        }
        s.T[size_t(j)] = testvalue(s.T[size_t(j)]);
        s.m[size_t(j)] = s.n[size_t(j)] > 0 ? s.T[size_t(j)] / s.n[size_t(j)] : 0;
        s.N += s.n[size_t(j)];
        s.total += s.T[size_t(j)];
    }
    s.total = testvalue(s.total);
    return s;
}

// The power of 2 nearest below big, the largest deviation of a table's
// cells: the deviations divided by it square without overflow or underflow
// (data near 1E200 or 1E-170), and the sums scale back by its square. Its
// exponent; 0 where there is no finite spread.
int deviationexp(double big) { return big > 0 && std::isfinite(big) ? std::ilogb(big) : 0; }

// The one-way sums of squares about the means, of the deviations divided by
// 2^e: between the columns (SSB), within them (SSW) and about the grand
// mean (SST).
struct onewaysums {
    double ssb = 0, ssw = 0, sst = 0;
    int e = 0;
};

onewaysums oneway(const harray *d, double marker, const colsums &s) {
    const double g = testdiv(s.total, s.N);
    onewaysums o;
    double big = 0;
    for (int32_t j = 1; j <= d->cols; ++j)
        for (int32_t i = 1; i <= d->rows; ++i)
            if (const double x = hel(d, i, j); x != marker) big = std::fmax(big, std::fabs(x - g));
    o.e = deviationexp(big);
    for (int32_t j = 1; j <= d->cols; ++j) {
        const double dm = std::ldexp(s.m[size_t(j)] - g, -o.e);
        o.ssb += s.n[size_t(j)] * dm * dm;
        for (int32_t i = 1; i <= d->rows; ++i) {
            const double x = hel(d, i, j);
            if (x == marker) continue;
            const double e = std::ldexp(x - s.m[size_t(j)], -o.e), f = std::ldexp(x - g, -o.e);
            o.ssw += e * e;
            o.sst += f * f;
        }
    }
    o.ssb = testvalue(o.ssb);
    o.ssw = testvalue(o.ssw);
    o.sst = testvalue(o.sst);
    return o;
}

// Cells near the largest double, whose sums overflow where F does not
// (ANOVA1 of 1.7E308 and 1.5E308 in one column, half those in the other,
// reported three overflows and gave F = 0.415 for 153.6): a copy taken a
// power of 2 down (absent cells kept), *down its exponent; d itself where
// every sum and deviation fits (tests/e2e/specfun/beyonddoubles.do). A NaN
// marker keeps every cell (ANOVA1B).
const harray *summable(const harray *d, double marker, harrayptr *keep, int *down) {
    double big = 0, n = 0;
    for (int64_t i = 1; i <= hcount(d); ++i)
        if (const double x = hslots(d)[i]; x != marker && std::isfinite(x)) big = std::fmax(big, std::fabs(x)), n += 1;
    *down = 0;
    if (!(big > DBL_MAX / (2 * (n + 1)))) return d;
    *down = std::ilogb(n + 1) + 2;
    keep->reset(copyharray(d));
    for (int64_t i = 1; i <= hcount(d); ++i)
        if (hslots(d)[i] != marker) hslots(keep->get())[i] = std::ldexp(hslots(d)[i], -*down);
    return keep->get();
}

// A sum of squares (or mean square) of deviations divided by 2^e, as it is.
double unscaled(double v, int e) { return testvalue(std::ldexp(v, 2 * e)); }

void rule() {
    for (int i = 0; i < 62; ++i) ourprint("-");
    ourprint("\n");
}

}  // namespace

harray *_anova1t(const harray *d, double marker, int16_t print) {
    harrayptr groups;
    d = presentgroups(d, marker, "ANOVA1ET", &groups);
    const int32_t k = d->cols;
    if (k < 2) shapeerr("ANOVA1ET");
    harrayptr keep;
    int down;
    const harray *x = summable(d, marker, &keep, &down);
    colsums s = columnsums(x, marker);
    if (s.N < k + 1) shapeerr("ANOVA1ET");
    const onewaysums o = oneway(x, marker, s);
    const double df1 = k - 1, df2 = s.N - k;
    const double F = testdiv(testdiv(o.ssb, df1), testdiv(o.ssw, df2));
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
    harrayptr groups;
    d = presentgroups(d, marker, "ANOVA1", &groups);
    const int32_t k = d->cols;
    if (k < 2) shapeerr("ANOVA1");
    harrayptr keep;
    int down;
    const harray *x = summable(d, marker, &keep, &down);
    colsums s = columnsums(x, marker);
    onewaysums o = oneway(x, marker, s);
    o.e += down;
    const double N = s.N;
    const double msb = testdiv(o.ssb, k - 1), msw = testdiv(o.ssw, N - k), F = testdiv(msb, msw);
    const double p = fupper(F, k - 1, N - k);
    if (print) {
        testtext({"         1-WAY ANALYSIS OF VARIANCE\n",
                  "     data columns assumed to have common variance\n",
                  "      H0: column means of data are equal\n",
                  "      H1: H0 is false\n\n",
                  "                  ANOVA TABLE\n\n",
                  "source    | sum of squares | d.f.  | mean square |  F-ratio |\n"});
        rule();
        ourprint("treatment | %4.3le      | %5.0lf | %4.3le   | %4.3le\n", unscaled(o.ssb, o.e), double(k - 1),
                 unscaled(msb, o.e), F);
        ourprint("error     | %4.3le      | %5.0lf | %4.3le   | p = %4.4le\n", unscaled(o.ssw, o.e), N - k,
                 unscaled(msw, o.e), p);
        rule();
        ourprint("total     | %4.3le      | %5.0lf\n", unscaled(o.sst, o.e), N - 1);
        ourprint("\nIf p is small, we may reject H0 in favor of H1\n");
    }
    return testcolumn({F, p});
}

harray *_anova1b(const harray *given, int16_t print) {
    harrayptr keep;
    int down;
    const harray *d = summable(given, NAN, &keep, &down);
    const int32_t b = d->rows, t = d->cols;
    // the column and row means, then the grand mean as the mean of the
    // column means (every cell counts)
    std::vector<double> C(size_t(t) + 1, 0.0), R(size_t(b) + 1, 0.0);
    for (int32_t i = 1; i <= b; ++i)
        for (int32_t j = 1; j <= t; ++j) {
            const double x = hel(d, i, j);
            C[size_t(j)] += x;
            R[size_t(i)] += x;
        }
    double g = 0;
    for (int32_t j = 1; j <= t; ++j) g += (C[size_t(j)] = testvalue(C[size_t(j)]) / b);
    for (int32_t i = 1; i <= b; ++i) R[size_t(i)] = testvalue(R[size_t(i)]) / t;
    g = testvalue(g) / t;
    // the deviations divided by 2^ex (deviationexp)
    double big = 0;
    for (int32_t i = 1; i <= b; ++i)
        for (int32_t j = 1; j <= t; ++j) big = std::fmax(big, std::fabs(hel(d, i, j) - g));
    const int ex = deviationexp(big);
    auto dev = [ex](double v) { return std::ldexp(v, -ex); };
    double sst = 0, sstreat = 0, ssblock = 0, sse = 0;
    for (int32_t j = 1; j <= t; ++j) sstreat += dev(C[size_t(j)] - g) * dev(C[size_t(j)] - g);
    for (int32_t i = 1; i <= b; ++i) ssblock += dev(R[size_t(i)] - g) * dev(R[size_t(i)] - g);
    for (int32_t i = 1; i <= b; ++i)
        for (int32_t j = 1; j <= t; ++j) {
            const double x = hel(d, i, j), e = dev(x - R[size_t(i)] - C[size_t(j)] + g), f = dev(x - g);
            sse += e * e;
            sst += f * f;
        }
    sst = testvalue(sst);
    sstreat = testvalue(testvalue(sstreat) * b);
    ssblock = testvalue(testvalue(ssblock) * t);
    sse = testvalue(sse);
    const double bt = double(b) * t;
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
        ourprint("treatments | %4.3le      | %5.0lf | %4.3le   | %4.3le\n", unscaled(sstreat, ex + down), double(t - 1),
                 unscaled(mstreat, ex + down), Ft);
        ourprint("blocks     | %4.3le      | %5.0lf | %4.3le   | %4.3le\n", unscaled(ssblock, ex + down), double(b - 1),
                 unscaled(msblock, ex + down), Fb);
        ourprint("error      | %4.3le      | %5.0lf | %4.3le   |\n", unscaled(sse, ex + down), dfe, unscaled(mse, ex + down));
        rule();
        ourprint("total     | %4.3le      | %5.0lf\n", unscaled(sst, ex + down), bt - 1);
        ourprint("\ntreatment P-value: %4.4le\n", pt);
        ourprint("block P-value:       %4.4le\n", pb);
    }
    harray *h = allocharray(1, 2);
    hslots(h)[1] = pt;
    hslots(h)[2] = pb;
    return h;
}

harray *_levenet(double marker, const harray *d, int16_t print) {
    harrayptr groups;
    d = presentgroups(d, marker, "LEVENET", &groups);
    const int32_t r = d->rows, k = d->cols;
    if (k < 2) shapeerr("LEVENET");
    // w is free of the scale: cells near the largest double are taken a
    // power of 2 down first (on M 1.8E307 the column sums overflowed and w
    // was 0.4623530 for 0.8672986; tests/e2e/regress/statends.do)
    harrayptr keep;
    int down;
    const harray *M = summable(d, marker, &keep, &down);
    colsums s = columnsums(M, marker);
    if (s.N < k + 1) shapeerr("LEVENET");
    // the absolute deviations divided by 2^ex (deviationexp)
    double big = 0;
    for (int32_t j = 1; j <= k; ++j)
        for (int32_t i = 1; i <= r; ++i)
            if (const double x = hel(M, i, j); x != marker) big = std::fmax(big, std::fabs(x - s.m[size_t(j)]));
    const int ex = deviationexp(big);
    auto z = [&](double x, int32_t j) { return std::ldexp(std::fabs(x - s.m[size_t(j)]), -ex); };
    std::vector<double> zbar(size_t(k) + 1, 0.0);
    double zsum = 0;
    for (int32_t j = 1; j <= k; ++j) {
        double sj = 0;
        for (int32_t i = 1; i <= r; ++i) {
            double x = hel(M, i, j);
            if (x != marker) sj += z(x, j);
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
            double e = z(x, j) - zbar[size_t(j)];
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
