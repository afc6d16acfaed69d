// The Airy functions Ai and Bi of a real argument: the functions, their
// exponentially scaled forms and derivatives, the modulus and phase for
// negative arguments, and the integrals from 0.
#pragma once
#include <cstdint>

namespace tavo {

// Ai(x) (built-in AIRY); 0 above about 104.
double airy(double x);
// Bi(x) (built-in BAIRY); above about 104.7 it warns "BAIRY" and gives MAXPOS.
double bairy(double x);
// Ai(x) e^(2/3 x^1.5) and Bi(x) e^(-2/3 x^1.5) for x > 0 (the plain values
// for x <= 0).
double aiexp(double x);
double bairyexp(double x);
// For x <= -1 the modulus and phase with Ai = M cos theta, Bi = M sin theta.
void airyphase(double x, double *modulus, double *theta);
// Ai and Ai', Bi and Bi' together.
void jairy(double x, double *ai, double *dai);
void yairy(double x, double *bi, double *dbi);
// Ai'(x) for which = 0 (built-in AIRYD), Bi'(x) otherwise (BAIRYD).
double airyderiv(double x, int16_t which);
// The power series of the Airy integrals, and the integrals of Ai and Bi
// from 0 to x (from x to 0 for x < 0, the sign as the integral gives it).
double bigf(double x);
double bigg(double x);
double Airyint(double x);
double Bairyint(double x);

}  // namespace tavo
