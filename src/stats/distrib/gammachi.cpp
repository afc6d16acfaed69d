// The gamma and chi-square families: distribution functions and densities,
// the chi-square ones also noncentral.
//
// Methods: P(a, x) and the gamma density from the kernels of dkernels.h
// (series and continued fraction to the rounding of the sum, Loader's form
// of the density). The noncentral chi-square distribution and density are
// the Poisson mixtures sum e^-h h^j/j! P(n/2 + j, x/2) (and of the central
// densities), h = l/2, summed from the mode of the weights outwards until
// the rest is below 1e-16 of the sum (dkernels.h). (They used to be summed
// from j = 0 and stopped when a term fell below 1e-8/e^-h: from l = 37 on
// e^-h is below 1e-8, so the sum stopped after its first term and gave
// e^-h P(n/2, x/2), CHISQF(100, 2, 100) = 1.9e-22 for 0.47.)
// A density whose limit at the origin is infinite gives MAXPOS there (gamma
// shape below 1, chi-square below 2 degrees of freedom); the gamma density of
// shape 1 at its origin is 1/b. Below 2 degrees of freedom and x = 2^-1021,
// where x/2 loses digits or underflows, the chi-square density is its
// leading term formed from x scaled into the normal doubles; one beyond the
// doubles is MAXPOS after the overflow report (tests/e2e/distrib/
// beyonddoubles_q.do).
// Accuracy (tests/stats/distrib against R's pgamma, dgamma, pchisq and
// dchisq with and without ncp, and SciPy): central values within 2e-14
// relative where they are not below 1e-300; noncentral within 2e-13.
// Errors: refusals (refuse) with the built-in's label; CHISQF with 0 degrees
// of freedom warns "IGAMMA" as the incomplete gamma function of shape 0
// would, and counts that term 0.
#include <cmath>

#include "specfun/sfcommon.h"
#include "stats/distrib/dcommon.h"
#include "stats/distrib/dkernels.h"
#include "stats/distrib/sampling.h"

namespace tavo {

double gammafTAVO(double x, double a, double b, double c) {
    if (a <= 0 || b <= 0) return refuse("GAMMAF");
    if (x <= c) return 0.0;
    return settle(gammap(a, (x - c) / b), "GAMMAF");
}

double gammad(double x, double a, double b, double c) {
    if (a <= 0 || b <= 0) return refuse("GAMMAD");
    if (x < c) return 0.0;
    if (x == c) return a < 1 ? MAXPOS : a == 1 ? 1 / b : 0.0;
    return gammadens(a, (x - c) / b) / b;
}

namespace {

struct chisqterm {
    double a, h;  // half the degrees of freedom, half the point
};

// P(a + j, h); shape 0 is refused as the incomplete gamma function refuses it.
double chisqcdfterm(double j, const void *ctx) {
    const auto &c = *static_cast<const chisqterm *>(ctx);
    if (c.a + j <= 0) return refuse("IGAMMA");
    return gammap(c.a + j, c.h);
}

// The central density of 2(a + j) degrees of freedom at 2h.
double chisqdensterm(double j, const void *ctx) {
    const auto &c = *static_cast<const chisqterm *>(ctx);
    return gammadens(c.a + j, c.h) / 2;
}

// Below this point x/2 is subnormal (or 0) and the density of fewer than 2
// degrees of freedom, near x^(n/2 - 1), is taken from x itself.
constexpr double CHISQDTINYX = 0x1p-1021;

// The density of n < 2 degrees of freedom at x < CHISQDTINYX where its
// mixture's first term holds it: x^(a-1) e^(-(x + l)/2)/(2^a gamma(a)), a =
// n/2, with x scaled by 2^64 into the normal doubles for the power and the
// factor 2^(64(1-a) - a) e^(-(x + l)/2) formed as one exponential, so that
// only a density beyond the doubles overflows. (CHISQD(5E-324, 1E-6) halved
// x to 0 and gave 0 after a 0/0, for 1.0116346E317.)
double chisqdtiny(double x, double n, double l) {
    const double a = n / 2;
    const double g = std::exp((64 * (1 - a) - a) * LN2 - (x + l) / 2);
    return std::pow(std::scalbn(x, 64), a - 1) / std::tgamma(a) * g;
}

}  // namespace

double chisqfraw(double x, double n, double l) {
    if (n < 0 || l < 0) return refuse("CHISQF");
    if (x <= 0) return 0.0;
    if (x >= MAXPOS) return 1.0;
    const chisqterm c{n / 2, x / 2};
    if (l == 0) return chisqcdfterm(0, &c);
    return poissonmix(l / 2, chisqcdfterm, &c);
}

double chisqf(double x, double n, double l) { return settle(chisqfraw(x, n, l), "CHISQF"); }

double chisqd(double x, double n, double l) {
    if (n <= 0 || l < 0) return refuse("CHISQD");
    if (x < 0) return 0.0;
    if (x == 0) return n < 2 ? MAXPOS : n == 2 ? 0.5 * std::exp(-l / 2) : 0.0;
    // the mixture's next terms, l x/(2n) and less of the first, below the rounding
    if (n < 2 && x < CHISQDTINYX && l * x <= MACHEPS * n) return chisqdtiny(x, n, l);
    const chisqterm c{n / 2, x / 2};
    if (l == 0) return chisqdensterm(0, &c);
    return settle(poissonmix(l / 2, chisqdensterm, &c), "CHISQD");
}

}  // namespace tavo
