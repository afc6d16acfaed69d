// Random variates: one number drawn from a distribution, every uniform number
// from the one stream of uni (specfun/uniran.h). The seed goes to the first
// uniform number of a draw and 0 to the others: a positive seed restarts the
// stream (the draw repeats), a negative one returns it to its start, 0 draws
// on. Parameters out of range warn with the built-in's label and give 0,
// except where an error is named.
#pragma once
#include <cstdint>

#include "core/registry.h"

namespace tavo {

// IRAN: a whole number from ceil(lo) to floor(hi)
double iran(double seed, double lo, double hi);
// NORMRAN: normal of mean m and variance v (Box-Muller, one value per call)
double normran(double seed, double m, double v);
// The element block of NORMRAN (core/registry.h): the same draws as normran
// point by point, the logarithms and cosines of a stage at a time; where the
// element loop takes the block again one draw at a time (a value not finite,
// a refusal), the stream is back where the block began.
blockdone normranblock(const double *pts, int64_t n, int16_t c, const argdefaults &d, double *out);
// HNORMRAN: m + |normal of variance v|
double hnormr(double seed, double m, double v);
// LNORMRAN: x0 + exp(normal of mean m, variance v), by inversion
double lnormr(double seed, double m, double v, double x0);
// POISRAN: Poisson of mean l (above 15 the rounded normal of mean and variance l)
double poisran(double seed, double l);
// EXPRAN: exponential of scale b from the origin x0
double expran(double seed, double b, double x0);
// GAMRAN: gamma of shape a > 0, scale b, origin c
double gamran(double seed, double a, double b, double c);
// The element block of GAMRAN: for one shape of Marsaglia and Tsang's of at
// least 1 with unit scale and origin 0, the trials drawn ahead in batches,
// their normals over arrays; else point by point.
blockdone gamranblock(const double *pts, int64_t n, int16_t c, const argdefaults &d, double *out);
// BETARAN, CHISQRAN, FRAN, STUTRAN (refusals are errors)
double betaran(double seed, double a, double b, double l, double lo, double hi);
double chisqran(double seed, double n, double l);
double qfran(double seed, double n1, double n2, double l);
double stutran(double seed, double n, double d);
// GEOMRAN: failures before the first success of probability q
double geomran(double seed, double q);
// BINRAN: successes in n trials of probability p
double binran(double seed, double p, double n);
// The element block of BINRAN: for one probability above 0.1 and one count
// of trials, the trials of a stage of draws counted over arrays; else point
// by point.
blockdone binranblock(const double *pts, int64_t n, int16_t c, const argdefaults &d, double *out);
// NBINRAN: the trial of the n-th success of probability q
double nbinran(double seed, double n, double q);
// CAUCHYRAN, LOGISRAN, WEIBRAN, LAPLACERAN, GUMBELRAN, PARETORAN, TRIRAN: by
// inversion of their quantile functions
double cauchyran(double seed, double a, double b);
double logisran(double seed, double a, double b);
double weibran(double seed, double b, double c, double x0);
double laplaceran(double seed, double a, double b);
double gumbelran(double seed, double a, double b);
double paretoran(double seed, double a, double c);
double triran(double seed, double a, double b);

}  // namespace tavo
