// The chi-square, t, |t| and F inverses, in x and in a parameter, and the
// beta and gamma quantiles.
//
// Method: the central chi-square and gamma quantiles (every shape) and the
// central F quantile (both degrees of freedom at least 1) by Halley's steps
// on the logarithm of the tail from a closed-form start (halleyquantile:
// Wilson and Hilferty's cube of a normal quantile, or the root of the
// leading term of P, for the gamma; Paulson's for the F), each step one
// evaluation of the tails and the density from one prefactor (dkernels.h,
// gammapqd; sampling.h, betapqd): about two evaluations a quantile. Where
// they do not settle, or the quantile underflows, and for the other
// inverses: the inverter dinvf (dcommon.h) on the distribution function over
// the range of each inverse, the fixed arguments in an array of each search.
// The quantiles in x then take up to four Newton steps (12 from a start far
// off) on ln F(x) = ln p below p = 1/2 and on the upper tail, ln(1 - F(x)) = ln(1 - p), above (the slopes keep the
// steps in scale far in both tails; the central families have upper tails of
// their own, so that a quantile near p = 1 has the accuracy that 1 - p holds),
// each kept only while it brings the tail nearer its target: dinvf stops at
// single precision, the steps take the quantile to the accuracy of F. Where
// the quantile lies below what single precision holds, the steps start from
// the leading term of F near the lower end. Where the root lies beyond the
// range of a quantile's search (the t quantiles beyond +-5000, the |t| and F
// quantiles above 5000) the range is carried outwards by factors of 10 until F
// crosses p (those searches gave MAXPOS), and the chi-square quantile searches
// from 0 (from 1e-6 it gave 1e-6 for every p below F(1e-6)). The inverses in a
// parameter keep the single precision of dinvf.
// The sweep of tests/stats/distrib/data/mkfar.py (2000 random arguments each,
// mpmath at 30 digits; before the mends of the inverter's range): STUTI1 for
// p from 1e-300 to 0.1 and n from 1 to 3000 within 9.1e-14 (330 times off,
// of the wrong sign, below p = 2e-46); CHISQI for n from 1 to 30000 within
// 1.1e-13 (58%), GAMMAI for a from 0.1 to 30000 within 1.9e-13 (60%; 1.8e-13
// before the Halley steps, the error of P far below 1e-250 divided by its
// slope either way), QFI1 for p from 0.9 to 1 - 1e-15 and degrees of
// freedom from 0.3 to 3000 within 7.4e-14 (1.7 times).
// Accuracy (tests/stats/distrib against R's qchisq, qt, qf, qbeta and qgamma
// and round trips): the quantiles in x within 4 units in the last place of
// the solution of F(x) = p for the F computed, so that their error is that
// of F divided by its slope; the inverses in a parameter within 1e-7
// relative.
// Errors: refusals (refuse) with the built-in's label; MAXPOS where no sign
// change is found; the chi-square quantile then gives the end of its range
// whose value lies nearer p. A t, |t|, F or chi-square quantile beyond the
// largest double: MAXPOS of its sign with the overflow report
// (tests/e2e/distrib/beyonddoubles_q.do).
#include "stats/distrib/inverses.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "core/fpcheck.h"
#include "core/routecount.h"
#include "stats/distrib/dcommon.h"
#include "stats/distrib/dkernels.h"
#include "stats/distrib/normal.h"
#include "stats/distrib/sampling.h"

