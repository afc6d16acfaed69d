// Vector kernels of the elementary functions: the choice among the AVX-512,
// AVX2 and SSE2 forms of SLEEF's functions, made once from the processor, and
// the library itself, loaded on the first call of a kernel: a run that
// evaluates no elementary function (or only through the C library) does
// not pay at start-up for mapping it and binding its symbols.
#include "core/vecmath.h"

#include <cpuid.h>
#include <dlfcn.h>
#include <emmintrin.h>

#include <cstdio>

#include "core/output.h"
#include "core/vecmathlanes.h"
#include "core/vecmathwide.h"

namespace tavo {

namespace {

using kernel = void (*)(const double *, int64_t, double *);

template <class F, class... Tally>
void narrow(F f, const double *x, int64_t n, double *out, Tally &&...tally) {
    overlanes<2>([](const double *p) { return _mm_loadu_pd(p); }, [](double *p, __m128d v) { _mm_storeu_pd(p, v); },
                 [](double v) { return _mm_set1_pd(v); }, [](__m128d v) { return _mm_cvtsd_f64(v); }, f,
                 x, n, out, tally...);
}

// SLEEF's kernel of function f in this form, looked up on the form's first use.
__m128d (*sleef(vecfn f))(__m128d) {
    return reinterpret_cast<__m128d (*)(__m128d)>(sleefkernel(f, 2));
}

void narrowexp(const double *x, int64_t n, double *out) {
    narrow(sleef(VEXP), x, n, out);
}
void narrowlog(const double *x, int64_t n, double *out) {
    narrow(sleef(VLOG), x, n, out);
}
void narrowlog10(const double *x, int64_t n, double *out) {
    narrow(sleef(VLOG10), x, n, out);
}
void narrowsin(const double *x, int64_t n, double *out) {
    narrow(sleef(VSIN), x, n, out);
}
void narrowcos(const double *x, int64_t n, double *out) {
    narrow(sleef(VCOS), x, n, out);
}
void narrowtan(const double *x, int64_t n, double *out) {
    narrow(sleef(VTAN), x, n, out);
}
void narrowatan(const double *x, int64_t n, double *out) {
    narrow(sleef(VATAN), x, n, out);
}
constexpr auto sqrt2 = [](__m128d v) { return _mm_sqrt_pd(v); };

void narrowsqrt(const double *x, int64_t n, double *out) { narrow(sqrt2, x, n, out); }

}  // namespace

bool narrowwithin(vecfn f, const double *x, int64_t n, double *out, double lo, double hi) {
    const __m128d l = _mm_set1_pd(lo), h = _mm_set1_pd(hi), big = _mm_set1_pd(__DBL_MAX__), sign = _mm_set1_pd(-0.0);
    __m128d in = _mm_castsi128_pd(_mm_set1_epi32(-1));
    const auto tally = [&](__m128d v, __m128d r) {
        in = _mm_and_pd(in, _mm_and_pd(_mm_and_pd(_mm_cmpge_pd(v, l), _mm_cmple_pd(v, h)),
                                       _mm_cmple_pd(_mm_andnot_pd(sign, r), big)));
    };
    if (f == VSQRT) narrow(sqrt2, x, n, out, tally);
    else narrow(sleef(f), x, n, out, tally);
    return _mm_movemask_pd(in) == 3;
}

namespace {

using withinfn = bool (*)(vecfn, const double *, int64_t, double *, double, double);

struct kernels {
    kernel exp, log, log10, sin, cos, tan, atan, sqrt;
    withinfn within;
};

// The widest form the processor runs: the eight-lane and the four-lane forms
// give the same bits, the two-lane one (without FMA) may differ from them.
kernels choose() {
    switch (vlanes()) {
        case 8: return {x8exp, x8log, x8log10, x8sin, x8cos, x8tan, x8atan, x8sqrt, x8within};
        case 4: return {wideexp, widelog, widelog10, widesin, widecos, widetan, wideatan, widesqrt, widewithin};
        default:
            return {narrowexp,  narrowlog,  narrowlog10, narrowsin,   narrowcos,
                    narrowtan,  narrowatan, narrowsqrt,  narrowwithin};
    }
}

// Chosen once, at the program's start, before any statement runs.
const kernels chosen = choose();

}  // namespace

std::array<void *, NVECFN> sleefkernels(const char *lanes, const char *isa) {
    static void *lib = nullptr;
    if (!lib && !(lib = dlopen(TAVO_VECTOR_LIBRARY, RTLD_LAZY | RTLD_LOCAL)))
        error("Cannot load the library of the elementary functions' vector kernels: %s", dlerror());
    static const char *const names[NVECFN] = {"exp", "log", "log10", "sin", "cos", "tan", "atan", "sqrt"};
    std::array<void *, NVECFN> k;
    for (int f = 0; f < NVECFN; ++f) {
        char name[64];
        std::snprintf(name, sizeof name, "Sleef_%s%s_%s%s", names[f], lanes, f == VSQRT ? "u05" : "u10", isa);
        if (!(k[size_t(f)] = dlsym(lib, name))) error("The library %s has no function %s", TAVO_VECTOR_LIBRARY, name);
    }
    return k;
}

void *sleefkernel(vecfn f, int lanes) {
    if (lanes == 8) {
        static const std::array<void *, NVECFN> k = sleefkernels("d8", "avx512f");
        return k[f];
    }
    if (lanes == 4) {
        static const std::array<void *, NVECFN> k = sleefkernels("d4", "avx2");
        return k[f];
    }
    static const std::array<void *, NVECFN> k = sleefkernels("d2", "sse2");
    return k[f];
}

void vexp(const double *x, int64_t n, double *out) { chosen.exp(x, n, out); }
void vlog(const double *x, int64_t n, double *out) { chosen.log(x, n, out); }
void vlog10(const double *x, int64_t n, double *out) { chosen.log10(x, n, out); }
void vsin(const double *x, int64_t n, double *out) { chosen.sin(x, n, out); }
void vcos(const double *x, int64_t n, double *out) { chosen.cos(x, n, out); }
void vtan(const double *x, int64_t n, double *out) { chosen.tan(x, n, out); }
void vatan(const double *x, int64_t n, double *out) { chosen.atan(x, n, out); }
void vsqrt(const double *x, int64_t n, double *out) { chosen.sqrt(x, n, out); }
bool vwithin(vecfn f, const double *x, int64_t n, double *out, double lo, double hi) {
    return chosen.within(f, x, n, out, lo, hi);
}

namespace {

// XCR0, the register state the system saves on a switch (only where CPUID
// says the system has enabled XGETBV).
uint64_t xcr0() {
    uint32_t lo, hi;
    __asm__("xgetbv" : "=a"(lo), "=d"(hi) : "c"(0));
    return uint64_t(hi) << 32 | lo;
}

cpufeatures probe() {
    cpufeatures f = {false, false, false};
    unsigned a, b, c, d;
    const unsigned maxleaf = __get_cpuid_max(0, nullptr);
    if (maxleaf < 1) return f;
    __cpuid(1, a, b, c, d);
    if (!(c & bit_OSXSAVE) || !(c & bit_AVX)) return f;
    const bool fma = c & bit_FMA;
    // XMM and YMM (bits 1, 2); besides them the mask registers and both
    // halves of the ZMM state (bits 5, 6, 7)
    const uint64_t state = xcr0();
    if ((state & 0x6) != 0x6) return f;
    const bool zmm = (state & 0xe0) == 0xe0;
    f.fma = fma;
    if (maxleaf < 7) return f;
    __cpuid_count(7, 0, a, b, c, d);
    f.avx2 = b & bit_AVX2;
    f.avx512f = zmm && (b & bit_AVX512F);
    return f;
}

}  // namespace

const cpufeatures &cpu() {
    static const cpufeatures f = probe();
    return f;
}

int vlanes() {
    const cpufeatures &c = cpu();
    return c.fma && c.avx512f ? 8 : c.fma && c.avx2 ? 4 : 2;
}

namespace {

bool narrowinside(const double *x, int64_t n, double lo, double hi) {
    const __m128d l = _mm_set1_pd(lo), h = _mm_set1_pd(hi);
    // two pairs at a time, so that the two comparisons of a pair overlap
    __m128d in = _mm_castsi128_pd(_mm_set1_epi32(-1)), in2 = in;
    int64_t k = 0;
    for (; k + 4 <= n; k += 4) {
        const __m128d a = _mm_loadu_pd(x + k), b = _mm_loadu_pd(x + k + 2);
        in = _mm_and_pd(in, _mm_and_pd(_mm_cmpge_pd(a, l), _mm_cmple_pd(a, h)));
        in2 = _mm_and_pd(in2, _mm_and_pd(_mm_cmpge_pd(b, l), _mm_cmple_pd(b, h)));
    }
    bool all = _mm_movemask_pd(_mm_and_pd(in, in2)) == 3;
    for (; k < n; ++k) all &= x[k] >= lo && x[k] <= hi;
    return all;
}

using insidefn = bool (*)(const double *, int64_t, double, double);

insidefn chooseinside() { return vlanes() == 8 ? x8inside : vlanes() == 4 ? wideinside : narrowinside; }

const insidefn choseninside = chooseinside();

}  // namespace

bool vinside(const double *x, int64_t n, double lo, double hi) { return choseninside(x, n, lo, hi); }

}  // namespace tavo
