// The Struve functions H0, H1, L0, L1 and the integrals of the Bessel
// functions J0, Y0, K0, I0 (and of J_n, J_n(t)/t and four kin) built on them.
//
// Method: the Struve functions by their power series up to 10 (A&S 12.1.3,
// 12.2.1) and beyond by the asymptotic series of H - Y and L - I
// (A&S 12.1.31, 12.2.6) cut at the smallest term or 1e-8; the integrals by
// x (J0 + (pi/2)(H0 J1 - H1 J0)) and its kin (A&S 11.1.7-8), the integral of
// K0 above 7 by the polynomial of A&S 11.1.9 for its tail; the four integrals
// that no built-in reaches by the series and polynomials of Zhang and Jin,
// Computation of Special Functions (1996), 11.1 (ITTIKB, ITTJYB).
//
// Accuracy (mpmath, 30 digits, x up to 40): H0 2.4e-5 and H1 3.8e-6
// relative just above 10 (the asymptotic series' smallest term), L0, L1
// 1.5e-7; IBESSJ0 4.1e-6 and IBESSY0 3.2e-5 relative (absolute 3e-6) at
// worst, above 10; IBESSK0 6.1e-8 absolute; IBESSI0 1.5e-3 relative near
// 10, where the 1e-6 cut of L0 meets the cancellation of L1 I0 - L0 I1.
//
// Errors: "IBESSI0" and "IBESSJOXI" warnings with the result 0; Y0 and K0 at
// x <= 0 report through the guarded logarithm.
#include "specfun/struve.h"

#include <cmath>

#include "core/mathfns.h"
#include "core/output.h"
#include "specfun/besselik.h"
#include "specfun/besseljy.h"
#include "specfun/chebgamma.h"
#include "specfun/sfcommon.h"

