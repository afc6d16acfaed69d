// The kernels of the densities and distribution functions: Stirling's error,
// the deviance term, the Poisson and binomial probabilities, the incomplete
// gamma ratios and the Poisson mixtures.
//
// Methods and sources:
// - stirlerr, bd0, dpoisraw, dbinomraw: C. Loader, Fast and accurate
//   computation of binomial probabilities (2000): the probability as
//   exp(stirlerr terms - deviance terms)/sqrt(2 pi ...), where the deviance
//   x ln(x/m) + m - x is summed as a series in v = (x - m)/(x + m) near x = m,
//   so that nothing large cancels. stirlerr from its asymptotic series above
//   15 (five terms), from a table at the half-integers up to 15
//   (mkcoefs.py), else from ln gamma.
// - betaratio: the continued fraction of I_x(a, b) (Abramowitz and Stegun
//   26.5.8) in the modified Lentz form, stopped at the rounding, with the
//   prefactor x^a y^b/(a B(a, b)) as a binomial term in Loader's form; the
//   special functions' IBETA keeps the historical routine, whose prefactor
//   from four-term logarithms of gamma costs it up to 1.6e-10.
// - betabig: where one shape is at least BIGSHAPE, I_x(a, b) in the variable
//   s = -ln(1 - t) of its integrand, whose factor (sinh(s/2)/(s/2))^(a-1)
//   is expanded in s^2: a sum of incomplete gamma ratios at
//   (b + (a-1)/2) (-ln(1 - x)) (cf. the large-shape expansion of DiDonato
//   and Morris, ACM TOMS 18 (1992) 360-373), three corrections after the
//   first term, where the first is at most 1e-3; within 7e-14 of mpmath for
//   b from 1e5 to 1e300 and a^3/b^2 up to 2.7e-3
//   (fartails_test.cpp, IncompleteBetaOfAHugeShape), where the continued
//   fraction lost the shape times 2^-53 to the rounding of 1 - x (0.24% at
//   b = 1e15, -2.7e279 at 1e20). Far above the mean Chernoff's bound puts
//   the upper tail below the least double (the fraction ran 1e7 rounds there
//   at b = MAXPOS). The binomial term takes the smaller probability as exact
//   from BIGSHAPE on (dbinomsplit).
// - gammapq: the series of P(a, x) (Abramowitz and Stegun 6.5.29) for
//   x <= max(a, 1), the continued fraction of Q(a, x) (6.5.31, in the
//   modified Lentz form) beyond, each with the prefactor x^a e^-x/gamma(a+1)
//   from dpoisraw and stopped at the rounding of the sum; above a = 1e8 near
//   the mean the first term of Temme's uniform expansion (specfun/incomplete.h).
// Accuracy (mpmath, 30 digits; tests/stats/distrib/kernels_test.cpp): P and Q
// within 2e-14 relative for a from 1e-3 to 1e5 wherever the ratio is not
// below 1e-300, the larger one formed as 1 less the other; betaratio within
// 1e-14 relative for a, b up to 1e5; dpoisraw and dbinomraw within 1e-14
// relative (all growing by some units of 1e-16 times |ln value|).
// Bounds: the series and fractions stop after KERNELPASSES passes at most
// and give NaN there (a shape beyond about 1e12 with the point more than 10
// standard deviations from the mean); from a = 1e15 on, where the next term
// of Temme's expansion is below 1e-15 of the value, P and Q come from its
// first term at every x (within 1.2e-14 of mpmath's quadrature, erfc's
// rounding: tests/stats/distrib/fartails_test.cpp, IncompleteGammaOfHugeShapes). A Poisson mixture gives NaN from h = MIXHMAX on, or after
// MIXTERMS terms in a direction (its sums of some 9 sqrt(h) terms each way
// took hours at h = 5e15 and never ended above 2^53, where j + 1 = j).
// Each loop polls the signal flags.
// Errors: none; the callers check the arguments.
#include "stats/distrib/dkernels.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/routecount.h"
#include "specfun/incomplete.h"
#include "specfun/sfcommon.h"
#include "stats/distrib/dcommon.h"

