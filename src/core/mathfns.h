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
};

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
double ourintpow(double x, int64_t n);
// ROUND: the nearer integer; a half goes down (to the floor).
double roundd(double x);

}  // namespace tavo
