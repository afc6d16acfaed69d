// The AVX2 forms of the vector kernels. This file alone is compiled for AVX2
// and FMA: it includes no header with inline functions of its own (the
// linker could keep such a copy for the whole program), only the intrinsics
// and the template of the lanes' loop.
#include "core/vecmathwide.h"

#include <immintrin.h>

#include "core/vecmathlanes.h"

namespace tavo {

namespace {

template <class F>
void wide(F f, const double *x, int64_t n, double *out) {
    overlanes<4>([](const double *p) { return _mm256_loadu_pd(p); }, [](double *p, __m256d v) { _mm256_storeu_pd(p, v); },
                 [](double v) { return _mm256_set1_pd(v); }, [](__m256d v) { return _mm256_cvtsd_f64(v); }, f, x, n, out);
}

// SLEEF's kernel of function f in this form, looked up on the form's first use.
__m256d (*sleef(vecfn f))(__m256d) {
    static const std::array<void *, NVECFN> k = sleefkernels("d4", "avx2");
    return reinterpret_cast<__m256d (*)(__m256d)>(k[f]);
}

}  // namespace

void wideexp(const double *x, int64_t n, double *out) { wide(sleef(VEXP), x, n, out); }
void widelog(const double *x, int64_t n, double *out) { wide(sleef(VLOG), x, n, out); }
void widelog10(const double *x, int64_t n, double *out) { wide(sleef(VLOG10), x, n, out); }
void widesin(const double *x, int64_t n, double *out) { wide(sleef(VSIN), x, n, out); }
void widecos(const double *x, int64_t n, double *out) { wide(sleef(VCOS), x, n, out); }
void widetan(const double *x, int64_t n, double *out) { wide(sleef(VTAN), x, n, out); }
void wideatan(const double *x, int64_t n, double *out) { wide(sleef(VATAN), x, n, out); }
void widesqrt(const double *x, int64_t n, double *out) { wide(sleef(VSQRT), x, n, out); }

}  // namespace tavo
