// The Riemann zeta function and its family: the Debye-type integral, the
// dilogarithm, Clausen's integral, and Dirichlet's beta, eta and lambda.
//
// Method: zeta by the Euler-Maclaurin formula (A and S 23.2.3, nine terms of
// the sum and eight of the Bernoulli series: 2.2e-16 truncation error for
// every s > -1/2), the reflection 23.2.6 below and the Bernoulli numbers at
// the negative integers; the Debye integral by its Bernoulli series below 2
// (27.1.1), above by the sum over k of its tail beyond x (27.1.2) or, for
// orders above 8 where that sum would cancel against n! zeta(n + 1), of its
// part below x; Clausen's integral by its Bernoulli series about 0 and pi
// (27.8.2 and 27.8.3 with the reflection); Dirichlet's beta from pi, Catalan's
// constant and its alternating series, eta and lambda from zeta (23.2.19,
// 23.2.20).
//
// Accuracy: see each routine. The tables are those of
// tests/specfun/seriesacc_test.cpp, ZetaFamily, against mpmath at 30 digits
// (data/series_ref.txt, made by data/mkseries.py), which prints the worst
// case of each; the bounds below are what it holds and the worst cases what
// it measured when run.
//
// Errors: see each routine (arguments outside a function's domain warn with
// its name and give 0; tests/specfun/zeta_test.cpp).
#include "specfun/zeta.h"

#include <array>
#include <cmath>

#include "core/fpcheck.h"
#include "core/mathfns.h"
#include "core/output.h"
#include "specfun/chebgamma.h"
#include "specfun/combinat.h"
#include "specfun/gamma.h"
#include "specfun/sfcommon.h"

