// Vector kernels of the elementary functions: the choice between the AVX2 and
// the SSE2 forms of SLEEF's functions, made once from the processor.
#include "core/vecmath.h"

#include <emmintrin.h>
#include <sleef.h>

#include "core/vecmathwide.h"

namespace tavo {

namespace {

using kernel = void (*)(const double *, int64_t, double *);

// f over two lanes at a time; a last odd element is computed in a padded pair.
template <class F>
void narrow(F f, const double *x, int64_t n, double *out) {
    int64_t k = 0;
    for (; k + 2 <= n; k += 2) _mm_storeu_pd(out + k, f(_mm_loadu_pd(x + k)));
    if (k < n) {
        double pad[2] = {x[k], x[k]};
        _mm_storeu_pd(pad, f(_mm_loadu_pd(pad)));
        out[k] = pad[0];
    }
}

void narrowexp(const double *x, int64_t n, double *out) {
    narrow([](__m128d v) { return Sleef_expd2_u10sse2(v); }, x, n, out);
}
void narrowlog(const double *x, int64_t n, double *out) {
    narrow([](__m128d v) { return Sleef_logd2_u10sse2(v); }, x, n, out);
}
void narrowlog10(const double *x, int64_t n, double *out) {
    narrow([](__m128d v) { return Sleef_log10d2_u10sse2(v); }, x, n, out);
}
void narrowsin(const double *x, int64_t n, double *out) {
    narrow([](__m128d v) { return Sleef_sind2_u10sse2(v); }, x, n, out);
}
void narrowcos(const double *x, int64_t n, double *out) {
    narrow([](__m128d v) { return Sleef_cosd2_u10sse2(v); }, x, n, out);
}
void narrowtan(const double *x, int64_t n, double *out) {
    narrow([](__m128d v) { return Sleef_tand2_u10sse2(v); }, x, n, out);
}
void narrowatan(const double *x, int64_t n, double *out) {
    narrow([](__m128d v) { return Sleef_atand2_u10sse2(v); }, x, n, out);
}
void narrowsqrt(const double *x, int64_t n, double *out) {
    narrow([](__m128d v) { return Sleef_sqrtd2_u05sse2(v); }, x, n, out);
}

struct kernels {
    kernel exp, log, log10, sin, cos, tan, atan, sqrt;
    bool wide;
};

kernels choose() {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma"))
        return {wideexp, widelog, widelog10, widesin, widecos, widetan, wideatan, widesqrt, true};
    return {narrowexp, narrowlog, narrowlog10, narrowsin, narrowcos, narrowtan, narrowatan, narrowsqrt, false};
}

// Chosen once, at the program's start, before any statement runs.
const kernels chosen = choose();

}  // namespace

void vexp(const double *x, int64_t n, double *out) { chosen.exp(x, n, out); }
void vlog(const double *x, int64_t n, double *out) { chosen.log(x, n, out); }
void vlog10(const double *x, int64_t n, double *out) { chosen.log10(x, n, out); }
void vsin(const double *x, int64_t n, double *out) { chosen.sin(x, n, out); }
void vcos(const double *x, int64_t n, double *out) { chosen.cos(x, n, out); }
void vtan(const double *x, int64_t n, double *out) { chosen.tan(x, n, out); }
void vatan(const double *x, int64_t n, double *out) { chosen.atan(x, n, out); }
void vsqrt(const double *x, int64_t n, double *out) { chosen.sqrt(x, n, out); }
bool vecwide() { return chosen.wide; }

}  // namespace tavo
