// Guarded elementary functions and math errors: replacements of the library
// functions that test their arguments and report through one handler.
#pragma once
#include <cstdint>

namespace tavo {

// Kinds of math errors.
enum mathkind : int32_t { DOMAIN_ERR = 1, SING_ERR = 2, OVERFLOW_ERR = 3, UNDERFLOW_ERR = 4, TLOSS_ERR = 5 };

// The record of one math error.
struct mathexc {
    int32_t type;
    const char *name;
    double arg1;
    double arg2;
    double retval;
    bool hasarg;  // arg1 is shown; a number literal that leaves the doubles has none
};

// Reports a math error of the guarded function name and gives its repaired
// value; a1 null: no argument is shown (the name tells the value).
double TavoMathErr(int32_t kind, const char *name, const double *a1, const double *a2, double retval);
int TAVOpmatherr(mathexc *e);

double sqrtTAVO(double x);
double expTAVO(double x);
double logTAVO(double x);
double log10TAVO(double x);
double sinTAVO(double x);
double cosTAVO(double x);
double tanTAVO(double x);
double asinTAVO(double x);
double acosTAVO(double x);
double atanTAVO(double x);
double atan2TAVO(double y, double x);
double sinhTAVO(double x);
double coshTAVO(double x);
double tanhTAVO(double x);
double powTAVO(double x, double y);

// sqrt, exp, log, log10, sin, cos, tan and atan over an array: out[k] =
// fTAVO(x[k]) for k < n (out does not overlap x), with the same values, and
// the same reports in the order of the elements. The functions of one value
// and these run the same vector kernels (core/vecmath.h). True when every
// value is finite and no argument was reported, found in the kernel's pass
// (false says nothing: some argument was outside the range that the guard
// leaves alone).
bool sqrtblock(const double *x, int64_t n, double *out);
bool expblock(const double *x, int64_t n, double *out);
bool logblock(const double *x, int64_t n, double *out);
bool log10block(const double *x, int64_t n, double *out);
bool sinblock(const double *x, int64_t n, double *out);
bool cosblock(const double *x, int64_t n, double *out);
bool tanblock(const double *x, int64_t n, double *out);
bool atanblock(const double *x, int64_t n, double *out);
double ourintpow(double x, int64_t n);
// ROUND: the nearer integer; a half goes down (to the floor).
double roundd(double x);

}  // namespace tavo
