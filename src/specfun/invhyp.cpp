// The inverse hyperbolic functions and the Gudermannian pair, each one
// logarithmic or arctangent formula with a domain test (Abramowitz and Stegun,
// section 4.6, and 4.3.117 for the Gudermannian).
//
// The formulas are used as they stand for the arguments where they are sound.
// Where they are not, the functions use the standard remedies: ASINH and
// ACOSECH of negative arguments by odd symmetry (the sum x + sqrt(x^2 + 1)
// cancels to 0 for x below about -1e8, and 1/x + sqrt(1/x^2 + 1) for x above
// about -1e-8), and ln(2|x|) (ln(2/|x|) for ASECH and ACOSECH) once |x| passes
// HYPHUGE (or falls below 1/HYPHUGE), where x^2 +- 1 rounds to x^2 and the
// formula gives that same value, so that x^2 cannot overflow.
//
// Accuracy (mpmath, 30 digits): relative error at most 2.0e-16 in ASINH
// (|x| >= 0.5), ACOSH (x >= 1.01), ATANH (|x| >= 0.5), ACOTANH (|x| <= 2),
// ASECH (|x| <= 0.99), ACOSECH (|x| <= 2) and GUDER (|x| >= 0.5), and 6.7e-16
// in AGUDER (|x| >= 0.5; near pi/2 the tangent magnifies the rounding of
// x/2 + pi/4). Near their zeros the formulas keep only an absolute accuracy of
// about 1.1e-16 (ASINH(1e-10) = 1.00000008e-10, ATANH(1e-20) = 0,
// GUDER(0) = -6.1e-17, AGUDER(0) = -1.1e-16); so do ACOTANH and ACOSECH for
// large |x|, and ACOSH and ASECH close to 1.
#include "specfun/invhyp.h"

#include <cmath>

#include "core/mathfns.h"
#include "core/output.h"
#include "specfun/sfcommon.h"

namespace tavo {

// Beyond this magnitude x^2 + 1 and x^2 - 1 round to x^2.
constexpr double HYPHUGE = 1e8;

// ln(2y) for y > 0 without overflow of 2y.
static double log2y(double y) { return y < 1e300 ? logTAVO(2 * y) : logTAVO(y) + LN2; }

double asinhTAVO(double x) {
    if (x < 0) return -asinhTAVO(-x);
    if (x > HYPHUGE) return log2y(x);
    return logTAVO(x + sqrtTAVO(x * x + 1));
}

double acoshTAVO(double x) {
    if (x < 1) {
        valwarn("ACOSH");
        return 0.0;
    }
    if (x > HYPHUGE) return log2y(x);
    return logTAVO(x + sqrtTAVO(x * x - 1));
}

double atanhTAVO(double x) {
    if (std::fabs(x) >= 1) {
        valwarn("ATANH");
        return 0.0;
    }
    return 0.5 * logTAVO((1 + x) / (1 - x));
}

double actnh(double x) {
    if (std::fabs(x) <= 1) {
        valwarn("ACOTANH");
        return 0.0;
    }
    return 0.5 * logTAVO((x + 1) / (x - 1));
}

// 1/y for the small y where 1/y^2 - 1 and 1/y^2 + 1 round to 1/y^2: ln(2/y).
static double log2overy(double y) { return y > 2 / MAXPOS ? logTAVO(2 / y) : LN2 - logTAVO(y); }

double asech(double x) {
    double y = std::fabs(x);
    if (y == 0) return MAXPOS;
    if (y > 1) {
        valwarn("ASECH");
        return 0.0;
    }
    if (y < 1 / HYPHUGE) return log2overy(y);
    return logTAVO(1 / y + sqrtTAVO(1 / (y * y) - 1));
}

double acsch(double x) {
    if (x == 0) {
        valwarn("ACOSECH");
        return 0.0;
    }
    if (x < 0) return -acsch(-x);
    if (x < 1 / HYPHUGE) return log2overy(x);
    return logTAVO(1 / x + sqrtTAVO(1 / (x * x) + 1));
}

// pi/2 and pi/4 from the stored pi (exact quotients of its pair).
constexpr ddouble DDPIO2 = {DDPI.hi / 2, DDPI.lo / 2};
constexpr ddouble DDPIO4 = {DDPI.hi / 4, DDPI.lo / 4};

double guder(double x) { return ddround(ddadd(ddneg(DDPIO2), 2 * atanTAVO(expTAVO(x)))); }

double aguder(double x) { return logTAVO(tanTAVO(ddround(ddadd(DDPIO4, x / 2)))); }

}  // namespace tavo
