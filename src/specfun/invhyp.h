// The inverse hyperbolic functions and the Gudermannian function with its
// inverse, of one real argument.
#pragma once

namespace tavo {

double asinhTAVO(double x);  // ASINH
double acoshTAVO(double x);  // ACOSH: x < 1 warns "ACOSH", 0
double atanhTAVO(double x);  // ATANH: |x| >= 1 warns "ATANH", 0
double actnh(double x);      // ACOTANH: |x| <= 1 warns "ACOTANH", 0
double asech(double x);      // ASECH of |x|: 0 gives MAXPOS, |x| > 1 warns "ASECH", 0
double acsch(double x);      // ACOSECH: 0 warns "ACOSECH", 0
double guder(double x);      // GUDER: gd(x) = 2 atan(e^x) - pi/2
double aguder(double x);     // AGUDER: ln tan(x/2 + pi/4)

}  // namespace tavo
