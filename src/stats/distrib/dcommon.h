// What every distribution routine shares: the refusal of an argument set, the
// pole and failure values, the distribution inverter, and the search for a
// discrete quantile.
#pragma once
#include <cstdint>

#include "core/exitsig.h"
#include "specfun/sfcommon.h"

namespace tavo {

// A refused argument set: the warning "function: LABEL. argument out of
// range" (shown while WARNSW is not 0); returns 0, the value of every refusal
// of the densities, distribution functions and quantiles. MAXPOS stands at a
// density's pole and for a search that finds no answer; MAXNEG and MAXPOS are
// the quantiles at p = 0 and 1 of a family unbounded on that side.
double refuse(const char *label);

// The loops of the distributions (series, continued fractions, Poisson
// mixtures, sums over a support, searches, rejections) each have a bound on
// their passes; a loop past its bound gives NaN, the mark of a value that
// its method cannot reach, and every pass polls the interrupt and terminate
// flags (looppoll). settle turns NaN into the refusal with the built-in's
// label (the warning and 0) and passes any other value: the public workers
// return through it, so that no NaN leaves them. Before these bounds
// STUTF(171, MAXPOS), QFD(2, 7, 5, 9.5E15) and CHISQI(0.95, MAXPOS, 0.95)
// ran for ever and ignored the signals (tests/stats/distrib/fartails_test.cpp,
// BoundedLoopsEndWithTheirValueOrRefusal; the distribution cases of
// tests/core/signals_test.cpp, TerminateLongStatement).
inline void looppoll() { tavopollflags(); }
inline double settle(double v, const char *label) { return v == v ? v : refuse(label); }
// NaN: the value of a loop past its bound.
constexpr double UNREACHED = __builtin_nan("");

// A function searched by dinvf: it reads its arguments from args[1..count].
using dinvfn = double (*)(const double *args);

// dinvf(f, count, which, lo, hi, target, args): the value of argument number
// `which` (1 to count) of f at which f equals target, the others held in
// args[1..count] (1-based: args[0] is not used). It first looks for a sign
// change of f - target from the ends of [lo, hi] (in either order) inwards,
// then closes in by a safeguarded secant iteration until the bracket is as
// narrow as single precision allows. Each trial value is written into
// args[which] before f runs. Returns MAXPOS (and leaves MAXPOS in
// args[which]) when it finds no sign change; after an exact hit args[which]
// holds the result, after a normal stop the last point evaluated, which
// agrees with the result to single precision. A value of f that is NaN (a
// loop of f past its bound) ends the search at once with NaN, in args[which]
// too; the passes of each stage are bounded by DINVFPASSES (past it: no sign
// change found, or the best end of the bracket). count outside 1..6: lo, at
// once and without calling f. Keeps no state; no messages, no allocation.
double dinvf(dinvfn f, int16_t count, int16_t which, double lo, double hi, double target, double *args);

// A distribution function of an integer argument k with its parameters.
using discretecdf = double (*)(double k, const void *par);

// The least integer k in [lo, hi] with F(k) >= p, F = cdf(., par) being
// non-decreasing, searched from the guess start by steps that double and
// then by bisection: no fixed upper bracket (hi may be MAXPOS). A value F(k)
// within 64 units of rounding below p counts as reaching p, so that a p
// computed as F(k) itself gives k. Given the upper tail Q(k) = 1 - F(k) as
// a function of its own (upper), a p above 1/2 is reached where Q(k) is at
// most 1 - p (within the rounding of Q and of p = 1 - Q, but never a
// thousandth of the step from Q(k - 1) past it): p - F(k) holds no
// digit within 1e-14 of 1, where GEOMI(0.9999999999999999,
// 0.05517703495090476) gave 561 for 647 (tests/stats/distrib/fartails_test.cpp,
// DiscreteQuantilesNearOne). Returns hi when no k below it reaches p.
double discretequantile(discretecdf cdf, const void *par, double p, double start, double lo, double hi,
                        discretecdf upper = nullptr);

// Whether the width b - a of an interval of finite ends lies beyond the
// doubles (a < 0 < b, both near the largest double). The interval families
// then work on the halved arguments, whose width is finite, and scale the
// result back: UNII(0.5, -1.7E308, 1.7E308) was MAXPOS after an overflow
// for 0, UNID(0, -1.7E308, 1.7E308) 0 for 2.9E-309
// (tests/e2e/specfun/beyonddoubles.do).
inline bool widthbeyond(double a, double b) {
    return b - a > MAXPOS && a >= -MAXPOS && b <= MAXPOS;
}

}  // namespace tavo
