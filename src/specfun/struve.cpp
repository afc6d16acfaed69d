// The Struve functions H0, H1, L0, L1 and the integrals of the Bessel
// functions J0, Y0, K0, I0, of J_n, of J_n(t)/t and four kin.
//
// Method: the Struve functions by their power series up to 10 (A&S 12.1.3,
// 12.2.1) and beyond by the asymptotic series of H - Y and L - I
// (A&S 12.1.31, 12.2.6) cut at the smallest term or 1e-8. The integrals of
// J0 and Y0 by their ascending series (A&S 9.1.12-13 integrated term by
// term) up to 2, Neumann's sums of J of odd orders by Miller's recurrence
// (A&S 11.1.2 and 9.1.88 integrated) up to 40, and beyond by the asymptotic
// forms 1 - J0 s1/x + J1 s0 and -Y0 s1/x + Y1 s0 with the series s0, s1 of
// H - Y (A&S 11.1.7-8 and 12.1.31, the Wronskian taken out) and J and Y
// from Hankel's expansion; the integral of K0 by its ascending series up to
// 2 and beyond as pi/2 minus the Bickley function Ki1 by the trapezoidal
// rule in the variable of Ki1(x) = int_0^inf e^(-x cosh u)/cosh u du; the
// integral of I0 by its series of positive terms up to 40 and beyond by its
// asymptotic series e^x/sqrt(2 pi x) sum c_k/x^k. For x < 0 the integral of
// J0 by its oddness, and those of Y0 and K0 by the Struve forms
// x (Y0 + (pi/2)(H0 Y1 - H1 Y0)) and x (K0 + (pi/2)(K0 L1 + L0 K1)) as
// they came. The integrals of J_n and J_n(t)/t by their Neumann sums over
// BESSJ's J_n, the four that no built-in reaches by the series and
// polynomials of Zhang and Jin, Computation of Special Functions (1996),
// 11.1 (ITTIKB, ITTJYB).
//
// The Struve forms with the functions' asymptotic series, as they came for
// every x, kept only what the series' smallest term allows near 10: IBESSJ0
// was 1.3e-5 off at 10.047, IBESSY0 8.3e-6 at 10.459 (help 1e-8); in that
// of I0, L1 I0 - L0 I1 cancelled I0^2 down to I0: IBESSI0(100) was 100
// times too large, IBESSI0(40) 39 times, IBESSI0(10) 3e-3 off.
//
// Accuracy (tests/specfun/sweep_test.cpp and families_test.cpp against
// mpmath, 0 < x <= 100): IBESSJ0, IBESSY0 and IBESSK0 4e-15 absolute,
// IBESSI0 2e-15 relative up to 700; the integrals of J_n and J_n(t)/t
// (orders to 8, x to 25) 2.8e-9 absolute, from BESSJ's J_k; of
// (I0(t) - 1)/t 4.1e-5 relative beyond 5 (the table's own accuracy) and
// 2.4e-9 below, of (1 - J0(t))/t 1e-8, of Y0(t)/t to infinity 4e-8
// absolute (at 10, the series' cancellation), of K0(t)/t 8.5e-6 relative
// (at 5, the table). The Struve functions (mpmath, 30 digits, x up to 40):
// H0 2.4e-5 and H1 3.8e-6 relative just above 10 (the asymptotic series'
// smallest term), L0, L1 1.5e-7.
//
// Errors: "IBESSI0" and "IBESSJOXI" warnings with the result 0; Y0 and K0 at
// x <= 0 report through the guarded logarithm; the integral of I0 beyond
// 713 overflows (the report of the exponential, MAXPOS).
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

