// The correlation tests PEART, CORR2T, KEN1T and KEN2T. Checked against R's
// cor.test (Pearson; Kendall with exact = FALSE and continuity = FALSE) and,
// for KEN2T and CORR2T, against tau-b and Fisher's z computed in R
// (tests/stats/hyptest/data/mkrefs.R, the PEART, KEN and CORR2T blocks).
//
// KEN1T of a constant sample (fewer than two pairs among them) is refused:
// the variance of S is then 0, and KEN1T(LIST(1, 2, 3, 4), LIST(5, 5, 5, 5))
// gave two GAUSSF warnings and P = Q = 0. KEN2T of a table whose counts lie
// in one row or one column is refused likewise: its tau is 0/0, which the
// repair made 0 with p 0.5 (corrkw_test.cpp, ConstantSamplesAreRefused).
#include "stats/hyptest/corrtests.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "core/mathfns.h"
#include "core/maxpos.h"
#include "core/output.h"
#include "linalg/workpoll.h"
#include "stats/distrib/normal.h"
#include "stats/distrib/sampling.h"
#include "stats/hyptest/frame.h"

namespace tavo {

namespace {

int sgn(double v) { return (v > 0) - (v < 0); }

// The tie sums of one sample over its runs of t equal values:
// a = sum t(t-1)(2t+5), b = sum t(t-1)(t-2), w = sum t(t-1).
struct tiesums {
    double a = 0, b = 0, w = 0;
};

tiesums ties(std::vector<double> x, workpoll &poll) {
    pollsort(x.begin(), x.end(), std::less<double>(), poll);
    tiesums s;
    for (size_t i = 0; i < x.size();) {
        poll.add(1);
        size_t j = i;
        while (j < x.size() && x[j] == x[i]) ++j;
        const double t = double(j - i);
        s.a += t * (t - 1) * (2 * t + 5), s.b += t * (t - 1) * (t - 2), s.w += t * (t - 1);
        i = j;
    }
    return s;
}

}  // namespace

namespace {

// The mean of the n values x[i stride] (the sum of the values divided by n
// where the sum overflows), and the power of 2 nearest below the largest
// deviation from it (1 for none).
struct centred {
    double mean = 0, scale = 1;
};
centred centreof(const double *x, int64_t n, int64_t stride, workpoll &poll) {
    centred c;
    double s = 0;
    poll.add(3 * n);
    for (int64_t i = 0; i < n; ++i) s += x[i * stride];
    if (std::isfinite(s)) {
        c.mean = s / double(n);
    } else {
        for (int64_t i = 0; i < n; ++i) c.mean += x[i * stride] / double(n);
    }
    double big = 0;
    for (int64_t i = 0; i < n; ++i) big = std::fmax(big, std::fabs(x[i * stride] - c.mean));
    if (big > 0 && std::isfinite(big)) c.scale = std::ldexp(1.0, std::ilogb(big));
    return c;
}

}  // namespace

double pearsonr(const double *x, const double *y, int64_t n, int64_t stride) {
    workpoll poll{"PEART"};
    const centred cx = centreof(x, n, stride, poll), cy = centreof(y, n, stride, poll);
    double sxx = 0, syy = 0, sxy = 0;
    for (int64_t i = 0; i < n; ++i) {
        poll.add(1);
        const double u = (x[i * stride] - cx.mean) / cx.scale, v = (y[i * stride] - cy.mean) / cy.scale;
        sxx += u * u, syy += v * v, sxy += u * v;
    }
    // the scaled deviations lie within 2, so the product neither overflows
    // nor underflows
    return testdiv(sxy, std::sqrt(sxx * syy));
}

harray *_pearson(const harray *x, const harray *y, int16_t print) {
    if (hcount(x) != hcount(y)) shapeerr("PEART");
    const int64_t count = hcount(x);
    const double R = pearsonr(hslots(x) + 1, hslots(y) + 1, count, 1);
    const double df = double(count) - 2;
    // fewer than 3 pairs make df < 1 and the root of a negative number
    const double t = testvalue(R == 1 ? MAXPOSV : R == -1 ? -MAXPOSV : R * std::sqrt(testdiv(df, 1 - R * R)));
    const double p = stutf(t, df, 0), q = stutf(-t, df, 0), two = twosided(p, q);
    harrayptr r(testcolumn({R, t, p, q, two}));
    if (print) {
        testtext({"[correlation-coefficient test: is the underlying correlation\n",
                  "r, of which the correlation R of the input data x[1:n] and \n", "y[1:n] is a sample, plausibly zero?]\n",
                  "null hypothesis H0: r = 0.\n", "Then R*sqrt((n-2)/(1-R^2)) is approximately distributed as\n",
                  "Student's t with n-2 degrees of freedom.\n"});
        ourprint("The sample R-value = %lf\n", R);
        ourprint("The sample t-value = %lf\n", t);
        corrblocks("t", t, p, q, two, true);
    }
    return r.release();
}

harray *_corr2t(double r1, double r2, double n1, double n2, int16_t print) {
    const double z1 = 0.5 * logTAVO(testdiv(1 + r1, 1 - r1)), z2 = 0.5 * logTAVO(testdiv(1 + r2, 1 - r2));
    const double z = z1 - z2;
    const double v = testdiv(1, n1 - 3) + (n2 == 0 ? 0 : testdiv(1, n2 - 3));
    // Under H0 the two transformed coefficients have one mean: z is centred
    // at 0.
    const double p = phi(z, 0, v), q = phi(-z, 0, v), two = twosided(p, q);
    harrayptr r(testcolumn({z, p, q, two}));
    if (print) {
        testtext({"[correlation-coefficient test: are the correlation coefficients\n", "r1 and r2 plausibly equal?]\n",
                  "null hypothesis H0: r1 = r2\n"});
        ourprint("The sample z-value = %lf\n", z);
        corrblocks("z", z, p, q, two);
    }
    return r.release();
}

harray *_kendl1(const harray *x, const harray *y, int16_t print) {
    if (hcount(x) != hcount(y)) shapeerr("KEN1T");
    // every pair: the work grows as the square of the sample
    workpoll poll{"KEN1T"};
    const std::vector<double> a = testsample(x, &poll), b = testsample(y, &poll);
    refuseconstant(a.data(), int64_t(a.size()), "KEN1T", "the variance of S is 0");
    refuseconstant(b.data(), int64_t(b.size()), "KEN1T", "the variance of S is 0");
    const size_t count = a.size();
    int64_t S = 0;
    for (size_t i = 0; i < count; ++i) {
        poll.add(int64_t(count - i));
        for (size_t j = i + 1; j < count; ++j) S += sgn(a[i] - a[j]) * sgn(b[i] - b[j]);
    }
    const tiesums tx = ties(a, poll), ty = ties(b, poll);
    const double n = double(count);
    const double var = (n * (n - 1) * (2 * n + 5) - tx.a - ty.a) / 18 +
                       testdiv(tx.b * ty.b, 9 * n * (n - 1) * (n - 2)) + testdiv(tx.w * ty.w, 2 * n * (n - 1));
    const double s = double(S), tau = testdiv(s, n * (n - 1) / 2);
    const double p = phi(s, 0, var), q = phi(-s, 0, var), two = tau > 0 ? 2 * q : 2 * p;
    harrayptr r(testcolumn({s, tau, p, q, two}));
    if (print) {
        testtext({"[Kendall's tau correlation-coefficient test: is the tau correlation\n",
                  "of the input data x[] and y[] plausibly zero?]\n", "null hypothesis H0: tau = 0.\n"});
        ourprint("The sample kappa = %.0lf\n", s);
        ourprint("The sample tau-value = %lf, variance = %lf\n", tau, var);
        corrblocks("tau", tau, p, q, two);
    }
    return r.release();
}

harray *_kendl2(const harray *tab, int16_t print) {
    const int64_t rows = tab->rows, cols = tab->cols, cells = rows * cols;
    // The counts are divided by 2^E, a power of 2 near the largest, before
    // their products are summed: for a table times 1E200 the products
    // overflowed and tau was MAXPOS for -0.0594 (shiftscale_test.cpp,
    // CountsScaledTowardsTheEnds). Elsewhere the numbers are the same bits.
    double big = 0;
    for (int64_t k = 1; k <= cells; ++k)
        if (std::isfinite(hslots(tab)[k])) big = std::fmax(big, std::fabs(hslots(tab)[k]));
    const int E = big > 0 ? std::ilogb(big) : 0;
    std::vector<double> c(size_t(cells) + 1, 0.0);
    double tots = 0, en1 = 0, en2 = 0, s = 0;
    for (int64_t k = 1; k <= cells; ++k) tots += c[size_t(k)] = std::ldexp(hslots(tab)[k], -E);
    // every pair of cells: the work grows as the square of the cells, and
    // a 500 by 500 table ran for minutes deaf to Ctrl-C
    workpoll poll{"KEN2T"};
    for (int64_t k = 0; k < cells; ++k) {
        poll.add(cells - k);
        const double a = c[size_t(k) + 1];
        if (a == 0) continue;
        for (int64_t l = k + 1; l < cells; ++l) {
            const double w = a * c[size_t(l) + 1];
            if (w == 0) continue;
            const int64_t di = l / cols - k / cols, dj = l % cols - k % cols;
            if (di * dj == 0) {
                en1 += di != 0 ? w : 0;
                en2 += dj != 0 ? w : 0;
            } else {
                en1 += w, en2 += w;
                s += di * dj > 0 ? w : -w;
            }
        }
    }
    // no pair of counts apart in rows (or in columns): one classification
    // is constant
    if (en1 == 0 || en2 == 0)
        error("KEN2T: the sample is constant; its counts lie in one row or column, and tau is 0/0");
    const double tau = testdiv(s, std::sqrt(en1 * en2));
    // (4 tot + 10) / (9 tot (tot - 1)), taken apart where tot (tot - 1)
    // would overflow
    const double tot = testvalue(std::ldexp(tots, E));
    const double var = std::isfinite(9 * tot * (tot - 1)) ? testdiv(4 * tot + 10, 9 * tot * (tot - 1))
                                                          : (4 + 10 / tot) / 9 / (tot - 1);
    const double p = phi(tau, 0, var), q = phi(-tau, 0, var), two = twosided(p, q);
    harrayptr r(testcolumn({tau, p, q, two}));
    if (print) {
        testtext({"[Kendall's tau correlation-coefficient test: is the taucorrelation\n",
                  "of the input data implied by tab[] plausibly zero?]\n", "null hypothesis H0: tau = 0.\n"});
        ourprint("The sample tau-value = %lf\n", tau);
        corrblocks("tau", tau, p, q, two);
    }
    return r.release();
}

}  // namespace tavo
