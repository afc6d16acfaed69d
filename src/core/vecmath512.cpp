// The AVX-512 forms of the vector kernels. This file alone is compiled for
// AVX-512F: like vecmathwide.cpp it includes no header with inline functions
// of its own (the linker could keep such a copy for the whole program), only
// the intrinsics and the template of the lanes' loop.
#include "core/vecmathwide.h"

#include <immintrin.h>

#include "core/vecmathlanes.h"

namespace tavo {

namespace {

template <class F>
void x8(F f, const double *x, int64_t n, double *out) {
    overlanes<8>([](const double *p) { return _mm512_loadu_pd(p); }, [](double *p, __m512d v) { _mm512_storeu_pd(p, v); },
                 [](double v) { return _mm512_set1_pd(v); }, [](__m512d v) { return _mm512_cvtsd_f64(v); }, f, x, n, out);
}

// SLEEF's kernel of function f in this form, looked up on the form's first use.
__m512d (*sleef(vecfn f))(__m512d) {
    static const std::array<void *, NVECFN> k = sleefkernels("d8", "avx512f");
    return reinterpret_cast<__m512d (*)(__m512d)>(k[f]);
}

}  // namespace

void x8exp(const double *x, int64_t n, double *out) { x8(sleef(VEXP), x, n, out); }
void x8log(const double *x, int64_t n, double *out) { x8(sleef(VLOG), x, n, out); }
void x8log10(const double *x, int64_t n, double *out) { x8(sleef(VLOG10), x, n, out); }
void x8sin(const double *x, int64_t n, double *out) { x8(sleef(VSIN), x, n, out); }
void x8cos(const double *x, int64_t n, double *out) { x8(sleef(VCOS), x, n, out); }
void x8tan(const double *x, int64_t n, double *out) { x8(sleef(VTAN), x, n, out); }
void x8atan(const double *x, int64_t n, double *out) { x8(sleef(VATAN), x, n, out); }
void x8sqrt(const double *x, int64_t n, double *out) { x8(sleef(VSQRT), x, n, out); }

}  // namespace tavo
