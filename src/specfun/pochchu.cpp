// The Pochhammer symbol and its relative form, the reciprocal gamma
// function, and Tricomi's confluent hypergeometric function U(a, b, x).
//
// Method: after the SLATEC routines POCH, POCH1, GAMR, ALGAMS, CHU and R9CHU
// (W. Fullerton, Los Alamos, 1977), whose branches and recurrences are kept:
// (a)_x by a product for small integer x, by gamma values up to 20, by
// Stirling's formula with its correction (the relative logarithm keeping
// ln(1 + x/b) exact) for |x| <= |a|/2, and by log-gamma beyond; poch1 by the
// asymptotic series of the logarithm of (a)_x shifted above 10. U, by region
// (chuat's phases in this order):
// - x = 0, a = 0: the limit, 1;
// - a or 1 + a - b a whole number from -1e5 to 0, the Laguerre line: the
//   polynomial of the lower degree (x^(1-b) times that of Kummer's
//   relation for the second) by the recurrence in the degree, or the
//   recurrence in b or the series of M where that does not hold (lagline,
//   in double-double; M's mlaguerre shares it);
// - |a| and |1 + a - b| both from 300, one of them positive: U = x^-a G
//   with G = (1/Gamma(a')) int_0^inf e^(-u) u^(a'-1) (1 + u/x)^c' du (A
//   and S 13.2.5 with u = x t; a' = a, c' = b - a - 1, or Kummer's a' = 1 +
//   a - b, c' = -a), by chulogg: its logarithm's terms of the size of the
//   parameters in double-double about the integrand's peak, the rest of the
//   integral in doubles by the double-exponential rule;
// - next to 0: the limit Gamma(1 - b)/Gamma(1 + a - b) (A and S 13.5.10-12);
// - x above max(|a|, 1) max(|1 + a - b|, 1)/0.99: Luke's rational
//   approximation (Y. L. Luke, Algorithms for the Computation of
//   Mathematical Functions, 1977);
// - b below -200, 1 + a - b positive: the integral A and S 13.2.5 as it
//   stands, its rule centred on the integrand's peak in ln t, from a = 1e-3,
//   and below (-a at most 1 + a - b) the recurrence in a down from it;
// - x beyond 1e6 max(|a|, 1) max(|1 + a - b|, 1) where Luke's form leaves
//   the doubles: the asymptotic series A and S 13.5.2;
// - a or 1 + a - b positive: the integral A and S 13.2.5 (Takahasi and
//   Mori's double-exponential rule), with Kummer's relation U(a, b, x) =
//   x^(1-b) U(1 + a - b, 2 - b, x) (A and S 13.1.29) for the second, the
//   integral's exponent joined to the power's (chuintpow);
// - both negative: the recurrence in a (A and S 13.4.15, churecurrencein)
//   down from the integral where x is at least the b of the form, or that
//   b is at most 3; below, the recurrence in b (A and S 13.4.16,
//   churecurrenceb) up from there, from between b = 1 and 2 for x below 1;
// - else the ascending series of the logarithmic case (A and S 13.1.6),
//   the differences near integer b through poch1 and the relative
//   exponential: reached only where a and 1 + a - b are both below -4998
//   (the recurrences' CHUSTEPSMAX) and neither is a whole number, where U
//   lies far beyond the doubles and the series warns "CHU: no convergence"
//   and gives 0 (tests/specfun/routes_test.cpp, CHU(-6000.3, 0.5, 1)).
// weber's parabolic cylinder functions (A and S 19) on U and Kummer's M.
//
// Accuracy (mpmath): POCH and POCH1 below; U by region on a random grid,
// -200 <= a, b <= 200, 1e-3 <= x <= 1000 (tests/complex/kummergrid_test.cpp):
// Luke's form 2.3e-15 (4e-12 while it was taken up to 10 x), the integral
// 5.2e-13 (1.6e-13 over a from 100 to 170, b from 250 to 450, x from 50 to
// 270, where its peak's value was formed through a partial product below
// the doubles: KummerGrid.UWhereTheIntegralsPeakPassesBelowTheDoubles),
// the recurrence in a 2.8e-14, in b 1.8e-11; the Laguerre line, a (or 1 +
// a - b) from -200 to -1, against the terminating sums
// (tests/specfun/data/laguerre_ref.txt, KummerGrid.LaguerreLine) within the
// rounding of the value (U 0 ulps over 447 points, U' 5.5e-16), and at the
// doubles nearest zeros of the polynomial 2.3e-13; the band a in
// (0, 5], 20 <= b <= 200, x below 0.7 b (the integral) 3.6e-14; b from
// -200 to -1e8 (tests/specfun/data/chufar_ref.txt) 7.4e-14; |a| and |1 +
// a - b| from 300 (chulogg; tests/specfun/data/confluentfar_ref.txt, at a
// = 1/2 + mu - kappa, b = 1 + 2 mu with |mu| up to 1E300: the test
// KummerGrid.LargeMu) 8.1e-16 up to 1e13, 7.4e-15 up to 1e20, and the
// value beyond the doubles MAXPOS after the overflow report; further (see
// chu's head):
// tests/specfun/sweep_test.cpp 6.7e-15 over -10 <= a, b <= 10,
// 0.01 <= x <= 100; the recurrence in a 2e-14 (tests/e2e/specfun/
// largeparams.do), in b 1e-10 (tests/specfun/ends_test.cpp
// KummerUBelowXEqualsB), both negative next to 0 (1e-5 <= x <= 1e-2)
// 2.8e-12 (tests/complex/kummerreal_test.cpp TricomiNextToZero), and the
// rows beyond the doubles' reach of a factor alone within 2e-14
// (TricomiRowsThatFailed there).
#include "specfun/pochchu.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "core/mathfns.h"
#include "core/output.h"
#include "specfun/besseljy.h"
#include "specfun/chebfns.h"
#include "specfun/chebgamma.h"
#include "specfun/churoutes.h"
#include "specfun/combinat.h"
#include "specfun/expquad.h"
#include "specfun/gamma.h"
#include "specfun/sfcommon.h"

