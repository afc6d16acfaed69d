// Bessel functions J and Y of real order and real argument x >= 0.
//
// Method, by the class of the order (bessjn, bessyn):
// - orders 0 and 1: the rational and asymptotic approximations of Numerical
//   Recipes (2nd ed., 6.5, bessj0, bessj1, bessy0, bessy1), split at 8;
// - integer orders: upward recurrence from J0, J1 for n < x, else Miller's
//   downward recurrence normalised by J0 + 2 J2 + 2 J4 + ... (bessj); Y by
//   upward recurrence;
// - orders k + 1/2: the closed forms in sin x and cos x and recurrence in the
//   stable direction (upward for Y and for J below x; J of a higher order
//   goes to the general route, where the upward recurrence would lose every
//   digit);
// - orders n +- 1/3: the Airy functions at -(3x/2)^(2/3) (A&S 10.4.22-29)
//   and recurrence, likewise;
// - any other order: for |x| < 6 the power series of J (A&S 9.1.10), its
//   terms formed one from the other after the leading x^nu/gamma(nu+1), so
//   that no reciprocal gamma value is tested or lost; for |x| >= 6, and for Y
//   of every such order, Y of the orders dnu, dnu + 1 (|dnu| <= 1/2) by
//   Temme's series (x <= 3), Temme's complex recurrence (3 < x <= 20) or
//   Hankel's expansion (x > 20) after the SLATEC routine BESYNU (D. E. Amos,
//   1975), Y upward to the order, and J from the continued fraction of
//   J_(nu+1)/J_nu and the Wronskian J_(nu+1) Y_nu - J_nu Y_(nu+1) = 2/(pi x)
//   (Numerical Recipes 6.7); negative orders by the reflection
//   J_-a = cos(a pi) J_a - sin(a pi) Y_a, Y_-a = sin(a pi) J_a + cos(a pi) Y_a.
//
// Accuracy (mpmath, 30 digits, 3000 arguments with x up to 2e4 and orders
// up to 2000, and the values next to MAXPOS;
// tests/specfun/besselsweep_test.cpp): relative, and where x exceeds the
// order relative to the modulus sqrt(J^2 + Y^2): integer orders 1.5e-8 (J)
// and 4.5e-8 (Y), those of the order-0 and order-1 approximations carried
// by the recurrences (J of itself, wherever it is at least 1e-3 of the
// modulus, 3.6e-7: BESSJ(85.55502391350545, 3), the worst of a sweep, a row
// of tests/specfun/bessel_test.cpp); every other order 1.2e-12 (J) and
// 1.7e-12 (Y) up to order 300, where the phase x carries x eps at x = 2e4,
// and 1.1e-11 (J) and 1.3e-11 (Y) beyond.
//
// Errors: x < 0 warns "BESSJ" or "BESSY" and gives 0. At x = 0: J_0 = 1,
// J_n = 0 for every integer n other than 0, J_nu = 0 for nu > 0 and
// infinite (MAXPOS or MAXNEG by the sign of sin(-nu pi)) for other negative
// orders; Y_nu(0) = MAXNEG for nu >= 0, Y_-n(0) infinite with the sign of
// (-1)^(n+1), other negative orders infinite by the sign of -cos(nu pi), 0 at
// half-odd orders. Y's upward recurrence carries a binary exponent apart
// (rescale), so every value below MAXPOS comes back as it is
// (BESSY(0.37273371891334045, 126.09062960040568) = -9.3e300 gave -MAXPOS:
// tests/e2e/specfun3/besseledge.do); a value beyond it is MAXPOS with its
// sign, after the overflow report "Floating Point Error: Overflow".
#include "specfun/besseljy.h"

#include <cmath>
#include <complex>
#include <vector>

#include "core/fpcheck.h"
#include "core/mathfns.h"
#include "core/output.h"
#include "core/routecount.h"
#include "specfun/airy.h"
#include "specfun/chebgamma.h"
#include "specfun/combinat.h"
#include "specfun/gamma.h"
#include "specfun/sfcommon.h"