namespace {

// Up to this x the integrals of J0, Y0 and K0 sum their ascending series;
// beyond, J0 and Y0 take Neumann's sums by Miller's recurrence up to
// INTMILLER and the asymptotic forms above it, and K0 the complement of the
// Bickley function Ki1.
constexpr double INTSERIES = 2.0;
constexpr double INTMILLER = 40.0;
// Up to this x the integral of I0 sums its ascending series (positive
// terms), beyond it the asymptotic series.
constexpr double I0INTSERIES = 40.0;
// The terms of every sum here stop below this fraction of the sum.
constexpr double INTTOL = 1e-17;

// For 0 < x <= INTSERIES: the integrals from 0 to x of J0, Y0 and K0 by
// their ascending series, J0, Y0 and K0 integrated term by term (A&S 9.1.12,
// 9.1.13, 9.6.13): with t_k = (x/2)^(2k) x/((k!)^2 (2k + 1)), L = ln(x/2)
// and H_k the harmonic numbers,
//   int J0 = sum (-1)^k t_k,
//   int Y0 = (2/pi) sum (-1)^k t_k (L + gamma - 1/(2k + 1) - H_k),
//   int K0 = sum t_k (-(L + gamma) + 1/(2k + 1) + H_k).
// which: 0 J0, 1 Y0, 2 K0.
double intseries(double x, int which) {
    double q = 0.25 * x * x, L = std::log(0.5 * x), u = 1.0, h = 0.0, s = 0.0;
    for (int k = 0; k < 60; ++k) {
        if (k > 0) {
            u *= q / (double(k) * k);
            h += 1.0 / k;
        }
        double t = x * u / (2 * k + 1), sg = which != 2 && k % 2 ? -1.0 : 1.0;
        double f = which == 0 ? 1.0 : which == 1 ? L + EULERGAMMA - 1.0 / (2 * k + 1) - h : -(L + EULERGAMMA) + 1.0 / (2 * k + 1) + h;
        s += sg * t * f;
        if (k > 0 && std::fabs(t) * (std::fabs(L) + h + 2) < INTTOL * std::fabs(s)) break;
    }
    return which == 1 ? ddround(ddmul(twoopi(), s)) : s;
}

// For INTSERIES < x <= INTMILLER: the integrals of J0 (*j) and Y0 (*y) from
// Neumann's sums of the odd orders, int J0 = 2 sum J_(2p+1) (A&S 11.1.2) and,
// from Y0 = (2/pi)(L + gamma) J0 + (4/pi) sum (-1)^(k+1) J_2k/k (A&S 9.1.88)
// integrated with the first sum and with
// int J_n(t)/t = (J_n + 2 J_(n+2) + 2 J_(n+4) + ...)/n,
//   int Y0 = sum_p J_(2p+1) ((4/pi)(L + gamma) - (2/pi)(2/(2p + 1)
//            + 4 sum_(m<p) 1/(2m + 1)) + (8/pi) sum_(k=1..p) (-1)^(k+1)/k).
// The J_n by Miller's recurrence from an even start N = x + 8 x^(1/3) + 20
// or more (the sums settle to 2e-16 there), normalised by
// J0 + 2 J2 + 2 J4 + ... = 1.
void neumannints(double x, double *j, double *y) {
    const int n = 2 * int(std::ceil(0.5 * (x + 8 * std::cbrt(x) + 20)));
    double w[64];
    double hodd = 0.0, alt = 0.0;
    for (int p = 0; p <= n / 2; ++p) {
        if (p > 0) {
            hodd += 1.0 / (2 * p - 1);
            alt += (p % 2 ? 1.0 : -1.0) / p;
        }
        w[p] = -(2 / DDPI.hi) * (2.0 / (2 * p + 1) + 4 * hodd) + (8 / DDPI.hi) * alt;
    }
    double f2 = 0.0, f1 = 1.0, norm = 0.0, sj = 0.0, sw = 0.0;
    for (int k = n; k >= 1; --k) {
        double f0 = (2.0 * k / x) * f1 - f2;
        if (k % 2 == 0) {
            norm += 2 * f1;
        } else {
            sj += 2 * f1;
            sw += w[(k - 1) / 2] * f1;
        }
        f2 = f1;
        f1 = f0;
        if (std::fabs(f1) > 1e250) {
            f1 *= 1e-250;
            f2 *= 1e-250;
            norm *= 1e-250;
            sj *= 1e-250;
            sw *= 1e-250;
        }
    }
    norm += f1;
    *j = sj / norm;
    *y = ((2 / DDPI.hi) * (std::log(0.5 * x) + EULERGAMMA) * sj + sw) / norm;
}

// For x > INTMILLER: the asymptotic series of (pi x/2)(H0 - Y0) (which 0)
// and of x^2 ((pi/2)(H1 - Y1) - 1) (which 1), A&S 12.1.31:
//   s0 = 1 - 1/x^2 + 9/x^4 - 225/x^6 + ..., s1 = 1 - 3/x^2 + 45/x^4 - ...,
// cut at the smallest term; then (A&S 11.1.7-8 with J1 Y0 - J0 Y1 = 2/(pi x))
//   int J0 = 1 - J0 s1/x + J1 s0,   int Y0 = -Y0 s1/x + Y1 s0.
double struveasym(double x, int which) {
    double r = 1.0 / (x * x), t = 1.0, s = 0.0;
    for (int k = 0; k < 60; ++k) {
        s += t;
        double tn = -t * r * (2 * k + 1) * (which == 0 ? 2 * k + 1 : 2 * k + 3);
        if (std::fabs(tn) >= std::fabs(t) || std::fabs(tn) < INTTOL) break;
        t = tn;
    }
    return s;
}

// x (Y0 + (pi/2)(H0 Y1 - H1 Y0)) as the Struve functions give it: the
// integral of Y0 for x <= 0, where the routine is kept as it came (its
// logarithm of x reports).
double ibessy0struve(double x) {
    double y0 = bessy0(x), y1 = bessy1(x);
    ddouble br = ddadd(twoprod(struveh0(x), y1), ddneg(twoprod(struveh1(x), y0)));
    return ddround(ddmul(ddadd(ddmul(DDPIO2, br), y0), x));
}

// The Bickley function Ki1(x) = int_x^inf K0 = int_0^inf e^(-x cosh u)/cosh u du
// for x > 0 by the trapezoidal rule in u, which converges as
// e^(-pi^2/h + x) for this integrand (analytic in |Im u| < pi/2): the step
// h = pi^2/(x + 40) leaves 2e-16 relative up to x = 100 (mpmath).
double bickley1(double x) {
    const double h = DDPI.hi * DDPI.hi / (x + 40);
    double s = 0.5 * std::exp(-x);
    for (int k = 1; k < 2000; ++k) {
        double c = std::cosh(k * h), t = std::exp(-x * c) / c;
        s += t;
        if (t < 1e-18 * s) break;
    }
    return h * s;
}

}  // namespace