namespace tavo {

#ifdef TAVO_ROUTECOUNTS
int64_t churoutes[CHUROUTES];  // counted here, read and cleared by the tests
#endif

namespace {

// U by Luke's approximation where max(|a|, 1) max(|1 + a - b|, 1) is below
// this many times x, the bound it came with: there it holds to 1e-14
// (9.6e-15 over 1500 random points with |a|, |b| up to 1e4 and x down to the
// bound, against mpmath; tests/complex/kummergrid_test.cpp, region "Luke's
// form"), and it settles within [sqrt(2 eps), 1/sqrt(2 eps)] at every point
// tried, up to |a|, |b| of 1e8. It was taken up to 10 times x, where it
// settles on values far from U: CHU(0.5, 50, 10) was 3.54E13 for 1.73E16,
// CHU(0.2, 20, 3) 2e-8 off without a word, and 61 of 80 random points with
// a in [0.5, 5], b in [60, 200] and x in [0.2 b, 0.7 b] were wrong; the
// integral and the recurrences take that band (tests/specfun/data/
// kummergrid_ref.txt, block chuband). (Below the bound the ascending series
// had cancelled: CHU(3.29, -1.05, 15.8) came out -3.5e-4 for 4.6e-5; the
// integral takes such points now, tests/specfun/families_test.cpp.)
constexpr double CHULUKE = 0.99;
// Term limit of the ascending series of U ...
constexpr int CHUITMAX = 1000;
// ... and of its finite part, which has |round(b)| terms.
constexpr double CHUFINITEMAX = 1e6;
// Term limit of Luke's rational approximation.
constexpr int R9CHUITMAX = 300;
// Where Luke's approximation does not settle and max(|a|, 1) max(|1 + a -
// b|, 1) is at most this times x, the asymptotic series (chuasymptotic).
constexpr double CHUASYMX = 1e-6;

bool isint(double v) { return v == std::trunc(v); }

// cos(pi t), with pi t formed in double-double (sinpi and tanpi:
// sfcommon.h).
double cospi(double t) { return cosTAVO(ddround(ddmul(DDPI, t))); }

// z^a U(a, b, z) for large z by Luke's rational approximation: the
// numerator and denominator from their three-term recurrence until the
// quotient settles to 2 eps, in *r. False where it does not settle in 300
// rounds or its value lies outside [sqrt(2 eps), 1/sqrt(2 eps)], where half
// the digits may be lost: chuat takes such a point by its other routes (it
// warned "r9chu", a name no user knows, and gave 0 or kept the value).
bool r9chu(double a, double b, double z, double *r) {
    const double eps = MACHEPS;
    double bp = 1 + a - b, ab = a * bp, ct2 = 2 * (z - ab), sab = a + bp;
    double bb[5], aa[5];
    bb[1] = aa[1] = 1;
    double ct3 = sab + 1 + ab;
    bb[2] = 1 + 2 * z / ct3;
    aa[2] = 1 + ct2 / ct3;
    double anbn = ct3 + sab + 3;
    double ct1 = 1 + 2 * z / anbn;
    bb[3] = 1 + 6 * ct1 * z / ct3;
    aa[3] = 1 + 6 * ab / anbn + 3 * ct1 * ct2 / ct3;
    for (int i = 4; i <= R9CHUITMAX; ++i) {
        double x2i1 = 2 * i - 3;
        ct1 = x2i1 / (x2i1 - 2);
        anbn += x2i1 + sab;
        ct2 = (x2i1 - 1) / anbn;
        double c2 = x2i1 * ct2 - 1, d1z = x2i1 * 2 * z / anbn;
        ct3 = sab * ct2;
        double g1 = d1z + ct1 * (c2 + ct3), g2 = d1z - c2, g3 = ct1 * (1 - ct3 - 2 * ct2);
        bb[4] = g1 * bb[3] + g2 * bb[2] + g3 * bb[1];
        aa[4] = g1 * aa[3] + g2 * aa[2] + g3 * aa[1];
        if (std::fabs(aa[4] * bb[1] - aa[1] * bb[4]) < 2 * eps * std::fabs(bb[4] * bb[1])) {
            *r = aa[4] / bb[4];
            const double sq = std::sqrt(2 * eps);
            return *r >= sq && *r <= 1 / sq;
        }
        // numerator and denominator grow together: keep them in range
        if (std::fabs(bb[4]) > 1e200)
            for (int j = 2; j <= 4; ++j) {
                aa[j] *= 1e-200;
                bb[j] *= 1e-200;
            }
        for (int j = 1; j <= 3; ++j) {
            aa[j] = aa[j + 1];
            bb[j] = bb[j + 1];
        }
    }
    return false;
}

// x^a U(a, b, x) = sum (a)_k (1 + a - b)_k / k! (-1/x)^k (A and S 13.5.2),
// a1b = 1 + a - b, for x at least max(|a|, 1) max(|1 + a - b|, 1)/CHUASYMX,
// where its first 30 terms fall by 1000 or more each: summed until a term
// is below eps of the sum.
double chuasymptotic(double a, double a1b, double x) {
    double t = 1, sum = 1;
    for (int k = 0; k < 30 && std::fabs(t) >= MACHEPS * std::fabs(sum); ++k) {
        t *= -(a + k) * ((a1b + k) / ((k + 1) * x));
        sum += t;
    }
    return sum;
}

}  // namespace

void algams(double x, double *lg, double *sg) {
    *sg = 1;
    if (x > 0) {
        *lg = loggamma(x);
        return;
    }
    if (std::fmod(std::floor(-x), 2.0) == 0) *sg = -1;
    if (isint(x)) {
        *lg = MAXPOS;
        return;
    }
    // the reflection gamma(x) gamma(1 - x) = pi/sin(pi x)
    *lg = std::log(DDPI.hi / std::fabs(sinpi(x))) - loggamma(1 - x);
}

double gamr(double x) {
    if (x <= 0 && isint(x)) return 0.0;
    if (std::fabs(x) > 10) {
        double lg, sg;
        algams(x, &lg, &sg);
        return sg * expck(-lg);
    }
    return 1 / gammaTAVO(x);
}

// (a)_x.
// Accuracy (mpmath, 30 digits): relative error at most 1.2e-13 where a and
// a + x stay within 20 of 0, and for integer x <= 20 (the product); beyond,
// that of the Stirling correction (9.9e-10/min(|a|, |a + x|) in the
// logarithm) and of log-gamma (2e-11), with the cancellation of the two
// logarithms for large |a|: at most 1.1e-10 for |a|, |x| <= 1000.
// Errors: a + x a non-positive integer with a not one warns "poch" and
// gives 0 (gamma(a + x) has a pole there); a non-positive integer a gives
// 0 otherwise.
double poch(double a, double x) {
    double ax = a + x;
    if (ax <= 0 && isint(ax)) {
        if (a > 0 || !isint(a)) {
            valwarn("poch");
            return 0.0;
        }
        if (x == 0) return 1.0;
        // both poles: (a)_x = (-1)^n (-a)!/(-a - n)!
        double n = std::trunc(x);
        double s = std::fmod(n, 2.0) == 0 ? 1.0 : -1.0;
        if (std::min(ax, a) >= -20) return s * factorial(-a) / factorial(-a - n);
        return s * expTAVO((a - 0.5) * lnrel(x / (a - 1)) + x * logTAVO(1 - a - x) - x + r9lgmc(1 - a) -
                           r9lgmc(1 - a - x));
    }
    if (a <= 0 && isint(a)) return 0.0;
    if (x >= 0 && x <= 20 && isint(x)) {
        double p = 1;
        for (int i = 0; i < int(x); ++i) p *= a + i;
        return p;
    }
    double absax = std::fabs(ax), absa = std::fabs(a);
    if (std::max(absax, absa) <= 20) return gammaTAVO(ax) * gamr(a);
    if (std::fabs(x) <= 0.5 * absa) {
        double b = a < 0 ? 1 - a - x : a;
        double p = expTAVO((b - 0.5) * lnrel(x / b) + x * logTAVO(b + x) - x + r9lgmc(b + x) - r9lgmc(b));
        if (a < 0 && p != 0) p /= cospi(x) + sinpi(x) / tanpi(a);
        return p;
    }
    double l1, s1, l2, s2;
    algams(ax, &l1, &s1);
    algams(a, &l2, &s2);
    return s1 * s2 * expTAVO(l1 - l2);
}

// ((a)_x - 1)/x.
// Accuracy: that of poch where |x| is large beside |a|; otherwise the
// asymptotic series above 10 reaches 2 eps and the upward shifts keep it
// (relative error at most 1e-14 for |a| <= 20, |x| <= 0.1); at x = 0 psi to
// a few units (tests/specfun/pochchu_test.cpp), not DIGAMMA's 1e-8.
// Errors: the series needing more than its nine terms warns "poch1" and
// gives 0 (it cannot happen with the machine's constants).
namespace {

// B_2k/(2k), k = 1..8: the coefficients of the asymptotic series of psi.
constexpr double PSIB[8] = {1.0 / 12,  -1.0 / 120,        1.0 / 252, -1.0 / 240,
                            1.0 / 132, -691.0 / 32760.0, 1.0 / 12,  -3617.0 / 8160.0};
// psi by its asymptotic series from this x up.
constexpr double PSIASYM = 10;

// psi(x) to full precision (DIGAMMA's routine keeps 1e-8): the reflection
// psi(x) = psi(1 - x) - pi/tan(pi x) below 1/2, the shift psi(x) =
// psi(x + k) - sum 1/(x + j) up to 10, and there ln x - 1/(2x) -
// sum B_2k/(2k x^2k) (A&S 6.3.18), whose ninth term is below 1e-17. At the
// poles DIGAMMA's own warning and value.
double psifull(double x) {
    if (x <= 0 && isint(x)) return digamma(x);
    if (x < 0.5) return psifull(1 - x) - DDPI.hi / tanpi(x);
    double shift = 0;
    while (x < PSIASYM) {
        shift -= 1 / x;
        x += 1;
    }
    const double w = 1 / (x * x);
    double s = 0;
    for (int k = 7; k >= 0; --k) s = s * w + PSIB[k];
    return shift + (std::log(x) - 0.5 / x - s * w);
}

}  // namespace

double poch1(double a, double x) {
    if (x == 0) return psifull(a);
    double absx = std::fabs(x), absa = std::fabs(a);
    if (absx > 0.1 * absa || absx * std::log(std::max(absa, 2.0)) > 0.1) return (poch(a, x) - 1) / x;
    double bp = a < -0.5 ? 1 - a - x : a;
    int incr = bp < 10 ? int(11 - bp) : 0;
    double b = bp + incr;
    double var = b + 0.5 * (x - 1), alnvar = std::log(var), q = x * alnvar;
    double poly1 = 0;
    if (var < 1 / std::sqrt(24 * MINPOS)) {
        double var2 = 1 / (var * var), rho = 0.5 * (x + 1);
        double gbern[11] = {};
        gbern[1] = 1;
        gbern[2] = -rho / 12;
        double term = var2;
        poly1 = gbern[2] * term;
        int nterms = int(-0.5 * std::log(MACHEPS) / alnvar + 1);
        if (nterms > 9) {
            warning("poch1");
            return 0.0;
        }
        for (int k = 2; k <= nterms; ++k) {
            double gbk = 0;
            for (int j = 1; j <= k; ++j) gbk += BERNOVERFACT[k - j + 1] * gbern[j];
            gbern[k + 1] = -rho * gbk / k;
            term *= (2 * k - 2 - x) * (2 * k - 1 - x) * var2;
            poly1 += gbern[k + 1] * term;
        }
    }
    poly1 *= x - 1;
    double r = exprel(q) * (alnvar + q * poly1) + poly1;
    // down from b to bp: (c)_x = (c + 1)_x c/(c + x)
    for (int i = incr - 1; i >= 0; --i) {
        double binv = 1 / (bp + i);
        r = (r - binv) / (1 + x * binv);
    }
    if (bp == a) return r;
    // the reflection for a < -1/2
    double sinpxx = sinpi(x) / x, sinpx2 = sinpi(0.5 * x);
    double trig = sinpxx / tanpi(b) - 2 * sinpx2 * (sinpx2 / x);
    return trig + (1 + x * trig) * r;
}

namespace {

// The double-exponential rule of chuint and chulogg: the first step, the
// smallest, and the agreement of two steps at which the second is taken
// (its error is about the square of the first's).
constexpr double DEFIRSTSTEP = 0.5, DELASTSTEP = 1.0 / 1024, DEAGREE = 1e-10;

// chulogg: the Stirling form of ln Gamma(a) from this a on, its remainder
// below 1.4e-23 there (the next term of stirlingrest's series); below,
// lgammal.
constexpr long double CHULOGSTIRLING = 20;
// chulogg: where its terms' rounding reaches this the value cannot be given
// (U and W refuse it) and the integral J is taken by Laplace's method, whose
// error is about 1/k for the log-integrand's curvature k at the peak, where
// k passes CHULOGLAPLACEK (in doubles the quadrature's terms would lose the
// slope at the peak, of about eps |a| times the width 1/sqrt(k)).
constexpr double CHULOGROUGH = 1e-2, CHULOGLAPLACEK = 1e8;
// chulogg's logarithm from this size on is beyond anything a term's
// rounding moves (its terms' sum in long double passes the doubles there).
constexpr double CHULOGHUGE = 1e300;
// A value given with an estimate beyond this warns of its doubt (as CHU's
// complex forms warn).
constexpr double CHULOGDOUBT = 1e-6;
// The logarithm of the least subnormal double.
constexpr double LNMINSUB = -744.4400719213812;
// The error that chulogg's quadrature of J leaves beside the rounding of
// its terms (the rule's steps agree to 1e-10, its error about the square).
constexpr double CHULOGJERR = 2e-15;

// ln Gamma(a) - ((a - 1/2) ln a - a + ln sqrt(2 pi)) for a >= 20: the
// Stirling series sum B_2k/(2k (2k - 1) a^(2k-1)), k = 1..8 (A and S
// 6.1.41), in long double (r9lgmc's six-term series holds it to about 3e-10,
// which would pass into U and W beside terms of the size of a).
long double stirlingrest(long double a) {
    static constexpr long double C[8] = {1.0L / 12,   -1.0L / 360,       1.0L / 1260, -1.0L / 1680,
                                         1.0L / 1188, -691.0L / 360360, 1.0L / 156,  -3617.0L / 122400};
    const long double w = 1 / (a * a);
    long double s = 0;
    for (int k = 7; k >= 0; --k) s = s * w + C[k];
    return s / a;
}

// ln sqrt(2 pi) in long double.
constexpr long double LNSQRT2PIL = 0.918938533204672741780329736405617639861L;

// A long double as a double, beyond the doubles as +-MAXPOS (a conversion
// out of range is undefined).
double ldclamp(long double v) { return double(std::clamp<long double>(v, -DBL_MAX, DBL_MAX)); }

}  // namespace

// ln(x^p e^(q x) G(a, c, x)), G = (1/Gamma(a)) int_0^inf e^(-u) u^(a-1)
// (1 + u/x)^c du (see the declaration).
// Method: the integrand's logarithm h(v) = a v - e^v + c ln(1 + e^v/x) in
// v = ln u is concave with one peak, at the positive root of u^2 - (a + c -
// x) u - a x = 0; u0 that root rounded to double. ln G = -ln Gamma(a) +
// h(v0) + ln J, J the integral of e^(h(v) - h(v0)). The terms of h(v0) and
// p ln x + q x are large where a, c or x is, and cancel to a few hundred
// where the value lies within the doubles (W_kappa,mu of |mu| 1e10 at x =
// 1.3E10 is of size 1 from terms of 1e11), so they are formed in
// double-double (ddlog), with ln Gamma(a) by Stirling's series (the terms a
// ln(u0/a) and a - u0 then in place of a ln u0 and a ln a, which are the
// larger; lgammal below a = CHULOGSTIRLING); where their sum is within a
// unit of 1e-17 in long double, or u0 or x + u0 leaves the doubles, in long
// double. J in doubles by the double-exponential rule in d = v - v0 (as
// chuintlog's), its log-integrand as
//   h(v0 + d) - h(v0) = -a (e^d - 1 - d) + c (ln(1 + r0 E) - r0 E) + R E,
// E = e^d - 1, r0 = u0/(x + u0), R = a - u0 + c r0 (0 at the exact peak),
// each part free of cancellation (the first two are negative for c > 0),
// and R formed as the terms are: its rounding, of eps |a|, moves the terms
// by that times the width 1/sqrt(k) of the peak (k = -h''(v0)). Where the
// terms' rounding leaves CHULOGROUGH or more (the value cannot be given
// then, only told beyond the doubles or not) and k is CHULOGLAPLACEK or
// more, and where rough asks for it (the terms then in long double), J by
// Laplace's method, sqrt(2 pi/k).
// Error (*err): the sum of the terms' sizes times 2^-62 in long double,
// 2^-100 in double-double (ddlog's error, some units of 1e-32, included),
// and CHULOGJERR for the quadrature, or 10/k for Laplace's method; an
// integral that leaves the doubles or is not positive gives an infinite
// *err. Measured: see confluentfar_ref.txt's tests (kummergrid_test.cpp,
// LargeMu).
ddouble chulogg(const ddouble &a, const ddouble &c, double x, const ddouble &p, double q, double *err,
                bool rough) {
    const long double al = ddlong(a), cl = ddlong(c), pl = ddlong(p);
    const long double s = al + cl - x, disc = sqrtl(s * s + 4 * al * x);
    long double u0 = s >= 0 ? (s + disc) / 2 : 2 * al * x / (disc - s);
    // the centre as a double, where it is a normal one, so that the
    // double-double terms take it exactly
    const double u0d = double(u0);
    const bool dd = !rough && u0d >= DBL_MIN && std::isfinite(x + u0d);
    if (dd) u0 = u0d;
    const long double r0 = u0 / (x + u0);
    // the curvature -h''(v0)
    const long double k = u0 - cl * r0 * (1 - r0);
    // the terms in long double
    const long double lx = logl(x), tp = pl * lx, tq = (long double)q * x, t3 = cl * log1pl(u0 / x);
    const bool stirling = al >= CHULOGSTIRLING;
    const long double t1 = stirling ? al * logl(u0 / al) : al * logl(u0);
    const long double small = stirling ? 0.5L * logl(al) - LNSQRT2PIL - stirlingrest(al) : -lgammal(al);
    const long double bigld = tp + tq + t1 + (stirling ? al - u0 : -u0) + t3;
    const long double size = fabsl(tp) + fabsl(tq) + 2 * fabsl(t1) + fabsl(al) + u0 + 2 * fabsl(t3) + fabsl(cl);
    if (std::isnan(bigld)) {
        *err = HUGE_VAL;
        return {0.0, 0.0};
    }
    // far beyond the doubles' logarithms (parameters near MAXPOS): its sign
    // alone matters, which the terms' rounding, of 1e-19 of them, keeps
    if (!(fabsl(bigld) < CHULOGHUGE)) {
        *err = 0;
        return {bigld < 0 ? -CHULOGHUGE : CHULOGHUGE, 0.0};
    }
    double e = 0x1p-62 * ldclamp(size + fabsl(small));
    long double R = (al - u0) + cl * r0;
    ddouble big = ddoflong(bigld);
    if (dd && e > 1e-17 && size < CHULOGHUGE) {
        // the same terms in double-double
        const ddouble ddx = {x, 0.0}, ddu0 = {u0d, 0.0}, xu0 = twosum(x, u0d), ddlx = ddlog(ddx);
        const ddouble ddr0 = dddiv(ddu0, xu0);
        ddouble sum = ddadd(ddmul(p, ddlx), q * x);
        sum = ddadd(sum, ddmul(c, ddadd(ddlog(xu0), ddneg(ddlx))));
        const ddouble amu = ddadd(a, -u0d), lu0 = ddlog(ddu0);
        sum = ddadd(sum, stirling ? ddadd(ddmul(a, ddadd(lu0, ddneg(ddlog(a)))), amu) : ddadd(ddmul(a, lu0), -u0d));
        big = sum;
        e = 0x1p-100 * ldclamp(size) + 0x1p-62 * ldclamp(fabsl(small));
        R = ddlong(ddadd(amu, ddmul(c, ddr0)));
    }
    big = ddadd(big, ddoflong(small));
    if (rough || (e >= CHULOGROUGH && k >= CHULOGLAPLACEK)) {
        *err = e + 10 / ldclamp(k);
        return ddadd(big, double(LNSQRT2PIL - 0.5L * logl(k)));
    }
    const double w = k > 1 ? double(1 / sqrtl(k)) : 1.0, ad = ldclamp(al), cd = ldclamp(cl), rd = double(r0),
                 Rd = ldclamp(R);
    auto term = [&](double sv) {
        const double d = w * 0.5 * DDPI.hi * std::sinh(sv);
        if (d > 700) return 0.0;  // e^(-u) is 0 there
        const double E = std::expm1(d);
        const double g = -ad * expm1m(d) + -cd * xminuslog1p(rd * E) + Rd * E;
        const double t = std::exp(g) * w * 0.5 * DDPI.hi * std::cosh(sv);
        return std::isfinite(t) ? t : 0.0;
    };
    const double J = desum(term, DEFIRSTSTEP, DELASTSTEP, DEAGREE);
    if (!(J > 0) || !std::isfinite(J)) {
        *err = HUGE_VAL;
        return big;
    }
    *err = e + CHULOGJERR;
    return ddadd(big, std::log(J));
}

namespace {

// The Laguerre line, a = -n for a whole n >= 0, where U and M are
// polynomials of degree n and one another's multiples (A and S 13.6.9,
// 13.6.27): U(-n, b, x) = (-1)^n n! L_n^(b-1)(x) = (-1)^n (b)_n M(-n, b, x).
// Their terms cancel for x > 0, by 8e21 at M(-150, 1, 900), and the
// recurrences in a and in b that take U and M elsewhere meet two solutions
// that are one there; each value is found by whichever of three forms holds,
// all in double-double with the exponent apart, each with an estimate of its
// error:
// - the recurrence in the degree, U(-k-1) = (x - b - 2k) U(-k) - k (k + b -
//   1) U(-k+1) from U(0) = 1, U(-1) = x - b (A and S 13.4.15 at a = -k: the
//   recurrence of L_k^(b-1), A and S 22.7.12, times (-1)^k k!). For b > 0,
//   and for b < 0 past the zeros, a rounding of a step grows to at most a
//   few times the polynomial's size there (between its zeros both solutions
//   swing with one envelope, beyond them the polynomial is the dominant one):
//   in double-double that is well within a double of the value, but next
//   to a zero, where the value falls to 1e-16 of the polynomial's size
//   about it (at the double nearest a zero: tests/complex/kummergrid_test.cpp,
//   LaguerreLine, block chunearzero);
// - where every factor of (b)_n is negative (b + n - 1 < 0), the series
//   M(-n, b, x) = sum (-n)_k/(b)_k x^k/k!, whose terms have one sign for
//   x > 0;
// - where b < 0 is no whole number and b + n - 1 > 0, the recurrence in the
//   degree loses the value where x is small beside n (a rounding of its
//   first steps grows by 1e36 at U(-173, -90.9, 27.5592), where the
//   polynomial is the smaller solution as the degree passes 1 - b): there
//   also the recurrence in b (A and S 13.4.16), (b + n - 1) U(-n, b - 1, x)
//   = (b - 1 + x) U(-n, b, x) - x U(-n, b + 1, x), down from b + m in (2,
//   3), m whole, where the recurrence in the degree holds, and the series of
//   M; the one with the smallest estimate.
// (A whole b <= 0 with n >= 1 - b, where (b)_n is 0, is U's Kummer form of
// lower degree: ulaguerre.) Each recurrence is run twice, the second time
// with each of a step's two products moved by 1 + or - LAGUERREKICK (the
// signs from a fixed sequence): how far the two values part is how much a
// rounding of the steps grows to the end, and that times LAGUERREUNIT the
// estimate; the series' estimate is the rounding of its terms over their sum.

// The highest degree, and the most steps of the recurrence in b (about -b):
// beyond, U and M are left to their other forms (U lies far beyond the
// doubles there).
constexpr double LAGUERREMAX = 1e5;
// |b| and x up to this: the recurrence in the degree takes its coefficients
// times 2^-q and 2^-2q, 2^q above them, which stay normal doubles.
constexpr double LAGUERREPAR = 1e300;
// The recurrence in b below this x only (its coefficients, of the size of
// x, times members of up to 2^64): beyond it the recurrence in the degree
// holds.
constexpr double LAGUERREBX = 1e200;
// From this estimate of the recurrence in the degree the other forms are
// tried (for b < 0 not a whole number).
constexpr double LAGUERREGOOD = 1e-20;
// The kick of the estimating run, and the double-double unit times the
// roundings of a step: the estimate is the growth of a kick times it.
constexpr double LAGUERREKICK = 0x1p-80, LAGUERREUNIT = 0x1p-102;

// Moves a step's products by 1 + or - kick (none where kick is 0), the signs
// from a fixed pseudo-random sequence.
struct lagkicks {
    double kick;
    uint32_t state;
    ddouble operator()(ddouble t) {
        if (kick == 0) return t;
        state = state * 1664525u + 1013904223u;
        return ddadd(t, ddmul(t, (state >> 31) ? kick : -kick));
    }
};

// Keeps the last two members of a recurrence, m 2^e, between 2^-64 and
// 2^64 by powers of 2 (exact).
void lagrescale(ddouble &u0, ddouble &u1, int64_t &e) {
    const double big = std::max(std::fabs(u0.hi), std::fabs(u1.hi));
    if (big > 0x1p64 || (big < 0x1p-64 && big > 0)) {
        int k;
        std::frexp(big, &k);
        u0 = ddldexp(u0, -k);
        u1 = ddldexp(u1, -k);
        e += k;
    }
}

// U(-n, b, x) by the recurrence in the degree, in the members U(-k) 2^(-kq)
// (its coefficients times 2^-q and 2^-2q, 2^q above x + |b| + 2n, so that
// neither they nor their products with the members leave the doubles).
ddscaled lagdegree(int64_t n, ddouble b, double x, int q, double kick, uint32_t seed = 12345) {
    lagkicks kicked = {kick, seed};
    const ddouble xb = ddadd(twosum(x, -b.hi), -b.lo);
    if (n == 0) return {{1, 0}, 0};
    ddouble u0 = {1, 0}, u1 = ddldexp(xb, -q);
    int64_t e = 0;
    const double sq = std::ldexp(1.0, -q);
    for (int64_t k = 1; k < n; ++k) {
        if ((k & 4095) == 4095) tavopollflags();
        const double dk = double(k);
        const ddouble c1 = ddldexp(ddadd(xb, -2 * dk), -q), c2 = ddmul(ddldexp(ddadd(b, dk - 1), -q), dk * sq);
        const ddouble t1 = kicked(ddmul(c1, u1)), t2 = kicked(ddmul(c2, u0));
        u0 = u1;
        u1 = ddadd(t1, ddneg(t2));
        lagrescale(u0, u1, e);
    }
    return {u1, e + n * q};
}

// The least whole m >= 1 - b, b a double-double.
double lagceil(ddouble b) {
    const ddouble nb = ddadd(ddneg(b), 1.0);
    const double c = std::ceil(nb.hi);
    return c == nb.hi && nb.lo > 0 ? c + 1 : c;
}

// U(-n, b, x) by the recurrence in b down from b + m, m = 1 + the least
// whole number from 1 - b, so that b + m lies in (2, 3) (b < 0 no whole
// number, b + n - 1 > 0: no divisor b + n - 1 on the way is 0).
ddscaled lagbdown(int64_t n, ddouble b, double x, int q, double kick) {
    const double m = lagceil(b) + 1;
    const ddouble top = ddadd(b, m);
    const ddscaled up = lagdegree(n, ddadd(top, 1.0), x, q, kick, 271), at = lagdegree(n, top, x, q, kick, 828);
    lagkicks kicked = {kick, 54321};
    ddouble u = at.v, p = ddldexp(up.v, int(std::clamp<int64_t>(up.e - at.e, -4000, 4000)));
    int64_t e = at.e;
    for (double j = 0; j < m; ++j) {
        if (std::fmod(j, 4096) == 4095) tavopollflags();
        const ddouble c = ddadd(b, m - j);
        const ddouble t1 = kicked(ddmul(ddadd(ddadd(c, -1.0), x), u)), t2 = kicked(ddmul(p, x));
        p = u;
        u = dddiv(ddadd(t1, ddneg(t2)), ddadd(c, double(n) - 1));
        lagrescale(p, u, e);
    }
    return {u, e};
}

// M(-n, b, x) by its series, b + k not 0 for k < n; *err the rounding of
// its terms over their sum.
ddscaled lagseries(int64_t n, ddouble b, double x, double *err) {
    ddouble t = {1, 0}, s = {1, 0};
    double asum = 2;
    int64_t e = 0;
    for (int64_t k = 0; k < n; ++k) {
        if ((k & 4095) == 4095) tavopollflags();
        const double dk = double(k);
        const ddouble r = dddiv(ddmul(dddiv(ddouble{dk - double(n), 0}, ddadd(b, dk)), x), dk + 1);
        t = ddmul(t, r);
        s = ddadd(s, t);
        asum += std::fabs(t.hi) * (dk + 3);
        if (asum > 0x1p600) {
            t = ddldexp(t, -600);
            s = ddldexp(s, -600);
            asum = std::ldexp(asum, -600);
            e += 600;
        }
    }
    // (a term beyond the doubles, next to a pole b + k = 0, tells nothing)
    *err = s.hi == 0 || !std::isfinite(s.hi) ? 1 : std::min(1.0, asum * 0x1p-104 / std::fabs(s.hi));
    return {s, e};
}

// The value of run(0) with *err how far run(LAGUERREKICK) parts from it:
// their relative difference over the kick is the growth of a rounding,
// times LAGUERREUNIT the estimate; 1 where the kick has grown beyond what
// the difference can tell.
template <class F>
ddscaled lagestimated(F run, double *err) {
    const ddscaled u = run(0.0), w = run(LAGUERREKICK);
    // (an exact 0, U(-2, 3, 2), is the value to the rounding of its terms:
    // the kicked run, 2^-80 of them, says nothing of it)
    if (u.v.hi == 0) {
        *err = 0;
        return u;
    }
    const ddouble d = ddadd(ddldexp(w.v, int(std::clamp<int64_t>(w.e - u.e, -4000, 4000))), ddneg(u.v));
    const double rel = std::fabs(d.hi / u.v.hi);
    *err = rel < 0x1p-10 ? std::min(1.0, rel / LAGUERREKICK * LAGUERREUNIT) : 1.0;
    return u;
}

// u/d, double-doubles with their exponents apart.
ddscaled ddsdiv(ddscaled u, ddscaled d) { return ddsmul({dddiv(u.v, d.v), u.e - d.e}, {{1, 0}, 0}); }

// U(-n, b, x) (m false) or M(-n, b, x) (m true), x > 0, in *v, *err the
// estimate of its relative error (see above). False, nothing done, where
// (b)_n is 0, the degree passes LAGUERREMAX or |b| or x LAGUERREPAR.
bool lagline(int64_t n, ddouble b, double x, bool m, ddscaled *v, double *err) {
    const double bh = b.hi;
    const bool wholeb = b.lo == 0 && isint(bh);
    if (!(n <= LAGUERREMAX) || !(std::fabs(bh) <= LAGUERREPAR) || !(x > 0 && x <= LAGUERREPAR)) return false;
    if (wholeb && bh <= 0 && bh + double(n) - 1 >= 0) return false;
    // (-1)^n (b)_n = U(-n, b, x)/M(-n, b, x)
    auto ratio = [&] {
        ddscaled p = {{1, 0}, 0};
        for (int64_t k = 0; k < n; ++k) {
            if ((k & 4095) == 4095) tavopollflags();
            p = ddsmul(p, {ddadd(b, double(k)), 0});
        }
        if (n % 2) p.v = ddneg(p.v);
        return p;
    };
    if (bh + double(n) - 1 < 0) {
        TAVO_ROUTE(churoutes, CHULINESERIES);
        const ddscaled s = lagseries(n, b, x, err);
        *v = m ? s : ddsmul(s, ratio());
        return true;
    }
    int q;
    std::frexp(x + std::fabs(bh) + 2.0 * double(n) + 1, &q);
    ddscaled u = lagestimated([&](double kick) { return lagdegree(n, b, x, q, kick); }, err);
    bool isu = true;
    churoute form = CHULINEDEGREE;
    if (*err > LAGUERREGOOD && bh < 0 && !wholeb) {
        double e2 = 1;
        if (x < LAGUERREBX) {
            const ddscaled w = lagestimated([&](double kick) { return lagbdown(n, b, x, q, kick); }, &e2);
            if (e2 < *err) {
                u = w;
                *err = e2;
                form = CHULINEB;
            }
        }
        if (*err > LAGUERREGOOD) {
            const ddscaled s = lagseries(n, b, x, &e2);
            if (e2 < *err) {
                u = s;
                *err = e2;
                isu = false;
                form = CHULINESERIES;
            }
        }
    }
    TAVO_ROUTE(churoutes, form);
    if (m == isu) u = m ? ddsdiv(u, ratio()) : ddsmul(u, ratio());
    *v = u;
    return true;
}

// Whether a (a1b = 1 + a - b) puts U on the Laguerre line: a whole number
// from -LAGUERREMAX to 0.
bool lagwhole(ddouble a) { return a.lo == 0 && a.hi <= 0 && isint(a.hi) && -a.hi <= LAGUERREMAX; }

// U(a, b, x), x > 0, on the Laguerre line, a or 1 + a - b (a1b) a whole
// number from -LAGUERREMAX to 0, as v e^s, within a relative err: the
// polynomial of the lower degree, that of 1 + a - b through Kummer's
// relation U(a, b, x) = x^(1-b) U(1 + a - b, 2 - b, x) (A and S 13.1.29),
// s the logarithm of x^(1-b) (else 0). With both whole the shorter one is
// also the one that holds: at a whole b <= 0 (b)_n is 0 and the recurrence
// in the degree loses everything (CHU(-134, -99, 0.022335490341763374),
// x^100 U(-34, 101, x), was -4.0E181 for 1.7E-95). False, nothing done,
// elsewhere.
bool ulaguerre(double a, ddouble a1b, double b, double x, ddscaled *v, ddouble *s, double *err) {
    const bool wa = lagwhole({a, 0}), wa1b = lagwhole(a1b);
    *s = {0, 0};
    if (wa1b && (!wa || a1b.hi > a)) {
        if (!lagline(int64_t(-a1b.hi), twosum(2, -b), x, false, v, err)) return false;
        *s = ddmul(ddlog({x, 0}), twosum(1, -b));
        return true;
    }
    return wa && lagline(int64_t(-a), {b, 0}, x, false, v, err);
}

// The peak of t^a e^(-x t) (1 + t)^(b-a-1), the integrand of chuintlog in
// v = ln t: the positive root of x t^2 - (b - 1 - x) t - a = 0, a > 0.
double chulogpeak(double a, double b, double x) {
    const double p = b - 1 - x, ap = std::fabs(p);
    // sqrt(p^2 + 4 x a) without squaring p (b down to the doubles' end)
    const double q = 4 * x * a, root = ap > 1 ? ap * std::sqrt(1 + (q / ap) / ap) : std::sqrt(p * p + q);
    return p >= 0 ? (p + root) / (2 * x) : 2 * a / (root - p);
}

// U(a, b, x) for a > 0, x > 0 by the integral A and S 13.2.5,
//   U = (1/gamma(a)) int_0^inf e^(-xt) t^(a-1) (1 + t)^(b-a-1) dt,
// whose integrand is positive: nothing cancels. The substitution
// t = t0 e^v, v = (pi/2) sinh s, puts the integrand's peak t0 (the
// positive root of x t^2 - (b - 2 - x) t - (a - 1) = 0, else 1/(1 + x)) at
// s = 0; the trapezoidal rule in s (Takahasi and Mori's double-exponential
// rule) from the step 1/2, halved until two steps agree to 1e-10. Each
// term is taken relative to the integrand at t0: a v - x t0 (e^v - 1) +
// (b - a - 1) ln(1 + t0 (e^v - 1)/(1 + t0)), the logarithms of the factors'
// ratios, which no difference of large logarithms spoils. The value is
// m e^(*s): *s is 0 where the factors at t0 are in range, else their
// logarithm, so that a value beyond the doubles keeps its exponent apart.
// With logpeak, for b far below 0 (chuat): t0 the peak in v itself
// (chulogpeak), which the peak in t misses for a <= 1 (there t^(a-1) peaks
// at t = 0, while the integrand's weight lies near a/(1 - b)), v scaled by
// the peak's width 1/sqrt(k) where the log-integrand's curvature k at t0
// passes 1, and (1 + t0)^c through c ln(1 + t0), whose power of 1 + t0
// rounded lost c eps (1e-9 at c = -1e7).
double chuintlog(double a, double b, double x, double *s, bool logpeak = false) {
    double t0 = 0, w = 1;
    if (logpeak) {
        t0 = chulogpeak(a, b, x);
        // the log-integrand's curvature at v = 0, whose root is the peak's width
        const double r = t0 / (1 + t0), k = x * t0 - (b - a - 1) * r * (1 - r);
        if (k > 1) w = 1 / std::sqrt(k);
    } else {
        const double p = b - 2 - x, disc = p * p + 4 * x * (a - 1);
        if (disc >= 0) t0 = p >= 0 ? (p + std::sqrt(disc)) / (2 * x) : 2 * (a - 1) / (std::sqrt(disc) - p);
        if (!(t0 > 0) || !std::isfinite(t0)) t0 = 1 / (1 + x);
    }
    const double c = b - a - 1, r0 = t0 / (1 + t0);
    auto term = [&](double sv) {
        const double v = w * 0.5 * DDPI.hi * std::sinh(sv);
        if (v > 700) return 0.0;  // e^(-x t) is 0 there
        const double em1 = std::expm1(v);
        const double g = a * v - x * t0 * em1 + c * std::log1p(r0 * em1);
        const double e = std::exp(g) * w * 0.5 * DDPI.hi * std::cosh(sv);
        return std::isfinite(e) ? e : 0.0;
    };
    const double est = desum(term, DEFIRSTSTEP, DELASTSTEP, DEAGREE);
    // the integrand at t0, t0^a e^(-x t0) (1 + t0)^(b-a-1), over gamma(a):
    // as a product where every factor is in range, else through logarithms
    const double lead = a * std::log(t0) - x * t0 + c * std::log1p(t0) - std::lgamma(a);
    // (each factor in range: t0^a alone overflowed at U(114, 112.1, 0.156),
    // 3e83, which Kummer's transformation takes for CHU(2.85, -110.1, 0.156))
    *s = 0;
    // (each factor in range need not keep their products so: t0^a e^(-x t0)
    // (1 + t0)^c overflowed at U(75.971, 171.568, 0.59495), 1.47E235, which
    // was MAXPOS after the report; tests/specfun/data/kummergrid_ref.txt; and
    // t0^a/gamma(a) e^(-x t0) fell below the normal doubles before (1 +
    // t0)^c brought it back, so that CHU(143.08274411711187,
    // 397.35605879504305, 115.5) came out 1.84E-176 for 9.33E-177, without
    // a word; tests/specfun/data/laguerre_ref.txt, block chupeak: the
    // factors' fractions multiplied, their binary exponents summed, each
    // factor's rounding kept, where the sum of their logarithms, of some
    // hundreds, would leave 1e-13)
    if (std::fabs(lead) < 600 && a < 170 && std::fabs(a * std::log(t0)) < 600 && x * t0 < 600 &&
        std::fabs(c * std::log1p(t0)) < 600) {
        int e1, e2, e3 = 0, eg;
        const double f1 = std::frexp(std::pow(t0, a), &e1), fg = std::frexp(std::tgamma(a), &eg);
        const double f2 = std::frexp(logpeak ? std::exp(c * std::log1p(t0) - x * t0) : std::exp(-x * t0), &e2);
        const double f3 = logpeak ? 1.0 : std::frexp(std::pow(1 + t0, c), &e3);
        const double v = std::ldexp(f1 / fg * f2 * f3, e1 - eg + e2 + e3);
        if (std::isfinite(v) && v != 0) return v * est;
    }
    *s = lead;
    return est;
}

// U(a, b, x) for a > 0, x > 0 by the integral (chuintlog).
double chuint(double a, double b, double x) {
    double s;
    const double m = chuintlog(a, b, x, &s);
    if (s == 0) return m;
    // beyond the doubles the overflow report that CHU's other forms give
    // (exp's own named exp: CHU(233.253, 1704.312, 0.0380791))
    const double l = s + std::log(m);
    return l > LNMAXPOS ? besselscale(1.0, 0, l) : expTAVO(l);
}

// x^p U(a, b, x) e^ls for a > 0, x > 0: the integral's m e^s with p ln x
// (and ls) joined to s, so that neither leaves the doubles before the product; beyond them
// MAXPOS with its sign after the overflow report (besselscale).
double chuintpow(double a, double b, double x, double p, double ls = 0) {
    double s;
    const double m = chuintlog(a, b, x, &s);
    const double lp = p * std::log(x);
    // as a product where each factor is in range (the sum of the logarithms
    // of 1e2 loses their ulps: CHU(0.5, -250, 2) 1.7e-14 so)
    if (ls == 0 && std::fabs(lp) < 700 && (s == 0 || std::fabs(s + std::log(std::fabs(m))) < 700))
        return powTAVO(x, p) * (s == 0 ? m : expTAVO(s + std::log(m)));
    return besselscale(m, 0, s + lp + ls);
}

// Where |a| and |1 + a - b| both reach this and one is positive, chuat takes
// U through chulogg: from there Luke's form, the integral in doubles and the
// recurrences lose some 1e-12 to the rounding of terms of the size of the
// parameters, and more beyond (tests/specfun/data/confluentfar_ref.txt).
constexpr double CHUFARPAR = 300;
// And where a is positive and b reaches this: the integral in doubles
// loses some 1e-14 from there to the terms x t and (b - a - 1) ln(1 + t)
// that cancel about its peak, 1e-11 at b = x = 1E10, 2E-8 at 1E16.
constexpr double CHULARGEB = 1e5;
// The largest argument whose gamma function lies within the doubles is
// 171.62; U(a, b, 0) beyond it through logarithms.
constexpr double CHUGAMMAMAX = 171;
// The most steps of each recurrence, in a and in b (churecurrencescaled,
// churecurrenceb); U grows by about |a| a step, so beyond them its values
// lie far outside the doubles, and the ascending series gives 0 after "CHU:
// no convergence" there. (At 1000 the series took a from -1000 on and gave
// 0 for values beyond the doubles: CHU(-1200.5, 100.3, 3) for 6.4E3306; the
// signs from the recurrences hold to a = -3909, tests/specfun/ends_test.cpp
// KummerUBelowXEqualsB.)
constexpr double CHUSTEPSMAX = 5000;
// ... which starts from the integral at parameters of at least this: next
// to 0 the integrand's power t^(a-1) decays too slowly at t = 0 for the rule.
constexpr double CHUINTFROM = 2;
// The recurrence in a is taken below x = b too where b is at most this.
constexpr double CHURECSMALLB = 3;
// Below this x the recurrence in b starts between b = 1 and 2
// (churecurrenceb).
constexpr double CHUBFROMONE = 1;
// ... and is taken from x = b/CHURECX on, b that of the form it takes
// (from x = b/2 it lost up to 1e-5 at a = -128, b = 100.6, x = 53.7).
constexpr double CHURECX = 1;
// Below b = -CHUFARB, with 1 + a - b positive, chuat takes the integral in
// the form as given, centred in ln t (chuintlog's logpeak), and the
// recurrence in a down from it: beyond, Kummer's form, which the grid of
// -200 <= b holds to 5.2e-13, loses accuracy with -b.
constexpr double CHUFARB = 200;
// ... up to x - b of CHUFARMAX: beyond, the peak of its integrand, near
// a/(x - b), lies below the normal doubles, and CHU refuses.
constexpr double CHUFARMAX = 1e290;
// ... and takes the integral at a itself from a = CHUFARDIRECT on (below, the
// integrand's factor t^a decays too slowly at t = 0, and its peak, near
// a/(x - b), leaves the doubles), the recurrence in a from CHUINTFROM
// below; each is the closer to mpmath on its side (CHU(0.5, -250, 2) 4e-16
// and 1.4e-15, CHU(1E-8, -1000.5, 1) 2.2e-15 and 3.6e-16).
constexpr double CHUFARDIRECT = 1e-3;

// The recurrence in a of churecurrencescaled in the form (a, b) it is given,
// k steps down from the integral at a + k: U(a, b, x) x^(1-b) = f 2^e e^s,
// front the logarithm of x^(1-b) (0 outside Kummer's relation).
void churecurrencein(double a, double b, double x, int k, double front, double *f, int64_t *ex, double *sx) {
    double s1, s0;
    double up = chuintlog(a + k + 1, b, x, &s1);
    double cur = chuintlog(a + k, b, x, &s0) * std::exp(s0 - s1);
    int64_t e = 0;
    for (int j = k; j >= 1; --j) {
        const double al = a + j, down = (2 * al + x - b) * cur - al * (al - b + 1) * up;
        up = cur;
        cur = down;
        rescale(up, cur, e);
    }
    *f = cur;
    *ex = e;
    *sx = s1 + front;
}

// U(a, b, x) = f 2^e e^s for b far below 0 and a < CHUFARDIRECT (chuat): the
// integral centred in ln t (chuintlog's logpeak) at a + k + 1 and a + k, k
// the least that takes a + k to CHUINTFROM, and the recurrence in a (A and S
// 13.4.15) down to a, in the members g = U(a + j) B^(a + j), B = x + 1 - b:
// U falls by about B a step there, and the plain recurrence's coefficients,
// of the size of B and B^2, overflowed against it (CHU(-0.5, -1E16, 1E250)
// gave NaN).
void churecurrencefar(double a, double b, double x, double *f, int64_t *ex, double *sx) {
    const int k = int(std::ceil(CHUINTFROM - a));
    const double bb = x + 1 - b, lb = std::log(bb);
    double s1, s0;
    double up = chuintlog(a + k + 1, b, x, &s1, true);
    double cur = chuintlog(a + k, b, x, &s0, true) * std::exp(s0 - s1 - lb);
    int64_t e = 0;
    for (int j = k; j >= 1; --j) {
        const double al = a + j, down = (2 * al + x - b) / bb * cur - al * ((al - b + 1) / bb) / bb * up;
        up = cur;
        cur = down;
        rescale(up, cur, e);
    }
    *f = cur;
    *ex = e;
    *sx = s1 + (k + 1) * lb;
}

// The form of U(a, b, x) that the recurrences take, a < 0 and 1 + a - b < 0:
// as given, or Kummer's relation U(a, b, x) = x^(1-b) U(1 + a - b, 2 - b, x)
// (A and S 13.1.29) where its a, 1 + a - b, is the larger. a and b become
// those of the form, *k the least k that takes a + k to CHUINTFROM; the
// answer is the logarithm of x^(1-b) for Kummer's relation, else 0.
double chuform(double &a, double &b, double x, double *k) {
    const double a1b = 1 + a - b, ka = std::ceil(CHUINTFROM - a), kb = std::ceil(CHUINTFROM - a1b);
    *k = std::min(ka, kb);
    if (kb >= ka) return 0;
    const double front = (1 - b) * std::log(x);
    a = a1b;
    b = 2 - b;
    return front;
}

// U(a, b, x) for a < 0 and 1 + a - b < 0, x > 0, as f 2^e e^s: the integral
// (chuintlog) at a + k + 1 and a + k in the form chuform takes, and the
// recurrence U(a - 1) = (2a + x - b) U(a) - a (a - b + 1) U(a + 1) (A and S
// 13.4.15) down to a. U is its minimal solution as a grows, which this
// direction keeps; the members are rescaled, and besselscale gives the
// value, MAXPOS with its sign after the overflow report beyond the doubles.
// The ascending series, which took these parameters, cancels by e^x and
// more: CHU(-60.3, 2.1, 50) was -3.15E102 for -1.79E92
// (tests/e2e/specfun/largeparams.do). Answers false, taking nothing, where
// more than CHUSTEPSMAX steps would be needed or x is below b/CHURECX.
bool churecurrencescaled(double a, double b, double x, double *f, int64_t *ex, double *sx) {
    double k;
    const double front = chuform(a, b, x, &k);
    if (k > CHUSTEPSMAX) return false;
    // below x = b/CHURECX the recurrence's other solution, Gamma(b - a)
    // M(a, b, x), outgrows U as a falls (churecurrenceb takes it there)
    // (not for b of the form up to CHURECSMALLB, where it holds to 1e-13 at
    // any x: CHU(-25.875, -0.332, 1.55E-5) is b = 2.332 in Kummer's form, which
    // the recurrence in b does not reach, and the ascending series was 7e-7
    // off; tests/specfun/data/kummerrows_ref.txt, block chusmallx)
    if (CHURECX * x < std::max(b, 1.0) && b > CHURECSMALLB) return false;
    TAVO_ROUTE(churoutes, CHURECURRENCEA);
    churecurrencein(a, b, x, int(k), front, f, ex, sx);
    return true;
}

double chuat(double a, double b, double x, bool inb, ddouble lsdd);
double chuascending(double a, double b, double x, double ls);

// U(a, b, x) = f 2^e e^s for b at most x - 1: with a and 1 + a - b negative
// by the recurrence in a in this form (for b <= 1, x < 2 as well, where the
// form with fewer steps, 2 - b, lies above x; 3e-13 at a = -412.287, b =
// -1.5, x = 0.999), else by the other methods (not the recurrence in b).
void chuscaled(double a, double b, double x, double *f, int64_t *e, double *s) {
    const double ka = std::ceil(CHUINTFROM - a);
    if (a < 0 && 1 + a - b < 0 && ka <= CHUSTEPSMAX) return churecurrencein(a, b, x, int(ka), 0, f, e, s);
    *f = chuat(a, b, x, false, {0, 0});
    *e = 0;
    *s = 0;
}

// U(a, b, x) for a < 0 and 1 + a - b < 0 where x lies below the b of the
// form chuform takes: U at b - m and b - m + 1, the least m that puts
// b - m + 1 at or below x - 1, where the recurrence in a holds, and the
// recurrence x U(b + 1) = (b - 1 + x) U(b) - (b - a - 1) U(b - 1) (A and S
// 13.4.16) up to b. Its other solution, Gamma(b - a)/Gamma(b) M(a, b, x),
// grows more slowly than U as b grows past x, so this direction keeps U;
// the ascending series there cancelled or did not converge:
// CHU(-115.656, 79.218, 8.779) gave 0 for 1.086E240
// (tests/specfun/data/chubelow.txt, tests/e2e/specfun/chubelow.do). The
// members are rescaled. Answers false, taking nothing, where x is not below
// b or more than CHUSTEPSMAX steps would be needed.
bool churecurrenceb(double a, double b, double x, double *f, int64_t *ex, double *sx) {
    double k;
    const double front = chuform(a, b, x, &k);
    double m = std::ceil(b - x) + 1;
    // next to x = 0 from b - m in (1, 2] instead: below b = 1, U turns from
    // its part x^(1-b) Gamma(b - 1)/Gamma(a) to Gamma(1 - b)/Gamma(1 + a - b),
    // and the steps through there, each divided by x, grew the error of the
    // start by 1/x: CHU(-24.067, 29.097, 1.57E-5) was 3.8e-6 off
    // (tests/specfun/data/kummerrows_ref.txt, block chusmallx)
    if (x < CHUBFROMONE && std::ceil(b - 2) >= 2) m = std::ceil(b - 2);
    if (!(m >= 2) || m > CHUSTEPSMAX || k > CHUSTEPSMAX) return false;
    const double b0 = b - m;
    double f0, f1, s0, s1;
    int64_t e0, e1;
    chuscaled(a, b0, x, &f0, &e0, &s0);
    chuscaled(a, b0 + 1, x, &f1, &e1, &s1);
    if (!std::isfinite(f0) || !std::isfinite(f1) || f1 == 0) return false;
    double prev = std::ldexp(f0 * std::exp(s0 - s1), int(std::clamp<int64_t>(e0 - e1, -4000, 4000)));
    double cur = f1;
    int64_t e = e1;
    for (int j = 1; j < int(m); ++j) {
        const double bj = b0 + j, next = ((bj - 1 + x) * cur - (bj - a - 1) * prev) / x;
        prev = cur;
        cur = next;
        rescale(prev, cur, e);
    }
    TAVO_ROUTE(churoutes, CHURECURRENCEB);
    *f = cur;
    *ex = e;
    *sx = s1 + front;
    return true;
}

}  // namespace

// U(a, b, x).
// Method: 1 for a = 0; with a or 1 + a - b zero or a negative integer (down
// to -1e5) the Laguerre line (lagline: the polynomial, or x^(1-b) times the
// polynomial of Kummer's transformation where that is the shorter; Luke's
// approximation and the series would meet 0 times a pole there: U(2, 4,
// 1.5), and the recurrences two solutions that are one, CHU(-60, 100.5,
// 10) -4.4E128 for 5.9E123); with |a| and |1 + a - b| both from 300 and
// one positive, x^-a G by chulogg (see the file's head); x^-a r9chu(a, b,
// x) when max(|a|, 1) max(|1 + a - b|, 1) < 0.99 x, except with a and
// 1 + a - b negative and x below b and 2 - b (where it does not settle, the
// asymptotic series for x beyond 1e6 times that product); for b below -200
// with 1 + a - b positive the integral in the form as given and the
// recurrence in a from it (chuintlog's logpeak); else the integral chuint
// where a is positive, or by Kummer's transformation U(a, b, x) = x^(1-b)
// U(1 + a - b, 2 - b, x) (A and S 13.1.29) where 1 + a - b is; with both
// negative the recurrence
// in a from the integral (churecurrencescaled) where x is at least the b of
// the form it takes, below it the recurrence in b from there
// (churecurrenceb), and the ascending series only where these would take
// more than 5000 steps (1 + a - b close to 0, where it fails, by Kummer's
// transformation).
// The ascending series, as it came for every a, cancels where a is large
// beside x: CHU(9.11, -5, 7.86) gave 1.4e-4 for 1.4e-12, and with b an
// integer it took psi to 1e-8: CHU(3.75, 0, 1.42) was 6.5e-5 off (help
// 3e-7); tests/specfun/families_test.cpp.
// Accuracy (tests/specfun/sweep_test.cpp against mpmath, -10 <= a, b <= 10,
// 0.01 <= x <= 100): at most 1e-14 relative (6.7e-15 measured; 9.7e-13
// while Luke's approximation was taken up to 10 x), and 1e-9 where a and
// 1 + a - b are both negative (the ascending series and its gamma values
// of 1e-10; 3.7e-13 measured).
// Off the Laguerre line, next to a zero of U (a < 0) the error is relative
// to the size of the terms that cancel there; on it, relative to the value
// but at the doubles next to a zero (2.3e-13 at the double nearest the least
// zero of U(-150, 1, x): KummerGrid.LaguerreLine, block chunearzero). With
// a and 1 + a - b both negative and large the
// recurrence in a holds to 2e-14 (120 random points, -700 <= a <= -10, b or
// 2 - b up to 150 and x up to 4 times it, against mpmath at 40 digits; the
// rows of tests/e2e/specfun/largeparams.do); below x = b the recurrence in
// b holds to 1e-10 (3.9e-11 measured at x = 0.014, 6.9e-12 from x = 0.05
// on; 100 random points, -600 <= a <= -5, |b| up to 300, and the sign
// beyond the doubles to a = -4000 and |b| = 1000, against mpmath at 60 and
// 90 digits, tests/specfun/ends_test.cpp KummerUBelowXEqualsB, and
// the rows of tests/e2e/specfun/chubelow.do). The ascending series and
// Luke's approximation, which took it, cancelled by up to e^x, and at large
// |a| and b gave values far off or warned "CHU: no convergence" and gave 0.
// Errors: x < 0 warns "CHU" and gives 0. At x = 0: for b < 1 the limit
// gamma(1 - b)/gamma(1 + a - b); for b >= 1 the polynomial's value
// (-1)^n (b)_n when a = -n is a non-positive integer, else the pole: the
// warning "CHU" and MAXPOS. a and 1 + a - b both within sqrt(eps) of 0 and
// negative warn "CHU" and give 0. No convergence in 1000 terms, and a
// series whose finite part would take more than 1e6 terms (|b| beyond
// that), warn "CHU: no convergence" and give 0. By chulogg, a value within
// the doubles whose estimate (the rounding of terms of the size of the
// parameters, in double-double) passes 1e-6 warns "CHU: the value may be off
// by about ... of its size", and from 1e-2 is refused (the range warning and
// 0): from parameters of about 1e23 and 1e27, where U is finite only at a
// few doubles x. On the Laguerre line likewise by the estimate of the
// recurrences' error (none warned over the grid, nor over 20000 random
// points with degrees to 3000, |b| to 3000 and x from 1e-4 to 2e4).
// x^p f, x > 0: beyond e^700 with the exponent apart, so that a value beyond
// the doubles is MAXPOS with its sign after the overflow report (the power
// alone overflowed: CHU(-300, 1, 1E5) was MAXPOS/2.5, for 4E1499; the
// overflow table's row CHU).
// With ls, x^p f e^ls, the exponents joined.
static double powtimes(double x, double p, double f, double ls = 0) {
    const double s = p * std::log(x);
    if (ls != 0) return besselscale(f, 0, s + ls);
    return s > 700 ? besselscale(f, 0, s) : powTAVO(x, p) * f;
}

// v e^ls: v itself where ls is 0.
static double scaleby(double v, double ls) { return ls == 0 ? v : besselscale(v, 0, ls); }

namespace {

// The built-in whose value chuat is forming, which its warnings and
// refusals name, and whether it refused (gave 0 after its warning): set by
// chutimesexp for its caller (CHUDER, WHITW and WHITWDER take U through
// it), CHU otherwise; put back on the way out, an abandoned statement's
// included.
struct chuowner {
    const char *name;
    bool refused;
};
chuowner chuplain = {"CHU", false};
chuowner *chucur = &chuplain;
struct chunamed {
    chuowner own;
    chuowner *was;
    explicit chunamed(const char *name) : own{name, false}, was(chucur) { chucur = &own; }
    ~chunamed() { chucur = was; }
    chunamed(const chunamed &) = delete;
    chunamed &operator=(const chunamed &) = delete;
};
// chuat's refusals: the range warning by the owner's name, or "no
// convergence" after it, and 0.
double churefuse() {
    valwarn(chucur->name);
    chucur->refused = true;
    return 0.0;
}
double chunoconvergence() {
    warning("%s: no convergence", chucur->name);
    chucur->refused = true;
    return 0.0;
}

// e^L as U's value, L within err (chulogg's): beyond the doubles MAXPOS
// after the overflow report (besselscale's), below the least subnormal 0;
// between, refused where err reaches CHULOGROUGH, with the warning of the
// value's doubt where it passes CHULOGDOUBT.
double chufromlog(ddouble L, double err) {
    if (!std::isfinite(L.hi)) return churefuse();
    if (L.hi - err > LNMAXPOS) return besselscale(1.0, 0, 1e6);
    if (L.hi + err < LNMINSUB) return 0.0;
    if (!(err < CHULOGROUGH)) return churefuse();
    if (err > CHULOGDOUBT) warning("%s: the value may be off by about %.1e of its size", chucur->name, err);
    const long double v = expl(ddlong(L));
    return v > DBL_MAX ? besselscale(1.0, 0, 1e6) : double(v);
}

// U(a, b, x) e^s on the Laguerre line (ulaguerre) as m 2^e, |m| in [1/2, 1)
// or 0: false after the refusal where the estimate of its error reaches
// CHULOGROUGH; the warning of the value's doubt where it passes CHULOGDOUBT.
bool chuline(double a, ddouble a1b, double b, double x, ddouble s, double *m, int64_t *e) {
    ddscaled v;
    ddouble sl;
    double err;
    if (!ulaguerre(a, a1b, b, x, &v, &sl, &err)) return false;
    TAVO_ROUTE(churoutes, sl.hi == 0 ? CHULINEA : CHULINEA1B);
    if (!(err < CHULOGROUGH)) {
        churefuse();
        *m = 0;
        *e = 0;
        return true;
    }
    if (err > CHULOGDOUBT) warning("%s: the value may be off by about %.1e of its size", chucur->name, err);
    const ddscaled w = ddsexp(v, ddadd(sl, s));
    int k;
    *m = std::frexp(ddround(w.v), &k);
    *e = w.e + k;
    return true;
}

}  // namespace

bool chulaguerre(double a, double b, double x, const ddouble &ls, const char *name, double *m, int64_t *e,
                 bool *refused) {
    if (!std::isfinite(a) || !std::isfinite(b) || !(x > 0) || !std::isfinite(x)) return false;
    const chunamed named(name);
    const bool on = chuline(a, ddadd(twosum(a, -b), 1.0), b, x, ls, m, e);
    if (refused) *refused = named.own.refused;
    return on;
}

bool mlaguerre(double a, double b, double x, ddouble *m, int64_t *e, double *err) {
    ddscaled v;
    if (!lagwhole({a, 0}) || !lagline(int64_t(-a), {b, 0}, x, true, &v, err)) return false;
    *m = v.v;
    *e = v.e;
    return true;
}

double chu(double a, double b, double x) {
    // (a NaN passed every bound of the recurrences and the series as false)
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(x) || !std::isfinite(1 + a - b)) valerr("CHU");
    return chuat(a, b, x, true, {0, 0});
}