namespace tavo {

#ifdef TAVO_ROUTECOUNTS
int64_t besseljyroutes[BJYROUTES];  // counted here, read and cleared by the tests
#endif

namespace {

// Accuracy constant of the downward recurrence of bessj.
constexpr int16_t IACC = 80;
// Term limit of the power series of bessjynu.
constexpr int16_t itmax = 50;
constexpr double SQRT3 = 1.7320508075688772;
constexpr double RTHPI = 0.797884560802865;  // sqrt(2/pi)
constexpr double TOL = 1e-15;                 // max(MACHEPS, 1e-15)

// sqrt(2/(pi x)) with 2/(pi x) formed in double-double.
double c2pix(double x) { return sqrtTAVO(ddround(dddiv(ddouble{2.0, 0.0}, ddmul(DDPI, x)))); }

}  // namespace

double thirdsrecurrence(double x, double nu, int16_t q, double alpha, double beta,
                         double (*basic)(double x, int16_t qq, bool which), bool which) {
    if (q >= -2 && q <= 2) return basic(x, q, which);
    // from the two basic orders of nu's third: 1/3 (with -2/3) or 2/3 (with
    // -1/3) upward, -1/3 (with 2/3) or -2/3 (with 1/3) downward
    const bool up = nu > 0;
    const bool first = up ? q % 3 == 1 : (-q) % 3 == 1;
    const int16_t qm = up ? (first ? 1 : 2) : (first ? -1 : -2);
    double m = qm / 3.0, fm = basic(x, qm, which), fprev = basic(x, int16_t(up ? qm - 3 : qm + 3), which);
    const double b = up ? beta : -alpha * beta;
    int64_t e = 0;
    while (up ? m < nu - 1e-10 : m > nu + 1e-10) {
        double f = alpha * fprev + b * (2.0 * m / x) * fm;
        fprev = fm;
        fm = f;
        m += up ? 1.0 : -1.0;
        rescale(fprev, fm, e);
    }
    return besselscale(fm, e, 0.0);
}

int16_t intorder(double nu) { return nu > 0 ? int16_t(nu + 1e-10) : int16_t(-int16_t(1e-10 - nu)); }
int16_t thirdorder(double nu) { return nu > 0 ? int16_t(3 * nu + 1e-10) : int16_t(-int16_t(-3 * nu + 1e-10)); }

double besselscale(double f, int64_t e, double s) {
    // ln 2 split in two, the first with zeros in its last bits (n ln2hi is exact)
    constexpr double LN2HI = 6.93147180369123816490e-01, LN2LO = 1.90821492927058770002e-10;
    if (s != 0.0) {
        double n = std::nearbyint(s / LN2);
        if (std::fabs(n) <= 1e6) {
            f *= std::exp((s - n * LN2HI) - n * LN2LO);
            e += int64_t(n);
        } else {
            // e^s lies far beyond the doubles whatever f is (BESSI(9E105, 1000.3)):
            // the exponent alone decides, and n no longer fits an integer
            e += s > 0 ? 1000000 : -1000000;
        }
    }
    if (e > 4000) e = 4000;
    if (e < -4000) e = -4000;
    double v = std::ldexp(f, int(e));
    return std::isinf(v) ? fprepair(v, 0.0, 0.0, 4) : v;
}

bool badorder(double nu, const char *name) {
    if (std::fabs(nu) <= ORDERMAX) return false;
    valwarn(name);
    return true;
}

double besseldispatch(double x, double nu, const besselroutes &r) {
    if (x < 0.0) {
        valwarn(r.name);
        return 0.0;
    }
    if (badorder(nu, r.name)) return 0.0;
    const bool integer = isnearint(nu);
    if (x == 0.0) return r.atzero(nu, integer);
    if (integer) return r.integer(x, nu);
    if (isnearint(2.0 * nu)) return r.halfodd(x, nu);
    if (isnearint(3.0 * nu)) return r.third(x, nu, thirdorder(nu));
    return r.general(x, nu);
}

// nu is reduced exactly to the nearest multiple k/2 of 1/2 and r = nu - k/2,
// |r| <= 1/4, and the quadrant k mod 4 picks sin or cos of pi r, formed in
// double-double, with its sign: every value keeps its digits next to the
// integers and half-integers. The reduction to [-1, 1] left pi r beside pi
// next to an odd integer, where its rounding was 1e-4 of sin(pi nu) at
// nu = 7 + 1e-12, and cos(pi r) beside pi/2 lost 8e-6 of cos(pi nu) at
// 0.5 + 1e-13 (BesselAccuracy.SinCosPiNextToIntegers).
void sincospi(double nu, double *s, double *c) {
    const double k = std::nearbyint(2 * nu), r = nu - k / 2;
    const double a = ddround(ddmul(DDPI, r));
    const double sn = r == 0 ? 0.0 : sinTAVO(a), cs = cosTAVO(a);
    switch (int(std::fmod(std::fabs(k), 4.0)) * (k < 0 ? -1 : 1)) {
        case 0: *s = sn; *c = cs; break;
        case 1: case -3: *s = cs; *c = sn == 0 ? 0.0 : -sn; break;
        case 2: case -2: *s = sn == 0 ? 0.0 : -sn; *c = -cs; break;
        default: *s = -cs; *c = sn; break;  // 3, -1
    }
}

// Below 0.1 by the series in mu^2 of the SLATEC routine BESYNU (its table
// CC), where the quotient would lose digits.
double temmegamma1(double mu) {
    constexpr double cc[8] = {0.577215664901533,  -0.0420026350340952, -0.0421977345555443, 0.007218943246663,
                              -0.0002152416741149, -2.01348547807e-05, 1.133027232e-06,    6.116095e-09};
    if (std::fabs(mu) > 0.1) return (1.0 / gammaTAVO(1.0 - mu) - 1.0 / gammaTAVO(1.0 + mu)) / (2.0 * mu);
    double s = cc[0], p = 1.0, mu2 = mu * mu;
    for (int k = 1; k < 8; ++k) {
        p *= mu2;
        double t = cc[k] * p;
        s += t;
        if (std::fabs(t) < TOL) break;
    }
    return -s;
}

double bessj0(double x) {
    double ax = std::fabs(x);
    if (ax < 8.0) {
        double y = x * x;
        double a1 = 57568490574.0 +
                    y * (-13362590354.0 + y * (651619640.7 + y * (-11214424.18 + y * (77392.33017 + y * (-184.9052456)))));
        double a2 = 57568490411.0 + y * (1029532985.0 + y * (9494680.718 + y * (59272.64853 + y * (267.8532712 + y))));
        return a1 / a2;
    }
    double z = 8.0 / ax, y = z * z, xx = ax - 0.785398164;
    double a1 = 1.0 + y * (-0.1098628627e-2 + y * (0.2734510407e-4 + y * (-0.2073370639e-5 + y * 0.2093887211e-6)));
    double a2 = -0.1562499995e-1 + y * (0.1430488765e-3 + y * (-0.6911147651e-5 + y * (0.7621095161e-6 - y * 0.934935152e-7)));
    return sqrtTAVO(0.636619772 / ax) * (cosTAVO(xx) * a1 - z * sinTAVO(xx) * a2);
}

double bessj1(double x) {
    double ax = std::fabs(x);
    if (ax < 8.0) {
        double y = x * x;
        double a1 = x * (72362614232.0 +
                         y * (-7895059235.0 + y * (242396853.1 + y * (-2972611.439 + y * (15704.48260 + y * (-30.16036606))))));
        double a2 = 144725228442.0 + y * (2300535178.0 + y * (18583304.74 + y * (99447.43394 + y * (376.9991397 + y))));
        return a1 / a2;
    }
    double z = 8.0 / ax, y = z * z, xx = ax - 2.356194491;
    double a1 = 1.0 + y * (0.183105e-2 + y * (-0.3516396496e-4 + y * (0.2457520174e-5 + y * (-0.240337019e-6))));
    double a2 = 0.04687499995 + y * (-0.2002690873e-3 + y * (0.8449199096e-5 + y * (-0.88228987e-6 + y * 0.105787412e-6)));
    return sign(x) * sqrtTAVO(0.636619772 / ax) * (cosTAVO(xx) * a1 - z * sinTAVO(xx) * a2);
}

double bessy0(double x) {
    if (x < 8.0) {
        double y = x * x;
        double a1 = -2957821389.0 +
                    y * (7062834065.0 + y * (-512359803.6 + y * (10879881.29 + y * (-86327.92757 + y * 228.4622733))));
        double a2 = 40076544269.0 + y * (745249964.8 + y * (7189466.438 + y * (47447.26470 + y * (226.1030244 + y))));
        return a1 / a2 + 0.636619772 * bessj0(x) * logTAVO(x);
    }
    double z = 8.0 / x, y = z * z, xx = x - 0.785398164;
    double a1 = 1.0 + y * (-0.1098628627e-2 + y * (0.2734510407e-4 + y * (-0.2073370639e-5 + y * 0.2093887211e-6)));
    double a2 = -0.1562499995e-1 + y * (0.1430488765e-3 + y * (-0.6911147651e-5 + y * (0.7621095161e-6 - y * 0.934935152e-7)));
    return sqrtTAVO(0.636619772 / x) * (sinTAVO(xx) * a1 + z * cosTAVO(xx) * a2);
}

double bessy1(double x) {
    if (x < 8.0) {
        double y = x * x;
        double a1 = x * (-0.4900604943e13 +
                         y * (0.1275274390e13 + y * (-0.5153438139e11 + y * (0.7349264551e9 + y * (-0.4237922726e7 + y * 0.8511937935e4)))));
        double a2 = 0.2499580570e14 +
                    y * (0.4244419664e12 +
                         y * (0.3733650367e10 + y * (0.2245904002e8 + y * (0.1020426050e6 + y * (0.3549632885e3 + y)))));
        return a1 / a2 + 0.636619772 * (bessj1(x) * logTAVO(x) - 1.0 / x);
    }
    double z = 8.0 / x, y = z * z, xx = x - 2.356194491;
    double a1 = 1.0 + y * (0.183105e-2 + y * (-0.3516396496e-4 + y * (0.2457520174e-5 + y * (-0.240337019e-6))));
    double a2 = 0.04687499995 + y * (-0.2002690873e-3 + y * (0.8449199096e-5 + y * (-0.88228987e-6 + y * 0.105787412e-6)));
    return sqrtTAVO(0.636619772 / x) * (sinTAVO(xx) * a1 + z * cosTAVO(xx) * a2);
}

double bessj(int16_t n, double x) {
    if (x == 0.0) return 0.0;
    double tox = 2.0 / x;
    if (double(n) < x) {
        double bjm = bessj0(x), bj = bessj1(x);
        for (int j = 1; j < n; ++j) {
            double bjp = j * tox * bj - bjm;
            bjm = bj;
            bj = bjp;
        }
        return bj;
    }
    int m = 2 * ((n + int(std::sqrt(double(IACC) * n))) / 2);
    bool jsum = false;
    double bjp = 0.0, ans = 0.0, sum = 0.0, bj = 1.0;
    for (int j = m; j > 0; --j) {
        // a step multiplies by up to m (2/x): next to x = 1E-300 one step
        // left the doubles, and inf/inf gave BESSJ(1E-300, 300) as 0 after
        // a 0/0 report (it underflows to 0; tests/e2e/specfun3/beyond.do);
        // the members are then put in [1/2, 1) first
        if (std::fabs(bj) > 1e300 / (j * tox)) {
            int k;
            std::frexp(bj, &k);
            bj = std::ldexp(bj, -k);
            bjp = std::ldexp(bjp, -k);
            ans = std::ldexp(ans, -k);
            sum = std::ldexp(sum, -k);
        }
        double bjm = j * tox * bj - bjp;
        bjp = bj;
        bj = bjm;
        if (std::fabs(bj) > 1e10) {
            bj *= 1e-10;
            bjp *= 1e-10;
            ans *= 1e-10;
            sum *= 1e-10;
        }
        if (jsum) sum += bj;
        jsum = !jsum;
        if (j == n) ans = bjp;
    }
    return ans / (2.0 * sum - bj);
}

namespace {

// J or Y of order k + 1/2 by the recurrences from orders 1/2 and -1/2.
// Before a step of an upward recurrence of Y: the pair into [1/2, 1) where
// it passed 2^16. A step multiplies by 2n/x, 6e202 at BESSY(1E-200, 300),
// which overflowed past rescale's bound of 2^600 into inf - inf, a 0/0
// repaired to 0 (tests/complex/overflow_test.cpp).
void prestep(double &a, double &b, int64_t &e) {
    if (std::fabs(b) > 0x1p16 && std::isfinite(b)) {
        int k;
        std::frexp(b, &k);
        a = std::ldexp(a, -k);
        b = std::ldexp(b, -k);
        e += k;
    }
}

double halfodd(int16_t k, double x, bool y) {
    double c = c2pix(x), s = sinTAVO(x), co = cosTAVO(x);
    double p = y ? -c * co : c * s;  // order 1/2
    double m = y ? c * s : c * co;   // order -1/2
    if (k == 0) return p;
    if (k == -1) return m;
    double f, g;
    int64_t e = 0;
    if (k >= 1) {
        f = p;
        g = m;
        for (int i = 1; i <= k; ++i) {
            if (y) prestep(g, f, e);
            double h = ((2.0 * i - 1.0) / x) * f - g;
            g = f;
            f = h;
            rescale(g, f, e);
        }
    } else {
        f = m;
        g = p;
        for (int i = -2; i >= k; --i) {
            // J downward grows as Y upward does (BESSJ(1E-300, -300.5) was 0
            // after a 0/0 report; the overflow table's rows BESSJ)
            if (!y) prestep(g, f, e);
            double h = ((2.0 * i + 3.0) / x) * f - g;
            g = f;
            f = h;
            rescale(g, f, e);
        }
    }
    return besselscale(f, e, 0.0);
}

}  // namespace

double bessjh(int16_t k, double x) {
    // upward beyond x the recurrence meets the growing solution
    if (k >= 1 && k + 0.5 > x) return bessjynu(x, k + 0.5, 0);
    return halfodd(k, x, false);
}

double bessyh(int16_t k, double x) {
    // Y_-(m+1/2) = (-1)^m J_(m+1/2): downward Y meets the decaying solution
    if (k <= -2) {
        int16_t m = int16_t(-k - 1);
        return (m % 2 ? -1.0 : 1.0) * bessjh(m, x);
    }
    return halfodd(k, x, true);
}

double powrgamma(double x, double nu, double f) {
    double z = nu + 1.0;
    if (z <= 0.0 && z == std::floor(z)) return 0.0;
    if (std::fabs(nu) <= 30.0 && x >= 1e-8 && x <= 1e8) return f * (std::pow(x, nu) / std::tgamma(z));
    // through logarithms: gamma's own routine keeps 1e-9 above 10, and
    // x^nu and gamma(nu + 1) may overflow where their quotient does not; so
    // may the quotient where its product with f does not (J_-186.37(3) =
    // 1.4e308 came back 40% off, after an overflow report)
    double l = nu * std::log(x) - std::lgamma(z);
    double s = (z < 0.0 && int64_t(std::floor(z)) % 2 != 0) ? -1.0 : 1.0;
    if (std::fabs(l) > 700.0) return besselscale(f * s, 0, l);
    return f * (s * expTAVO(l));
}

double bessjratio(double x, double nu) {
    constexpr double tiny = 1e-300;
    double f = tiny, c = f, d = 0.0;
    long kmax = 2 * long(x + nu) + 200;
    if (kmax > 2000000) kmax = 2000000;
    for (long k = 1; k <= kmax; ++k) {
        double b = 2.0 * (nu + k) / x, a = k == 1 ? 1.0 : -1.0;
        d = b + a * d;
        if (d == 0.0) d = tiny;
        c = b + a / c;
        if (c == 0.0) c = tiny;
        d = 1.0 / d;
        double delta = c * d;
        f *= delta;
        if (std::fabs(delta - 1.0) < 1e-16) break;
    }
    return f;
}

namespace {

// Y of the orders dnu and dnu + 1 for -1/2 <= dnu < 1/2 (and, from Hankel's
// expansion, J of the same orders when jv is given), after BESYNU.
void ytwo(double x, double dnu, double *y0, double *y1, double *j0 = nullptr, double *j1 = nullptr) {
    double rx = 2.0 / x, dnu2 = std::fabs(dnu) < TOL ? 0.0 : dnu * dnu;
    TAVO_ROUTE(besseljyroutes, x > 20.0 ? BJYHANKEL : x <= 3.0 ? BJYTEMMESERIES : BJYTEMMERECURRENCE);
    if (x > 20.0) {
        // Hankel's expansion: P and Q for each order
        double arg = x - ddround(ddmul(ddmul(DDPI, dnu + 0.5), 0.5));
        double sa = sinTAVO(arg), sb = cosTAVO(arg), coef = RTHPI / sqrtTAVO(x);
        double m = std::fabs(2.0 * dnu) < TOL ? 0.0 : 4.0 * dnu * dnu;
        double out[2][2];
        for (int ord = 0; ord < 2; ++ord) {
            double t2 = (m - 1.0) / (8.0 * x), s2 = t2, relb = TOL * std::fabs(t2), s1 = 1.0, t1 = 8.0 * x, fk = 1.0,
                   ak = 0.0, e8 = 8.0 * x;
            for (int k = 0; k < 13; ++k) {
                ak += 8.0;
                fk += ak;
                double t = -t2 * (m - fk) / (t1 + e8);
                s1 += t;
                t1 += 16.0 * x;
                ak += 8.0;
                fk += ak;
                t2 = (m - fk) * t / t1;
                s2 += t2;
                if (std::fabs(t2) <= relb) break;
            }
            out[ord][0] = (s1 * sa + s2 * sb) * coef;  // Y
            out[ord][1] = (s1 * sb - s2 * sa) * coef;  // J
            double tmp = sa;
            sa = -sb;
            sb = tmp;
            m += 8.0 * dnu + 4.0;
        }
        *y0 = out[0][0];
        *y1 = out[1][0];
        if (j0) {
            *j0 = out[0][1];
            *j1 = out[1][1];
        }
        return;
    }
    if (std::fabs(dnu) == 0.5) {
        double s = sqrtTAVO(x);
        *y0 = RTHPI * sinTAVO(x) / s;
        *y1 = -RTHPI * cosTAVO(x) / s;
        return;
    }
    if (x <= 3.0) {
        // Temme's series
        double t1 = 1.0 / gammaTAVO(1.0 - dnu), t2 = 1.0 / gammaTAVO(1.0 + dnu), g1 = 2.0 * temmegamma1(dnu);
        double g2 = t1 + t2, fc = 1.0 / DDPI.hi, flrx = logTAVO(rx), fmu = dnu * flrx, tm = 0.0, smu = 1.0;
        if (dnu != 0.0) {
            double sp;
            sp = sinTAVO(ddround(ddmul(ddmul(DDPI, dnu), 0.5))) / dnu;
            tm = 2.0 * dnu * sp * sp;
            fc = dnu / sinTAVO(ddround(ddmul(DDPI, dnu)));
            if (fmu != 0.0) smu = std::sinh(fmu) / fmu;
        }
        double f = fc * (g1 * std::cosh(fmu) + g2 * flrx * smu);
        double ef = expTAVO(fmu);
        double p = fc * t1 * ef, q = fc * t2 / ef, g = f + tm * q;
        double s1 = g, s2 = p, ak = 1.0, ck = 1.0, bk = 1.0;
        if (x >= TOL) {
            double x2 = 0.25 * x * x;
            for (int k = 0; k < 500; ++k) {
                f = (ak * f + p + q) / (bk - dnu2);
                p /= ak - dnu;
                q /= ak + dnu;
                g = f + tm * q;
                ck = -ck * x2 / ak;
                double d1 = ck * g, d2 = ck * (p - ak * g);
                s1 += d1;
                s2 += d2;
                bk += ak + ak + 1.0;
                ak += 1.0;
                if (std::fabs(d1) / (1.0 + std::fabs(s1)) + std::fabs(d2) / (1.0 + std::fabs(s2)) <= TOL) break;
            }
        }
        *y0 = -s1;
        *y1 = -s2 * rx;
        return;
    }
    // 3 < x <= 20: Temme's method by a complex three-term recurrence
    using cd = std::complex<double>;
    double etest = ddround(dddiv(ddouble{cosTAVO(ddround(ddmul(DDPI, dnu))), 0.0}, ddmul(ddmul(DDPI, x), TOL)));
    double fks = 1.0, fhs = 0.25, fk = 0.0, b2 = 2.0;
    std::vector<double> a, b, c;
    cd p1(0.0, 0.0), p2(1.0, 0.0);
    for (int k = 0; k < 5000; ++k) {
        fk += 1.0;
        double ak = (fhs - dnu2) / (fks + fk), bk = b2 / (fk + 1.0), ck = 2.0 * x / (fk + 1.0);
        a.push_back(ak);
        b.push_back(bk);
        c.push_back(ck);
        cd pt = p2;
        p2 = cd(bk, ck) * pt - ak * p1;
        p1 = pt;
        b2 += 2.0;
        fks += fk + fk + 1.0;
        fhs += fk + fk;
        if (!(etest > std::abs(p1) * fk)) break;
    }
    cd q0(0.0, 0.0), q1(1.0, 0.0), s(1.0, 0.0);
    for (size_t m = a.size(); m >= 1; --m) {
        cd q = (cd(b[m - 1], c[m - 1]) * q1 - q0) / a[m - 1];
        q0 = q1;
        q1 = q;
        s += q;
    }
    cd f = q1 / s;
    double arg = ddround(ddadd(ddmul(ddmul(DDPI, dnu - 0.5), 0.5), -x));
    double sa = sinTAVO(arg), ca = cosTAVO(arg), coef = RTHPI / sqrtTAVO(x);
    *y0 = coef * (f.imag() * sa - f.real() * ca);
    cd g = q0 / q1;
    double u = dnu + 0.5 - g.real(), v = x - g.imag();
    *y1 = coef * ((u * f.imag() + v * f.real()) * sa + (v * f.imag() - u * f.real()) * ca) / x;
}

// J_nu and Y_nu 2^ye for nu >= 0, x > 0 (see the file's header): Y is
// carried up with its binary exponent ye (rescale), J is formed unscaled.
void jyreal(double x, double nu, double *jv, double *yv, int64_t *ye) {
    double inu = std::floor(nu + 0.5), dnu = nu - inu;
    double ya, yb, ja = 0.0, jb = 0.0;
    bool hankelj = x > 1000.0 && nu < 0.5 * x;
    TAVO_ROUTE(besseljyroutes, hankelj ? BJYHANKELJ : BJYRATIO);
    ytwo(x, dnu, &ya, &yb, hankelj ? &ja : nullptr, hankelj ? &jb : nullptr);
    double tm = (2.0 * dnu + 2.0) / x, rx = 2.0 / x;
    int64_t e = 0;
    for (double k = 0; k < inu; k += 1.0) {
        double yc = tm * yb - ya;
        ya = yb;
        yb = yc;
        if (hankelj) {
            double jc = tm * jb - ja;
            ja = jb;
            jb = jc;
        }
        tm += rx;
        rescale(ya, yb, e);
    }
    *yv = ya;
    *ye = e;
    if (hankelj) {
        *jv = ja;
        return;
    }
    double r = bessjratio(x, nu);
    *jv = std::ldexp(2.0 / (ddround(ddmul(DDPI, x)) * (r * ya - yb)), int(-std::min<int64_t>(e, 4000)));
}

// J (flag 0) or Y of any real order for x > 0 by jyreal and the reflection;
// a Y beyond the doubles overflows, and so does the member of a negative
// order it dominates (J_-a = cos(a pi) J_a - sin(a pi) Y_a, Y_-a = sin(a pi)
// J_a + cos(a pi) Y_a: J_a is then below 1e-180).
double jyany(double x, double nu, int16_t flag) {
    double a = std::fabs(nu), j, y;
    int64_t ye;
    jyreal(x, a, &j, &y, &ye);
    if (nu >= 0.0) return flag ? besselscale(y, ye, 0.0) : j;
    TAVO_ROUTE(besseljyroutes, BJYREFLECT);
    double s, c;
    sincospi(a, &s, &c);
    if (ye != 0) {
        if (flag) return c == 0.0 ? s * j : besselscale(c * y, ye, 0.0);
        return s == 0.0 ? c * j : besselscale(-s * y, ye, 0.0);
    }
    return flag ? s * j + c * y : c * j - s * y;
}

}  // namespace

double bessjyac(double x, double nu, int16_t flag) {
    if (x < 0.0) return 0.0;
    return jyany(x, nu, flag);
}

double bessjynu(double x, double nu, int16_t flag) {
    if (std::fabs(x) >= 6.0) return bessjyac(x, nu, flag);
    if (flag) return x > 0.0 ? jyany(x, nu, 1) : MAXNEG;
    if (nu < 0.0 && isnearint(nu)) {
        // J_-n = (-1)^n J_n: the series would divide by the zero of nu + k + 1
        int16_t n = intorder(-nu);
        return (n % 2 ? -1.0 : 1.0) * bessjynu(x, double(n), 0);
    }
    if (std::fabs(nu) >= 1.0 || x == 0.0) {
        TAVO_ROUTE(besseljyroutes, BJYSERIES);
        double h = 0.5 * x, h2 = -h * h, s = 0.0, t = 1.0;
        for (int16_t k = 0; k < itmax; ++k) {
            s += t;
            t *= h2 / ((k + 1.0) * (nu + k + 1.0));
            if (std::fabs(t) < 1e-17 * std::fabs(s)) break;
        }
        return x == 0.0 ? (nu == 0.0 ? 1.0 : 0.0) : powrgamma(h, nu, s);
    }
    return (2.0 * (nu + 1.0) / x) * bessjynu(x, nu + 1.0, 0) - bessjynu(x, nu + 2.0, 0);
}

namespace {

// J (y false) or Y of a basic third order qq/3, qq = -2, -1, 1 or 2: Y from
// the J of orders +-1/3, +-2/3 (A and S 9.1.2), J from the Airy functions
// at -(3x/2)^(2/3) (9.1.29-30 with 10.4.22-29).
double jybasic(double x, int16_t qq, bool y) {
    if (y) {
        constexpr double h = 0.8660254037844386;
        double jp1 = bessjn(x, 1.0 / 3.0), jm1 = bessjn(x, -1.0 / 3.0);
        double jp2 = bessjn(x, 2.0 / 3.0), jm2 = bessjn(x, -2.0 / 3.0);
        switch (qq) {
            case -1: return (jp1 - 0.5 * jm1) / h;
            case 1: return (0.5 * jp1 - jm1) / h;
            case -2: return (0.5 * jm2 + jp2) / h;
            default: return (0.5 * jp2 + jm2) / -h;
        }
    }
    double z = powTAVO(1.5 * x, 2.0 / 3.0), ai, dai, bi, dbi;
    jairy(-z, &ai, &dai);
    yairy(-z, &bi, &dbi);
    switch (qq) {
        case -1: return (3.0 * ai + SQRT3 * bi) * 0.5 / sqrtTAVO(z);
        case 1: return (3.0 * ai - SQRT3 * bi) * 0.5 / sqrtTAVO(z);
        case -2: return (SQRT3 * dbi - 3.0 * dai) / (2.0 * z);
        default: return (3.0 * dai + SQRT3 * dbi) / (2.0 * z);
    }
}

// J (y false) or Y of an order that is a third, q = 3 nu.
double thirds(double x, double nu, int16_t q, bool y) {
    // upward J beyond x, and any third beyond 50 (where the phase of the Airy
    // functions costs x eps), take the general route
    if ((!y && nu > x && q >= 4) || x > 50.0) return bessjynu(x, nu, y ? 1 : 0);
    TAVO_ROUTE(besseljyroutes, BJYTHIRDS);
    // f_(m+1) = (2m/x) f_m - f_(m-1) both ways
    return thirdsrecurrence(x, nu, q, -1.0, 1.0, jybasic, y);
}

// J_nu(0): 1 at order 0, 0 at the other integers and positive orders;
// else J_-a ~ -sin(a pi) Y_a, infinite with the sign of sin(a pi).
double jatzero(double nu, bool integer) {
    if (integer || nu >= 0.0) return integer && intorder(nu) == 0 ? 1.0 : 0.0;
    double s, c;
    sincospi(-nu, &s, &c);
    return s > 0 ? MAXPOS : MAXNEG;
}

// J and Y of an integer order n (near: within 1e-14) by the approximations
// of orders 0 and 1 and the recurrences.
double jinteger(double x, double nu) {
    int16_t n = intorder(nu), m = n < 0 ? int16_t(-n) : n;
    double s = (n < 0 && m % 2) ? -1.0 : 1.0;
    TAVO_ROUTE(besseljyroutes, m <= 1 ? (x < 8.0 ? BJYRATIONAL : BJYASYMPTOTIC) : m < x ? BJYINTUPWARD : BJYINTMILLER);
    if (m == 0) return s * bessj0(x);
    if (m == 1) return s * bessj1(x);
    return s * bessj(m, x);
}

// Y_nu(0): infinite, with its sign.
double yatzero(double nu, bool integer) {
    if (nu >= 0.0) return MAXNEG;
    if (integer) return intorder(-nu) % 2 ? MAXPOS : MAXNEG;
    double s, c;
    sincospi(-nu, &s, &c);
    return c == 0.0 ? 0.0 : (c > 0 ? MAXNEG : MAXPOS);  // Y_-a ~ cos(a pi) Y_a
}

double yinteger(double x, double nu) {
    int16_t n = intorder(nu), m = n < 0 ? int16_t(-n) : n;
    TAVO_ROUTE(besseljyroutes, m >= 2 ? BJYINTYUPWARD : x < 8.0 ? BJYRATIONAL : BJYASYMPTOTIC);
    if (n == 0) return bessy0(x);
    if (n == 1) return bessy1(x);
    if (n == -1) return -bessy1(x);
    double ym = bessy0(x), y = bessy1(x);
    int64_t e = 0;
    for (int l = 1; l < m; ++l) {
        prestep(ym, y, e);
        double yp = (2.0 * l / x) * y - ym;
        ym = y;
        y = yp;
    }
    return besselscale((nu < 0 && m % 2) ? -y : y, e, 0.0);
}

constexpr besselroutes jroutes = {
    "BESSJ",
    jatzero,
    jinteger,
    [](double x, double nu) {
        TAVO_ROUTE(besseljyroutes, BJYHALFODD);
        return bessjh(int16_t(std::floor(nu)), x);
    },
    [](double x, double nu, int16_t q) { return thirds(x, nu, q, false); },
    [](double x, double nu) { return bessjynu(x, nu, 0); },
};

constexpr besselroutes yroutes = {
    "BESSY",
    yatzero,
    yinteger,
    [](double x, double nu) {
        TAVO_ROUTE(besseljyroutes, BJYHALFODD);
        return bessyh(int16_t(std::floor(nu)), x);
    },
    [](double x, double nu, int16_t q) { return thirds(x, nu, q, true); },
    [](double x, double nu) { return bessjynu(x, nu, 1); },
};

}  // namespace

double bessjn(double x, double nu) { return besseldispatch(x, nu, jroutes); }
double bessyn(double x, double nu) { return besseldispatch(x, nu, yroutes); }

void besynu(double x, double fnu, int16_t n, double *y) {
    if (x <= 0.0 || fnu < 0.0 || n < 1) valerr("besynu");
    double inu = std::floor(fnu + 0.5), dnu = fnu - inu;
    double s1, s2;
    ytwo(x, dnu, &s1, &s2);
    double rx = 2.0 / x, tm = (2.0 * dnu + 2.0) / x;
    for (double k = 0; k < inu; k += 1.0) {
        double s = tm * s2 - s1;
        s1 = s2;
        s2 = s;
        tm += rx;
    }
    y[1] = s1;
    if (n >= 2) y[2] = s2;
    for (int i = 3; i <= n; ++i) {
        y[i] = tm * y[i - 1] - y[i - 2];
        tm += rx;
    }
}

}  // namespace tavo
