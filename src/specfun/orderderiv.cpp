// The derivatives of the Bessel functions J_nu(x), Y_nu(x), I_nu(x) and
// K_nu(x) with respect to the order nu, for x > 0 and real nu.
//
// Method: integral representations differentiated under the sign, each
// summed by Gauss-Legendre panels that follow its exponent (expquad):
// - J' for nu <= x and Y' for every order: Schlaefli's integrals (A&S
//   9.1.22), which hold for every real order,
//     J_nu = (1/pi) int_0^pi cos(nu t - x sin t) dt
//            - (sin nu pi/pi) int_0^inf e^(-x sinh t - nu t) dt,
//     Y_nu = (1/pi) int_0^pi sin(x sin t - nu t) dt
//            - (1/pi) int_0^inf (e^(nu t) + cos(nu pi) e^(-nu t)) e^(-x sinh t) dt,
//   differentiated in nu (t e^(i (nu t - x sin t)) over [0, pi] and
//   t^p e^(c t - x sinh t), c = +-nu, over [0, inf)). A term whose exponent
//   peaks (c > x, at acosh(c/x)) carries its top e^sigma apart.
// - J' for nu > x, where J_nu(x) is exponentially small and Schlaefli's
//   terms cancel it: the path of steepest descent of Sommerfeld's integral
//   J_nu(x) = (1/(2 pi i)) int_(inf-pi i)^(inf+pi i) e^(x sinh t - nu t) dt
//   through its saddle acosh(nu/x) (Debye's method; A. Gil, J. Segura and
//   N. M. Temme, Numerical Methods for Special Functions, SIAM 2007, 5.5):
//   t = u(v) + i v with cosh u = (nu/x) v/sin v, on which the exponent
//   phi = x sinh u cos v - nu u is real, so that J_nu = (1/pi) int_0^pi
//   e^phi dv and J'_nu = -(1/pi) int_0^pi (u + v u') e^phi dv, an
//   integrand of one sign.
// - I' for nu >= 1 the same path of I_nu(x) = (1/(2 pi i)) int e^(x cosh t
//   - nu t) dt, sinh u = (nu/x) v/sin v; for 0 < nu < 1 the power series
//   (DLMF 10.38.1) where ln(x/2) <= psi(nu + 1), all its terms
//   then of one sign, and beyond it the integrals of A&S 9.6.20
//   differentiated (they carry e^x and e^-x apart; nothing cancels there);
//   I'_0 = -K_0.
// - K' and K: int_0^inf t sinh(nu t) e^(-x cosh t) dt and int_0^inf
//   cosh(nu t) e^(-x cosh t) dt (A&S 9.6.24): one sign.
// - Negative orders: J and Y by the same integrals; I' by I_-nu = I_nu +
//   (2/pi) sin(nu pi) K_nu differentiated; K' is odd in nu.
// Every exponent is formed about its top (sinhm, coshm), so that the
// integrands keep their digits next to the saddle.
//
// The series and finite sums of A&S 9.1.64-67 and 9.6.42-46 served before:
// their terms cancel e^x (J' of order 0.5 at x = 50 gave -14689.2 for
// -0.16995, K' of order 2.5 at x = 20 -0.126 for 8.1e-11), and the integer
// orders carried the 1e-6 of the order-0 and order-1 approximations.
//
// Accuracy (tests/specfun/bessel_test.cpp, OrderDerivatives, against the
// mpmath tables of data/orderderiv_ref.txt: |nu| <= 100 and 1e-3 <= x <= 100,
// with rows to 1000 in both): J' and Y' within 2e-13 relative to the modulus
// sqrt(J'^2 + Y'^2) where the functions oscillate (nu <= x, and negative
// orders), within 2e-13 relative beyond the turning point (J' by its path,
// Y' whose peaked term dominates); I' and K' within 2e-13 relative. The
// rounding of the phase (|nu| + x) pi sets the figure at the largest
// arguments.
//
// Errors: x <= 0, |nu| or x beyond ORDERDERIVMAX, or a value that is not a
// number warn "BESSJDN", "BESSYDN", "BESSIDN" or "BESSKDN" and give 0;
// a value beyond the doubles is MAXPOS with its sign after the overflow
// report (besselscale), one below them 0.
#include "specfun/orderderiv.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <initializer_list>

