// The normal distribution function by the series of Abramowitz and Stegun
// 26.2.11 (the distributions and the error function share it).
//
// Method: z = (x - m)/sqrt(v); for |z| <= 10,
// P = 1/2 + e^(-z^2/2)/sqrt(2 pi) (|z| + |z|^3/3 + |z|^5/(3 5) + ...), the
// terms summed until one is at most 1e-14, capped at 1, and 1 - P for z <= 0;
// beyond 10 the limits 0 and 1.
// Accuracy (mpmath, 30 digits; v = 1): absolute error at most 6.7e-16 (the
// series' rounding grows with its largest term), which for z >= 0 is also the
// relative error; below 0 the value is formed as 1 - P and keeps only the
// absolute accuracy (phi(-8) is 6.2e-16, phi(-10.5) gives 0 beside 4.3e-26).
// Errors: v <= 0 warns "GAUSSF" and gives 0.
#include "specfun/normal.h"

#include <cmath>

#include "core/mathfns.h"
#include "core/output.h"

namespace tavo {

double phi(double x, double m, double v) {
    if (v <= 0) {
        valwarn("GAUSSF");
        return 0.0;
    }
    double z = (x - m) / sqrtTAVO(v);
    if (z < -10) return 0.0;
    if (z > 10) return 1.0;
    double a = std::fabs(z), z2 = z * z, s = a, t = a;
    for (int16_t i = 1; t > 1e-14;) {
        i = int16_t(i + 2);
        t = t * z2 / i;
        s += t;
    }
    double p = expTAVO(-z2 / 2) * s / 2.506628274631 + 0.5;
    if (p > 1) p = 1;
    return z > 0 ? p : 1 - p;
}

}  // namespace tavo
