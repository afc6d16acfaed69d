// Power and sample-size solvers for the two-sided variance-ratio F test, the
// two-sided two-sample t test and a chi-square test: the type II error from
// the type I error, the sample size and the effect, and the other parameters
// from a given type II error. No argument checks of their own: the
// distribution functions warn in their own words.
#pragma once

namespace tavo {

// F test of two normal samples of n and r n members, e the ratio of the
// standard deviations: QFB (beta), QFA (alpha), QFN (n), QFE (e)
double qfb(double alpha, double n, double r, double e);
double qfa(double beta, double n, double r, double e);
double qfn(double alpha, double beta, double r, double e);
double qfe(double alpha, double beta, double n, double r);
// two-sample t test, d the standardised difference of the means: STUTFB,
// STUTFA, STUTFN, STUTFT (r), STUTFR (d)
double stutfb(double alpha, double n, double r, double d);
double stutfa(double beta, double n, double r, double d);
double stutfn(double alpha, double beta, double r, double d);
double stutft(double alpha, double beta, double n, double d);
double stutfr(double alpha, double beta, double n, double r);
// chi-square test of n degrees of freedom and sample size n, effect size d:
// CHISQFB, CHISQFA, CHISQFN, CHISQFD
double chisqfb(double alpha, double n, double d);
double chisqfa(double beta, double n, double d);
double chisqfn(double alpha, double beta, double d);
double chisqfd(double alpha, double beta, double n);

}  // namespace tavo
