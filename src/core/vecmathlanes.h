// The loop of the vector kernels over an array, for each instruction set's
// form (core/vecmath.cpp, vectrigwide.cpp, vectrig512.cpp), and the lookup of
// each form's kernels in the vector library. Each file calls the loop with
// lambdas of its own, whose types are its own, so that every instantiation
// is compiled for the instruction set of its file alone.
#pragma once
#include <array>
#include <cstdint>

#include "core/vecmath.h"

namespace tavo {

// SLEEF's kernels of one form, by the parts of their names: ("d8", "avx512f")
// gives Sleef_expd8_u10avx512f and the rest, within 1.0 ulp, and the
// correctly rounded Sleef_sqrtd8_u05avx512f. The library is loaded on the
// first call rather than at the program's start; a missing library or
// function abandons the statement with a message (core/vecmath.cpp).
std::array<void *, NVECFN> sleefkernels(const char *lanes, const char *isa);

// SLEEF's kernel of f in the form of 8 (AVX-512F), 4 (AVX2) or 2 (SSE2)
// lanes, from a table looked up on the form's first use: for code compiled
// for that form's instruction set, which casts it to its vector type.
void *sleefkernel(vecfn f, int lanes);

// W doubles as one vector of the compiler's, for the vector loops of every
// width (the attribute applies to a typedef of a fixed size, so the size
// cannot depend on W inside a template).
template <int W>
struct vectorof;
template <>
struct vectorof<2> {
    typedef double type __attribute__((vector_size(16)));
};
template <>
struct vectorof<4> {
    typedef double type __attribute__((vector_size(32)));
};
template <>
struct vectorof<8> {
    typedef double type __attribute__((vector_size(64)));
};

// out[k] = f(x[k]) for k < n, L lanes at a time through load and store; the
// last one to L-1 elements are computed in a vector padded with the first of
// them, so that no lane computes a value of an argument that is not there
// (whose floating-point flags a caller could read). One value alone (every
// scalar call) goes into all lanes by splat and comes out by first, in
// registers, where a padded array in memory stalls its load. Each vector of
// arguments and its vector of values go to tally(v, f(v)) besides, in
// registers (a padded lane repeats an element that is there).
template <int L, class Load, class Store, class Splat, class First, class F, class Tally>
inline void overlanes(Load load, Store store, Splat splat, First first, F f, const double *x, int64_t n, double *out,
                      Tally &&tally) {
    int64_t k = 0;
    for (; k + L <= n; k += L) {
        const auto v = load(x + k);
        const auto r = f(v);
        store(out + k, r);
        tally(v, r);
    }
    if (k + 1 == n) {
        const auto v = splat(x[k]);
        const auto r = f(v);
        out[k] = first(r);
        tally(v, r);
    } else if (k < n) {
        double pad[L];
        for (int64_t j = 0; j < L; ++j) pad[j] = x[k + (k + j < n ? j : 0)];
        const auto v = load(pad);
        const auto r = f(v);
        tally(v, r);
        store(pad, r);
        for (int64_t j = 0; k + j < n; ++j) out[k + j] = pad[j];
    }
}
template <int L, class Load, class Store, class Splat, class First, class F>
inline void overlanes(Load load, Store store, Splat splat, First first, F f, const double *x, int64_t n, double *out) {
    overlanes<L>(load, store, splat, first, f, x, n, out, [](auto, auto) {});
}

// A kernel k with the test that its fast path makes of a vector: where
// plain(v) holds, every argument in v lies in [lo, hi] and every value is
// finite. vwithin's pass over an array whose range holds [lo, hi] then tests
// nothing more of such a vector, and the compiler shares plain's comparisons
// with the kernel's own: on a kernel that keeps the processor's arithmetic
// busy, the pass costs no more than the kernel alone.
template <class K, class P>
struct plainkernel {
    K k;
    P plain;
    double lo, hi;
    [[gnu::always_inline]] auto operator()(auto v) const { return k(v); }
};
template <class K>
concept hasplain = requires(const K &k) {
    k.plain;
    k.lo;
    k.hi;
};

// pass(tally) for vwithin's pass of the kernel f: with test as the tally,
// or, where f's own test holds the range [lo, hi], with a tally that tests
// only the vectors that f's test leaves.
template <class F, class Pass, class Test>
[[gnu::always_inline]] inline void testedpass(const F &f, double lo, double hi, Pass pass, Test test) {
    if constexpr (hasplain<F>)
        if (lo <= f.lo && f.hi <= hi) {
            pass([&](auto v, auto r) {
                if (!f.plain(v)) test(v, r);
            });
            return;
        }
    pass(test);
}

// g(k) for the kernel k of f among a form's eight kernels ks, given in the
// order of vecfn: each form's kernels are lambdas of types of their own, so
// that the pass over an array is compiled once for each.
template <class G, class... K>
bool withkernel(vecfn f, G g, const K &...ks) {
    static_assert(sizeof...(K) == NVECFN);
    int i = 0;
    bool r = false;
    (void)((i++ == f && (r = g(ks), true)) || ...);
    return r;
}

}  // namespace tavo