namespace tavo {

namespace {

// zeta(2) to zeta(12) as stored: the values of ZETA at those integers.
constexpr double values[11] = {1.6449340668,   1.20205690316,    1.0823232337,  1.0369277551,
                               1.017343061984, 1.0083492773819, 1.00407735619, 1.0020083928,
                               1.000994575127, 1.000494188604,  1.000246086553};

constexpr double TWOPI = 6.283185307179586;
constexpr ddouble DDPIO2 = {1.5707963267948966, 6.123233995736766e-17};

// Below this s zeta comes from the reflection formula.
constexpr double ZETAREFLECT = -0.5;
// Terms of the Euler-Maclaurin sum and of its Bernoulli series.
constexpr int EMTERMS = 9;
constexpr int EMBERNOULLI = 8;
// Term limits of the series of this family.
constexpr int DEBYETERMS = 999;
constexpr int BIGPHITERMS = 999;
// Bernoulli numbers kept for the Debye and Clausen series: their terms fall
// below the machine precision long before.
constexpr int NB2K = 30;

// B_2k, k = 1..30 (1-based), from BERNUM's worker.
const std::array<double, NB2K + 1> &b2k() {
    static const std::array<double, NB2K + 1> b = [] {
        std::array<double, NB2K + 1> t{};
        for (int k = 1; k <= NB2K; ++k) t[size_t(k)] = bernum(2 * k);
        return t;
    }();
    return b;
}

// zeta(s) for s > -1/2, s != 1: sum_(k<N) k^-s + N^(1-s)/(s - 1) + N^-s/2 +
// sum_j B_2j/(2j)! s (s + 1) ... (s + 2j - 2) N^(1-s-2j). The powers
// underflow to 0 for large s without a message: those terms are nothing
// beside 1.
double zetaem(double s) {
    // 2^-s below half an ulp of 1: zeta is 1, and beyond s of 1.34e154 the
    // factors s (s + 1) of the correction overflowed to meet the underflowed
    // powers in inf times 0, repaired to 0 (ZETA, ETA and LAMBDA of 2E154
    // gave 0; tests/specfun/ends_test.cpp, ZetaOfLargeArguments)
    if (s > 54) return 1 + std::exp2(-s);
    double sum = 0;
    for (int k = 2; k < EMTERMS; ++k) sum += std::pow(k, -s);
    double ns = std::pow(EMTERMS, -s);
    double r = 0.5 * ns, f = s * ns / EMTERMS;
    for (int j = 1; j <= EMBERNOULLI; ++j) {
        r += BERNOVERFACT[j] * f;
        f *= (s + 2 * j - 1) * (s + 2 * j) / (EMTERMS * EMTERMS);
    }
    return (1 + sum) + (EMTERMS * ns / (s - 1) + r);
}

// sin(pi t/2), pi t/2 formed in double-double.
double sinpio2(double t) { return sinTAVO(ddround(ddmul(DDPIO2, t))); }

// Lerch's Phi(z, s, v) = sum_(k>=0) z^k (k + v)^-s, until a term falls
// below 1e-6 of the sum.
double bigphi(double z, double s, double v) {
    double sum = 0, zk = 1;
    for (int k = 0; k < BIGPHITERMS; ++k) {
        double t = zk * powTAVO(k + v, -s);
        sum += t;
        if (std::fabs(t) < 1e-6 * std::fabs(sum)) break;
        zk *= z;
    }
    return sum;
}

// The Debye integral of x > 0 by each of its three forms. (The exponentials
// of their terms underflow to 0 without a message: nothing is lost.)
double debyeseries(double x, double n) {
    // x^n (1/n - x/(2(n + 1)) + sum_k B_2k x^2k/((2k)! (2k + n)))
    const std::array<double, NB2K + 1> &b = b2k();
    double s = 0, f = x * x / 2;
    for (int k = 1; k <= NB2K; ++k) {
        double t = b[size_t(k)] * f / (2 * k + n);
        s += t;
        if (std::fabs(t) < MACHEPS * std::fabs(s)) break;
        f *= x * x / ((2 * k + 1) * (2 * k + 2));
    }
    const double r = 1.0 / n - 0.5 * x / (n + 1) + s, l = n * std::log(x);
    // x^n alone may leave the doubles where the value does not
    if (std::fabs(l) < 700) return powTAVO(x, n) * r;
    return expTAVO(l + std::log(r));
}

double debyetail(double x, int n) {
    // n! zeta(n + 1) - sum_k int_x^inf t^n e^(-kt) dt, each integral
    // e^(-kx) x^n/k sum_j n!/(n-j)! (kx)^-j
    double lx = logTAVO(x), sum = 0;
    for (int k = 1; k <= DEBYETERMS; ++k) {
        double inner = 0, t = 1;
        for (int j = 0; j <= n && t != 0; ++j) {
            inner += t;
            t *= (n - j) / (k * x);
        }
        double term = expck(n * lx - k * x - std::log(double(k))) * inner;
        sum += term;
        if (term <= MACHEPS * sum) break;
    }
    return factorial(n) * zetaem(n + 1.0) - sum;
}

double debyelower(double x, double n) {
    // sum_k int_0^x t^n e^(-kt) dt, each e^(-kx) x^(n+1)/(n+1) M(1; n+2; kx),
    // as e^(lead - x) times the sum of e^(-(k-1)x) M(1; n+2; kx): the
    // factor alone passes the doubles where n ln x does
    double lead = (n + 1) * logTAVO(x) - std::log(n + 1.0), sum = 0;
    for (int k = 1; k <= DEBYETERMS; ++k) {
        double y = k * x, m = 1, t = 1;
        for (int j = 1; t >= MACHEPS * m; ++j) {
            t *= y / (n + 1 + j);
            m += t;
        }
        double term = std::exp(-(k - 1) * x) * m;
        sum += term;
        if (term <= MACHEPS * sum) break;
    }
    return expTAVO(lead - x + std::log(sum));
}

}  // namespace

// zeta(s).
// Accuracy (mpmath, 30 digits): relative error at most 1e-14 for s > -1/2
// (the Euler-Maclaurin sum, whose terms cancel for 0 < s < 1), 8.1e-13 below
// (the reflection: the error of GAMMA, worst near s = -9:
// ZETA(-9.015033073942206), the worst of a sweep, a row of
// tests/specfun/seriesacc_test.cpp); the stored
// values at 2 to 12 are good to 4.2e-11 (zeta(5)); exact 0 at the negative
// even integers. ZetaFamily holds 45 eps (1e-14) for s > -1/2 over s from
// -30 to 1000 (measured 9.6e-15), 8.2e-13 over all rows (measured 8.1e-13)
// and 4.3e-11 at the integers -31 to 39 (the zetaint block).
double rzeta(double s) {
    if (s == 1) {
        valwarn("ZETA");
        return MAXPOS;
    }
    if (s == 0) return -0.5;
    if (s == std::floor(s)) {
        if (s >= 2 && s <= 12) return values[int(s) - 2];
        if (s < 0) {
            if (std::fmod(s, 2.0) == 0) return 0.0;
            return -bernum(1 - s) / (1 - s);
        }
    }
    // Euler-Maclaurin also a little below 0, where 1 - s would lose the
    // digits of s by its rounding
    if (s > ZETAREFLECT) return zetaem(s);
    // 2 (2 pi)^(s-1) sin(pi s/2) gamma(1 - s) zeta(1 - s)
    double sn = sinpio2(s), z = zetaem(1 - s);
    // gamma(1 - s) directly while it is good to the last digits, beyond by
    // log-gamma, whose Stirling series is better there
    if (1 - s <= 10) return 2 * powTAVO(TWOPI, s - 1) * sn * gammaTAVO(1 - s) * z;
    double l = LN2 + (s - 1) * std::log(TWOPI) + loggamma(1 - s) + std::log(std::fabs(sn) * z);
    return (sn < 0 ? -1 : 1) * expTAVO(l);
}

// The Debye integral.
// Accuracy (tests/specfun/seriesacc_test.cpp, ZetaFamily: orders 1 to 50,
// x from 0.01 to 100, against mpmath at 30 digits): the test holds 1.1e-12
// relative, measured 1.0e-12 (order 8 at x = 2.01, where the tail sum
// cancels most), and 40 eps (8.9e-15) for orders up to 5, measured 8.3e-15
// (order 5 at x = 3; the 5e-15 stated before was below it).
// Any whole order: the order was counted in 16 bits, and DEBYE(1, 40000)
// warned and gave 0 for 1.4549629354354131e-5 (tests/specfun/zeta_test.cpp,
// LargeOrders). A value beyond the doubles is MAXPOS after the overflow
// report, one below them 0 after the underflow report: from x = n on above
// order 170 the value exceeds n!/2.
// Errors: an order that is not a whole number from 1 on warns "DEBYE" and
// gives 0. A negative x is reflected: D(-x) = (-1)^n (x^(n+1)/(n+1) + D(x)).
double debye(double x, double n) {
    if (!(n >= 1) || n != std::floor(n) || !std::isfinite(n)) {
        valwarn("DEBYE");
        return 0.0;
    }
    if (x < 0) return (std::fmod(n, 2.0) != 0 ? -1 : 1) * (powTAVO(-x, n + 1.0) / (n + 1) + debye(-x, n));
    if (x == 0) return 0.0;
    if (x < 2) return debyeseries(x, n);
    if (n <= 8) return debyetail(x, int(n));
    if (x < n) return debyelower(x, n);
    if (n <= 170) return debyetail(x, int(n));
    return fprepair(HUGE_VAL, 0.0, 0.0, 4);
}

// Li2(1 - x) = D_1(-ln x) for x <= 1, -ln(x)^2/2 - D_1(ln x) above.
// Accuracy (tests/specfun/seriesacc_test.cpp, ZetaFamily: x from 1e-300 to
// 1e6, against mpmath at 30 digits): the test holds 2 eps relative plus
// 2 eps absolute; measured 2.1e-16 relative.
double dilog(double x) {
    if (x < 0) {
        warning("DILOG");
        return 0.0;
    }
    if (x == 0) x = 1e-50;
    double l = logTAVO(x);
    if (x <= 1) return debye(-l, 1);
    return -0.5 * l * l - debye(l, 1);
}

// Cl2(x).
// Accuracy (mpmath, 30 digits): absolute error at most 1.1e-7 (just above
// pi/2: CLAUSEN(1.6338574677265165), the worst of a sweep, a row of
// tests/specfun/seriesacc_test.cpp, ZetaFamily, which holds 1.1e-7 absolute
// over 0 to pi): the series stop after a term below 5e-7, or 1e-6 of the
// sum.
double clausen(double x) {
    if (x == 0) return 0.0;
    // the double-double pi lies above its high part: x > pi is x > that part
    if (x < 0 || x > DDPI.hi) {
        valwarn("CLAUSEN");
        return 0.0;
    }
    const std::array<double, NB2K + 1> &b = b2k();
    // x <= pi/2 in double-double: the pair lies above its high part
    bool low = x <= DDPIO2.hi;
    double y = low ? x : ddround(ddadd(DDPI, -x));
    double p = y * y * y / 4, sum = 0, pow4 = 4;
    for (int k = 1; k <= NB2K; ++k) {
        double term = b[size_t(k)] * p / (k * (2 * k + 1));
        if (!low) term *= pow4 - 1;
        sum += term;
        if (std::fabs(term) < 5e-7 || std::fabs(term) < 1e-6 * std::fabs(sum)) break;
        p = -p * y * y / ((2 * k + 2) * (2 * k + 1));
        pow4 *= 4;
    }
    return low ? y - y * logTAVO(y) + sum : y * LN2 - sum;
}

// Dirichlet's beta function of the order n = x rounded.
// Accuracy: exact to the double at orders 1 to 3; from 4 on the
// alternating series stops at a term below 1e-6 of the sum: relative error
// up to 3.8e-7 (order 4), less for higher orders, 1 to the double from 35
// on (tests/specfun/zeta_test.cpp, LargeOrders; seriesacc_test.cpp,
// ZetaFamily, holds 4e-7 relative at orders 1 to 39, measured 3.8e-7).
double betacat(double x) {
    double n = std::floor(x + 0.5);
    if (n <= 0) {
        valwarn("BETACAT");
        return 0.0;
    }
    if (n == 1) return 0.7853981633974483;
    if (n == 2) return 0.915965594177219;
    if (n == 3) return ddround(ddmul(ddmul(ddmul(DDPI, DDPI), DDPI), 0.03125));
    // 2^-n Phi(-1, n, 1/2) = sum (-1)^k (2k + 1)^-n, the factor 2^-n taken
    // into each term: (k + 1/2)^-n overflowed from n = 1024 on while 2^-n
    // underflowed (BETACAT(1025) gave 0.5, BETACAT(1100) 0 for 1). Cut as
    // Phi's series is.
    double sum = 0;
    for (int k = 0; k < BIGPHITERMS; ++k) {
        const double t = (k % 2 ? -1 : 1) * std::pow(2.0 * k + 1, -n);
        sum += t;
        if (std::fabs(t) < 1e-6 * std::fabs(sum)) break;
    }
    return sum;
}

// eta(n) = (1 - 2^(1-n)) zeta(n); ln 2 at 1. Accuracy that of zeta at the
// integers (seriesacc_test.cpp, ZetaFamily, holds 4.3e-11 relative at
// orders 1 to 39, measured 4.2e-11 at 5).
double eta(double x) {
    if (x < 1 || x != std::trunc(x)) {
        valwarn("ETA");
        return 0.0;
    }
    if (x == 1) return LN2;
    return rzeta(x) * (1 - std::exp2(1 - x));
}

// lambda(n) = (1 - 2^-n) zeta(n). Accuracy that of zeta at the integers
// (seriesacc_test.cpp, ZetaFamily, holds 4.3e-11 relative at orders 2 to
// 39, measured 4.2e-11 at 5).
double lambda(double x) {
    if (x < 2 || x != std::trunc(x)) {
        valwarn("LAMBDA");
        return 0.0;
    }
    return (1 - std::exp2(-x)) * rzeta(x);
}

// The complete Fermi-Dirac integral F_s(x) = int_0^inf t^s/(e^(t-x) + 1) dt
// = Gamma(s + 1) e^x Phi(-e^x, s + 1, 1) = -Gamma(s + 1) Li_(s+1)(-e^x).
// Method: Lerch's series bigphi, alternating for x < 0, where it converges.
// Accuracy (tests/specfun/sweep_test.cpp against mpmath's polylog form,
// -40 <= x < 0, -0.9 <= s <= 10): at most 5e-7 relative (4.7e-7 measured,
// bigphi's cut at a term below 1e-6 of its sum), and where x is near 0 and
// s near -1 that of its 999 terms: 2.2e-5 at (-0.01, -0.9),
// tests/specfun/families_test.cpp.
// Errors: x >= 0, where the series diverges (the partial sums of 999 terms
// came out as any number), and s <= -1, where the integral does, warn
// "FERMI" and give 0.
double fermi(double x, double s) {
    if (!(x < 0) || !(s > -1)) {
        valwarn("FERMI");
        return 0.0;
    }
    const double e = std::exp(x);
    return e * gammaTAVO(s + 1) * bigphi(-e, s + 1, 1);
}

}  // namespace tavo
