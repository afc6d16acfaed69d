// The Struve functions of order 0 and 1 and the integrals of the Bessel
// functions built on them.
#pragma once

namespace tavo {

// H0, H1 (Struve) and L0, L1 (modified Struve) of a real x.
double struveh0(double x);
double struveh1(double x);
double struvel0(double x);
double struvel1(double x);
// Integrals from 0 to x of J0, Y0, K0 and I0 (built-ins IBESSJ0, IBESSY0,
// IBESSK0, IBESSI0); ibessi0 of x < 0 warns "IBESSI0" and gives 0.
double ibessj0(double x);
double ibessy0(double x);
double ibessk0(double x);
double ibessi0(double x);
// Integrals from 0 to x of J_n (n >= 0) and of J_n(t)/t (n >= 1; a smaller
// n warns "IBESSJOXI" and gives 0), n rounded to the nearest integer.
double ibessjn(double x, double n);
double ibessjnox(double x, double n);
// Integrals from 0 to x of (I0(t) - 1)/t and (1 - J0(t))/t, and from x to
// infinity of Y0(t)/t and K0(t)/t.
double ibessi0m1ox(double x);
double ibessj0m1ot(double x);
double ibessy0ox(double x);
double ibessk0ox(double x);

}  // namespace tavo
