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
// formula gives that same value, so that x^2 cannot overflow. Next to their
// zeros the formulas take the logarithm of a number next to 1 and keep only
// an absolute 1.1e-16 (ATANH(1e-20) and ASINH(1e-20) were 0, ACOSH(1 + 1e-10)
// 4e-9 off, GUDER(1e-24) -6.1e-17); there the log1p forms
//   asinh y = ln(1 + y + y^2/(1 + sqrt(1 + y^2)))       (also ACOSECH, 1/x)
//   acosh x = ln(1 + t + sqrt(t (2 + t))), t = x - 1    (t exact)
//   atanh x = ln(1 + 2x/(1 - x))/2, acoth x = ln(1 + 2/(x - 1))/2
//   asech y = ln(1 + sqrt(d (2 - d))) - ln(1 - d), d = 1 - y (d exact)
//   gd x = atan(sinh x), gd^-1 x = asinh(tan x)
// take over, below the thresholds named in the code. GUDER beyond +-709
// takes e^+-709, whose result is already pi/2 to the last place, instead of
// an overflowing e^x that was reported.
//
// Accuracy (mpmath; tests/specfun/accuracy_test.cpp and edges_test.cpp,
// tiny, huge and near-1 arguments included): relative error at most 2.1e-16
// on their tables (3.6e-16, 1.6 units of 2^-52, in a denser sweep), in AGUDER
// 6.7e-16 for |x| >= 1 up to 1.5; nearer pi/2 the tangent magnifies the
// rounding of x/2 + pi/4.
#include "specfun/invhyp.h"

#include <cmath>

#include "core/mathfns.h"
#include "core/output.h"
#include "specfun/sfcommon.h"

namespace tavo {

// Beyond this magnitude x^2 + 1 and x^2 - 1 round to x^2.
constexpr double HYPHUGE = 1e8;
// Where the log1p forms take over from the formulas (next to the zeros of
// the functions): below these magnitudes of x (above them for ACOTANH and
// ACOSECH, below this distance to 1 for ACOSH and ASECH) the formulas lose
// more than half a unit to cancellation.
constexpr double ASINHNEAR0 = 0.5, ATANHNEAR0 = 0.5, GUDERNEAR0 = 1;
constexpr double ACOTHFAR = 2, ACSCHFAR = 2;
constexpr double ACOSHNEAR1 = 0.5, ASECHNEAR1 = 0.1;
// gd(x) is pi/2 to the last place from 40 on; beyond +-709 e^x would
// overflow (or underflow) and be reported although the value is right.
constexpr double GUDERSAT = 709;

// ln(2y) for y > 0 without overflow of 2y.
static double log2y(double y) { return y < 1e300 ? logTAVO(2 * y) : logTAVO(y) + LN2; }

// asinh(y) for 0 <= y <= 1: ln(1 + y + y^2/(1 + sqrt(1 + y^2))).
static double asinhnear0(double y) { return std::log1p(y + y * y / (1 + std::sqrt(1 + y * y))); }

double asinhTAVO(double x) {
    if (x < 0) return -asinhTAVO(-x);
    if (x > HYPHUGE) return log2y(x);
    if (x < ASINHNEAR0) return asinhnear0(x);
    return logTAVO(x + sqrtTAVO(x * x + 1));
}

double acoshTAVO(double x) {
    if (x < 1) {
        valwarn("ACOSH");
        return 0.0;
    }
    if (x > HYPHUGE) return log2y(x);
    if (x - 1 < ACOSHNEAR1) {
        // x - 1 is exact here: ln(1 + t + sqrt(t (2 + t)))
        double t = x - 1;
        return std::log1p(t + std::sqrt(t * (2 + t)));
    }
    return logTAVO(x + sqrtTAVO(x * x - 1));
}

double atanhTAVO(double x) {
    if (std::fabs(x) >= 1) {
        valwarn("ATANH");
        return 0.0;
    }
    if (std::fabs(x) < ATANHNEAR0) return 0.5 * std::log1p(2 * x / (1 - x));
    return 0.5 * logTAVO((1 + x) / (1 - x));
}

double actnh(double x) {
    if (std::fabs(x) <= 1) {
        valwarn("ACOTANH");
        return 0.0;
    }
    if (x > ACOTHFAR) return 0.5 * std::log1p(2 / (x - 1));
    if (x < -ACOTHFAR) return -0.5 * std::log1p(2 / (-x - 1));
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
    if (1 - y < ASECHNEAR1) {
        // d = 1 - y is exact here: ln((1 + sqrt(d (2 - d)))/(1 - d))
        double d = 1 - y;
        return std::log1p(std::sqrt(d * (2 - d))) - std::log1p(-d);
    }
    return logTAVO(1 / y + sqrtTAVO(1 / (y * y) - 1));
}

double acsch(double x) {
    if (x == 0) {
        valwarn("ACOSECH");
        return 0.0;
    }
    if (x < 0) return -acsch(-x);
    if (x < 1 / HYPHUGE) return log2overy(x);
    if (x > ACSCHFAR) return asinhnear0(1 / x);
    return logTAVO(1 / x + sqrtTAVO(1 / (x * x) + 1));
}

// pi/2 and pi/4 from the stored pi (exact quotients of its pair).
constexpr ddouble DDPIO2 = {DDPI.hi / 2, DDPI.lo / 2};
constexpr ddouble DDPIO4 = {DDPI.hi / 4, DDPI.lo / 4};

double guder(double x) {
    if (std::fabs(x) < GUDERNEAR0) return atanTAVO(sinhTAVO(x));
    if (x > GUDERSAT) x = GUDERSAT;
    if (x < -GUDERSAT) x = -GUDERSAT;
    return ddround(ddadd(ddneg(DDPIO2), 2 * atanTAVO(expTAVO(x))));
}

double aguder(double x) {
    if (std::fabs(x) < GUDERNEAR0) {
        double t = tanTAVO(x);
        return t < 0 ? -asinhnear0(-t) : asinhnear0(t);
    }
    return logTAVO(tanTAVO(ddround(ddadd(DDPIO4, x / 2))));
}

}  // namespace tavo
