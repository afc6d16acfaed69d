// Spence's and Dawson's integrals, the relative logarithm and exponential,
// Ritchie's function and the repeated integrals of erfc.
#pragma once
#include <cstdint>

namespace tavo {

// SPENCE: -int_0^x ln|1 - t|/t dt, the dilogarithm Li2(x) (its real part
// above 1). Every x is accepted.
double spence(double x);
// DAWSON: F(x) = e^(-x^2) int_0^x e^(t^2) dt; 0 beyond about 1e307.
double dawson(double x);
// ln(1 + x), accurate near 0; x <= -1 warns "LOGREL" and gives 0, x close
// to -1 warns "LOGREL: reduced precision" and is computed.
double lnrel(double x);
// (e^x - 1)/x, accurate near 0 (1 at 0).
double exprel(double x);
// RITCHIE: sqrt(pi) F(x) + e^(-x^2) E1(-x^2)/2 with F Dawson's integral
// (-Ei(x^2) for E1(-x^2)); at 0 the warning "EXPINTN" and 0.
double ritchie(double x);
// i^n erfc(x), the n-th repeated integral of erfc, for 16-bit n >= -1 by the
// forward recurrence (i^-1 erfc(x) = 2/sqrt(pi) e^(-x^2)); n < -1 warns
// "IERFC" and gives 0.
double ierfcf(double x, int16_t n);
// IERFC: i^n erfc(x) for an order n given as a double (rounded to the
// nearer integer, a half upwards). Orders -1 and 0 take every x; otherwise
// x < 0 or an order below -1 warns "IERFC" and gives 0.
double ierfc(double x, double n);
// HHF: i^n erfc(x/sqrt 2); an order that rounds below -1 warns "HHF" and
// gives 0.
double hhf(double x, double n);
// F(x)/x with F Dawson's integral, by rational approximations; every x.
double dawsonx(double x);

}  // namespace tavo
