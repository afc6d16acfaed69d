// Densities and distribution functions of pairs (x, y): the bivariate
// normal, the uniform and symmetric triangular distributions on a rectangle,
// and the bivariate Laplace, Cauchy and logistic densities. The normal,
// Laplace, Cauchy and triangular densities are those of the standardized
// coordinates ((x - mx)/sqrt(vx), (y - my)/sqrt(vy)), respectively of the
// offsets relative to the rectangle's sides; the uniform and logistic ones
// are per unit of x and y. A refused argument set warns with the label and
// gives 0.
#pragma once

namespace tavo {

// Means mx, my, variances vx, vy, correlation r.
double gauss2d(double x, double y, double mx, double my, double vx, double vy, double r);
double gauss2f(double x, double y, double mx, double my, double vx, double vy, double r);
double laplace2d(double x, double y, double mx, double my, double vx, double vy, double r);
// Locations a1, a2 and squared scales s1, s2.
double cauchy2d(double x, double y, double a1, double a2, double s1, double s2);
double logistic2d(double x, double y, double a1, double a2, double s1, double s2);
// The rectangle [a, b] x [c, d].
double uni2d(double x, double y, double a, double b, double c, double d);
double uni2f(double x, double y, double a, double b, double c, double d);
double tri2d(double x, double y, double a, double b, double c, double d);
double tri2f(double x, double y, double a, double b, double c, double d);

// P(X > h, Y > k) for standard normal X, Y of correlation r, |r| <= 1.
double bvnupper(double h, double k, double r);

}  // namespace tavo
