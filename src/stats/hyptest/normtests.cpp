// The D'Agostino normality tests SKEWT, KURTT and NORMT.
//
// Method: the skewness b1 and kurtosis b2 of all elements (divisor n),
// transformed to approximately standard normal deviates: the skewness by
// D'Agostino (1970), a Johnson S_U approximation; the kurtosis by Anscombe
// and Glynn (1983), a Wilson-Hilferty cube root; NORMT adds their squares
// (D'Agostino and Pearson 1973), chi-square with 2 degrees of freedom. The
// same transformations as scipy.stats.skewtest, kurtosistest and
// normaltest, against which they agree to 1e-12 (tests/stats/hyptest).
// Errors: KURTT and NORMT of a constant sample (its kurtosis 0/0) end in an
// error with the label; samples of 3 or fewer divide by zero (repaired and
// reported);
// small samples can give the logarithm or square roots a value <= 0, which
// the guarded functions report, and statistics that overflow, which are
// repaired and reported before the explanation prints them.
#include "stats/hyptest/normtests.h"

#include <cmath>

#include "core/mathfns.h"
#include "core/output.h"
#include "stats/colstat/colstat.h"
#include "stats/distrib/normal.h"
#include "stats/hyptest/frame.h"

namespace tavo {

double pskewt(double b1, double n) {
    const double beta2 = testdiv(3 * (n * n + 27 * n - 70) * (n + 1) * (n + 3), (n - 2) * (n + 5) * (n + 7) * (n + 9));
    const double w2 = sqrtTAVO(2 * (beta2 - 1)) - 1;
    const double delta = testdiv(1, sqrtTAVO(logTAVO(w2) / 2));
    const double alpha = sqrtTAVO(testdiv(2, w2 - 1));
    const double y = testdiv(b1 * sqrtTAVO(testdiv((n + 1) * (n + 3), 6 * (n - 2))), alpha);
    // delta ln(y + sqrt(y^2 + 1)), without its cancellation for y < 0; two
    // elements make delta the largest double, and the product overflows
    return testvalue(delta * std::asinh(y));
}

double pkurtt(double b2, double n) {
    const double e = 3 * (n - 1) / (n + 1);
    const double v = testdiv(24 * n * (n - 2) * (n - 3), (n + 1) * (n + 1) * (n + 3) * (n + 5));
    const double x = testdiv(b2 - e, sqrtTAVO(v));
    const double s = testdiv(6 * (n * n - 5 * n + 2), (n + 7) * (n + 9)) *
                     sqrtTAVO(testdiv(6 * (n + 3) * (n + 5), n * (n - 2) * (n - 3)));
    const double a = 6 + testdiv(8, s) * (testdiv(2, s) + sqrtTAVO(1 + testdiv(4, s * s)));
    // The base is negative for a platykurtic sample far enough out: its real
    // cube root, with its sign.
    const double base = testdiv(1 - 2 / a, 1 + x * sqrtTAVO(testdiv(2, a - 4)));
    return testdiv((1 - 2 / (9 * a)) - std::cbrt(base), sqrtTAVO(2 / (9 * a)));
}

namespace {

// The three blocks of SKEWT (sym "B") and KURTT (sym "K").
void zblocks(bool skew, double z, double p, double q, double two) {
    const double a = std::fabs(z);
    const char *sym = skew ? "B" : "K";
    probblock(testline("\nThe probability P(%s < %lf) = %lf\n", sym, z, p),
              testline("This means that a value of %s smaller than %lf arises\n", sym, z), p);
    probblock(testline("\nThe probability P(%s > %lf) = %lf\n", sym, z, q),
              testline("This means that a value of %s larger than %lf arises\n", sym, z), q);
    if (skew)
        probblock(testline("\nThe probability 1-P(%lf < B < %lf) = %lf\n", -a, a, two),
                  testline("This means that a value of B more extreme than %lf arises\n", a), two);
    else
        probblock(testline("\nThe probability 1-P(-%lf < K < %lf) = %lf\n", a, a, two),
                  testline("This means that a value of K more extreme than %lf\n", a), two);
}

// A sample whose elements are all equal has no kurtosis: its moments are 0
// and their quotient 0/0. Repaired as the arithmetic repairs it, ten 2s gave
// KURTT's Z = 46.06 and NORMT's K2 = 2121.8, each with p 0, and no word
// (normtests_test.cpp, ConstantSamplesAreRefused).
void refusenokurtosis(const harray *d, const char *label) {
    refuseconstant(hslots(d) + 1, hcount(d), label, "its kurtosis is 0/0");
}

harray *zcolumn(double z) {
    const double p = phi(z, 0, 1), q = phi(-z, 0, 1);
    return testcolumn({z, p, q, z < 0 ? 2 * p : 2 * q});
}

}  // namespace

harray *_skewt(const harray *d, int16_t print) {
    const double z = pskewt(pskew(d), double(hcount(d)));
    harrayptr r(zcolumn(z));
    if (print) {
        testtext({"[D'Agostino skewness-test: is the given data drawn from a\n",
                  "normal distribution with arbitrary mean and variance?]\n",
                  "null hypothesis H0: the data is normally distributed (B = 0).\n"});
        ourprint("\nThe D'Agostino skewness statistic value b = %lf\n", z);
        zblocks(true, z, hslots(r.get())[2], hslots(r.get())[3], hslots(r.get())[4]);
    }
    return r.release();
}

harray *_kurtt(const harray *d, int16_t print) {
    refusenokurtosis(d, "KURTT");
    const double z = pkurtt(pkurtosis(d), double(hcount(d)));
    harrayptr r(zcolumn(z));
    if (print) {
        testtext({"[D'Agostino kurtosis-test: is the given data drawn from a\n",
                  "normal distribution with arbitrary mean and variance?]\n",
                  "null hypothesis H0: the data is normally distributed:(K=0).\n", "(When K = 0, kurtosis = 3).\n\n"});
        ourprint("The D'Agostino kurtosis statistic value k = %lf\n", z);
        zblocks(false, z, hslots(r.get())[2], hslots(r.get())[3], hslots(r.get())[4]);
    }
    return r.release();
}

harray *_normt(const harray *d, int16_t print) {
    refusenokurtosis(d, "NORMT");
    const double n = double(hcount(d)), b1 = pskew(d), b2 = pkurtosis(d);
    const double zs = pskewt(b1, n), zk = pkurtt(b2, n);
    const double k2 = testvalue(zk * zk + zs * zs), u = chisqupper(k2, 2);
    harrayptr r(testcolumn({b1, b2, k2, u}));
    if (print) {
        testtext({"[D'Agostino normality-test: is the data drawn from a\n",
                  "normal distribution (with arbitrary mean and variance)?]\n",
                  "null hypothesis H0: the data is normally distributed:(C=0).\n"});
        ourprint("\nThe D'Agostino-Pearson C statistic value = %lf\n\n", k2);
        ourprint("The probability P(C > %lf) = %lf\n", k2, u);
        ourprint("This means that a value of C larger than %lf arises\n", k2);
        ourprint("about %lf percent of the time, given H0.\n", 100 * u);
    }
    return r.release();
}

}  // namespace tavo
