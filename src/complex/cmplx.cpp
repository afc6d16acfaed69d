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
    // w = sqrt((|x| + |z|)/2) with |z| scaled (cabsv), the other part
    // |y|/(2w): no square of a part is formed, so parts from the smallest
    // normal number to MAXPOS keep their digits (the squares overflowed
    // at 1e200 + 1e200i, to MAXPOS + MAXPOS i, and underflowed at
    // 1e-170 + 1e-170i, to 0). Subnormal parts are scaled up by 2^108
    // first and the root down by 2^54, parts near MAXPOS down by 2^4.
    double x = z.re, y = z.im, back = 1.0;
    const double big = std::fmax(std::fabs(x), std::fabs(y));
    if (big < 0x1p-900) {
        x *= 0x1p108;
        y *= 0x1p108;
        back = 0x1p-54;
    } else if (big > 0x1p1000) {
        // |x| + |z| would overflow near MAXPOS
        x *= 0x1p-4;
        y *= 0x1p-4;
        back = 0x1p2;
    }
    const double w = std::sqrt(0.5 * std::fabs(x) + 0.5 * cabsv(cmplx(x, y)));
    const double v = std::fabs(y) / (2 * w);
    // the principal root, then the one with Im >= 0
    cmplx r = x > 0 ? cmplx(w, std::copysign(v, y)) : cmplx(v, std::copysign(w, y));
    if (y < 0) r = cmplx(-r.re, -r.im);
    return cmplx(r.re * back, r.im * back);
}

cmplx cpolrect(cmplx p) { return cmplx(p.re * cosTAVO(p.im), p.re * sinTAVO(p.im)); }

cmplx crectpol(cmplx z) { return cmplx(cabsv(z), cargTAVO(z)); }

cmplx rotquarter(cmplx z, int k) {
    switch (((k % 4) + 4) % 4) {
        case 1: return cmplx(-z.im, z.re);
        case 2: return cmplx(-z.re, -z.im);
        case 3: return cmplx(z.im, -z.re);
        default: return z;
    }
}

void crescale(cmplx *v, int n, int64_t *e) {
    double big = 0;
    for (int k = 0; k < n; ++k) big = std::fmax(big, std::fmax(std::fabs(v[k].re), std::fabs(v[k].im)));
    // every call: a step may multiply by 1/z of 1e200 or more
    if (big == 0 || !std::isfinite(big)) return;
    int p;
    std::frexp(big, &p);
    for (int k = 0; k < n; ++k) v[k] = cmplx(std::ldexp(v[k].re, -p), std::ldexp(v[k].im, -p));
    *e += p;
}

double KWOcabsf(const harray *m) {
    if (hcount(m) != 2) shapeerr("ABS");
    return cabsv(cmplx(hslots(m)[1], hslots(m)[2]));
}

}  // namespace tavo
