// The distribution function and upper quantile of the studentized range.
//
// Method: Algorithm AS 190 (R. E. Lund and J. R. Lund, Appl. Statist. 32
// (1983) 204-210) with the quadrature of C. W. Copenhaver and B. S. Holland
// (J. Statist. Comput. Simul. 30 (1988) 1-15): wprob integrates the
// probability of the range of cc normal variables (infinite degrees of
// freedom) by 12-point Gauss-Legendre quadrature over two or three intervals,
// qprob integrates wprob over the distribution of the standard deviation by
// 16-point Gauss-Legendre quadrature over up to 50 intervals, and cv solves
// qprob(q) = 1 - p by the secant method from the start of AS 190 to 1e-4.
// The logarithm of gamma of df/2 is the library's, which is exact also for
// the degrees of freedom that are not whole. A probability that the
// quadratures take above 1 is 1; only an excess beyond SRANGESLACK is the
// error (the statement used to be abandoned for any).
// Accuracy: the 16-point rule integrates the density of the standard
// deviation exactly only for even df; for small odd df it is off by up to
// 5e-5 (df = 3) far in the upper tail, where the sum passes 1 by as much,
// and below df = 2 (a pole of the density at 0) it falls short: 0.979 at
// the upper end for df = 1.
// Against R's ptukey and qtukey (tests/stats/distrib/studrange_test.cpp,
// StudRange.AgainstR, data/rtables.txt made by data/mkrefs.R): the test
// holds the distribution function within 1e-8 and the quantile within 2e-4
// absolute (the secant stops at a step below 1e-4); measured by running it,
// 5.2e-12 and 9.5e-11.
// Errors: "SRANGEF: argument out of range" and "SRANGEI: argument out of
// range" (valerr; SRANGEI also for p above 1, where the search has no
// answer), "studentized range: argument out of range" for a gross
// excess above 1, and "did not converge" after 50 secant steps.
#include "stats/distrib/studrange.h"

#include <cmath>
#include <numbers>

#include "core/mathfns.h"
#include "core/output.h"
#include "specfun/erf.h"
#include "stats/distrib/inverses.h"
#include "stats/distrib/sampling.h"

