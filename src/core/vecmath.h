// Vector kernels of the elementary functions: exp, log, log10, sin, cos, tan,
// atan and sqrt over arrays, the same kernels for one value and for many;
// the processor check that chooses every vector form of the program.
#pragma once
#include <cstdint>

namespace tavo {

// The eight functions of the vector kernels, in the order of the table
// that sleefkernels gives (core/vecmathlanes.h).
enum vecfn { VEXP, VLOG, VLOG10, VSIN, VCOS, VTAN, VATAN, VSQRT, NVECFN };

// out[k] = f(x[k]) for k < n (out may be x). The kernels are SLEEF's
// functions of 1.0 ulp, but for sin, cos, tan and atan, our own within 1
// ulp (core/vectrigkernels.h), and for sqrt, the processor's square root
// (correctly rounded); eight lanes wide where the processor has AVX-512F,
// four lanes wide with FMA where it has AVX2, two lanes wide without FMA
// otherwise; the choice is made once, so that on one machine a value never
// depends on whether it was computed alone or within an array. No argument
// is tested: the guarded functions (core/mathfns.h) test them and report.
void vexp(const double *x, int64_t n, double *out);
void vlog(const double *x, int64_t n, double *out);
void vlog10(const double *x, int64_t n, double *out);
void vsin(const double *x, int64_t n, double *out);
void vcos(const double *x, int64_t n, double *out);
void vtan(const double *x, int64_t n, double *out);
void vatan(const double *x, int64_t n, double *out);
void vsqrt(const double *x, int64_t n, double *out);

// The kernel of f over x[0..n) into out, the same values as vexp and the
// rest give, and in the same pass the test of each argument and its value:
// true when lo <= x[k] <= hi and out[k] is finite for every k < n (false at
// a NaN), for the block loops that act only on the arguments the guards
// report and on values that are not finite (core/mathfns.cpp,
// lang/scalardispatch.cpp), without reading the array again.
bool vwithin(vecfn f, const double *x, int64_t n, double *out, double lo, double hi);

// True when lo <= x[k] <= hi for every k < n (false at a NaN): the test of a
// whole array against a range, as many lanes at a time as the processor
// has, for the checks of the block loops (core/mathfns.cpp,
// lang/scalardispatch.cpp).
bool vinside(const double *x, int64_t n, double lo, double hi);

// The processor's vector instruction sets, each set only where the system
// also saves the registers it uses (XCR0): the 256-bit state for AVX2 and
// FMA, the 512-bit and mask state besides for AVX-512F. Read with CPUID and
// XGETBV on the first call (safe from any thread), for every choice of a
// vector form in the program; the same record after.
struct cpufeatures {
    bool avx2;
    bool fma;
    bool avx512f;
};
const cpufeatures &cpu();

// The lanes of the kernels chosen for this processor: 8 (AVX-512F), 4 (AVX2
// with FMA) or 2 (SSE2), for the vector loops of other subsystems that call
// the kernels of the same width directly.
int vlanes();

}  // namespace tavo
