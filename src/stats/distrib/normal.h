// The normal family: the normal, half-normal and lognormal distribution
// functions, densities and quantiles, each of mean m and variance v (the
// lognormal's of log(x - x0)).
#pragma once
#include <cstdint>

namespace tavo {

// P(X <= x) for X normal of mean m and variance v (GAUSSF); v <= 0: refused
// ("GAUSSF").
double phi(double x, double m, double v);
// The standard normal distribution function at z, to relative accuracy in
// both tails (phistd(-z) is the upper tail at z).
double phistd(double z);
// ln phistd(z), also where phistd underflows.
double logphistd(double z);
// The normal density (GAUSSD): v < 0 refused; v = 0: 1 at x = m, else 0.
double phid(double x, double m, double v);
// The normal quantile (GAUSSI): p outside [0, 1] or v < 0 refused; MAXNEG at
// p = 0, MAXPOS at p = 1, m at p = 1/2 or v = 0.
double phii(double p, double m, double v);
// The standard normal quantile of a lower tail 0 < pp <= 1/2 by AS 70 alone,
// without phii's steps: good to 1.5e-8 (1e-6 below 1e-20), the start of
// other quantiles' steps.
double as70(double pp);
// The half-normal distribution of N(m, v) folded at m: HNORMF, HNORD, HNORMI
// (the quantile's refusals print "LNORMI").
double hnormf(double x, double m, double v);
double hnormd(double x, double m, double v);
double hnormi(double p, double m, double v);
// The lognormal distribution, log(x - x0) being N(m, v): LNORMF, LNORMD,
// LNORMI.
double lnormf(double x, double m, double v, double x0);
double lnormd(double x, double m, double v, double x0);
double lnormi(double p, double m, double v, double x0);

// The routes of phistd and phii, counted in the test build
// (core/routecount.h): both sides of PHIMID and of the cut at -40, and
// phii's Halley steps, one or more (a second is needed below 1e-20).
enum normalroute {
    PHIUPPER,       // z above 0: 1 less the lower tail
    PHIMIDDLE,      // z from -PHIMID to 0: (1 - erf)/2
    PHITAIL,        // below -PHIMID: the scaled erfc and e^(-z^2/2)
    PHIBELOW40,     // below -40: 0
    PHIIONESTEP,    // phii: settled after one Halley step
    PHIIMORESTEPS,  // phii: more steps
    NORMALROUTES
};
#ifdef TAVO_ROUTECOUNTS
extern int64_t normalroutes[NORMALROUTES];  // counted by normal.cpp, read and cleared by the tests
#endif

}  // namespace tavo