double chutimesexp(double a, double b, double x, const ddouble &ls, const char *name, bool *refused) {
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(x) || !std::isfinite(1 + a - b)) valerr(name);
    const chunamed named(name);
    const double v = chuat(a, b, x, true, ls);
    if (refused) *refused = named.own.refused;
    return v;
}

namespace {

// chu times e^ls, with the recurrence in b where inb (its starting values
// are taken without it). Its phases in order: the edges (x = 0, a = 0, the
// polynomials), the limit next to 0, Luke's approximation, the integral
// (with Kummer's relation), the recurrences in a and in b, and the
// ascending series (chuascending).
double chuat(double a, double b, double x, bool inb, ddouble lsdd) {
    const double eps = MACHEPS, ls = ddround(lsdd);
    if (x < 0) {
        return churefuse();
    }
    // 1 + a - b rounded once: from |a| 2^53 on 1 + a drops the 1, and
    // CHU(-1E16, -1E16, 1) was taken as the polynomial of degree 0, 1 for a
    // value beyond the doubles (CHU(-1E16, -1E16, 0) 0 after GAMMA's warning)
    const ddouble a1bdd = ddadd(twosum(a, -b), 1.0);
    const double a1b = a1bdd.hi;
    if (x == 0) {
        TAVO_ROUTE(churoutes, CHUATZERO);
        // Gamma(1 - b) beyond the doubles: the ratio through the
        // logarithms, so that a finite value is found (CHU(10, -200, 0),
        // 7.45E-24, was 0 after GAMMA's warning) and one beyond the doubles
        // is MAXPOS after the overflow report (CHU(-200.5, -200, 0) was
        // 1.01E308 after GAMMA's warning)
        if (b < 1 && 1 - b > CHUGAMMAMAX) {
            if (a1b <= 0 && isint(a1b)) return 0.0;  // 1/Gamma at its pole
            double lg, sg;
            algams(a1b, &lg, &sg);
            return besselscale(sg, 0, loggamma(1 - b) - lg);
        }
        if (b < 1) return gammaTAVO(1 - b) * gamr(a1b);
        if (a <= 0 && isint(a)) return (std::fmod(a, 2.0) == 0 ? 1 : -1) * poch(b, -a);
        valwarn(chucur->name);
        return MAXPOS;
    }
    if (a == 0) TAVO_ROUTE(churoutes, CHUAZERO);
    if (a == 0) return scaleby(1.0, ls);
    // a or 1 + a - b a whole number: the Laguerre line (ulaguerre), where
    // the polynomial's terms cancel (CHU(-30, 30, 40) was 80 times its value)
    // and the recurrences in a and in b meet two solutions that are one
    // (CHU(-60, 100.5, 10) was -4.4E128 for 5.9E123, CHU(-157, 192.45,
    // 14.39), -2.27E375, +MAXPOS)
    {
        double m;
        int64_t e;
        if (chuline(a, a1bdd, b, x, lsdd, &m, &e)) return besselscale(m, e, 0);
    }
    // a and 1 + a - b both large, one positive: by its integral through
    // chulogg (U(a, b, x) = x^-a G), where the forms below
    // lose U to the rounding of their terms of the size of the parameters
    // (CHU(1001000.5, 2000001, 1205.07) was 3 per cent off,
    // CHUDER(100001000.5, 200000001, 12129.86) 8.7 times the value) or give
    // 0 or finite values for values beyond the doubles (CHU(-2899.5, -5999,
    // 1), 3.57E10584, was 0 without a word; tests/e2e/specfun/whitwfar.do);
    // and a positive beside a large b (CHULARGEB)
    if ((std::min(std::fabs(a), std::fabs(a1b)) >= CHUFARPAR && (a > 0 || a1b > 0)) || (a > 0 && b >= CHULARGEB)) {
        TAVO_ROUTE(churoutes, CHULARGEPARAMS);
        double err;
        const ddouble minusa = {-a, 0.0};
        const ddouble l = a > 0 ? chulogg({a, 0.0}, ddneg(a1bdd), x, minusa, 0, &err)
                                : chulogg(a1bdd, minusa, x, minusa, 0, &err);
        return chufromlog(ddadd(l, ls), err);
    }
    if (b != 1) {
        // next to 0 the limit Gamma(1 - b)/Gamma(1 + a - b) holds to the
        // rounding for b < 1, its next term of the order of x^(1-b) (0 < b <
        // 1) or of x ln x (A and S 13.5.10-12), and for b > 1 x^(1-b) times
        // that of Kummer's relation, Gamma(b - 1)/Gamma(a): Kummer's form
        // below is x^(1-b) times a U beyond the doubles, and CHU(-1.5, -1,
        // 1E-300) was 0 for 0.564; the integral misses the peak near 1/x,
        // and CHU(2, 2, 1E-300) was 1.25E283 for 1E300 (the overflow test's
        // finite values)
        const bool low = b < 1;
        const double ak = low ? a : a1b, bk = low ? b : 2 - b;
        const double g = gamr(1 + ak - bk), l = -std::log(x);
        if (g != 0 && -std::min(1 - bk, 1.0) * l + std::log((1 + std::fabs(ak)) * (1 + l)) < -40) {
            TAVO_ROUTE(churoutes, CHUNEARZERO);
            const double limit = gammaTAVO(1 - bk) * g;
            return low ? scaleby(limit, ls) : powtimes(x, 1 - b, limit, ls);
        }
    }
    // (not with a and 1 + a - b negative below x = b, where the recurrence in
    // b holds and Luke's approximation does not: CHU(-0.182, 39.77, 4.937)
    // gave -1.08E16 for -7.70E18)
    const bool belowb = a < 0 && a1b < 0 && x < std::max(b, 2 - b);
    const double pab = std::max(std::fabs(a), 1.0) * std::max(std::fabs(a1b), 1.0);
    if (pab < CHULUKE * x && !belowb) {
        double luke;
        if (r9chu(a, b, x, &luke)) {
            TAVO_ROUTE(churoutes, CHULUKEFORM);
            return powtimes(x, -a, luke, ls);
        }
        // Luke's numerator and denominator leave the doubles from x about
        // 1e150 beside small parameters (CHU(0.5, 0.3, 1E200) warned "r9chu"
        // and gave 0 for 1E-100): the asymptotic series, whose terms fall
        // a thousandfold each there
        if (pab <= CHUASYMX * x) {
            TAVO_ROUTE(churoutes, CHUASYMPTOTIC);
            return powtimes(x, -a, chuasymptotic(a, a1b, x), ls);
        }
    }
    // b far below 0 (1 + a - b large): the integral in the form as given,
    // its rule centred on the peak in ln t, from a = CHUFARDIRECT, and the
    // recurrence in a down from it below, where -a is at most 1 + a - b;
    // beyond x - b = CHUFARMAX refused (it gave 0 without a word). Kummer's form,
    // which took these, has the parameter 1 + a - b, where its integrand's
    // peak in ln t is 1/sqrt(1 + a - b) wide and its logarithms of the order
    // of 1 + a - b cancel: it lost 1e-12 from b = -300, 1e-10 from -1E4,
    // and from -1E6 the rule missed the peak: CHU(1, -1E6, 1) was 1.00045E-6
    // for 9.99998E-7, CHU(1, -1E7, 1) 94 per cent off, without a word
    // (tests/specfun/data/chufar_ref.txt). Where -a passes 1 + a - b the
    // recurrence loses U to its other solution (tried from b = -100 on, it
    // gave CHU(-130.976, -139.582, 6.40674) as -4.7E246 for 4.58E237), and
    // Kummer's form, whose 1 + a - b is then the smaller, holds. (U of the
    // a below -4998 that the recurrence leaves to Kummer's form lies far
    // beyond the doubles: MAXPOS after the report.)
    if (b < -CHUFARB && a1b > 0 && (a > 0 || (-a <= a1b && std::ceil(CHUINTFROM - a) <= CHUSTEPSMAX))) {
        // (the integrand's peak, near a/(x - b), below the normal doubles)
        if (x - b > CHUFARMAX) {
            return churefuse();
        }
        double m, sx;
        int64_t e = 0;
        if (a >= CHUFARDIRECT) {
            TAVO_ROUTE(churoutes, CHUFARINT);
            m = chuintlog(a, b, x, &sx, true);
        } else {
            TAVO_ROUTE(churoutes, CHUFARREC);
            churecurrencefar(a, b, x, &m, &e, &sx);
        }
        return besselscale(m, e, sx + ls);
    }
    // the integral where a or 1 + a - b is positive (Kummer's transformation
    // for the second)
    // With both a and 1 + a - b positive, the form whose integrand's factor
    // (1 + t)^c has the smaller |c| (c = b - a - 1, or -a for Kummer's): a
    // large -c draws the integrand into a spike at t = 0 that the rule's
    // peak does not find (CHU(0.5, -250, 2) gave 4.9e-4 for 0.0629;
    // tests/specfun/ends_test.cpp, KummerUOfLargeParameters).
    // x^(1-b) and the integral as m e^s, the two exponents joined: the
    // integral alone overflowed where x^(1-b) brings it back
    // (CHU(-56.21, -194.81, 0.0527) is 7.2E124, x^195.81 times 1.4E375, and
    // gave 9.4E57 after an overflow report; tests/complex/kummerreal_test.cpp)
    if (a > 0 || a1b > 0 || std::fabs(a1b) < std::sqrt(eps))
        TAVO_ROUTE(churoutes, a > 0 && a1b > 0 && std::fabs(a1b) > a ? CHUINTKUMMER
                              : a > 0                                       ? CHUINTA
                              : a1b > 0                                     ? CHUINTA1B
                                                                            : CHUKUMMERNEAR0);
    if (a > 0 && a1b > 0 && std::fabs(a1b) > a) return chuintpow(a1b, 2 - b, x, 1 - b, ls);
    if (a > 0) return ls == 0 ? chuint(a, b, x) : chuintpow(a, b, x, 0, ls);
    if (a1b > 0) return chuintpow(a1b, 2 - b, x, 1 - b, ls);
    if (std::fabs(a1b) < std::sqrt(eps)) {
        if (std::fabs(a) < std::sqrt(eps)) {
            return churefuse();
        }
        return ls == 0 ? powTAVO(x, 1 - b) * chuat(a1b, 2 - b, x, inb, {0, 0})
                       : chuat(a1b, 2 - b, x, inb, {ls + (1 - b) * std::log(x), 0});
    }
    double f, s;
    int64_t e;
    if (churecurrencescaled(a, b, x, &f, &e, &s) || (inb && churecurrenceb(a, b, x, &f, &e, &s)))
        return besselscale(f, e, s + ls);

    TAVO_ROUTE(churoutes, CHUASCENDING);
    return chuascending(a, b, x, ls);
}

// chuat's last phase: U(a, b, x) e^ls by the ascending series of the
// logarithmic case (A and S 13.1.6, SLATEC's CHU), where neither the
// integral nor the recurrences take the point.
double chuascending(double a, double b, double x, double ls) {
    const double eps = MACHEPS;
    // first its finite part, of |round(b)| terms (as
    // many as b has: CHU(-0.5, 1E9, 1) ran for minutes, deaf to signals)
    double aintb = b < 0 ? std::trunc(b - 0.5) : std::trunc(b + 0.5);
    if (std::fabs(aintb) > CHUFINITEMAX) {
        return chunoconvergence();
    }
    double beta = b - aintb;
    int n = int(aintb);
    double alnx = logTAVO(x), xtoeps = expTAVO(-beta * alnx);
    double sum = 0;
    if (n < 1) {
        double t = 1;
        sum = 1;
        for (int i = 1; i <= -n; ++i) {
            double xi1 = i - 1;
            t *= (a + xi1) * x / ((b + xi1) * (xi1 + 1));
            sum += t;
        }
        sum *= poch(1 + a - b, -a);
    } else if (n >= 2) {
        double t = 1;
        sum = 1;
        for (int i = 1; i <= n - 2; ++i) {
            t *= (a - b + i) * x / ((1 - b + i) * i);
            sum += t;
        }
        sum *= gammaTAVO(b - 1) * gamr(a) * ourintpow(x, 1 - n) * xtoeps;
    }

    // then the infinite part
    double istrt = n < 1 ? 1 - n : 0;
    double xi = istrt;
    double factor = (n % 2 == 0 ? 1 : -1) * gamr(1 + a - b) * ourintpow(x, int64_t(istrt));
    if (beta != 0) factor *= ddround(dddiv(ddmul(DDPI, beta), sinpi(beta)));
    double pochai = poch(a, xi), gamri1 = gamr(xi + 1), gamrni = gamr(aintb + xi);
    double b0 = factor * poch(a, xi - beta) * gamrni * gamr(xi + 1 - beta);

    if (std::fabs(xtoeps - 1) > 0.5) {
        double a0 = factor * pochai * gamr(b + xi) * gamri1 / beta;
        b0 = xtoeps * b0 / beta;
        double u = sum + a0 - b0;
        for (int i = 1; i <= CHUITMAX; ++i) {
            xi = istrt + i;
            double xi1 = istrt + i - 1;
            a0 = (a + xi1) * a0 * x / ((b + xi1) * xi);
            b0 = (a + xi1 - beta) * b0 * x / ((aintb + xi1) * (xi - beta));
            double t = a0 - b0;
            u += t;
            if (std::fabs(t) < eps * std::fabs(u)) return scaleby(u, ls);
        }
        return chunoconvergence();
    }

    // x^-beta is close to 1: the differences through poch1 and exprel
    double pch1ai = poch1(a + xi, -beta), pch1i = poch1(xi + 1 - beta, beta);
    double c0 = factor * pochai * gamrni * gamri1 * (-poch1(b + xi, -beta) + pch1ai - pch1i + beta * pch1ai * pch1i);
    // (1 - x^-beta)/beta
    double xeps1 = alnx * exprel(-beta * alnx);
    double u = sum + c0 + xeps1 * b0;
    double xn = n;
    for (int i = 1; i <= CHUITMAX; ++i) {
        xi = istrt + i;
        double xi1 = istrt + i - 1;
        b0 = (a + xi1 - beta) * b0 * x / ((xn + xi1) * (xi - beta));
        c0 = (a + xi1) * c0 * x / ((b + xi1) * xi) -
             ((a - 1) * (xn + 2 * xi - 1) + xi * (xi - beta)) * b0 / (xi * (b + xi1) * (a + xi1 - beta));
        double t = c0 + xeps1 * b0;
        u += t;
        if (std::fabs(t) < eps * std::fabs(u)) return scaleby(u, ls);
    }
    return chunoconvergence();
}

// The series of weber's Kummer functions stop within this many terms.
constexpr int PCFTERMS = 3000;

// 1/gamma(x) to full precision, 0 at the poles.
double rgammafull(double x) { return x <= 0 && isint(x) ? 0.0 : 1 / std::tgamma(x); }

// e^(-y/2) M(al, be, y) for y >= 0 by Kummer's series in double-double,
// with the factor taken into its first term, so that neither overflows for
// y up to 1400. Its terms alternate for k < -al and then cancel up to 1e5
// times the value (a = -20 of Weber's equation); in double-double, each ratio
// of terms formed exactly from al + k and y, nothing of it shows. With it
// the even and odd solutions of Weber's equation y'' = (x^2/4 + a) y that
// are 1 and 0, and 0 and 1 with their derivatives at 0 (A and S 19.2.1-4):
//   u1(a, x) = e^(-x^2/4) M(a/2 + 1/4, 1/2, x^2/2),
//   u2(a, x) = x e^(-x^2/4) M(a/2 + 3/4, 3/2, x^2/2).
ddouble mscaled(double al, double be, double x) {
    const ddouble y = ddmul(twoprod(x, x), 0.5);
    ddouble t = {std::exp(-0.5 * y.hi), 0.0};
    t = ddmul(t, 1.0 - 0.5 * y.lo);
    ddouble s = t;
    for (int k = 0; k < PCFTERMS && t.hi != 0.0; ++k) {
        // (al + k) y/((be + k)(k + 1))
        const ddouble r = dddiv(ddmul(twosum(al, k), y), (be + k) * (k + 1.0));
        t = ddmul(t, r);
        s = ddadd(s, t);
        if (k > -al && std::fabs(r.hi) < 1 && std::fabs(t.hi) < 1e-17 * std::fabs(s.hi)) break;
    }
    return s;
}

// U(a, 0) and U'(a, 0) = sqrt(pi)/(2^(a/2+1/4) gamma(3/4 + a/2)) and
// -sqrt(pi)/(2^(a/2-1/4) gamma(1/4 + a/2)) (A and S 19.3.1-2).
double pcfu0(double a) { return std::sqrt(DDPI.hi) * std::exp2(-0.5 * a - 0.25) * rgammafull(0.75 + 0.5 * a); }
double pcfud0(double a) { return -std::sqrt(DDPI.hi) * std::exp2(0.25 - 0.5 * a) * rgammafull(0.25 + 0.5 * a); }

// c1 u1(a, x) + c2 u2(a, x), rounded from double-double.
double evenodd(double a, double x, double c1, double c2) {
    const ddouble e = ddmul(mscaled(0.5 * a + 0.25, 0.5, x), c1);
    const ddouble o = ddmul(ddmul(mscaled(0.5 * a + 0.75, 1.5, x), x), c2);
    return ddround(ddadd(e, o));
}

// U(a, x) = D_(-a-1/2)(x): U(a, 0) at 0; for x > 0 beyond the turning point
// x^2 = -4a by U (A and S 19.12.3: the recessive solution, without the
// cancellation that u1 and u2 would meet there), before it by
// U(a, 0) u1 + U'(a, 0) u2 (there U oscillates and is no smaller than its
// parts, and U would take its ascending series, which cancels for a and
// 1 + a - b negative); for x < 0 by U(a, -x) = 2 U(a, 0) u1(a, x) - U(a, x),
// the even part doubled.
double pcfu(double a, double x) {
    const double u0 = pcfu0(a);
    if (x == 0) return u0;
    if (x > 0 && x * x < -4 * a) return evenodd(a, x, u0, pcfud0(a));
    if (x > 0) return std::exp2(-0.25 - 0.5 * a) * std::exp(-0.25 * x * x) * chu(0.5 * a + 0.25, 0.5, 0.5 * x * x);
    return ddround(ddadd(ddmul(mscaled(0.5 * a + 0.25, 0.5, x), 2 * u0), -pcfu(a, -x)));
}

// V(a, x) for x >= 0 as V(a, 0) u1(a, x) + V'(a, 0) u2(a, x), with
// (19.3.2, 19.3.4) V(a, 0) = 2^(a/2+1/4) sin(pi (3/4 - a/2))/gamma(3/4 - a/2)
// and V'(a, 0) = 2^(a/2+3/4) sin(pi (1/4 - a/2))/gamma(1/4 - a/2); for
// x < 0 by V(a, -x) = sin(pi a) V(a, x) + cos(pi a) U(a, x)/gamma(1/2 - a)
// (19.4.2-3 with the reflection of gamma(1/2 + a)): V(a, -x) is recessive
// for integer a, where the even and odd parts would cancel.
double pcfv(double a, double x) {
    if (x < 0) return sinpi(a) * pcfv(a, -x) + sinpi(a + 0.5) * rgammafull(0.5 - a) * pcfu(a, -x);
    const double v0 = std::exp2(0.5 * a + 0.25) * sinpi(0.75 - 0.5 * a) * rgammafull(0.75 - 0.5 * a);
    if (x == 0) return v0;
    const double v1 = std::exp2(0.5 * a + 0.75) * sinpi(0.25 - 0.5 * a) * rgammafull(0.25 - 0.5 * a);
    return evenodd(a, x, v0, v1);
}

// U'(a, x) = x U(a, x)/2 - U(a - 1, x) (A and S 19.6.1).
double pcfud(double a, double x) { return 0.5 * x * pcfu(a, x) - pcfu(a - 1, x); }

}  // namespace