namespace tavo {

#ifdef TAVO_ROUTECOUNTS
int64_t betabigroutes[BETABIGROUTES];  // counted here, read and cleared by the tests
int64_t gammapqroutes[GAMMAPQROUTES];  // counted here, read and cleared by the tests
int64_t poissonmixroutes[MIXROUTES];    // counted here, read and cleared by the tests
#endif

// The error of Stirling's formula at n = 0, 1/2, 1, ..., 15.
static constexpr double stirlerrhalf[31] = {
#include "stats/distrib/stirlerrhalf.inc"
};

double stirlerr(double n) {
    constexpr double S0 = 1.0 / 12, S1 = 1.0 / 360, S2 = 1.0 / 1260, S3 = 1.0 / 1680, S4 = 1.0 / 1188;
    if (n <= 15) {
        const double nn = n + n;
        if (nn == std::floor(nn)) return stirlerrhalf[int(nn)];
        return std::lgamma(n + 1) - (n + 0.5) * std::log(n) + n - LNSQRT2PI;
    }
    const double nn = n * n;
    if (n > 500) return (S0 - S1 / nn) / n;
    if (n > 80) return (S0 - (S1 - S2 / nn) / nn) / n;
    if (n > 35) return (S0 - (S1 - (S2 - S3 / nn) / nn) / nn) / n;
    return (S0 - (S1 - (S2 - (S3 - S4 / nn) / nn) / nn) / nn) / n;
}

// x ln(x/m) + m - x with the difference d = x - m given: near x = m the
// series in v = d/(x + m) takes it as given, not as x - m rounded.
static double bd0with(double x, double m, double d) {
    if (x == 0) return m;
    // halves, so that x + m does not overflow for x and m next to MAXPOS (the
    // beta density at b = MAXPOS was NaN)
    if (std::fabs(d) < 0.2 * (x / 2 + m / 2)) {
        double v = (d / 2) / (x / 2 + m / 2), s = d * v;
        const double v2 = v * v;
        double ej = x * (2 * v);
        for (int j = 1; j < 1000; ++j) {
            ej *= v2;
            const double s1 = s + ej / (2 * j + 1);
            if (s1 == s) return s1;
            s = s1;
        }
        return s;
    }
    // x/m overflows for m among the smallest numbers
    const double r = x / m;
    return x * (r <= MAXPOS ? std::log(r) : std::log(x) - std::log(m)) + m - x;
}

double bd0(double x, double m) { return bd0with(x, m, x - m); }

// From this count on dpoisraw takes the root of 2 pi x as the product of
// two roots.
constexpr double DPOISROOTSPLIT = 1e300;

double dpoisraw(double x, double l) {
    if (x < 0) return 0.0;
    if (l == 0) return x == 0 ? 1.0 : 0.0;
    if (x == 0) return std::exp(-l);
    // 2 pi x leaves the doubles above 2.9e307: the root of each factor there
    // (the gamma density at 8.5e307 was 0, and GAMMAI(0.5, 8.5E307, 1, 0),
    // 8.5E307 - 1/3, gave MAXPOS)
    const double root = x < DPOISROOTSPLIT ? std::sqrt(2 * std::numbers::pi * x)
                                           : std::sqrt(2 * std::numbers::pi) * std::sqrt(x);
    return std::exp(-stirlerr(x) - bd0(x, l)) / root;
}

double dbinomsplit(double k, double m, double p, double q) {
    if (p == 0) return k == 0 ? 1.0 : 0.0;
    if (q == 0) return m == 0 ? 1.0 : 0.0;
    if (k < 0 || m < 0) return 0.0;
    // q = 1 - p: the smaller of the two keeps its digits, the larger has lost
    // those below its rounding, which q^m raises to m times that (the beta
    // density at x = 2e-15 with b = 1e15, q = 1 - x rounded, was 10% off).
    // From BIGSHAPE on, the difference that bd0 takes for the larger's count
    // comes from the smaller: m - n q = n p - k. Below, where that rounding
    // costs less than 1e-11, the values are as they were.
    const bool qlarger = p < q;
    const bool exactm = qlarger && m >= BIGSHAPE, exactk = !qlarger && k >= BIGSHAPE;
    if (k == 0) {
        if (m == 0) return 1.0;
        if (p >= 0.1) return std::exp(m * std::log(q));
        return std::exp(-(exactm ? bd0with(m, m * q, m * p) : bd0(m, m * q)) - m * p);
    }
    if (m == 0) {
        if (q >= 0.1) return std::exp(k * std::log(p));
        return std::exp(-(exactk ? bd0with(k, k * p, k * q) : bd0(k, k * p)) - k * q);
    }
    const double n = k + m;
    const double bk = exactk ? bd0with(k, n * p, n * q - m) : bd0(k, n * p);
    const double bm = exactm ? bd0with(m, n * q, n * p - k) : bd0(m, n * q);
    const double lc = stirlerr(n) - stirlerr(k) - stirlerr(m) - bk - bm;
    // 2 pi m overflows for m next to MAXPOS
    const double r = m < MAXPOS / 8 ? (n / k) / (2 * std::numbers::pi * m) : (n / m) / (2 * std::numbers::pi * k);
    return std::exp(lc) * std::sqrt(r);
}

double dbinomraw(double x, double n, double p, double q) { return dbinomsplit(x, n - x, p, q); }

// The relative change at which the series and the continued fraction stop,
// and the smallest magnitude the fraction's Lentz factors may take.
constexpr double RATIOEPS = 1e-16;
constexpr double LENTZTINY = 1e-300;
// Above this shape, within TEMMEBAND standard deviations of the mean, the
// uniform expansion replaces the iterations (which would need about
// 9 sqrt(a) terms there).
constexpr double TEMMESHAPE = 1e8;
constexpr double TEMMEBAND = 10;
// From this shape on the expansion at every x: its next term is below 1e-15
// of the value.
constexpr double TEMMEALL = 1e15;
// The passes of a series or fraction at most, and the passes between two
// polls of the signal flags.
constexpr double KERNELPASSES = 1e7;
constexpr int POLLPASSES = 4096;

// The pass limit of a series or fraction that needs about grow sqrt(s) passes
// for the shape s: the soft limit floor + grow sqrt(s), where the sum reached
// is taken, up to KERNELPASSES.
static double passlimit(double floor, double grow, double s) {
    return std::min(floor + grow * std::sqrt(s), KERNELPASSES);
}

// sum over k >= 0 of x^k/((a+1)...(a+k)), so that P = dpoisraw(a, x) times it;
// the rest after a term is below term r/(1 - r), r = x/(a + k + 1).
static double gammaseries(double a, double x) {
    double sum = 1, term = 1, ap = a;
    const double limit = passlimit(1000, 20, a);
    for (double k = 1; k < limit; ++k) {
        if (int64_t(k) % POLLPASSES == 0) looppoll();
        ap += 1;
        term *= x / ap;
        sum += term;
        const double r = x / (ap + 1);
        if (r < 1 && term * r <= RATIOEPS * sum * (1 - r)) return sum;
    }
    return limit == KERNELPASSES ? UNREACHED : sum;
}

// The continued fraction of Q(a, x) e^x x^-a gamma(a) for x > a, x > 1.
static double gammafraction(double a, double x) {
    double b = x + 1 - a, c = 1 / LENTZTINY, d = 1 / b, h = d;
    const double limit = passlimit(1000, 20, a);
    for (double i = 1; i < limit; ++i) {
        if (int64_t(i) % POLLPASSES == 0) looppoll();
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        if (std::fabs(d) < LENTZTINY) d = LENTZTINY;
        c = b + an / c;
        if (std::fabs(c) < LENTZTINY) c = LENTZTINY;
        d = 1 / d;
        const double del = d * c;
        h *= del;
        if (std::fabs(del - 1) <= RATIOEPS) return h;
    }
    return limit == KERNELPASSES ? UNREACHED : h;
}

void gammapqd(double a, double x, double *p, double *q, double *d) {
    if (x <= 0) {
        *p = 0;
        *q = 1;
        *d = a < 1 ? MAXPOS : a == 1 ? 1.0 : 0.0;
        return;
    }
    const bool inband = std::fabs(x - a) < TEMMEBAND * std::sqrt(a);
    if (a >= TEMMEALL || (a > TEMMESHAPE && inband)) {
        TAVO_ROUTE(gammapqroutes, a >= TEMMEALL ? GAMMAPQTEMMEALL : GAMMAPQTEMMEBAND);
        *p = gtemme(a, x, 0);
        *q = gtemme(a, x, 1);
        *d = gammadens(a, x);
        return;
    }
    // x^a e^-x/gamma(a + 1), the density times x/a
    const double term = dpoisraw(a, x);
    *d = term * (a / x);
    if (a > TEMMESHAPE) TAVO_ROUTE(gammapqroutes, GAMMAPQOUTBAND);
    if (a > TEMMESHAPE / 10 && inband) TAVO_ROUTE(gammapqroutes, GAMMAPQBELOWTEMME);
    TAVO_ROUTE(gammapqroutes, x > a && x > 1 ? GAMMAPQFRACTION : GAMMAPQSERIES);
    if (x > a && x > 1) {
        *q = a * term * gammafraction(a, x);
        *p = 1 - *q;
    } else {
        *p = term * gammaseries(a, x);
        *q = 1 - *p;
    }
}

void gammapq(double a, double x, double *p, double *q) {
    double d;
    gammapqd(a, x, p, q, &d);
}

double gammap(double a, double x) {
    double p, q;
    gammapq(a, x, &p, &q);
    return p;
}

double gammaq(double a, double x) {
    double p, q;
    gammapq(a, x, &p, &q);
    return q;
}

// The rounds of the beta fraction: a floor, and the growth with the shapes
// (it takes about sqrt(max(a, b)) rounds near the mean).
constexpr double BETAROUNDS = 1000;
constexpr double BETAROUNDGROW = 20;

double betaratio(double x, double y, double a, double b, double *prefactor) {
    if (x <= 0) return 0.0;
    if (y <= 0) return 1.0;
    // x^a y^b/(a B(a, b)) = C(a + b, a) x^a y^b b/(a + b) in Loader's form,
    // and the fraction of Abramowitz and Stegun 26.5.8 in Lentz's form
    const double k = dbinomsplit(a, b, x, y) * (b / (a + b));
    if (prefactor) *prefactor = k;
    const double qab = a + b, qap = a + 1, qam = a - 1;
    auto tiny = [](double v) { return std::fabs(v) < LENTZTINY ? LENTZTINY : v; };
    double c = 1, d = 1 / tiny(1 - qab * x / qap), h = d;
    const double limit = passlimit(BETAROUNDS, BETAROUNDGROW, std::max(a, b));
    for (double m = 1; m < limit; ++m) {
        if (int64_t(m) % POLLPASSES == 0) looppoll();
        const double m2 = 2 * m;
        double aa = m * (b - m) * x / ((qam + m2) * (a + m2));
        d = 1 / tiny(1 + aa * d);
        c = tiny(1 + aa / c);
        h *= d * c;
        aa = -(a + m) * (qab + m) * x / ((a + m2) * (qap + m2));
        d = 1 / tiny(1 + aa * d);
        c = tiny(1 + aa / c);
        const double del = d * c;
        h *= del;
        if (std::fabs(del - 1) <= RATIOEPS) return k * h;
    }
    return limit == KERNELPASSES ? UNREACHED : ibeta(x, a, b);
}

// The size of the first correction, |a - 1| (a + z + 2)^2/(24 nu^2), up to
// which betabig's three corrections hold to the rounding (at 1e-4 the far
// upper tail of (a, b) = (150, 1E5) went to the continued fraction and was
// 4.2e-13 off; the rows of fartables.txt with a^3/b^2 up to 2.7e-3 are within
// 7e-14, and each correction left out fails them); beyond this exponent of
// Chernoff's bound the upper tail is below the least double.
constexpr double BETABIGFIRST = 1e-3;
constexpr double BETABIGFAR = 750;

#ifdef TAVO_ROUTECOUNTS
// A correction is felt where its term is beyond BETABIGFELT of the value it
// adds to (the tolerance of the reference rows); a row lies in a tail where
// that tail is below BETABIGTAIL.
constexpr double BETABIGFELT = 1e-13, BETABIGTAIL = 0.05;
// Counts the corrections t[k] p[k] (lower) and t[k] q[k] (upper) that a row
// feels, by the tail it lies in.
static void betabigfelt(double lower, double upper, const double (&lo)[3], const double (&up)[3]) {
    const int region = lower < BETABIGTAIL ? 0 : upper < BETABIGTAIL ? 2 : 1;
    for (int k = 0; k < 3; ++k)
        if (std::fabs(lo[k]) > BETABIGFELT * lower || std::fabs(up[k]) > BETABIGFELT * upper)
            ++betabigroutes[BETABIGLOWER1 + 3 * region + k];
}
#endif

bool betabig(double x, double y, double a, double b, double *lower, double *upper) {
    if (a > b) {
        // I_x(a, b) = 1 - I_y(b, a)
        TAVO_ROUTE(betabigroutes, BETABIGSWAPPED);
        return betabig(y, x, b, a, upper, lower);
    }
    const double nu = b + (a - 1) / 2;
    // u = -ln(1 - x) from whichever of x and y keeps its digits
    const double u = y < 0.5 ? -std::log(y) : -std::log1p(-x), z = nu * u;
    TAVO_ROUTE(betabigroutes, y < 0.5 ? BETABIGUFROMY : BETABIGUFROMX);
    // far above the mean: the integrand's factor ((sinh(s/2)/(s/2))^(a-1)
    // grows at most as e^((a-1) s/2), so that the tail is at most that of a
    // gamma variable of rate min(b, nu), which Chernoff's bound Q(a, r) <=
    // e^-(r - a - a ln(r/a)) puts below the least double here (the
    // continued fraction ran 1e7 rounds a term there at b = MAXPOS)
    const double rate = std::min(b, nu) * u;
    const double chernoff = !(rate > a) ? 0 : std::isinf(rate) ? rate : rate - a - a * std::log(rate / a);
    if (chernoff > BETABIGFAR / 2) TAVO_ROUTE(betabigroutes, chernoff > BETABIGFAR ? BETABIGCHERNOFF : BETABIGBELOWFAR);
    if (chernoff > BETABIGFAR) {
        *lower = 1;
        *upper = 0;
        return true;
    }
    const double k = a - 1, first = std::fabs(k) * (a + z + 2) * (a + z + 2) / (24 * nu * nu);
    if (first > BETABIGFIRST / 10) TAVO_ROUTE(betabigroutes, first <= BETABIGFIRST ? BETABIGNEARFIRST : BETABIGDECLINED);
    if (!(first <= BETABIGFIRST)) return false;
    // ln(sinh(t)/t) = t^2/6 - t^4/180 + t^6/2835 - ..., t = s/2
    const double c1 = k / 24, c2 = k * (k / 1152 - 1.0 / 2880), c3 = k * (k * (k / 82944 - 1.0 / 69120) + 1.0 / 181440);
    const double v = 1 / (nu * nu);
    const double t1 = c1 * a * (a + 1) * v, t2 = c2 * a * (a + 1) * (a + 2) * (a + 3) * v * v,
                 t3 = c3 * a * (a + 1) * (a + 2) * (a + 3) * (a + 4) * (a + 5) * v * v * v;
    double p0, q0, p1, q1, p2, q2, p3, q3;
    gammapq(a, z, &p0, &q0);
    gammapq(a + 2, z, &p1, &q1);
    gammapq(a + 4, z, &p2, &q2);
    gammapq(a + 6, z, &p3, &q3);
    // ln R from Stirling's form: lnGamma(x) = (x - 1/2) ln x - x + ln sqrt(2 pi)
    // + stirlerr(x), with nothing of the size of b ln b left to cancel
    const double lnr = -b * xminuslog1p(a / b) - 0.5 * std::log1p(a / b) + a * std::log1p((a + 1) / (2 * nu)) +
                       stirlerr(a + b) - stirlerr(b);
    const double ratio = std::exp(lnr);
    *lower = ratio * (p0 + t1 * p1 + t2 * p2 + t3 * p3);
    *upper = ratio * (q0 + t1 * q1 + t2 * q2 + t3 * q3);
#ifdef TAVO_ROUTECOUNTS
    betabigfelt(*lower, *upper, {ratio * t1 * p1, ratio * t2 * p2, ratio * t3 * p3},
                {ratio * t1 * q1, ratio * t2 * q2, ratio * t3 * q3});
#endif
    return true;
}

double gammadens(double a, double x) { return a >= 1 ? dpoisraw(a - 1, x) : dpoisraw(a, x) * a / x; }

// x^(a-1) y^(b-1)/B(a, b) as a binomial term C(k + m, k) x^k y^m with
// exponents of at least 0, given apart so that none is the rounded
// difference of two shapes:
//   a, b >= 1:  (a + b - 1) C(a+b-2, a-1) x^(a-1) y^(b-1)
//   a < 1 <= b: C(a+b-1, a) x^a y^(b-1) a/x
//   b < 1 <= a: C(a+b-1, a-1) x^(a-1) y^b b/y
//   a, b < 1:   C(a+b, a) x^a y^b a (b/(a + b))/(x y)
// (the last with a (b/(a + b)): a b underflowed for two tiny shapes, and
// BETAD(0.5, 1E-200, 1E-200) and QFD(1, 1E-200, 1E-200) gave 0 for 2E-200
// and 2.5E-201)
double betadens(double x, double y, double a, double b) {
    if (a >= 1 && b >= 1) return (a + b - 1) * dbinomsplit(a - 1, b - 1, x, y);
    if (a < 1 && b >= 1) return dbinomsplit(a, b - 1, x, y) * a / x;
    if (b < 1 && a >= 1) return dbinomsplit(a - 1, b, x, y) * b / y;
    return dbinomsplit(a, b, x, y) * (a * (b / (a + b))) / (x * y);
}

// The relative size of the rest at which a direction of a mixture stops; the
// mean from which a mixture is not summed (it needs about 9 sqrt(h) terms in
// each direction, 9e4 at MIXHMAX) and the terms of a direction at most.
constexpr double MIXEPS = 1e-16;
constexpr double MIXHMAX = 1e8;
constexpr double MIXTERMS = 2e5;

double poissonmix(double h, mixterm term, const void *ctx) {
    if (h <= 0) return term(0, ctx);
    if (!(h < MIXHMAX)) {
        TAVO_ROUTE(poissonmixroutes, MIXREFUSED);
        return UNREACHED;
    }
    const double j0 = std::floor(h), w0 = dpoisraw(j0, h), t0 = w0 * term(j0, ctx);
    double sum = t0;
    // true when the terms fall and the rest of this direction, a geometric
    // series of at most the current ratio, is negligible
    auto done = [&](double t, double tprev) {
        if (!(t < tprev)) return false;
        const double rho = t / tprev;
        return t * rho <= MIXEPS * sum * (1 - rho);
    };
    double w = w0, tprev = t0;
    for (double j = j0 + 1;; ++j) {
        looppoll();
        if (j - j0 > MIXTERMS) return UNREACHED;
        w *= h / j;
        if (w == 0) break;
        const double t = w * term(j, ctx);
        sum += t;
        if (done(t, tprev) || (t == 0 && tprev == 0)) {
            TAVO_ROUTE(poissonmixroutes, MIXUPRESTSMALL);
            break;
        }
        tprev = t;
    }
    w = w0;
    tprev = t0;
    double j = j0 - 1;
    for (; j >= 0; --j) {
        looppoll();
        if (j0 - j > MIXTERMS) return UNREACHED;
        w *= (j + 1) / h;
        if (w == 0) {
            TAVO_ROUTE(poissonmixroutes, MIXDOWNUNDERFLOW);
            break;
        }
        const double t = w * term(j, ctx);
        sum += t;
        if (done(t, tprev)) {
            TAVO_ROUTE(poissonmixroutes, MIXDOWNRESTSMALL);
            break;
        }
        tprev = t;
    }
    if (j < 0) TAVO_ROUTE(poissonmixroutes, MIXDOWNTOZERO);
    return sum;
}

}  // namespace tavo
