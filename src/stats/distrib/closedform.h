// The families with closed forms: exponential, Weibull, logistic, Cauchy,
// Gumbel, Laplace, Pareto, uniform and symmetric triangular distribution
// functions, densities and quantiles. Refusals: refuse (dcommon.h) with the
// built-in's label.
#pragma once

namespace tavo {

// exponential of scale b and origin x0: EXPF, EXPD, EXPI
double expfdist(double x, double b, double x0);
double expd(double x, double b, double x0);
double expi(double p, double b, double x0);
// Weibull of scale b, shape c and origin x0: WEIBF, WEIBD, WEIBI
double weibf(double x, double b, double c, double x0);
double weibd(double x, double b, double c, double x0);
double weibi(double p, double b, double c, double x0);
// logistic of location a and rate b: LOGISF, LOGISD, LOGISI
double logisf(double x, double a, double b);
double logisd(double x, double a, double b);
double logisi(double p, double a, double b);
// Cauchy of location a and scale b: CAUCHYF, CAUCHYD, CAUCHYI
double cauchyf(double x, double a, double b);
double cauchyd(double x, double a, double b);
double cauchyi(double p, double a, double b);
// Gumbel (largest extreme value) of location a and scale b: GUMBELF,
// GUMBELD, GUMBELI
double gumbelf(double x, double a, double b);
double gumbeld(double x, double a, double b);
double gumbeli(double p, double a, double b);
// Laplace of location a and scale b: LAPLACF, LAPLACED, LAPLACEI
double laplacef(double x, double a, double b);
double laplaced(double x, double a, double b);
double laplacei(double p, double a, double b);
// Pareto of minimum a and shape c: PARETOF, PARETOD, PARETOI
double paretof(double x, double a, double c);
double paretod(double x, double a, double c);
double paretoi(double p, double a, double c);
// uniform on [a, b]: UNIF, UNID, UNII
double unif(double x, double a, double b);
double unid(double x, double a, double b);
double unii(double p, double a, double b);
// symmetric triangular on [a, b]: TRIF, TRID, TRII
double trif(double x, double a, double b);
double trid(double x, double a, double b);
double trii(double p, double a, double b);

}  // namespace tavo
