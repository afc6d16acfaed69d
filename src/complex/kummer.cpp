// Kummer's function M(a, b, z) and Tricomi's function U(a, b, z) of complex
// parameters and argument, and their derivatives in z.
//
// Methods (Abramowitz and Stegun, chapter 13): M by its power series for
// |z| <= 20 (and for any z when a is a non-positive integer, where it ends),
// by Kummer's transformation M(a, b, z) = e^z M(b - a, b, -z) for Re z < 0,
// and by the asymptotic expansion 13.5.1 beyond |z| = 20, with the factor
// e^(i pi a) for Im z >= 0 and e^(-i pi a) below, unless its smallest terms
// leave a larger error than the rounding of the series; a non-positive integral b
// with the default limit gives the regularised limit M/Gamma(b) (13.3.7),
// its factors (a + k) z/(k + 1) one product with the exponent apart; below
// Re z = -700, where e^z of Kummer's transformation underflows, the
// expansion at z itself.
// Where Re a <= -2 (after Kummer's transformation) and Re b > 0, the
// recurrence in a (13.4.1) down from Re a in (-1, 0], where its error
// estimate is the smaller: the series and the expansion cancel by tens of
// orders where -a is large beside |z| (tests/complex/ends_test.cpp,
// KummerMOfLargeParameters: the estimate bounds the error; CHM warns where
// it exceeds 1e-6).
// U: 1 for a = 0; for real a, b and z > 0 the real function (pochchu.cpp);
// a or 1 + a - b a non-positive integer by the terminating polynomial
// (-1)^n (b)_n M(-n, b, z) (with Kummer's relation U(a, b, z) =
// z^(1-b) U(1 + a - b, 2 - b, z) for the second); the asymptotic expansion
// 13.5.2 beyond |z| = 8 where its smallest term is below the rounding;
// otherwise the integral 13.2.5 along a ray from 0 (uintegral) at the
// parameter a + k, or 1 + a - b + k with Kummer's relation, whose real part
// reaches 2, and the recurrence 13.4.15 down to a. Poles of Gamma that only
// make a term vanish are taken through the reciprocal gamma function
// (M(2, 2, 25) = e^25, U(1.5, 2.5, 3) = 3^-1.5). The convergent forms
// through two M (13.1.3) or the logarithmic series (13.1.6), which U took
// below |z| = 8 and wherever the expansion stopped short, cancel about
// e^|z| |z|^(2 Re a - Re b) units, and the expansion stopped at its first
// term where the terms grow before they fall: U(2.40 - 3.65i, 1.70,
// 17.1 + 4.94i) gave (-1.23e-3, -1.0e-3) for (-2.61e-4, -5.44e-4), and of
// 1800 random points with |a|, |b| <= 4 and |z| <= 40, 68 were more than
// 1e-4 off (tests/complex/families_test.cpp).
//
// Accuracy (mpmath hyp1f1 and hyperu at 30 digits, tests/complex/data,
// parameters with |a|, |b| <= 4): M within 2e-8 of |M| (the worst near
// |z| = 20 off the real axis, where the series cancels; the expansion is
// taken beyond only while its smallest term is below the series' rounding);
// U within 1e-11 of |U| for a real b and 2e-11 for a complex one, 0.1 <=
// |z| <= 40 and |arg z| <= 0.97 pi (tests/complex/sweep_test.cpp, blocks
// cchu and cchucb: 6.1e-12 and 1.6e-11 measured, where the recurrence in a
// takes several steps). Larger parameters lose accuracy in M; cchm's
// estimate of the error its sums leave (err) says where, and BESSJ and
// BESSI of complex rows leave M there (cbessel.cpp).
//
// Real a, b, z: M in double-double with its exponent apart (mrealforms:
// for a whole a <= 0 and x > 0 the Laguerre line, pochchu.cpp's mlaguerre,
// where the series' terms cancel and the recurrence in b fails; else the
// series, Kummer's transformation, the recurrence in b down from where
// the series holds; beyond the series' reach, |x| past 4e8 and b/4, the
// integral over (0, 1) for 0 < a < b, else refused), within 5.3e-14 over
// 200 random points, -200 <= a, b <= 200, -100 <= x <= 300, and the rows
// that failed in doubles within 2e-14 (tests/complex/kummerreal_test.cpp,
// RowsThatFailedInDoubles and SweepAndItsErrorEstimate); by region over
// |x| up to 1000 (tests/complex/kummergrid_test.cpp) 2.5e-13 for b < 0,
// 3.9e-14 for x < 0 < a - b, 2.5e-16 elsewhere; WHITM through it 2e-12.
// On the Laguerre line, a from -200 to -1 (KummerGrid.LaguerreLine against
// the terminating sums): M, M' and WHITM (its factor joined in
// double-double) within 2.2e-16, WHITMDER 4.2e-14 (from two M that
// cancel), M of x < 0 by the forms above 1.5e-16; CHM(-150, 1, 900) was
// -7.26E189 for 8.32E166.
// Complex: where the series and the expansion
// leave more error than 1e-13, the series in double-double of M and of
// Kummer's transformation (mseriescdd) and the recurrence in b
// (mrecurrenceb), each where its error bound is the smallest. The
// expansion's bound (masymsum) counts the omitted terms near its smallest,
// the rounding of every term and of the exponentials and gamma functions.
// Measured (tests/complex/chmgrid_test.cpp, the table of mkchmgrid.py):
// over 300 random points with |Re a|, |Re b| <= 30, |Im a|, |Im b| <= 5,
// |z| up to 85, none warned and the worst 4.1e-12 (13 were off by more
// than 1e-6 before the double-double series, one by 4.3e-6 without the
// warning); with |Re a|, |Re b| <= 150 and |z| up to 300, 4 off by more
// than 1e-6, each warned, 5 warned, 3 of them refused (CHM, CHMDER, WHITM
// and WHITMDER refuse an estimate of 1e-2, complex/builtins.cpp; each was
// off by more than 1e-3), the worst unwarned 3.8e-11. U next to
// z = 0 (|z| <= 0.5, b not within 0.01 of an integer) by the convergent
// form through two M (usmallz; tests/e2e/complex/smallz.do).
//
// U of large parameters (the larger of |a| and |1 + a - b| beyond 20),
// by region: next to z = 0 (|z| at most a quarter of |b| and of |2 - b|)
// the form through two M with the gamma functions through their
// logarithms and the exponent apart (usmallzscaled), taken at once where
// |z| is at most a tenth of the parameters and its estimate holds; else
// the expansion where its terms neither stop short nor cancel
// (UASYMCANCEL), or the integral, whose estimate is the cancellation of
// its terms and its distance from its other form (Kummer's relation, a
// different recurrence in a; ubyintegralchecked); between the form next
// to 0 and the integral the smaller estimate, no less than their distance
// where they disagree beyond both (ubetter). cchuest and Wwhitest give the
// estimate, which CHU and WHITW warn past 1e-6; at 1e-2 they refuse (the
// built-in's range warning and 0). Before, the recurrence in a from the
// integral lost U silently: CHU(-30.3, 25.6, -0.5 + 0.2i) was 1.8E6 times
// its value, CHU(-56.26 + 2.6i, 47.82, -0.4223 - 0.0971i) 1.5E21. Measured
// over random points (tests/complex/chugrid_test.cpp, the table of
// mkchugrid.py), the worst error of a value without a warning: |a|, |1 +
// a - b| <= 20 and |z| <= 0.5: 8.5e-14, <= 8: 4.2e-11, beyond: 1.2e-13;
// larger parameters, |z| below them 3.7e-8 (6 of 164 warned, 16
// refused), beyond them 1.8e-13; W on it 2.4e-14, 1.5e-14, 1.7e-13,
// 6.6e-11 (3 of 83 warned, 10 refused), 1.2e-11.
//
// Whittaker's functions and their derivatives are single formulas over M and U
// (A and S 13.1.32, 13.1.33, 13.4.32, 13.4.33) with their accuracy. Real W
// on the Laguerre line (a or 1 + a - b a whole number) is the real U's
// polynomial with e^(-z/2) z^(1/2 + mu) joined to its exponent in
// double-double, the exponent apart: within the value's rounding, and W'
// from it within 2e-14 (the two W cancelling by up to 50;
// KummerGrid.LaguerreLine), where U clamped at MAXPOS before the factor
// made WHITW(180.5, 20, 0.001), 3.04E265, 5.7E246 after an overflow report.
// Where
// |a| or |1 + a - b| of W's U passes WSCALEDFROM, W = e^(-z/2) z^(1/2 + mu) U
// is formed with its exponent apart, U by the expansion or by the integral
// and the recurrence in a (never the real U's ascending series, which
// fails there): within 3.5e-14 of mpmath's whitw at the rows of
// tests/e2e/specfun/edgesbeyond.do (WHITW(50, 1.2, 20) was 76 times its
// value, WHITW(0, 40, 1E-3) 97 per cent low after a false overflow); for
// real parameters and z > 0 with a or 1 + a - b positive, in place of that
// integral, the real U (1.7e-13 over the band a in (0, 5], 20 <= b <= 200,
// z below 0.7 b, where that integral refused one point in six;
// tests/complex/kummergrid_test.cpp, block whitwband). Real W (and W') of
// |mu| from 300, with 1/2 + |mu| - kappa positive, by chulogg
// (pochchu.cpp), ln W = -z/2 + kappa ln z + ln G(1/2 + |mu| - kappa, |mu| +
// kappa - 1/2, z), its terms of the size of mu in double-double; W' from
// the two logarithms: against the integral in mpmath (KummerGrid.LargeMu)
// 2.6e-15 up to |mu| 1e13, 4.6e-13 up to 1e20, 2.3e-8 beyond (warned from
// about 1e23, refused from about 1e27, where W is finite only at a few
// doubles z); below |mu| 300 chulogg tells a W beyond the doubles, so that
// W' reports its overflow once.
//
// Errors: a pole of Gamma that a value needs ("CGAMMA", from cgamma); b = 0
// in CHMDER ("CHMDER"); U at z = 0 with Re b >= 1 ("CHU"). Warnings: "C1F1"
// when the series of M meets b + k = 0 or runs to 1000 terms; "CHU" (and
// 0) for U of a polynomial of degree beyond 1000 or a recurrence in a of
// more than 1000 steps, whose values lie far outside the doubles (these and
// the refusals of the estimate by the name of the built-in: CHUDER, WHITW,
// WHITWDER; a derivative whose U or either W is refused is refused whole,
// with one warning, tests/e2e/complex/chuder.do); "CHM" (and
// 0) for the regularised M of more than 1E7 factors, and a rising factorial
// of more than 1E7 factors abandons ("CPOCH"). A value beyond the doubles
// is MAXPOS with each part's sign after the overflow report where the
// product or e^z is carried apart (tests/complex/overflow_test.cpp).
#include "complex/kummer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <complex>
#include <initializer_list>

#include "complex/cbsslj.h"
#include "complex/celem.h"
#include "complex/cgamma.h"
#include "complex/cmplx.h"
#include "core/exitsig.h"
#include "core/output.h"
#include "specfun/pochchu.h"
#include "specfun/sfcommon.h"
#include "specfun/gamma.h"