#include "core/output.h"
#include "specfun/besseljy.h"
#include "specfun/expquad.h"
#include "specfun/sfcommon.h"

namespace tavo {

namespace {

using cd = std::complex<double>;

constexpr double PI = DDPI.hi;

// The largest |nu| and x served: the phase of Schlaefli's integral turns by
// up to (|nu| + x) pi, which expquad's panels follow (about 1000 panels at
// this bound, a quarter of its passes).
constexpr double ORDERDERIVMAX = 1000.0;
// I' by its path from this order on; below, the power series or the
// integrals of A&S 9.6.20 (the path's integrand grows as 1/(pi - v) towards
// the end v = pi while the order is small).
constexpr double IPATHNU = 1.0;
// acosh(1 + q) and asinh(s) from logarithms beyond these (q (2 + q) and
// s^2 lose or overflow there; the dropped terms are below 1e-16).
constexpr double ACOSHLOG = 1e8;
constexpr double ASINHLOG = 1e150;
// Exponents are formed about the top of their peak within this distance of
// it; farther, where the peak's forms would overflow, directly (the terms
// are then e^-30 below the top or less).
constexpr double NEARPEAK = 30.0;

// A term m e^s, its exponent apart.
struct term {
    double m, s;
};

// The sum of the terms: MAXPOS with its sign after the overflow report
// where it lies beyond the doubles, 0 below them; NaN where a term is.
double sumterms(std::initializer_list<term> ts) {
    double top = -HUGE_VAL;
    for (const term &t : ts)
        if (t.m != 0.0) top = std::max(top, t.s);
    if (top == -HUGE_VAL) return 0.0;
    double f = 0.0;
    for (const term &t : ts)
        if (t.m != 0.0) f += t.m * std::exp(t.s - top);
    if (f != f) return NOVALUE;
    return besselscale(f, 0, top);
}

// The longest panel at t of an integral over t whose exponent holds e^t or
// cosh t: 1 (e^-(c e^t) is analytic in a strip of half-width pi/2 about
// the real axis, within which 16 points on a panel of 1 keep the rounding;
// panels of 4 that the exponent allowed kept 1e-10), and 2 kink below
// 20 kink for a weight with a factor e^(-t/kink).
double tcap(double t, double kink) { return t < 20.0 * kink ? std::min(1.0, 2.0 * kink) : 1.0; }

// int_0^inf e^-F(t) w(t) dt for an exponent F that falls to 0 at top >= 0,
// where its second derivative is curve, and rises beyond it: by expquad
// from the top both ways, each side stopping where its rest is negligible
// (from 0 the panels crossed every six units of an exponent that fell by
// thousands before the peak). A weight with a factor e^(-t/kink) takes
// panels of 2 kink below 20 kink (kink 0 where there is none).
template <class Fn, class Wn>
double peakquad(Fn F, Wn w, double top, double curve, double kink) {
    const double h = std::min(1.0, 2.0 / std::sqrt(curve));
    auto Fl = [&](double s) { return F(top - s); };
    auto wl = [&](double s) { return w(top - s); };
    auto capr = [=](double t) { return tcap(t, kink); };
    // towards 0 a panel stops where the weight's kink begins
    auto capl = [=](double s) {
        const double t = top - s;
        return t <= 20.0 * kink ? tcap(t, kink) : std::min(1.0, std::max(t - 20.0 * kink, 2.0 * kink));
    };
    const double right = expquad(F, top, HUGE_VAL, h, w, capr).real();
    return top > 0.0 ? right + expquad(Fl, 0.0, top, h, wl, capl).real() : right;
}

// The top of e^(c t - x sinh t) over t >= 0 for c > x > 0: at a =
// acosh(c/x), with tanh a and 1 - tanh a, where it is e^sigma, sigma =
// c (a - tanh a) (formed as (c - x) a - x (sinh a - a) below 2).
struct speak {
    double a, ta, omt, sigma;
};
speak speakof(double x, double c) {
    const double q = (c - x) / x;
    speak p;
    if (q < ACOSHLOG) {
        const double r = std::sqrt(q * (2.0 + q));
        p.a = std::log1p(q + r);
        p.ta = r / (1.0 + q);
        // (1 + q)^2 - q (2 + q) = 1
        p.omt = 1.0 / ((1.0 + q) * (1.0 + q + r));
    } else {
        p.a = LN2 + std::log(c) - std::log(x);
        p.ta = 1.0;
        p.omt = 0.5 * std::exp(-2.0 * p.a);
    }
    p.sigma = p.a < 2.0 ? (c - x) * p.a - x * sinhm(p.a) : c * (p.a - p.ta);
    return p;
}

// A point of a path over v in [0, pi): v with sin v, cos v and v - sin v,
// all exact also next to pi, where they come from s = pi - v.
struct pathpoint {
    double v, sv, cv, vmsv;
};
pathpoint atv(double v) { return {v, std::sin(v), std::cos(v), sinm(v)}; }
pathpoint ats(double s) {
    const double v = ddround(ddadd(DDPI, -s)), sv = std::sin(s);
    return {v, sv, -std::cos(s), v - sv};
}
// v/sin v (1 at 0), and 1/v - cot v = (ln(v/sin v))', its numerator sin v
// - v cos v formed as 2 v sin^2(v/2) - (v - sin v) below pi/2.
double vsin(const pathpoint &p) { return p.v == 0.0 ? 1.0 : p.v / p.sv; }
double lnvsinslope(const pathpoint &p) {
    if (p.v == 0.0) return 0.0;
    if (p.v > 0.5 * PI) return 1.0 / p.v - p.cv / p.sv;
    const double h = std::sin(0.5 * p.v);
    return (2.0 * p.v * h * h - p.vmsv) / (p.v * p.sv);
}

// int_0^pi w(p) e^-F(p) dv over the points p of a path whose exponent F
// rises from 0 at v = 0: over [0, pi/2] in v, from h on; over [pi/2, pi) in
// y with pi - v = (pi/2) e^-y. Near pi the weights grow as 1/(pi - v) while
// a small order lets e^-F fall only where pi - v is about the order: in y
// they are smooth, and the points keep their distance to pi (as doubles
// next to pi, 1.2e-16 below it, they moved J' of order 1e-8 by 2.3e-10).
template <class Fn, class Wn>
double pathquad(Fn F, Wn w, double h) {
    auto Fv = [&](double v) { return cd(F(atv(v)), 0.0); };
    auto wv = [&](double v) { return w(atv(v)); };
    const double near = expquad(Fv, 0.0, 0.5 * PI, h, wv).real();
    auto sof = [](double y) { return 0.5 * PI * std::exp(-y); };
    auto Fy = [&](double y) { return cd(F(ats(sof(y))), 0.0); };
    auto wy = [&](double y) {
        const double s = sof(y);
        return w(ats(s)) * s;
    };
    return near + expquad(Fy, 0.0, HUGE_VAL, 0.5, wy, [](double) { return 1.0; }).real();
}

// psi(1 + nu), 0 <= nu <= 1: the shift to z >= 10 and the asymptotic series
// (A&S 6.3.18), whose ninth term lies below 1e-17 there.
double psi1p(double nu) {
    constexpr double B[8] = {1.0 / 12,  -1.0 / 120,        1.0 / 252, -1.0 / 240,
                             1.0 / 132, -691.0 / 32760.0, 1.0 / 12,  -3617.0 / 8160.0};
    double z = 1.0 + nu, shift = 0.0;
    for (; z < 10.0; z += 1.0) shift -= 1.0 / z;
    const double w = 1.0 / (z * z);
    double s = 0.0;
    for (int k = 7; k >= 0; --k) s = s * w + B[k];
    return shift + (std::log(z) - 0.5 / z - s * w);
}

// int_0^inf t^power e^(c t - x sinh t) dt, power 0 or 1, and for power 2
// int_0^inf 2 t sinh(c t) e^(-x sinh t) dt (c >= 0; the weight t (1 -
// e^(-2 c t)) beside e^(c t - x sinh t)). Where c > x the exponent
// peaks at a = acosh(c/x), sigma = c a - x sinh a above 0: the term carries
// sigma apart and the exponent is formed about the peak, c ((e^(t - a) - 1
// - (t - a)) - (1 - tanh a) coshm(t - a)) below sigma (as tanh a coshm +
// sinhm it lost the digits of cosh and sinh 30 below the peak).
term sinhlaplace(double x, double c, int power) {
    auto weight = [power, c](double t) { return power == 2 ? -t * std::expm1(-2.0 * c * t) : power ? t : 1.0; };
    // the weight of power 2 turns from 2 c t^2 to t within 1/c of 0 (Y' of
    // order 999.5 at x = 1000 was 4.4e-6 off on panels of 0.18)
    const double kink = power == 2 ? 0.5 / c : 0.0;
    if (c <= x) {
        const double d = x - c;
        auto F = [=](double t) { return cd(t < 2.0 ? d * t + x * sinhm(t) : xsinh(x, t) - c * t, 0.0); };
        const double h = std::min({1.0 / d, std::cbrt(6.0 / x), 8.0});
        return {expquad(F, 0.0, HUGE_VAL, h, weight, [=](double t) { return tcap(t, kink); }).real(), 0.0};
    }
    const speak p = speakof(x, c);
    auto F = [=](double t) {
        const double dt = t - p.a;
        if (dt < -NEARPEAK) return cd(p.sigma - c * t + xsinh(x, t), 0.0);
        return cd(c * (expm1m(dt) - p.omt * coshm(dt)), 0.0);
    };
    return {peakquad(F, weight, p.a, c * p.ta, kink), p.sigma};
}

// int_0^pi t e^(i (nu t - x sin t)) dt: its imaginary part is the
// oscillating term of J', its real part that of Y'.
cd schlaefli(double x, double nu) {
    auto F = [=](double t) { return cd(0.0, x * std::sin(t) - nu * t); };
    auto weight = [](double t) { return t; };
    return expquad(F, 0.0, PI, std::min(PI, PANELMOVE / (std::fabs(nu) + x)), weight);
}

// J'_nu(x) for nu > x > 0 on the path of steepest descent: -(1/pi)
// e^-sigma int_0^pi (u + v u') e^-F dv with cosh u = (nu/x) v/sin v, F =
// nu (u - (v/sin v) tanh u cos v) - sigma >= 0 and sigma = nu (a - tanh a)
// at the saddle a = acosh(nu/x); u' = (1/v - cot v)/tanh u.
term jpath(double x, double nu) {
    const speak pk = speakof(x, nu);
    // u and tanh u: cosh u - 1 = ((nu - x) v + x (v - sin v))/(x sin v)
    auto path = [=](const pathpoint &p, double *u, double *th) {
        if (p.v == 0.0) {
            *u = pk.a;
            *th = pk.ta;
            return;
        }
        const double wm1 = ((nu - x) * p.v + x * p.vmsv) / (x * p.sv);
        if (wm1 < ACOSHLOG) {
            const double r = std::sqrt(wm1 * (2.0 + wm1));
            *u = std::log1p(wm1 + r);
            *th = r / (1.0 + wm1);
        } else {
            *u = LN2 + std::log(nu) - std::log(x) + std::log(vsin(p));
            *th = 1.0;
        }
    };
    auto F = [=](const pathpoint &p) {
        double u, th;
        path(p, &u, &th);
        return nu * (u - vsin(p) * th * p.cv) - pk.sigma;
    };
    auto weight = [=](const pathpoint &p) {
        double u, th;
        path(p, &u, &th);
        return u + p.v * lnvsinslope(p) / th;
    };
    // the path turns from upright to 60 degrees within about a of the
    // saddle: the first panels follow that
    const double h = std::min({0.5, 1.0 / std::sqrt(nu * pk.ta + std::cbrt(nu)), pk.a});
    return {-pathquad(F, weight, h) / PI, -pk.sigma};
}

// The top of e^(nu t - x cosh t) over t >= 0: at t0 = asinh(nu/x), where
// it is e^-psi0, psi0 = sqrt(x^2 + nu^2) - nu t0 (nu >= 0).
struct kpeak {
    double t0, hyp, hyphm, psi0;  // hyphm: sqrt(x^2 + nu^2) - nu
};
kpeak kpeakof(double x, double nu) {
    const double r = nu / x, t0 = r < ASINHLOG ? std::asinh(r) : LN2 + std::log(nu) - std::log(x);
    const double hyp = std::hypot(x, nu);
    return {t0, hyp, x * x / (hyp + nu), hyp - nu * t0};
}

// I'_nu(x) for nu >= IPATHNU on the path of steepest descent of I: -(1/pi)
// e^psi0 int_0^pi (u + v u') e^-F dv with sinh u = (nu/x) v/sin v, F =
// nu (u - t0) - (sqrt(x^2 + nu^2 (v/sin v)^2) cos v - sqrt(x^2 + nu^2)) >= 0,
// u' = (1/v - cot v) tanh u.
term ipath(double x, double nu) {
    const kpeak k = kpeakof(x, nu);
    auto path = [=](const pathpoint &p, double *u, double *th, double *xch) {
        const double g = vsin(p), r = nu / x * g;
        if (r < ASINHLOG) {
            *u = std::asinh(r);
            *xch = std::hypot(x, nu * g);
            *th = nu * g / *xch;
        } else {
            *u = LN2 + std::log(nu) - std::log(x) + std::log(g);
            *xch = nu * g;
            *th = 1.0;
        }
    };
    auto F = [=](const pathpoint &p) {
        double u, th, xch;
        path(p, &u, &th, &xch);
        return nu * (u - k.t0) - (xch * p.cv - k.hyp);
    };
    auto weight = [=](const pathpoint &p) {
        double u, th, xch;
        path(p, &u, &th, &xch);
        return u + p.v * lnvsinslope(p) * th;
    };
    return {-pathquad(F, weight, std::min(0.5, 1.0 / std::sqrt(k.hyp))) / PI, k.psi0};
}

// K'_nu(x) (deriv) or K_nu(x), nu >= 0: int_0^inf w(t) e^(nu t - x cosh t)
// dt with w = t (1 - e^(-2 nu t))/2 or (1 + e^(-2 nu t))/2, about the peak
// t0: the exponent is -psi0 - ((sqrt(x^2 + nu^2) - nu) coshm(t - t0) + nu
// (e^(t - t0) - 1 - (t - t0))), two terms of one sign.
term kint(double x, double nu, bool deriv) {
    const kpeak k = kpeakof(x, nu);
    auto F = [=](double t) {
        const double dt = t - k.t0;
        if (dt < -NEARPEAK) return cd(x * std::cosh(t) - nu * t - k.psi0, 0.0);
        return cd(k.hyphm * coshm(dt) + nu * expm1m(dt), 0.0);
    };
    auto weight = [=](double t) {
        return deriv ? -0.5 * t * std::expm1(-2.0 * nu * t) : 0.5 * (1.0 + std::exp(-2.0 * nu * t));
    };
    return {peakquad(F, weight, k.t0, k.hyp, nu > 0.0 ? 0.5 / nu : 0.0), -k.psi0};
}

// I'_nu(x) for 0 < nu < IPATHNU: the power series (x/2)^nu sum_k
// (x^2/4)^k/(k! gamma(nu + k + 1)) (ln(x/2) - psi(nu + k + 1)) while
// ln(x/2) <= psi(nu + 1); beyond, -(1/pi) int_0^pi t sin(nu t) e^(x cos t)
// dt - cos(nu pi) int_0^inf e^(-x cosh t - nu t) dt + (sin nu pi/pi)
// int_0^inf t e^(-x cosh t - nu t) dt, the first about e^x, the others
// about e^-x.
term ismall(double x, double nu) {
    const double lx = std::log(0.5 * x);
    double psi = psi1p(nu);
    if (lx <= psi) {
        const double z = 0.25 * x * x;
        double t = 1.0, s = lx - psi;
        for (int k = 1; k < 200; ++k) {
            t *= z / (k * (nu + k));
            psi += 1.0 / (nu + k);
            const double add = t * (lx - psi);
            s += add;
            if (std::fabs(add) <= 1e-17 * std::fabs(s)) break;
        }
        return {powrgamma(0.5 * x, nu, s), 0.0};
    }
    auto Fc = [=](double t) {
        const double h = std::sin(0.5 * t);
        return cd(2.0 * x * h * h, 0.0);
    };
    auto wc = [=](double t) { return t * std::sin(nu * t); };
    const double t1 = expquad(Fc, 0.0, PI, std::min(1.0, 1.0 / std::sqrt(x)), wc).real();
    auto Fe = [=](double t) { return cd(x * coshm(t) + nu * t, 0.0); };
    auto w1 = [](double t) { return t; };
    const double h = std::min(1.0, 1.0 / std::sqrt(x));
    auto cap = [](double t) { return tcap(t, 0.0); };
    auto w0 = [](double) { return 1.0; };
    const double b = expquad(Fe, 0.0, HUGE_VAL, h, w0, cap).real(), c = expquad(Fe, 0.0, HUGE_VAL, h, w1, cap).real();
    double sn, cs;
    sincospi(nu, &sn, &cs);
    return {-t1 / PI - std::exp(-2.0 * x) * (cs * b - sn / PI * c), x};
}

// I'_nu(x) for nu >= 0.
term ipositive(double x, double nu) {
    if (nu == 0.0) {
        const term k0 = kint(x, 0.0, false);
        return {-k0.m, k0.s};
    }
    return nu >= IPATHNU ? ipath(x, nu) : ismall(x, nu);
}

// x <= 0, |nu| or x beyond the bound, or not numbers: the label's warning.
bool outside(double x, double nu, const char *label) {
    if (x > 0.0 && x <= ORDERDERIVMAX && std::fabs(nu) <= ORDERDERIVMAX) return false;
    valwarn(label);
    return true;
}

// A method's value, or where it failed (NaN) the label's warning and 0.
double settle(double v, const char *label) {
    if (v == v) return v;
    valwarn(label);
    return 0.0;
}

}  // namespace

double bessjdn(double x, double nu) {
    if (outside(x, nu, "BESSJDN")) return 0.0;
    if (nu > x) {
        const term p = jpath(x, nu);
        return settle(sumterms({p}), "BESSJDN");
    }
    double sn, cs;
    sincospi(nu, &sn, &cs);
    const cd t = schlaefli(x, nu);
    const term b = sinhlaplace(x, -nu, 0), c = sinhlaplace(x, -nu, 1);
    return settle(sumterms({{-t.imag() / PI, 0.0}, {-cs * b.m, b.s}, {sn / PI * c.m, c.s}}), "BESSJDN");
}

double bessydn(double x, double nu) {
    if (outside(x, nu, "BESSYDN")) return 0.0;
    // -(1/pi) (Re T + int t (e^(nu t) - cos(nu pi) e^(-nu t)) e^(-x sinh t) dt
    // - pi sin(nu pi) B), the middle term as 2 int t sinh(nu t) e^(-x sinh t)
    // dt + 2 sin^2(nu pi/2) C: the two integrals of t e^(+-nu t) e^(-x sinh t)
    // cancelled to nu times them for a small order (Y' of order 1e-8 at
    // x = 1e-10 lost 8 digits)
    double sn, cs, sh, ch;
    sincospi(nu, &sn, &cs);
    sincospi(0.5 * nu, &sh, &ch);
    const cd t = schlaefli(x, nu);
    const term q = sinhlaplace(x, std::fabs(nu), 2), b = sinhlaplace(x, -nu, 0), c = sinhlaplace(x, -nu, 1);
    const double qs = nu < 0.0 ? -1.0 : 1.0;
    return settle(sumterms({{-t.real() / PI, 0.0}, {-qs * q.m / PI, q.s}, {-2.0 * sh * sh / PI * c.m, c.s},
                            {sn * b.m, b.s}}),
                  "BESSYDN");
}

double bessidn(double x, double nu) {
    if (outside(x, nu, "BESSIDN")) return 0.0;
    if (nu >= 0.0) return settle(sumterms({ipositive(x, nu)}), "BESSIDN");
    // I_-a = I_a + (2/pi) sin(a pi) K_a: I'_-a = -I'_a - 2 cos(a pi) K_a - (2/pi) sin(a pi) K'_a
    const double a = -nu;
    double sn, cs;
    sincospi(a, &sn, &cs);
    const term ip = ipositive(x, a), k = kint(x, a, false), kd = kint(x, a, true);
    return settle(sumterms({{-ip.m, ip.s}, {-2.0 * cs * k.m, k.s}, {-2.0 / PI * sn * kd.m, kd.s}}), "BESSIDN");
}

double besskdn(double x, double nu) {
    if (outside(x, nu, "BESSKDN")) return 0.0;
    const term k = kint(x, std::fabs(nu), true);
    return settle(sumterms({{nu < 0.0 ? -k.m : k.m, k.s}}), "BESSKDN");
}

}  // namespace tavo