double ibessj0(double x) {
    if (x < 0.0) return -ibessj0(-x);
    if (x == 0.0) return 0.0;
    if (x <= INTSERIES) return intseries(x, 0);
    if (x <= INTMILLER) {
        double j, y;
        neumannints(x, &j, &y);
        return j;
    }
    return 1.0 - bessjynu(x, 0.0, 0) * struveasym(x, 1) / x + bessjynu(x, 1.0, 0) * struveasym(x, 0);
}

double ibessy0(double x) {
    if (x <= 0.0) return ibessy0struve(x);
    if (x <= INTSERIES) return intseries(x, 1);
    if (x <= INTMILLER) {
        double j, y;
        neumannints(x, &j, &y);
        return y;
    }
    return -bessjynu(x, 0.0, 1) * struveasym(x, 1) / x + bessjynu(x, 1.0, 1) * struveasym(x, 0);
}

double ibessk0(double x) {
    if (x == 0.0) return 0.0;
    if (x < 0.0) {
        // as the Struve functions give it (its logarithm of x reports); far
        // out the terms overflow (reported) and K0 L1 + L0 K1 would be
        // inf - inf, whose NaN was reported as a division 0/0 that the
        // statement never made: the value is then 0, as that repair gave it
        double k0 = bessk0(x), k1 = bessk1(x), l0 = struvel0(x), l1 = struvel1(x);
        if (!std::isfinite(k0 * l1) || !std::isfinite(l0 * k1)) return 0.0;
        ddouble br = ddadd(twoprod(k0, l1), twoprod(l0, k1));
        return ddround(ddmul(ddadd(ddmul(DDPIO2, br), k0), x));
    }
    if (x <= INTSERIES) return intseries(x, 2);
    return ddround(ddadd(DDPIO2, -bickley1(x)));
}

double ibessi0(double x) {
    if (x < 0.0) {
        valwarn("IBESSI0");
        return 0.0;
    }
    if (x == 0.0) return 0.0;
    if (x <= I0INTSERIES) {
        // sum (x/2)^(2k) x/((k!)^2 (2k + 1)), all terms positive
        double q = 0.25 * x * x, u = 1.0, s = x;
        for (int k = 1; k < 200; ++k) {
            u *= q / (double(k) * k);
            double t = x * u / (2 * k + 1);
            s += t;
            if (t < INTTOL * s) break;
        }
        return s;
    }
    // e^x/sqrt(2 pi x) sum c_k/x^k with c_k = a_k + (k - 1/2) c_(k-1), a_k =
    // ((2k-1)!!)^2/(k! 8^k) those of I0's own expansion (A&S 9.7.1): the
    // derivative of the form gives I0's; cut at its smallest term, which is
    // below 1e-17 relative from x = 40 on
    double a = 1.0, c = 1.0, s = 1.0, p = 1.0, prev = 1.0;
    for (int k = 1; k < 100; ++k) {
        a *= (2.0 * k - 1) * (2.0 * k - 1) / (8.0 * k);
        c = a + (k - 0.5) * c;
        p /= x;
        double t = c * p;
        if (t >= prev) break;
        s += t;
        if (t < INTTOL * s) break;
        prev = t;
    }
    // e^x exact to its last place (x is), not e^(x - ln sqrt(2 pi x)), whose
    // rounded argument would carry x eps; above 700 through e^(x - 16) e^16,
    // the largest values (up to x = 713) staying finite
    const double root = std::sqrt(2 * DDPI.hi * x), lead = x + std::log(s / root);
    if (lead >= std::log(MAXPOS)) return expTAVO(lead);
    if (x < 700.0) return std::exp(x) * (s / root);
    return std::exp(x - 16.0) * (s * 8886110.520507872 / root);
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
