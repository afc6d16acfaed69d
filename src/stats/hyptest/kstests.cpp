// The Kolmogorov-Smirnov tests KS1T, KS2T, KSF1T and KSF2T: the largest
// deviation of empirical distribution functions from a model or from each
// other, scaled, with its upper probability 1 - K(k) of the limiting
// Kolmogorov distribution (as R's ks.test with exact = FALSE).
#include "stats/hyptest/kstests.h"

#include <algorithm>
#include <initializer_list>
#include <cmath>
#include <functional>
#include <numeric>
#include <vector>

#include "core/output.h"
#include "specfun/funceval.h"
#include "stats/distrib/ks.h"
#include "stats/hyptest/frame.h"

namespace tavo {

namespace {

// One-sample deviations: x ascending, e[i] the empirical function at x[i],
// F[i] the model's value there.
struct onesided {
    double dplus = 0, dminus = 0, d = 0, point = 0;
};

onesided onesample(const std::vector<double> &x, const std::vector<double> &e, const std::vector<double> &F,
                   workpoll &poll) {
    onesided r;
    if (!x.empty()) r.point = x[0];
    double before = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        poll.add(1);
        r.dplus = std::max(r.dplus, e[i] - F[i]);
        r.dminus = std::max(r.dminus, F[i] - before);
        before = e[i];
        const double m = r.dplus >= r.dminus ? r.dplus : r.dminus;
        if (m > r.d) r.d = m, r.point = x[i];
    }
    return r;
}

}  // namespace

double ksupper(double k) {
    if (k < 1) return 1 - ksmf(k);
    double s = 0, sign = 1;
    for (int j = 1; j <= 100; ++j, sign = -sign) {
        const double t = std::exp(-2.0 * j * j * k * k);
        s += sign * t;
        if (t < 1e-17 * s) break;
    }
    return std::fmin(1.0, 2 * s);
}

namespace {

// Two-sample deviations over the merge of x and y (each in the order
// given), c1 and c2 the empirical functions' values after each element
// times unit (KS2T gives them as whole numbers i n2 and j n1 over the unit
// n1 n2, so that equal gaps compare equal).
// A value present in both, or repeated in one, is one step: every element
// equal to it is taken before the gap is measured, so that identical
// samples give D = 0. The merge stops when either sequence is used up.
struct twosided_ {
    double a = 0, b = 0, d = 0, point = 0;
};

twosided_ twosample(const std::vector<double> &x, const std::vector<double> &c1, const std::vector<double> &y,
                    const std::vector<double> &c2, double unit, workpoll &poll) {
    twosided_ r;
    if (!x.empty() || !y.empty()) r.point = x.empty() ? y[0] : y.empty() ? x[0] : std::min(x[0], y[0]);
    size_t i = 0, j = 0;
    double C1 = 0, C2 = 0;
    while (i < x.size() && j < y.size()) {
        poll.add(1);
        const double v = std::min(x[i], y[j]);
        r.b = std::max(r.b, std::fabs(C1 - C2));
        while (i < x.size() && x[i] == v) C1 = c1[i++];
        while (j < y.size() && y[j] == v) C2 = c2[j++];
        r.a = std::max(r.a, std::fabs(C1 - C2));
        const double m = r.a > r.b ? r.a : r.b;
        if (m > r.d) r.d = m, r.point = v;
    }
    r.a /= unit, r.b /= unit, r.d /= unit;
    return r;
}

// The sorted elements of a sample and its steps (i + 1) times step.
void sortedsample(const harray *m, std::vector<double> &x, std::vector<double> &e, double step, workpoll &poll) {
    x = testsample(m, &poll);
    pollsort(x.begin(), x.end(), std::less<double>(), poll);
    e.resize(x.size());
    for (size_t i = 0; i < x.size(); ++i) e[i] = double(i + 1) * step;
    poll.add(int64_t(x.size()));
}

// The columns of a k-by-2 table, rows sorted on column 1 when asked.
void table(const harray *m, const char *label, bool sorted, std::vector<double> &x, std::vector<double> &c,
           workpoll &poll) {
    if (m->cols != 2) shapeerr(label);
    const int64_t k = m->rows;
    std::vector<int64_t> order(size_t(k), 0);
    std::iota(order.begin(), order.end(), 1);
    if (sorted)
        pollsort(order.begin(), order.end(), [&](int64_t p, int64_t q) { return hel(m, p, 1) < hel(m, q, 1); }, poll,
                 true);
    x.resize(size_t(k));
    c.resize(size_t(k));
    for (int64_t i = 0; i < k; ++i) x[size_t(i)] = hel(m, order[size_t(i)], 1), c[size_t(i)] = hel(m, order[size_t(i)], 2);
    poll.add(k);
}

std::vector<double> modelvalues(int16_t f, const std::vector<double> &x) {
    std::vector<double> F(x.size());
    funcvalues(f, x.data(), F.data(), int64_t(x.size()));
    return F;
}

// The result column [K, dev1, dev2, P(K > k), point] and, when print is
// set, the explanation: its opening lines, the K line (with the point when
// showpoint), the upper block.
harray *kresult(double k, double dev1, double dev2, double point, int16_t print,
                std::initializer_list<const char *> head, bool showpoint) {
    // no samples, or samples of MAXPOS, make 0/0 or an overflow of the scale
    k = testvalue(k), dev1 = testvalue(dev1), dev2 = testvalue(dev2);
    const double u = ksupper(k);
    harrayptr col(testcolumn({k, dev1, dev2, u, point}));
    if (print) {
        testtext(head);
        if (showpoint)
            ourprint("The K-statistic value = %lf at the point %lf\n", k, point);
        else
            ourprint("The K-statistic value = %lf\n", k);
        probblock(testline("\nThe probability P(K > %lf) = %lf\n", k, u),
                  testline("This means that a value of K larger than %lf arises\n", k), u);
    }
    return col.release();
}

double twoscale(double n1, double n2) { return std::sqrt(testdiv(n1 * n2, n1 + n2)); }

}  // namespace