namespace tavo {

namespace {

// 12-point Gauss-Legendre to 15 decimals and 16-point to full precision:
// positive nodes increasing, 1-based (element 0 is 0), then the weights.
constexpr double leg12[13] = {
    0,
#include "stats/distrib/srleg12.inc"
};
constexpr double leg16[17] = {
    0,
#include "stats/distrib/srleg16.inc"
};
constexpr const double *xleg = leg12, *aleg = leg12 + 6;
constexpr const double *xlegq = leg16, *alegq = leg16 + 8;

// How far above 1 a probability may come from the quadratures' own error.
constexpr double SRANGESLACK = 1e-3;
// The largest count of ranges or of means taken: the quadratures raise to
// whole powers of the counts (64-bit integers), and every count up to it is
// a whole double.
constexpr double SRANGEMAXCOUNT = 9007199254740992.0;  // 2^53
// The secant steps of cv and its stop.
constexpr int CVSTEPS = 50;
constexpr double CVEPS = 1e-4;

// A probability of the quadratures: above 1 by rounding it is 1; by more, an
// error.
double probability(double v) {
    if (v > 1 + SRANGESLACK) valerr("studentized range");
    return v > 1 ? 1.0 : v;
}

// P(range <= w) for the largest of rr ranges of cc standard normal variables.
double wprob(double w, double rr, double cc) {
    const double s = w / 2;
    if (s >= 8) return 1.0;
    const int64_t ic = int64_t(cc), ir = int64_t(rr);
    double pr = erfTAVO(s / std::numbers::sqrt2);
    pr = pr >= std::exp(-50 / cc) ? ourintpow(pr, ic) : 0.0;
    const int m = w > 3 ? 2 : 3;
    const double width = (8 - s) / m, cut = std::exp(-30 / (cc - 1));
    double integral = 0;
    for (int k = 0; k < m; ++k) {
        const double lo = s + k * width, hi = lo + width, a = (hi + lo) / 2, b = (hi - lo) / 2;
        double sum = 0;
        for (int jj = 1; jj <= 12; ++jj) {
            const int j = jj <= 6 ? jj : 13 - jj;
            const double t = a + b * (jj <= 6 ? -xleg[j] : xleg[j]);
            if (t * t > 60) break;
            const double pplus = t > 0 ? erfTAVO(t / std::numbers::sqrt2) + 1 : erfcTAVO(-t / std::numbers::sqrt2);
            const double pminus = t > w ? erfTAVO(t / std::numbers::sqrt2 - w / std::numbers::sqrt2) + 1
                                        : erfcTAVO(w / std::numbers::sqrt2 - t / std::numbers::sqrt2);
            const double d = pplus / 2 - pminus / 2;
            if (d >= cut) sum += aleg[j] * std::exp(-t * t / 2) * ourintpow(d, ic - 1);
        }
        integral += sum * 2 * b * cc * 0.3989422804014327;
    }
    const double total = pr + integral;
    if (total <= std::exp(-30 / rr)) return 0.0;
    return probability(ourintpow(total, ir));
}

// The distribution function for df degrees of freedom.
double qprob(double q, double rr, double cc, double df) {
    if (df > 25000) return wprob(q, rr, cc);
    const double f2 = df / 2;
    const double u = df <= 100 ? 1 : df <= 800 ? 0.5 : df <= 5000 ? 0.25 : 0.125;
    const double lead = f2 * std::log(df) - df * std::numbers::ln2 - std::lgamma(f2) + std::log(u);
    double result = 0;
    for (int i = 1; i <= 50; ++i) {
        const double t0 = (2 * i - 1) * u;
        double sum = 0;
        for (int jj = 1; jj <= 16; ++jj) {
            const int j = jj <= 8 ? jj : jj - 8;
            const double y = t0 + (jj <= 8 ? -xlegq[j] : xlegq[j]) * u;
            const double e = lead + (f2 - 1) * std::log(y) - y * df / 4;
            if (e >= -30) sum += alegq[j] * wprob(q * std::sqrt(y / 2), rr, cc) * std::exp(e);
        }
        if (i * u >= 1 && sum <= 1e-14) break;
        result += sum;
    }
    return probability(result);
}

// The start of the quantile search (AS 190).
double qinv(double p, double cc, double df) {
    constexpr double P0 = 0.322232421088, P1 = -1.0, P2 = -0.342242088547, P3 = -0.204231210125,
                     P4 = -4.53642210148e-05, Q0 = 0.099348462606, Q1 = 0.588581570495, Q2 = 0.531103462366,
                     Q3 = 0.10353775285, Q4 = 0.0038560700634;
    const double ps = 0.5 - p / 2;
    const double y = std::sqrt(std::log(1 / (ps * ps)));
    double t = y + (P0 + y * (P1 + y * (P2 + y * (P3 + y * P4)))) / (Q0 + y * (Q1 + y * (Q2 + y * (Q3 + y * Q4))));
    if (df < 120) t += (t * t * t + t) / df / 4;
    double g = 0.8832 - 0.2368 * t;
    if (df < 120) g += -1.214 / df + 1.208 * t / df;
    return t * (g * std::log(cc - 1) + 1.4142);
}

// The q with qprob(q) = p, by secant steps.
double cv(double p, double rr, double cc, double df) {
    double x0 = qinv(p, cc, df), f0 = qprob(x0, rr, cc, df);
    if (f0 < 0.1) {
        x0 += 2;
        f0 = qprob(x0, rr, cc, df);
    }
    f0 -= p;
    double x1 = f0 > 0 ? std::fmax(0.0, x0 - 1) : x0 + 1;
    double f1 = qprob(x1, rr, cc, df);
    for (int step = 1;; ++step) {
        f1 -= p;
        double x = x1 - (x1 - x0) * f1 / (f1 - f0);
        if (x < 0) x = 0;
        x0 = x1, f0 = f1;
        f1 = qprob(x, rr, cc, df);
        x1 = x;
        if (step > CVSTEPS) error("did not converge");
        if (std::fabs(x - x0) < CVEPS) return x;
    }
}


}  // namespace

double studrangef(double q, double r, double c, double df) {
    if (q <= 0) return 0.0;
    if (!(df >= 1) || !(c >= 2 && c <= SRANGEMAXCOUNT) || !(r >= 1 && r <= SRANGEMAXCOUNT)) valerr("SRANGEF");
    if (c == 2 && r == 1) return 2 * stutf(q / 1.4142135623730951, df, 0) - 1;
    return qprob(q, r, c, df);
}

double studrangei(double p, double r, double c, double df) {
    // the counts whole, in full: clamped to 16 bits, SRANGEI(0.5, 1, 40000,
    // 100) took 32767 means and gave 8.2805 for 8.373 (studrange_test.cpp,
    // CountsBeyond16Bits)
    const double rr = std::trunc(r), cc = std::trunc(c), ndf = std::trunc(df);
    if (!(p > 0 && p <= 1) || !(ndf >= 1) || !(cc >= 2 && cc <= SRANGEMAXCOUNT) ||
        !(rr >= 1 && rr <= SRANGEMAXCOUNT))
        valerr("SRANGEI");
    if (p == 1) return 0.0;
    if (cc == 2 && rr == 1) return stuti(1 - p / 2, ndf, 0) * std::numbers::sqrt2;
    return cv(1 - p, rr, cc, ndf);
}

}  // namespace tavo
