// The Riemann zeta function and its family: the Debye-type integral, the
// dilogarithm, Clausen's integral, and Dirichlet's beta, eta and lambda.
#pragma once

namespace tavo {

// ZETA: zeta(s) for real s; s = 1 warns "ZETA" and gives MAXPOS. The
// integers 2 to 12 give the stored values 1.6449340668, 1.20205690316, ...
double rzeta(double s);
// DEBYE: int_0^x t^n/(e^t - 1) dt (unnormalised) for an integer n >= 1;
// another n warns "DEBYE" and gives 0.
double debye(double x, double n);
// DILOG: -int_1^x ln t/(t - 1) dt = Li2(1 - x) for x >= 0; x < 0 warns
// "DILOG" and gives 0.
double dilog(double x);
// CLAUSEN: Cl2(x) = -int_0^x ln(2 sin(t/2)) dt for 0 <= x <= pi; otherwise
// the warning "CLAUSEN" and 0.
double clausen(double x);
// BETACAT, ETA, LAMBDA: Dirichlet's beta, eta and lambda functions of an
// integer order given as a double: BETACAT rounds it and takes orders >= 1,
// ETA orders >= 1 and LAMBDA orders >= 2; another order warns with the
// function's name and gives 0.
double betacat(double x);
double eta(double x);
double lambda(double x);
// The complete Fermi-Dirac integral int_0^inf t^s/(e^(t-x) + 1) dt for
// x < 0 and s > -1; elsewhere the warning "FERMI" and 0.
double fermi(double x, double s);

}  // namespace tavo
