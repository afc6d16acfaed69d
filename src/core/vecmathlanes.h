// The loop of the vector kernels over an array, for each instruction set's
// form (core/vecmath.cpp, vecmathwide.cpp, vecmath512.cpp). Each file calls it
// with lambdas of its own, whose types are its own, so that every
// instantiation is compiled for the instruction set of its file alone.
#pragma once
#include <cstdint>

namespace tavo {

// out[k] = f(x[k]) for k < n, L lanes at a time through load and store; the
// last one to L-1 elements are computed in a vector padded with the first of
// them, so that no lane computes a value of an argument that is not there
// (whose floating-point flags a caller could read). One value alone (every
// scalar call) goes into all lanes by splat and comes out by first, in
// registers, where a padded array in memory stalls its load.
template <int L, class Load, class Store, class Splat, class First, class F>
inline void overlanes(Load load, Store store, Splat splat, First first, F f, const double *x, int64_t n, double *out) {
    int64_t k = 0;
    for (; k + L <= n; k += L) store(out + k, f(load(x + k)));
    if (k + 1 == n) {
        out[k] = first(f(splat(x[k])));
    } else if (k < n) {
        double pad[L];
        for (int64_t j = 0; j < L; ++j) pad[j] = x[k + (k + j < n ? j : 0)];
        store(pad, f(load(pad)));
        for (int64_t j = 0; k + j < n; ++j) out[k + j] = pad[j];
    }
}

}  // namespace tavo
