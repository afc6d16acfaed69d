// The generalised hypergeometric series pFq of at most three parameters,
// the Sievert integral and the Abramowitz functions.
//
// Method: pFq by its defining series, at most 41 terms; the Sievert integral
// as Ki1(x) less a series of exponential integrals E_(2k+2)(x sec theta)
// (from the expansion of the integrand about theta); the Abramowitz
// functions by the series and polynomials of A and S 27.5 below x = 3 (2.25
// for F_2), their asymptotic expansion beyond, and the recurrence
// 2 F_k = (k - 1) F_(k-2) + x F_(k-3) for higher orders.
//
// Accuracy: see each routine. The tables are those of
// tests/specfun/seriesacc_test.cpp, HypergeometricSievertAbramowitz, against
// mpmath at 30 digits (data/series_ref.txt, made by data/mkseries.py), which
// prints the worst case of each; the bounds below are what it holds and the
// worst cases what it measured when run.
//
// Errors: see each routine.
#include "specfun/hypergeo.h"

#include <algorithm>
#include <cmath>

#include "core/exitsig.h"
#include "core/mathfns.h"
#include "core/output.h"
#include "specfun/besseljy.h"
#include "specfun/gamma.h"
#include "specfun/sfcommon.h"
#include "specfun/struve.h"

