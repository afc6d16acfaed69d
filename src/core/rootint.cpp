// ROOT and INTEGRAL of a function of one variable: the root finder and the
// variable-step quadrature behind the bound-variable operators of function
// bodies, with their shared interpolation step combine (also for the inverse
// distribution functions). The function is any f(x, ctx): the language hands
// in the body's expression with x written into the bound variable.
//
// _rootf(f, a, b). Phase 1 looks for a sign change inside [a, b]: from the
// end with the smaller |f|, golden-section steps (0.382 of the interval)
// until the values at two points differ in sign. Phase 2 keeps a bracket
// [x, y] and takes the next point by a secant step (state 1), a secant step
// scaled by (q^2 + 1)/(1 - q) with q the ratio of the last two values at the
// same end (state 2), a secant step scaled by a factor w that doubles while
// the points keep landing on one side (state 3), or bisection (state 4),
// moving on a state each time the new point lands on the same side as the
// last: a bracketing secant method with Illinois-type corrections (the
// family of M. Dowell and P. Jarratt, BIT 11, 1971, and N. Anderson and
// A. Bjorck, BIT 13, 1973), superlinear while the bracket still shrinks at
// least as fast as bisection every few steps. It ends when the midpoint of
// the bracket equals one of its ends (two adjacent doubles) or f is exactly 0.
// The sides of the root are told by the signs of the values, never by their
// product, which underflows for values below 1e-162.
// Measured (tests/core/rootint_test.cpp: 12 equations whose roots are not
// doubles, against the roots from mpmath at 50 digits): every root within
// 1 ulp, in at most 14 evaluations where the root lies within some binades
// of the interval's length; a root far below it takes about one a binade
// (the root 1e-150 of x^2 - 1e-300 on [0, 1], 507).
// No sign change found: the warning "rootf: no root found" and MAXPOS.
//
// _integralf(f, a, b). A variable-step Adams method on the integrand's past
// values: a 3-point predictor and a 4-point corrector (weights for unequal
// steps, recomputed on the first three steps after each re-planning), the
// step size set from the ratio r of the predictor-corrector difference to
// the tolerance by the factor (2r)^((0.5r + 0.25)/(r + 1)) clamped to
// [0.1, 10], the remaining interval re-planned into N equal steps, the last
// step landing exactly on b (L. F. Shampine and M. K. Gordon, Computer
// Solution of Ordinary Differential Equations, Freeman 1975, ch. 4-5, for
// the Adams formulas on variable steps). The relative tolerance per step is
// INTEGRALEPS; a step that fails at the smallest step relaxes it for the rest
// of the integral, so the routine always ends. The errors of the steps add
// up over long intervals. Measured (tests/core/rootint_test.cpp, 32
// integrals of 15 integrands against mpmath, tests/core/data/integrals.txt):
// for an integrand of one sign a relative error of at most 2.8e-4 (1/x on
// [1, 1e6]; 1/x on [1, 7650] 1.8e-4, 1/(1 + x^2) on [-100, 100] 1.3e-4,
// e^x on [0, 10] 1.9e-5, e^x on [0, 1] 2.8e-7), in 25 to 170 evaluations;
// sqrt(x) on [0, 1], whose derivative is infinite at 0, 7.4e-6 in 108. An
// oscillating integrand keeps an absolute error of about 1e-5 of the
// integral of |f|, which is a large relative error where the integral itself
// is small: sin on [0, 100] 6.9e-4 (5.0e-3 of 0.138), cos(37.7 x) on [0, 1]
// 6.2e-8 (2.7e-3 of 2.4e-5), on [0, 0.5] 1.5e-7 (1.3e-2 of 1.2e-5). An
// integrand without a value (NaN) at a point is the error "INTEGRAL: the
// integrand has no value at %g".
// Intervals short beside |a| (spans of calendar years, times since an
// epoch) are integrated as near 0: the first step, the smallest step and the
// tolerance's floor scale with the interval's length where it is short, so
// that an interval of length w at a gives what it gives at 0, until the
// doubles' spacing at a limits the steps: 1 over [2000, 2000.019] 8.7e-12, x
// - 1e8 over [1e8, 1e8 + 1] 1e-10, a decay over [1e12, 1e12 + 1] 2.2e-6, and
// 4.8e-5 over an interval of 256 doubles (tests/core/rootint_test.cpp,
// ShortIntervalsFarFromZero). An interval of fewer doubles is the error
// "INTEGRAL: only %.0f doubles lie between %.17g and %.17g; take the variable
// nearer to 0"; only an empty interval is 0.
// A span shorter than 1e-30 is integrated in the variable scaled by the
// power of two that makes it 1 to 2 long, which changes no digit: over
// [cX, dX] with X a power of two the integral is X times that over [c, d],
// to the bit and in as many evaluations, so that x/X over [0, X] and [X, 2X]
// is within 2e-10 of X/2 and 1.5X from X = 1e-60 to 1e-310, in at most 26
// evaluations (tests/core/rootint_test.cpp, TinySpans). Unscaled, the
// weights' products of steps underflowed: 0.5% off at X = 1e-80, and from
// 1e-101 on no end. An error estimate without a value is the error
// "INTEGRAL: the step's error estimate has no value at %g", never a retry.
//
// Values in the overflow range (a limit or an integrand near MAXPOS, an
// interval wider than MAXPOS) saturate at +-MAXPOS as the arithmetic does,
// in both routines: an infinity let into the step control made NaN, which no
// branch of it takes, and the loop never ended. A step that can no longer
// move the integration point is the error "INTEGRAL: the step control cannot
// proceed at %g"; a function without a value (NaN) at a point of the root
// search is "ROOT: the function has no value at %g".
#include "core/rootint.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "core/exitsig.h"
#include "core/mathfns.h"
#include "core/output.h"
#include "core/samesign.h"
#include "core/symtab.h"

