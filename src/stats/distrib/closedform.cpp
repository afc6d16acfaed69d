// Distribution functions, densities and quantiles of the families with closed
// forms: exponential, Weibull, logistic, Cauchy, Gumbel, Laplace, Pareto,
// uniform and symmetric triangular.
//
// Method: the closed forms. An exponential that would overflow is cut off
// (|z| > 300: the value there is its limit to the rounding); one that
// underflows is left to underflow gradually, so that a tail keeps its value
// down to the least double (the logistic and Laplace lower tails and
// densities, the Gumbel lower tail and density and the Weibull density were
// cut to 0 at 300: LOGISF(-335) gave 0 for 3.2e-146, LAPLACF(-700) 0 for
// 4.9e-305). 1 - e^-u is formed as
// -expm1(-u) and 1 - (a/x)^c as -expm1(c ln(1 + (a - x)/x)), so that the exponential,
// Weibull and Pareto distribution functions keep their relative accuracy near
// their lower ends; the Cauchy distribution's lower tail is atan(-1/z)/pi
// instead of 1/2 + atan(z)/pi, which keeps it where 1/2 would cancel, and
// its quantile below p = 1/4 and above 3/4 is -cot(pi p) and
// cot(pi (1 - p)) (tan(pi (p - 1/2)) lost the digits of p below 1/2, and
// every p below 1e-16 gave -1.633e16: CAUCHYI(1E-20) is -3.18e19). The
// products and quotients with pi are carried in double-double arithmetic.
// (Both mends: tests/stats/distrib/fartails_test.cpp, ClosedFormTails.)
// The uniform and triangular families take an interval whose width b - a
// lies beyond the doubles in halves (widthbeyond, dcommon.h), and the
// triangular density divides by the width twice instead of by its square
// (tests/e2e/specfun/beyonddoubles.do, tests/e2e/distrib/scale1e200.do).
// A density whose limit at the lower end is infinite (Weibull with shape
// below 1) gives MAXPOS there, and the Weibull density of shape 1 at its
// origin is 1/b, the exponential density's value.
// Accuracy (tests/stats/distrib against R and SciPy): within 8 units in the
// last place relative, except where the value itself is the difference of
// two rounded inputs (x - a). The sweep of tests/stats/distrib/data/mkfar.py
// (2000 random arguments each, mpmath): LOGISF from -745 to 40 within
// 1.9e-16, LAPLACF from -745 to 0 within 1.1e-16 (both 0 below -300 before),
// CAUCHYI from 1e-300 to 0.49 and 0.75 to 1 - 1e-16 within 2.1e-16 (27
// orders of magnitude off at 1e-44 before).
// Errors: refusals through refuse (dcommon.h) with the built-in's label; the
// quantiles of the logistic and Gumbel distributions pass a p outside
// [0, 1] to the guarded logarithm, which reports the domain error.
#include "stats/distrib/closedform.h"

#include <cfloat>
#include <cmath>
#include <numbers>

#include "core/mathfns.h"
#include "stats/distrib/dcommon.h"

