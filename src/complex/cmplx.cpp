// The complex value and its arithmetic. Each routine is a short straight
// sequence of double operations; the division follows Smith's algorithm
// (R. L. Smith, Algorithm 116, Comm. ACM 5 (1962) 435), the modulus scales by
// the larger part so that it cannot overflow where the result does not.
//
// Accuracy (tests/complex against mpmath at 30 digits, parts from 1e-13 to
// 1e13 and moduli over the whole double range): each part of a quotient is
// within 3 units, of a product within 2 units, of the last place of the
// result's modulus; cabsv within 1.7e-16 relative; csqrtTAVO, which takes the
// root through its angle, within 4 units of the last place of its modulus.
#include "complex/cmplx.h"

#include <cmath>

#include "core/fpcheck.h"
#include "core/mathfns.h"
#include "core/output.h"
#include "specfun/sfcommon.h"

namespace tavo {

const cmplx czero = {0.0, 0.0};
const cmplx one = {1.0, 0.0};
const cmplx plusi = {0.0, 1.0};
const cmplx minusi = {0.0, -1.0};
const cmplx mone = {-1.0, 0.0};

// pi/2 from the double-double pi of the special functions.
constexpr double CPIO2 = DDPI.hi / 2;

cmplx cmult(cmplx z, cmplx w) {
    // volatile products: each rounded by itself, never contracted into an fma
    volatile double a = z.re * w.re, b = z.im * w.im, c = z.im * w.re, d = z.re * w.im;
    return cmplx(a - b, c + d);
}

cmplx cdiv(cmplx z, cmplx w) {
    if (ceq(w, czero)) error("complex division by zero");
    if (ceq(z, czero)) return czero;
    if (w.im == 0) return cmplx(z.re / w.re, z.im / w.re);
    if (w.re == 0) return cmplx(z.im / w.im, -z.re / w.im);
    if (std::fabs(w.re) >= std::fabs(w.im)) {
        double r = w.im / w.re, d = 1 / (w.re + w.im * r);
        return cmplx((z.re + z.im * r) * d, (z.im - z.re * r) * d);
    }
    double r = w.re / w.im, d = 1 / (w.im + w.re * r);
    return cmplx((z.re * r + z.im) * d, (z.im * r - z.re) * d);
}

cmplx crdiv(cmplx z, double x) { return cmplx(fpdiv(z.re, x), fpdiv(z.im, x)); }

cmplx rcdiv(double x, cmplx z) {
    double m = cabsv(z);
    return cmplx(fpdiv(fpdiv(x * z.re, m), m), fpdiv(fpdiv(-x * z.im, m), m));
}

double cabsv(cmplx z) {
    if (ceq(z, czero)) return 0.0;
    double a = std::fabs(z.re), b = std::fabs(z.im);
    if (a == 0) return b;
    if (b == 0) return a;
    if (a > b) {
        double q = b / a;
        return a * sqrtTAVO(1 + q * q);
    }
    double q = a / b;
    return b * sqrtTAVO(1 + q * q);
}

double cargTAVO(cmplx z) {
    if (ceq(z, czero)) return 0.0;
    if (z.im == 0) return z.re > 0 ? 0.0 : DDPI.hi;
    if (z.re == 0) return z.im > 0 ? CPIO2 : -CPIO2;
    return atan2TAVO(z.im, z.re);
}

cmplx cexpTAVO(cmplx z) {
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

cmplx *alloccmplx(int16_t n) { return static_cast<cmplx *>(xalloc(n, sizeof(cmplx))); }

double KWOcabsf(const harray *m) {
    if (hcount(m) != 2) shapeerr("ABS");
    return cabsv(cmplx(hslots(m)[1], hslots(m)[2]));
}

}  // namespace tavo
