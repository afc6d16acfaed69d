// Student's t-tests TMT, TST, TDT, TPT and the F test: the statistic from the
// samples' means and variances (divisor n - 1), its probabilities from the
// central t and F distribution functions, and the explanation. Checked
// against R's t.test and, for the F test's two-sided value (the mass outside
// (1/f, f), where R doubles the nearer tail), against pf in R
// (tests/stats/hyptest/data/mkrefs.R, the TMT, TST, TDT, TPT and FTEST blocks).
// The variances enter as scaled ones (colstat.h, pscaledvariance), so data
// near 1E200 and 1E-170 give the statistics of the same data near 1, where
// the variances overflowed or underflowed (tests/stats/shiftscale_test.cpp,
// DataScaledTowardsTheEnds); elsewhere the numbers are the same bits.
#include "stats/hyptest/ttests.h"

#include <algorithm>
#include <cmath>

#include "core/output.h"
#include "stats/colstat/colstat.h"
#include "stats/distrib/sampling.h"
#include "stats/hyptest/frame.h"

namespace tavo {

namespace {

// Size, mean and variance (divisor n - 1) of one sample, the variance also
// as v.q 2^(2 v.e) (colstat.h): the statistics are formed from v, which
// keeps data near 1E-170 whose variance underflows (and gives the same
// numbers elsewhere, scaling by powers of 2 being exact).
struct moments {
    double n, mean, var;
    scaledvariance v;
    explicit moments(const harray *rec)
        : n(double(hcount(rec))), mean(recordmean(rec)), var(pvariance(rec)), v(pscaledvariance(rec)) {}
    // the variance times 2^(-2E)
    double varbelow(int E) const { return std::ldexp(v.q, 2 * (v.e - E)); }
};

}  // namespace

harray *_tmtest(const harray *d, double m, int16_t print) {
    const moments s(d);
    // the difference is scaled by the standard deviation's 2^e before sqrt(n)
    // multiplies it: on data near 1E307 that product overflowed, and t was
    // MAXPOS for 29.154168 (tests/e2e/regress/statends.do)
    const double t = testdiv(std::sqrt(s.n) * std::ldexp(s.mean - m, -s.v.e), std::sqrt(s.v.q));
    // Q by symmetry, not as 1 - P, keeps its digits far out in the tail.
    const double p = stutf(t, s.n - 1, 0), q = stutf(-t, s.n - 1, 0);
    const double two = twosided(p, q);  // 1 - astutf(|t|)
    harrayptr r(testcolumn({t, p, q, two}));
    if (print) {
        testtext({"[t-test: is the mean of a normal population D equal to m?]\n",
                  "null hypothesis H0: mean(D) = m, var(D) is unknown.\n",
                  "Then (mean(d)-m)/(weighted estimated standard deviation) is\n",
                  "Student's-t-distributed with n-1 degrees of freedom,\n",
                  "where n is the size of the data array d.\n"});
        ourprint("mean(d) = %lf, n = %.0lf\n", s.mean, s.n);
        ourprint("Student's t value s: %lf\n", t);
        tblocks(t, p, q, two, tblockwords::greater);
    }
    return r.release();
}

harray *_tstest(const harray *d1, const harray *d2, int16_t print) {
    const moments a(d1), b(d2);
    const double df = a.n + b.n - 2;
    const int E = std::max(a.v.e, b.v.e);
    const double s2 = testdiv((a.n - 1) * a.varbelow(E) + (b.n - 1) * b.varbelow(E), df);
    const double t = testdiv(a.mean - b.mean, std::ldexp(std::sqrt((1 / a.n + 1 / b.n) * s2), E));
    const double p = stutf(t, df, 0), q = stutf(-t, df, 0), two = twosided(p, q);
    harrayptr r(testcolumn({t, p, q, two}));
    if (print) {
        testtext({"[t-test: are the means of two normal populations D1 and D2\n",
                  "with identical variances plausibly equal?]\n",
                  "null hypothesis H0: mean(D1) = mean(D2), var(D1) = var(D2).\n",
                  "Then (mean(d1)-mean(d2))/(weighted pooled standard deviation) is\n",
                  "Student's-t-distributed with r1+r2-2 degrees of freedom.  r1\n",
                  "and r2 are the sizes of the data arrays d1 and d2\n"});
        ourprint("mean(d1) = %lf, mean(d2) = %lf, r1 = %.0lf, r2 = %.0lf\n", a.mean, b.mean, a.n, b.n);
        ourprint("Student's t value s: %lf\n", t);
        tblocks(t, p, q, two, tblockwords::greater);
    }
    return r.release();
}

harray *_tdtest(const harray *d1, const harray *d2, int16_t print) {
    const moments a(d1), b(d2);
    const int E = std::max(a.v.e, b.v.e);
    const double u1 = testdiv(a.varbelow(E), a.n), u2 = testdiv(b.varbelow(E), b.n);
    const double t = testdiv(a.mean - b.mean, std::ldexp(std::sqrt(u1 + u2), E));
    // Welch's degrees of freedom from the shares of u1 + u2: the squares of
    // u1 and u2 themselves overflowed for data near 1E150
    const double su = u1 + u2, w1 = testdiv(u1, su), w2 = testdiv(u2, su);
    const double df = testdiv(1, testdiv(w1 * w1, a.n - 1) + testdiv(w2 * w2, b.n - 1));
    const double p = stutf(t, df, 0), q = stutf(-t, df, 0), two = twosided(p, q);
    harrayptr r(testcolumn({t, df, p, q, two}));
    if (print) {
        testtext({"[t-test: are the means of two normal populations D1 and D2 \n",
                  "with different variances plausibly equal?]\n", "null hypothesis H0: mean(D1) = mean(D2).\n",
                  "Then (mean(d1)-mean(d2))/(weighted combined std. dev.) is\n"});
        ourprint("Student's t-distributed with %.0lf degrees of freedom.\n", df);
        ourprint("r1 & r2 are the sample sizes of the data arrays d1 and d2.\n");
        ourprint("mean(d1) = %lf, mean(d2) = %lf, r1 = %.0lf, r2 = %.0lf\n", a.mean, b.mean, a.n, b.n);
        ourprint("Student's t-value s: %lf\n", t);
        tblocks(t, p, q, two, tblockwords::larger);
    }
    return r.release();
}

harray *_tptest(const harray *d1, const harray *d2, int16_t print) {
    if (hcount(d1) != hcount(d2)) shapeerr("TPT");
    const moments a(d1), b(d2);
    // var(d1) + var(d2) - 2 cov(d1, d2), summed as the variance of the
    // differences about their mean: the same number, never below 0.
    // The differences are divided by a power of 2 near the largest, 2^E.
    double s = 0, big = 0;
    const double *x = hslots(d1), *y = hslots(d2);
    workpoll poll{"TPT"};
    for (int64_t i = 1; i <= hcount(d1); ++i) {
        poll.add(1);
        big = std::fmax(big, std::fabs((x[i] - a.mean) - (y[i] - b.mean)));
    }
    const int E = big > 0 && std::isfinite(big) ? std::ilogb(big) : 0;
    for (int64_t i = 1; i <= hcount(d1); ++i) {
        poll.add(1);
        const double e = std::ldexp((x[i] - a.mean) - (y[i] - b.mean), -E);
        s += e * e;
    }
    const double n = a.n, df = n - 1;
    const double vd = testdiv(s, df);
    const double t = testdiv(a.mean - b.mean, std::ldexp(std::sqrt(testdiv(vd, n)), E));
    const double p = stutf(t, df, 0), q = stutf(-t, df, 0), two = twosided(p, q);
    harrayptr r(testcolumn({t, p, q, two}));
    if (print) {
        testtext({"[t-test: are the means of two covarying (paired) normal populations\n",
                  "D1 and D2 with an unknown covariance value plausibly equal?]\n",
                  "null hypothesis H0: mean(D1) = mean(D2).\n",
                  "Then (mean(d1)-mean(d2))/(weighted combined standard deviation\n",
                  "is Student's t-distributed with r1-1 degrees of freedom. r1\n",
                  "is the common sample size of the data arrays d1 and d2\n"});
        ourprint("mean(d1) = %lf, mean(d2) = %lf, r1 = %.0lf\n", a.mean, b.mean, n);
        ourprint("Student's t value s: %lf\n", t);
        tblocks(t, p, q, two, tblockwords::larger);
    }
    return r.release();
}

harray *_ftest(const harray *d1, const harray *d2, int16_t print) {
    const moments a(d1), b(d2);
    // F = v1/v2 and its reciprocal Fr = v2/v1 each as a ratio of its own:
    // 1/F of an F that underflowed (samples near 1E-200 and 1E200) was a
    // false division by zero twice, and 1/MAXPOS for a constant second
    // sample printed 0.5563E-308 for 0 (ttests_test.cpp,
    // FtestOfVariancesBeyondEachOther). A zero variance divides by zero
    // once, in the ratio it is the divisor of.
    const bool scaled = a.v.q != 0 && b.v.q != 0;
    const double F = testvalue(scaled ? std::ldexp(a.v.q / b.v.q, 2 * (a.v.e - b.v.e)) : testdiv(a.var, b.var));
    const double Fr = scaled ? std::ldexp(b.v.q / a.v.q, 2 * (b.v.e - a.v.e)) : b.var == 0 ? 0 : testdiv(b.var, a.var);
    const double df1 = a.n - 1, df2 = b.n - 1;
    // Upper tails as lower tails of 1/F: P(F > x) = P(1/F < 1/x).
    const double p = qff(F, df1, df2, 0), q = std::isfinite(Fr) ? qff(Fr, df2, df1, 0) : 1;
    const double fi = std::fmin(F, Fr);  // 1/f, f = max(F, 1/F)
    const double two = qff(fi, df2, df1, 0) + qff(fi, df1, df2, 0);  // 2 - qff(f, ..) - qff(f, ..)
    harrayptr r(testcolumn({F, p, q, two}));
    if (print) {
        testtext({"[F-test: are the variances v1 and v2 of 2 normal populations\n", " plausibly equal?]\n",
                  "null hypothesis H0: v1/v2 = 1. Then v1/v2 is F-distributed with \n",
                  "(n1-1,n2-1) degrees of freedom. n1 & n2 are the sample sizes.\n"});
        ourprint("The sample value of v1/v2 = %lf, n1 = %.0lf, n2 = %.0lf\n", F, a.n, b.n);
        probblock(testline("\nThe probability P(F < %lf) = %lf\n", F, p),
                  testline("This means that a value of v1/v2 smaller than %lf arises about\n", F), p);
        probblock(testline("\nThe probability P(F > %lf) = %lf\n", F, q),
                  testline("This means that a value of v1/v2 larger than %lf arises about\n", F), q);
        const double f = testvalue(std::fmax(F, Fr));  // beyond the doubles: MAXPOS after the report
        probblock(testline("\nThe probability: 1-P(%lf < F < %lf) = %lf\n", fi, f, two),
                  testline("This means that a value of v1/v2 more extreme than %lf arises\n", F), two);
    }
    return r.release();
}

}  // namespace tavo