namespace tavo {

#ifdef TAVO_ROUTECOUNTS
int64_t betairoutes[BETAIROUTES];  // counted here, read and cleared by the tests
#endif

namespace {

// The distribution functions as dinvf searches them.
double chisqfa(const double *a) { return chisqfraw(a[1], a[2], a[3]); }
double stutfa(const double *a) { return stutfraw(a[1], a[2], a[3]); }
double astutfa(const double *a) { return astutfraw(a[1], a[2], a[3]); }
double qffa(const double *a) { return qffraw(a[1], a[2], a[3], a[4]); }
double betafa(const double *a) { return betafraw(a[1], a[2], a[3], a[4], a[5], a[6]); }
double gammafa(const double *a) { return a[2] <= 0 ? 0.0 : gammap(a[1], a[2]); }

// Newton steps at most, after dinvf; the steps beyond, up to POLISHFAR in
// all, while the last one moved x by more than POLISHFARSTEP of itself; the
// relative step of a slope by differences. From a start good to single
// precision two or three steps settle (later ones would chase the rounding
// of the tail); above p = 1 - 1e-15 the search on F, which rounds to p over
// a wide stretch there, may leave a start 80% off, from which the steps on
// the upper tail take six (QFI1(0.9999999999999999, 5, 2) stopped 2.5e-7
// off after four).
constexpr int POLISHSTEPS = 4;
constexpr int POLISHFAR = 12;
constexpr double POLISHFARSTEP = 1e-9;
constexpr double SLOPESTEP = 1e-7;

// Newton steps from x inside (lo, hi) on ln F(x) = ln p for p <= 1/2 and on
// ln Q(x) = ln(1 - p) above, Q = 1 - F the upper tail (as its own function
// where that keeps relative accuracy): the slopes f/F and -f/Q keep the
// steps in scale far in either tail. A step is kept only while it takes the
// tail nearer its target; a step that leaves (lo, hi) goes half way to the
// end instead.
template <class Fn, class Qn, class Dn>
double polish(Fn cdf, Qn upper, Dn pdf, double p, double x, double lo, double hi, int steps = POLISHSTEPS) {
    const bool lower = p <= 0.5;
    const double target = lower ? p : 1 - p;
    auto miss = [&](double v, double *tail) {
        *tail = lower ? cdf(v) : upper(v);
        return std::log(*tail / target);
    };
    double tx, r = miss(x, &tx), moved = 1;
    for (int i = 0; (i < steps || (i < POLISHFAR && moved > POLISHFARSTEP)) && r != 0 && std::isfinite(r); ++i) {
        const double f = pdf(x);
        double step;
        if (f > 0 && f < MAXPOS) {
            step = lower ? r * tx / f : -r * tx / f;
        } else {
            // the density below the least double where the tail is not (the
            // t far out: STUTI1(8.9E-298, 3.08) stopped 3e-11 off): the
            // slope of the logarithm of the tail over a relative 1e-7
            const double h = SLOPESTEP * std::fabs(x);
            double th;
            const double slope = (miss(x + h, &th) - r) / h;
            if (!(slope != 0 && std::isfinite(slope))) break;
            step = r / slope;
        }
        if (!std::isfinite(step)) break;
        double xn = x - step;
        if (xn <= lo) xn = (x + lo) / 2;
        if (xn >= hi) xn = (x + hi) / 2;
        double tn;
        const double rn = miss(xn, &tn);
        if (!(std::fabs(rn) < std::fabs(r))) break;
        moved = std::fabs(xn - x) / std::fabs(xn);
        x = xn, r = rn, tx = tn;
        if (std::fabs(step) <= 4 * MACHEPS * std::fabs(x)) break;
    }
    return x;
}

// A quantile in the lower tail below what single precision holds (where
// dinvf stops at 0): the start x^a from F(x) = C x^a near 0, and where that
// underflows the least positive number, at which F already exceeds p (0
// would give F = 0: the power of the chi-square test at a df near 0 was 0
// instead of 1 - alpha).
constexpr double TINYQUANTILE = 1e-30;
double tinystart(double p, double lnc, double a) {
    return std::max(std::exp((std::log(p) - lnc) / a), std::numeric_limits<double>::denorm_min());
}

// dinvf for an increasing f of argument `which`; where no sign change lies in
// [lo, hi], the ends that may move (up for hi, down for lo) go outwards by
// factors of 10 until f crosses the target, the last step to the double
// below MAXPOS (MAXPOS itself stands for an infinite statistic, where F is 0
// or 1); where f does not cross it even there, the quantile lies beyond the
// doubles: an infinity of its sign, which the caller reports as an overflow
// (beyondmaxpos). MAXPOS where dinvf finds no sign change otherwise.
double dinvfwide(dinvfn f, int16_t count, int16_t which, double lo, double hi, double target, double *args,
                 bool widelo, bool widehi) {
    const double x = dinvf(f, count, which, lo, hi, target, args);
    if (x != MAXPOS) return x;
    auto r = [&](double v) {
        args[which] = v;
        return f(args) - target;
    };
    const double largest = std::nextafter(MAXPOS, 0.0);
    auto outwards = [&](double a) { return std::fabs(a) < largest / 10 ? a * 10 : std::copysign(largest, a); };
    if (widehi && r(hi) < 0) {
        for (double a = hi, b = outwards(a);; a = b, b = outwards(b)) {
            if (r(b) >= 0) return dinvf(f, count, which, a, b, target, args);
            if (b == largest) return HUGE_VAL;
        }
    } else if (widelo && r(lo) > 0) {
        for (double a = lo, b = outwards(a);; a = b, b = outwards(b)) {
            if (r(b) <= 0) return dinvf(f, count, which, b, a, target, args);
            if (b == -largest) return -HUGE_VAL;
        }
    }
    args[which] = MAXPOS;
    return MAXPOS;
}

// A quantile beyond the largest double (STUTI1(1E-140, 0.3) is -1.4e465: it
// gave +MAXPOS without a word): MAXPOS of its sign with the overflow report.
double beyondmaxpos(double q) { return fprepair(q, 0.0, 0.0, 4); }

bool probability(double p) { return p > 0 && p < 1; }


// A central quantile from a closed-form start: Halley's steps on the
// logarithm of the tail at hand, ln F(x) = ln p for p <= 1/2 and ln Q(x) =
// ln(1 - p) above (Q = 1 - F as a function of its own), whose slopes f/F
// and -f/Q keep the steps in scale far in either tail, each step one
// evaluation of the family: both tails and the density from one prefactor,
// and the density's logarithmic derivative in closed form. The steps end
// when one moves x by at most HALLEYSETTLED of itself (the next would be of
// the order of its cube, below the rounding) and that point is the
// quantile: with a start good to 1e-2, two evaluations of the distribution
// function a quantile where the inverter's search and Newton's polish took
// a dozen. NaN where they do not settle in HALLEYSTEPS (the inverter's way
// then); a step that would leave (0, MAXPOS) goes to a quarter of x or to
// four times it.
constexpr int HALLEYSTEPS = 10;
constexpr double HALLEYSETTLED = 1e-6;

// One evaluation of a family at x for the steps: the lower and upper tails,
// the density and d ln f/dx.
struct tailpoint {
    double lower, upper, dens, dlogdens;
};

template <class Eval>
double halleyquantile(Eval eval, double p, double x) {
    if (!(x > 0 && x < MAXPOS)) return std::nan("");
    const bool lower = p <= 0.5;
    const double t = lower ? p : 1 - p;
    for (int i = 0; i < HALLEYSTEPS; ++i) {
        const tailpoint e = eval(x);
        const double tail = lower ? e.lower : e.upper;
        if (!(tail > 0 && e.dens > 0 && e.dens < MAXPOS && std::isfinite(e.dlogdens))) break;
        // g = ln(tail/t): g' = +-f/tail, g''/g' = d ln f/dx -+ f/tail
        const double r = std::log(tail / t), s = e.dens / tail;
        double step = lower ? r / s : -r / s;
        const double den = 1 - step * (lower ? e.dlogdens - s : e.dlogdens + s) / 2;
        if (den > 0.5 && den < 2) step /= den;
        double xn = x - step;
        if (!(xn > 0)) xn = x / 4;
        if (!(xn < MAXPOS)) xn = 4 * x;
        if (std::fabs(step) <= HALLEYSETTLED * x) return xn;
        x = xn;
    }
    return std::nan("");
}

// Below this cube root of Wilson and Hilferty's start (about 0.47 over the
// shapes where the two meet) the gamma quantile may start from the root of
// the leading term of P.
constexpr double SERIESFROM = 0.6;

// The quantile of the unit gamma of shape a, P(a, x) = p, from Wilson and
// Hilferty's start x = a (1 - 1/(9a) + z/(3 sqrt a))^3 (z AS 70's normal
// quantile) or, where that is small or negative, from the root of
// x^a/gamma(a + 1) = p: P lies below that term, so its root lies below the
// quantile, and it is the better start where it lies above the other. NaN
// where the steps do not settle.
double gammaquantile(double a, double p) {
    const double z = p <= 0.5 ? as70(p) : -as70(1 - p);
    const double h = 1 / (9 * a), c = 1 - h + z * std::sqrt(h);
    double x = c > 0 ? a * c * c * c : 0;
    if (c < SERIESFROM) {
        const double xs = std::exp((std::log(p) + std::lgamma(a + 1)) / a);
        if (p <= 0.5 || !(x > 0)) x = std::max(x, xs);
    }
    return halleyquantile(
        [a](double v) {
            tailpoint e;
            gammapqd(a, v, &e.lower, &e.upper, &e.dens);
            e.dlogdens = (a - 1) / v - 1;
            return e;
        },
        p, x);
}

// The central F quantile of df1 and df2 degrees of freedom from Paulson's
// start: ((1 - b) y - (1 - a))/sqrt(b y^2 + a) is nearly normal for y =
// x^(1/3), a = 2/(9 df1), b = 2/(9 df2) (Abramowitz and Stegun 26.6.15),
// the steps on the beta variable's ratios (sampling.h, betapqd). NaN where
// the start has no root or the steps do not settle.
double fquantile(double df1, double df2, double p) {
    const double a = 2 / (9 * df1), b = 2 / (9 * df2), z = p <= 0.5 ? as70(p) : -as70(1 - p);
    const double qa = (1 - b) * (1 - b) - z * z * b, qb = (1 - a) * (1 - b), qc = (1 - a) * (1 - a) - z * z * a;
    const double disc = qb * qb - qa * qc;
    if (!(qa > 0 && disc >= 0)) return std::nan("");
    const double y = (qb + (z >= 0 ? 1 : -1) * std::sqrt(disc)) / qa;
    const double sa = df1 / 2, sb = df2 / 2;
    return halleyquantile(
        [=](double v) {
            tailpoint e;
            const double s = df1 * v + df2;
            betapqd(df1 * v / s, df2 / s, sa, sb, &e.lower, &e.upper, &e.dens);
            e.dens *= (df1 / s) * (df2 / s);
            e.dlogdens = (sa - 1) / v - (sa + sb) * df1 / s;
            return e;
        },
        p, y * y * y);
}

// The inverses in a parameter: a search by dinvf for the argument `which`
// of the distribution function f (count arguments) over [lo, hi], to its
// single precision; NaN (no settling) is refused with the built-in's label.
// One row each, in the order of the enumeration.
struct paramsearch {
    const char *label;
    dinvfn f;
    int16_t count, which;
    double lo, hi;
};
enum {
    SEARCHCHISQI2, SEARCHCHISQI3, SEARCHSTUTI2, SEARCHSTUTI3, SEARCHASTUTI2, SEARCHASTUTI3,
    SEARCHQFI2, SEARCHQFI3, SEARCHQFI4
};
constexpr paramsearch PARAMSEARCHES[] = {
    {"CHISQI2", chisqfa, 3, 2, 1e-6, 199}, {"CHISQI3", chisqfa, 3, 3, 0, 399},
    {"STUTI2", stutfa, 3, 2, 1e-6, 199},   {"STUTI3", stutfa, 3, 3, 0, 399},
    {"ASTUTI2", astutfa, 3, 2, 1e-6, 199}, {"ASTUTI3", astutfa, 3, 3, 0, 399},
    {"QFI2", qffa, 4, 2, 1e-6, 199},       {"QFI3", qffa, 4, 3, 1e-6, 199},
    {"QFI4", qffa, 4, 4, 0, 399},
};

// The search of a row for p, the given arguments in the slots other than
// `which`, in order.
double searchparam(const paramsearch &r, double p, std::initializer_list<double> given) {
    double fixed[5] = {};  // the arguments of the search, slots 1 to 4
    int16_t slot = 1;
    for (const double g : given) {
        if (slot == r.which) ++slot;
        fixed[slot++] = g;
    }
    return settle(dinvf(r.f, r.count, r.which, r.lo, r.hi, p, fixed), r.label);
}

}  // namespace

double chisqi(double p, double n, double l) {
    if (!(l >= 0 && n > 0 && probability(p))) return refuse("CHISQI");
    // a mean n + l beyond the doubles: the quantile lies within some
    // sqrt(n + 2l) of it, far below the rounding of the largest double
    // (CHISQI(0.5, 1E308, 1E308) warned that an argument was out of range)
    if (!std::isfinite(n + l)) return beyondmaxpos(HUGE_VAL);
    if (l == 0) {
        const double x = gammaquantile(n / 2, p);
        if (!std::isnan(x)) return 2 * x;
    }
    const double hi = std::min((l * l + 1) * n / (1 - p), MAXPOS);
    double fixed[5] = {};  // the fixed arguments of the search, slots 1 to 4
    fixed[2] = n;
    fixed[3] = l;
    double x = dinvf(chisqfa, 3, 1, 0, hi, p, fixed);
    if (std::isnan(x)) return refuse("CHISQI");
    if (x == MAXPOS) return std::fabs(p - chisqf(0, n, l)) < std::fabs(p - chisqf(hi, n, l)) ? 0 : hi;
    // near 0, F = e^(-l/2) (x/2)^(n/2)/gamma(n/2 + 1)
    if (x < TINYQUANTILE) x = 2 * tinystart(p, -l / 2 - std::lgamma(n / 2 + 1), n / 2);
    return polish([&](double v) { return chisqfraw(v, n, l); },
                  [&](double v) { return l == 0 ? gammaq(n / 2, v / 2) : 1 - chisqfraw(v, n, l); },
                  [&](double v) { return chisqd(v, n, l); }, p, x, 0, MAXPOS);
}

double chisqi2(double p, double x, double l) {
    if (!(l >= 0 && x >= 0 && probability(p))) return refuse("CHISQI2");
    return searchparam(PARAMSEARCHES[SEARCHCHISQI2], p, {x, l});
}

double chisqi3(double p, double x, double n) {
    if (!(n > 0 && x >= 0 && probability(p))) return refuse("CHISQI3");
    return searchparam(PARAMSEARCHES[SEARCHCHISQI3], p, {x, n});
}

double stuti(double p, double n, double d) {
    if (!(n > 0 && d >= 0 && probability(p))) return refuse("STUTI1");
    double fixed[5] = {};  // the fixed arguments of the search, slots 1 to 4
    fixed[2] = n;
    fixed[3] = d;
    const double t = dinvfwide(stutfa, 3, 1, -5000, 5000, p, fixed, true, true);
    if (std::isnan(t)) return refuse("STUTI1");
    if (std::isinf(t)) return beyondmaxpos(t);
    if (t == MAXPOS) return t;
    // the central upper tail by symmetry
    return polish([&](double v) { return stutfraw(v, n, d); },
                  [&](double v) { return d == 0 ? stutfraw(-v, n, 0) : 1 - stutfraw(v, n, d); },
                  [&](double v) { return stutd(v, n, d); }, p, t, -MAXPOS, MAXPOS);
}

double stuti2(double p, double t, double d) {
    if (!(d >= 0 && t != 0 && probability(p))) return refuse("STUTI2");
    return searchparam(PARAMSEARCHES[SEARCHSTUTI2], p, {t, d});
}

double stuti3(double p, double t, double n) {
    if (!(n >= 1 && probability(p))) return refuse("STUTI3");
    return searchparam(PARAMSEARCHES[SEARCHSTUTI3], p, {t, n});
}

double astuti(double p, double n, double d) {
    if (!(n > 0 && d >= 0 && probability(p))) return refuse("ASTUTI1");
    double fixed[5] = {};  // the fixed arguments of the search, slots 1 to 4
    fixed[2] = n;
    fixed[3] = d;
    double x = dinvfwide(astutfa, 3, 1, 0, 5000, p, fixed, false, true);
    if (std::isnan(x)) return refuse("ASTUTI1");
    if (std::isinf(x)) return beyondmaxpos(x);
    if (x == MAXPOS) return x;
    // near 0, ASTUT = x g(0), g = 2 f the density of |T| (the search stopped at 0
    // for ASTUTI1(1E-200, 5): tests/e2e/values/signscaled.do)
    if (x < TINYQUANTILE) {
        const double g0 = 2 * stutd(0, n, d);
        if (g0 > 0 && std::isfinite(g0)) x = std::max(p / g0, std::numeric_limits<double>::denorm_min());
    }
    return polish([&](double v) { return astutfraw(v, n, d); },
                  [&](double v) { return d == 0 ? 2 * stutfraw(-v, n, 0) : 1 - astutfraw(v, n, d); },
                  [&](double v) { return astutd(v, n, d); }, p, x, 0, MAXPOS);
}

double astuti2(double p, double x, double d) {
    if (!(d >= 0 && x >= 0 && probability(p))) return refuse("ASTUTI2");
    return searchparam(PARAMSEARCHES[SEARCHASTUTI2], p, {x, d});
}

double astuti3(double p, double x, double n) {
    if (!(n >= 1 && x >= 0 && probability(p))) return refuse("ASTUTI3");
    return searchparam(PARAMSEARCHES[SEARCHASTUTI3], p, {x, n});
}

double qfi(double p, double df1, double df2, double l) {
    if (!(df1 > 0 && df2 > 0 && l >= 0 && probability(p))) return refuse("QFI1");
    if (l == 0 && df1 >= 1 && df2 >= 1) {
        const double x = fquantile(df1, df2, p);
        if (!std::isnan(x)) return x;
    }
    double fixed[5] = {};  // the fixed arguments of the search, slots 1 to 4
    fixed[2] = df1;
    fixed[3] = df2;
    fixed[4] = l;
    double x = dinvfwide(qffa, 4, 1, 0, 5000, p, fixed, false, true);
    if (std::isnan(x)) return refuse("QFI1");
    if (std::isinf(x)) return beyondmaxpos(x);
    if (x == MAXPOS) return x;
    // near 0, F = e^(-l/2) (df1 x/df2)^(df1/2)/((df1/2) B(df1/2, df2/2))
    const double a = df1 / 2, b = df2 / 2;
    if (x < TINYQUANTILE)
        x = df2 / df1 * tinystart(p, -l / 2 - std::log(a) - std::lgamma(a) - std::lgamma(b) + std::lgamma(a + b), a);
    return polish([&](double v) { return qffraw(v, df1, df2, l); },
                  [&](double v) {
                      double y, yc;
                      fbetavar(v, df1, df2, &y, &yc);
                      return l == 0 ? betacdf(yc, y, b, a) : 1 - qffraw(v, df1, df2, l);
                  },
                  [&](double v) { return qfd(v, df1, df2, l); }, p, x, 0, MAXPOS);
}

double qfi2(double p, double x, double df2, double l) {
    if (!(x > 0 && df2 > 0 && l >= 0 && probability(p))) return refuse("QFI2");
    return searchparam(PARAMSEARCHES[SEARCHQFI2], p, {x, df2, l});
}

double qfi3(double p, double x, double df1, double l) {
    if (!(x > 0 && df1 > 0 && l >= 0 && probability(p))) return refuse("QFI3");
    return searchparam(PARAMSEARCHES[SEARCHQFI3], p, {x, df1, l});
}

double qfi4(double p, double x, double df1, double df2) {
    if (!(x > 0 && df1 > 0 && df2 > 0 && probability(p))) return refuse("QFI4");
    return searchparam(PARAMSEARCHES[SEARCHQFI4], p, {x, df1, df2});
}

// The beta distribution function as the far search takes it: args[1] = s,
// the distance from the end of (0, 1) named by args[6] (0 the lower, 1 the
// upper) times args[5]; the lower tail at 0 + s/args[5], the upper tail at
// 1 - s/args[5], each increasing in s.
static double betafarfa(const double *a) {
    const double d = a[1] / a[5], rest = 1 - d;
    if (a[6] == 0) return betaunit(d, rest, a[2], a[3], a[4]);
    // next to the upper end for a small p: minus the lower tail at 1 - s/args[5],
    // increasing in s, whose target -p keeps the digits that 1 - p loses
    if (a[6] == 2) return -betaunit(rest, d, a[2], a[3], a[4]);
    return a[4] == 0 ? betacdf(d, rest, a[3], a[2]) : 1 - betaunit(rest, d, a[2], a[3], a[4]);
}

// The beta quantile by a search on the distance from the end it lies next to,
// in units of the spread there: where a shape is at least BIGSHAPE the
// quantile lies within some 1/shape of an end (BETAI(0.5, 1, 1E20, 3) is
// 2.03e-20, and the search on [0, 1] to single precision and four Newton
// steps gave 7.1e-18), and for p above 1/2 next to the upper end, whose
// distance the search on x loses (BETAI(0.99999, 0.5, 0.5) gave 1 for
// 0.99999999975325989). x on [lo, hi] as the search on x gives it, or NaN.
static double betaifar(double p, double a, double b, double l, double lo, double hi) {
    const bool upperend = std::max(a, b) >= BIGSHAPE ? a > b : true;
    const double scale = std::max({a, b, 1.0}) >= BIGSHAPE ? std::max(a, b) : 1.0;
    // next to the upper end a p below 1/2 is searched as the lower tail
    // itself: 1 - p is 1 for p below 1e-16, and BETAI(1E-30, 1E5, 3) gave 0
    // for 0.99922929921101790 (tests/stats/distrib/data, the betaifar block)
    const bool lowertail = upperend && p < 0.5;
    double args[7] = {0, 0, a, b, l, scale, lowertail ? 2.0 : upperend ? 1.0 : 0.0};
    const double target = lowertail ? -p : upperend ? 1 - p : p;
    TAVO_ROUTE(betairoutes, lowertail ? BETAIFARUPPERLOW : upperend ? BETAIFARUPPER : BETAIFARLOWER);
    double s = dinvf(betafarfa, 6, 1, 0, scale, target, args);
    if (std::isnan(s) || s == MAXPOS) return s;
    const double w = hi - lo, shape = upperend ? b : a;
    // below single precision's range: the start from the leading term of the
    // tail, t^shape/(shape B(a, b)) at the distance t (in units of the spread
    // scale t; its ratio of gammas taken as the power of the large shape
    // where that is one), times e^(-l/2) at the lower end (at the upper end
    // of a noncentral beta the central term is a start only)
    if (s < TINYQUANTILE) {
        TAVO_ROUTE(betairoutes, BETAITINYSTART);
        const double lnb = scale > 1 ? std::lgamma(shape) - shape * std::log(scale)
                                     : std::lgamma(a) + std::lgamma(b) - std::lgamma(a + b);
        s = scale * tinystart(target, (upperend ? 0.0 : -l / 2) - std::log(shape) - lnb, shape);
    }
    // a quantile within the least double of lo: that double, at which F
    // already exceeds p (tinystart); next to hi, hi is the nearest
    return upperend ? hi - w * (s / scale) : std::max(lo + w * (s / scale), std::nextafter(lo, hi));
}

double betai(double p, double a, double b, double l, double lo, double hi) {
    if (a <= 0 || b <= 0 || hi < lo || l < 0 || p < 0 || p > 1) return refuse("BETAI");
    if (p == 0 || hi == lo) return lo;
    if (p == 1) return hi;
    const double w = hi - lo;
    // a range wider than the largest double: the quantile on the halved
    // range, doubled (BETAI(0.5, 1, 1, 0, -1.7E308, 1.7E308) gave +MAXPOS
    // after an overflow, for 0)
    if (!std::isfinite(w)) return 2 * betai(p, a, b, l, lo / 2, hi / 2);
    double x;
    if (std::max(a, b) >= BIGSHAPE) {
        x = betaifar(p, a, b, l, lo, hi);
    } else {
        double args[7] = {0, 0, a, b, l, lo, hi};
        TAVO_ROUTE(betairoutes, BETAIONX);
        x = dinvf(betafa, 6, 1, lo, hi, p, args);
        if (std::isnan(x)) return refuse("BETAI");
        if (x == MAXPOS) return x;
        // near lo, F = e^(-l/2) y^a/(a B(a, b)), y = (x - lo)/(hi - lo)
        if (x - lo < TINYQUANTILE * w) {
            TAVO_ROUTE(betairoutes, BETAITINYSTART);
            x = lo + w * tinystart(p, -l / 2 - std::log(a) - std::lgamma(a) - std::lgamma(b) + std::lgamma(a + b), a);
        }
        // next to hi, where single precision holds no digit of the distance
        if (p > 0.5 && float(hi - x) <= FLT_EPSILON * float(w)) {
            TAVO_ROUTE(betairoutes, BETAINEARHI);
            x = betaifar(p, a, b, l, lo, hi);
        }
    }
    if (std::isnan(x)) return refuse("BETAI");
    if (x == MAXPOS) return x;
    return polish([&](double v) { return betafraw(v, a, b, l, lo, hi); },
                  [&](double v) { return l == 0 ? betacdf((hi - v) / w, (v - lo) / w, b, a) : 1 - betafraw(v, a, b, l, lo, hi); },
                  [&](double v) { return betad(v, a, b, l, lo, hi); }, p, x, lo, hi);
}

double gammai(double p, double a, double b, double c) {
    if (p < 0 || p > 1 || a <= 0 || b <= 0) return refuse("GAMMAI");
    if (p == 0) return c;
    if (p == 1) return MAXPOS;
    const double g = gammaquantile(a, p);
    if (!std::isnan(g)) return c + b * g;
    double args[3] = {0, a, 0};
    double x = dinvf(gammafa, 2, 2, 0, 1e10, p, args);
    if (std::isnan(x)) return refuse("GAMMAI");
    if (x == MAXPOS) return x;
    // near 0, P(a, x) = x^a/gamma(a + 1)
    if (x < TINYQUANTILE) x = tinystart(p, -std::lgamma(a + 1), a);
    return c + b * polish([&](double v) { return gammap(a, v); }, [&](double v) { return gammaq(a, v); },
                          [&](double v) { return gammad(v, a, 1, 0); }, p, x, 0, MAXPOS);
}

}  // namespace tavo
