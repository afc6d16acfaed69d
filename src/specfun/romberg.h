// Romberg integration of a function of the language (QROMB) with its
// trapezoid stages and Neville interpolation, and the scalar MIN and MAX.
#pragma once
#include <cstdint>

namespace tavo {

// An integrand: fx[i] = f(x[i]) for i = 0..n-1, in that order (the points
// of one trapezoid stage, given in chunks); ctx is the caller's.
using pointsfn = void (*)(const double *x, double *fx, int64_t n, void *ctx);

// QROMB(f, a, b [, eps [, jmax [, k]]]): the integral of f over [a, b]. 0
// selects a default: eps 1e-6, jmax 30 stages, k 6 points of extrapolation.
// jmax and k are truncated; jmax outside 1..30, k outside 1..14 or k > jmax
// abandon the statement with "QROMB: argument out of range"; a value of f
// at a or b that is NaN, or infinite (or MAXPOS or MAXNEG, the stand-ins of
// an infinite value) and not so next to that end as well, with "QROMB: the
// function is not finite at A". Without
// convergence in jmax stages the warning "QROMB failed--too many steps" and
// the last extrapolation.
double qromb(pointsfn f, void *ctx, double a, double b, double eps, double jmax, double k);

// Neville's interpolation of the points (xa[i], ya[i]), i = 1..n, at x: the
// value in *y and the last correction (an error estimate) in *dy. Two equal
// abscissae abandon the statement with "QROMB: generated duplicate x-values
// to polint".
void polint(const double *xa, const double *ya, int n, double x, double *y, double *dy);

// MIN (code -206) or MAX (code -205) of v[0..n-1]; MAXPOS or MAXNEG when n
// is 0.
double sminmax(int16_t code, const double *v, int n);

}  // namespace tavo
