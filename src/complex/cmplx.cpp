// The complex value's argument, square root, exponential and polar form. The
// root takes its half angle in double-double where it adds pi, so that it
// keeps its accuracy in the lower half-plane.
//
// Accuracy (tests/complex against mpmath at 30 digits, parts from 1e-130 to
// 1e130): csqrtTAVO within 4 units of the last place of its modulus.
#include "complex/cmplx.h"

#include <cmath>

#include "core/mathfns.h"
#include "core/output.h"
#include "specfun/sfcommon.h"

namespace tavo {

// pi/2 from the double-double pi of the special functions.
constexpr double CPIO2 = DDPI.hi / 2;

double cargTAVO(cmplx z) {
    if (ceq(z, czero)) return 0.0;
    if (z.im == 0) return z.re > 0 ? 0.0 : DDPI.hi;
    if (z.re == 0) return z.im > 0 ? CPIO2 : -CPIO2;
    return atan2TAVO(z.im, z.re);
}

cmplx cexpTAVO(cmplx z) {
    // Inside the guarded functions' ranges the library's exponential, sine
    // and cosine directly (one sincos), with the same values; outside them
    // the guarded functions repair and report.
    if (std::fabs(z.re) <= 709 && std::fabs(z.im) < 9007199254740992.0) {
        double s, c;
        ::sincos(z.im, &s, &c);
        double e = std::exp(z.re);
        return cmplx(e * c, e * s);
    }
    double e = expTAVO(z.re);
    return cmplx(e * cosTAVO(z.im), e * sinTAVO(z.im));
}

cmplx csqrtTAVO(cmplx z) {
    if (ceq(z, czero)) return czero;
    if (z.im == 0) {
        double s = sqrtTAVO(std::fabs(z.re));
        return z.re > 0 ? cmplx(s, 0.0) : cmplx(0.0, s);
    }
    if (z.re == 0) {
        double s = 0.5 * sqrtTAVO(2 * std::fabs(z.im));
        return z.im > 0 ? cmplx(s, s) : cmplx(-s, s);
    }
    double t = atan2TAVO(z.im, z.re);
    double r = sqrtTAVO(z.re * z.re + z.im * z.im);
    double a = t / 2;
    if (t < 0) {
        // t/2 + pi in double-double, rounded
        const ddouble s = twosum(a, DDPI.hi);
        a = s.hi + (s.lo + DDPI.lo);
    }
    return rcmult(sqrtTAVO(r), cexpTAVO(cmplx(0.0, a)));
}

cmplx cpolrect(cmplx p) { return cmplx(p.re * cosTAVO(p.im), p.re * sinTAVO(p.im)); }

cmplx crectpol(cmplx z) { return cmplx(sqrtTAVO(z.re * z.re + z.im * z.im), cargTAVO(z)); }

double KWOcabsf(const harray *m) {
    if (hcount(m) != 2) shapeerr("ABS");
    return cabsv(cmplx(hslots(m)[1], hslots(m)[2]));
}

}  // namespace tavo
