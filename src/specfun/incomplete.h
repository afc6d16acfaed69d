// The incomplete beta and gamma functions, the complete beta function, and
// the derivatives of the incomplete integrals with respect to the first shape
// parameter.
#pragma once
#include <cstdint>

namespace tavo {

// Regularized incomplete beta I_x(a, b) (built-in IBETA). x outside [0, 1]
// or a, b <= 0: warning "IBETA", 0. No convergence: the error "IBETA: a or b
// too big, or itmax too small".
double ibeta(double x, double a, double b);
// out[k] = ibeta(x[k], a[k], b[k]) for k < n, the same values bit for bit,
// with the warnings and the error in element order.
void ibetablock(const double *x, const double *a, const double *b, int64_t n, double *out);
// Complete beta B(a, b) (built-in BETA); a, b <= 0: warning "BETA", MAXPOS.
double beta(double a, double b);
// Regularized lower incomplete gamma P(a, x) (built-in IGAMMA); x < 0 or
// a <= 0: warning "IGAMMA", 0.
double igamma(double a, double x);
// out[k] = igamma(a[k], x[k]) for k < n, the same values bit for bit, with
// the warnings in element order.
void igammablock(const double *a, const double *x, int64_t n, double *out);
// P(a, x) by its series and Q(a, x) = 1 - P(a, x) by its continued fraction.
double gser(double a, double x);
double gcf(double a, double x);
// P(a, x) (wantq 0) or Q(a, x) (wantq 1) for a above 1e8 by the first term of
// Temme's uniform expansion, within 1e-16 of either there.
double gtemme(double a, double x, int wantq);
// The routes of ibeta and igamma, counted in the test build
// (core/routecount.h): each way to the value, and the sides of the named
// bounds between them.
enum ibetaroute {
    IBETAINX,          // the fraction in x, settled in BETAITMAX rounds
    IBETAINY,          // the fraction in 1 - x, settled, J at most 1/2
    IBETASERIESSMALL,  // 1 - J with J above 1/2: the series, I below BETASERIESBELOW, x beyond BETASERIESX
    IBETASERIESX,      // the series, I from BETASERIESBELOW on, x up to BETASERIESX
    IBETASHARP,        // 1 - J: J's prefactor and the fraction to the sharp stop
    IBETAMOREROUNDS,   // settled in the more rounds, a and b below BETATEMMELOW
    IBETAMOREROUNDSLARGE, // settled in the fewer more rounds, a and b from BETATEMMELOW on
    IBETATEMME,        // both shapes from BETATEMME on: Temme's expansion at once
    IBETATEMMEAFTER,   // both from BETATEMMELOW on, not settled: Temme's expansion
    IBETAPLAIN,        // a + b up to BETAPLAINMAX: the prefactor from its logarithms
    IBETABEYONDPLAIN,  // a + b beyond: the prefactor without cancellation
    IBETATINY,         // a + b up to BETATINY: the first terms in the shapes
    IBETAROUTES
};
enum igammaroute {
    IGAMMASERIES,      // the series settled in its GSERITMAX terms
    IGAMMAFRACTION,    // the fraction settled in its GCFITMAX terms
    IGAMMASERIESMORE,  // the series to the sharp stop
    IGAMMAFRACTIONMORE, // the fraction to the sharp stop
    IGAMMATEMMESERIES, // above GAMTEMME, the series not settled: Temme's expansion
    IGAMMATEMMEFRACTION, // above GAMTEMME, the fraction not settled: Temme's expansion
    IGAMMASETTLEDABOVE, // above GAMTEMME, settled: the prefactor without cancellation
    IGAMMAROUTES
};
#ifdef TAVO_ROUTECOUNTS
extern int64_t ibetaroutes[IBETAROUTES];    // counted by incomplete.cpp, read and cleared by the tests
extern int64_t igammaroutes[IGAMMAROUTES];  // counted by incomplete.cpp, read and cleared by the tests
#endif
// Integral of t^(a-1) (1-t)^(b-1) ln t over (0, x] (built-in JBETA): the
// derivative of the incomplete beta integral with respect to a.
double jbeta(double x, double a, double b);
// Integral of t^(a-1) e^-t ln t over (0, x] (built-in JGAMMA).
double jgamma(double x, double a);
// Simpson's rule on the trisected midpoint rule over [lo, hi] of the beta
// integrand (sw 1), the gamma integrand (sw 2) with parameters p, q, the
// beta integrand in u = 1 - t (sw 3), or the gamma integrand of shape p
// divided by e^q (sw 4). *settled (when given) turns false when
// the seven stages end without the estimates settling within 1e-6.
double qsimp(double p, double q, double lo, double hi, int16_t sw, bool *settled = nullptr);
double Midpnt(double p, double q, double lo, double hi, double s, int16_t n, int16_t sw);
double JBetafunc(double t, double a, double b);
double JGammafunc(double t, double a);

}  // namespace tavo
