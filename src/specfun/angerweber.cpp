// The Anger function J_nu(x) and the Weber function E_nu(x) of real order
// and real argument.
//
// Method: for |x| <= 6 the power series in reciprocal gamma functions
// (A&S 12.3.3-4 written as J_nu = cos(nu pi/2) A + sin(nu pi/2) B,
// E_nu = sin(nu pi/2) A - cos(nu pi/2) B); a reciprocal gamma value at a pole
// is 0, so integer orders sum the same series. For x > 6 the asymptotic
// series of J_nu - J_nu(x) and E_nu + Y_nu(x) (A&S 12.3.5-6) added to the
// Bessel functions of real order, where its terms fall below 1e-17 of the
// sums before they grow; elsewhere (|nu| not small beside x, and x near 6)
// the integrals J_nu = (1/pi) int_0^pi cos(nu t - x sin t) dt and E_nu =
// (1/pi) int_0^pi sin(nu t - x sin t) dt (A&S 12.3.1, 12.3.3) by the
// Gauss-Legendre rule of 16 points on panels over which the phase turns by
// at most 6 radians. For x < -6 by J_nu(-x) = J_-nu(x), E_nu(-x) = -E_-nu(x).
//
// The asymptotic series cut at its smallest term whatever its size gave
// WEBER(-9.899671527230542, 12.46633051927883) 8.4e-5 off, and values 100
// times too large where |nu| exceeds x (it was taken from x = 12 on, and
// the series, which cancels e^x/x, up to 12).
//
// Accuracy (tests/specfun/sweep_test.cpp against mpmath, -20 <= nu <= 20,
// -50 <= x <= 50): at most 5e-14 relative to the modulus |J_nu + i E_nu|
// (2e-14 measured, near 6 in the series, which cancels e^6/6; the
// asymptotic series to its rounding; the quadrature loses the rounding of
// its phase, up to (|nu| + |x|) pi eps).
//
// Errors: 500 terms of the series without convergence warn "AW" and give 0.
#include "specfun/angerweber.h"

#include <cmath>

#include "core/mathfns.h"
#include "core/output.h"
#include "specfun/besseljy.h"
#include "specfun/sfcommon.h"

namespace tavo {

namespace {

// The series serves |x| <= 6, where it cancels at most e^6/6.
constexpr double SERIESMAX = 6.0;
// The asymptotic series is taken where its terms fall below this fraction of
// its sums before they start to grow.
constexpr double ASYMTOL = 1e-17;
// The largest turn of the phase over one panel of the quadrature.
constexpr double PANELPHASE = 6.0;

// The Gauss-Legendre rule of 16 points: positive nodes and their weights.
constexpr double gl16x[8] = {
#include "specfun/coefs/gl16x.inc"
};
constexpr double gl16w[8] = {
#include "specfun/coefs/gl16w.inc"
};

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
        const double mid = (j + 0.5) * w;
        for (int i = 0; i < 8; ++i) {
            const double d = 0.5 * w * gl16x[i], t1 = mid - d, t2 = mid + d;
            const double p1 = nu * t1 - x * std::sin(t1), p2 = nu * t2 - x * std::sin(t2);
            s += gl16w[i] * (anger ? std::cos(p1) + std::cos(p2) : std::sin(p1) + std::sin(p2));
        }
    }
    return s * 0.5 * w / DDPI.hi;
}

}  // namespace

double aw(double nu, double x, int16_t code) {
    const bool anger = code == -297;
    // J_nu(-x) = J_-nu(x), E_nu(-x) = -E_-nu(x)
    if (x < -SERIESMAX) return anger ? aw(-nu, -x, code) : -aw(-nu, -x, code);
    if (x <= SERIESMAX) {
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
    if (!settled) return awquad(nu, x, anger);
    Q = Q * nu / x;
    ddouble pix = ddmul(DDPI, x);
    double a = ddround(ddmul(DDPI, nu));
    if (anger) return ddround(ddadd(dddiv(ddouble{sinTAVO(a) * (P - Q), 0.0}, pix), bessjynu(x, nu, 0)));
    double c = cosTAVO(a);
    return ddround(ddadd(ddneg(dddiv(ddouble{(1.0 + c) * P + (1.0 - c) * Q, 0.0}, pix)), -bessjynu(x, nu, 1)));
}

}  // namespace tavo
