// Elliptic integrals: Bulirsch's cel and el2 with the Legendre forms built on
// them, the third kind through Carlson's integrals, Carlson's RC, RD, RF and
// RJ, the Jacobi zeta function and Heuman's Lambda function.
//
// Methods:
// - cel (CEL, CEL1, CEL2, CEL3): Bulirsch's algorithm for the general
//   complete integral, a Gauss (arithmetic-geometric mean) transformation
//   stopped when the means agree to CELCA = sqrt(MACHEPS) (R. Bulirsch,
//   Numerical calculation of elliptic integrals and elliptic functions III,
//   Numer. Math. 13, 1969; Numerical Recipes, 2nd ed., 6.11, routine cel).
//   The transformation converges quadratically, so the error left is about
//   the square of the tolerance; the 0.003 of the published routine (for
//   single precision) left 2.2e-8, and sqrt(MACHEPS) costs two more steps.
// - el2 (EL2, LE1, LE2, leB, leD): Bulirsch's algorithm for the general
//   incomplete integral of the second kind (Numer. Math. 7, 1965; Numerical
//   Recipes, routine el2), stopped at EL2CA = sqrt(MACHEPS) likewise (0.0003
//   there); an amplitude that a transformation takes to exactly pi/2 is
//   followed exactly (the published routine put 3e-6 for its zero
//   cotangent). The Legendre forms take any real amplitude: the integrands
//   are even and pi-periodic, so F(phi + j pi) = F(phi) + 2 j K and likewise
//   E and the others, with the complete values from Carlson's RF and RD; they
//   pass q = 1 - m on as it is, not rounded through m.
// - el3 and le3 (EL3, LE3): the third kind from RF and RJ (B. C. Carlson,
//   Numerical computation of real or complex elliptic integrals, Numer.
//   Algorithms 10, 1995, eq. 4.3 and its form with x = tan phi); EL3
//   beyond x = EL3XBIG takes them at 1/x^2 by their homogeneity.
// - cel and el2 are linear in a and b: where their terms would near the end
//   of the doubles (coefficients near the largest double, or cel's p next
//   to 0) they run on a and b scaled by a power of 2 and scale the value
//   back, which then overflows only where it lies beyond the doubles
//   (tests/e2e/specfun/beyonddoubles_el.do).
// - RC, RD, RF, RJ: Carlson's duplication method with his tolerances (same
//   paper; Numerical Recipes 6.11, routines rc, rd, rf, rj), each variable
//   replaced by (v + lambda)/4 until the deviations from the mean are below
//   ERRTOL, then the fifth-order Taylor polynomial.
// - JZETA, HLAMBDA0: from RF, RD and RJ (Carlson 1995, and Byrd and
//   Friedman 150.03 and 151.01), the amplitude reduced to [-pi/2, pi/2] with
//   Z(phi + j pi) = Z(phi) and Lambda0(phi + j pi) = Lambda0(phi) + 2 j.
//
// Accuracy: worst relative error against mpmath at 30 digits
// (tests/specfun/elliptic_test.cpp, tests/specfun/data/elliptic_ref.txt);
// eps = 2^-52:
//   CEL1, CEL2        m in [0, 1 - 2^-40]: 0.7 eps and 1.8 eps
//   CEL3              2.1 eps; where the principal value for p < 0 nearly
//                     vanishes (5e-9 at m = 1e-8) 0.3 eps of 1, the size of
//                     its terms (and of the rounding of 1 - m)
//   CEL               q down to 1e-8, p from -3 to 3: 11.5 eps
//   EL2               2.7 eps of max(|a|, |b|) atan x, the size of the
//                     method's terms: relative to small differences of them
//                     more (a = 0, x = 0.1: the sin^2 part, 1e-13)
//   LE1, LE2          1.5 eps and 15.5 eps (E for q = 1e-6 beyond pi/2, a
//                     difference of terms near K); exact at q = 1
//   EL3, LE3          3.7 eps; JZETA 48 eps (of values down to 1e-3);
//   HLAMBDA0 7.1 eps; RC, RF, RD, RJ 1.4 eps
//   amplitudes from 1e6 to 2^53 (reduced by pi to 32 digits): LE1, LE2
//     1e-15, JZETA 4 eps of |Z| + m (tests/specfun/ends_test.cpp,
//     AmplitudesBelow2To53)
// Legendre's relation E K' + E' K - K K' = pi/2 over m = 0.01 .. 0.99:
// 8.9e-16 from CEL1 and CEL2, 1.1e-15 from RF and RD.
//
// Errors: argument warnings ("CEL", "EL2", "LE1", "LE2", "LEB", "LED",
// "JZETA", "RC", "RD", "RF", "RJ") with the value 0; the Carlson integrals
// that the other functions call warn with their own names.
// A value beyond the doubles is an infinity, which the caller reports as an
// overflow and gives as MAXPOS with its sign.
#include "specfun/elliptic.h"

