// Four-double vectors for the kernels of the dense solvers: the type, loads,
// stores and splats, always inlined into the function that uses them.
// Functions built on them are compiled twice (TAVO_VECTOR_CLONES): for
// processors with 256-bit vector instructions and for the baseline set. No
// fused multiply-add is enabled in either, so each element gets exactly the
// roundings of the scalar expression it replaces.
#pragma once

// The helpers are inlined into the clones; no vector value crosses a call
// boundary, so the note on the vector-passing convention does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

#define TAVO_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#define TAVO_INLINE inline __attribute__((always_inline))

namespace tavo {

typedef double v4d __attribute__((vector_size(32)));
typedef long long v4l __attribute__((vector_size(32)));

static TAVO_INLINE v4d vload(const double *p) {
    v4d v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}
static TAVO_INLINE void vstore(double *p, v4d v) { __builtin_memcpy(p, &v, sizeof v); }
static TAVO_INLINE v4d vsplat(double x) { return v4d{x, x, x, x}; }

}  // namespace tavo
