// The sine, cosine, exponential and hyperbolic sine and cosine integrals.
//
// Method (one kernel for all five): up to 2 one power series serves all
// (Abramowitz and Stegun 5.2.14, 5.2.16, 5.1.10, 5.2.18, 5.2.19); above 2 Si
// and Ci come from the continued fraction of e^(iy) E1(iy) (A and S 5.1.22;
// the division of Numerical Recipes' CISI, 2nd ed., 6.9) by its forward
// recurrence in complex arithmetic with rescaling, and Ei, Shi and Chi from
// the same power series up to -ln(2^-53) = 36.74 and from the asymptotic
// series of e^-y Ei(y) (A and S 5.1.51) above; e^y is formed as
// e^(y/2) e^(y/2).
//
// Accuracy (tests/specfun/accuracy_test.cpp, SineCosineAndExponentialIntegrals,
// against mpmath at 30 digits over the si, ci, ei, shi and chi blocks of
// data/sfref.txt: |x| from 1e-300 to 1e17 for Si, 1e-300 to 1e15 for Ci,
// 1e-300 to 715.6 for Ei, Shi and Chi; measured by running it): relative
// error at most 1.1e-15 in Si, Ei, Shi and Chi (the power series of Ei, Shi
// and Chi sums large terms up to 36.7; the continued fraction of Si and Ci
// stops somewhat early just above 2), and an absolute error of at most
// 1.8e-15 in Si and 1.5e-15 in Ci, Ci keeping only that near its zeros
// (0.6165, 3.384, 6.427, ...), as Ei near 0.3725 and Chi near 0.5238 keep
// 1.2e-16. The test holds 5 eps relative for Si and Shi, 5 eps plus 1.2e-16
// absolute for Ei and Chi, 2 eps plus 1.5e-15 absolute for Ci.
//
// Errors: none here; sicieif warns "EXPINT" for Ei(x <= 0) and gives 0, and
// gives the real parts of Ci and Chi of a negative x after the warnings
// "COSINT has imaginary part -pi" and "COSHINT has imaginary part -pi".
// Overflowing values are 2^1023 in the kernel: Ei from 715.66 on, Shi and
// Chi from 716.35 on, which sicieif reports as an overflow and gives as
// MAXPOS with the sign; Ci(0) = Chi(0) = -2^1023. The elementary functions
// are the library's own: their arguments here are always inside their
// ranges.
#include "specfun/siciei.h"

#include <cmath>

#include "core/fpcheck.h"
#include "core/output.h"
#include "specfun/sfcommon.h"