#include <algorithm>
#include <cmath>

#include "core/mathfns.h"
#include "core/output.h"
#include "core/pow2scale.h"
#include "core/routecount.h"
#include "specfun/sfcommon.h"

namespace tavo {

#ifdef TAVO_ROUTECOUNTS
int64_t ellroutes[ELLROUTES];  // counted here, read and cleared by the tests
#endif

namespace {

// Stopping tolerances of Bulirsch's cel and el2: the relative difference of
// the means, whose square is about the relative error left; sqrt(MACHEPS).
constexpr double CELCA = 0x1p-26;
constexpr double EL2CA = 0x1p-26;
// Bound on the Gauss transformations of cel and el2, which converge
// quadratically (about a dozen steps for m = 1 - 1e-300): only a NaN gets
// near it.
constexpr int AGMSTEPS = 64;
// pi/2 as stored beside pi for the last products of cel and el2.
constexpr ddouble DDPIO2 = {1.5707963267948966, 6.120101826572791e-17};
// 2/pi for Heuman's Lambda.
constexpr ddouble DDTWOOPI = {0.6366197723675814, -3.935735335036497e-17};
// From this amplitude on the reduction takes phi mod 2 pi from the
// library's sine and cosine, which reduce exactly: the guarded ones report
// a loss of significance there, and LE1(1E16, 0.5) gave 0 for 1.18e16.
constexpr double AMPMAX = 9007199254740992.0;
// EL2 beyond this x (whose square would overflow) is the complete integral:
// the rest of it is below 1e-150 of it.
constexpr double EL2XMAX = 1e150;
// EL3 beyond this x takes Carlson's integrals of 1/x^2 (their homogeneity),
// where x^2 and x^3 would leave the doubles or RJ's range (from about 1e51).
constexpr double EL3XBIG = 1e16;
// cel's p below -CELPSPLIT: its transformation divides by 1 - p before it
// multiplies, where (1 - p)^2 would overflow (from -1.3e154 on).
constexpr double CELPSPLIT = 1e150;

// Carlson's tolerances and argument bounds.
const double RFTOL = std::pow(4 * MACHEPS, 1.0 / 6);
const double RCTOL = std::pow(MACHEPS / 16, 1.0 / 6);
const double RDTOL = std::pow(MACHEPS / 3, 1.0 / 6);
const double RJTOL = RDTOL;
const double RDTINY = std::pow(2 / MAXPOS, 2.0 / 3);
const double RDBIG = std::pow(std::cbrt(0.1 * RDTOL) / std::cbrt(MINPOS), 2);
const double RJTINY = std::cbrt(5 * MINPOS);
const double RJBIG = 0.3 * std::cbrt(MAXPOS / 5);

// The least and greatest of three or four doubles.
double fmin3(double a, double b, double c) { return std::min(std::min(a, b), c); }
double fmax3(double a, double b, double c) { return std::max(std::max(a, b), c); }
double fmin4(double a, double b, double c, double d) { return std::min(fmin3(a, b, c), d); }
double fmax4(double a, double b, double c, double d) { return std::max(fmax3(a, b, c), d); }

// The scaling of cel's and el2's coefficients, whose values are linear in
// them, by the rule COEFSCALE of core/pow2scale.h taken of the exponent of
// the larger of |a| and |b| raised by grow, the growth of the terms: where
// terms up to 2^grow times it would reach 2^960, a and b become a 2^s and
// b 2^s, bringing the largest term near 2^512, and the value is put back
// from the one computed from them (pow2back, exact: powers of 2),
// overflowing only where the value does. Returns s, 0 where no scaling is
// needed. (CEL(1, 1, 1E308, 1E308) and EL2(1, 0, 1E308, 1E308) gave 0 after
// an inf - inf inside; CEL3(0, 5E-324) formed b/p = 1/p^2.)
int coefscale(double *a, double *b, int grow) {
    const double x = std::max(std::fabs(*a), std::fabs(*b));
    if (x == 0) return 0;
    const int s = pow2shift(rangeexp(x) + grow, COEFSCALE);
    *a = std::scalbn(*a, s);
    *b = std::scalbn(*b, s);
    return s;
}

// pi in double-double to its 32 digits for the reduction of amplitudes: the
// stored pair DDPI is pi to 20 digits, 3.7e-20 off, which j pi carried into
// r as 1.2e-20 phi (JZETA(1E15, 0.5) was 1.2e-5 off, -0.060045882 for
// -0.0600466013; tests/specfun/ends_test.cpp, AmplitudesBeyond2To53).
constexpr ddouble PIREDUCE = {3.141592653589793, 1.2246467991473532e-16};

// phi = r + j pi with |r| <= pi/2 (r formed in double-double and rounded);
// j = 0 for |phi| <= pi/2 and for an infinite phi, which is kept. From
// 2^53 on, r comes from the exactly reduced sine and cosine and j from
// (phi - r)/pi, within a unit of the integer: the value's relative error
// stays near eps (tests/specfun/ends_test.cpp, AmplitudesBeyond2To53).
double ampreduce(double phi, double *j) {
    *j = 0;
    if (std::fabs(phi) >= AMPMAX && std::isfinite(phi)) {
        double t = std::atan2(std::sin(phi), std::cos(phi));
        if (t > DDPIO2.hi) t -= DDPI.hi;
        else if (t < -DDPIO2.hi) t += DDPI.hi;
        *j = std::nearbyint((phi - t) / DDPI.hi);
        return std::clamp(t, -DDPIO2.hi, DDPIO2.hi);
    }
    if (std::fabs(phi) <= DDPIO2.hi || std::fabs(phi) >= AMPMAX) return phi;
    *j = std::nearbyint(phi / DDPI.hi);
    const double r = ddround(ddadd(ddmul(PIREDUCE, -*j), phi));
    return std::clamp(r, -DDPIO2.hi, DDPIO2.hi);
}

// The complete integral over [0, pi/2] of (a cos^2 t + b sin^2 t)/Delta(t):
// a K + (b - a) D with K = RF(0, kc2, 1) and D = RD(0, kc2, 1)/3, kc2 = 1 - m
// (taken as given: the Legendre forms have it exactly, as q, where 1 - m
// would round it off, by 1e-10 of q = 1e-6).
double el2complete(double kc2, double a, double b) {
    return a * ellrf(0, kc2, 1) + (b - a) / 3 * ellrd(0, kc2, 1);
}

// el2 with the complementary parameter kc2 = 1 - m in (0, 1] given, x >= 0:
// Bulirsch's algorithm, without checks.
double el2kc(double x, double kc2, double a, double b) {
    if (x == 0) return 0;
    if (x > EL2XMAX) return el2complete(kc2, a, b);
    double qc = std::sqrt(kc2);
    double c = x * x, d = 1 + c;
    double p = std::sqrt((1 + qc * qc * c) / d);
    d = x / d;
    c = d / (2 * p);
    const double z = a - b;
    double eps = a;
    a = (a + b) / 2;
    double y = std::fabs(1 / x), f = 0, l = 0, em = 1;
    for (int i = 0; i < AGMSTEPS; ++i) {
        b = b + eps * qc;
        const double e = em * qc;
        double g = e / p;
        d = d + f * g;
        f = c;
        eps = a;
        p = p + g;
        c = (d / p + c) / 2;
        g = em;
        em = em + qc;
        a = (b / em + a) / 2;
        // y is a multiple of the cotangent of the transformed amplitude; 0
        // is an amplitude of exactly pi/2, which the next transformation
        // doubles to pi: a cotangent of -infinity, which stays so (and counts
        // a half turn each step, as any y < 0 does)
        y = y == 0 ? -HUGE_VAL : y - e / y;
        if (!(std::fabs(g - qc) > EL2CA * g)) break;
        qc = 2 * std::sqrt(e);
        l = 2 * l;
        if (y < 0) l = l + 1;
    }
    if (y < 0) l = l + 1;
    const ddouble bracket = y == 0 ? ddmul(DDPI, l + 0.5) : ddadd(ddmul(DDPI, l), atanTAVO(em / y));
    return ddround(ddadd(dddiv(ddmul(bracket, a), em), twoprod(c, z)));
}

// The integral over [0, phi] of (a cos^2 t + b sin^2 t)/Delta(t) for any real
// phi, q = 1 - m in (0, 1]; name is the built-in's warning label.
double legendre(double phi, double q, double a, double b, const char *name) {
    if (q <= 0 || q > 1) {
        valwarn(name);
        return 0;
    }
    double j;
    const double r = ampreduce(phi, &j);
    if (std::fabs(r) >= AMPMAX) return el2(tanTAVO(r), 1 - q, a, b);
    double v;
    if (q == 1) {  // m = 0, Delta = 1: a r + (b - a)(r/2 - sin(2r)/4), so F = E = r
        v = a * r + (b - a) * (r / 2 - sinTAVO(2 * r) / 4);
    } else {
        // q itself, not m = 1 - q, whose rounding (1e-10 of q = 1e-6) costs
        // as much in F near pi/2, where F is close to K
        v = el2kc(tanTAVO(std::fabs(r)), q, a, b);
        if (r < 0) v = -v;
    }
    if (j != 0) v += 2 * j * el2complete(q, a, b);
    return v;
}

}  // namespace

double cel(double q, double p, double a, double b) {
    if (q <= 0 || q > 1) {
        valwarn("CEL");
        return 0;
    }
    // the terms grow to the coefficients over the square of the transformed
    // p, and for p < 0 down to CELPSPLIT to a p times them
    const double pt2 = p > 0 ? p : (q - p) / (1 - p);
    const int grow = std::max(0, -std::ilogb(pt2)) + (p < 0 && p >= -CELPSPLIT ? std::max(0, std::ilogb(-p)) : 0);
    const int k = coefscale(&a, &b, grow);
    double kc = std::sqrt(q), e = kc, m = 1;
    if (p > 0) {
        p = std::sqrt(p);
        b = b / p;
    } else {
        const double f = kc * kc, g = 1 - p, p0 = p;
        p = std::sqrt((f - p) / g);
        const double a1 = (a - b) / g;
        // below -CELPSPLIT g^2 leaves the doubles and a p0 may: each divided
        // by g first (CEL3(0.5, -1E200) gave 0 for -5.034308E-201)
        b = p0 >= -CELPSPLIT ? -((1 - f) * (b - a * p0)) / (g * g * p) + a1 * p
                             : -((1 - f) * (b / g - a * (p0 / g))) / (g * p) + a1 * p;
        a = a1;
    }
    for (int i = 0; i < AGMSTEPS; ++i) {
        const double f = a;
        a = a + b / p;
        double g = e / p;
        b = 2 * (b + f * g);
        p = g + p;
        g = m;
        m = kc + m;
        if (std::fabs(g - kc) <= CELCA * g) break;
        kc = 2 * std::sqrt(e);
        e = kc * m;
    }
    return pow2back(ddround(ddmul(DDPIO2, (a * m + b) / (m * (m + p)))), k);
}

double cel1(double m) { return cel(1 - m, 1, 1, 1); }
double cel2(double m) { return cel(1 - m, 1, 1, 1 - m); }
double cel3(double m, double p) { return cel(1 - m, p, 1, 1); }

double el2(double x, double m, double a, double b) {
    if (x < 0 || m < 0 || m >= 1) {
        valwarn("EL2");
        return 0;
    }
    const int k = coefscale(&a, &b, 2);
    return pow2back(el2kc(x, 1 - m, a, b), k);
}

double le1(double phi, double q) { return legendre(phi, q, 1, 1, "LE1"); }
double le2(double phi, double q) { return legendre(phi, q, 1, q, "LE2"); }
double leB(double phi, double q) { return legendre(phi, q, 1, 0, "LEB"); }
double leD(double phi, double q) { return legendre(phi, q, 0, 1, "LED"); }

// Pi(phi, n, m) = s RF(cc, q, 1) - n/3 s^3 RJ(cc, q, 1, 1 + n s^2) (s the
// sine of the amplitude, cc the squared cosine, q = 1 - m s^2). For large
// n s^2 both terms are near s RF and their difference, about
// pi/(2 sqrt(n)), loses digits as sqrt(n s^2) grows (6e-11 relative at
// n = 1e12); at n = 1e300 RJ was out of range and only s RF was left
// (LE3(1.5, 0.5, 1E300) gave 1.754 for 1.5708e-150). From n s^2 = 16 on,
// while |m| is below n/16, the characteristic n is exchanged for m/n
// (DLMF 19.7.9 in Carlson's form):
//   Pi(phi, n, m) = (m/n)/3 s^3 RJ(cc, q, 1, 1 + (m/n) s^2)
//                   + s RC(cc q, (1 + n s^2)(1 + (m/n) s^2)),
// whose terms do not cancel there; RC is taken at its arguments over n,
// RC(x/n, y/n)/sqrt(n), which stay in range up to the largest n. Both forms
// agree with mpmath to 6 ulp (elliptic_ref.txt: the LE3 rows, n from -0.5
// to 1e300, and the EL3 rows, p to 1e300).
namespace {
constexpr double LE3NBIG = 16;
double legendrepi(double s, double cc, double m, double n) {
    const double q = 1 - m * s * s;
    const bool exchanged = n * s * s > LE3NBIG && std::fabs(m) * LE3NBIG < n;
    TAVO_ROUTE(ellroutes, exchanged ? LE3EXCHANGED : LE3PLAIN);
    if (exchanged) {
        const double r = m / n, rs = 1 + r * s * s;
        return r / 3 * (s * s * s) * ellrj(cc, q, 1, rs) + s * ellrc(cc * q / n, (1 / n + s * s) * rs) / std::sqrt(n);
    }
    return s * ellrf(cc, q, 1) - n / 3 * (s * s * s) * ellrj(cc, q, 1, 1 + n * s * s);
}
}  // namespace

double el3(double x, double m, double p) {
    // EL3(x, m, p) is Pi(atan x, p - 1, m) in LE3's form, whose two terms
    // cancel for a large p as LE3's do (EL3(1E300, 0.5, 1E300) gave 1.854
    // for 1.5707963E-150 without a word, EL3(1, 0.5, 1E12) was 1.2E-10
    // off): there it is taken as LE3 takes it
    const double s2 = std::fabs(x) > 1 ? 1 / (1 + (1 / x) * (1 / x)) : x * x / (1 + x * x);
    if ((p - 1) * s2 > LE3NBIG && std::fabs(m) * LE3NBIG < p - 1) {
        TAVO_ROUTE(ellroutes, EL3EXCHANGED);
        const double cc = std::fabs(x) > 1 ? (1 / x) * (1 / x) * s2 : 1 / (1 + x * x);
        return legendrepi(std::copysign(std::sqrt(s2), x), cc, m, p - 1);
    }
    const double kc2 = 1 - m;
    TAVO_ROUTE(ellroutes, std::fabs(x) > EL3XBIG ? EL3FAR : EL3PLAIN);
    if (std::fabs(x) > EL3XBIG) {
        // x RF(1, 1 + kc2 x^2, 1 + x^2) = RF(u, u + kc2, u + 1) with u =
        // 1/x^2, and x^3 RJ(.., 1 + p x^2) = RJ(u, u + kc2, u + 1, u + p):
        // EL3(1E300, 0.5, 0.5) gave 0 after a 0/0, for 2.7012878
        const double u = (1 / x) * (1 / x);
        const double v = ellrf(u, u + kc2, u + 1) + (1 - p) / 3 * ellrj(u, u + kc2, u + 1, u + p);
        return x < 0 ? -v : v;
    }
    const double x2 = x * x;
    return x * ellrf(1, 1 + kc2 * x2, 1 + x2) +
           (1 - p) / 3 * (x * x * x) * ellrj(1, 1 + kc2 * x2, 1 + x2, 1 + p * x2);
}


double le3(double phi, double m, double n) {
    double j;
    const double r = ampreduce(phi, &j);
    const double s = sinTAVO(r), c = cosTAVO(r);
    double v = legendrepi(s, c * c, m, n);
    if (j != 0) v += 2 * j * legendrepi(1, 0, m, n);
    return v;
}

double jzeta(double phi, double k, double form) {
    if (std::fabs(k) > 1) {
        valwarn("JZETA");
        return 0;
    }
    double j;
    phi = ampreduce(phi, &j);
    const double s = sinTAVO(phi), c = cosTAVO(phi), k2 = k * k;
    const double kc2 = 1 - k2, dd = 1 - k2 * s * s;
    if (form == 0) return k2 / 3 * s * c * std::sqrt(dd) * ellrj(0, kc2, 1, dd) / ellrf(0, kc2, 1);
    return k2 / 3 * s * ellrf(c * c, dd, 1) * ellrd(0, kc2, 1) / ellrf(0, kc2, 1) -
           k2 / 3 * (s * s * s) * ellrd(c * c, dd, 1);
}

double hlambda0(double alpha, double phi) {
    const double k = sinTAVO(alpha), kp = cosTAVO(alpha);
    double j;
    phi = ampreduce(phi, &j);
    const double s = sinTAVO(phi), c = cosTAVO(phi);
    const double kp2 = kp * kp, d = 1 - kp2 * s * s;
    const double bigk = ellrf(0, kp2, 1);
    const double bige = bigk - k * k / 3 * ellrd(0, kp2, 1);
    const double v = s * (bige * ellrf(c * c, d, 1) - kp2 / 3 * (s * s) * bigk * ellrd(c * c, d, 1));
    return ddround(ddmul(DDTWOOPI, v)) + 2 * j;
}

double ellrf(double x, double y, double z) {
    if (fmin3(x, y, z) < 0 || fmin3(x + y, x + z, y + z) < 5 * MINPOS || fmax3(x, y, z) > MAXPOS / 5) {
        valwarn("RF");
        return 0;
    }
    double a, dx, dy, dz;
    for (;;) {
        a = (x + y + z) / 3;
        dx = (a - x) / a;
        dy = (a - y) / a;
        dz = (a - z) / a;
        if (fmax3(std::fabs(dx), std::fabs(dy), std::fabs(dz)) < RFTOL) break;
        const double sx = std::sqrt(x), sy = std::sqrt(y), sz = std::sqrt(z);
        const double lambda = sx * (sy + sz) + sy * sz;
        x = (x + lambda) / 4;
        y = (y + lambda) / 4;
        z = (z + lambda) / 4;
    }
    const double e2 = dx * dy - dz * dz, e3 = dx * dy * dz;
    return (1 + (e2 / 24 - 0.1 - 3.0 / 44 * e3) * e2 + e3 / 14) / std::sqrt(a);
}

double ellrc(double x, double y) {
    if (x < 0 || y <= 0 || x + y < 5 * MINPOS || std::max(x, y) > MAXPOS / 5) {
        valwarn("RC");
        return 0;
    }
    double a, s;
    for (;;) {
        a = (x + 2 * y) / 3;
        s = (y - a) / a;
        if (std::fabs(s) < RCTOL) break;
        const double lambda = 2 * std::sqrt(x) * std::sqrt(y) + y;
        x = (x + lambda) / 4;
        y = (y + lambda) / 4;
    }
    return (1 + s * s * (0.3 + s * (1.0 / 7 + s * (0.375 + 9.0 / 22 * s)))) / std::sqrt(a);
}

double ellrd(double x, double y, double z) {
    if (std::min(x, y) < 0 || std::min(x + y, z) < RDTINY || fmax3(x, y, z) > RDBIG) {
        valwarn("RD");
        return 0;
    }
    double a, dx, dy, dz, sum = 0, fac = 1;
    for (;;) {
        a = (x + y + 3 * z) / 5;
        dx = (a - x) / a;
        dy = (a - y) / a;
        dz = (a - z) / a;
        if (fmax3(std::fabs(dx), std::fabs(dy), std::fabs(dz)) < RDTOL) break;
        const double sx = std::sqrt(x), sy = std::sqrt(y), sz = std::sqrt(z);
        const double lambda = sx * (sy + sz) + sy * sz;
        sum = sum + fac / (sz * (z + lambda));
        fac = fac / 4;
        x = (x + lambda) / 4;
        y = (y + lambda) / 4;
        z = (z + lambda) / 4;
    }
    const double ea = dx * dy, eb = dz * dz, ec = ea - eb, ed = ea - 6 * eb, ee = ed + 2 * ec;
    return 3 * sum + fac *
                         (1 + ed * (-3.0 / 14 + 9.0 / 88 * ed - 9.0 / 52 * dz * ee) +
                          dz * (1.0 / 6 * ee + dz * (-9.0 / 22 * ec + 3.0 / 26 * dz * ea))) /
                         (a * std::sqrt(a));
}

double ellrj(double x, double y, double z, double p) {
    if (fmin3(x, y, z) < 0 || fmin4(x + y, x + z, y + z, p) < RJTINY ||
        fmax4(x, y, z, p) > RJBIG) {
        valwarn("RJ");
        return 0;
    }
    double a, dx, dy, dz, dp, sum = 0, fac = 1;
    for (;;) {
        a = (x + y + z + 2 * p) / 5;
        dx = (a - x) / a;
        dy = (a - y) / a;
        dz = (a - z) / a;
        dp = (a - p) / a;
        if (fmax4(std::fabs(dx), std::fabs(dy), std::fabs(dz), std::fabs(dp)) < RJTOL) break;
        const double sx = std::sqrt(x), sy = std::sqrt(y), sz = std::sqrt(z);
        const double lambda = sx * (sy + sz) + sy * sz;
        const double t = p * (sx + sy + sz) + sx * sy * sz;
        const double alpha = t * t;
        const double beta = p * (p + lambda) * (p + lambda);
        sum = sum + fac * ellrc(alpha, beta);
        fac = fac / 4;
        x = (x + lambda) / 4;
        y = (y + lambda) / 4;
        z = (z + lambda) / 4;
        p = (p + lambda) / 4;
    }
    const double ea = dx * (dy + dz) + dy * dz, eb = dx * dy * dz, ec = dp * dp;
    const double ed = ea - 3 * ec, ee = eb + 2 * dp * (ea - ec);
    return 3 * sum + fac *
                         (1 + ed * (-3.0 / 14 + 9.0 / 88 * ed - 9.0 / 52 * ee) +
                          eb * (1.0 / 6 + dp * (-3.0 / 11 + 3.0 / 26 * dp)) + dp * ea * (1.0 / 3 - 3.0 / 22 * dp) -
                          1.0 / 3 * dp * ec) /
                         (a * std::sqrt(a));
}

}  // namespace tavo