namespace tavo {

namespace {

constexpr double INTTOL = 1e-7;       // a parameter this near an integer is one; |z| below it is 0
constexpr double RELTOL = 1e-15;      // every sum stops after a term below RELTOL |sum|
constexpr int16_t MTERMS = 1000;      // the default term limit of the series of M
constexpr double MSERIES = 20;        // M by its power series up to this |z| ...
constexpr double MNEVERASYM = 8;      // ... and never by its expansion below this one
constexpr int16_t UTERMS = 100;       // every sum of U
constexpr double UASYM = 8;           // U by its asymptotic expansion beyond this |z| where ...
constexpr double UASYMTOL = 2.3e-16;  // ... its smallest term is below this, else by its integral
constexpr double UASYMCANCEL = 1e-13;  // ... and the rounding of its largest below this
// The highest degree of U's polynomial and the most steps of its recurrence
// in a: U grows about as n! with the degree n and by about |a| a step, and
// beyond these its values lie far outside the doubles. There U is refused:
// with a, b and z -1e9 the polynomial's 1e9 terms (each a product of up to
// 32767 factors) ran for minutes, deaf to the signals.
constexpr double USTEPSMAX = 1000;
// Whittaker's W takes U with its exponent apart when |a| or |1 + a - b| of
// U passes this (Wwhit).
constexpr double WSCALEDFROM = 30;
constexpr double PI = 3.141592653589793;
// The most factors of a rising factorial, and of the product that gives
// M/Gamma(b) at a non-positive integral b: beyond them CPOCH is refused and
// CHM warns and gives 0 (a product of 1E9 factors would run for seconds).
constexpr double POCHMAX = 1e7;

// The nearest integer to p when p lies within INTTOL of one that is <= 0.
bool nonposint(cmplx p, double *n = nullptr) {
    if (std::fabs(p.im) >= INTTOL) return false;
    const double m = std::round(p.re);
    if (m > 0 || std::fabs(m - p.re) >= INTTOL) return false;
    if (n) *n = m;
    return true;
}

// |z|^2, for the stopping tests of the sums (no square root per term).
inline double norm2(cmplx z) { return z.re * z.re + z.im * z.im; }
// The product of the sums' inner loops, inline (cmult's rounding, each
// product by itself).
inline cmplx mul(cmplx z, cmplx w) {
    const double rr = z.re * w.re, ii = z.im * w.im, ri = z.re * w.im, ir = z.im * w.re;
    return cmplx(rr - ii, ri + ir);
}

// (p + k)(q + k)/(k + 1) v, or with divide (p + k)/((q + k)(k + 1)) v: the
// ratio of consecutive terms of the sums.
inline cmplx termratio(cmplx p, cmplx q, int k, cmplx v, bool divide) {
    const cmplx pk = rcadd(k, p), qk = rcadd(k, q);
    cmplx r;
    if (divide) {
        const double d = 1 / (norm2(qk) * (k + 1));
        r = cmplx((pk.re * qk.re + pk.im * qk.im) * d, (pk.im * qk.re - pk.re * qk.im) * d);
    } else {
        r = rcmult(1.0 / (k + 1), mul(pk, qk));
    }
    return mul(r, v);
}

// Sum from 1 of (p)_k (q)_k / k! v^k, at most limit terms after the first: it
// stops after a term below RELTOL |sum|, and before a term whose modulus is
// not below the previous one (an asymptotic series is best cut at its
// smallest term). *smallest gets the last term's modulus relative to the sum,
// *cancel the rounding of the largest term relative to it.
cmplx asymsum(cmplx p, cmplx q, cmplx v, int limit, double *smallest = nullptr, double *cancel = nullptr) {
    cmplx sum = one, term = one;
    double prev = 1e60, last = 1, big = 1;
    for (int k = 0; k < limit; ++k) {
        const cmplx next = mul(term, termratio(p, q, k, v, false));
        const double t = norm2(next);
        if (t >= prev) break;
        term = next;
        sum = cadd(sum, term);
        last = t;
        big = std::max(big, t);
        if (t < RELTOL * RELTOL * norm2(sum)) break;
        prev = t;
    }
    if (smallest) *smallest = std::sqrt(last / norm2(sum));
    if (cancel) *cancel = 2.3e-16 * std::sqrt(big / norm2(sum));
    return sum;
}

// Below this of the sum the rounding of the series' terms is its largest
// term's; from it on, the sum stands too near what the rounding of all the
// terms leaves to measure itself by.
constexpr double MSERIESLOST = 1e-2;

// The rounding of a sum relative to it: big the squared modulus of its
// largest term, asum the sum of the terms' moduli, s2 the sum's squared
// modulus. The largest term's 1e-16 while the terms' sum, asum 1e-16, is
// below MSERIESLOST of the sum; from there on asum 1e-16 relative to the
// value, which lies within that of the computed sum: e/(1 - e), and at least
// 1 from e = 1/2, where the sum may be rounding alone. (Measured by the
// computed sum alone the estimate stopped near 1 however far the terms
// exceeded the value: M(-143.87 - 4.24i, -50.82 + 4.71i, 96.78 + 68.2i),
// whose terms reach 1E30 times it, read 0.34 and was 1E14 times off.)
double sumrounding(double big, double asum, double s2) {
    const double s = std::sqrt(s2), e = 1e-16 * asum / s;
    if (e < MSERIESLOST) return 1e-16 * std::sqrt(big / s2);
    return e < 0.5 ? e / (1 - e) : std::max(e, 1.0);
}

// The power series of M, at most limit terms after the leading 1. warn: the
// "C1F1" warning when the limit 1000 runs out. *err gets the rounding of the
// sum relative to it (sumrounding),
// or 1 when it did not converge, stopped before a term with b + k near 0, or
// grew beyond the squares' range.
cmplx mseries(cmplx a, cmplx b, cmplx z, int limit, bool warn, double *err = nullptr) {
    cmplx sum = one, term = one;
    double big = 1, asum = 1;
    for (int k = 0; k < limit; ++k) {
        const cmplx bk = rcadd(k, b);
        if (bk.re == 0 && bk.im == 0) {
            valwarn("C1F1");
            if (err) *err = 1;
            return sum;
        }
        term = mul(term, termratio(a, b, k, z, true));
        sum = cadd(sum, term);
        const double t = norm2(term), s2 = norm2(sum);
        if (t > big) big = t;
        asum += std::sqrt(t);
        if (t <= RELTOL * RELTOL * s2) {
            // a later b + k near 0 would make the terms leap again: the sum
            // is not to be trusted while one lies ahead (M(-37.2, -74.4,
            // 61 - 45i) stopped where a + k passed 0, before the leap at
            // k = 74), nor where the squares of the moduli overflowed
            // (big / s2 then reads 0: M(-28.6 - 13.5i, -57.3 - 26.9i,
            // 342 - 30i))
            if (err) *err = b.re + k + 1 < 0 || !std::isfinite(s2) ? 1 : sumrounding(big, asum, s2);
            return sum;
        }
    }
    if (warn && limit == MTERMS) warning("C1F1");
    if (err) *err = 1;
    return sum;
}

}  // namespace

namespace {

// Real parameters and argument: M in double-double, with a binary exponent
// apart, and an error bound from the sums themselves.
//
// The series of M cancels where its terms alternate (a < 0 or b < 0 for a
// while) or where x < 0; the complex forms above, in doubles, lost every
// digit there and beyond |z| = 20 took the expansion whatever the
// parameters: CHM(1, 175, 21) gave 2.04E87 for 1.136, CHM(200, 200, 21) 0
// for e^21, CHM(-15.94, -165.11, 70.05) -MAXPOS for 1.31E14. In
// double-double (each ratio of terms formed from exact sums a + k, b + k)
// the series keeps 1e-16 of the value while its largest term is within 1e16
// of it; the other form, Kummer's e^x M(b - a, b, -x), where that one
// cancels less; and where a is large and negative beside x both cancel
// (by 1e60 at M(-150.5, 20, 300)) and the recurrence in a, run in
// double-double from the series at a + n in (-1, 0], loses what a
// perturbation of its start grows by, at most about 1e17 over the rows
// of tests/complex/kummerreal_test.cpp (the recurrence in doubles, as the
// complex form runs it, gave CHM(-150.5, 20, 300) as -1.07E94 for 1.87E36).

// The most terms of the double-double series (the series needs about |x|
// and |b| of them).
constexpr int MREALTERMS = 200000;
// Stop after a term below this of the sum (2^-108).
constexpr double MREALTOL = 3.1e-33;
// The double-double unit: the relative rounding of each ratio of terms.
constexpr double DDEPS = 0x1p-104;

// A real value m 2^e e^s with its relative error err: the result of each
// real form.
struct mreal {
    ddouble m;
    int64_t e;
    double s;
    double err;
    bool integral = false;  // from mintegral
    bool line = false;      // from mlaguerre (s 0)
    bool far = false;       // beyond the series' reach, the integral not serving
};

// M(p, q, y) by its power series in double-double, p and q double-doubles
// (b - a of Kummer's transformation and b + n of the recurrence in b
// exactly). err: the rounding of the terms, sum |t_k| (k + 3) DDEPS over
// |sum|, 1 where q + k = 0 or the series did not end within MREALTERMS
// terms.
mreal mseriesdd(ddouble p, ddouble q, double y) {
    ddouble t = {1, 0}, s = {1, 0};
    double asum = 2;
    int64_t e = 0;
    const double pastpoles = std::max({-p.hi, -q.hi, 0.0}) + 1;
    for (int k = 0; k < MREALTERMS; ++k) {
        if ((k & 4095) == 4095) tavopollflags();
        const ddouble qk = ddadd(q, double(k));
        if (qk.hi == 0) return {s, e, 0, 1};
        // ((p + k)/(q + k)) y/(k + 1): (q + k)(k + 1) overflowed for q near
        // MAXPOS (CHM(2, MAXPOS, 2) was 0 after a 0/0 report for 1)
        const ddouble r = dddiv(ddmul(dddiv(ddadd(p, double(k)), qk), y), double(k + 1));
        t = ddmul(t, r);
        s = ddadd(s, t);
        asum += std::fabs(t.hi) * (k + 3);
        // (a sum of exactly 0, M(-1, 2, 2), gets the terms' rounding)
        if (t.hi == 0) return {s, e, 0, asum * DDEPS / (s.hi == 0 ? 1 : std::fabs(s.hi))};
        if (asum > 0x1p600) {
            t = ddldexp(t, -600);
            s = ddldexp(s, -600);
            asum = std::ldexp(asum, -600);
            e += 600;
        }
        if (k + 1 > pastpoles && std::fabs(r.hi) < 0.5 && std::fabs(t.hi) < MREALTOL * std::fabs(s.hi))
            return {s, e, 0, asum * DDEPS / (s.hi == 0 ? 1 : std::fabs(s.hi))};
    }
    return {s, e, 0, 1};
}

// Where a < 0 is large beside x, the series at b + n, n = |a| x/MRECBDIV - b,
// holds (its largest term about e^(2 MRECBDIV) times the sum).
constexpr double MRECBDIV = 10;

// M(a, b, x), a < 0, x > 0, by the recurrence in b (A and S 13.4.2)
// c (c - 1) M(c - 1) = c (c - 1 + x) M(c) - x (c - a) M(c + 1) down from
// c = b + n, where the series holds, in double-double: M is its minimal
// solution as c grows, so that this direction keeps it (the recurrence in a
// loses it: an error of the start of M(-150.5, 20, 300) grows by 3E30 down
// from a = -0.5). It is run twice, once from M(b + n) (1 + 2^-30), to
// measure the growth of an error of the start; err is that growth times
// the start's error and each step's rounding relative to the cancelling
// terms of the step.
mreal mrecurrenceb(double a, double b, double x) {
    const double n = std::ceil(std::max(0.0, -a * x / MRECBDIV - b)) + 2;
    if (!(n <= MREALTERMS)) return {{0, 0}, 0, 0, 1};
    const ddouble b0 = twosum(b, n);
    const mreal m0 = mseriesdd({a, 0}, b0, x), m1 = mseriesdd({a, 0}, ddadd(b0, 1.0), x);
    if (m0.err >= 1 || m1.err >= 1) return {{0, 0}, 0, 0, 1};
    constexpr double DELTA = 0x1p-30;
    ddouble u = m0.m, up = m1.m;
    up = ddldexp(up, int(m1.e - m0.e));
    ddouble v = ddmul(u, 1 + DELTA), vp = up;
    int64_t e = m0.e;
    double steps = 0;
    for (int64_t k = 0; k < int64_t(n); ++k) {
        if ((k & 4095) == 4095) tavopollflags();
        const ddouble c = twosum(b, n - double(k)), cc1 = ddmul(c, ddadd(c, -1.0));
        if (cc1.hi == 0) return {{0, 0}, 0, 0, 1};
        const ddouble f = ddmul(c, ddadd(ddadd(c, -1.0), x)), g = ddmul(ddadd(c, -a), x);
        const ddouble t1 = ddmul(f, u), t2 = ddmul(g, up);
        const ddouble du = dddiv(ddadd(t1, ddneg(t2)), cc1);
        const ddouble dv = dddiv(ddadd(ddmul(f, v), ddneg(ddmul(g, vp))), cc1);
        const double num = std::fabs(ddround(ddadd(t1, ddneg(t2))));
        steps += num > 0 ? (std::fabs(t1.hi) + std::fabs(t2.hi)) / num : 1e30;
        up = u;
        u = du;
        vp = v;
        v = dv;
        const double big = std::max({std::fabs(u.hi), std::fabs(up.hi), std::fabs(v.hi), std::fabs(vp.hi)});
        if (!std::isfinite(big)) return {{0, 0}, 0, 0, 1};
        if (big > 0x1p500 || (big < 0x1p-500 && big > 0)) {
            const int sh = big > 0x1p500 ? -500 : 500;
            u = ddldexp(u, sh);
            up = ddldexp(up, sh);
            v = ddldexp(v, sh);
            vp = ddldexp(vp, sh);
            e -= sh;
        }
    }
    if (u.hi == 0) return {u, e, 0, 1};
    const double growth = std::fabs(ddround(ddadd(v, ddneg(u)))) / (DELTA * std::fabs(u.hi));
    return {u, e, 0, std::max(growth, 1.0) * (std::max(m0.err, m1.err) + 4 * DDEPS * steps)};
}

// A complex double-double: each part a double-double.
struct cdd {
    ddouble re, im;
};

// M(p, q, z) of complex parameters (double-doubles: b - a of Kummer's
// transformation exactly) by its power series in double-double, as
// mseriesdd: a series that cancels by up to about 1e16 keeps 1e-16 of its
// value, where the series in doubles, which the complex forms take, keeps
// only 1e-16 of its largest term (CHM(137.7, -137.9, -11.8 + 18.4i), by
// Kummer's transformation a series whose terms reach 1e11 times the sum,
// was 2e-5 off). The sum m 2^e (the exponent apart), err the rounding of
// the terms, sum |t_k| (k + 3) 8 DDEPS over |sum| (each complex product and
// quotient leaves a few DDEPS), 1 where q + k = 0 or the series did not end
// within MCDDTERMS terms.
constexpr int MCDDTERMS = 20000;
struct mcdd {
    cmplx m;
    int64_t e;
    double err;
};
mcdd mseriescdd(cdd p, cdd q, cmplx z) {
    ddouble tr = {1, 0}, ti = {0, 0}, sr = {1, 0}, si = {0, 0};
    double asum = 3;
    int64_t e = 0;
    const double pastpoles = std::max({-p.re.hi, -q.re.hi, 0.0}) + 1;
    auto fail = [] { return mcdd{czero, 0, 1}; };
    for (int k = 0; k < MCDDTERMS; ++k) {
        if ((k & 4095) == 4095) tavopollflags();
        const ddouble pr = ddadd(p.re, double(k)), qr = ddadd(q.re, double(k));
        const ddouble nq = ddadd(ddmul(qr, qr), ddmul(q.im, q.im));
        if (nq.hi == 0) return fail();
        // (p + k) z conj(q + k) / (|q + k|^2 (k + 1))
        const ddouble nr = ddadd(ddmul(pr, z.re), ddneg(ddmul(p.im, z.im)));
        const ddouble ni = ddadd(ddmul(pr, z.im), ddmul(p.im, z.re));
        const ddouble d = ddmul(nq, double(k + 1));
        const ddouble rr = dddiv(ddadd(ddmul(nr, qr), ddmul(ni, q.im)), d);
        const ddouble ri = dddiv(ddadd(ddmul(ni, qr), ddneg(ddmul(nr, q.im))), d);
        const ddouble ur = ddadd(ddmul(tr, rr), ddneg(ddmul(ti, ri)));
        const ddouble ui = ddadd(ddmul(tr, ri), ddmul(ti, rr));
        tr = ur;
        ti = ui;
        sr = ddadd(sr, tr);
        si = ddadd(si, ti);
        const double tm = std::hypot(tr.hi, ti.hi), sm = std::hypot(sr.hi, si.hi);
        asum += tm * (k + 3);
        if (!std::isfinite(asum)) return fail();
        if (asum > 0x1p600) {
            tr = ddldexp(tr, -600);
            ti = ddldexp(ti, -600);
            sr = ddldexp(sr, -600);
            si = ddldexp(si, -600);
            asum = std::ldexp(asum, -600);
            e += 600;
        }
        if (tm == 0 || (k + 1 > pastpoles && std::hypot(rr.hi, ri.hi) < 0.5 && tm < MREALTOL * sm)) {
            const double m = std::hypot(sr.hi, si.hi);
            return {cmplx(ddround(sr), ddround(si)), e, m > 0 ? 8 * asum * DDEPS / m : 1};
        }
    }
    return fail();
}

// From this |x| on (x not small beside b) the series would need more than
// MREALTERMS terms: (MREALTERMS/10)^2.
constexpr double MREALFAR = 4e8;

// Below this |y| the differences log1p(y) - y/(1 + y) and -log1p(-y) - y
// are summed from their series (the formulas cancel).
constexpr double MINTSERIES = 0.1;

// The least a and b - a of the integral: its tails fall as e^(a d) and
// e^(-(b - a) d) and reach 1e-16 of it at |d| about 37/a, which the rule
// meets by s of about 20 (with a = 1E-300 it gave CHM(1E-300, 1E10, 1E10)
// as 0.0195 for 1).
constexpr double MINTMINPAR = 1e-6;

// log1p(y) - y/(1 + y) = sum_k>=2 (-1)^k (k - 1)/k y^k: about -y^2/2 off
// the peak, where b times it is of size 1 while b is 1e300.
double log1pminus(double y) {
    if (std::fabs(y) >= MINTSERIES) return std::log1p(y) - y / (1 + y);
    double s = 0, p = y;
    for (int k = 2; k <= 18; ++k) {
        p *= -y;
        s += (k - 1.0) / k * p;
    }
    return -s;
}

// -log1p(-t) - t = t^2/2 + t^3/3 + ...
double minuslog1pminus(double t) {
    if (std::fabs(t) >= MINTSERIES) return -std::log1p(-t) - t;
    double s = 0, p = t;
    for (int k = 2; k <= 18; ++k) {
        p *= t;
        s += p / k;
    }
    return s;
}

// M(a, b, x) for 0 < a < b and b or |x| beyond the series' reach, by the
// integral (A and S 13.2.1)
//   M = Gamma(b)/(Gamma(a) Gamma(b - a)) int_0^1 e^(xt) t^(a-1) (1 - t)^(b-a-1) dt,
// whose integrand is positive. With t = 1/(1 + e^-u) it is e^g(u), g = x t
// + a ln t + (b - a) ln(1 - t), peaked at t0, the root in (0, 1) of
// x t^2 + (b - x) t - a = 0; u = u0 + w (pi/2) sinh s, w the peak's width,
// and the trapezoidal rule in s (desum). g - g(u0) is formed from y =
// t0 (e^d - 1) with the root's identity x t0 (1 - t0) = b t0 - a, so that
// no difference of terms of size b is taken (x t0 and b ln(1 - t0) are each
// 1E150 at M(1, 1E300, 1E300), about 1.25E150; the series needs about b
// terms, and the complex forms gave 1 there without a warning). The
// factors go to the exponent s of the answer; err is the rounding of the
// logarithms that make it.
mreal mintegral(double a, double b, double x) {
    // the discriminant (x - b)^2 + 4 a x scaled by the larger of |x| and b
    // (its square overflowed at M(1, 1E300, -1E300), about 1/2)
    const double c = b - a, p = x - b, m = std::max(std::fabs(x), b), pm = p / m;
    const double disc = pm * pm + 4 * a * (x / m) / m;
    if (!(a >= MINTMINPAR) || !(c >= MINTMINPAR) || !(disc >= 0) || x == 0) return {{0, 0}, 0, 0, 1};
    const double sq = m * std::sqrt(disc);
    // t0 and 1 - t0, each from the form of the root that does not cancel
    const double t0 = p >= 0 ? (p + sq) / (2 * x) : 2 * a / (sq - p);
    const double s0 = x + b >= 0 ? 2 * c / ((x + b) + sq) : ((x + b) - sq) / (2 * x);
    if (!(t0 > 0) || !(s0 > 0)) return {{0, 0}, 0, 0, 1};
    const double g2 = std::fabs(t0 * s0 * (x * (s0 - t0) - b));
    const double w = std::min(1.0, 1 / std::sqrt(std::max(g2, 1e-300)));
    const double hp = 0.5 * DDPI.hi;
    // (the tails fall as e^(a d) and e^(-(b - a) d), slowly for a small a
    // or b - a: cut at |d| = 1400 they lost 8e-7 of M(0.01, 1E10, -1E10);
    // beyond d = 700, where e^d leaves the doubles, y through its logarithm)
    auto term = [&](double sv) {
        const double d = w * hp * std::sinh(sv);
        if (!std::isfinite(d)) return 0.0;
        double g;
        if (d > 700) {
            const double ed = std::exp(-d), ly = std::log(t0) + d + std::log1p(-ed), yinv = std::exp(-ly);
            g = -b * (ly + std::log1p(yinv) - 1 / (1 + yinv)) - a / (ed / (1 - ed) + t0) + a * d;
        } else {
            const double em1 = std::expm1(d), y = t0 * em1;
            g = -b * log1pminus(y) - a * em1 / (1 + y) + a * d;
        }
        const double e = std::exp(g) * w * hp * std::cosh(sv);
        return std::isfinite(e) ? e : 0.0;
    };
    const double sum = desum(term, 0.5, 1.0 / 1024, 1e-10);
    // ln(Gamma(b)/Gamma(b - a)): Stirling's form through ln(1 + a/c) where
    // c is large beside a, else the log-gamma functions
    double lr, lrerr;
    if (c >= 10 && a <= 0.5 * c) {
        const double t1 = (c - 0.5) * std::log1p(a / c), t2 = a * std::log(b);
        lr = t1 + t2 - a + r9lgmc(b) - r9lgmc(c);
        lrerr = MACHEPS * (std::fabs(t1) + std::fabs(t2) + a);
    } else {
        const double l1 = std::lgamma(b), l2 = std::lgamma(c);
        lr = l1 - l2;
        lrerr = MACHEPS * (std::fabs(l1) + std::fabs(l2));
    }
    const double la = std::lgamma(a);
    // g(u0): x t0 + (b - a) ln(1 - t0) as (x - b + a) t0 - (b - a) h(t0)
    // for t0 < 1/2, h = -ln(1 - t) - t; else with ln s0 itself
    double g0, g0err;
    if (t0 < 0.5) {
        const double u1 = (p + a) * t0, u2 = c * minuslog1pminus(t0), u3 = a * std::log(t0);
        g0 = u1 - u2 + u3;
        g0err = MACHEPS * (std::fabs(u1) + std::fabs(u2) + std::fabs(u3));
    } else {
        const double u1 = x * t0, u2 = a * std::log1p(-s0), u3 = c * std::log(s0);
        g0 = u1 + u2 + u3;
        g0err = MACHEPS * (std::fabs(u1) + std::fabs(u2) + std::fabs(u3));
    }
    const double s = lr - la + g0;
    const double serr = lrerr + g0err + MACHEPS * std::fabs(la);
    if (!(sum > 0) || !std::isfinite(s)) return {{0, 0}, 0, 0, 1};
    // beyond the doubles however the exponent is rounded: MAXPOS after the
    // overflow report (or 0) is the answer
    const double ls = s + std::log(sum);
    const double err = ls - serr > 720 || ls + serr < -760 ? 1e-14 : serr + 1e-14;
    return {{sum, 0}, 0, s, err, true};
}

// M(a, b, x) of real a, b, x (b no non-positive integer): the series, that
// of Kummer's transformation, and (a or b - a below -1 on the side where the
// argument is positive) the recurrence in a; the one with the smallest
// error bound.
mreal mrealforms(double a, double b, double x) {
    // the terms of both series hover about (a)_k/k! until b + k passes |x|
    // and fall as e^(-k^2/2b) from x = b on: beyond MREALTERMS they cannot
    // end (each took a tenth of a second to learn so), and the integral
    // alone is tried
    // (not a polynomial: CHM(-3, 1E10, 1E10) is -4E-20)
    const bool polynomial = a <= 0 && a == std::trunc(a) && -a < MREALTERMS;
    // a whole and x > 0: the Laguerre line (pochchu.cpp), where the terms of
    // both series cancel and the recurrence in b meets two solutions that
    // are one (CHM(-150, 1, 900) was -7.26E189 for 8.32E166)
    if (polynomial && x > 0) {
        mreal r = {{0, 0}, 0, 0, 1};
        r.line = mlaguerre(a, b, x, &r.m, &r.e, &r.err);
        if (r.line) return r;
    }
    if (std::fabs(x) > MREALFAR && std::fabs(x) > 0.25 * b && !polynomial) {
        mreal r = a > 0 && b > a ? mintegral(a, b, x) : mreal{{0, 0}, 0, 0, 1};
        if (!r.integral) r.far = true;
        return r;
    }
    mreal best = mseriesdd({a, 0}, {b, 0}, x);
    if (best.err <= 1e-16) return best;
    mreal k = mseriesdd(twosum(b, -a), {b, 0}, -x);
    k.s = x;
    if (k.err < best.err) best = k;
    if (best.err <= 1e-15) return best;
    // the recurrence in b where the argument is positive: for M(a, b, x)
    // itself where x > 0, for Kummer's M(b - a, b, -x) where x < 0
    const double p = x > 0 ? a : b - a;
    if (p < 0) {
        mreal r = mrecurrenceb(p, b, std::fabs(x));
        if (x < 0) r.s = x;
        if (r.err < best.err) best = r;
    }
    // the integral where 0 < a < b, for the largest b and x
    if (best.err > 1e-15 && a > 0 && b > a) {
        const mreal r = mintegral(a, b, x);
        if (r.err < best.err) best = r;
    }
    return best;
}

}  // namespace

namespace {

// The product of the factors f(k), k = 0 .. n - 1, carried with a binary
// exponent apart (cunscale gives its value: MAXPOS with each part's sign
// after the overflow report, or 0 after the underflow report), the flags
// polled; n is at most POCHMAX.
template <typename F>
cscaled scaledproduct(int64_t n, F f) {
    cmplx p = one, q = one;
    int64_t e = 0;
    for (int64_t k = 0; k < n; ++k) {
        if (k % 4096 == 4095) tavopollflags();
        p = cmult(p, f(k));
        cscaledrescale(&p, &q, &e);
    }
    return cscaledof(p, e);
}

}  // namespace

cmplx cpochhammer(cmplx z, int64_t n) {
    if (n == 0) return one;
    if (n < 0) return z;
    if (double(n) > POCHMAX) valerr("CPOCH");
    return cunscale(scaledproduct(n, [z](int64_t k) { return rcadd(double(k), z); }));
}

cmplx cpoch(cmplx z, double x) {
    const double n = std::trunc(x);
    if (!(n <= POCHMAX)) valerr("CPOCH");
    return cpochhammer(z, n < 0 ? -1 : int64_t(n));
}

cmplx cgammarows(cmplx z) {
    // the last four arguments and values: the rows of one call mostly share
    // their parameters (a memo of values, not state that changes a result)
    static cmplx arg[4] = {cmplx(NAN, 0), cmplx(NAN, 0), cmplx(NAN, 0), cmplx(NAN, 0)}, val[4];
    static int next = 0;
    for (int k = 0; k < 4; ++k)
        if (ceq(arg[k], z)) return val[k];
    const cmplx v = cgamma(z);
    arg[next] = z;
    val[next] = v;
    next = (next + 1) % 4;
    return v;
}

cmplx crgamma(cmplx z) {
    if (z.re < INTTOL) {
        const double n = std::trunc(z.re - 0.5);
        if (cabsv(cmplx(z.re - n, z.im)) < INTTOL) return czero;
    }
    return cdiv(one, cgammarows(z));
}

namespace {

// masym's exponentials by themselves within this of 0, else with the
// exponent apart (they leave the doubles beyond 709).
constexpr double MASYMEXP = 700;

// Sum from 0 of (p)_k (q)_k / k! v^k, cut before the term whose modulus is
// not below the previous one, as asymsum, at most limit terms after the
// first. *trunc bounds what the cut leaves, relative to the sum: the moduli
// of the first omitted term and of those after it while they stay below
// twice the smallest (where the terms keep one sign past their smallest,
// the remainder is some sqrt(k) times it, k its index: 5.8 times at
// M(-12.95, -14.69, 46.64 + 3.78i), and more for large parameters, where
// the terms pass their smallest slowly).
// *round: the rounding of the terms, each ratio leaving a few units, sum
// |t_k| (k + 3) 2.2e-16 over |sum| (the terms may rise by orders before
// they fall).
cmplx masymsum(cmplx p, cmplx q, cmplx v, int limit, double *trunc, double *round) {
    cmplx sum = one, term = one;
    double prev = HUGE_VAL, small = 1, asum = 3;
    bool ended = false;
    int k = 0;
    for (; k < limit; ++k) {
        const cmplx next = mul(term, termratio(p, q, k, v, false));
        const double t = cabsv(next);
        if (!(t < prev)) break;
        term = next;
        sum = cadd(sum, term);
        asum += t * (k + 4);
        small = t;
        prev = t;
        if (t < RELTOL * cabsv(sum)) {
            ended = true;
            break;
        }
    }
    double tail = small;
    if (!ended) {
        double omitted = 0;
        cmplx t = term;
        for (int j = k; j < k + 10 * MTERMS; ++j) {
            t = mul(t, termratio(p, q, j, v, false));
            const double m = cabsv(t);
            // (the first always: where the terms grow from the start it
            // is the least the cut may leave)
            if (j > k && (!(m <= 2 * small) || m == 0)) break;
            omitted += m;
        }
        tail = std::max(small, omitted);
    }
    const double m = cabsv(sum);
    *trunc = m > 0 ? tail / m : 1;
    *round = m > 0 ? 2.2e-16 * asum / m : 1;
    return sum;
}

// M by the expansion 13.5.1, with the factor e^(sigma i pi a), sigma = +1 on
// and above the real axis (the positive imaginary axis needs it: J of a real
// argument); *err bounds what the cut of its sums leaves relative to the
// value (masymsum), *cancel the rounding: that of each sum's terms, and of
// each term's exponential and gamma functions (about their arguments' size
// in units), relative to the value where the two terms cancel.
cmplx masym(cmplx a, cmplx b, cmplx z, int limit, double *err, double *cancel) {
    double tr1, tr2, ro1, ro2;
    const cmplx s1 = masymsum(csub(b, a), rcadd(1, cneg(a)), cdiv(one, z), limit, &tr1, &ro1);
    const cmplx s2 = masymsum(a, rcadd(1, csub(a, b)), cdiv(mone, z), limit, &tr2, &ro2);
    // e^z z^(a-b) and e^(sigma i pi a) z^-a each as one exponential; b - a = a
    // (J and I) needs one gamma function
    const double sigma = z.im >= 0 ? 1 : -1;
    const cmplx lz = clog(z), ba = csub(b, a);
    const cmplx e1 = cadd(z, cmult(csub(a, b), lz)), e2 = csub(cmult(plusi, rcmult(sigma * PI, a)), cmult(a, lz));
    // the rounding of a gamma function of p, about the size of its logarithm
    auto glost = [](cmplx p) {
        const double r = cabsv(p);
        return 4e-16 * (1 + r * (1 + std::log1p(r)));
    };
    const double lost1 = 4e-16 * (1 + cabsv(e1)) + glost(a), lost2 = 4e-16 * (1 + cabsv(e2)) + glost(ba);
    // each term as e^x f, x its exponent (the gamma functions joined to it,
    // or factors of the sum)
    cmplx x1 = czero, x2 = czero, f1 = s1, f2 = s2;
    const bool has1 = !nonposint(a), has2 = !nonposint(ba);
    // Gamma(b), 1/Gamma(a) and 1/Gamma(b - a) join the exponents where a
    // factor alone would leave the doubles: e^z z^(a-b) overflowed for
    // M(2.5, -119.4 - 2.9i, 133 - 20i), whose Gamma(b) is 1E-197
    // (tests/e2e/complex/mlarge.do), 1/Gamma(b - a) for M(59.42 - 4.6i,
    // -141.34 - 5.98i, 7.678 + 9.95i), whose Gamma(b) is 1E-245, and for
    // large -a Gamma(a) underflows (M(-300.3, 5, 40) divided by 0). A pole
    // of Gamma(a) or Gamma(b - a) makes its term 0.
    const bool joined =
        !nonposint(b) && (e1.re > 600 || e2.re > 600 || std::max({cabsv(a), cabsv(b), cabsv(ba)}) >= 160);
    if (joined) {
        const cmplx lb = clngam(b);
        if (has1) x1 = cadd(csub(e1, clngam(a)), lb);
        if (has2) x2 = cadd(csub(e2, clngam(ba)), lb);
    } else if (cabsv(a) < 160 && cabsv(ba) < 160) {
        const cmplx ra = crgamma(a), rba = ceq(ba, a) ? ra : crgamma(ba);
        x1 = e1;
        x2 = e2;
        f1 = cmult(s1, ra);
        f2 = cmult(s2, rba);
    } else {
        if (has1) x1 = csub(e1, clngam(a));
        if (has2) x2 = csub(e2, clngam(ba));
    }
    // (the second branch keeps both terms: a pole of Gamma is a 0 of ra)
    const bool both = !joined && cabsv(a) < 160 && cabsv(ba) < 160;
    const bool in1 = has1 || both, in2 = has2 || both;
    const double top = std::max(in1 ? x1.re : -HUGE_VAL, in2 ? x2.re : -HUGE_VAL);
    const double low = std::min(in1 ? x1.re : HUGE_VAL, in2 ? x2.re : HUGE_VAL);
    if (!(top > MASYMEXP || low < -MASYMEXP)) {
        const cmplx t1 = in1 ? cmult(cexpTAVO(x1), f1) : czero, t2 = in2 ? cmult(cexpTAVO(x2), f2) : czero;
        const cmplx sum = cadd(t1, t2);
        const double m = cabsv(sum), m1 = cabsv(t1), m2 = cabsv(t2);
        *err = (m1 * tr1 + m2 * tr2) / (m > 0 ? m : 1);
        *cancel = (m1 * (ro1 + lost1) + m2 * (ro2 + lost2)) / (m > 0 ? m : 1e-300) + glost(b);
        return joined ? sum : cmult(cgammarows(b), sum);
    }
    // Where an exponential would leave the doubles, the terms and their sum
    // with the exponent apart, so that only the value reports: a term that
    // vanishes beside the other underflowed with a report
    // (CHU(113.94 - 1.92i, -146.11 - 3.37i, 4.884 - 15.26i), 2.1E-265 +
    // 5.4E-265i, took it through M's expansion; tests/e2e/complex/kummerscale.do)
    const cscaled nil = cscaledof(czero, 0);
    const cscaled t1 = in1 ? cscaledmul(cscaledexp(x1), cscaledof(f1, 0)) : nil;
    const cscaled t2 = in2 ? cscaledmul(cscaledexp(x2), cscaledof(f2, 0)) : nil;
    cscaled sum = cscaledadd(t1, t2);
    const double m = cabsv(sum.m);
    // the terms' moduli relative to the sum's, through the exponents
    auto rel = [&](const cscaled &t) {
        return cabsv(t.m) / m * std::ldexp(1.0, int(std::clamp<int64_t>(t.e - sum.e, -2000, 2000)));
    };
    *err = m > 0 ? rel(t1) * tr1 + rel(t2) * tr2 : 1;
    *cancel = m > 0 ? rel(t1) * (ro1 + lost1) + rel(t2) * (ro2 + lost2) + glost(b) : 1;
    // a sum with no digit right is no value: unscaled, one beyond the
    // doubles reported an overflow before CHM refused it (CHM(180.35 -
    // 3.13i, -177.88 + 3.97i, -639.2 + 87.37i), whose Kummer's
    // transformation is about 2E297, read beyond the doubles here)
    if (!(*err + *cancel < 1)) return czero;
    if (!joined) sum = cscaledmul(cscaledof(cgammarows(b), 0), sum);
    return cunscale(sum);
}

}  // namespace

namespace {

// M by the recurrence in a where Re a is at most MRECFROM, through at most
// MRECMAX steps.
constexpr double MRECFROM = -2, MRECMAX = 100000;
// Below this Re z, e^z underflows and M is taken by its expansion at z itself.
constexpr double EXPFLOOR = -700;
// Below this |z|, W_kappa,mu is taken with Re mu <= 0.
constexpr double WNEARZERO = 1e-8;
cmplx mforms(cmplx a, cmplx b, cmplx z, int limit, bool deflimit, double *err);
cmplx mrecurrence(cmplx a, cmplx b, cmplx z, double *err);

}  // namespace

// Refuses ("NAME: argument out of range") a parameter or argument that is
// not finite, the derived ones (b = 1 + 2 mu of Whittaker's functions, b - a
// of Kummer's transformation) among them: a NaN order made every bound of
// the recurrence in a false, and WHITM(1, MAXPOS, 1000), whose b = 1 + 2 mu
// overflows, recursed through cchm and mrecurrence until the stack ran out
// (tests/e2e/complex/nonfinite.do).
static void needfinite(const char *name, std::initializer_list<cmplx> vs) {
    for (const cmplx &v : vs)
        if (!std::isfinite(v.re) || !std::isfinite(v.im)) valerr(name);
}

namespace {
cmplx cchmforms(cmplx a, cmplx b, cmplx z, int16_t limit, double *err);
cscaled mrecurrenceb(cmplx a, cmplx b, cmplx z, double *err);
// An error bound of the real forms below which the complex ones are not tried
// (of the integral, whose bound counts the rounding of logarithms of some
// hundreds, MINTGOOD).
constexpr double MREALGOOD = 1e-13, MINTGOOD = 1e-10;
// An estimate of real arguments from which no form holds.
constexpr double MREFUSE = 0.5;
// Beyond the series' reach, the complex forms' expansion is taken from this
// times (1 + |a| + |b|)^2 of |x| on.
constexpr double MFARX = 100;

// The built-in whose value is being formed: the name a refusal of M or U
// reports under, that of the outermost entry that named itself (CHMDER's M,
// WHITWDER's two W), and whether a refusal was made (a value built on two
// is refused whole, with one warning). Set by the entries through
// kummerscope; where none is, M's refusals say CHM and U's CHU.
struct kummerowner {
    const char *name;
    bool refused;
};
thread_local kummerowner *kowner = nullptr;
struct kummerscope {
    kummerowner own;
    explicit kummerscope(const char *name) : own{name, false} {
        if (!kowner) kowner = &own;
    }
    ~kummerscope() {
        if (kowner == &own) kowner = nullptr;
    }
    kummerscope(const kummerscope &) = delete;
    kummerscope &operator=(const kummerscope &) = delete;
};
const char *refusedas(const char *name) { return kowner ? kowner->name : name; }
bool refusedyet() { return kowner && kowner->refused; }

// The real forms' m 2^e times e^s (their own s, or one with further
// factors joined to it).
cscaled mrealscaled(const mreal &r, double s) {
    return cscaledmul(cscaledof(cmplx(ddround(r.m), 0), r.e), cscaledexp(cmplx(s, 0)));
}
// Whether the real forms' bound spares the complex forms.
bool mrealholds(const mreal &r) { return r.err <= MREALGOOD || (r.integral && r.err <= MINTGOOD); }
}  // namespace

namespace {

// M with its exponent apart (a value beyond the doubles unreported).
cscaled cchmscaled(cmplx a, cmplx b, cmplx z, int16_t limit, double *err) {
    *err = 0;
    needfinite("CHM", {a, b, z, csub(b, a)});
    if (limit == 0) return cscaledof(czero, 0);
    // real parameters and argument: the real forms (mrealforms) where their
    // bound is the smaller
    const bool full = (limit == -1 || limit == MTERMS) && !nonposint(b) && cabsv(z) >= INTTOL;
    const bool real = a.im == 0 && b.im == 0 && z.im == 0;
    mreal r = {{0, 0}, 0, 0, 1};
    if (full && real) {
        r = mrealforms(a.re, b.re, z.re);
        // (the integral holds where the complex forms cannot: they gave
        // CHM(1, 1E300, 1E300) as 1 with an estimate of 1e-16; and the
        // Laguerre line next to a zero, where their series cancel)
        if (mrealholds(r) || r.line) {
            *err = r.err;
            return mrealscaled(r, r.s);
        }
    }
    // real arguments where no form holds (b and x beyond the series' reach
    // with a < 0 or b < a, where the integral does not serve): refused
    // rather than a number of no digits (CHM(1, 1E20, 1E20) was 200001, for
    // 1.25E10, after a warning). Beyond the series' reach the complex forms
    // hold only where x is far beyond the parameters, by their expansion:
    // they gave M(1.5E20, 1E20, -1E20) of WHITM(1E20, 0.5E20, 1E20) as 0
    // without a word (and short of that they are not tried: their
    // exponentials of i pi a reported a loss of significance before the
    // refusal).
    const double par = 1 + std::fabs(a.re) + std::fabs(b.re);
    if (full && real && r.far && std::fabs(z.re) < MFARX * par * par) valerr(refusedas("CHM"));
    double cerr = 1;
    cmplx v = cchmforms(a, b, z, limit, &cerr);
    // an estimate that is not a number says nothing: as large as the value
    // (CHM(1, 1E300, 1E300) gave 1 for about 1.25E150 without a warning)
    if (std::isnan(cerr)) cerr = 1;
    // (kept with its exponent apart until it is taken: a value beyond the
    // doubles reports its overflow once)
    cscaled vd = cscaledof(czero, 0);
    bool bydd = false;
    if (full && !real && cerr > MREALGOOD && cabsv(z) <= MCDDTERMS / 10) {
        // the series in double-double, of M itself and of Kummer's
        // transformation (b - a exactly, e^z leaving a few units)
        const cdd ca = {{a.re, 0}, {a.im, 0}}, cb = {{b.re, 0}, {b.im, 0}};
        const mcdd d = mseriescdd(ca, cb, z);
        mcdd k = mseriescdd({twosum(b.re, -a.re), twosum(b.im, -a.im)}, cb, cneg(z));
        k.err += 1e-15;
        if (std::min(d.err, k.err) < cerr) {
            cerr = std::min(d.err, k.err);
            vd = d.err <= k.err ? cscaledof(d.m, d.e) : cscaledmul(cscaledof(k.m, k.e), cscaledexp(z));
            bydd = true;
        }
    }
    if (full && cerr > MREALGOOD && !nonposint(a)) {
        // the recurrence in b, for Re z < 0 on Kummer's transformation
        double berr;
        const bool left = z.re < 0;
        cscaled w = mrecurrenceb(left ? csub(b, a) : a, b, left ? cneg(z) : z, &berr);
        if (berr < cerr && berr < r.err) {
            *err = berr;
            return left ? cscaledmul(w, cscaledexp(z)) : w;
        }
    }
    // and real arguments where no form holds to MREFUSE
    if (full && real && std::min(r.err, cerr) >= MREFUSE) valerr(refusedas("CHM"));
    if (full && real && r.err <= cerr) {
        *err = r.err;
        return mrealscaled(r, r.s);
    }
    *err = cerr;
    return bydd ? vd : cscaledof(v, 0);
}

}  // namespace

cmplx cchm(cmplx a, cmplx b, cmplx z, int16_t limit, double *err) {
    double noerr;
    return cunscale(cchmscaled(a, b, z, limit, err ? err : &noerr));
}

namespace {

// cchm by the complex forms.
cmplx cchmforms(cmplx a, cmplx b, cmplx z, int16_t limit, double *err) {
    *err = 0;
    const bool deflimit = limit == -1;
    if (limit < 0) limit = MTERMS;
    if (limit == 0) return czero;
    if (cabsv(z) < INTTOL) {
        // M = 1 + (a/b) z + ...
        const double bb = cabsv(b);
        *err = bb > 0 ? cabsv(a) * cabsv(z) / bb : 1;
        return one;
    }
    double nb;
    if (z.re < EXPFLOOR && deflimit && !nonposint(b, &nb)) {
        // e^z of Kummer's transformation underflows where M(b - a, b, -z)
        // overflows: their product, a 0 times MAXPOS, gave CHM(2.5, 3, -800)
        // as 0 after a 0/0 report (6.24E-8; the overflow test's finite
        // values). The expansion holds on the
        // whole left half-plane, and there its e^z term is the small one.
        double aerr, cancel;
        const cmplx w = masym(a, b, z, limit, &aerr, &cancel);
        if (aerr <= 1e-13) {
            *err = aerr + cancel;
            return w;
        }
    }
    if (z.re < 0) return cmult(cexpTAVO(z), cchm(csub(b, a), b, cneg(z), -1, err));
    const bool fa = nonposint(a);
    if (nonposint(b, &nb) && deflimit) {
        // M(a, -n, z)/Gamma(-n) = (a)_(n+1) z^(n+1) M(a + n + 1, n + 2, z)/(n + 1)!
        // the factors (a + k) z/(k + 1) taken together: (a)_(n+1), z^(n+1)
        // and (n + 1)! each leave the doubles where their quotient does not
        // (CHM(1, -200, 1) is e), and the count of factors was clamped to
        // 32767 (CHM(1, -40000, 1) was 0 after "Zero Divide by Zero")
        const double n1 = 1 - nb;
        if (n1 > POCHMAX) {
            valwarn("CHM");
            return czero;
        }
        const cmplx m = cchm(rcadd(n1, a), cmplx(1 + n1, 0), z, MTERMS, err);
        const cscaled p = scaledproduct(int64_t(n1), [a, z](int64_t k) {
            return rcmult(1.0 / double(k + 1), cmult(rcadd(double(k), a), z));
        });
        return cunscale(cscaledmul(p, cscaledof(m, 0)));
    }
    if (fa) return mseries(a, b, z, limit, true, err);
    // the series and the expansion cancel by tens of orders where -Re a is
    // large beside |z| (M(-100.5, 2, 10) gave -2.2e63 for -0.0727, and the
    // expansion of M(-300.3, 5, 40) divided by 0): the recurrence in a
    // where it holds, else where its error is the smaller
    if (!deflimit || a.re > MRECFROM || b.re <= 0) return mforms(a, b, z, limit, deflimit, err);
    double rerr;
    const cmplx w = mrecurrence(a, b, z, &rerr);
    if (rerr <= 1e-13) {
        *err = rerr;
        return w;
    }
    const cmplx v = mforms(a, b, z, limit, deflimit, err);
    if (rerr < *err) {
        *err = rerr;
        return w;
    }
    return v;
}

}  // namespace

namespace {

// M by the series or the expansion for Re z >= 0, a not a non-positive
// integer, b not one with the default limit: each form where it is the more
// accurate.
cmplx mforms(cmplx a, cmplx b, cmplx z, int limit, bool deflimit, double *err) {
    const double r = cabsv(z);
    // each form where it is the more accurate: the series while it does not
    // cancel (about e^(|z| - Re z) of its digits), the expansion while its
    // smallest terms are below that
    if (r <= MSERIES) {
        double serr;
        const cmplx v = mseries(a, b, z, limit, true, &serr);
        *err = serr;
        if (serr <= 1e-13 || r < MNEVERASYM || !deflimit) return v;
        double aerr, cancel;
        const cmplx w = masym(a, b, z, limit, &aerr, &cancel);
        if (aerr < serr) {
            *err = aerr + cancel;
            return w;
        }
        return v;
    }
    double aerr, cancel;
    const cmplx w = masym(a, b, z, limit, &aerr, &cancel);
    *err = aerr + cancel;
    if (aerr > 1e-13 && deflimit && 1e-16 * std::exp(std::min(r - z.re, 700.0)) < aerr) {
        double serr;
        const cmplx v = mseries(a, b, z, limit, false, &serr);
        if (serr < aerr) {
            *err = serr;
            return v;
        }
    }
    return w;
}

// M(a, b, z) for Re a <= MRECFROM, Re b > 0, Re z >= 0, by the recurrence (A and S
// 13.4.1) M(a - 1) = (a M(a + 1) - (2a - b + z) M(a))/(b - a) down from
// a0 = a + n and a0 + 1, Re a0 in (-1, 0], where the series holds: M is
// the dominant solution in this direction where 4 |a| |z| is large beside
// |z|^2 (there it oscillates like a Bessel function of
// 2 sqrt((b/2 - a) z)). Its error is the start's, times the growth of a
// perturbation of M(a0) through the steps (the recurrence is run twice);
// *err gets it, 1 where the recurrence cannot be taken (more than
// MRECMAX steps, b - a + k = 0, a value beyond the doubles).
cmplx mrecurrence(cmplx a, cmplx b, cmplx z, double *err) {
    *err = 1;
    const double n = std::floor(-a.re);
    // (written so that a NaN fails it too)
    if (!(n >= 0 && n <= MRECMAX)) return czero;
    const cmplx a0 = rcadd(n, a);
    // the start lies above MRECFROM, where cchm takes no recurrence: the
    // mutual recursion is one level deep whatever the input
    if (!(a0.re > MRECFROM)) return czero;
    double e0, e1;
    const cmplx m0 = cchm(a0, b, z, -1, &e0), m1 = cchm(rcadd(1, a0), b, z, -1, &e1);
    constexpr double DELTA = 0x1p-20;
    cmplx u = m0, up = m1, v = rcmult(1 + DELTA, m0), vp = m1;
    for (int64_t k = 0; k < int64_t(n); ++k) {
        if ((k & 4095) == 4095) tavopollflags();
        const cmplx ak = rcadd(-double(k), a0), ba = csub(b, ak);
        if (ceq(ba, czero)) return czero;
        const cmplx c = csub(cadd(rcmult(2, ak), z), b);
        const cmplx du = cdiv(csub(cmult(ak, up), cmult(c, u)), ba);
        const cmplx dv = cdiv(csub(cmult(ak, vp), cmult(c, v)), ba);
        up = u;
        u = du;
        vp = v;
        v = dv;
        if (!std::isfinite(cabsv(u)) || !std::isfinite(cabsv(v))) return czero;
    }
    const double m = cabsv(u);
    if (!(m > 0)) return czero;
    const double growth = cabsv(csub(v, u)) / (DELTA * m);
    *err = growth * (std::max(e0, e1) + 1e-16 * (1 + n)) + 1e-16 * n;
    return u;
}

}  // namespace

namespace {

// M(a, b, z), Re z >= 0, by the recurrence in b (A and S 13.4.2)
// c (c - 1) M(c - 1) = c (c - 1 + z) M(c) - z (c - a) M(c + 1) down from
// c = b + n, Re c at least |z| max(2, |a|/5), where the series has nothing
// to cancel: M is its minimal solution as c grows, which this direction
// keeps. The series and the expansion lose every digit where the parameters
// are large beside a |z| near the imaginary axis (of 300 random points with
// |Re a|, |Re b| <= 30, |Im a|, |Im b| <= 10, |Re z|, |Im z| <= 60, 54 were
// off by more than 1e-6, M(11.08 + 8.27i, -9.19 - 8.3i, 6.44 + 35.69i)
// 1.8E5 times its size, tests/complex/kummerreal_test.cpp). Run twice, the
// second time each value, the start's too, times 1 +- 2^-30 (signs from a
// fixed pseudo-random sequence), to measure how an error of a step grows to
// the end: from the start alone it missed errors made where M dips, which
// grew by 1e17 later (M(-7.75 + 0.09i, -21.25 - 4.33i, 2.54 + 51.06i));
// *err is that growth times the start's error and the worst step's
// rounding relative to the terms it cancels; 1 where it cannot be taken.
cscaled mrecurrenceb(cmplx a, cmplx b, cmplx z, double *err) {
    *err = 1;
    const double r = cabsv(z);
    double n = std::ceil(std::max(0.0, r * std::max(2.0, cabsv(a) / 5) - b.re)) + 2;
    if (!(n <= MRECMAX)) return cscaledof(czero, 0);
    double e0 = 1, e1 = 1;
    cmplx m0, m1;
    for (int tries = 0; tries < 3; ++tries, n *= 2) {
        if (!(n <= MRECMAX)) return cscaledof(czero, 0);
        m0 = mseries(a, rcadd(n, b), z, MTERMS, false, &e0);
        m1 = mseries(a, rcadd(n + 1, b), z, MTERMS, false, &e1);
        if (std::max(e0, e1) <= 1e-15) break;
    }
    if (std::max(e0, e1) > 1e-13) return cscaledof(czero, 0);
    constexpr double DELTA = 0x1p-30;
    cmplx u = m0, up = m1, v = rcmult(1 + DELTA, m0), vp = m1;
    int64_t e = 0;
    double worst = 1;
    uint32_t lcg = 12345;
    for (int64_t k = 0; k < int64_t(n); ++k) {
        if ((k & 4095) == 4095) tavopollflags();
        const cmplx c = rcadd(n - double(k), b), cc1 = cmult(c, rcadd(-1, c));
        if (cc1.re == 0 && cc1.im == 0) return cscaledof(czero, 0);
        const cmplx f = cmult(c, cadd(rcadd(-1, c), z)), g = cmult(z, csub(c, a));
        const cmplx t1 = cmult(f, u), t2 = cmult(g, up), d = csub(t1, t2);
        const double dm = cabsv(d);
        worst = std::max(worst, dm > 0 ? (cabsv(t1) + cabsv(t2)) / dm : 1e30);
        lcg = lcg * 1664525u + 1013904223u;
        const double kick = 1 + ((lcg >> 31) ? DELTA : -DELTA);
        const cmplx du = cdiv(d, cc1), dv = rcmult(kick, cdiv(csub(cmult(f, v), cmult(g, vp)), cc1));
        up = u;
        u = du;
        vp = v;
        v = dv;
        const int64_t before = e;
        cscaledrescale(&up, &u, &e);
        if (e != before) {
            const int sh = int(before - e);
            vp = cmplx(std::ldexp(vp.re, sh), std::ldexp(vp.im, sh));
            v = cmplx(std::ldexp(v.re, sh), std::ldexp(v.im, sh));
        }
        if (!std::isfinite(cabsv(u)) || !std::isfinite(cabsv(v))) return cscaledof(czero, 0);
    }
    const double m = cabsv(u);
    if (!(m > 0)) return cscaledof(czero, 0);
    const double growth = cabsv(csub(v, u)) / (DELTA * m);
    *err = std::max(growth, 1.0) * (std::max(e0, e1) + 2.2e-16 * worst);
    return cscaledof(u, e);
}

}  // namespace

cmplx cchmder(cmplx a, cmplx b, cmplx z, double *err) {
    needfinite("CHMDER", {a, b, z, rcadd(1, a), rcadd(1, b), csub(b, a)});
    if (b.re == 0 && b.im == 0) valerr("CHMDER");
    const kummerscope named("CHMDER");
    // (an M beyond the doubles with its exponent apart: a/b times M clamped
    // at MAXPOS gave CHMDER(-0.5, 2, 1E10) as -MAXPOS/4; one inside them as
    // it is, so that a subnormal product keeps its value: CHMDER(1, MAXPOS, 2))
    double noerr;
    const cscaled m = cchmscaled(rcadd(1, a), rcadd(1, b), z, -1, err ? err : &noerr);
    const cmplx f = cdiv(a, b);
    if (cscaledof(m.m, m.e).e > 1024) return cunscale(cscaledmul(cscaledof(f, 0), m));
    return cmult(f, cunscale(m));
}

namespace {

// U refused: the warning of the built-in's name (refusedas) and 0, warned
// once per value.
cmplx urefuse() {
    if (!refusedyet()) valwarn(refusedas("CHU"));
    if (kowner) kowner->refused = true;
    return czero;
}

// The real U(a, b, x) e^ls, x > 0 (pochchu.cpp), its warnings and
// refusals by the built-in's name (refusedas), a refusal there counted as
// the value's (a value built on two is refused whole, with one warning).
double realu(double a, double b, double x, const ddouble &ls, const char *name) {
    bool refused = false;
    const double u = chutimesexp(a, b, x, ls, refusedas(name), &refused);
    if (refused && kowner) kowner->refused = true;
    return u;
}

// U(-n, b, z) = sum_k C(n, k) (-1)^(n-k) (b + k)_(n-k) z^k, a polynomial for
// every b (the general forms meet 0 times a pole there).
cmplx upoly(double n, cmplx b, cmplx z) {
    const int nn = int(-n);
    cmplx sum = czero, zk = one;
    double binom = 1;
    for (int k = 0; k <= nn; ++k) {
        const cmplx t = rcmult(((nn - k) % 2 ? -binom : binom), cmult(cpochhammer(rcadd(k, b), nn - k), zk));
        sum = cadd(sum, t);
        binom = binom * (nn - k) / (k + 1);
        zk = cmult(zk, z);
    }
    return sum;
}

}  // namespace

namespace {

using stdc = std::complex<double>;

// The integral route of U: the real part of a is raised to at least this by
// the recurrence in a, so that the integrand's power of t vanishes at 0
// within a few units of v below.
constexpr double UINTMINRE = 2;
// The double-exponential rule: the first and the smallest step, and the
// agreement of two steps at which the second is taken.
constexpr double DEFIRST = 0.5, DELAST = 1.0 / 4096, DEAGREE = 1e-10;

// U(a, b, z) for Re a >= UINTMINRE, z != 0, off the cut, by the integral
// A and S 13.2.5, U = (1/Gamma(a)) int_0^inf e^(-zt) t^(a-1) (1 + t)^(b-a-1) dt,
// along the ray t = tau e^(-i psi), psi = arg z while |arg z| <= 3 pi/4 (so
// that zt is real) and +-3 pi/4 beyond (zt then turns by at most pi/4 and
// the ray keeps 0.7 from the branch point t = -1): the principal branches
// of A and S 13.2.5 continued along the ray. tau = tau0 e^v, v =
// (pi/2) sinh s, tau0 the peak of the integrand's modulus; the trapezoidal
// rule in s (Takahasi and Mori) from the step 1/2, halved until two steps
// agree to 1e-10, each term relative to the integrand at tau0.
cscaled uintegralscaled(cmplx ac, cmplx bc, cmplx zc, double *cancel = nullptr) {
    const stdc a(ac.re, ac.im), b(bc.re, bc.im), z(zc.re, zc.im), c = b - a - 1.0;
    // the negative real axis as the side above it (as the logarithm takes it)
    const double phi = z.imag() == 0 && z.real() < 0 ? PI : std::arg(z), lim = 0.75 * PI;
    const double psi = std::fabs(phi) <= lim ? phi : (phi > 0 ? lim : -lim);
    const stdc om = std::polar(1.0, -psi), zeta = z * om;
    // the peak of tau^(Re a - 1) (1 + tau)^Re c e^(-Re zeta tau)
    const double X = zeta.real(), A = a.real(), p = A + c.real() - 1 - X, disc = p * p + 4 * X * (A - 1);
    double t0 = p >= 0 ? (p + std::sqrt(disc)) / (2 * X) : 2 * (A - 1) / (std::sqrt(disc) - p);
    if (!(t0 > 0) || !std::isfinite(t0)) t0 = 1 / (1 + X);
    const stdc l0 = std::log(1.0 + om * t0);
    double largest = 0;
    auto term = [&](double sv) -> stdc {
        const double v = 0.5 * PI * std::sinh(sv);
        if (v > 700) return 0.0;
        const stdc g = -zeta * (t0 * std::expm1(v)) + a * v + c * (std::log(1.0 + om * (t0 * std::exp(v))) - l0);
        if (g.real() < -745) return 0.0;
        const stdc e = std::exp(g) * (0.5 * PI * std::cosh(sv));
        if (!std::isfinite(e.real()) || !std::isfinite(e.imag())) return stdc(0.0);
        largest = std::max(largest, std::abs(e));
        return e;
    };
    const stdc est = desum(term, DEFIRST, DELAST, DEAGREE);
    // the rounding the terms leave, relative to the sum: where the
    // integrand turns many times along the ray its terms cancel by as many
    // orders (CHU(131.11 - 0.35i, -42.18, -1.07 - 23.12i) by 59)
    if (cancel) {
        const double m = std::abs(est);
        *cancel = std::max(*cancel, m > 0 ? std::min(1.0, 4e-16 * largest / m) : 1.0);
    }
    // e^(-i psi a) tau0^a e^(-zeta tau0) (1 + om tau0)^c / Gamma(a)
    const stdc lead = -stdc(0, psi) * a + a * std::log(t0) - zeta * t0 + c * l0;
    // 1/Gamma(a) joins the exponent: for Re a beyond 171 Gamma(a) overflows
    // where U does not (U(0.5 + 0.001i, -170, 2), by Kummer's relation at
    // a = 171.5, gave 0 after an overflow report for 0.0761)
    const cmplx el = cmplx(lead.real(), lead.imag());
    const cscaled pre = cabsv(ac) < 160 ? cscaledmul(cscaledexp(el), cscaledof(crgamma(ac), 0))
                                        : cscaledexp(csub(el, clngam(ac)));
    return cscaledmul(pre, cscaledof(cmplx(est.real(), est.imag()), 0));
}

// U(a, b, z) by uintegral at the parameters a + k (or 1 + a - b + k and
// 2 - b through Kummer's relation U(a, b, z) = z^(1-b) U(1 + a - b, 2 - b, z),
// whichever needs the smaller k) whose real part reaches UINTMINRE, and the
// recurrence U(a - 1) = (2a + z - b) U(a) - a (a - b + 1) U(a + 1)
// (A and S 13.4.15) down to a: U is its minimal solution as a grows, which
// this direction keeps. Where neither needs a step and Re z < 0, the ray
// turns by more than pi/2 and the integrand's factor (1 + t)^(b - a - 1)
// turns by Re(b - a - 1) times that: the form whose exponent (b - a - 1,
// or -a for Kummer's) has the smaller real part cancels less
// (U(3.75 - 3.41i, -3.57 - 2.42i, -0.091 - 0.111i) is 2.9e-10 off by the
// first, 2.8e-15 by the second: over the 3000 points with complex b the
// worst went from 2.6e-10 to 1.6e-11, tests/complex/sweep_test.cpp,
// cchucb).
cscaled ubyintegralscaled(cmplx a, cmplx b, cmplx z, int route = 0, double *cancel = nullptr) {
    auto need = [](double re) { return re >= UINTMINRE ? 0.0 : std::ceil(UINTMINRE - re); };
    const cmplx a1b = csub(rcadd(1, a), b);
    const double kad = need(a.re), kbd = need(a1b.re);
    if (std::min(kad, kbd) > USTEPSMAX) return cscaledof(urefuse(), 0);
    const bool turned = kad == 0 && kbd == 0 && z.re < 0 && std::fabs(b.re - a.re - 1) > std::fabs(a.re);
    if (route == 2 || (route == 0 && (kbd < kad || turned)))
        return cscaledmul(cscaledexp(cmult(csub(one, b), clog(z))), ubyintegralscaled(a1b, csub(cmplx(2, 0), b), z, 1, cancel));
    const int ka = int(kad);
    if (ka == 0) return uintegralscaled(a, b, z, cancel);
    cscaled up = uintegralscaled(rcadd(ka + 1, a), b, z, cancel), u = uintegralscaled(rcadd(ka, a), b, z, cancel);
    for (int j = ka; j >= 1; --j) {
        const cmplx al = rcadd(j, a);
        const cscaled down = cscaledadd(cscaledmul(cscaledof(csub(cadd(rcmult(2, al), z), b), 0), u),
                                        cscaledneg(cscaledmul(cscaledof(cmult(al, rcadd(1, csub(al, b))), 0), up)));
        up = u;
        u = down;
    }
    return u;
}

// |x| relative to |ref|, through the exponents (1e300 for ref = 0).
double relto(const cscaled &x, const cscaled &ref) {
    const double m = cabsv(ref.m);
    return m > 0 ? cabsv(x.m) / m * std::ldexp(1.0, int(std::clamp<int64_t>(x.e - ref.e, -2000, 2000))) : 1e300;
}

// The parameters' size from which the integral's value is checked by its
// other form (Kummer's relation), and the recurrence's steps up to which
// that form is tried.
constexpr double UCHECKFROM = 20, UCHECKSTEPS = 400;

// U by ubyintegralscaled, and *err its distance from the value by the other
// form (U itself or Kummer's relation) relative to it, where the larger of
// |a| and |1 + a - b| passes UCHECKFROM: the recurrence in a loses U to the
// other solution for some large parameters (CHU(-101.36 + 3.73i, -66.51,
// 0.7054 + 1.898i) came out 1E14 times its value, silently), and the two
// forms, whose recurrences differ, disagree there by about the error.
// Below, and where the other form's recurrence would pass UCHECKSTEPS,
// *err = 0.
// U (and W on it) is refused, with the warning of the built-in's name and
// 0, where the estimate of its error reaches this: no form holds there (the
// integral's terms cancel by tens of orders, the recurrence in a loses U,
// the two M of the form next to 0 cancel).
constexpr double UREFUSEAT = 1e-2;

// The estimate of the better of two values of U, the form next to 0 (vs,
// its estimate serr; 1 where not taken) and the integral (v, ierr): the
// smaller, but no less than their distance where both hold by their
// estimates and disagree beyond them (the estimate of M's sums misses some cancellation: U(89.88, 7.27,
// -7.085 + 8.11i) by the form next to 0 was 2.4e7 times its value).
double ubetter(const cscaled &vs, double serr, const cscaled &v, double ierr) {
    const double best = std::min(serr, ierr);
    // (a value that fails its own estimate says nothing of the other)
    if (std::max(serr, ierr) >= UREFUSEAT) return best;
    const double d = std::min(1e300, relto(cscaledadd(vs, cscaledneg(v)), serr < ierr ? vs : v));
    return d > 10 * (serr + ierr) ? std::max(best, d) : best;
}

cscaled ubyintegralchecked(cmplx a, cmplx b, cmplx z, double *err) {
    *err = 0;
    const cmplx a1b = csub(rcadd(1, a), b);
    if (std::max(cabsv(a), cabsv(a1b)) <= UCHECKFROM) return ubyintegralscaled(a, b, z);
    double cancel = 0;
    const cscaled v = ubyintegralscaled(a, b, z, 0, &cancel);
    *err = cancel;
    if (std::max(UINTMINRE - a.re, UINTMINRE - a1b.re) > UCHECKSTEPS) return v;
    const cscaled w1 = ubyintegralscaled(a, b, z, 1), w2 = ubyintegralscaled(a, b, z, 2);
    *err = std::max(cancel, std::min(1e300, relto(cscaledadd(w1, cscaledneg(w2)), v)));
    return v;
}

}  // namespace

namespace {

// U by its convergent form next to z = 0 from this |z| down, where b is
// no nearer an integer than USMALLBINT and |a|, |b| are at most USMALLPAR.
constexpr double USMALLZ = 0.5, USMALLBINT = 0.01, USMALLPAR = 30;
// The form is taken where its error estimate is below this; beyond
// USMALLPAR, where the gamma functions' logarithms of some hundreds leave
// their eps each, below USMALLZTOLLARGE.
constexpr double USMALLZTOL = 1e-13, USMALLZTOLLARGE = 1e-11;
// Beyond |z| = USMALLZ the form is taken at once only up to this fraction
// of the larger of |a| and |1 + a - b|; further out it is checked against
// the integral (the estimate of M's sums misses some cancellation there:
// WHITW(-145.82 - 3.97i, -52.96 + 2.27i, -5.378 + 52.4i) came out 8.6E73
// times its value).
constexpr double USMALLZREL = 0.1;
// The form is tried up to |z| = USMALLZ, and beyond up to this fraction of
// |b| and of |2 - b| below the larger of |a| and |1 + a - b|: further out
// the series of the two M turn at b + k = 0 with terms that the estimate of
// their error misses.
constexpr double USMALLZB = 0.25;
bool usmallzfits(cmplx a, cmplx b, cmplx z) {
    const double r = cabsv(z);
    return r <= USMALLZ || (r < std::max(cabsv(a), cabsv(csub(rcadd(1, a), b))) &&
                            r <= USMALLZB * std::min(cabsv(b), cabsv(csub(cmplx(2, 0), b))));
}
bool usmallzholds(cmplx a, cmplx b, double err) {
    return err <= (cabsv(a) <= USMALLPAR && cabsv(b) <= USMALLPAR ? USMALLZTOL : USMALLZTOLLARGE);
}

// U(a, b, z) = Gamma(1 - b)/Gamma(1 + a - b) M(a, b, z)
//            + Gamma(b - 1)/Gamma(a) z^(1-b) M(1 + a - b, 2 - b, z)
// (A and S 13.1.3 with the reflection), the power with its exponent apart.
// The integral, which U took there, misses the integrand's peak near 1/|z|:
// U(0.3, 1.6, 1E-30 (1 + i)) gave -1.45E18 + 7.39E17 i for 3.60E17 -
// 1.84E17 i (tests/e2e/complex/mlarge.do). *err: the errors of the two M
// and the rounding of the two terms relative to their sum, 1 where b is
// next to an integer (the two terms' poles cancel there).
cscaled usmallzscaled(cmplx a, cmplx b, cmplx z, double *err) {
    *err = 1;
    const double near = std::fabs(b.re - std::round(b.re));
    if (std::fabs(b.im) < USMALLBINT && near < USMALLBINT) return cscaledof(czero, 0);
    const cmplx a1b = csub(rcadd(1, a), b), b1 = rcadd(-1, b);
    double e1, e2;
    const cmplx m1 = cchm(a, b, z, -1, &e1), m2 = cchm(a1b, csub(cmplx(2, 0), b), z, -1, &e2);
    cscaled t1, t2;
    if (cabsv(a) <= USMALLPAR && cabsv(b) <= USMALLPAR) {
        t1 = cscaledof(cmult(cmult(cgamma(cneg(b1)), crgamma(a1b)), m1), 0);
        t2 = cscaledmul(cscaledexp(cmult(cneg(b1), clog(z))), cscaledof(cmult(cmult(cgamma(b1), crgamma(a)), m2), 0));
    } else {
        // the gamma functions' quotients through their logarithms, with the
        // exponent apart: beyond the doubles for large parameters
        t1 = cscaledmul(cscaledexp(csub(clngam(cneg(b1)), clngam(a1b))), cscaledof(m1, 0));
        t2 = cscaledmul(cscaledexp(cadd(cmult(cneg(b1), clog(z)), csub(clngam(b1), clngam(a)))), cscaledof(m2, 0));
    }
    const cscaled sum = cscaledadd(t1, t2);
    // the moduli relative to the sum's, through the exponents
    auto rel = [&](const cscaled &t) {
        const double m = cabsv(sum.m);
        return m > 0 ? cabsv(t.m) / m * std::ldexp(1.0, int(std::clamp<int64_t>(t.e - sum.e, -2000, 2000))) : 1e300;
    };
    const double r1 = rel(t1), r2 = rel(t2);
    // the logarithms of the gamma functions leave about eps times their size
    const double lg = cabsv(a) <= USMALLPAR && cabsv(b) <= USMALLPAR
                          ? 0
                          : 2e-16 * (cabsv(clngam(cneg(b1))) + cabsv(clngam(a1b)) + cabsv(clngam(b1)) + cabsv(clngam(a)) +
                                     cabsv(cmult(b1, clog(z))));
    *err = (e1 + lg) * r1 + (e2 + lg) * r2 + 4e-16 * (r1 + r2);
    return sum;
}

}  // namespace

namespace {

// U(a, b, z) with its exponent apart, *err the estimate of its error (0
// where the form taken holds to the rounding, and on a refusal, which
// urefuse reports under the caller's name).
cscaled uscaled(cmplx a, cmplx b, cmplx z, double *err) {
    *err = 0;
    if (cabsv(a) < INTTOL) return cscaledof(one, 0);
    // real parameters on the positive axis: the real function
    if (a.im == 0 && b.im == 0 && z.im == 0 && z.re > 0)
        return cscaledof(cmplx(realu(a.re, b.re, z.re, {0, 0}, "CHU"), 0), 0);
    const double r = cabsv(z);
    if (r == 0) {
        if (b.re >= 1) valerr("CHU");
        return cscaledof(cmult(cgamma(csub(one, b)), crgamma(csub(rcadd(1, a), b))), 0);
    }
    const cmplx a1b = csub(rcadd(1, a), b);
    double n;
    if (nonposint(a, &n)) return cscaledof(-n <= USTEPSMAX ? upoly(n, b, z) : urefuse(), 0);
    if (nonposint(a1b, &n)) {
        if (-n > USTEPSMAX) return cscaledof(urefuse(), 0);
        return cscaledmul(cscaledexp(cmult(csub(one, b), clog(z))), cscaledof(upoly(n, csub(cmplx(2, 0), b), z), 0));
    }
    double serr = 1;
    cscaled vs{czero, 0};
    if (usmallzfits(a, b, z)) {
        vs = usmallzscaled(a, b, z, &serr);
        if (usmallzholds(a, b, serr) && (r <= USMALLZ || r <= USMALLZREL * std::max(cabsv(a), cabsv(a1b))))
            return vs;
    }
    if (r > UASYM) {
        // the expansion where its smallest term is below the rounding
        // (the terms may grow by tens of orders at the first before they
        // fall: WHITW(-145.82 - 3.97i, -52.96 + 2.27i, -5.378 + 52.4i)
        // came out 8.6E73 times its value)
        double smallest, cancel;
        const cmplx s = asymsum(a, a1b, cdiv(mone, z), UTERMS, &smallest, &cancel);
        if (smallest <= UASYMTOL && cancel <= UASYMCANCEL) {
            // z^-a apart where it leaves the doubles, so that only a value
            // beyond them is reported (by cunscale, as the derivative's
            // -a U is)
            const cmplx l = cmult(a, clog(z));
            if (std::fabs(l.re) < 700) return cscaledof(cdiv(s, cpowTAVO(z, a)), 0);
            return cscaledmul(cscaledof(s, 0), cscaledexp(cneg(l)));
        }
    }
    // the integral, or the form next to 0 where its estimate is the smaller
    double ierr;
    const cscaled v = ubyintegralchecked(a, b, z, &ierr);
    *err = ubetter(vs, serr, v, ierr);
    if (*err >= UREFUSEAT) {
        *err = 0;  // the refusal is the report
        return cscaledof(urefuse(), 0);
    }
    return serr < ierr ? vs : v;
}

}  // namespace

cmplx cchuest(cmplx a, cmplx b, cmplx z, double *err) {
    needfinite("CHU", {a, b, z, csub(rcadd(1, a), b)});
    const kummerscope owner("CHU");
    return cunscale(uscaled(a, b, z, err));
}

cmplx cchu(cmplx a, cmplx b, cmplx z) {
    double err;
    return cchuest(a, b, z, &err);
}

cmplx cchuder(cmplx a, cmplx b, cmplx z, double *err) {
    double noerr;
    if (!err) err = &noerr;
    *err = 0;
    needfinite("CHUDER", {a, b, z, rcadd(1, a), rcadd(1, b), csub(rcadd(1, a), b)});
    // real parameters, z > 0: |a| joined to the exponent of the real U, so
    // that a value beyond the doubles is MAXPOS with its sign after the
    // report: U at MAXPOS times a gave CHUDER(0.5, 200, 0.1), -2.46E572, as
    // -8.99E307 (tests/complex/kummerreal_test.cpp, tests/e2e/specfun/kummerrows.do)
    if (a.im == 0 && b.im == 0 && z.im == 0 && z.re > 0) {
        if (a.re == 0) return czero;
        const kummerscope named("CHUDER");
        const double u = realu(a.re + 1, b.re + 1, z.re, {std::log(std::fabs(a.re)), 0}, "CHUDER");
        return cmplx(a.re > 0 ? -u : u, 0);
    }
    // -a U(a + 1, b + 1, z) with U's exponent apart and U's estimate: U
    // beyond the doubles before the product gave CHUDER(1E-25, 161, 0.5 +
    // 0.1i), -9.33E306 + 2.53E306i, as 0 after two "Zero Divide by Zero"
    // reports, and CHUDER(-200.5 + 0.5i, 1.5, 2 + i) reported its overflow
    // three times (tests/e2e/complex/chuder.do); a derivative off by more
    // than 1e-6 went without a warning (tests/complex/chugrid_test.cpp)
    const kummerscope owner("CHUDER");
    const cscaled u = uscaled(rcadd(1, a), rcadd(1, b), z, err);
    if (refusedyet()) return czero;
    return cunscale(cscaledmul(cscaledof(cneg(a), 0), u));
}

namespace {

// The parameters of Whittaker's functions and those of M and U derived from
// them (a = 1/2 + mu - kappa, b = 1 + 2 mu, b - a and 1 + a - b, also at
// kappa + 1 for the derivatives), refused by the built-in's name where one
// is not finite.
void whitfinite(const char *name, cmplx kappa, cmplx mu, cmplx z) {
    const cmplx a = csub(rcadd(0.5, mu), kappa), b = rcadd(1, rcmult(2, mu));
    needfinite(name, {kappa, mu, z, a, b, csub(b, a), csub(rcadd(1, a), b), rcadd(1, kappa), rcadd(-1, a)});
}

}  // namespace

namespace {

// ln(e^(-x/2) x^(1/2 + mu)), x > 0, in double-double.
ddouble whitlog(double mu, double x) { return ddadd(ddmul(ddlog({x, 0}), twosum(0.5, mu)), -0.5 * x); }

// e^(-z/2) z^(1/2 + mu) times c, the confluent function's value.
cmplx whitfactor(cmplx mu, cmplx z, cmplx c) {
    return cmult(cexpTAVO(rcmult(-0.5, z)), cmult(c, cpowTAVO(z, rcadd(0.5, mu))));
}

// Within this of 0 the logarithms of the factors and of their products
// leave whitfactor's products inside the doubles.
constexpr double WFACTORLOG = 600;

// The same with the exponent apart: where a factor or a partial product
// would leave the doubles, e^(-z/2) z^(1/2 + mu) as one exponential. The
// power underflowed with a report where c made up for it: WHITM(-99.11,
// -166.68, 390.3), -1.90E-276, was 0 (tests/e2e/complex/kummerscale.do).
cscaled whitfactorscaled(cmplx mu, cmplx z, cscaled c) {
    const double mc = cabsv(c.m);
    if ((z.re == 0 && z.im == 0) || mc == 0) return cscaledof(whitfactor(mu, z, cunscale(c)), 0);
    const cmplx l = cmult(rcadd(0.5, mu), clog(z));
    const double lc = std::log(mc) + double(c.e) * 0.6931471805599453;
    const double lw = l.re + lc;
    if (std::fabs(l.re) < WFACTORLOG && std::fabs(0.5 * z.re) < WFACTORLOG && std::fabs(lc) < WFACTORLOG &&
        std::fabs(lw) < WFACTORLOG && std::fabs(lw - 0.5 * z.re) < WFACTORLOG)
        return cscaledof(whitfactor(mu, z, cunscale(c)), 0);
    return cscaledmul(cscaledexp(csub(l, rcmult(0.5, z))), c);
}

}  // namespace

namespace {

// M_kappa,mu(z) with its binary exponent apart. Beyond Re z = -EXPFLOOR
// e^(-z/2) M(a, b, z) = e^(z/2) M(b - a, b, -z): M(a, b, z) alone
// overflowed and e^(-z/2) underflowed, and WHITM(1, 1, 800) was 0 after a
// 0/0 report (7.4E170; tests/complex/overflow_test.cpp, rows WHITM of the
// overflow table and of its finite values); e^(z/2) keeps its exponent apart.
cscaled mwhitscaled(cmplx kappa, cmplx mu, cmplx z, double *err) {
    const kummerscope named("WHITM");
    const cmplx a = csub(rcadd(0.5, mu), kappa), b = rcadd(1, rcmult(2, mu));
    // real parameters, z > 0: the real M's m 2^e e^s with -z/2 + (1/2 + mu)
    // ln z joined to s: M alone left the doubles where the product does not,
    // and WHITM(-129.707, -12.517, 448.953) was -7.8E178 for -9.46E239,
    // WHITM(-64.82, -70.218, 604.465) -1.2E-17 for -4.19E72, without a word
    // (tests/specfun/data/kummergrid_ref.txt)
    if (kappa.im == 0 && mu.im == 0 && z.im == 0 && z.re > 0 && !nonposint(b)) {
        const mreal r = mrealforms(a.re, b.re, z.re);
        if (mrealholds(r) || r.line) {
            if (err) *err = r.err;
            if (r.line) {
                // the factor in double-double: its logarithm, of some
                // hundreds, rounded to a double moved WHITM(150.5, 0, 900) by
                // 1.2e-14
                const ddscaled w = ddsexp({r.m, r.e}, whitlog(mu.re, z.re));
                return cscaledof(cmplx(ddround(w.v), 0), w.e);
            }
            return mrealscaled(r, r.s - 0.5 * z.re + (0.5 + mu.re) * std::log(z.re));
        }
    }
    if (z.re > -EXPFLOOR) {
        const cmplx c = cchm(csub(b, a), b, cneg(z), -1, err);
        // z^(1/2 + mu) apart where it or its product with M leaves the
        // doubles: WHITM(0.3, -120.3, 800), -8.40E-105, was 0 after an
        // underflow report (tests/e2e/complex/kummerscale.do)
        const cmplx l = cmult(rcadd(0.5, mu), clog(z));
        const double mc = cabsv(c);
        if (mc > 0 && (std::fabs(l.re) >= WFACTORLOG || std::fabs(l.re + std::log(mc)) >= WFACTORLOG))
            return cscaledmul(cscaledexp(cadd(rcmult(0.5, z), l)), cscaledof(c, 0));
        return cscaledmul(cscaledexp(rcmult(0.5, z)), cscaledof(cmult(c, cpowTAVO(z, rcadd(0.5, mu))), 0));
    }
    return whitfactorscaled(mu, z, cscaledof(cchm(a, b, z, -1, err), 0));
}

}  // namespace

cmplx Mwhit(cmplx kappa, cmplx mu, cmplx z, double *err) {
    whitfinite("WHITM", kappa, mu, z);
    return cunscale(mwhitscaled(kappa, mu, z, err));
}

namespace {

// Real W from |mu| = WFARMU on is taken by chulogg (wwhitfar): there U's
// forms in doubles lose W to the rounding of terms of the size of mu
// (3e-12 at |mu| = 3000, 3e-3 at 1E6, WHITW(-1000, 1E8, 132527645.27613066)
// 6.9 times its value) or give 0 or a finite value after the overflow
// report for values beyond the doubles (WHITW(0.3, -1E200, 1), 0 without a
// word; tests/complex/kummergrid_test.cpp, LargeMu).
constexpr double WFARMU = 300;
// Below it chulogg's rough form tells a value beyond the doubles where it
// lies this far out (its error is some units at most), and chulogg a
// value beyond them then: U's forms gave such a W after the overflow report
// as MAXPOS, which WHITWDER's two W turned into two or three reports and
// at times MAXPOS/2 (WHITWDER(-1, 100, 1E-3)).
constexpr double WBEYONDSCREEN = 50;
// The logarithm of the least normal double.
constexpr double LNMINNORMAL = -708.3964185322641;

// e^L times sign with its exponent apart, L a double-double (beyond 1e18
// in size as 1e18, far outside the doubles all the same).
cscaled cscaledexpl(ddouble L, double sign = 1) {
    if (std::fabs(L.hi) > 1e18) L = {std::copysign(1e18, L.hi), 0.0};
    const double n = std::floor(L.hi / DDLN2.hi);
    const ddouble r = ddadd(L, ddneg(ddmul(DDLN2, n)));
    return cscaledof(cmplx(sign * double(expl(ddlong(r))), 0), int64_t(n));
}

// e^L times sign as W's value within err (its logarithm's): beyond the
// doubles at once (the report is cunscale's), *err 0; else refused where
// err reaches UREFUSEAT, *err err otherwise.
cscaled wfromlog(ddouble L, double e, double sign, double *err) {
    *err = 0;
    if (L.hi - e > LNMAXPOS || L.hi + e < LNMINNORMAL) return cscaledexpl(L, sign);
    if (!(e < UREFUSEAT)) {
        urefuse();
        return cscaledof(czero, 0);
    }
    *err = e;
    return cscaledexpl(L, sign);
}

// ln W_kappa,mu(x) for real kappa, mu and x > 0 where 1/2 + |mu| - kappa >
// 0 (W > 0 there; false, nothing done, elsewhere) by chulogg, ln W = -x/2 +
// kappa ln x + ln G(1/2 + |mu| - kappa, |mu| + kappa - 1/2, x) as a
// double-double (W is even in mu), in *L within *e; with rough by chulogg's
// rough form.
bool wwhitlog(double kappa, double mu, double x, ddouble *L, double *e, bool rough = false) {
    const double m = std::fabs(mu);
    const ddouble a = ddadd(twosum(m, 0.5), -kappa), c = ddadd(twosum(m, -0.5), kappa);
    if (!(a.hi > 0)) return false;
    *L = chulogg(a, c, x, {kappa, 0.0}, -0.5, e, rough);
    if (!std::isfinite(L->hi)) *e = HUGE_VAL;  // told nothing: refused
    return true;
}

// W_kappa,mu(x) for real kappa, mu and x > 0 by wwhitlog, in *w with its
// error's estimate in *err: from |mu| = WFARMU on always (the refusal where
// the estimate reaches UREFUSEAT and W may lie within the doubles: the
// rounding of terms of the size of mu leaves that from |mu| about 1e27 on,
// the warning's 1e-6 from about 1e23),
// below only where W lies beyond the doubles (false otherwise, nothing
// done), as where 1/2 + |mu| - kappa is not positive. Measured against the
// integral at 40 to 330 digits (tests/specfun/data/confluentfar_ref.txt,
// tests/complex/kummergrid_test.cpp LargeMu): see there.
bool wwhitfar(double kappa, double mu, double x, double *err, cscaled *w) {
    const bool far = std::fabs(mu) >= WFARMU;
    ddouble L;
    double e;
    if (!far && (!wwhitlog(kappa, mu, x, &L, &e, true) ||
                 (L.hi < LNMAXPOS - WBEYONDSCREEN && L.hi > LNMINNORMAL + WBEYONDSCREEN)))
        return false;
    if (!wwhitlog(kappa, mu, x, &L, &e)) return false;
    if (!far && L.hi - e <= LNMAXPOS && L.hi + e >= LNMINNORMAL) return false;
    *w = wfromlog(L, e, 1, err);
    return true;
}

// W'_kappa,mu(x) for real kappa, mu and x > 0 from |mu| = WFARMU on, where
// wwhitlog takes both W (false otherwise, nothing done): ((x/2 - kappa)
// W_kappa - W_kappa+1)/x = W_kappa t/x, t = x/2 - kappa - e^(L1 - L0), in
// logarithms: the two W's scaled forms, beyond 1e18 in their logarithms,
// clamped to the same value, and WHITWDER(-1000, 1E16, 1E-3) came out
// +MAXPOS. Where the two logarithms' errors pass 1/2 (|mu| beyond about
// 1e28, where no value within the doubles is given), and W has no turning
// point (kappa <= 0, or kappa^2 < mu^2 - 1/4: W is convex and falls), t =
// -x sqrt(q), q = 1/4 - kappa/x + (mu^2 - 1/4)/x^2, by Liouville and Green's
// form W'/W = -sqrt(q) (to O(1/|mu|)), enough to tell it beyond the
// doubles; with a turning point refused there.
bool wwhitderfar(double kappa, double mu, double x, double *err, cscaled *v) {
    ddouble L0, L1;
    double e0, e1;
    if (std::fabs(mu) < WFARMU || !wwhitlog(kappa, mu, x, &L0, &e0) || !wwhitlog(kappa + 1, mu, x, &L1, &e1))
        return false;
    const long double lx = logl(x), m = fabsl(mu);
    long double lt;
    double sign, e;
    if (e0 + e1 < 0.5) {
        const ddouble Ddd = ddadd(L1, ddneg(L0));
        const long double D = ddlong(Ddd), A = 0.5L * x - kappa;
        if (D > 11000 || (D < -11000 && A == 0)) {
            lt = D;  // e^D beside A, at most 1e308 (or A 0)
            sign = -1;
            e = e0 + e1;
        } else if (D < -11000) {
            lt = logl(fabsl(A));  // e^D, below e^-11000, beside A
            sign = A > 0 ? 1 : -1;
            e = 0x1p-62;
        } else {
            const long double rho = expl(D), t = A - rho;
            if (t == 0) {
                *err = e0 + e1;
                *v = cscaledof(czero, 0);
                return true;
            }
            lt = logl(fabsl(t));
            sign = t > 0 ? 1 : -1;
            const long double gain = std::min((fabsl(A) + rho) / fabsl(t), 1e300L);
            e = (e0 + e1) * double(gain) + 0x1p-62 * double(gain);
        }
    } else if (kappa <= 0 || (long double)kappa * kappa < m * m - 0.25L) {
        const long double q = 0.25L - kappa / (long double)x + ((m * m - 0.25L) / x) / x;
        lt = lx + 0.5L * logl(q);
        sign = -1;
        e = e0 + 1;
    } else {
        *err = 0;
        urefuse();
        *v = cscaledof(czero, 0);
        return true;
    }
    const long double d = lt - lx;
    *v = wfromlog(ddadd(ddadd(L0, double(d)), double(d - double(d))), e, sign, err);
    return true;
}

// W_kappa,mu(z) with its exponent apart, *err the estimate of its U's
// error (0 on a refusal, which urefuse reports under the caller's name).
cscaled wwhitscaled(cmplx kappa, cmplx mu, cmplx z, double *err) {
    *err = 0;
    // real, with 1/2 + |mu| - kappa positive: large |mu|, and values beyond
    // the doubles, by chulogg
    if (kappa.im == 0 && mu.im == 0 && z.im == 0 && z.re > 0) {
        cscaled w;
        if (wwhitfar(kappa.re, mu.re, z.re, err, &w)) return w;
    }
    // W is even in mu: next to z = 0 the form with Re mu <= 0, whose U is
    // finite there; with Re mu > 0, U ~ z^(-2 mu) overflowed where z^(1/2 +
    // mu) U does not, and WHITW(1, 1, 1E-300) was 0 (5.6E149; the overflow
    // test's finite values)
    if (mu.re > 0 && cabsv(z) < WNEARZERO) mu = cneg(mu);
    const cmplx a = csub(rcadd(0.5, mu), kappa), b = rcadd(1, rcmult(2, mu)), a1b = csub(rcadd(1, a), b);
    const bool real = kappa.im == 0 && mu.im == 0 && z.im == 0 && z.re > 0;
    if (std::max(cabsv(a), cabsv(a1b)) <= WSCALEDFROM || nonposint(a) || nonposint(a1b) || (z.re == 0 && z.im == 0)) {
        // real on the Laguerre line: the real U's polynomial with e^(-z/2)
        // z^(1/2 + mu) joined to its exponent in double-double and the
        // exponent kept apart; clamped at MAXPOS before the factor,
        // WHITW(180.5, 20, 0.001), 3.04E265, was 5.7E246 after an overflow
        // report
        double m;
        int64_t e;
        bool refused = false;
        if (real && chulaguerre(a.re, b.re, z.re, whitlog(mu.re, z.re), refusedas("WHITW"), &m, &e, &refused)) {
            if (refused && kowner) kowner->refused = true;
            return cscaledof(cmplx(m, 0), e);
        }
        const cscaled u = uscaled(a, b, z, err);
        if (refusedyet()) return cscaledof(czero, 0);
        return whitfactorscaled(mu, z, u);
    }
    // real parameters, a and 1 + a - b negative, 0 < z below b and 2 - b:
    // the real U (its recurrence in b) with e^(-z/2) z^(1/2 + mu) joined to
    // its exponent; the recurrence in a below loses U to the other solution
    // there: WHITW(95.40, -57.57, 1.09) gave 2.56E256 for 1.12E228
    // (tests/complex/kummerreal_test.cpp). (Elsewhere the route below is the
    // more accurate: 3.4e-14 at W(100, 0.3, 1000), the real U's Luke's
    // approximation 2.8e-12.)
    if (real && a.re < 0 && a1b.re < 0 && z.re < std::max(b.re, 2 - b.re))
        return cscaledof(cmplx(realu(a.re, b.re, z.re, {-0.5 * z.re + (0.5 + mu.re) * std::log(z.re), 0}, "WHITW"), 0), 0);
    // Large parameters: U by the expansion or the integral and the
    // recurrence in a, e^(-z/2) z^(1/2 + mu) U with the exponent apart. U
    // and W leave the doubles there, and the real U's ascending series
    // fails where a and 1 + a - b are both large and negative: WHITW(200,
    // 0.3, 1000) warned "CHU: no convergence" and gave 0 for 1.011E360,
    // WHITW(0, 200, 1E-10) gave 0 after overflows for 2.87E2487 (the
    // overflow table's row WHITW, tests/e2e/specfun/edgesbeyond.do).
    cscaled u, us{czero, 0};
    double smallest = 1, serr = 1;
    if (usmallzfits(a, b, z)) {
        // next to z = 0 beside the parameters: the form through two M
        us = usmallzscaled(a, b, z, &serr);
        if (usmallzholds(a, b, serr) && cabsv(z) <= USMALLZREL * std::max(cabsv(a), cabsv(a1b))) {
            u = us;
            smallest = 0;
        }
    }
    if (smallest > UASYMTOL && cabsv(z) > UASYM) {
        double cancel;
        const cmplx s = asymsum(a, a1b, cdiv(mone, z), UTERMS, &smallest, &cancel);
        if (cancel > UASYMCANCEL) smallest = 1;
        if (smallest <= UASYMTOL) u = cscaledmul(cscaledof(s, 0), cscaledexp(cneg(cmult(a, clog(z)))));
    }
    // real parameters, a or 1 + a - b positive, z > 0, where neither form
    // above holds: the real U (its integral, or for b far below 0 its
    // integral as it stands and the recurrence in a) with the factor joined
    // to its exponent. The integral below estimated errors beyond 1e-6 in the
    // band a in (0, 5], b from 31 to 200 and z below 0.7 b, where the real
    // U holds to 4e-14: of 60 random points there WHITW refused 10 (the
    // range warning and 0) and warned at 7 more (tests/specfun/data/
    // kummergrid_ref.txt, block whitwband). A value below the least normal
    // double is left to the integral below, which reports its underflow
    // (the real U gives it as 0 without a word); a refusal stands.
    if (smallest > UASYMTOL && real && (a.re > 0 || a1b.re > 0)) {
        const double w = realu(a.re, b.re, z.re, {-0.5 * z.re + (0.5 + mu.re) * std::log(z.re), 0}, "WHITW");
        if (refusedyet() || std::fabs(w) >= DBL_MIN) return cscaledof(cmplx(w, 0), 0);
    }
    if (smallest > UASYMTOL) {
        // the integral, or the form next to 0 where its estimate is the smaller
        double ierr;
        u = ubyintegralchecked(a, b, z, &ierr);
        *err = ubetter(us, serr, u, ierr);
        if (*err >= UREFUSEAT) {
            *err = 0;  // the refusal is the report
            urefuse();
            return cscaledof(czero, 0);
        }
        if (serr < ierr) u = us;
    }
    cscaled w = cscaledmul(cscaledexp(cadd(rcmult(-0.5, z), cmult(rcadd(0.5, mu), clog(z)))), u);
    // real parameters and z > 0: W is real
    if (real) w.m.im = 0;
    return w;
}

}  // namespace

cmplx Wwhit(cmplx kappa, cmplx mu, cmplx z) {
    double err;
    return Wwhitest(kappa, mu, z, &err);
}

cmplx Wwhitest(cmplx kappa, cmplx mu, cmplx z, double *err) {
    whitfinite("WHITW", kappa, mu, z);
    const kummerscope owner("WHITW");
    return cunscale(wwhitscaled(kappa, mu, z, err));
}

cmplx Mwhitder(cmplx kappa, cmplx mu, cmplx z, double *err) {
    whitfinite("WHITMDER", kappa, mu, z);
    const kummerscope named("WHITMDER");
    const cmplx f = csub(rcmult(0.5, z), kappa), g = rcadd(0.5, cadd(mu, kappa));
    const cmplx rz = cdiv(one, z);
    double e1 = 0, e2 = 0;
    const cscaled m1 = mwhitscaled(kappa, mu, z, &e1), m2 = mwhitscaled(rcadd(1, kappa), mu, z, &e2);
    const cscaled t1 = cscaledmul(cscaledof(f, 0), m1);
    const cscaled t2 = cscaledmul(cscaledof(g, 0), m2);
    if (err) {
        // the two M's errors relative to the sum, through the exponents
        const cscaled sum = cscaledadd(t1, t2);
        const double sm = cabsv(sum.m);
        auto rel = [&](const cscaled &t) {
            return cabsv(t.m) / sm * std::ldexp(1.0, int(std::clamp<int64_t>(t.e - sum.e, -2000, 2000)));
        };
        // (an exact 0, WHITMDER(1, 0.5, 2), keeps the terms' own errors)
        *err = sm > 0 ? e1 * rel(t1) + e2 * rel(t2) : std::max(e1, e2);
    }
    return cunscale(cscaledmul(cscaledof(rz, 0), cscaledadd(t1, t2)));
}

cmplx Wwhitder(cmplx kappa, cmplx mu, cmplx z, double *err) {
    whitfinite("WHITWDER", kappa, mu, z);
    // ((z/2 - kappa) W_kappa - W_kappa+1)/z with the exponents apart, and
    // the two W's estimates relative to the sum, as WHITMDER's: it was
    // silent where WHITW warned, and a refused W entered it as 0
    const kummerscope owner("WHITWDER");
    if (kappa.im == 0 && mu.im == 0 && z.im == 0 && z.re > 0) {
        double noerr;
        cscaled v;
        if (wwhitderfar(kappa.re, mu.re, z.re, err ? err : &noerr, &v)) return cunscale(v);
    }
    const cmplx f = csub(rcmult(0.5, z), kappa);
    const cmplx rz = cdiv(one, z);
    double e1 = 0, e2 = 0;
    const cscaled w1 = wwhitscaled(kappa, mu, z, &e1);
    const cscaled w2 = refusedyet() ? cscaledof(czero, 0) : wwhitscaled(rcadd(1, kappa), mu, z, &e2);
    if (refusedyet()) {
        if (err) *err = 0;
        return czero;
    }
    const cscaled t1 = cscaledmul(cscaledof(f, 0), w1), t2 = cscaledneg(w2);
    const cscaled sum = cscaledadd(t1, t2);
    if (err) {
        const double sm = cabsv(sum.m);
        auto rel = [&](const cscaled &t) {
            return cabsv(t.m) / sm * std::ldexp(1.0, int(std::clamp<int64_t>(t.e - sum.e, -2000, 2000)));
        };
        *err = sm > 0 ? e1 * rel(t1) + e2 * rel(t2) : std::max(e1, e2);
    }
    return cunscale(cscaledmul(cscaledof(rz, 0), sum));
}

}  // namespace tavo