// The parabolic cylinder functions by code (see the declaration).
// Method: U(a, z) and V(a, z) as pcfu and pcfv, D_nu(z) = U(-nu - 1/2, z),
// the derivatives by the recurrences A and S 19.6.1-2. Three forms that the
// routine came with were unsound and are replaced: D_nu(z) =
// 2^(nu/2) e^(-z^2/4) U(-nu/2, 1/2, z^2/2) holds for z > 0 only (it is even
// in z; D_nu(-z) is not), so that a negative z took the value at -z;
// V(a, z) from U(a, -z) inherited that and came out recessive where V
// grows; code -276 took U'(1/2 - nu, 0) whatever z was and D_nu(0) took
// U(1/2 - nu, 0), where D_nu = U(-nu - 1/2, .): -276 is D_nu'(z) here.
// Accuracy (tests/specfun/sweep_test.cpp against mpmath, |z| <= 30,
// |nu| <= 20): at most 2e-13 relative for each of the six (1e-13
// measured); exact zeros (V(-2.5, 0)) exactly.
// Errors: none of its own; U's warnings where U meets them.
double weber(double z, double nu, int16_t code) {
    switch (code) {
        case -275: return pcfu(-nu - 0.5, z);
        case -276: return pcfud(-nu - 0.5, z);
        case -277: return pcfu(nu, z);
        case -278: return pcfud(nu, z);
        case -279: return pcfv(nu, z);
        // V'(a, x) = V(a + 1, x) - x V(a, x)/2 (A and S 19.6.2)
        case -280: return pcfv(nu + 1, z) - 0.5 * z * pcfv(nu, z);
        default: return 0.0;
    }
}

}  // namespace tavo
