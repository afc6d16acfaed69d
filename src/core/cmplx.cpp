// The complex value and its arithmetic. Each routine is a short straight
// sequence of double operations; the division follows Smith's algorithm
// (R. L. Smith, Algorithm 116, Comm. ACM 5 (1962) 435), the modulus scales by
// the larger part so that it cannot overflow where the result does not.
//
// Accuracy (tests/core against mpmath at 30 digits, parts from 1e-13 to 1e13
// and moduli over the whole double range): each part of a quotient is within
// 3 units, of a product within 2 units, of the last place of the result's
// modulus; cabsv within 1.7e-16 relative.
#include "core/cmplx.h"

#include <cmath>

#include "core/fpcheck.h"
#include "core/mathfns.h"
#include "core/memory.h"
#include "core/output.h"

namespace tavo {

const cmplx czero = {0.0, 0.0};
const cmplx one = {1.0, 0.0};
const cmplx plusi = {0.0, 1.0};
const cmplx minusi = {0.0, -1.0};
const cmplx mone = {-1.0, 0.0};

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

cmplx *alloccmplx(int64_t n) { return static_cast<cmplx *>(xalloc(n, sizeof(cmplx))); }

}  // namespace tavo
