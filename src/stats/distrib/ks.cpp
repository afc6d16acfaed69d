// The Kolmogorov-Smirnov distributions.
//
// Methods:
// - ksmf: K(x) = 1 - 2 sum (-1)^(k-1) e^(-2 k^2 x^2) from x = 1 on, and below
//   it the equivalent series sqrt(2 pi)/x sum e^(-(2k-1)^2 pi^2/(8 x^2))
//   (Feller's form), which settles in a few terms there and keeps the lower
//   tail's relative accuracy (the alternating series needed more than its
//   100 terms below x = 0.04 and cancelled to 0 far above the true value).
// - ksf: the exact upper tail of Birnbaum and Tingey,
//   P(D+ >= d) = d sum over j = 0 .. floor(n (1 - d)) of
//   C(n, j) (1 - d - j/n)^(n-j) (d + j/n)^(j-1), d = x/sqrt(n), each term a
//   binomial probability in Loader's form divided by d + j/n, all positive;
//   above n = 1e6 the asymptotic 1 - e^(-2x^2) (1 - 2x/(3 sqrt n)). (The
//   asymptotic form stood in from n = 19 on, 1e-3 off there.)
// Accuracy (tests/stats/distrib/reference_test.cpp,
// DistribReference.KolmogorovSmirnov, against SciPy's kstwobign and ksone,
// and mpmath, in data/pytables.txt): the test holds ksmf within 1e-14
// relative plus 4e-16 absolute and ksf within 1e-14 relative in its upper
// tail up to n = 1e6; measured by running it, 5.2e-15 and 4.3e-15 relative.
// Errors: ksf refuses a negative or fractional n ("KSF"); "failed to
// converge in KSMF" through warning if its series does not settle.
#include "stats/distrib/ks.h"

#include <cmath>
#include <numbers>

#include "core/output.h"
#include "stats/distrib/dcommon.h"
#include "stats/distrib/dkernels.h"

namespace tavo {

// Where ksmf changes series, and the terms of each.
constexpr double KSMFSWITCH = 1;
constexpr int KSMFTERMS = 100;
// Above this sample size ksf takes its asymptotic form.
constexpr double KSFEXACTMAX = 1e6;

double ksmf(double x) {
    if (x <= 1e-7) return 0.0;
    if (x < KSMFSWITCH) {
        const double c = std::numbers::pi * std::numbers::pi / (8 * x * x);
        double sum = 0;
        for (int k = 1; k <= KSMFTERMS; ++k) {
            const double t = std::exp(-(2 * k - 1) * (2 * k - 1) * c);
            sum += t;
            if (t <= 1e-17 * sum) break;
        }
        return std::sqrt(2 * std::numbers::pi) / x * sum;
    }
    double f = 2, sum = 0, previous = 0;
    for (int k = 1;; ++k) {
        const double term = f * std::exp(-2.0 * k * k * x * x);
        sum += term;
        f = -f;
        if (std::fabs(term) < 1e-8 * previous || std::fabs(term) < 1e-14 * sum) break;
        previous = std::fabs(term);
        if (k == KSMFTERMS) {
            warning("failed to converge in KSMF");
            break;
        }
    }
    return std::fmax(0.0, 1 - sum);
}

double ksf(double x, double n) {
    if (n < 0 || n != std::floor(n)) return refuse("KSF");
    if (x <= 0) return 0.0;
    if (n == 0) return -std::expm1(-2 * x * x);
    const double sn = std::sqrt(n), d = x / sn;
    if (d >= 1) return 1.0;
    if (n > KSFEXACTMAX) return 1 - std::exp(-2 * x * x) * (x * (-0.6666666666666666) / sn + 1);
    const double last = std::floor(n * (1 - d));
    double sum = 0;
    for (double j = 0; j <= last; ++j) {
        const double b = d + j / n;
        sum += dbinomraw(j, n, b, 1 - b) / b;
    }
    return 1 - d * sum;
}

}  // namespace tavo
