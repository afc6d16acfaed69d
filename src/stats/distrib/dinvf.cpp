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
// residuals are rounded to single precision, and the search stops when the
// midpoint of the bracket rounds to its better end in single precision.
// Accuracy: the result agrees with the root to single precision (relative
// 6e-8) where f is monotone near the root; the callers that want more polish
// it with Newton steps of their own.
// Errors: none. No sign change in reach: MAXPOS.
#include "stats/distrib/dcommon.h"

#include <cmath>
#include <utility>

#include "core/rootint.h"

namespace tavo {

double list[5];  // the inverses in a parameter store their fixed arguments here; dinvf reads them

// Fractions of the search and of the bracketed iteration.
constexpr double SEARCHSTEP = 0.382;
constexpr double HALF = 0.5;
constexpr double FIRSTFACTOR = 8.0;
constexpr double RESETFACTOR = 2.0;

static bool samefloat(double x, double y) { return float(x) == float(y); }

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
    auto sameside = [](double u, double v) { return std::signbit(u) == std::signbit(v); };
    auto fail = [&] {
        args[which] = MAXPOS;
        return MAXPOS;
    };
    double ra = r(lo);
    if (ra == 0) return lo;
    double rb = r(hi);
    if (rb == 0) return hi;
    if (ra != ra || rb != rb) return fail();
    double a = lo, b = hi, p = lo, q = hi;

    // The search for a sign change.
    while (sameside(ra, rb)) {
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
        if (ra != ra) return fail();
    }

    // The bracketed iteration.
    int mode = 1;
    double factor = FIRSTFACTOR, ratio = 0, prev = 0;
    for (;;) {
        if (std::fabs(ra) > std::fabs(rb)) {
            std::swap(a, b);
            std::swap(ra, rb);
        }
        const double m = combine(HALF, a, b);
        if (samefloat(m, a)) return a;
        const double secant = ra / (ra - rb);
        double x;
        switch (mode) {
            case 1: x = combine(secant, a, b); break;
            case 2: x = combine(std::fmin(HALF, secant * (ratio * ratio + 1) / (1 - ratio)), a, b); break;
            case 3: x = combine(std::fmin(HALF, secant * factor), a, b); break;
            default: x = m; break;
        }
        const double rx = float(r(x));
        if (rx == 0) return x;
        if (rx != rx) return fail();
        if (sameside(rx, ra)) {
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
