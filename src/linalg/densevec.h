// Four- and eight-double vectors for the kernels of the dense solvers: the
// types, loads, stores and splats, always inlined into the function that uses
// them. Functions built on them are compiled twice (TAVO_VECTOR_FORMS): for
// processors with 256-bit vector instructions and for the baseline set; or
// three times (TAVO_WIDE_FORMS), with a form for AVX-512F whose body takes
// eight-double vectors. No fused multiply-add is used in any (the library is
// compiled with -ffp-contract=off), so each element gets exactly the
// roundings of the scalar expression it replaces.
#pragma once
#include "core/vecmath.h"

// The helpers are inlined into the forms; no vector value crosses a call
// boundary, so the note on the vector-passing convention does not apply.
#pragma GCC diagnostic ignored "-Wpsabi"

#define TAVO_INLINE inline __attribute__((always_inline))

// TAVO_VECTOR_FORMS(linkage, name, (params), (args)) { body } defines
// void name(params) (static where linkage is) over one body compiled in an
// AVX2 form and a baseline form; the first call picks the form the
// processor runs, and every later call goes straight to it (nothing runs at
// the program's start).
#define TAVO_VECTOR_FORMS(linkage, name, params, args)                                   \
    static TAVO_INLINE void name##_body params;                                          \
    __attribute__((target("avx2"))) static void name##_avx2 params { name##_body args; } \
    static void name##_base params { name##_body args; }                                 \
    linkage void name params {                                                           \
        static void(*const form) params = tavo::cpu().avx2 ? name##_avx2 : name##_base;  \
        form args;                                                                       \
    }                                                                                    \
    static TAVO_INLINE void name##_body params

// TAVO_WIDE_FORMS(linkage, name, (params), (args)) { body } is the same with
// a third form for AVX-512F, the body a template on bool WIDE: true in that
// form, where it may use v8d, and false in the other two.
#define TAVO_WIDE_FORMS(linkage, name, params, args)                                                      \
    template <bool WIDE>                                                                                  \
    static TAVO_INLINE void name##_body params;                                                           \
    __attribute__((target("avx512f"))) static void name##_avx512 params { name##_body<true> args; }       \
    __attribute__((target("avx2"))) static void name##_avx2 params { name##_body<false> args; }           \
    static void name##_base params { name##_body<false> args; }                                           \
    linkage void name params {                                                                            \
        static void(*const form) params = tavo::cpu().avx512f ? name##_avx512                             \
                                          : tavo::cpu().avx2  ? name##_avx2                               \
                                                              : name##_base;                              \
        form args;                                                                                        \
    }                                                                                                     \
    template <bool WIDE>                                                                                  \
    static TAVO_INLINE void name##_body params

namespace tavo {

typedef double v8d __attribute__((vector_size(64)));
typedef double v4d __attribute__((vector_size(32)));
typedef long long v4l __attribute__((vector_size(32)));

static TAVO_INLINE v4d vload(const double *p) {
    v4d v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}
static TAVO_INLINE void vstore(double *p, v4d v) { __builtin_memcpy(p, &v, sizeof v); }
static TAVO_INLINE v4d vsplat(double x) { return v4d{x, x, x, x}; }

// A vector of either width from memory and back. (To multiply a vector by a
// scalar, write v * x: GCC 12 builds an eight-double splat element by element
// in some loops, where it broadcasts the scalar of a product.)
template <class V>
static TAVO_INLINE V vloadw(const double *p) {
    V v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}
template <class V>
static TAVO_INLINE void vstorew(double *p, V v) {
    __builtin_memcpy(p, &v, sizeof v);
}

}  // namespace tavo
