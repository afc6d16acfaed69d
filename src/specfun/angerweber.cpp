// The Anger function J_nu(x) and the Weber function E_nu(x) of real order
// and real argument.
//
// Method: for |x| <= 6 and |nu| <= 250 the power series in reciprocal gamma
// functions (A&S 12.3.3-4 written as J_nu = cos(nu pi/2) A + sin(nu pi/2) B,
// E_nu = sin(nu pi/2) A - cos(nu pi/2) B); a reciprocal gamma value at a
// pole is 0, so integer orders sum the same series. For x > 6 the
// asymptotic series of J_nu - J_nu(x) and E_nu + Y_nu(x) (A&S 12.3.5-6)
// added to the Bessel functions of real order (bessjynu up to |nu| = 1e5,
// beyond it Hankel's expansion or the uniform one), where its terms fall
// below 1e-17 of the sums before they grow; elsewhere, for |nu| <= 20 (x is
// then below 45), the integrals J_nu = (1/pi) int_0^pi cos(nu t - x
// sin t) dt and E_nu = (1/pi) int_0^pi sin(nu t - x sin t) dt (A&S 12.3.1,
// 12.3.3) by the Gauss-Legendre rule of 16 points on panels over which the
// phase turns by at most 6 radians. For x < -6 by J_nu(-x) = J_-nu(x),
// E_nu(-x) = -E_-nu(x).
// Beyond these ranges (awlarge) the work is bounded whatever nu and x: the
// order made positive by the substitution t -> pi - t; past the turning
// point, nu > x with the saddle's exponent sigma above 1, the integral over
// [0, pi] moved onto a contour above the saddle (awcontour), whose sides
// do not oscillate and whose top turns by a bounded phase; before it, the
// Bessel functions (the uniform expansion asyjy from order 36, Hankel's
// from x = 50 nu^2) with A_nu and A_-nu (DLMF 11.10.15-16). Their integrals
// by Gauss-Legendre panels that follow the exponent (expquad).
//
// The asymptotic series cut at its smallest term whatever its size gave
// WEBER(-9.899671527230542, 12.46633051927883) 8.4e-5 off, and values 100
// times too large where |nu| exceeds x (it was taken from x = 12 on, and
// the series, which cancels e^x/x, up to 12). The quadrature over [0, pi],
// once taken for every order, turned with (|nu| + x) pi, in work and in
// rounding: WEBER(1E9, 10) ran for minutes deaf to the signals, and
// WEBER(1E7, 10) gave 1.06e-14 for 6.37e-14 in 2.4 s; so did bessjynu's
// recurrence up to the order (ANGER(1E9, 1E18)).
//
// Accuracy (tests/specfun/sweep_test.cpp against mpmath, relative to the
// modulus |J_nu + i E_nu|): for -20 <= nu <= 20, -50 <= x <= 50, at most
// 5e-14 (2e-14 measured, near 6 in the series, which cancels e^6/6; the
// asymptotic series to its rounding; the quadrature loses the rounding of
// its phase, up to (|nu| + |x|) pi eps). Beyond (block awlarge: |nu| to
// 1e18, |x| to 1e15), where |nu| exceeds |x| within 3e-14 (2.2e-14
// measured, the power series at |nu| = 228; the contour 1.1e-15, the
// Bessel form past the turning point 9.4e-15), and where |x| exceeds |nu|
// within 4e-15 |x|: the phase of the Bessel functions, about |x| radians,
// carries its rounding (3.3e-15 |x| measured, bessjynu at order 253 and x
// = 257; the Bessel form with asyjy 1.8e-16 |x|; with Hankel's expansion
// or asyjy after the asymptotic series 2.1e-15 |x|), as the rounding of x
// itself moves the value by up to 1.1e-16 |x|.
//
// Errors: 500 terms of the series without convergence warn "AW" and give
// 0, and so does a method of awlarge that fails (expquad past its panels,
// asyjy's Y beyond the doubles: neither met in 200,000 random calls over
// orders and arguments up to 1e300). From x = 2^53 on the phase of the
// Bessel functions keeps no digit: sin x and cos x report the loss of
// significance and their term is 0 (ANGER(0.5, 1E16) = 1/(pi x)).
#include "specfun/angerweber.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "core/exitsig.h"
#include "core/mathfns.h"
#include "core/output.h"
#include "specfun/besseljy.h"
#include "specfun/expquad.h"
#include "specfun/sfcommon.h"