namespace tavo {

// Beyond this |z| the exponential families are taken at their limits where
// an exponential would overflow; beyond EXPUNDER e^-z is 0 in doubles (a
// density whose other factor could overflow stops there).
constexpr double EXPCUT = 300;
constexpr double EXPUNDER = 746;
// Beyond this exponent the Pareto quantile a e^t is formed as e^(t + ln a)
// (e^t overflows from 709.78).
constexpr double PARETOEXPMAX = 700;
// Below this p (and above 1 - p) the Cauchy quantile is a cotangent.
constexpr double CAUCHYMID = 0.25;
// The Cauchy density in doubles (cauchyd): beyond this |z|, 1 + z^2 is z^2
// and its double-double square could overflow; below this scale the
// reciprocal of pi b (1 + z^2) could lie beyond the doubles, above its
// reciprocal the product pi b itself (CAUCHYD(0, 0, 1E308) reported a Zero
// Divide by Zero and gave 0 for 3.2E-309).
constexpr double CAUCHYFAR = 1e150;
constexpr double CAUCHYTINY = 0x1p-960;

// The standardized distance (x - a)/b, or (x - a) b for a rate b, with the
// difference taken in halves where it lies beyond the doubles: EXPF(1.7E308,
// 1E308, -1.7E308) was 1 for 1 - e^-3.4 = 0.9666 and EXPD 0 for 3.3E-310
// (tests/e2e/specfun/beyonddoubles.do).
static bool farapart(double d, double x, double a) { return std::isinf(d) && std::isfinite(x) && std::isfinite(a); }
static double zscore(double x, double a, double b) {
    const double d = x - a;
    return farapart(d, x, a) ? 2 * ((x / 2 - a / 2) / b) : d / b;
}
static double zrate(double x, double a, double b) {
    const double d = x - a;
    return farapart(d, x, a) ? 2 * ((x / 2 - a / 2) * b) : d * b;
}
// A quantile a + t of location a and scaled step t, given half the step as
// well: where t lies beyond the doubles the sum is taken in halves, so that a
// quantile within them is no overflow (LAPLACEI(0.05, 1.7E308, 1E308) was
// -MAXPOS after an overflow for -6.03E307, CAUCHYI(0.1, 1.7E308, 1E308) for
// -1.38E308) and one beyond them still is
// (tests/e2e/specfun/beyonddoubles.do).
static double shifted(double a, double t, double halft) {
    return std::isinf(t) && std::isfinite(a) ? 2 * (a / 2 + halft) : a + t;
}

double expfdist(double x, double b, double x0) {
    if (b <= 0) return refuse("EXPF");
    if (x <= x0) return 0.0;
    return -std::expm1(-zscore(x, x0, b));
}

double expd(double x, double b, double x0) {
    if (b <= 0) return refuse("EXPD");
    if (x < x0) return 0.0;
    return std::exp(-zscore(x, x0, b)) / b;
}

double expi(double p, double b, double x0) {
    if (p < 0 || p > 1 || b <= 0) return refuse("EXPI");
    if (p == 0) return x0;
    if (p == 1) return MAXPOS;
    const double v = -std::log1p(-p);
    return shifted(x0, b * v, b / 2 * v);
}

double weibf(double x, double b, double c, double x0) {
    if (b <= 0 || c <= 0) return refuse("WEIBF");
    if (x <= x0) return 0.0;
    const double u = std::pow(zscore(x, x0, b), c);
    if (u > EXPCUT) return 1.0;
    return -std::expm1(-u);
}

double weibd(double x, double b, double c, double x0) {
    if (b <= 0 || c <= 0) return refuse("WEIBD");
    if (x < x0) return 0.0;
    if (x == x0) return c < 1 ? MAXPOS : c == 1 ? 1 / b : 0.0;
    const double z = zscore(x, x0, b), u = std::pow(z, c);
    if (u > EXPUNDER) return 0.0;
    return std::exp(-u) * (c / b) * std::pow(z, c - 1);
}

double weibi(double p, double b, double c, double x0) {
    if (p < 0 || p > 1 || b <= 0 || c <= 0) return refuse("WEIBI");
    if (p == 0) return x0;
    if (p == 1) return MAXPOS;
    const double v = powTAVO(-std::log1p(-p), 1 / c);
    return shifted(x0, b * v, b / 2 * v);
}

double logisf(double x, double a, double b) {
    if (b <= 0) return refuse("LOGISF");
    const double z = zrate(x, a, b);
    if (z > EXPCUT) return 1.0;
    if (z < 0) {
        const double e = std::exp(z);
        return e / (e + 1);
    }
    return 1 / (std::exp(-z) + 1);
}

double logisd(double x, double a, double b) {
    if (b <= 0) return refuse("LOGISD");
    const double z = zrate(x, a, b);
    if (std::fabs(z) > EXPUNDER) return 0.0;
    const double e = std::exp(-std::fabs(z));
    return b * e / ((e + 1) * (e + 1));
}

double logisi(double p, double a, double b) {
    if (b <= 0) return refuse("LOGISI");
    if (p == 0) return MAXNEG;
    if (p == 1) return MAXPOS;
    const double v = logTAVO(p / (1 - p));
    return shifted(a, v / b, v / 2 / b);
}

double cauchyf(double x, double a, double b) {
    if (b <= 0) return refuse("CAUCHYF");
    const double z = zscore(x, a, b);
    if (z < -1) return ddround(dddiv(ddouble{std::atan(-1 / z), 0.0}, DDPI));
    if (z > 1) return 1 - ddround(dddiv(ddouble{std::atan(1 / z), 0.0}, DDPI));
    return ddround(ddadd(dddiv(ddouble{std::atan(z), 0.0}, DDPI), 0.5));
}

double cauchyd(double x, double a, double b) {
    if (b <= 0) return refuse("CAUCHYD");
    const double z = zscore(x, a, b);
    // Where z^2 lies beyond the doubles, or the scale near the least double,
    // the double-double product pi b (1 + z^2) or its reciprocal overflows and
    // the quotient formed inf - inf: a 0/0 report and 0 for CAUCHYD(1E160, 0,
    // 1), 3.2e-321, and for CAUCHYD(0, 0, 1E-310), beyond the doubles. There
    // the density is formed in doubles, so that a tail keeps its value and
    // what lies beyond the doubles is reported as an overflow
    // (tests/e2e/specfun/beyonddoubles.do).
    if (std::fabs(z) > CAUCHYFAR) return std::numbers::inv_pi / z / b / z;
    const ddouble z2 = ddadd(twoprod(z, z), 1.0);
    if (b < CAUCHYTINY || b > 1 / CAUCHYTINY) return ddround(dddiv(ddouble{1.0, 0.0}, ddmul(DDPI, z2))) / b;
    return ddround(dddiv(ddouble{1.0, 0.0}, ddmul(ddmul(DDPI, b), z2)));
}

double cauchyi(double p, double a, double b) {
    if (p < 0 || p > 1 || b <= 0) return refuse("CAUCHYI");
    if (p == 0) return MAXNEG;
    if (p == 1) return MAXPOS;
    if (p < CAUCHYMID) {
        const double v = tanTAVO(ddround(ddmul(DDPI, p)));
        return shifted(a, -b / v, -b / 2 / v);
    }
    if (p > 1 - CAUCHYMID) {
        const double v = tanTAVO(ddround(ddmul(DDPI, 1 - p)));
        return shifted(a, b / v, b / 2 / v);
    }
    const double v = tanTAVO(ddround(ddmul(DDPI, p - 0.5)));
    return shifted(a, b * v, b / 2 * v);
}

double gumbelf(double x, double a, double b) {
    if (b <= 0) return refuse("GUMBELF");
    const double z = zscore(x, a, b);
    if (z > EXPCUT) return 1.0;
    if (z < -EXPCUT) return 0.0;
    return std::exp(-std::exp(-z));
}

double gumbeld(double x, double a, double b) {
    if (b <= 0) return refuse("GUMBELD");
    const double z = zscore(x, a, b);
    if (z > EXPUNDER || z < -EXPCUT) return 0.0;
    const double u = std::exp(-z);
    return (1 / b) * u * std::exp(-u);
}

double gumbeli(double p, double a, double b) {
    if (b <= 0) return refuse("GUMBELI");
    if (p == 0) return MAXNEG;
    if (p == 1) return MAXPOS;
    const double v = -logTAVO(-logTAVO(p));
    return shifted(a, b * v, b / 2 * v);
}

double laplacef(double x, double a, double b) {
    if (b <= 0) return refuse("LAPLACF");
    const double z = zscore(x, a, b);
    if (x < a) return 0.5 * std::exp(z);
    if (x == a) return 0.5;
    return z > EXPCUT ? 1.0 : 1 - 0.5 * std::exp(-z);
}

double laplaced(double x, double a, double b) {
    if (b <= 0) return refuse("LAPLACED");
    const double z = std::fabs(zscore(x, a, b));
    return (0.5 / b) * std::exp(-z);
}

double laplacei(double p, double a, double b) {
    if (p < 0 || p > 1 || b <= 0) return refuse("LAPLACEI");
    if (p == 0) return MAXNEG;
    if (p == 1) return MAXPOS;
    if (p == 0.5) return a;
    const double v = p < 0.5 ? std::log(2 * p) : -std::log(2 - 2 * p);
    return shifted(a, b * v, b / 2 * v);
}

// ln(a/x) for x > a: a/x is exact to its rounding while it is a normal
// double, below that ln a - ln x (a/x had come out 0 or with a few bits:
// PARETOD(1E10, 1E-310, 0.01) was 5e-6 off, PARETOF(1E300, 1E-300, 1E-10)
// 1).
static double logratio(double a, double x) {
    const double r = a / x;
    return r >= DBL_MIN ? std::log(r) : std::log(a) - std::log(x);
}

double paretof(double x, double a, double c) {
    if (a <= 0 || c <= 0) return refuse("PARETOF");
    if (x <= a) return 0.0;
    // 1 - (a/x)^c: next to a ln(1 + (a - x)/x), whose a - x is exact there;
    // beyond 2a ln(a/x), since (a - x)/x rounds to -1 once a/x is below
    // 2^-53 and the heavy tails of small shapes gave 1 (PARETOF(1E16, 1,
    // 0.01) for 0.308)
    const double l = x > 2 * a ? logratio(a, x) : std::log1p((a - x) / x);
    return -std::expm1(c * l);
}

double paretod(double x, double a, double c) {
    if (a <= 0 || c <= 0) return refuse("PARETOD");
    if (x <= a) return 0.0;
    const double r = a / x, q = c / x;
    const double w = r >= DBL_MIN ? std::pow(r, c) : std::exp(c * logratio(a, x));
    if (q >= DBL_MIN && q <= DBL_MAX && w >= DBL_MIN) return q * w;
    // (a/x)^c or c/x beyond the normal doubles: the product in logarithms
    // (PARETOD(2E-300, 1E-300, 1100) gave 0 for 4.0e-29); beyond the
    // doubles it overflows as the product did, for the built-in's report
    return std::exp(std::log(c) - std::log(x) + c * logratio(a, x));
}

double paretoi(double p, double a, double c) {
    if (p < 0 || p > 1 || a <= 0 || c <= 0) return refuse("PARETOI");
    if (p == 0) return a;
    if (p == 1) return MAXPOS;
    const double t = -std::log1p(-p) / c;
    // a e^t where e^t alone leaves the doubles and the product need not
    // (PARETOI(1 - 1E-5, 1E-300, 0.01) gave MAXPOS for 1e200)
    if (t > PARETOEXPMAX && a < 1) return expTAVO(t + std::log(a));
    return a * expTAVO(t);
}

double unif(double x, double a, double b) {
    if (b <= a) return refuse("UNIF");
    if (widthbeyond(a, b)) return unif(x / 2, a / 2, b / 2);
    if (x <= a) return 0.0;
    if (x >= b) return 1.0;
    return (x - a) / (b - a);
}

double unid(double x, double a, double b) {
    if (b <= a) return refuse("UNID");
    if (!(a < x && x < b)) return 0.0;
    return widthbeyond(a, b) ? 0.5 / (b / 2 - a / 2) : 1 / (b - a);
}

double unii(double p, double a, double b) {
    if (p < 0 || p > 1 || b <= a) return refuse("UNII");
    if (widthbeyond(a, b)) return 2 * unii(p, a / 2, b / 2);
    return a + p * (b - a);
}

double trif(double x, double a, double b) {
    if (b <= a) return refuse("TRIF");
    if (widthbeyond(a, b)) return trif(x / 2, a / 2, b / 2);
    if (x <= a) return 0.0;
    if (x >= b) return 1.0;
    const double m = (a + b) / 2;
    if (x == m) return 0.5;
    if (x < m) {
        const double u = (x - a) / (b - a);
        return 2 * u * u;
    }
    const double u = (x - b) / (b - a);
    return 1 - 2 * u * u;
}

double trid(double x, double a, double b) {
    if (b <= a) return refuse("TRID");
    if (x <= a || x >= b) return 0.0;
    if (widthbeyond(a, b)) return trid(x / 2, a / 2, b / 2) / 2;
    // 4 (x - a)/w^2 with the distance taken in units of w first: the square
    // of w overflowed at widths of 1E200 (TRID(2E200, 1E200, 5E200) was 0)
    // and underflowed at 1E-170 (MAXPOS after a division by zero)
    const double m = (a + b) / 2, w = b - a;
    if (x == m) return 2 / w;
    return x < m ? 4 * ((x - a) / w) / w : 4 * ((b - x) / w) / w;
}

double trii(double p, double a, double b) {
    if (p < 0 || p > 1 || b <= a) return refuse("TRII");
    if (p == 0) return a;
    if (p == 1) return b;
    if (widthbeyond(a, b)) return 2 * trii(p, a / 2, b / 2);
    return p < 0.5 ? a + (b - a) * std::sqrt(p / 2) : b - (b - a) * std::sqrt((1 - p) / 2);
}

}  // namespace tavo
