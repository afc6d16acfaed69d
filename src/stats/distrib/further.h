// Distribution routines that the language does not reach by name, for the
// tests and models that need them: the Wald and inverse Gaussian
// distributions, Hotelling's T^2, the twelve Burr distributions, the
// multivariate gamma function and four bivariate extreme-value models of
// Gumbel. Doubles in, a double out; a refused argument set warns (the labels
// below) and gives 0.
#pragma once
#include <cstdint>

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
// Burr distribution and density of a type 1 to 12 at (x - a)/b, shapes c
// and k: a bad parameter warns "BURRF" (burrd: "BURR"); burrf of another
// type is 0 without a message, burrd warns "BURRD".
double burrf(double x, double a, double b, double c, double k, int16_t type);
double burrd(double x, double a, double b, double c, double k, int16_t type);
// The multivariate gamma function Gamma_p(a/2) (as its literature writes
// it): "MGAMMA" for p <= 0 or a < p.
double mgamma(double a, int16_t p);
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
