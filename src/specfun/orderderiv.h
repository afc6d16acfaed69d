// The derivatives of the Bessel functions J, Y, I and K with respect to
// their order.
#pragma once

namespace tavo {

// d/dnu of J_nu(x), Y_nu(x), I_nu(x), K_nu(x) for x > 0 and any real nu,
// within 1000 in size both (the labels "BESSJDN", "BESSYDN", "BESSIDN" and
// "BESSKDN" warn and give 0 beyond, and for x <= 0 or a value that is not a
// number); a value beyond the doubles is MAXPOS with its sign after the
// overflow report, one below them 0.
double bessjdn(double x, double nu);
double bessydn(double x, double nu);
double bessidn(double x, double nu);
double besskdn(double x, double nu);

}  // namespace tavo