namespace tavo {

namespace {

// Mantissa length from which the precision EPS = 2^-nbm is formed.
constexpr int16_t nbm = 53;
constexpr double BIG = 8.98846567431158e307;  // 2^1023
constexpr double XHUGE = 7.205759403792794e16;  // 2^56: the limits are returned from here on
constexpr ddouble DDPIO2SI = {1.5707963267948966, 6.120101826572791e-17};

// The limits derived from BIG, computed once.
struct sicilimits {
    double small;  // 2 sqrt(1/BIG): below it the series is its first term
    double xo;     // overflow limit of Ei
    double xoh;    // overflow limit of e^(y/2), Shi and Chi
};
const sicilimits &silim() {
    static const sicilimits l = [] {
        double big = BIG, lnbig = std::log(big);
        double xo = std::log(std::log(lnbig) + lnbig) + lnbig - 1 / lnbig;
        return sicilimits{2 * std::sqrt(1 / big), xo, xo + std::log(2.0)};
    }();
    return l;
}

// The continued fraction f = e^(iy) E1(iy) = 1/(1 + iy -) 1^2/(3 + iy -)
// 2^2/(5 + iy -) ..., by the forward recurrence of numerators A and
// denominators B; stops at a relative change of eps, or when the change stops
// falling (taking the previous value).
void sicicf(double y, double eps, double &fr, double &fi) {
    double a = 1, m = 1, bre = 1, bim = y;
    double a2re = 1, a2im = 0, a1re = 0, a1im = 0;  // A two steps and one step back
    double b2re = 0, b2im = 0, b1re = 1, b1im = 0;  // B likewise
    double prevre = 0, previm = 0, prevd = BIG;
    for (;;) {
        double are = bre * a1re - bim * a1im + a * a2re, aim = bre * a1im + bim * a1re + a * a2im;
        double cre = bre * b1re - bim * b1im + a * b2re, cim = bre * b1im + bim * b1re + a * b2im;
        double s = 0;
        for (double v : {are, aim, cre, cim})
            if (std::fabs(v) > s) s = std::fabs(v);
        if (s == 0) s = 1;
        double nre = are / s, nim = aim / s, dre = cre / s, dim = cim / s;
        // f = n/d by Smith's algorithm
        double f1, f2;
        if (std::fabs(dre) >= std::fabs(dim)) {
            double r = dim / dre, den = dre + dim * r;
            f1 = (nre + nim * r) / den;
            f2 = (nim - nre * r) / den;
        } else {
            double r = dre / dim, den = dim + dre * r;
            f1 = (nre * r + nim) / den;
            f2 = (nim * r - nre) / den;
        }
        // r = previous/f, d = |1 - r|^2
        double den = f1 * f1 + f2 * f2;
        double rre = (prevre * f1 + previm * f2) / den, rim = (previm * f1 - prevre * f2) / den;
        double d = (1 - rre) * (1 - rre) + rim * rim;
        if (d <= eps * eps) {
            fr = f1;
            fi = f2;
            return;
        }
        if (d >= prevd) {
            fr = prevre;
            fi = previm;
            return;
        }
        a = -m * m;
        m += 1;
        bre += 2;
        a2re = a1re, a2im = a1im, a1re = are, a1im = aim;
        b2re = b1re, b2im = b1im, b1re = cre, b1im = cim;
        prevre = f1, previm = f2, prevd = d;
        if ((BIG / 4) / (bre - a) <= s) {
            a2re /= s, a2im /= s, a1re /= s, a1im /= s;
            b2re /= s, b2im /= s, b1re /= s, b1im /= s;
        }
    }
}

}  // namespace

void siciei(int16_t mode, double x, double *si, double *ci, double *ciim, double *ei, double *eis, double *shi,
            double *chi, double *chiim, int16_t *negflag) {
    const sicilimits &l = silim();
    const double eps = std::ldexp(1.0, -nbm);
    const double xa = -std::log(eps);
    *si = BIG, *ci = BIG, *ciim = BIG, *ei = 0, *eis = BIG, *shi = 0, *chi = 0, *chiim = BIG;
    *negflag = 0;
    const int16_t umode = mode;
    if (mode < 1 || mode > 4) mode = 4;
    const bool wanttrig = mode == 1 || mode == 4;
    const bool wanthyp = mode != 1;
    if (x < 0 && mode != 1) {
        *negflag = 1;
        if (mode == 2) return;
    }
    const double y = std::fabs(x);
    if (y == 0) {
        if (wanthyp) {
            if (mode != 2) *shi = 0, *chi = -BIG, *chiim = 0;
            *ei = -BIG, *eis = -BIG;
        }
        if (wanttrig) *si = 0, *ci = -BIG, *ciim = 0;
        return;
    }
    bool series = false;     // the power-series results are to be taken
    bool trigsums = false;   // ... with Si and Ci among them
    double sisum = 0, cisum = 0, shisum = 0, chisum = 0, lny = 0;
    if (y >= XHUGE) {
        if (wanthyp) {
            if (mode != 2) *shi = BIG, *chi = BIG, *chiim = 0;
            if (!(x < 0 && *negflag)) *ei = BIG, *eis = (1 / y + 1) / y;
        }
        if (wanttrig) *si = 1.5707963267948966, *ci = 0, *ciim = 0;
    } else {
        lny = std::log(y);
        const double e2 = y <= eps ? 1.0 : (y >= l.xoh ? BIG : std::exp(y / 2));
        bool hypseries = false;
        if (y <= l.small) {
            sisum = y, shisum = y;
            series = true, trigsums = wanttrig;
        } else if (y <= 2) {
            series = true, trigsums = wanttrig, hypseries = true;
        } else {
            if (wanttrig) {
                double fr, fi;
                sicicf(y, eps, fr, fi);
                double sn = std::sin(y), cs = std::cos(y);
                *si = ddround(ddadd(DDPIO2SI, fi * cs - fr * sn));
                *ci = -(fr * cs + fi * sn);
                *ciim = 0;
            }
            if (wanthyp) {
                if (y > xa) {
                    bool skip = false;
                    if (mode != 2 && y >= l.xoh) {
                        *shi = BIG, *chi = BIG, *chiim = 0;
                        skip = x < 0;
                    }
                    if (!skip) {
                        double s = 0, term = 1, n = 0;
                        for (;;) {
                            double prev = term;
                            n += 1;
                            term = term * n / y;
                            if (term < eps) break;
                            if (term >= prev) {
                                s -= prev;
                                break;
                            }
                            s += term;
                        }
                        if (x >= 0) {
                            *eis = (1 + s) / y;
                            *ei = y >= l.xo ? BIG : *eis * e2 * e2;
                            if (mode == 2) return;
                        }
                        if (y < l.xoh) {
                            *shi = *chi = ((1 + s) / y / 2) * e2 * e2;
                            *chiim = 0;
                        }
                    }
                } else {
                    series = true, hypseries = true;
                }
            }
        }
        if (hypseries) {
            // One loop for both pairs: t_n = y^n/n!, term t_n/n, odd n to the
            // sine sums and even n to the cosine sums, the trigonometric signs
            // + - - + + - - ...
            const bool trig = trigsums;
            double tsum[2] = {0, 0}, hsum[2] = {0, 0};
            double sign = 1, t = y, n = 1;
            int k = -1;
            for (;;) {
                const int p = k < 0 ? 0 : 1;
                double term = t / n, rel;
                if (wanthyp) hsum[p] += term;
                if (trig) {
                    tsum[p] += sign * term;
                    rel = tsum[p] == 0 ? BIG : term / std::fabs(tsum[p]);
                } else {
                    rel = term / hsum[p];
                }
                if (k < 0) sign = -sign;
                if (rel < eps) break;
                n += 1;
                if (y <= 2 && t <= n * n / (BIG * y)) break;
                t = t * y / n;
                k = -k;
            }
            sisum = tsum[0], cisum = tsum[1], shisum = hsum[0], chisum = hsum[1];
        }
        if (series) {
            if (wanthyp) {
                if (x > 0) {
                    *ei = chisum + shisum + lny + EULERGAMMA;
                    *eis = *ei / e2 / e2;
                    if (mode == 2) return;
                }
                *shi = shisum;
                *chi = EULERGAMMA + chisum + lny;
                *chiim = 0;
            }
            if (trigsums) {
                *si = sisum;
                *ci = cisum + lny + EULERGAMMA;
                *ciim = 0;
            }
        }
    }
    if (x < 0) {
        if (umode != 3) *si = -*si, *ciim = -DDPI.hi;
        if (umode != 1) *shi = -*shi, *chiim = -DDPI.hi;
    }
}

// The kernel's BIG for a value beyond the doubles is the built-in's
// overflow: the report and MAXPOS with the sign. EXPINT(800), SINHINT(800)
// and COSHINT(800) were 2^1023 without a report, for 1E344 (the overflow
// table's rows EXPINT, SINHINT, COSHINT); the limits at 0 stay as they are.
static double overflowed(double v, double x) {
    return x != 0 && std::fabs(v) == BIG ? fprepair(std::copysign(HUGE_VAL, v), 0.0, 0.0, 4) : v;
}

double sicieif(double x, int16_t code) {
    double si, ci, ciim, ei, eis, shi, chi, chiim;
    int16_t neg;
    siciei(4, x, &si, &ci, &ciim, &ei, &eis, &shi, &chi, &chiim, &neg);
    switch (code) {
        case -61:
            return si;
        case -62:
            if (x < 0) warning("COSINT has imaginary part -pi");
            return ci;
        case -71:
            if (x <= 0) {
                valwarn("EXPINT");
                return 0.0;
            }
            return overflowed(ei, x);
        case -293:
            return overflowed(shi, x);
        case -294:
            if (x < 0) warning("COSHINT has imaginary part -pi");
            return overflowed(chi, x);
        default:
            return 0.0;
    }
}

}  // namespace tavo
