// Floating-point errors of the arithmetic operations. The program runs with
// floating-point exceptions masked; an operation whose result is not finite
// (or a division by zero) is repaired to the value the system defines and
// reported, counted against the statement's budget MATHEX:
//   + - *        overflow          -> MAXPOS with the result's sign
//   a/0, a != 0  division by zero  -> MAXPOS with the sign of a times that of 0
//   0/0          zero by zero      -> +0
//   a/b overflow                   -> MAXPOS with the result's sign
// So no infinity or NaN comes out of the four operations. Built-ins are
// checked the same way through the IEEE flags (fpbuiltin), and so are the
// results that matrix built-ins hand to the workspace (fprepairnamed).
#pragma once
#include <cmath>
#include <cstdint>

namespace tavo {

// A value as the program keeps and shows it where no operation tells how it
// came (a built-in's result, a value read from a file, a math-error
// report): a finite one itself, an infinity the largest double with its
// sign, a NaN 0.
double finitevalue(double r);

// Slow paths: repair and report. op: 6 +, 7 -, 4 *, 5 /.
double fprepair(double r, double a, double b, int op);

inline double fpadd(double a, double b) {
    double r = a + b;
    return __builtin_expect(std::isfinite(r), 1) ? r : fprepair(r, a, b, 6);
}
inline double fpsub(double a, double b) {
    double r = a - b;
    return __builtin_expect(std::isfinite(r), 1) ? r : fprepair(r, a, b, 7);
}
inline double fpmul(double a, double b) {
    double r = a * b;
    return __builtin_expect(std::isfinite(r), 1) ? r : fprepair(r, a, b, 4);
}
inline double fpdiv(double a, double b) {
    if (__builtin_expect(b == 0.0, 0)) return fprepair(0.0, a, b, 5);
    double r = a / b;
    return __builtin_expect(std::isfinite(r), 1) ? r : fprepair(r, a, b, 5);
}

// Clears the IEEE flags before a built-in runs.
void fpbegin();
// After a built-in: a result that is not finite is repaired by the flag that
// the computation raised (overflow, division by zero, invalid operation).
double fpbuiltin(double r);

// The same rule for a built-in whose result is a matrix, or a scalar computed
// from one, and for the results that a built-in or statement stores by name:
// every element of v[0..n) that is not finite is repaired as fpbuiltin
// repairs a value (an infinity to the largest double with its sign, a NaN to
// 0), and each kind of repair is counted and reported once for the whole
// result, naming it: "\nFloating Point Error: Overflow in VARIANCE\n". On
// trial (fptrap.h) nothing is reported and mathtrialhit is set. Returns the
// number of elements repaired.
int64_t fprepairnamed(double *v, int64_t n, const char *label);
double fpbuiltinnamed(double r, const char *label);

}  // namespace tavo
