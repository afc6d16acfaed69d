// Bessel functions of a complex argument and a complex order.
//
// Methods (Abramowitz and Stegun 13.6.1, 13.6.3, 13.6.10): J_nu(z) =
// (z/2)^nu e^(-iz) M(nu + 1/2, 2 nu + 1, 2iz)/Gamma(nu + 1), I_nu likewise
// at 2z, K_nu(z) = sqrt(pi) (2z)^nu e^(-z) U(nu + 1/2, 2 nu + 1, 2z), and
// Y_nu = (J_nu cos(pi nu) - J_-nu)/sin(pi nu) for a non-integral order (an
// integral one by the integer-order functions of cbessint.cpp). Half-odd
// orders at or below -1/2 of J and I, and every half-odd order of K, come
// from the closed forms of order +-1/2 with the principal square root
// sqrt(2/(pi z)) and the three-term recurrences.
//
// Accuracy: that of M and U (kummer.cpp), against mpmath besselj, besseli,
// bessely, besselk at 30 digits (|z| <= 16, orders within 3 of 0, complex
// ones included): J and I within 1e-8 of the modulus of the value, Y within
// 3e-8, K within 1e-7 (1e-6 is tested).
//
// Errors: those of M, U and Gamma ("CGAMMA" at a negative integral order of
// J and I); at z = 0 the power of 0 warns "CPOW" and gives 0, except the
// limits J_0(0) = I_0(0) = 1 and J_nu(0) = I_nu(0) = 0 for Re nu > 0; the
// closed forms at z = 0 divide by zero ("complex division by zero").
#include "complex/cbessel.h"

#include <cmath>

#include "complex/cbessint.h"
#include "complex/celem.h"
#include "complex/cgamma.h"
#include "complex/cmplx.h"
#include "complex/kummer.h"
#include "specfun/chebgamma.h"

namespace tavo {

// The principal square root (arg in (-pi/2, pi/2]).
cmplx cprincipalsqrt(cmplx z) {
    const cmplx s = csqrtTAVO(z);
    return z.im < 0 ? cneg(s) : s;
}

namespace {

constexpr double PI = 3.141592653589793;
constexpr double SQRT2OVERPI = 0.7978845608028654;    // sqrt(2/pi)
constexpr double SQRTPIOVER2 = 1.2533141373155003;    // sqrt(pi/2)
constexpr double SQRTPI = 1.7724538509055159;

// A real order nu that is a half-odd integer; *h gets the nearest one.
bool halfodd(cmplx nu, double *h) {
    if (nu.im != 0) return false;
    const double a = std::fabs(nu.re);
    if (!isnearint(2 * a) || isnearint(a)) return false;
    *h = std::round(2 * nu.re) / 2;
    return true;
}

// The limit at z = 0 of J or I of order nu, when it is finite: *v gets it.
bool atzero(cmplx z, cmplx nu, cmplx *v) {
    if (z.re != 0 || z.im != 0) return false;
    if (nu.re == 0 && nu.im == 0) {
        *v = one;
        return true;
    }
    if (nu.re > 0) {
        *v = czero;
        return true;
    }
    return false;
}

// J (modified false) or I of a half-odd order h <= -1/2 by the closed forms
// and the downward recurrence.
cmplx halfoddji(cmplx z, double h, bool modified) {
    const cmplx s = cdiv(cmplx(SQRT2OVERPI, 0), cprincipalsqrt(z));
    cmplx up = cmult(s, modified ? csinhTAVO(z) : csinTAVO(z));    // order 1/2
    cmplx cur = cmult(s, modified ? ccoshTAVO(z) : ccosTAVO(z));   // order -1/2
    const cmplx rz = cdiv(one, z);
    for (double k = -1.5; k >= h - 0.25; k -= 1) {
        const cmplx t = cmult(rcmult(2 * k + 2, rz), cur);
        const cmplx next = modified ? cadd(up, t) : csub(t, up);
        up = cur;
        cur = next;
    }
    return cur;
}

// J (modified false) or I by M.
cmplx generalji(cmplx z, cmplx nu, bool modified) {
    cmplx v;
    if (atzero(z, nu, &v)) return v;
    const cmplx w = modified ? z : cmult(plusi, z);
    const cmplx m = cchm(rcadd(0.5, nu), rcadd(1, rcmult(2, nu)), rcmult(2, w), -1);
    const cmplx p = cpowTAVO(rcmult(0.5, z), nu);
    return cdiv(cmult(cmult(p, cexpTAVO(cneg(w))), m), cgammarows(rcadd(1, nu)));
}

}  // namespace

cmplx Jbessel(cmplx z, cmplx nu) {
    double h;
    if (halfodd(nu, &h) && nu.re <= 0) return halfoddji(z, h, false);
    return generalji(z, nu, false);
}

cmplx Ibessel(cmplx z, cmplx nu) {
    double h;
    if (halfodd(nu, &h) && nu.re <= 0) return halfoddji(z, h, true);
    return generalji(z, nu, true);
}

cmplx Ybessel(cmplx z, cmplx nu) {
    if (nu.im == 0 && nu.re == std::trunc(nu.re)) return cbess(z, nu.re, -27);
    const cmplx pn = rcmult(PI, nu);
    const cmplx j = Jbessel(z, nu), jm = Jbessel(z, cneg(nu));
    return cdiv(csub(cmult(j, ccosTAVO(pn)), jm), csinTAVO(pn));
}

cmplx Kbessel(cmplx z, cmplx nu) {
    double h;
    if (halfodd(nu, &h)) {
        const cmplx k0 = cmult(cexpTAVO(cneg(z)), cdiv(cmplx(SQRTPIOVER2, 0), cprincipalsqrt(z)));
        cmplx prev = k0, cur = k0;  // orders -1/2 and 1/2
        const cmplx rz = cdiv(one, z);
        const double m = std::fabs(h);
        for (double k = 1.5; k <= m + 0.25; k += 1) {
            const cmplx next = cadd(prev, cmult(rcmult(2 * k - 2, rz), cur));
            prev = cur;
            cur = next;
        }
        return cur;
    }
    const cmplx z2 = rcmult(2, z);
    const cmplx u = cchu(rcadd(0.5, nu), rcadd(1, rcmult(2, nu)), z2);
    return cdiv(rcmult(SQRTPI, cmult(cpowTAVO(z2, nu), u)), cexpTAVO(z));
}

}  // namespace tavo
