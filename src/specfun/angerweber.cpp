// The Anger function J_nu(x) and the Weber function E_nu(x) of real order
// and real argument.
//
// Method: for |x| <= 12 the power series in reciprocal gamma functions
// (A&S 12.3.3-4 written as J_nu = cos(nu pi/2) A + sin(nu pi/2) B,
// E_nu = sin(nu pi/2) A - cos(nu pi/2) B); a reciprocal gamma value at a pole
// is 0, so integer orders sum the same series. For x > 12 the asymptotic
// series of J_nu - J_nu(x) and E_nu + Y_nu(x) (A&S 12.3.5-6), each cut at
// its smallest term, added to the Bessel functions of real order.
//
// Accuracy (mpmath, 30 digits, orders -6 to 6, x up to 40): relative 5.7e-6
// or absolute 7.3e-7 at worst, next to the switch at 12, where the series
// has lost e^x/x and the asymptotic series stops at its smallest term;
// better on either side (full precision below 6 and from about 25). For
// x < -12 by J_nu(-x) = J_-nu(x) and E_nu(-x) = -E_-nu(x).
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

// The series serves |x| <= 12: it loses e^x/x to cancellation (1e-11 at 12),
// the asymptotic series gains e^-2x (its smallest term, 1e-10 at 12; at 6,
// where it was first switched, it kept 3e-3).
constexpr double SERIESMAX = 12.0;

// 1/gamma(z): 0 at the poles.
double rgamma(double z) {
    if (z <= 0.0 && z == std::floor(z)) return 0.0;
    return 1.0 / std::tgamma(z);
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
    double w = 1.0 / (x * x), s2 = nu * nu, P = 1.0, Q = 1.0, p = 1.0, q = 1.0, pp = 1.0, qp = 1.0;
    for (int k = 1; k < 500; k += 2) {
        p = p * (-w) * (k * double(k) - s2);
        if (std::fabs(p) > std::fabs(pp)) p = 0.0;
        pp = p;
        P += p;
        int m = k + 1;
        q = q * (-w) * (m * double(m) - s2);
        if (std::fabs(q) > std::fabs(qp)) q = 0.0;
        Q += q;
        qp = q;
        if ((std::fabs(p) < 1e-17 || std::fabs(p) < 1e-17 * std::fabs(P)) &&
            (std::fabs(q) < 1e-17 || std::fabs(q) < 1e-17 * std::fabs(Q)))
            break;
    }
    Q = Q * nu / x;
    ddouble pix = ddmul(DDPI, x);
    double a = ddround(ddmul(DDPI, nu));
    if (anger) return ddround(ddadd(dddiv(ddouble{sinTAVO(a) * (P - Q), 0.0}, pix), bessjynu(x, nu, 0)));
    double c = cosTAVO(a);
    return ddround(ddadd(ddneg(dddiv(ddouble{(1.0 + c) * P + (1.0 - c) * Q, 0.0}, pix)), -bessjynu(x, nu, 1)));
}

}  // namespace tavo
