// The chi-square tests CHISQ1T, CHISQFT, CHISQ2T and CNTAB1: a sum of
// squared (continuity-corrected) differences over expected values, judged
// by the upper tail of the chi-square distribution. Checked against R's
// chisq.test, with and without its correction, and against the corrected
// statistic computed in R by the same formula where R corrects only 2-by-2
// tables (tests/stats/hyptest/data/mkrefs.R, the CHISQ and CNTAB1 blocks).
#include "stats/hyptest/chisq.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/output.h"
#include "specfun/funceval.h"
#include "stats/hyptest/frame.h"

namespace tavo {

double continuity(double diff, double c) { return std::fmin(c, std::fabs(diff)); }

namespace {

// The squared corrected difference of one cell.
double corrected2(double o, double e, double c) {
    const double t = std::fabs(o - e) - continuity(o - e, c);
    return t * t;
}

// The corrected difference of one cell squared over v, as (t / v) t where
// t^2 leaves the normal range: for counts near 1E200 the square overflowed
// and X2 was MAXPOS after an overflow for 1.03E201, near 1E-170 it vanished
// and X2 was 0 for 1.03E-169 (rows CHISQ1T, CHISQ2T and CHISQFT in
// tests/e2e/hyptest/productscaled.do). Elsewhere the same bits.
double corrected2over(double o, double e, double c, double v) {
    const double t = std::fabs(o - e) - continuity(o - e, c), tt = t * t;
    if (t == 0 || (std::isfinite(tt) && tt >= std::numeric_limits<double>::min())) return testdiv(tt, v);
    return testdiv(t, v) * t;
}

void dfsentence(double df) {
    ourprint("Then X2 is approximately chi square-distributed with %.0lf \n", df);
    ourprint("degrees of freedom\n");
}

}  // namespace

harray *_chisq1t(const harray *d, const harray *e, double m, const harray *v, double c, int16_t print) {
    const int64_t k = hcount(d);
    if ((e && hcount(e) != k) || (v && hcount(v) != k)) shapeerr("CHISQ1T");
    workpoll poll{"CHISQ1T"};
    const std::vector<double> x = testsample(d, &poll);
    const double mean = recordmean(d);
    double x2 = 0;
    for (int64_t i = 1; i <= k; ++i) {
        poll.add(1);
        const double E = e ? hslots(e)[i] : mean;
        if (E == 0) continue;
        x2 += corrected2over(x[size_t(i - 1)], E, c, v ? hslots(v)[i] : E);
    }
    x2 = testvalue(x2);
    const double df = double(k) - m, u = chisqupper(x2, df);
    harrayptr r(testcolumn({x2, df, u}));
    if (print) {
        testtext({"chi-square test: are the observed data samples in d[1:k] (1st arg) plausibly\n",
                  "samples of approximately normal random variables with means e[1:k] (2nd arg) ?\n",
                  "[For counts: do the observed counts in d[1:k] plausibly\n",
                  "conform to the expected counts given in e[1:k]?]\n",
                  "null hypothesis H0: d[i] = sample of a normal random variable\n", "with mean e[i], i = 1,2,..,k.  \n",
                  "Let X2 = (d[1]-e[1])^2/(v[1])+...+(d[k]-e[k])^2/(v[k]), where\n",
                  "v[1]...v[k] are the supplied or assumed estimated variances.\n"});
        dfsentence(df);
        ourprint("The sample X2-value = %lf\n", x2);
        upperblock("X2", x2, u);
    }
    return r.release();
}

harray *_chisqft(const harray *d, int16_t f, double m, double c, int16_t print) {
    const int64_t k = d->rows;
    if (k < 1 || d->cols != 2) shapeerr("chisqft");
    // Bin i spans edges i and i + 1; the last row carries the upper edge.
    std::vector<double> edge(static_cast<size_t>(k)), p(static_cast<size_t>(k), 0.0);
    for (int64_t i = 1; i <= k; ++i) edge[size_t(i - 1)] = hel(d, i, 1);
    if (f) {
        std::vector<double> F(edge.size());
        funcvalues(f, edge.data(), F.data(), k);
        for (size_t i = 0; i + 1 < size_t(k); ++i) p[i] = F[i + 1] - F[i];
    } else {
        // The shares are taken on halved edges where the range leaves the
        // doubles: on the edges (-1E308, 0, 1E308) it overflowed, every
        // share was 0 and X2 0 (kschisq_test.cpp, ChisqftOfEdgesNearTheEnds).
        double w = edge[size_t(k - 1)] - edge[0], h = 1;
        if (!std::isfinite(w)) h = 0.5, w = edge[size_t(k - 1)] * h - edge[0] * h;
        for (size_t i = 0; i + 1 < size_t(k); ++i) p[i] = w == 0 ? 0 : (edge[i + 1] * h - edge[i] * h) / w;
    }
    if (std::any_of(p.begin(), p.end(), [](double q) { return q < 0; })) error("CHISQFT: not a distribution");
    // The counts are compared with the total times each bin's probability.
    double total = 0;
    for (int64_t i = 1; i < k; ++i) total += hel(d, i, 2);
    total = testvalue(total);
    double x2 = 0;
    workpoll poll{"CHISQFT"};
    poll.add(2 * k);
    for (int64_t i = 1; i < k; ++i) {
        poll.add(1);
        const double e = total * p[size_t(i - 1)];
        if (e != 0) x2 += corrected2over(hel(d, i, 2), e, c, e);
    }
    x2 = testvalue(x2);
    const double df = double(k) - m, u = chisqupper(x2, df);
    harrayptr r(testcolumn({x2, u, df}));
    if (print) {
        testtext({"[chi-square test: is the observed histogram in d[1:k,1:2] \n", "based on f-distributed samples?]\n",
                  "null hypothesis H0: d is a histogram of f-distributed data.\n"});
        ourprint("Let e[i]=N*(f(d[i+1,1])-f(d[i,1])), N = %lf the total count.\n", total);
        ourprint("Let X2 = (d[1]-e[1])^2/(e[1])+...+(d[k]-e[k])^2/(e[k]).\n");
        dfsentence(df);
        ourprint("The sample X2-value = %lf\n", x2);
        upperblock("X2", x2, u);
    }
    return r.release();
}

harray *_chisq2t(const harray *d1, const harray *d2, double m, int16_t print) {
    const int64_t k = hcount(d1);
    if (hcount(d2) != k) shapeerr("CHISQ2T");
    const double *a = hslots(d1), *b = hslots(d2);
    double df = double(k) - m, s1 = 0, s2 = 0;
    for (int64_t i = 1; i <= k; ++i) s1 += a[i], s2 += b[i];
    const double r = testdiv(s1, s2);
    // With unequal totals the terms are (d1 - r d2)^2 / (r (d1 + d2)): the
    // homogeneity chi-square of the 2-by-k table.
    double x2 = 0;
    workpoll poll{"CHISQ2T"};
    poll.add(k);
    for (int64_t i = 1; i <= k; ++i) {
        poll.add(1);
        if (a[i] < 0 || b[i] < 0) error("CHISQ2T: counts must be non-negative");
        if (a[i] == 0 && b[i] == 0) {
            --df;
            continue;
        }
        x2 += corrected2over(a[i], r * b[i], 0.5, r * (a[i] + b[i]));
    }
    x2 = testvalue(x2);
    const double u = chisqupper(x2, df);
    harrayptr res(testcolumn({x2, u, df}));
    if (print) {
        testtext({"[chi-square test: are the observed counts in d1[1:k] plausibly\n",
                  "statistically identical with the observed counts in d2[1:k]?]\n",
                  "null hypothesis H0: d1[i] = d2[i], i = 1,2,..,k.  \n",
                  "Let r=(sum of the d1-elements)/(sum of the d2-elements)\n",
                  "Let X2=(|d1[1]-r*d2[1]|-c)^2/(r*(d1[1]+d2[1]))+...+(|d1[k]-r*d2[k]|-c)^2/(r*(d1[k]+d2[k])),\n",
                  "c = the smaller of 1/2 and |d1[i]-r*d2[i]|, cells with d1[i] = d2[i] = 0 left out\n"});
        ourprint("Then X2 is approximately chi-square distributed with %.0lf", df);
        ourprint(" degrees of freedom\n");
        ourprint("The  X2 sample-value = %lf\n\n", x2);
        upperblock("X2", x2, u);
    }
    return res.release();
}

harray *_cntab1(const harray *t, double marker, int16_t print) {
    const int64_t rows = t->rows, cols = t->cols;
    // The counts are divided by 2^E, a power of 2 near the largest, before
    // the sums (and the correction 1/2 with them), and X2 multiplied back:
    // for a table times 1E300 the products R S overflowed (V 1278.38, CC 0,
    // X2 MAXPOS for 2.9E300); V and CC are ratios that no scale moves but
    // through the absent cells (shiftscale_test.cpp,
    // CountsScaledTowardsTheEnds). Elsewhere, and in every table with no
    // absent cell, the numbers are the same bits.
    workpoll poll{"CNTAB1"};
    double big = 0;
    for (int64_t i = 1; i <= rows; ++i) {
        poll.add(cols);
        for (int64_t j = 1; j <= cols; ++j)
            if (const double v = hel(t, i, j); !isabsent(v, marker) && std::isfinite(v)) big = std::fmax(big, std::fabs(v));
    }
    const int E = big > 0 ? std::ilogb(big) : 0;
    const double half = std::ldexp(0.5, -E);
    auto cell = [&](int64_t i, int64_t j) {
        const double v = hel(t, i, j);
        return isabsent(v, marker) ? 0.0 : std::ldexp(v, -E);
    };
    std::vector<double> R(size_t(rows) + 1, 0.0), S(size_t(cols) + 1, 0.0);
    double N = 0;
    for (int64_t i = 1; i <= rows; ++i) {
        poll.add(cols);
        for (int64_t j = 1; j <= cols; ++j) R[size_t(i)] += cell(i, j), S[size_t(j)] += cell(i, j);
    }
    for (int64_t i = 1; i <= rows; ++i) N += R[size_t(i)];
    // A row or column with no count is no category: it leaves the degrees of
    // freedom, and its cells (E = 0) add nothing, absent or not; only the
    // absent cells where both lines remain cost a degree of freedom. Counted
    // once more for a line of absent cells, a 3 by 3 table with an absent
    // row had -1 degrees of freedom for the 2 of the table without it.
    // Cramer's V takes the table's lines less those wholly absent.
    // x2 sums the present cells in units of 2^E, a2 the absent ones (1/4
    // over the expected count) in units of 2^-E: X2 = x2 2^E + a2 2^-E.
    // Taken together in units of 2^E, the absent cells of a table near
    // 1E-170 overflowed: X2 2.4E139 for 3.2E169 and V 4.5E153 for 5.3E168
    // after an overflow (row CNTAB1 in tests/e2e/hyptest/productscaled.do).
    double nr = double(rows), nc = double(cols), absent = 0, x2 = 0, a2 = 0, vr = double(rows), vc = double(cols);
    for (int64_t i = 1; i <= rows; ++i) nr -= R[size_t(i)] == 0;
    for (int64_t j = 1; j <= cols; ++j) nc -= S[size_t(j)] == 0;
    std::vector<int64_t> rowgone(size_t(rows) + 1, 0), colgone(size_t(cols) + 1, 0);
    for (int64_t i = 1; i <= rows; ++i) {
        poll.add(cols);
        for (int64_t j = 1; j <= cols; ++j) {
            const bool gone = isabsent(hel(t, i, j), marker);
            rowgone[size_t(i)] += gone;
            colgone[size_t(j)] += gone;
            if (R[size_t(i)] != 0 && S[size_t(j)] != 0) absent += gone;
            const double e = testdiv(R[size_t(i)] * S[size_t(j)], N);
            if (e == 0) continue;
            if (gone) a2 += 0.25 / e;
            else x2 += corrected2(cell(i, j), e, half) / e;
        }
    }
    for (int64_t i = 1; i <= rows; ++i) vr -= rowgone[size_t(i)] == cols;
    for (int64_t j = 1; j <= cols; ++j) vc -= colgone[size_t(j)] == rows;
    x2 = testvalue(x2);
    const double k = (std::min(vr, vc) - 1) * N;
    double V, CC;
    if (a2 == 0) {
        V = std::sqrt(testdiv(x2, k));
        CC = std::sqrt(testdiv(x2, x2 + N));
        x2 = testvalue(std::ldexp(x2, E));
    } else {
        // X2 / N = (x2 + a2 2^(-2E)) / N in the units of the sums, taken
        // as (x2 2^(2E) + a2) 2^(-2E) where 2^(-2E) is large
        const double q = E < 0 ? std::ldexp(x2, 2 * E) + a2 : x2 + std::ldexp(a2, -2 * E);
        if (k == 0) V = std::sqrt(testdiv(a2, k));  // a line of the table: no V
        else V = E < 0 ? std::ldexp(std::sqrt(q / k), -E) : std::sqrt(q / k);
        CC = std::sqrt(1 / (1 + (E < 0 ? std::ldexp(N / q, 2 * E) : N / q)));
        x2 = testvalue(std::ldexp(x2, E) + std::ldexp(a2, -E));
    }
    const double df = nr * nc - nr - nc - absent + 1;
    const double u = chisqupper(x2, df);
    harrayptr r(testcolumn({x2, u, df, V, CC}));
    if (print) {
        testtext({"[2D chi-square test: are the observed counts in each row \n",
                  "of d[1:r,1:c] plausibly statistically identical?]\n",
                  "null hypothesis H0: The rows of d are statistically identical\n", "except for their row-sums.\n",
                  "Let X2 = (d[1,1]-e[1,1])^2/(e[1,1])+...+(d[r,c]-e[r,c])^2/(e[r,c])\n",
                  "where e[i,j] is the estimated expected d[i,j]-value.\n"});
        ourprint("Then X2 is nearly chi-square distributed with %.0lf degrees of freedom\n", df);
        ourprint("The sample X2-value = %lf\n", x2);
        upperblock("X2", x2, u);
    }
    return r.release();
}

}  // namespace tavo