namespace tavo {

namespace {

// Term limits.
constexpr int GHGEOFTERMS = 41;
constexpr int SIEVERTTERMS = 201;
constexpr int ABRAMTERMS = 400;
constexpr int ABRAMATERMS = 30;

constexpr ddouble DDPIO2 = {1.5707963267948966, 6.123233995736766e-17};

// The Gauss-Legendre rule of 16 points on [-1, 1]: the positive nodes and
// their weights.
constexpr double gl16x[8] = {
#include "specfun/coefs/gl16x.inc"
};
constexpr double gl16w[8] = {
#include "specfun/coefs/gl16w.inc"
};
// The Sievert integral is summed by quadrature below this angle, where
// cos(theta)^2 > 0.29 and the series about pi/2 converges too slowly; and
// above it too from x = 1 on, where the integrand's fall toward pi/2 is no
// thin layer.
constexpr double SIEVERTQUAD = 1.0;
constexpr double SIEVERTQUADX = 1.0;
// Beyond this x the integral is below theta e^-x: 0.
constexpr double SIEVERTXMAX = 750;
// Panels of the quadrature: about one per three widths 1/sqrt(x) of the
// integrand's fall e^(-x phi^2/2) from phi = 0, and 8 more for the fall
// toward pi/2 when theta passes 1.
constexpr double SIEVERTPANEL = 3.0;
constexpr int SIEVERTTAILPANELS = 8;

// int_0^theta e^(-x sec phi) dphi by the composite 16-point rule. (Its
// exponentials underflow gradually: a cut at e^-708 would lose most of the
// integral for x near 700.)
double sievertquad(double x, double theta) {
    int n = std::max(1, int(std::ceil(theta * std::sqrt(x) / SIEVERTPANEL)));
    if (theta >= SIEVERTQUAD) n += SIEVERTTAILPANELS;
    double h = theta / n, sum = 0;
    for (int p = 0; p < n; ++p) {
        double mid = (p + 0.5) * h;
        for (int i = 0; i < 8; ++i) {
            double d = 0.5 * h * gl16x[i];
            sum += gl16w[i] * (std::exp(-x / std::cos(mid - d)) + std::exp(-x / std::cos(mid + d)));
        }
    }
    return 0.5 * h * sum;
}

}  // namespace

// pFq.
// Accuracy: a series that ends, or converges within 41 terms to its cut
// (1e-12; 1e-6 for 0F1 and 1F2), is good to that cut and the rounding of
// its terms: 2F1 within 1.7e-12 relative for |x| <= 0.5 (seriesacc_test.cpp,
// HypergeometricSievertAbramowitz: 40 random a, b in [-3, 3], c in [0.5, 4]
// and x in [-0.5, 0.5] and five fixed rows, two of them ending series at
// x = 0.7 and 0.9; measured 1.6e-12).
// Closer to |x| = 1 the 41 terms do not reach the cut: the warning "HGEOF"
// and the partial sum, which beyond 1 may lie beyond the doubles: MAXPOS
// with its sign after the overflow report (tests/e2e/specfun/overflow_d.do).
double ghgeof(int16_t p, int16_t q, double a1, double a2, double a3, double x) {
    if (x == 0) return 1.0;
    if (p < 0 || q < 0 || p + q > 3) {
        valwarn("GHGEOF");
        return 0.0;
    }
    const double a[3] = {a1, a2, a3};
    const double tol = (p == 0 && q == 1) || (p == 1 && q == 2) ? 1e-6 : 1e-12;
    // the sum and the term as s 2^e and t 2^e, and the ratio of the terms as
    // r 2^re: where the series diverges (|x| > 1) they pass the doubles
    // within a few terms, and the sum of infinities of both signs gave a
    // false "Zero Divide by Zero" (GHGEOF(1, 1, 2, -1E300))
    double s = 1, t = 1;
    int64_t e = 0;
    for (int k = 0; k < GHGEOFTERMS; ++k) {
        double den = k + 1, r = x;
        int64_t re = 0;
        auto times = [&r, &re](double f) {
            int ex;
            r = std::frexp(r * f, &ex);
            re += ex;
        };
        for (int i = p; i < p + q; ++i) den *= k + a[i];
        if (den == 0) {
            // (c)_k reaches 0 while no numerator parameter has ended the
            // series: a pole
            valwarn("GHGEOF");
            return MAXPOS;
        }
        for (int i = 0; i < p; ++i) times(k + a[i]);
        int ex, de;
        const double dm = std::frexp(den, &de);
        r = std::frexp(r / dm, &ex);
        re += ex - de;
        if (r != 0 && t != 0 && std::ilogb(t) + re > 900) {
            // keep the term below 2^900 (the sum is then below 2^901)
            const int shift = int(std::min<int64_t>(std::ilogb(t) + re - 500, 3000));
            s = std::ldexp(s, -shift);
            t = std::ldexp(t, -shift);
            e += shift;
        }
        t = std::ldexp(t * r, int(std::clamp<int64_t>(re, -3000, 3000)));
        if (t == 0 || std::fabs(t) < tol * std::fabs(s)) return besselscale(s, e, 0.0);
        s += t;
    }
    valwarn("HGEOF");
    return besselscale(s, e, 0.0);
}

// The Sievert integral.
// Method: Gauss-Legendre quadrature over panels as wide as the integrand's
// fall from phi = 0, except for theta >= 1 with x < 1: there Ki1(x) less the
// series about pi/2. (That series alone converged too slowly for small
// theta, where its stop left SIEVERT(0.01, 0.1) 0.8 per cent high; and for
// large x it kept only the absolute accuracy of Ki1, 6e-17 for 5e-306 at
// x = 700.)
// Accuracy (mpmath quadrature, 30 digits; seriesacc_test.cpp,
// HypergeometricSievertAbramowitz, x from 0 to 700): relative error at most
// 1e-13 by quadrature (the test's bound; measured 6e-14); absolute error at
// most 7.3e-8 by the series (the test holds 7.5e-8) (just above
// theta = 1 at small x: SIEVERT(0.023171369759509952, 1.0114730027085646),
// the worst of a sweep, a row of tests/specfun/seriesacc_test.cpp), that of
// the integral of K0 inside Ki1 (its terms stop at 1e-8 absolute or 5e-7
// relative).
double sievert(double x, double theta) {
    double c = cosTAVO(theta);
    // the double nearest pi/2 lies below it, and is accepted
    if (x < 0 || theta < 0 || theta > DDPIO2.hi || c == 0) {
        valwarn("SIEVERT");
        return 0.0;
    }
    if (theta == 0) return 0.0;
    if (x == 0) return theta;
    if (x > SIEVERTXMAX) return 0.0;
    if (theta < SIEVERTQUAD || x >= SIEVERTQUADX) return sievertquad(x, theta);
    double y = x / c, sum = 0, w = c, c2 = c * c;
    for (int k = 0; k < SIEVERTTERMS; ++k) {
        double e = expintn(y, 2 * k + 2) * w;
        sum += e;
        w *= (k == 0 ? 0.5 : (2 * k + 1.0) / (2 * k + 2)) * c2;
        if (std::fabs(e) < 1e-8 || std::fabs(e) < 5e-7 * std::fabs(sum)) break;
    }
    return ddround(ddadd(ddadd(DDPIO2, -ibessk0(x)), -sum));
}

// F_n(x) by its asymptotic expansion: the terms a_k w^k, w = 1/v, until one
// grows (not added) or falls below 1e-8, or 1e-7 of the sum (added).
double abrama(double x, int16_t n) {
    double v = 3 * powTAVO(x / 2, 2.0 / 3), w = 1 / v;
    double aj = 1, aj1 = abramasym1(n), wk = 1, sum = 0, prev = 1e10;
    for (int k = 0; k < ABRAMATERMS; ++k) {
        double term = aj * wk;
        if (std::fabs(term) > std::fabs(prev)) break;
        sum += term;
        if (std::fabs(term) < 1e-8 || std::fabs(term) < 1e-7 * std::fabs(sum)) break;
        prev = term;
        double next = abramasymnext(n, k, aj, aj1);
        aj = aj1;
        aj1 = next;
        wk *= w;
    }
    return std::sqrt(1.0471975511965979) * powTAVO(v / 3, n / 2.0) * expTAVO(-v) * sum;
}

// F_1, F_2 and F_3 by their series in x and ln x (ln x taken as 0 at 0),
// each summed until its term falls below eps of its sum: f[1..3].
static void abramseries(double x, double f[4]) {
    double l = x > 0 ? logTAVO(x) : 0.0;
    abramcoefs coefs;
    double s1 = 0, s2 = 0, s3 = 0, xk = 1, xk1 = 0;  // x^k, x^(k-1)
    for (int k = 0; k < ABRAMTERMS; ++k) {
        const double *c = coefs.next(k);
        double u = c[0] * l + c[1];
        double t1 = u * xk, t2 = (k * (k - 2.0) * u + (2 * k - 2.0) * c[0]) * xk1, t3 = ((2.0 - k) * u - c[0]) * xk;
        s1 += t1;
        s2 += t2;
        s3 += t3;
        if (k > 2 && std::fabs(t1) <= MACHEPS * std::fabs(s1) && std::fabs(t2) <= MACHEPS * std::fabs(s2) &&
            std::fabs(t3) <= MACHEPS * std::fabs(s3))
            break;
        xk1 = xk;
        xk *= x;
    }
    f[1] = 0.5 * s1;
    f[2] = 0.25 * s2;
    f[3] = 0.25 * s3;
}

// F_n(x).
// Method: F_1, F_2 and F_3 by their series below 15, 10 and 8, by the
// asymptotic expansion beyond; higher orders by the recurrence. (The
// polynomials that stood for F_2 and F_3 up to 2.25 and 3 are their series
// cut after a few terms: F_3(2.99999) came out 37 per cent low.)
// Accuracy (mpmath quadrature, 30 digits; seriesacc_test.cpp,
// HypergeometricSievertAbramowitz, orders 1 to 7, x from 0 to 40): relative
// error at most 2.4e-9 below the switches (the series' terms cancel as x
// grows; the test holds 2.5e-9 below x = 8, measured 5.8e-13 there); beyond,
// that of the expansion's smallest term: 1.1e-6 for F_1 at 15, 1e-7 for F_2
// at 10 and F_3 at 8, falling with x (the test holds 1.2e-6, measured 1.1e-6
// at F_1(15)).
// Higher orders: F_(k-3), F_(k-2), F_(k-1) under a common binary scale 2^e
// (all are positive and the recurrence has no cancellation): F_n grows as
// ((n - 1)/2)!, beyond the doubles from about n = 345, where (k - 1) F
// overflowed and 0 times it gave a 0/0 repaired to 0 (ABRAM(0, 400) was 0
// for 2.8E373; tests/e2e/specfun/orders40000.do).
// Errors: x < 0, or n not an integer from 1 to ABRAMORDERMAX, warns "ABRAM"
// and gives 0 (the order was held in 16 bits: ABRAM(0, 40000) warned). A
// value beyond the doubles is MAXPOS after the overflow report.
double abram(double x, double n) {
    double m = std::floor(n + 0.5);
    if (x < 0 || m < 1 || m != n || m > ABRAMORDERMAX) {
        valwarn("ABRAM");
        return 0.0;
    }
    // the orders wanted of F_1, F_2, F_3: m alone, or all three for the
    // recurrence
    int lo = m <= 3 ? int(m) : 1, hi = m <= 3 ? int(m) : 3;
    double f[4] = {};
    if (x < ABRAMASYM[lo] || x < ABRAMASYM[hi]) abramseries(x, f);
    for (int k = lo; k <= hi; ++k)
        if (x >= ABRAMASYM[k]) f[k] = abrama(x, int16_t(k));
    if (m <= 3) return f[lo];
    double g[3] = {f[1], f[2], f[3]};  // F_(k-3), F_(k-2), F_(k-1), times 2^-e
    int64_t e = 0;
    for (int k = 4; k <= int(m); ++k) {
        if (k % 4096 == 0) tavopollflags();
        double fk = 0.5 * ((k - 1) * g[1] + x * g[0]);
        g[0] = g[1];
        g[1] = g[2];
        g[2] = fk;
        if (g[2] > 0x1p600) {
            for (double &v : g) v = std::ldexp(v, -600);
            e += 600;
        }
    }
    return besselscale(g[2], e, 0);
}

}  // namespace tavo
