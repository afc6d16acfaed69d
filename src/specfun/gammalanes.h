// The lanes' loop of gamma over an array (specfun/gamma.h), for each
// instruction set's form: gamma.cpp (two lanes), gammawide.cpp (four) and
// gamma512.cpp (eight) instantiate it with their own vector operations. Its
// functions have internal linkage and it includes no header with inline
// functions, so that each form is compiled for its file's instruction set
// alone. The forms run the same operations in the same order without fused
// multiply-adds (the library is compiled with -ffp-contract=off), so they
// give the same values as each other apart from the kernels of log and exp.
#pragma once
#include <cstdint>
#include <type_traits>

#include "core/vecmathlanes.h"

namespace tavo {

// What the forms need of gamma.cpp: the Chebyshev series of gamma(1 + y) and
// of Stirling's correction (1-based, with their term counts), the overflow
// limit, ln sqrt(2 pi), and the scalar routine of the other arguments.
struct gammaseries {
    const double *gcs;
    int ngcs;
    const double *algmcs;
    int nalgm;
    double xmax;
    double lnsqrt2pi;
    double (*slow)(double);
};

// The eight-lane form (AVX-512F: gamma512.cpp) and the four-lane form (AVX2:
// gammawide.cpp): call them only where the processor has the set.
void gammax8(const gammaseries &c, const double *x, int64_t n, double *out);
void gammax4(const gammaseries &c, const double *x, int64_t n, double *out);

namespace {

template <int L>
using gammavec = typename vectorof<L>::type;

// Clenshaw's sums of G vectors of arguments side by side (t is twice the
// series' argument): the same operations as the scalar csevl.
template <int L, int G>
inline void gammaclenshaw(const gammavec<L> (&t)[G], const double *cs, int nt, gammavec<L> (&sum)[G]) {
    using V = gammavec<L>;
    V b0[G], b1[G], b2[G];
    for (int g = 0; g < G; ++g) b0[g] = b1[g] = b2[g] = V{};
    for (int k = nt; k >= 1; --k) {
        const double c = cs[k];
        for (int g = 0; g < G; ++g) {
            b2[g] = b1[g];
            b1[g] = b0[g];
            b0[g] = t[g] * b1[g] - b2[g] + c;
        }
    }
    for (int g = 0; g < G; ++g) sum[g] = 0.5 * (b0[g] - b2[g]);
}

// gamma of G vectors of arguments in (0, 10] (padding: 1): the series of
// gamma(1 + y), y the fractional part, then the recurrence, one step down
// below 1 or up to 9 steps up to x.
template <int L, int G, class Ops>
inline void gammalow(const gammaseries &c, const gammavec<L> (&x)[G], gammavec<L> (&r)[G]) {
    using V = gammavec<L>;
    const V one = V{} + 1.0;
    V whole[G], y[G], t[G];
    for (int g = 0; g < G; ++g) {
        // the whole part of x (rounded by 2^52, then down)
        const V w = (x[g] + 0x1p52) - 0x1p52;
        whole[g] = w > x[g] ? w - 1.0 : w;
        y[g] = x[g] - whole[g];
        t[g] = 2 * (2 * y[g] - 1);
    }
    gammaclenshaw<L, G>(t, c.gcs, c.ngcs, r);
    // gamma(1 + y), one step down for x below 1, then the factors y + i
    // while i < the whole part (a factor 1 leaves a value as it is)
    for (int g = 0; g < G; ++g) r[g] = (r[g] + 0.9375) / (x[g] < one ? x[g] : one);
    for (double i = 1;; i += 1) {
        uint32_t more = 0;
        for (int g = 0; g < G; ++g) {
            const auto up = (V{} + i) < whole[g];
            r[g] *= up ? y[g] + i : one;
            more |= Ops::bits(up);
        }
        if (!more) break;
    }
}

// gamma of G vectors of arguments in (10, xmax] (padding: 11): exp of
// Stirling's formula with the correction series.
template <int L, int G, class Ops>
inline void gammahigh(const gammaseries &c, const gammavec<L> (&y)[G], gammavec<L> (&r)[G]) {
    using V = gammavec<L>;
    V e[G], t[G], corr[G];
    for (int g = 0; g < G; ++g) {
        e[g] = Ops::log(y[g]);
        const V u = 2 * (10 / y[g]) * (10 / y[g]) - 1;
        t[g] = u + u;
    }
    gammaclenshaw<L, G>(t, c.algmcs, c.nalgm, corr);
    for (int g = 0; g < G; ++g) r[g] = Ops::exp((y[g] - 0.5) * e[g] - y[g] + c.lnsqrt2pi + corr[g] / y[g]);
}

// F over the n arguments of a range gathered in x (room for a vector more),
// four vectors at a time, then one at a time; the last vector padded.
template <int L, class F>
inline void gammarange(double *x, int64_t n, double pad, double *r, F f) {
    using V = gammavec<L>;
    constexpr int G = 4;
    for (int64_t k = n; k % L; ++k) x[k] = pad;
    int64_t k = 0;
    for (; k + G * L <= n; k += G * L) {
        V v[G], w[G];
        __builtin_memcpy(v, x + k, sizeof v);
        f(v, w);
        __builtin_memcpy(r + k, w, sizeof w);
    }
    for (; k < n; k += L) {
        V v[1], w[1];
        __builtin_memcpy(v, x + k, sizeof v);
        f(v, w);
        __builtin_memcpy(r + k, w, sizeof w);
    }
}

// out[k] = gamma(x[k]) for k < n, over up to CAP elements at a time: each
// vector's arguments in (0, 10] and in (10, xmax] packed into two lists
// (Ops::compress), each list's values in vectors, put back in place
// (Ops::expand); every other argument to the scalar routine, in element
// order. One value alone goes into a vector of its copies.
template <int L, class Ops>
inline void gammalanes(const gammaseries &c, const double *x, int64_t n, double *out) {
    using V = gammavec<L>;
    const V zero = V{}, ten = V{} + 10.0, xmax = V{} + c.xmax;
    if (n == 1) {
        const double x0 = x[0];
        V v[1] = {V{} + x0}, r[1];
        if (x0 > 0 && x0 <= 10) gammalow<L, 1, Ops>(c, v, r);
        else if (x0 > 10 && x0 <= c.xmax) gammahigh<L, 1, Ops>(c, v, r);
        else r[0][0] = c.slow(x0);
        out[0] = r[0][0];
        return;
    }
    constexpr int64_t CAP = 512;
    double xl[CAP + 2 * L], xh[CAP + 2 * L], rl[CAP + 2 * L], rh[CAP + 2 * L];
    uint32_t ml[CAP / L], mh[CAP / L];
    for (int64_t k0 = 0; k0 < n; k0 += CAP) {
        const int64_t m = n - k0 < CAP ? n - k0 : CAP;
        const double *xk = x + k0;
        double *o = out + k0;
        int64_t nl = 0, nh = 0;
        uint32_t others = 0;
        for (int64_t k = 0, j = 0; k < m; k += L, ++j) {
            V v;
            uint32_t valid = (1u << L) - 1;
            if (k + L <= m) __builtin_memcpy(&v, xk + k, sizeof v);
            else {
                v = V{} + 1.0;
                for (int i = 0; k + i < m; ++i) v[i] = xk[k + i];
                valid = (1u << (m - k)) - 1;
            }
            const uint32_t lo = Ops::bits((v > zero) & (v <= ten)) & valid;
            const uint32_t hi = Ops::bits((v > ten) & (v <= xmax)) & valid;
            const V pl = Ops::compress(v, lo), ph = Ops::compress(v, hi);
            __builtin_memcpy(xl + nl, &pl, sizeof pl);
            __builtin_memcpy(xh + nh, &ph, sizeof ph);
            nl += __builtin_popcount(lo);
            nh += __builtin_popcount(hi);
            ml[j] = lo;
            mh[j] = hi;
            others |= valid & ~(lo | hi);
        }
        gammarange<L>(xl, nl, 1.0, rl, [&](auto &v, auto &w) { gammalow<L, std::extent_v<std::remove_reference_t<decltype(v)>>, Ops>(c, v, w); });
        gammarange<L>(xh, nh, 11.0, rh, [&](auto &v, auto &w) { gammahigh<L, std::extent_v<std::remove_reference_t<decltype(v)>>, Ops>(c, v, w); });
        for (int64_t k = 0; k < L; ++k) rl[(nl + L - 1) / L * L + k] = rh[(nh + L - 1) / L * L + k] = 0.0;
        int64_t pl = 0, ph = 0;
        for (int64_t k = 0, j = 0; k < m; k += L, ++j) {
            V a, b;
            __builtin_memcpy(&a, rl + pl, sizeof a);
            __builtin_memcpy(&b, rh + ph, sizeof b);
            const V r = Ops::expand(a, ml[j]) + Ops::expand(b, mh[j]);
            if (k + L <= m) __builtin_memcpy(o + k, &r, sizeof r);
            else
                for (int i = 0; k + i < m; ++i) o[k + i] = r[i];
            pl += __builtin_popcount(ml[j]);
            ph += __builtin_popcount(mh[j]);
        }
        if (others)
            for (int64_t i = 0; i < m; ++i)
                if (!(xk[i] > 0 && xk[i] <= c.xmax)) o[i] = c.slow(xk[i]);
    }
}

}  // namespace

}  // namespace tavo
