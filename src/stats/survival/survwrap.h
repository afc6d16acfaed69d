// The wrappers of the survival built-ins: they read the operands (symbol
// indices, 0 for an absent argument), refuse input of the wrong shape with
// the built-in's label before reading it, and hand the results to putans.
#pragma once
#include <cstdint>

namespace tavo {

// MHT(T [, g = 1, c = 0]), code -747.
int16_t omtgt(int16_t t, int16_t g, int16_t c);
// STEST(A, B [, g = 0, c = 0]), code -750.
int16_t stest(int16_t a, int16_t b, int16_t g, int16_t c);
// SURVT(M [, g = 0]), code -749.
int16_t sgtest(int16_t m, int16_t g);
// THOMAST(M), code -748.
int16_t thomastest(int16_t m);
// KMCURVE(M [, level = 0]), code -726, and ACTCURVE(M [, level = 0]), -725.
int16_t kmf(int16_t m, int16_t level);
int16_t actf(int16_t m, int16_t level);
// LAKATOS(31 arguments), code -439, and HBPOWER(M1, M2 [, alpha, n, A, F,
// R, g]), -436: the operands follow the function at polstack[pos].
double lakatos(void *, int16_t pos);
double hbpowerf(void *, int16_t pos);
// LAKMARKOV(x, ...), code -781: its first argument.
int16_t lakmarkov(const int16_t *a, int16_t n);

}  // namespace tavo
