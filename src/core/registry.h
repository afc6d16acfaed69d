// Registries: the built-in registry (code -> wrapper, by family) and the
// object-type registry (type code -> free, DELETE, TYPE, SAVE, USE). Each
// subsystem exports its rows as constexpr tables; the start-up registers them
// (session/registries.cpp) and the language dispatches through the index.
#pragma once
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/cmplx.h"
#include "core/memory.h"
#include "core/symtab.h"

namespace tavo {

// ---------------------------------------------------------------------------
// Built-ins. A row names its code, the user's name as TOKEN.FIL gives it, and
// the wrapper. The families by code:
//   scalar            -1 .. -399   a double from the argument values
//   scalar of matrix  -400 .. -441 a double from a matrix (or string matrix)
//   matrix-valued     -600 .. -899 a new temporary from symbol operands
//   string            -900 .. -911 a new string from symbol operands
//   form              -1 .. -441   a matrix-valued form of a scalar code, for
//                                  the arguments that the language gives it:
//                                  a scalar code with a form row takes a
//                                  matrix argument (its complex form), a
//                                  column statistic (-413 .. -420) of a
//                                  matrix of two or more columns gives the
//                                  column of their values, and a row whose
//                                  wrapper is null is a form not built yet
//                                  ("function not available")
//   complex           -1 .. -399,  a worker of the complex evaluator: the
//                     -651 .. -675 value at one row of complex arguments (a
//                                  scalar code reaches it through its form
//                                  row, a matrix code through its matrix row)
// The bound-variable operators -500 .. -505 are the language's own.

// A scalar wrapper: reads slot[1..7] (core/operand.h); gets its own code (for
// wrappers that serve several codes) and the result-stack position of its
// first argument (for those that read a variable number of arguments).
using scalarwrapper = double (*)(int16_t code, int16_t base);
// The value of a scalar built-in at one argument, for the element-wise loop
// of ON and POINTS: equal to the wrapper's value with that one argument, a
// function of the argument alone, which never abandons the statement and
// whose only effects are the reports of the guarded functions (TavoMathErr)
// and of the arithmetic's repair (fprepair).
using elementkernel = double (*)(double x);

// The values that a call's absent arguments take in the slots, from slot 1 on:
// a row gives {v1, v2, ..., vk} for slots 1 to k (slot 1 counts only for a
// call without arguments), and slots past its list, or of a row without one,
// take the values of the generic list (0, 0, 1, 0, 0, 1, 0). BINRAN(seed, p,
// n) with p 0.5 and n 1: {0, .5, 1}.
struct argdefaults {
    static constexpr int SLOTS = 7;
    static constexpr double generic[SLOTS] = {0, 0, 1, 0, 0, 1, 0};
    int8_t n = 0;             // slots with a value of the row's own
    double v[SLOTS] = {};     // v[k - 1]: the value of slot k
    constexpr argdefaults() = default;
    constexpr argdefaults(std::initializer_list<double> values)
        : n(values.size() <= SLOTS ? int8_t(values.size()) : throw "a row gives at most seven argument defaults") {
        int k = 0;
        for (double x : values) v[k++] = x;
    }
    // The value of slot k (1 to 7) when the call does not give it.
    constexpr double of(int k) const { return k <= n ? v[k - 1] : generic[k - 1]; }
};

// What an element block did with its points: nothing, as it does not take
// c arguments; their values; or their values, every one of them finite and
// none reported, as the block found in its own pass (the test that a caller
// would otherwise make of the values, lang/scalardispatch.cpp).
enum class blockdone : int8_t { none, values, finite };

// The values of a scalar built-in at the n points pts[i * c .. i * c + c), c
// coordinates each, into out[i], for the element loops of ON and POINTS: for
// each point the wrapper's value with those c arguments (absent ones from the
// row's defaults d), through the same workers, so the same values bit for
// bit, with only the effects that an element kernel may have and the
// warnings and errors of its workers (which a trial holds back,
// core/fptrap.h). Does nothing and answers none when it does not take c
// arguments. A block of random draws advances the one stream as its draws
// one by one would; where it answers values that the loop takes again one
// point at a time (a refusal held back, a value not finite), it leaves the
// stream where it found it, so that the loop draws the same numbers.
using elementblock = blockdone (*)(const double *pts, int64_t n, int16_t c, const argdefaults &d, double *out);

// Block loops from the workers: guardedarray, of the array form of a guarded
// function (out[k] = f(x[k]), mathfns.h), which answers true where it found
// every value finite and none reported; arrayblock, of a worker over an
// array; blockof, of a function of one to seven arguments, the points giving
// the first c of them and the row's defaults the rest (block1, block2 and
// block3 name it for one, two and three).
template <bool (*B)(const double *, int64_t, double *)>
blockdone guardedarray(const double *pts, int64_t n, int16_t c, const argdefaults &, double *out) {
    if (c != 1) return blockdone::none;
    return B(pts, n, out) ? blockdone::finite : blockdone::values;
}
template <void (*B)(const double *, int64_t, double *)>
blockdone arrayblock(const double *pts, int64_t n, int16_t c, const argdefaults &, double *out) {
    if (c != 1) return blockdone::none;
    B(pts, n, out);
    return blockdone::values;
}
template <auto F, class... A>
blockdone blockargs(double (*)(A...), const double *pts, int64_t n, int16_t c, const argdefaults &d, double *out) {
    constexpr int K = int(sizeof...(A));
    static_assert(K >= 1 && K <= argdefaults::SLOTS);
    if (c < 1 || c > K) return blockdone::none;
    return [&]<size_t... I>(std::index_sequence<I...>) {
        const double absent[K] = {d.of(int(I) + 1)...};
        for (int64_t i = 0; i < n; ++i) {
            const double *p = pts + i * c;
            out[i] = F((int(I) < c ? p[I] : absent[I])...);
        }
        return blockdone::values;
    }(std::index_sequence_for<A...>{});
}
template <auto F>
blockdone blockof(const double *pts, int64_t n, int16_t c, const argdefaults &d, double *out) {
    return blockargs<F>(F, pts, n, c, d, out);
}
template <double (*F)(double)>
blockdone block1(const double *pts, int64_t n, int16_t c, const argdefaults &d, double *out) {
    return blockof<F>(pts, n, c, d, out);
}
template <double (*F)(double, double)>
blockdone block2(const double *pts, int64_t n, int16_t c, const argdefaults &d, double *out) {
    return blockof<F>(pts, n, c, d, out);
}
template <double (*F)(double, double, double)>
blockdone block3(const double *pts, int64_t n, int16_t c, const argdefaults &d, double *out) {
    return blockof<F>(pts, n, c, d, out);
}

struct scalarrow {
    int16_t code;
    const char *name;
    scalarwrapper fn;
    argdefaults defaults = {};       // the values of absent arguments
    elementkernel kernel = nullptr;  // null: the loop calls the wrapper for each element
    elementblock block = nullptr;    // null: the loop runs the kernel, else the wrapper
};

// How a scalar-of-matrix built-in fetches its first argument.
enum class fetch : int8_t { matrix, stringmatrix, none };
// A scalar-of-matrix wrapper: the fetched record (null for fetch::none) and
// the operand-stack position of the function (its arguments follow it).
using matscalarwrapper = double (*)(void *rec, int16_t pos);
struct matscalarrow {
    int16_t code;
    const char *name;
    fetch how;
    matscalarwrapper fn;
};

// A matrix-valued wrapper: the arguments a[1..8] as symbol indices (0 when
// absent), the code and the number of arguments; returns a new temporary.
// Also the signature of a form.
using matrixwrapper = int16_t (*)(const int16_t *a, int16_t code, int16_t n);
struct matrixrow {
    int16_t code;
    const char *name;
    matrixwrapper fn;
};

// A string wrapper: as a matrix-valued one, returning a new string that the
// caller owns (null: not available).
using stringwrapper = char *(*)(const int16_t *a, int16_t code, int16_t n);
struct stringrow {
    int16_t code;
    const char *name;
    stringwrapper fn;
};

// A worker of the complex evaluator: the value at one row of the arguments,
// z, w and u the complex values of the first three, x the second read as a
// real number (a real order), code the built-in's own (for workers that
// serve several). A worker reports as the guarded functions do and abandons
// the statement on an error of its own; parts that come out infinite or NaN
// are repaired by the caller as the floating-point checks repair a scalar
// built-in (core/fpcheck.h).
using complexworker = cmplx (*)(cmplx z, cmplx w, cmplx u, double x, int16_t code);
// What a row of the call gives the worker.
enum class complexargs : int8_t {
    z,    // one complex argument
    zw,   // two, row by row
    zwu,  // three, row by row
    zx,   // a complex argument and a real number (no shape test)
};
struct complexrow {
    int16_t code;
    const char *name;
    complexargs args;
    complexworker fn;
    bool points = false;  // also the complex form of ON and POINTS over a two-column point matrix
};

// Adapters from the plain workers: cmplx f(cmplx), f(cmplx, cmplx),
// f(cmplx, cmplx, cmplx) and f(cmplx, double).
template <cmplx (*F)(cmplx)>
cmplx zworker(cmplx z, cmplx, cmplx, double, int16_t) { return F(z); }
template <cmplx (*F)(cmplx, cmplx)>
cmplx zwworker(cmplx z, cmplx w, cmplx, double, int16_t) { return F(z, w); }
template <cmplx (*F)(cmplx, cmplx, cmplx)>
cmplx zwuworker(cmplx z, cmplx w, cmplx u, double, int16_t) { return F(z, w, u); }
template <cmplx (*F)(cmplx, double)>
cmplx zxworker(cmplx z, cmplx, cmplx, double x, int16_t) { return F(z, x); }

// The tables one subsystem exports (empty spans for families it has none of).
struct builtintables {
    const char *subsystem;
    std::span<const scalarrow> scalars;
    std::span<const matscalarrow> matscalars;
    std::span<const matrixrow> matrices;
    std::span<const stringrow> strings;
    std::span<const matrixrow> forms;
    std::span<const complexrow> complexes = {};
};

// Enters a subsystem's rows into the dispatch index. A code outside its
// family's range, or one registered twice, is a fault of the program: it is
// reported and the program ends.
void registerbuiltins(const builtintables &t);
// Empties the dispatch index.
void clearbuiltins();

// The index: the wrapper of a code, or null when no subsystem has built it
// (such a code answers "function not available--zero returned").
const scalarrow *scalarrowof(int16_t code);
scalarwrapper scalarwrapperof(int16_t code);
elementkernel elementkernelof(int16_t code);
const matscalarrow *matscalarof(int16_t code);
matrixwrapper matrixwrapperof(int16_t code);
stringwrapper stringwrapperof(int16_t code);
// The form row of a scalar code (null: none), and its wrapper (null also for
// a row whose form is not built yet).
const matrixrow *formrowof(int16_t code);
matrixwrapper formof(int16_t code);
// The complex evaluator's row of a code (null: none).
const complexrow *complexrowof(int16_t code);
// The value of a complex row's worker at one row of arguments, with parts
// that came out infinite or NaN repaired and reported as fpbuiltin does.
cmplx complexvalue(const complexrow &r, cmplx z, cmplx w, cmplx u, double x);

// The matrix kernels of the language's operators, supplied by linear algebra:
// the transpose (') and the pseudo-inverse (negative matrix powers). Each
// returns a new record; null until registered.
struct operatorkernels {
    harray *(*transpose)(const harray *a);
    harray *(*pinv)(const harray *a);
};
extern operatorkernels opkernels;  // set by the start-up

// ---------------------------------------------------------------------------
// Object types: what the core does to the record of an entry of a type that a
// subsystem owns (graph records, constraint sets). Null members do nothing.

// What a USE gives a type's reader: resolve turns a name read from the file
// into the entry that will hold an object of the given type, settling a clash
// as the USE does (asking first when ask is set); the entries in keep are
// never deleted for it. Names inside a body are read with usedname
// (core/wsformat.h).
struct usecontext {
    int16_t (*resolve)(usecontext &u, const std::string &name, int16_t type, bool ask,
                       const std::vector<int16_t> *keep);
    void *state;  // the USE's own state
};

struct objtyperow {
    int16_t type;
    const char *name;
    // Frees the record and what it owns (not the entries it links to).
    void (*free)(void *rec);
    // DELETE of entry s: frees its record and unlinks it from other entries
    // (null: free). The entry's type and mark are the caller's.
    void (*remove)(int16_t s);
    // True when the record names symbol s (a variable that DELETE keeps).
    bool (*refers)(const void *rec, int16_t s);
    // TYPE: writes entry s to routed output.
    void (*typeout)(int16_t s);
    // A class listing: what follows the name of entry s on its line.
    void (*listing)(int16_t s);
    // Assignment of entry from to the new name to (an UNKNOWN entry).
    void (*assign)(int16_t to, int16_t from);
    // SAVE: writes the body of entry s (its type and name are written already);
    // null: the type is not saved on its own.
    void (*save)(FILE *f, int16_t s);
    // USE: reads a body saved for an object called name and gives it to the
    // entry that the name resolves to; returns that entry. A damaged body is
    // badwsfile() before any entry changes.
    int16_t (*use)(FILE *f, const std::string &name, usecontext &u);
};

void registerobjtypes(std::span<const objtyperow> rows);
void clearobjtypes();
// The row of a type code, or null.
const objtyperow *objtypeof(int16_t type);

}  // namespace tavo