namespace tavo {

namespace {

constexpr ddouble DDPIO2 = {1.5707963267948966, 6.123233995736766e-17};
constexpr double EULER = 0.57721566490153;

// 2/pi as the quotient of (2, 0) by the double-double pi.
ddouble twoopi() { return dddiv(ddouble{2.0, 0.0}, DDPI); }

// The power series: first term, the factor of the next term from c, the
// term limit and the relative cut.
double powerseries(double x, bool order1, double sg, int most, double tol) {
    double x2 = x * x, t = order1 ? x2 / 3.0 : x, s = 0.0, c = 3.0;
    for (int k = 0; k < most; ++k) {
        s += t;
        if (s != 0.0 && k > 3 && std::fabs(t / s) < tol) break;
        t *= order1 ? sg * x2 / ((c + 2.0) * c) : sg * x2 / (c * c);
        c += 2.0;
    }
    return ddround(ddmul(twoopi(), s));
}

// The asymptotic sum of H - Y (sg -1, t0 1) or L - I (sg +1, t0 -1).
double asymsum(double x, bool order1, double sg) {
    double u = 1.0 / (x * x), t = -sg, s = 0.0;
    for (int k = 0; k < 50; ++k) {
        s += t;
        double m = order1 ? (k == 0 ? -1.0 : (2.0 * k - 1) * (2.0 * k + 1)) : (2.0 * k + 1) * (2.0 * k + 1);
        double tn = t * sg * u * m;
        if (std::fabs(tn) > std::fabs(t) || std::fabs(tn) < 1e-8) break;
        t = tn;
    }
    return order1 ? ddround(ddmul(twoopi(), s)) : ddround(ddmul(twoopi(), s / x));
}

}  // namespace

double struveh0(double x) {
    if (x == 0.0) return 0.0;
    return x <= 10.0 ? powerseries(x, false, -1.0, 50, 1e-8) : bessy0(x) + asymsum(x, false, -1.0);
}
double struveh1(double x) {
    if (x == 0.0) return 0.0;
    return x <= 10.0 ? powerseries(x, true, -1.0, 40, 1e-8) : bessy1(x) + asymsum(x, true, -1.0);
}
double struvel0(double x) {
    if (x == 0.0) return 0.0;
    return x <= 10.0 ? powerseries(x, false, 1.0, 40, 1e-6) : bessi0(x) + asymsum(x, false, 1.0);
}
double struvel1(double x) {
    if (x == 0.0) return 0.0;
    return x <= 10.0 ? powerseries(x, true, 1.0, 40, 1e-8) : bessi1(x) + asymsum(x, true, 1.0);
}

double ibessj0(double x) {
    double j0 = bessj0(x), j1 = bessj1(x);
    ddouble br = ddadd(twoprod(struveh0(x), j1), ddneg(twoprod(struveh1(x), j0)));
    return ddround(ddmul(ddadd(ddmul(DDPIO2, br), j0), x));
}

double ibessy0(double x) {
    double y0 = bessy0(x), y1 = bessy1(x);
    ddouble br = ddadd(twoprod(struveh0(x), y1), ddneg(twoprod(struveh1(x), y0)));
    return ddround(ddmul(ddadd(ddmul(DDPIO2, br), y0), x));
}

double ibessk0(double x) {
    if (x == 0.0) return 0.0;
    if (x <= 7.0) {
        double k0 = bessk0(x), k1 = bessk1(x);
        ddouble br = ddadd(twoprod(k0, struvel1(x)), twoprod(struvel0(x), k1));
        return ddround(ddmul(ddadd(ddmul(DDPIO2, br), k0), x));
    }
    double t = 7.0 / x;
    double p = ((((((0.00033934 * t - 0.00163271) * t + 0.00417454) * t - 0.00933994) * t + 0.02576746) * t - 0.11190289) * t +
                1.25331414);
    return ddround(ddadd(DDPIO2, -(expTAVO(-x) / sqrtTAVO(x)) * p));
}

double ibessi0(double x) {
    if (x < 0.0) {
        valwarn("IBESSI0");
        return 0.0;
    }
    double i0 = bessi0(x), i1 = bessi1(x);
    ddouble br = ddadd(twoprod(struvel1(x), i0), ddneg(twoprod(struvel0(x), i1)));
    return ddround(ddmul(ddadd(ddmul(DDPIO2, br), i0), x));
}

double ibessjn(double x, double nd) {
    int n = int(std::floor(nd + 0.5));
    if (n < 0) n = 0;
    if (n % 2 == 0) {
        double s = 0.0;
        for (int k = 0; k < n / 2; ++k) s += bessjn(x, 2.0 * k + 1);
        return ibessj0(x) - 2.0 * s;
    }
    double s = 0.0;
    for (int k = 1; k <= n / 2; ++k) s += bessjn(x, 2.0 * k);
    return 1.0 - bessj0(x) - 2.0 * s;
}

double ibessjnox(double x, double nd) {
    int n = int(std::floor(nd + 0.5));
    if (n < 1) {
        valwarn("IBESSJOXI");
        return 0.0;
    }
    if (n % 2 == 0) {
        double s = 0.0;
        for (int k = 1; k <= n / 2; ++k) s += (2.0 * k - 1) * bessjn(x, 2.0 * k - 1);
        return (1.0 - (2.0 / x) * s) / n;
    }
    if (x == 0.0) return 0.0;
    double s = 0.0;
    for (int k = 1; k <= n / 2; ++k) s += k * bessjn(x, 2.0 * k);
    return (ibessj0(x) - bessj1(x) - (4.0 / x) * s) / n;
}

double ibessi0m1ox(double x) {
    if (x > 5.0) {
        constexpr double c[11] = {0.3989314, 0.1332055, -0.0493843, 1.4780044, -8.6556013, 28.1221478,
                                  -48.0524115, 40.394734, -11.9094395, -3.5195009, 2.1945464};
        double t = 5.0 / x, p = c[10];
        for (int k = 9; k >= 0; --k) p = p * t + c[k];
        return p * expTAVO(x) / (x * sqrtTAVO(x));
    }
    double p = 1.0, s = 0.0, q = 0.25 * x * x;
    for (int k = 1; k < 50; ++k) {
        p *= q / (double(k) * k);
        s += p / k;
        if (std::fabs(p / k) < 3e-7 || std::fabs(p / k) < 3e-7 * std::fabs(s)) break;
    }
    return 0.5 * s;
}

double ibessj0m1ot(double x) {
    double p = 1.0, s = 0.0, q = -0.25 * x * x;
    for (int k = 1; k < 50; ++k) {
        p *= q / (double(k) * k);
        s += p / k;
        if (std::fabs(p / k) < 3e-7 * std::fabs(s)) break;
    }
    return -0.5 * s;
}

namespace {

// sum_k (p_k/k)(psi(k + 1) + 0.5/k - L), p_k = p_(k-1) q / k^2.
double psisum(double q, double L, double tol) {
    double p = 1.0, s = 0.0;
    for (int k = 1; k < 50; ++k) {
        p *= q / (double(k) * k);
        double t = (p / k) * (digamma(k + 1.0) + 0.5 / k - L);
        s += t;
        if (std::fabs(t) < tol * std::fabs(s)) break;
    }
    return s;
}

}  // namespace

double ibessy0ox(double x) {
    double L = logTAVO(x / 2.0), S = psisum(-0.25 * x * x, L, 3e-7);
    ddouble lg = twosum(L, EULER);
    ddouble v = ddadd(ddadd(ddmul(ddmul(DDPI, DDPI), 1.0 / 6.0), ddneg(ddmul(lg, lg))), S);
    return ddround(dddiv(v, DDPI));
}

double ibessk0ox(double x) {
    if (x > 4.0) {
        constexpr double c[7] = {1.2533141, -0.5091339, 0.3219184, -0.2621446, 0.2060126, -0.1110396, 0.02724};
        double t = 4.0 / x, p = c[6];
        for (int k = 5; k >= 0; --k) p = p * t + c[k];
        return p * expTAVO(-x) / (x * sqrtTAVO(x));
    }
    double L = logTAVO(x / 2.0), S = psisum(0.25 * x * x, L, 1e-8);
    ddouble lg = twosum(L, EULER);
    ddouble v = ddadd(ddadd(ddmul(ddmul(DDPI, DDPI), 1.0 / 24.0), ddmul(ddmul(lg, lg), 0.5)), -0.5 * S);
    return ddround(v);
}

}  // namespace tavo
