// The discrete families: Poisson, binomial, negative binomial (the trial of
// the n-th success), geometric (failures before the first success),
// hypergeometric (central and with an odds weight on the unmarked items) and
// log-series: distribution functions, probabilities and quantiles.
// Refusals: refuse (dcommon.h) with the built-in's label.
#pragma once

namespace tavo {

// Poisson of mean l: POISSF, POISSD, POISSI
double poissf(double x, double l);
double poissd(double x, double l);
double poissi(double p, double l);
// binomial of n trials with success probability p: binomf has no built-in
// code (the binomial test and the quantile call it; its refusals print
// "BINOMF"); BINOMD, BINOMI
double binomf(double x, double n, double p);
double binomd(double x, double n, double p);
double binomi(double p, double n, double q);
// the trial of the n-th success: NBINF (refusals print "binf(x,n,p): n must
// be a non-negative integer & 0<=p<=1" through warning), NBIND, NBINI
double nbinf(double x, double n, double p);
double nbind(double x, double n, double p);
double nbini(double p, double n, double q);
// failures before the first success: GEOMF, GEOMD, GEOMI
double geof(double x, double p);
double geod(double x, double p);
double geoi(double p, double q);
// hypergeometric, n drawn from N of which M are marked, the unmarked items
// weighted w (Wallenius): HGEOMF and HGEOMI take (x, n, M, N, w), HGEOMD
// takes (x, n, N, M, w)
double hgeof(double x, double n, double M, double N, double w);
double hgeod(double x, double n, double N, double M, double w);
double hgeoi(double p, double n, double M, double N, double w);
// log-series: LOGSERD
double logserd(double x, double p);

}  // namespace tavo
