// Registries: the dispatch index of the built-ins, filled from the subsystems'
// tables at start-up, and the index of the object types.
#include "core/registry.h"

#include <array>
#include <cstdlib>

#include "core/fpcheck.h"
#include "core/output.h"

namespace tavo {

// Direct-mapped tables turn a built-in's code or an object type's code into its row or wrapper.
// The register functions fill them from the subsystems' tables and end the program on a code that
// is out of range or already taken. The lookup functions then answer by plain array indexing, with
// null for an empty slot or a code outside the table. The tables are shared by the whole program,
// so registration has to come before any dispatch.
operatorkernels opkernels = {};  // set by the start-up from linear algebra

namespace {

std::array<const scalarrow *, 400> scalarindex{};     // by -code, -1 .. -399
std::array<const matscalarrow *, 42> matscalarindex{}; // by -code-400, -400 .. -441
std::array<matrixwrapper, 300> matrixindex{};         // by -code-600, -600 .. -899
std::array<stringwrapper, 12> stringindex{};          // by -code-900, -900 .. -911
// Holds rows, not wrappers, so that a row with a null wrapper stays distinct from a code without a
// row.
std::array<const matrixrow *, 442> formindex{};       // by -code, -1 .. -441
std::array<const complexrow *, 676> complexindex{};   // by -code, -1 .. -399 and -651 .. -675
std::array<const objtyperow *, 32> objtypeindex{};    // by type code

// A registration that the tables do not allow ends the program: it is a
// fault of the build, never of the user.
[[noreturn]] void badrow(const char *subsystem, const char *name, int code, const char *why) {
    std::fprintf(stderr, "TAVO: built-in %s (%d) of %s %s\n", name, code, subsystem, why);
    std::abort();
}

template <class T, size_t N>
void enter(std::array<T, N> &index, int first, const char *subsystem, const char *name, int code, T value) {
    // Codes run downwards from first: with first -400, code -413 lands in slot 13, and code -399
    // gives -1 and is refused.
    int k = first - code;
    if (k < 0 || k >= int(N)) badrow(subsystem, name, code, "lies outside its family's codes");
    if (index[size_t(k)]) badrow(subsystem, name, code, "is registered twice");
    index[size_t(k)] = value;
}

template <class T, size_t N>
T lookup(const std::array<T, N> &index, int first, int code) {
    int k = first - code;
    return k >= 0 && k < int(N) ? index[size_t(k)] : nullptr;
}

}  // namespace

// Scalar, scalar-of-matrix, form and complex entries keep the address of the row itself, so those
// tables must outlive the index.
void registerbuiltins(const builtintables &t) {
    for (const scalarrow &r : t.scalars) enter(scalarindex, 0, t.subsystem, r.name, r.code, &r);
    for (const matscalarrow &r : t.matscalars) enter(matscalarindex, -400, t.subsystem, r.name, r.code, &r);
    for (const matrixrow &r : t.matrices) enter(matrixindex, -600, t.subsystem, r.name, r.code, r.fn);
    for (const stringrow &r : t.strings) enter(stringindex, -900, t.subsystem, r.name, r.code, r.fn);
    for (const matrixrow &r : t.forms) enter(formindex, 0, t.subsystem, r.name, r.code, &r);
    for (const complexrow &r : t.complexes) {
        // The index spans the gap between the two complex ranges, so enter alone would accept -500
        // as slot 500.
        if (r.code >= 0 || (r.code < -399 && r.code > -651)) badrow(t.subsystem, r.name, r.code, "lies outside the complex codes");
        enter(complexindex, 0, t.subsystem, r.name, r.code, &r);
    }
}

// Needed before the same tables are registered again, since an occupied slot ends the program.
// Object types and opkernels keep their contents.
void clearbuiltins() {
    scalarindex.fill(nullptr);
    matscalarindex.fill(nullptr);
    matrixindex.fill(nullptr);
    stringindex.fill(nullptr);
    formindex.fill(nullptr);
    complexindex.fill(nullptr);
}

const scalarrow *scalarrowof(int16_t code) { return lookup(scalarindex, 0, code); }
scalarwrapper scalarwrapperof(int16_t code) {
    const scalarrow *r = scalarrowof(code);
    return r ? r->fn : nullptr;
}
// Null has two meanings here: no such row, or a row without a kernel, whose wrapper still works.
elementkernel elementkernelof(int16_t code) {
    const scalarrow *r = scalarrowof(code);
    return r ? r->kernel : nullptr;
}
const matscalarrow *matscalarof(int16_t code) { return lookup(matscalarindex, -400, code); }
matrixwrapper matrixwrapperof(int16_t code) { return lookup(matrixindex, -600, code); }
stringwrapper stringwrapperof(int16_t code) { return lookup(stringindex, -900, code); }
const matrixrow *formrowof(int16_t code) { return lookup(formindex, 0, code); }
matrixwrapper formof(int16_t code) {
    const matrixrow *r = formrowof(code);
    return r ? r->fn : nullptr;
}

const complexrow *complexrowof(int16_t code) { return lookup(complexindex, 0, code); }

cmplx complexvalue(const complexrow &r, cmplx z, cmplx w, cmplx u, double x) {
    fpbegin();
    cmplx v = r.fn(z, w, u, x, r.code);
    // One bad part sends both through fpbuiltin; a finite value skips the repair.
    if (__builtin_expect(!std::isfinite(v.re) || !std::isfinite(v.im), 0)) {
        v.re = fpbuiltin(v.re);
        v.im = fpbuiltin(v.im);
    }
    return v;
}

// Type codes index directly, so 1 to 31 are valid and slot 0 stays empty.
void registerobjtypes(std::span<const objtyperow> rows) {
    for (const objtyperow &r : rows) {
        if (r.type <= 0 || r.type >= int16_t(objtypeindex.size())) badrow("object types", r.name, r.type, "has a bad type code");
        if (objtypeindex[size_t(r.type)]) badrow("object types", r.name, r.type, "is registered twice");
        objtypeindex[size_t(r.type)] = &r;
    }
}

void clearobjtypes() { objtypeindex.fill(nullptr); }

const objtyperow *objtypeof(int16_t type) {
    return type > 0 && type < int16_t(objtypeindex.size()) ? objtypeindex[size_t(type)] : nullptr;
}

}  // namespace tavo
