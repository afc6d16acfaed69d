// The distribution inverter: a search for a sign change from the ends of an
// interval inwards, then a safeguarded secant iteration to single precision.
//
// Method: the search moves 0.382 of the way from the point of smallest
// |residual| seen towards a far point, turning back to narrow around that
// point when a move makes the residual worse; once the residuals change sign
// the bracket closes by secant steps (mode 1), steps scaled by the ratio of
// the last two residuals on one side (mode 2, the Illinois-like correction),
// secant steps stretched by a factor that doubles while the trial points stay
// on the better side (mode 3), and bisection (mode 4). Every trial point comes
// from combine (core/rootint.h), which keeps it strictly inside; the trial
// residuals are rounded to single precision (where it holds them), and the
// search stops when the midpoint of the bracket rounds to its better end in
// single precision (24 bits also beyond its range).
// Accuracy: the result agrees with the root to single precision (relative
// 6e-8) where f is monotone near the root (tests/stats/distrib/
// inverses_test.cpp, Inverter.PlainFunctions: the roots of x^2 = 2 on both
// sides within 6e-8 relative, in under 40 evaluations); the callers that
// want more polish it with Newton steps of their own.
// Bounds: each stage stops after DINVFPASSES passes, far more than any
// search needs (moving by 0.382 of the distance, or halving it, from MAXPOS to
// the least double takes about 3000); a NaN value of f (a loop of f past its
// bound) ends the search with NaN.
// The two mends of single precision's range (residuals below 1.2e-38, points
// above 3.4e38) are held by tests/stats/distrib/fartails_test.cpp,
// QuantilesInTheFarTails.
// Errors: none. No sign change in reach: MAXPOS.
#include "stats/distrib/dcommon.h"

#include <cfloat>
#include <cmath>
#include <utility>

#include "core/rootint.h"
#include "core/samesign.h"

namespace tavo {

// Fractions of the search and of the bracketed iteration.
constexpr double SEARCHSTEP = 0.382;
constexpr double HALF = 0.5;
constexpr double FIRSTFACTOR = 8.0;
constexpr double RESETFACTOR = 2.0;
// The passes of each stage at most.
constexpr int DINVFPASSES = 5000;

// x and y agree to single precision: within its range their float values are
// equal; beyond it (where both were infinity, so that a search among
// values above 3.4e38 stopped at once: QFI1(0.9999999999999981,
// 1738.1565915742046, 0.41567390728573345) gave 5e70, the end of its bracket,
// for 2.214e70) their 24-bit significands and exponents are.
static double round24(double x) {
    int e;
    const double m = std::frexp(x, &e);
    return std::ldexp(std::nearbyint(std::ldexp(m, 24)), e - 24);
}
// A residual rounded to single precision where single precision holds it;
// outside its range as it is: a residual below 1.2e-38 rounded to 0 and
// counted as an exact hit, so that every quantile of a p below about 1e-38
// was the first trial point (STUTI1(1E-50, 40) gave 5426.6 for -104.758).
static double singleresidual(double r) {
    const double a = std::fabs(r);
    return a >= FLT_MIN && a <= FLT_MAX ? float(r) : r;
}

static bool samefloat(double x, double y) {
    if (std::fabs(x) <= FLT_MAX && std::fabs(y) <= FLT_MAX) return float(x) == float(y);
    return round24(x) == round24(y);
}

// f(args) - target for a function of 1 to 6 arguments.
static double evalfmp(dinvfn f, int16_t count, double target, const double *args) {
    if (count < 1 || count > 6) return 0.0;
    return f(args) - target;
}

double dinvf(dinvfn f, int16_t count, int16_t which, double lo, double hi, double target, double *args) {
    if (count < 1 || count > 6) return lo;
    auto r = [&](double x) {
        args[which] = x;
        return evalfmp(f, count, target, args);
    };
    auto fail = [&] {
        args[which] = MAXPOS;
        return MAXPOS;
    };
    auto unreached = [&] {
        args[which] = UNREACHED;
        return UNREACHED;
    };
    double ra = r(lo);
    if (ra == 0) return lo;
    if (ra != ra) return unreached();
    double rb = r(hi);
    if (rb == 0) return hi;
    if (rb != rb) return unreached();
    double a = lo, b = hi, p = lo, q = hi;

    // The search for a sign change.
    for (int pass = 0; samesign(ra, rb); ++pass) {
        if (pass == DINVFPASSES) return fail();
        looppoll();
        if (std::fabs(rb) < std::fabs(ra)) {
            std::swap(a, b);
            std::swap(ra, rb);
            std::swap(p, q);
        }
        if (samefloat(a, p)) {
            p = b;
            q = a;
        } else {
            q = b;
        }
        const double x = combine(SEARCHSTEP, a, p);
        if (samefloat(x, a)) return fail();
        b = a;
        rb = ra;
        a = x;
        ra = r(x);
        if (ra == 0) return x;
        if (ra != ra) return unreached();
    }

    // The bracketed iteration.
    int mode = 1;
    double factor = FIRSTFACTOR, ratio = 0, prev = 0;
    for (int pass = 0;; ++pass) {
        looppoll();
        if (std::fabs(ra) > std::fabs(rb)) {
            std::swap(a, b);
            std::swap(ra, rb);
        }
        const double m = combine(HALF, a, b);
        if (samefloat(m, a) || pass == DINVFPASSES) return a;
        const double secant = ra / (ra - rb);
        double x;
        switch (mode) {
            case 1: x = combine(secant, a, b); break;
            case 2: x = combine(std::fmin(HALF, secant * (ratio * ratio + 1) / (1 - ratio)), a, b); break;
            case 3: x = combine(std::fmin(HALF, secant * factor), a, b); break;
            default: x = m; break;
        }
        const double rx = singleresidual(r(x));
        if (rx == 0) return x;
        if (rx != rx) return unreached();
        if (samesign(rx, ra)) {
            if (++mode > 3) {
                mode = 4;
                factor *= 2;
            }
            prev = ra;
            a = x;
            ra = rx;
        } else {
            if (mode == 3) factor = RESETFACTOR;
            mode = mode == 1 ? 2 : mode == 4 ? 3 : 1;
            prev = rb;
            b = x;
            rb = rx;
        }
        if (mode == 2) {
            if (std::fabs(rx) < HALF * std::fabs(prev)) ratio = rx / prev;
            else mode = 3;
        }
    }
}

}  // namespace tavo
