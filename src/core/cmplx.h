// The complex value and its arithmetic, shared by every subsystem that
// computes with complex numbers: the four operations (one Smith division),
// the mixed real-complex operations, conjugate, negation, equality and the
// modulus.
#pragma once
#include <cstdint>
#include <type_traits>

namespace tavo {

// A complex value; passed and returned by value. cmplx(re, im) makes one.
struct cmplx {
    double re;
    double im;
};
static_assert(std::is_trivially_copyable_v<cmplx>);
static_assert(sizeof(cmplx) == 16);

// Named constants; no routine changes them.
extern const cmplx czero;   // (0, 0)
extern const cmplx one;     // (1, 0)
extern const cmplx plusi;   // (0, 1)
extern const cmplx minusi;  // (0, -1)
extern const cmplx mone;    // (-1, 0)

inline cmplx cadd(cmplx z, cmplx w) { return cmplx(z.re + w.re, z.im + w.im); }
inline cmplx csub(cmplx z, cmplx w) { return cmplx(z.re - w.re, z.im - w.im); }
// Each product rounded by itself (no fused multiply-add).
cmplx cmult(cmplx z, cmplx w);
// z/w by Smith's algorithm; a zero w abandons the statement with "complex
// division by zero".
cmplx cdiv(cmplx z, cmplx w);
inline cmplx conjg(cmplx z) { return cmplx(z.re, -z.im); }
inline cmplx cneg(cmplx z) { return cmplx(-z.re, -z.im); }
// 1 when both parts are equal (exact comparison), else 0.
inline int ceq(cmplx z, cmplx w) { return z.re == w.re && z.im == w.im; }
inline cmplx rcadd(double x, cmplx z) { return cmplx(z.re + x, z.im); }
inline cmplx rcmult(double x, cmplx z) { return cmplx(z.re * x, z.im * x); }
// z/x and x/z: no test of a zero divisor (the floating-point checks repair).
cmplx crdiv(cmplx z, double x);
cmplx rcdiv(double x, cmplx z);
// |z| without intermediate overflow.
double cabsv(cmplx z);
// n zero-filled values from the workspace allocator (callers that index from
// 1 ask for one more); the caller frees them with xfree.
cmplx *alloccmplx(int64_t n);

}  // namespace tavo
