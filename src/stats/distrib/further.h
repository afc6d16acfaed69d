// Distribution routines that the language does not reach by name, for the
// tests and models that need them: the Wald and inverse Gaussian
// distributions, Hotelling's T^2, the twelve Burr distributions, the
// multivariate gamma function, the multivariate t density and four bivariate
// extreme-value models of Gumbel. Doubles in, a double out; a refused
// argument set warns (the labels below) and gives 0.
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

// Wald (inverse Gaussian of mean 1, shape l): "WALDF", "WALDD".
double waldf(double x, double l);
double waldd(double x, double l);
// igaussf: waldf(x/m, l), the inverse Gaussian of mean m and shape l m
// ("IGAUSS"); igaussd: the density of mean m and shape l ("IGAUSSD").
double igaussf(double x, double m, double l);
double igaussd(double x, double m, double l);
// Hotelling's T^2 of dimension p and sample size n, noncentrality l:
// "HT2F", "HT2D".
double ht2f(double t2, double p, double n, double l);
double ht2d(double t2, double p, double n, double l);
// The quantile of Hotelling's T^2 at level p: k n/(n - k + 1) times the F
// quantile of k and n - k + 1 degrees of freedom and noncentrality l.
// p <= 0 gives 0, p >= 1 MAXPOS, an F quantile not found MAXPOS; k <= 0,
// n <= 0 or n - k + 1 <= 0 warns "HT2F" and gives 0.
double ht2i(double p, double k, double n, double l);
// Burr distribution and density of a type 1 to 12 at (x - a)/b, shapes c
// and k: a bad parameter warns "BURRF" (burrd: "BURR"); burrf of another
// type is 0 without a message, burrd warns "BURRD".
double burrf(double x, double a, double b, double c, double k, int16_t type);
double burrd(double x, double a, double b, double c, double k, int16_t type);
// The multivariate gamma function Gamma_p(a/2) (as its literature writes
// it): "MGAMMA" for p <= 0 or a < p.
double mgamma(double a, int16_t p);
// The density at x of the p-variate t distribution with nu degrees of
// freedom and scale matrix S (null: the identity), p the length of the
// vector x (a row or a column). Refused with "MULTITD": nu <= 0, x empty or
// not a vector, S not p-by-p or not symmetric positive definite.
double multitd(double nu, const harray *x, const harray *S);
// multitd of the MATRIX entry x, the scalar entry nu and the MATRIX entry S
// (0: none), for callers holding symbol indices; an entry of another kind is
// the error of mvalue or svalue.
double Bmultitd(int16_t x, int16_t nu, int16_t S);
// Gumbel's bivariate models at u = (x - ax)/bx, v = (y - ay)/by with
// dependence r: the exponential (gumbel2), mixed (gumbela2) and logistic
// (gumbelb2) extreme-value models and a further one (gumbelc2); F the
// distribution function, D its density d2F/dx dy.
double gumbel2f(double x, double y, double ax, double ay, double bx, double by, double r);
double gumbel2d(double x, double y, double ax, double ay, double bx, double by, double r);
double gumbela2f(double x, double y, double ax, double ay, double bx, double by, double r);
double gumbela2d(double x, double y, double ax, double ay, double bx, double by, double r);
double gumbelb2f(double x, double y, double ax, double ay, double bx, double by, double r);
double gumbelb2d(double x, double y, double ax, double ay, double bx, double by, double r);
double gumbelc2f(double x, double y, double ax, double ay, double bx, double by, double r);
double gumbelc2d(double x, double y, double ax, double ay, double bx, double by, double r);

}  // namespace tavo
