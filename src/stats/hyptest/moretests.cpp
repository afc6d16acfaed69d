// The tests without a built-in code: two-dimensional Kolmogorov-Smirnov,
// McNemar, Bartlett and Hotelling. Checked against R: McNemar's exact tail
// by pbinom, bartlett.test, and Hotelling's T-squared computed in R with its
// F tail by pf (tests/stats/hyptest/data/mkrefs.R, the MCNEMAR, BARTLETT and
// HOTEL blocks).
#include "stats/hyptest/moretests.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/hooks.h"
#include "core/mathfns.h"
#include "core/maxpos.h"
#include "core/operand.h"
#include "core/output.h"
#include "core/temps.h"
#include "stats/hyptest/corrtests.h"
#include "linalg/lu.h"
#include "stats/colstat/colstat.h"
#include "stats/distrib/discrete.h"
#include "stats/distrib/further.h"
#include "stats/distrib/sampling.h"
#include "stats/hyptest/frame.h"
#include "stats/hyptest/kstests.h"

namespace tavo {

// Computes six two-sample, goodness-of-fit and variance or mean tests, each worker returning its
// statistics and tail probability as one result column. The two-dimensional Kolmogorov-Smirnov
// workers compare quadrant fractions around data points, counted here for a sample or derived from
// a distribution function, and turn the largest gap into a scaled lambda for ksupper. McNemar's
// test reduces a square table to a binomial tail. Bartlett's and Hotelling's tests convert their
// statistics to F ratios and read the upper tail from qff. The Hotelling workers build a
// covariance matrix from column means and summed cross products, then evaluate one quadratic form
// in its inverse.
void quadct(double x, double y, const harray *m, double f[4]) {
    double c[4] = {0, 0, 0, 0};
    const int64_t n = m->rows;
    for (int64_t i = 1; i <= n; ++i) {
        const double xi = hel(m, i, 1), yi = hel(m, i, 2);
        if (yi > y)
            ++c[xi > x ? 0 : 1];
        else
            ++c[xi > x ? 3 : 2];
    }
    for (int k = 0; k < 4; ++k) f[k] = testdiv(c[k], double(n));
}

void quadvl(double x, double y, int16_t F, double f[4]) {
    // F at (x, y), (x, MAXPOS) and (MAXPOS, y), one row each
    harrayptr pts = newharray(3, 2);
    // MAXPOSV stands in for infinity, so rows 2 and 3 yield the marginal probabilities of X <= x
    // and Y <= y.
    const double at[6] = {x, y, x, MAXPOSV, MAXPOSV, y};
    for (int k = 0; k < 6; ++k) hslots(pts.get())[k + 1] = at[k];
    const int16_t p = putmatrix(0, 0, pts.release());
    const int16_t v = pointvalueshook(&F, 1, p);
    const double *fv = hslots(mvalue(v));
    // The marginals include the lower left quadrant, so it is subtracted from each. With F values
    // 0.2, 0.5 and 0.6 the quadrants are ll = 0.2, ul = 0.3, lr = 0.4, leaving 0.1 for the upper
    // right. The values are copied out here because fv points into v, which is freed next.
    const double ll = fv[1], ul = fv[2] - ll, lr = fv[3] - ll;
    freet(v);
    freet(p);
    f[0] = 1 - ll - ul - lr, f[1] = ul, f[2] = ll, f[3] = lr;
}

// The two columns lie interleaved row by row, so each series starts at its own slot and advances
// by a stride of 2.
double ppear(const harray *m) { return pearsonr(hslots(m) + 1, hslots(m) + 2, m->rows, 2); }

namespace {

// The largest |fraction in a - fraction in b| over the points of c as
// centres and their four quadrants.
double quadmax(const harray *c, const harray *a, const harray *b) {
    // Each centre scans both samples in full, so the work grows as c's rows times the rows of a
    // and b together.
    double d = 0;
    for (int64_t i = 1; i <= c->rows; ++i) {
        double fa[4], fb[4];
        quadct(hel(c, i, 1), hel(c, i, 2), a, fa);
        quadct(hel(c, i, 1), hel(c, i, 2), b, fb);
        for (int k = 0; k < 4; ++k) d = std::max(d, std::fabs(fa[k] - fb[k]));
    }
    return d;
}

}  // namespace

harray *_ksf2d1t(const harray *m, int16_t F) {
    if (m->cols != 2) valerr("KS2D1T");
    double d = 0;
    for (int64_t i = 1; i <= m->rows; ++i) {
        double fd[4], fm[4];
        quadct(hel(m, i, 1), hel(m, i, 2), m, fd);
        quadvl(hel(m, i, 1), hel(m, i, 2), F, fm);
        for (int k = 0; k < 4; ++k) d = std::max(d, std::fabs(fd[k] - fm[k]));
    }
    // Rounding can push r * r slightly above 1 for collinear points; the clamp at 0 keeps the
    // square root real.
    const double r = ppear(m), rr = std::sqrt(std::fmax(0.0, 1 - r * r)), s = std::sqrt(double(m->rows));
    // The stronger the correlation, the smaller the correction: at r = 1 or -1, rr is 0 and lambda
    // is just d * s. With n = 100, d = 0.15 and r = 0.6, rr = 0.8, s = 10 and lambda = 1.5 / 1.14,
    // about 1.316.
    const double lambda = testdiv(d * s, 1 + rr * (0.25 - testdiv(0.75, s)));
    return testcolumn({lambda, ksupper(lambda)});
}

harray *_ksf2d2t(const harray *m1, const harray *m2) {
    if (m1->cols != 2 || m2->cols != 2) valerr("KS2D2T");
    // Each sample supplies the centres once, and averaging the two maxima makes d independent of
    // which sample comes first.
    const double d = (quadmax(m1, m1, m2) + quadmax(m2, m1, m2)) / 2;
    const double r1 = ppear(m1), r2 = ppear(m2);
    const double rr = std::sqrt(std::fmax(0.0, 1 - (r1 * r1 + r2 * r2) / 2));
    // s is the root of the effective sample size: two samples of 50 give 2500 / 100 = 25, so s =
    // 5.
    const double n1 = double(m1->rows), n2 = double(m2->rows), s = std::sqrt(testdiv(n1 * n2, n1 + n2));
    const double lambda = testdiv(d * s, 1 + rr * (0.25 - testdiv(0.754, s)));
    return testcolumn({lambda, ksupper(lambda)});
}

harray *_mcnemar(const harray *t) {
    if (t->rows != t->cols) valerr("MCNEMAR");
    // Diagonal cells are agreements and enter neither sum.
    double above = 0, below = 0;
    for (int64_t i = 1; i <= t->rows; ++i)
        for (int64_t j = 1; j <= t->cols; ++j) {
            if (j > i) above += hel(t, i, j);
            if (j < i) below += hel(t, i, j);
        }
    // The smaller sum is the tail's end point. Sums of 8 and 2 give n = 10, m = 2 and p = (1 + 10
    // + 45) / 1024, about 0.055; a table with nothing off the diagonal gets p = 1.
    const double n = above + below, m = std::floor(std::fmin(above, below));
    // 0.5^n (1 + sum_{i=1..m} C(n, i)): the binomial distribution function
    const double p = n == 0 ? 1 : binomf(m, n, 0.5);
    return testcolumn({p, below, above});
}

harray *_bartlettt(const harray *d, double marker, int16_t print) {
    (void)print;  // Bartlett's test prints nothing
    const int64_t rows = d->rows, cols = d->cols;
    double A = 0, B = 0, c = 0, k = 0, N = 0;
    for (int64_t j = 1; j <= cols; ++j) {
        int64_t nj = 0;
        while (nj < rows && !isabsent(hel(d, nj + 1, j), marker)) ++nj;
        harrayptr col = newharray(nj, 1);
        for (int64_t i = 1; i <= nj; ++i) hslots(col.get())[i] = hel(d, i, j);
        const double v = pvariance(col.get());
        // A constant column has no finite log variance, so it is left out of k, N and all the
        // sums.
        if (v == 0) continue;
        k += 1, N += double(nj);
        A += double(nj - 1) * v;
        B += double(nj - 1) * logTAVO(v);
        c += testdiv(1, double(nj - 1));
    }
    // Bartlett's M with the pooled variance A / (N - k), and Box's F
    // approximation of it (Box 1949): f1 = k - 1, f2 = (k + 1) / h^2,
    // h = C - 1 the excess of Bartlett's correction C over 1.
    const double M = (N - k) * logTAVO(testdiv(A, N - k)) - B;
    // Two columns of 11 observations give c = 0.2 and N - k = 20, so h = (0.2 - 0.05) / 3 = 0.05
    // and f2 = 3 / 0.0025 = 1200.
    const double h = testdiv(c - testdiv(1, N - k), 3 * (k - 1));
    const double f1 = k - 1, f2 = testdiv(k + 1, h * h);
    const double b = testdiv(f2, 1 - h + testdiv(2, f2));
    const double F = testdiv(f2 * M, f1 * (b - M));
    // The reciprocal of an F(f1, f2) variable is F(f2, f1), so the upper tail at F is the lower
    // tail at 1 / F with the degrees of freedom swapped.
    const double p = qff(testdiv(1, F), f2, f1, 0);  // P(F' > F)
    return testcolumn({p, F, M, k});
}

namespace {

// Column means of a sample.
std::vector<double> colmeans(const harray *y) {
    std::vector<double> m(size_t(y->cols), 0.0);
    for (int64_t i = 1; i <= y->rows; ++i)
        for (int64_t j = 1; j <= y->cols; ++j) m[size_t(j - 1)] += hel(y, i, j);
    for (double &v : m) v = testdiv(v, double(y->rows));
    return m;
}

// Adds the sums of products of deviations of y's columns from m to s.
void addcross(const harray *y, const std::vector<double> &m, harray *s) {
    const int64_t p = y->cols;
    for (int64_t i = 1; i <= p; ++i)
        for (int64_t j = 1; j <= p; ++j) {
            double t = 0;
            for (int64_t k = 1; k <= y->rows; ++k) t += (hel(y, k, i) - m[size_t(i - 1)]) * (hel(y, k, j) - m[size_t(j - 1)]);
            // Accumulates instead of assigning, which lets the two-sample test pool both samples
            // in one matrix; s must therefore hold zeros before the first call.
            hel(s, i, j) += t;
        }
}

// d' S^-1 d.
double quadform(const harray *s, const std::vector<double> &d) {
    // The inverse exists only if s is nonsingular, which for one sample needs more rows than
    // columns.
    harrayptr si(inv(s));
    const int64_t p = s->rows;
    double q = 0;
    for (int64_t i = 1; i <= p; ++i)
        for (int64_t j = 1; j <= p; ++j) q += d[size_t(i - 1)] * hel(si.get(), i, j) * d[size_t(j - 1)];
    return q;
}

}  // namespace

harray *_hotelt(const harray *y, const harray *u0, int16_t print) {
    const int64_t p = y->cols;
    const double n = double(y->rows);
    const std::vector<double> m = colmeans(y);
    std::vector<double> d(m.size());
    harrayptr s = newharray(p, p);
    addcross(y, m, s.get());
    for (int64_t k = 1; k <= p * p; ++k) hslots(s.get())[k] = testdiv(hslots(s.get())[k], n - 1);
    // A u0 with fewer than p elements is treated as if padded with zeros, and surplus elements are
    // ignored.
    for (int64_t i = 0; i < p; ++i) d[size_t(i)] = m[size_t(i)] - (u0 && i < hcount(u0) ? hslots(u0)[i + 1] : 0);
    const double t2 = n * quadform(s.get(), d);
    // (n - p) T2 / (p (n - 1)) is F(p, n - p): its upper tail
    const double f = testdiv((n - double(p)) * t2, double(p) * (n - 1));
    const double u = qff(testdiv(1, f), n - double(p), double(p), 0);
    harrayptr r(testcolumn({t2, u}));
    if (print) {
        testtext({"Hotelling T^2 test: are multivariate samples in Y (1st arg) \n",
                  "plausibly drawn from a population with mean in U0 (2nd arg)?\n",
                  "null hypothesis H0: mean(Y col i) = U0[i] for all i\n",
                  "the data in Y is assumed to be multivariate normal with an\n", "unknown covariance matrix\n"});
        ourprint("The sample T2-value = %lf\n", t2);
        upperblock("T2", t2, u);
    }
    return r.release();
}

harray *_hotel2t(const harray *d, const harray *e, int16_t print) {
    if (d->cols != e->cols) shapeerr("HOTELT");
    const int64_t p = d->cols;
    const double nd = double(d->rows), ne = double(e->rows), pp = double(p);
    const std::vector<double> m1 = colmeans(d), m2 = colmeans(e);
    harrayptr s = newharray(p, p);
    addcross(d, m1, s.get());
    addcross(e, m2, s.get());
    // Each sample's deviations are taken from its own means, costing one degree of freedom apiece,
    // hence the divisor nd + ne - 2.
    for (int64_t k = 1; k <= p * p; ++k) hslots(s.get())[k] = testdiv(hslots(s.get())[k], nd + ne - 2);
    std::vector<double> diff(m1.size());
    for (size_t i = 0; i < diff.size(); ++i) diff[i] = m1[i] - m2[i];
    const double t2 = testdiv(nd * ne, nd + ne) * quadform(s.get(), diff);
    const double df2 = nd + ne - pp - 1;
    // With 10 rows in each sample and p = 2, df2 = 17, so T2 = 8 gives q = 17 * 8 / (2 * 18),
    // about 3.78.
    const double q = testdiv(df2 * t2, pp * (nd + ne - 2));
    const double u = qff(testdiv(1, q), df2, pp, 0);
    harrayptr r(testcolumn({t2, q, u}));
    if (print) {
        testtext({"Hotelling T^2 test: are multivariate samples in d (1st arg) \n",
                  "and the multivariate samples in e (2nd arg) plausibly drawn \n", "from the same population?",
                  "null hypothesis H0: mean(d col i) = mean(d col j) for all i,j\n",
                  "the data d & e are assumed to be multivariate normal with an\n", "unknown covariance matrix\n",
                  "T2 is Hotelling's T2 statistic. Q = (scaled T2)\n"});
        ourprint("Q is approximately F-distributed with %.0lf, %0lf \n", pp, df2);
        ourprint("degrees of freedom\n");
        ourprint("The sample T2-value = %lf\n", t2);
        ourprint("The sample Q-value = %lf\n", q);
        upperblock("Q", q, u);
    }
    return r.release();
}

}  // namespace tavo
