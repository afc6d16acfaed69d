// The normal distribution function, by the series through which the error
// function is defined.
#pragma once

namespace tavo {

// P(X <= x) for X normal with mean m and variance v (built-in GAUSSF);
// v <= 0 warns "GAUSSF" and gives 0.
double phi(double x, double m, double v);

}  // namespace tavo
