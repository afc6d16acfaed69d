// The power and sample-size solvers of the F, t and chi-square tests.
//
// Method: the type II error of each test from its critical value (found by
// the inverter dinvf on the test's two-sided alpha, on an argument array of
// the function's own) and the distribution under the alternative; the other
// parameters by dinvf on the beta function with the known arguments in an
// array of the solver's own, and where that finds no sign change, the end of the range whose
// beta lies nearer the one asked for. The chi-square solvers in closed form
// through the chi-square inverses, and CHISQFN by dinvf on an array of its
// own (its beta function runs a search on an array of its own).
// Accuracy: single precision, the inverter's (tests/stats/distrib/power_test.cpp:
// round trips and the values at no effect).
// Errors: none of their own; the distribution functions warn about the
// degrees of freedom they refuse.
#include "stats/distrib/power.h"

#include <algorithm>
#include <cmath>

#include "stats/distrib/dcommon.h"
#include "stats/distrib/inverses.h"
#include "stats/distrib/sampling.h"

namespace tavo {

namespace {

// The two-sided alpha of the variance-ratio test that rejects outside
// [1/x, x]: args {., n, r, x}.
double ff1(const double *a) {
    const double n = a[1], r = a[2], x = a[3], v1 = n - 1, v2 = r * n - 1;
    return 1 - qffraw(x, v1, v2, 0) + qffraw(1 / x, v1, v2, 0);
}

// The two-sided alpha of the t test with critical value t: args {., n, r, t}.
double tf1(const double *a) {
    const double n = a[1], r = a[2], t = a[3];
    return 1 - astutfraw(t, n * r + n - 2, 0);
}

// The type II errors as the outer searches take them: NaN where a loop of
// the distributions passed its bound.
double qfbraw(double alpha, double n, double r, double e) {
    double args[4] = {0, n, r, 0};
    const double x = dinvf(ff1, 3, 3, 1, 1000, alpha, args);
    if (x != x) return x;
    const double v1 = n - 1, v2 = r * n - 1, e2 = e * e;
    return qffraw(x / e2, v1, v2, 0) - qffraw(1 / (x * e2), v1, v2, 0);
}

double stutfbraw(double alpha, double n, double r, double d) {
    const double delta = d * std::sqrt(n * r / (1 + r));
    double args[4] = {0, n, r, 0};
    const double t = dinvf(tf1, 3, 3, 0, 100, alpha, args);
    if (t != t) return t;
    return astutfraw(t, n * r + n - 2, delta);
}

double chisqfbraw(double alpha, double n, double d) {
    const double c = chisqi(1 - alpha, n, 0);
    return chisqfraw(c, n, n * d * d);
}

double qfba(const double *a) { return qfbraw(a[1], a[2], a[3], a[4]); }
double stutfba(const double *a) { return stutfbraw(a[1], a[2], a[3], a[4]); }
double x2f1(const double *a) { return chisqfbraw(a[1], a[2], a[3]); }

// dinvf on f over [lo, hi] for argument `which` of fixed, the others set by
// the caller; without a sign change, the end whose value lies nearer target.
double solve(dinvfn f, int16_t which, double lo, double hi, double target, double *fixed) {
    const double x = dinvf(f, 4, which, lo, hi, target, fixed);
    if (x != MAXPOS) return x;  // NaN too: a loop of f past its bound
    fixed[which] = lo;
    const double flo = f(fixed);
    fixed[which] = hi;
    const double fhi = f(fixed);
    return std::fabs(target - flo) < std::fabs(target - fhi) ? lo : hi;
}

}  // namespace

double qfb(double alpha, double n, double r, double e) { return settle(qfbraw(alpha, n, r, e), "QFB"); }

double qfa(double beta, double n, double r, double e) {
    double fixed[5] = {0, 0, n, r, e};
    return settle(solve(qfba, 1, 1e-6, 0.499999, beta, fixed), "QFA");
}

double qfn(double alpha, double beta, double r, double e) {
    if (std::fabs(e - 1) < 0.0001) return MAXPOS;
    double fixed[5] = {0, alpha, 0, r, e};
    return settle(solve(qfba, 2, std::max(2.001, 2 / r + 0.001), 5000, beta, fixed), "QFN");
}

double qfe(double alpha, double beta, double n, double r) {
    double fixed[5] = {0, alpha, n, r, 0};
    return settle(solve(qfba, 4, 0.1, 10, beta, fixed), "QFE");
}

double stutfb(double alpha, double n, double r, double d) { return settle(stutfbraw(alpha, n, r, d), "STUTFB"); }

double stutfa(double beta, double n, double r, double d) {
    double fixed[5] = {0, 0, n, r, d};
    return settle(solve(stutfba, 1, 1e-5, 0.49999, beta, fixed), "STUTFA");
}

double stutfn(double alpha, double beta, double r, double d) {
    double fixed[5] = {0, alpha, 0, r, d};
    return settle(solve(stutfba, 2, 2.00001, 1000, beta, fixed), "STUTFN");
}

double stutft(double alpha, double beta, double n, double d) {
    double fixed[5] = {0, alpha, n, 0, d};
    return settle(solve(stutfba, 3, 0, 1, beta, fixed), "STUTFT");
}

double stutfr(double alpha, double beta, double n, double r) {
    double fixed[5] = {0, alpha, n, r, 0};
    return settle(solve(stutfba, 4, 0.001, 1000, beta, fixed), "STUTFR");
}

double chisqfb(double alpha, double n, double d) { return settle(chisqfbraw(alpha, n, d), "CHISQFB"); }

double chisqfa(double beta, double n, double d) { return 1 - chisqf(chisqi(beta, n, n * d * d), n, 0); }

double chisqfn(double alpha, double beta, double d) {
    double args[4] = {0, alpha, 0, d};
    return settle(dinvf(x2f1, 3, 2, 1e-4, 5100, beta, args), "CHISQFN");
}

double chisqfd(double alpha, double beta, double n) {
    const double l = chisqi3(beta, chisqi(1 - alpha, n, 0), n);
    return settle(std::sqrt(l / n), "CHISQFD");
}

}  // namespace tavo