namespace tavo {

namespace {

// The series serves |x| <= 6, where it cancels at most e^6/6 ...
constexpr double SERIESMAX = 6.0;
// ... up to this |nu|: beyond, 1/gamma(k + 1 + nu/2) underflows while
// 1/gamma(k + 1 - nu/2) overflows, and their product is lost.
constexpr double SERIESNUMAX = 250.0;
// The asymptotic series is taken where its terms fall below this fraction of
// its sums before they start to grow.
constexpr double ASYMTOL = 1e-17;
// The largest turn of the phase over one panel of the quadrature.
constexpr double PANELPHASE = 6.0;
// The quadrature over [0, pi] up to this |nu| (where the series does not
// settle, x is then below 45): its work grows with the phase, which
// turns by (|nu| + x) pi, and so does its rounding error, about (|nu| + x)
// eps absolute: WEBER(1E7, 10) ran 2.4 s for 1.06e-14 (6.37e-14).
constexpr double QUADNUMAX = 20.0;
// bessjynu up to this |nu| (its recurrence takes one step per unit of
// order), and from BESSELTURN on only where x >= 2 |nu|: its error grows
// about the turning point x = |nu| (1.7e-12 measured up to order 300),
// WEBER(-14612.6, -16098.75) was 1.6e-9 off; there the uniform expansion.
constexpr double BESSELNUMAX = 1e5;
constexpr double BESSELTURN = 300.0;
// The uniform expansion of J_nu and Y_nu (asyjy) from this order.
constexpr double ASYJYMIN = 36.0;
// The contour above the saddle (awcontour) where its height's exponent
// sigma exceeds this; below, the Bessel functions with the integrals
// A_nu and A_-nu, which cancel e^sigma there.
constexpr double SIGMAMIN = 1.0;
// Hankel's expansion of J_nu(x) and Y_nu(x) from x = HANKELX nu^2, where
// its terms fall at least a hundredfold each.
constexpr double HANKELX = 50.0;
// From this x on a phase x keeps no digit (the loss of significance that
// SIN and COS report).
constexpr double PHASELOST = 0x1p53;

// 1/gamma(z): 0 at the poles.
double rgamma(double z) {
    if (z <= 0.0 && z == std::floor(z)) return 0.0;
    return 1.0 / std::tgamma(z);
}

// J_nu (anger) or E_nu by the integrals of A&S 12.3.1 and 12.3.3.
double awquad(double nu, double x, bool anger) {
    const int m = std::max(1, int(std::ceil((std::fabs(nu) + std::fabs(x)) * DDPI.hi / PANELPHASE)));
    const double w = DDPI.hi / m;
    double s = 0.0;
    for (int j = 0; j < m; ++j) {
        tavopollflags();
        const double mid = (j + 0.5) * w;
        for (int i = 0; i < 8; ++i) {
            const double d = 0.5 * w * gl16x[i], t1 = mid - d, t2 = mid + d;
            const double p1 = nu * t1 - x * std::sin(t1), p2 = nu * t2 - x * std::sin(t2);
            s += gl16w[i] * (anger ? std::cos(p1) + std::cos(p2) : std::sin(p1) + std::sin(p2));
        }
    }
    return s * 0.5 * w / DDPI.hi;
}

// ---- large orders and arguments, by work that does not grow with them ----

// Anger's J and Weber's E of one order and argument.
struct awpair {
    double j, e;
};

// J_nu(x) and Y_nu(x) for nu >= 36 and x >= nu/2: Hankel's expansion (A&S
// 9.2.5-10) from x = HANKELX nu^2, its phase x - (nu/2 + 1/4) pi taken by
// the angle-sum formulas; below, the uniform expansion (asyjy). From x = 2^53 on the phase x
// keeps no digit: sin x and cos x report the loss and give 0, and so do J
// and Y. False (a method's failure) where asyjy finds Y beyond the doubles.
bool besselbig(double nu, double x, double *j, double *y) {
    if (x >= HANKELX * nu * nu || x >= PHASELOST) {
        double p = 1.0, q = 0.0;
        if (x >= HANKELX * nu * nu) {
            // P and Q: the even and odd terms prod_(i<=k) (4 nu^2 - (2i - 1)^2)/(8 i x), with signs
            const double mu = 4.0 * nu * nu;
            double t = 1.0;
            for (int k = 1; k <= 40; ++k) {
                t *= (mu - (2.0 * k - 1.0) * (2.0 * k - 1.0)) / (8.0 * k * x);
                (k % 2 ? q : p) += k % 4 < 2 ? t : -t;
                if (std::fabs(t) < 1e-17 * (std::fabs(p) + std::fabs(q))) break;
            }
        }
        double sh, ch;
        sincospi(0.5 * nu, &sh, &ch);
        // theta = (nu/2 + 1/4) pi; chi = x - theta
        const double r = 0.7071067811865476, ct = r * (ch - sh), st = r * (sh + ch);
        const double sx = sinTAVO(x), cx = cosTAVO(x);
        const double cchi = cx * ct + sx * st, schi = sx * ct - cx * st, f = std::sqrt(2.0 / (DDPI.hi * x));
        *j = f * (p * cchi - q * schi);
        *y = f * (p * schi + q * cchi);
        return true;
    }
    double w[3];
    asyjywork wk;
    int16_t iflw;
    asyjy(x, nu, 1.0, 1, w, &wk, &iflw);
    *j = iflw ? 0.0 : w[1];
    asyjy(x, nu, -1.0, 1, w, &wk, &iflw);
    *y = w[1];
    return !iflw;
}

// The pair for nu > x >= 0 where the saddle of e^(i(nu t - x sin t)) lies
// at the height Y = acosh(nu/x) above the real axis: the integral over
// [0, pi] moved (Cauchy) onto 0 -> iY -> pi + iY -> pi. Up the first side
// e^(-(nu y - x sinh y)) and down the last e^(i nu pi) e^(-(nu y + x sinh y)),
// both real and falling from 1 (I0 and Ipi, to Y; their difference D = I0
// - Ipi as the integral of e^(-nu y) 2 sinh(x sinh y), which takes the
// digits that I0 and Ipi share where nu is far beyond x); along the top (H)
// e^(-sigma) e^(-2 s sin^2(u/2)) e^(i(nu (u - sin u) + c sin u)) with sigma =
// nu Y - x sinh Y, s = x sinh Y and c = nu - x cosh Y (0 at the saddle up to
// its rounding), which falls from e^-sigma within about 1/sqrt(s) and turns
// by at most a few hundred radians there. Then
//   pi J = Re H + sin(nu pi) Ipi,
//   pi E = I0 - cos(nu pi) Ipi + Im H = D + 2 sin^2(nu pi/2) Ipi + Im H.
// Nothing cancels but H, which is below e^-sigma (I0 - cos(nu pi) Ipi would
// lose E_nu(x) = 2x/(pi nu^2) whole at an even order nu far beyond x, as
// E_1e18(1) = 6.4e-37: tests/specfun/sweep_test.cpp, block awlarge). x = 0
// gives I0 = Ipi = 1/nu and H = 0. False, with no pair, where sigma is at
// most SIGMAMIN (the Bessel form's range).
bool awcontour(double nu, double x, double sn, awpair *r) {
    using cd = std::complex<double>;
    // 1 - cos(nu pi) = 2 sin^2(nu pi/2), without its cancellation
    double sh, ch;
    sincospi(0.5 * nu, &sh, &ch);
    const double vers = 2.0 * sh * sh;
    if (x == 0.0) {
        *r = {sn / (DDPI.hi * nu), vers / (DDPI.hi * nu)};
        return true;
    }
    const double d = nu - x, q = d / x;
    // acosh(1 + q), for a large q through logarithms (q (2 + q) overflows)
    const double Y = q < 1e8 ? std::log1p(q + std::sqrt(q * (2.0 + q))) : LN2 + std::log(nu) - std::log(x);
    const double s = xsinh(x, Y), sg = Y < 2.0 ? d * Y - x * sinhm(Y) : nu * Y - s;
    if (!(sg > SIGMAMIN)) return false;
    // the sides: nu y -+ x sinh y, the first as (nu - x) y - x (sinh y - y)
    auto up = [=](double y) { return cd(y < 2.0 ? d * y - x * sinhm(y) : nu * y - xsinh(x, y), 0.0); };
    auto down = [=](double y) { return cd(nu * y + xsinh(x, y), 0.0); };
    auto twosinh = [=](double y) { return -std::expm1(-2.0 * xsinh(x, y)); };
    const double dif = expquad(up, 0.0, Y, std::min(1.0 / d, 0.5 / x), twosinh).real();
    const double ipi = expquad(down, 0.0, Y, 0.5 / (0.5 * nu + 0.5 * x)).real();
    cd h = 0.0;
    if (sg < 745.0) {
        const double c = Y < 2.0 ? d - x * coshm(Y) : nu - x * std::cosh(Y);
        // the top until 2 s sin^2(u/2) reaches 50
        const double umax = s <= 25.0 ? DDPI.hi : 2.0 * std::asin(std::sqrt(25.0 / s));
        auto top = [=](double u) {
            const double h2 = std::sin(0.5 * u);
            return cd(2.0 * s * h2 * h2, -(nu * sinm(u) + c * std::sin(u)));
        };
        h = std::exp(-sg) * expquad(top, 0.0, umax, std::min({umax, 1.0 / std::sqrt(s), std::cbrt(6.0 / nu)}));
    }
    *r = {(h.real() + sn * ipi) / DDPI.hi, (dif + vers * ipi + h.imag()) / DDPI.hi};
    return true;
}

// The pair for nu >= 0, x > 0 from the Bessel functions (A&S 12.3.2, DLMF
// 11.10.15-16): J = J_nu(x) + sin(nu pi) A_nu(x), E = -Y_nu(x) - cos(nu pi)
// A_nu(x) - A_-nu(x), with A_+-nu(x) = (1/pi) int_0^inf e^(-(x sinh t +- nu t))
// dt by expquad: both integrands positive, the second rising to e^sigma at
// acosh(nu/x) where nu exceeds x (it then cancels Y_nu, as large).
awpair awbessel(double nu, double x, double sn, double cn) {
    using cd = std::complex<double>;
    double jb, yb;
    if (nu < ASYJYMIN) {
        jb = bessjynu(x, nu, 0);
        yb = bessjynu(x, nu, 1);
    } else if (!besselbig(nu, x, &jb, &yb)) {
        return {NOVALUE, NOVALUE};
    }
    const double dm = x - nu;
    auto plus = [=](double t) { return cd(nu * t + xsinh(x, t), 0.0); };
    auto minus = [=](double t) { return cd(t < 2.0 ? dm * t + x * sinhm(t) : xsinh(x, t) - nu * t, 0.0); };
    const double ap = expquad(plus, 0.0, INFINITY, 0.5 / (0.5 * nu + 0.5 * x)).real() / DDPI.hi;
    const double am =
        expquad(minus, 0.0, INFINITY, std::min(1.0 / std::fabs(dm), std::cbrt(6.0 / x))).real() / DDPI.hi;
    return {jb + sn * ap, -yb - cn * ap - am};
}

// The pair for any order and argument beyond the reach of the series, the
// quadrature over [0, pi] and bessjynu: by J_nu(-x) = J_-nu(x) and E_nu(-x) =
// -E_-nu(x) to x >= 0, and by the substitution t -> pi - t to nu >= 0:
// J_-nu = cos(nu pi) J_nu + sin(nu pi) E_nu, E_-nu = cos(nu pi) E_nu -
// sin(nu pi) J_nu (a rotation: the modulus |J + i E| keeps its error).
// NaN where a method fails.
awpair awlarge(double nu, double x) {
    if (x < 0.0) {
        const awpair p = awlarge(-nu, -x);
        return {p.j, -p.e};
    }
    const double a = std::fabs(nu);
    double sn, cn;
    sincospi(a, &sn, &cn);
    awpair p;
    if (!(a > x && awcontour(a, x, sn, &p))) p = awbessel(a, x, sn, cn);
    if (nu >= 0.0) return p;
    return {cn * p.j + sn * p.e, cn * p.e - sn * p.j};
}

// J (anger) or E from the pair; where a method failed, the warning "AW"
// and 0.
double awpick(awpair p, bool anger) {
    const double v = anger ? p.j : p.e;
    if (v == v) return v;
    warning("AW");
    return 0.0;
}

}  // namespace

double aw(double nu, double x, int16_t code) {
    const bool anger = code == -297;
    // J_nu(-x) = J_-nu(x), E_nu(-x) = -E_-nu(x)
    if (x < -SERIESMAX) return anger ? aw(-nu, -x, code) : -aw(-nu, -x, code);
    if (x <= SERIESMAX) {
        if (std::fabs(nu) > SERIESNUMAX) return awpick(awlarge(nu, x), anger);
        double z = x / 2.0, v = nu / 2.0, f = 1.0, A = 0.0, B = 0.0;
        for (int k = 0; k < 500; ++k) {
            double ta = f * rgamma(k + 1 - v) * rgamma(k + 1 + v);
            A += ta;
            double t = f * rgamma(k + 1.5 - v) * rgamma(k + 1.5 + v);
            B += t;
            f = -f * z * z;
            // stop on two small terms in a row of both series (a term may
            // vanish at a gamma pole)
            if (k > 2 && std::fabs(t) <= 1e-17 * std::fabs(B) && std::fabs(ta) <= 1e-17 * std::fabs(A)) {
                B *= z;
                double a = ddround(ddmul(DDPI, v)), c = cosTAVO(a), s = sinTAVO(a);
                return anger ? c * A + s * B : s * A - c * B;
            }
            if (f == 0.0 && k > 0) {
                B *= z;
                double a = ddround(ddmul(DDPI, v)), c = cosTAVO(a), s = sinTAVO(a);
                return anger ? c * A + s * B : s * A - c * B;
            }
        }
        warning("AW");
        return 0.0;
    }
    // the asymptotic series P = sum (-1)^k prod_(j odd <= 2k-1) (j^2 - nu^2)/x^(2k)
    // and Q likewise over the even j, while their terms fall
    double w = 1.0 / (x * x), s2 = nu * nu, P = 1.0, Q = 1.0, p = 1.0, q = 1.0;
    bool settled = false;
    for (int k = 1; k < 500; k += 2) {
        const double pn = p * (-w) * (k * double(k) - s2);
        const int m = k + 1;
        const double qn = q * (-w) * (m * double(m) - s2);
        if (std::fabs(pn) > std::fabs(p) || std::fabs(qn) > std::fabs(q)) break;
        p = pn;
        q = qn;
        P += p;
        Q += q;
        if (std::fabs(p) < ASYMTOL * std::fabs(P) && std::fabs(q) < ASYMTOL * std::fabs(Q)) {
            settled = true;
            break;
        }
    }
    if (!settled) return std::fabs(nu) <= QUADNUMAX ? awquad(nu, x, anger) : awpick(awlarge(nu, x), anger);
    Q = Q * nu / x;
    // v/(pi x), in double-double while pi x is below the overflow
    const ddouble pix = ddmul(DDPI, x);
    auto overpix = [&](double v) { return x < 1e300 ? dddiv(ddouble{v, 0.0}, pix) : ddouble{v / x / DDPI.hi, 0.0}; };
    const double an = std::fabs(nu);
    if (an > BESSELNUMAX || (an > BESSELTURN && x < 2.0 * an)) {
        // J and Y of |nu| by besselbig (x exceeds |nu| where the series
        // settles), reflected for a negative order
        double jb, yb, sn, cn;
        if (!besselbig(an, x, &jb, &yb)) return awpick({NOVALUE, NOVALUE}, anger);
        sincospi(nu, &sn, &cn);
        if (nu < 0.0) {
            const double j = cn * jb + sn * yb;
            yb = -sn * jb + cn * yb;
            jb = j;
        }
        if (anger) return ddround(ddadd(overpix(sn * (P - Q)), jb));
        return ddround(ddadd(ddneg(overpix((1.0 + cn) * P + (1.0 - cn) * Q)), -yb));
    }
    double a = ddround(ddmul(DDPI, nu));
    if (anger) return ddround(ddadd(overpix(sinTAVO(a) * (P - Q)), bessjynu(x, nu, 0)));
    double c = cosTAVO(a);
    return ddround(ddadd(ddneg(overpix((1.0 + c) * P + (1.0 - c) * Q)), -bessjynu(x, nu, 1)));
}

}  // namespace tavo
