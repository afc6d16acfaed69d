// The gamma, chi-square, Student t, |t|, F and beta families, central and
// noncentral: distribution functions and densities. Refusals: refuse
// (dcommon.h) with the built-in's label.
#pragma once
#include <cstdint>

namespace tavo {

// Each distribution function that the inverses search has a form ...raw that
// gives NaN where a loop of its method passed its bound (dcommon.h), so
// that the search ends at once; the built-in's form settles it into the
// refusal.
// gamma of shape a, scale b and origin c: GAMMAF, GAMMAD
double gammafTAVO(double x, double a, double b, double c);
double gammad(double x, double a, double b, double c);
// chi-square of n degrees of freedom and noncentrality l: CHISQF, CHISQD
double chisqf(double x, double n, double l);
double chisqfraw(double x, double n, double l);
double chisqd(double x, double n, double l);
// Student t of n degrees of freedom and noncentrality d: STUTF, STUTD; the
// distribution of |T|: ASTUT, ASTUTD
double stutf(double t, double n, double d);
double stutfraw(double t, double n, double d);
double stutd(double t, double n, double d);
double astutf(double x, double n, double d);
double astutfraw(double x, double n, double d);
double astutd(double x, double n, double d);
// The routes of the t distribution and density, counted in the test build
// (core/routecount.h): the central tail on both sides of TNORMALDF and
// TLEADLNX, the noncentral one on both sides of AS243LAMBDAMAX and
// AS243TAILMIN, the noncentral density on both sides of STUTDSERIESMAX.
enum stutroute {
    STUTNORMAL,      // from TNORMALDF degrees of freedom: the normal tail
    STUTLEADING,     // ln(n/(n + t^2)) below TLEADLNX: the tail's leading term
    STUTBETA,        // the incomplete beta function
    STUTAS243,       // noncentral: AS 243's series
    STUTAS243TAIL,   // its lower tail below AS243TAILMIN: the quadrature again
    STUTQUADLAMBDA,  // d^2 beyond AS243LAMBDAMAX: the quadrature
    STUTDSERIES,     // the noncentral density's series
    STUTDQUADFAR,    // |d| beyond STUTDSERIESMAX: the quadrature
    STUTDQUADSIGNS,  // t d < 0, where the series alternates: the quadrature
    STUTROUTES
};
#ifdef TAVO_ROUTECOUNTS
extern int64_t stutroutes[STUTROUTES];  // counted by student.cpp, read and cleared by the tests
#endif
// F of df1 and df2 degrees of freedom and noncentrality l: QFF, QFD
double qff(double x, double df1, double df2, double l);
double qffraw(double x, double df1, double df2, double l);
double qfd(double x, double df1, double df2, double l);
// The beta variable of F at x > 0: y = df1 x/(df1 x + df2) and yc = 1 - y =
// df2/(df1 x + df2), formed from the ratio df2/(df1 x) where df1 x + df2
// leaves the doubles.
void fbetavar(double x, double df1, double df2, double *y, double *yc);
// beta of shapes a, b and noncentrality l on [lo, hi]: BETAF, BETAD (whose
// refusals print "BETA")
double betaf(double x, double a, double b, double l, double lo, double hi);
double betafraw(double x, double a, double b, double l, double lo, double hi);
double betad(double x, double a, double b, double l, double lo, double hi);
// The same distribution function on (0, 1) at y, with yc = 1 - y given on its
// own, so that a point next to 1 keeps its distance from it.
double betaunit(double y, double yc, double a, double b, double l);

// I_y(a, b), the regularized incomplete beta function, with yc = 1 - y given
// on its own: from y below about the mean, from yc above it, so that the
// smaller of I and 1 - I keeps its relative accuracy.
double betacdf(double y, double yc, double a, double b);
// I_y(a, b), 1 - I_y(a, b) and the beta density at y, each to relative
// accuracy, for 0 < y < 1 with yc = 1 - y: the smaller ratio by its
// fraction, the density from the fraction's prefactor (dkernels.h,
// betaratio), for the steps of the quantiles.
void betapqd(double y, double yc, double a, double b, double *lower, double *upper, double *d);
// gamma(m + 1/2)/gamma(m) for m > 0, without the rounding of two large
// logarithms of gamma.
double gammahalfratio(double m);

}  // namespace tavo
