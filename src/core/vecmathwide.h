// The AVX2 and AVX-512 forms of the vector kernels (core/vecmath.h), each
// compiled for its instruction set in a file of its own: call a form only
// where the processor has that set (AVX2 with FMA; AVX-512F).
#pragma once
#include <cstdint>

#include "core/vecmath.h"

namespace tavo {

// Four lanes, AVX2 and FMA (vectrigwide.cpp).
void wideexp(const double *x, int64_t n, double *out);
void widelog(const double *x, int64_t n, double *out);
void widelog10(const double *x, int64_t n, double *out);
void widesin(const double *x, int64_t n, double *out);
void widecos(const double *x, int64_t n, double *out);
void widetan(const double *x, int64_t n, double *out);
void wideatan(const double *x, int64_t n, double *out);
void widesqrt(const double *x, int64_t n, double *out);

// Eight lanes, AVX-512F (vectrig512.cpp). Both compute with the same
// steps as the four-lane forms, fused multiply-adds included, so they give
// the same bits (tests/core/vecmath_test.cpp checks it over each domain).
// The exponential, logarithm, base-10 logarithm, sine, cosine, tangent and
// arctangent forms, four and eight lanes, are our own kernels of
// core/vecexplogkernels.h and core/vectrigkernels.h; the square root is the
// processor's.
void x8exp(const double *x, int64_t n, double *out);
void x8log(const double *x, int64_t n, double *out);
void x8log10(const double *x, int64_t n, double *out);
void x8sin(const double *x, int64_t n, double *out);
void x8cos(const double *x, int64_t n, double *out);
void x8tan(const double *x, int64_t n, double *out);
void x8atan(const double *x, int64_t n, double *out);
void x8sqrt(const double *x, int64_t n, double *out);

// vwithin and vinside (core/vecmath.h) four and eight lanes at a time, and
// vwithin two lanes at a time (SSE2 and SLEEF's kernels, core/vecmath.cpp).
bool narrowwithin(vecfn f, const double *x, int64_t n, double *out, double lo, double hi);
bool widewithin(vecfn f, const double *x, int64_t n, double *out, double lo, double hi);
bool x8within(vecfn f, const double *x, int64_t n, double *out, double lo, double hi);
bool wideinside(const double *x, int64_t n, double lo, double hi);
bool x8inside(const double *x, int64_t n, double lo, double hi);

}  // namespace tavo