harray *_ks1t(const harray *m, int16_t f, int16_t print) {
    std::vector<double> x, e;
    workpoll poll{"KS1T"};
    sortedsample(m, x, e, 1.0 / double(hcount(m)), poll);
    const onesided r = onesample(x, e, modelvalues(f, x), poll);
    const double s = std::sqrt(double(x.size()));
    return kresult(r.d * s, r.dplus * s, r.dminus * s, r.point, print,
                   {"[K-S-test: are the samples in M plausibly drawn from the\n", "distribution F?]\n",
                    "null hypothesis H0: M is drawn from the distribution F.\n",
                    "The scaled maximum deviation between cdf(M) and F is\n",
                    "distributed as the Kolmogorov-Smirnov K statistic.\n"},
                   true);
}

harray *_ks2t(const harray *m1, const harray *m2, int16_t print) {
    std::vector<double> x, c1, y, c2;
    const double n1 = double(hcount(m1)), n2 = double(hcount(m2));
    workpoll poll{"KS2T"};
    sortedsample(m1, x, c1, n2, poll);
    sortedsample(m2, y, c2, n1, poll);
    const twosided_ r = twosample(x, c1, y, c2, n1 * n2, poll);
    const double s = twoscale(n1, n2);
    return kresult(r.d * s, r.a * s, r.b * s, r.point, print,
                   {"[K-S-test: are the samples in M1 and M2 plausibly drawn from\n", "the same distribution?]\n",
                    "null hypothesis H0: M1 and M2 are drawn from the same distribution.\n",
                    "Then the scaled maximum deviation between cdf(M1) and cdf(M2) is \n",
                    "distributed according to the Kolmogorov-Smirnov K statistic.\n"},
                   false);
}

harray *_ksf1t(const harray *m, int16_t f, int16_t print) {
    std::vector<double> x, e;
    workpoll poll{"KSF1T"};
    table(m, "KSF1T", true, x, e, poll);
    const onesided r = onesample(x, e, modelvalues(f, x), poll);
    const double s = std::sqrt(double(x.size()));
    return kresult(r.d * s, r.dplus * s, r.dminus * s, r.point, print,
                   {"[K-S-test: is the empirical cdf in M based on data with the \n", "distribution F?]\n",
                    "null hypothesis H0: M is based on the distribution F.\n",
                    "The scaled maximum deviation between cdf(M) and F is\n",
                    "distributed as the Kolmogorov-Smirnov K statistic.\n"},
                   false);
}

harray *_ksf2t(const harray *m1, const harray *m2, int16_t print) {
    std::vector<double> x, c1, y, c2;
    workpoll poll{"KSF2T"};
    table(m1, "KSF2T", false, x, c1, poll);
    table(m2, "KSF2T", false, y, c2, poll);
    const twosided_ r = twosample(x, c1, y, c2, 1, poll);
    const double s = twoscale(double(x.size()), double(y.size()));
    return kresult(r.d * s, r.a, r.b, r.point, print,
                   {"[K-S-test: are M1 and M2 empirical cdf estimates of the same\n", "distribution?]\n",
                    "null hypothesis H0: M1 and M2 are cdf estimates of the same distribution.\n",
                    "Then the scaled maximum deviation between the cdf(M1) and the      cdf(M2) is \n",
                    "distributed according to the Kolmogorov-Smirnov K statistic.\n"},
                   false);
}

}  // namespace tavo