namespace tavo {

namespace {

// _rootf: the fraction of the interval by which phase 1 expands, and the
// first growth factor of the scaled secant step (state 3).
constexpr double ROOTEXPAND = 0.382;
constexpr double ROOTGROWTH = 8;

// _integralf: the relative tolerance per step; the interval is taken in at
// least INTEGRALMINSTEPS steps; the first step is INTEGRALFIRSTSTEP times
// |a| (at least INTEGRALLEASTSTEP);
// the smallest step is INTEGRALSTEPFLOOR times |x| (INTEGRALTINY near 0), and
// a span shorter than INTEGRALTINY is integrated in a scaled variable; the
// interrupt flags are polled every INTEGRALPOLLMASK + 1 steps.
constexpr double INTEGRALEPS = 7e-5;
constexpr double INTEGRALMINSTEPS = 15;
constexpr double INTEGRALFIRSTSTEP = 1e-5;
constexpr double INTEGRALLEASTSTEP = 1e-9;
constexpr double INTEGRALSTEPFLOOR = 1e-12;
constexpr double INTEGRALTINY = 1e-30;
constexpr uint32_t INTEGRALPOLLMASK = 0xFFF;
// On an interval short beside |x| the smallest step is at most
// INTEGRALSPANFLOOR times the interval (above 1e-12 |x| wherever the interval
// exceeds 1e-5 |a|), and at least INTEGRALMINSPACINGS spacings of the
// doubles at x. A step that the doubles' spacing changes by more than
// INTEGRALKEEPSTEP (relative) is taken as made.
constexpr double INTEGRALSPANFLOOR = 2e-7;
constexpr double INTEGRALMINSPACINGS = 2;
constexpr double INTEGRALKEEPSTEP = 1e-8;
// An interval holding fewer doubles is refused.
constexpr double INTEGRALMINDOUBLES = 256;
// Below this (times the interval's length, where that is below 1) an
// integral is too near 0 for a relative tolerance.
constexpr double INTEGRALFLOOR = 1e-10;

// The distance from |x| to the next double (to the one below at the largest).
double spacing(double x) {
    const double a = std::fabs(x), up = std::nextafter(a, HUGE_VAL);
    return std::isinf(up) ? a - std::nextafter(a, 0.0) : up - a;
}

// An overflowed value as the arithmetic leaves it: +-MAXPOS for +-infinity.
double sat(double x) {
    if (std::isinf(x)) return x > 0 ? MAXPOSV : -MAXPOSV;
    return x;
}

}  // namespace

double combine(double t, double a, double b) {
    const double tiny = std::bit_cast<double>(uint64_t(0x0360000000000000ull));   // 2^-969
    const double big = std::bit_cast<double>(uint64_t(0x4340000000000000ull));    // 2^53
    const double least = std::bit_cast<double>(uint64_t(0x0010000000000000ull));  // 2^-1022
    double r = sat(b - a) * t;
    if (r != 0) r = r + a;
    else if (t > 0 && a < tiny) r = (big * a + (big * b - big * a) * t) / big;
    else r = a;
    if (r == a || r == b) {
        r = sat(a + b) / 2;
        double lo = a < b ? a : b, hi = a < b ? b : a;
        if (r <= lo || r >= hi) {
            r = lo + least;
            if (r <= lo || r >= hi) r = a;
        }
    }
    return r;
}

// Whether two values the search has met (neither of them 0) lie on one side
// of the root. Their signs, not their product: the product of two values
// below 1e-162 underflows to 0, which took every point for one side and
// gave ROOT(V, 0, 1, V*V - 1E-200) 2.1E-50 for 1E-100, and a function
// C (T^2 - 1/2) with C = 1E-170 "no root found" (tests/e2e/values/rootint.do).
static bool sameside(double u, double v) { return samesign(u, v); }

// The function's value at x, saturated; NaN is an error.
static double rootvalue(realfn fn, void *ctx, double x) {
    double f = fn(x, ctx);
    if (std::isnan(f)) error("ROOT: the function has no value at %g", x);
    return sat(f);
}

double _rootf(realfn fn, void *ctx, double a, double b) {
    double fa = rootvalue(fn, ctx, a);
    if (fa == 0) return a;
    double fb = rootvalue(fn, ctx, b);
    if (fb == 0) return b;
    double x = a, fx = fa, y = b, fy = fb, u = a, v = b;
    while (sameside(fx, fy)) {
        if (std::fabs(fy) < std::fabs(fx)) {
            std::swap(x, y);
            std::swap(fx, fy);
            std::swap(u, v);
        }
        if (x == u) {
            u = y;
            v = x;
        } else {
            v = y;
            y = u;
        }
        double t = combine(ROOTEXPAND, x, y);
        if (t == x) {
            warning("rootf: no root found");
            return MAXPOSV;
        }
        y = x;
        fy = fx;
        x = t;
        fx = rootvalue(fn, ctx, t);
        if (fx == 0) return t;
    }
    int n = 1;
    double w = ROOTGROWTH, q = 0, g = 0;
    for (;;) {
        if (std::fabs(fx) > std::fabs(fy)) {
            std::swap(x, y);
            std::swap(fx, fy);
        }
        double m = combine(0.5, x, y);
        if (m == x) return x;
        if (m == y) return y;
        if (n <= 3) {
            double z = fx / sat(fx - fy);
            if (n == 2) z = z * (q * q + 1) / (1 - q);
            if (n == 3) z = sat(z * w);
            if ((n == 2 || n == 3) && z > 0.5) z = 0.5;
            m = combine(z, x, y);
        }
        double fm = rootvalue(fn, ctx, m);
        if (fm == 0) return m;
        if (sameside(fm, fx)) {
            n = n + 1;
            if (n > 3) {
                w = sat(2 * w);
                n = 4;
            }
            g = fx;
            x = m;
            fx = fm;
        } else {
            if (n == 3) w = 2;
            n = n == 1 ? 2 : (n == 3 ? 1 : n - 1);
            g = fy;
            y = m;
            fy = fm;
        }
        if (n == 2) {
            if (std::fabs(g) / 2 > std::fabs(fm)) q = fm / g;
            else n = 3;
        }
    }
}

// The Adams steps of _integralf over [a, b] in the variable u = x 2^scale
// (scale 0 but on a span shorter than INTEGRALTINY): fn is evaluated at
// u 2^-scale, and the messages name that point; the result is the integral
// over u.
static double adams(realfn fn, void *ctx, double a, double b, int scale) {
    double eps = INTEGRALEPS, r = 0.5;
    int k = -1;
    double N = 0, S = 0, x0 = a;
    double hmax = sat(std::fabs(b - a)) / INTEGRALMINSTEPS;
    double h = std::fabs(a) * INTEGRALFIRSTSTEP;
    if (h < INTEGRALLEASTSTEP) h = INTEGRALLEASTSTEP;
    // and at most that part of a short interval: a first step as long as the
    // interval's fifteenth left its value, taken as that of the steps before,
    // in the weights of the next (an error of some 1e-5 over the rows of
    // ShortIntervalsFarFromZero); where |a| is below the interval's length
    // this changes nothing
    h = std::fmin(h, INTEGRALFIRSTSTEP * sat(std::fabs(b - a)));
    double dir = b < a ? -1.0 : 1.0;
    double h1 = h * dir, h2 = h * dir, h3 = h1 + h2;
    const double width = sat(std::fabs(b - a));
    // The floors of the tolerance are absolute for intervals of unit length
    // and longer, and shrink with a shorter one, whose integral is as much
    // smaller: with a floor of 1e-10 the first steps of x - 1000 over [1000,
    // 1000.001] (an integral of 5E-7) passed untested, 1.6e-6 off, now
    // 2.7e-9 (ShortIntervalsFarFromZero).
    const double unit = std::fmin(1.0, width);
    double A0 = 0, A1 = 0, A2 = 0, B0 = 0, B1 = 0, B2 = 0, B3 = 0;
    double S0 = 0, F1 = 0, F2 = 0, F3 = 0;
    for (uint32_t steps = 1;; ++steps) {
        if ((steps & INTEGRALPOLLMASK) == 0) tavopoll();
        double hmin = std::fabs(x0) < INTEGRALTINY ? INTEGRALTINY : std::fabs(x0) * INTEGRALSTEPFLOOR;
        // On an interval short beside |x| (far from 0), 1e-12 |x| would be
        // most of it: the smallest step is then a small part of the
        // interval, but some spacings of the doubles at x, so that x moves.
        // Where the interval is longer than 1e-5 |a| this leaves hmin as it
        // was.
        hmin = std::fmax(std::fmin(hmin, INTEGRALSPANFLOOR * width), INTEGRALMINSPACINGS * spacing(x0));
        double g = powTAVO(2 * r, (0.5 * r + 0.25) / (r + 1));
        if (g < 0.1) g = 0.1;
        if (g > 10) g = 10;
        h = std::fabs(h) / g;
        if (h > hmax) h = hmax;
        if (!(h > hmin)) h = hmin;
        double D = sat(b - x0);
        double M = sat(std::fabs(D / h)) + 1;
        if (M <= 1e9) M = std::floor(M);
        if (h > 1.2 * std::fabs(h1) || N < 0.5 || r > 1) {
            if (k > 0) k = 0;
            N = M;
        }
        double xnew;
        if (N < 1.5) {
            if (k > 0) k = 0;
            h = D;
            xnew = b;
        } else {
            h = D / N;
            xnew = x0 + h;
        }
        if (xnew == x0) error("INTEGRAL: the step control cannot proceed at %g", std::ldexp(x0, -scale));
        // The step actually made, a whole number of spacings of the doubles
        // there, where that differs from the step meant by more than
        // INTEGRALKEEPSTEP: the weights of a step of a few spacings that
        // assumed the step meant were off by up to a tenth. The step meant
        // stays the one compared with hmin.
        const double meant = h;
        const bool rounded = std::fabs((xnew - x0) - h) > INTEGRALKEEPSTEP * std::fabs(h);
        if (rounded) h = xnew - x0;
        double s1 = h + h1, s2 = s1 + h2;
        k = k + 1;
        if (k <= 3 || rounded) {
            double c = sat(h * h) / 6, d = c / 2;
            A1 = sat((2 * s1 + h1) * c) / sat(h3 * h2);
            A2 = sat(-c * (2 * s2 + h3)) / sat(h1 * h2);
            A0 = sat(h - A2 - A1);
            B3 = sat(d * h * (s1 + h1)) / sat(s2 * h3 * h2);
            B2 = sat(-d * h * (s2 + h3)) / sat(s1 * h1 * h2);
            B1 = sat(sat((s2 + 2 * h1 + h3) * d) / sat(h1 * h3) + h / 2);
            B0 = sat(h - B1 - B2 - B3);
        }
        double fx = fn(std::ldexp(xnew, -scale), ctx);
        if (std::isnan(fx)) error("INTEGRAL: the integrand has no value at %g", std::ldexp(xnew, -scale));
        fx = sat(fx);
        double a0 = A0;
        if (k == 0) {
            S0 = S;
            F1 = F2 = F3 = fx;
            a0 = 0;
        }
        double Sc = sat(S0 + sat(B0 * fx) + sat(B1 * F1) + sat(B2 * F2) + sat(B3 * F3));
        double P = sat(S0 + sat(a0 * F1) + sat(A2 * F2) + sat(A1 * F3));
        double tol;
        if (std::fabs(Sc) > INTEGRALFLOOR * unit) tol = eps * std::fabs(Sc);
        else if (eps * std::fabs(h * fx) > INTEGRALFLOOR * unit) tol = sat(eps * std::fabs(h * fx));
        else tol = eps * eps * unit;
        r = sat(std::fabs(Sc - P)) / (9 * tol);
        // An estimate without a value is a failure, never a reason to try
        // the step again: a NaN passes none of the tests below, and the same
        // step was retried for ever.
        if (std::isnan(r))
            error("INTEGRAL: the step's error estimate has no value at %g", std::ldexp(xnew, -scale));
        if (r <= 1) {
            x0 = xnew;
            if (xnew == b) return Sc;
            h2 = h1;
            h1 = h;
            h3 = s1;
            N = N - 1;
            S0 = Sc;
            S = Sc;
            F3 = F2;
            F2 = F1;
            F1 = fx;
        } else if (std::fabs(meant) <= hmin && k != 0) {
            // not on the first step, whose estimate always fails (the
            // history is the step's own value): one at the doubles' spacing
            // relaxed the tolerance to about 0.4 for the whole integral
            eps = sat(2 * eps * r);
            r = 0.5;
        }
    }
}

double _integralf(realfn fn, void *ctx, double a, double b) {
    // Only an empty interval is 0. Intervals shorter than |a| 1e-5 were
    // taken as 0 too, which made every integral over a short span far from 0
    // vanish (INTEGRAL(T, X, X + 1, T - X) at X = 1E8 was 0 for 0.5, and 1
    // over [2000, 2000.019] 0 for 0.019; tests/e2e/values/rootint.do).
    if (b == a) return 0;
    const double width = sat(std::fabs(b - a));
    // An interval of few doubles cannot be integrated to the tolerance: the
    // steps cannot be shorter than the doubles' spacing, and the first of
    // them, a rectangle, then errs by about 3/n^2 of the integral over n
    // doubles (1.9e-4 over 128, 4.8e-5 over 256).
    const double doubles = width / spacing(std::fmax(std::fabs(a), std::fabs(b)));
    if (doubles < INTEGRALMINDOUBLES)
        error("INTEGRAL: only %.0f doubles lie between %.17g and %.17g; take the variable nearer to 0", doubles,
              a < b ? a : b, a < b ? b : a);
    // A span shorter than INTEGRALTINY is integrated in u = x 2^scale, over
    // a span of 1 to 2, and the integral scaled back: the same steps as the
    // problem at that scale, and the same relative error. In x, below about
    // 1e-77 the weights' products of three and four steps underflowed (a
    // span of 1e-80 was 0.5% off), and below 1e-101 both were 0: the error
    // estimate was NaN and the same step was retried for ever; below 1e-307
    // the tolerance itself underflows. The powers of two change no digit.
    if (width < INTEGRALTINY) {
        const int scale = -std::ilogb(width);
        return std::ldexp(adams(fn, ctx, std::ldexp(a, scale), std::ldexp(b, scale), scale), -scale);
    }
    return adams(fn, ctx, a, b, 0);
}

}  // namespace tavo
