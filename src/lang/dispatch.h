// Matrix and string built-in dispatch: every function application f(a1..an)
// that the parser reduces: subscripts, user functions, INITIALs, scalar
// built-ins and built-ins with matrix or string results.
#pragma once
#include <cstdint>
#include <cstdio>

#include "core/registry.h"

namespace tavo {

// Built-in codes that the language treats apart.
constexpr int16_t BABS = -23;           // ABS of a complex value (a two-element matrix)
constexpr int16_t BKREAD = -78;         // KREAD: a matrix, or one number after a prompt, by its form
constexpr int16_t BCOLSTATFIRST = -413; // -413 .. -420: column statistics of a matrix, by their forms
constexpr int16_t BCOLSTATLAST = -420;
constexpr int16_t BINTEGRAL = -500;     // -500 .. -504: the bound-variable operators of function bodies
constexpr int16_t BEVAL = -501;
constexpr int16_t BSUM = -502;
constexpr int16_t BROOT = -503;
constexpr int16_t BPRODUCT = -504;
constexpr int16_t BTYPECODE = -505;     // TYPECODE: the type of its operand
constexpr int16_t BSUMFIRST = -505;     // the language's own codes -505 .. -500
constexpr int16_t BSUMLAST = -500;
constexpr int16_t BVCROSS = -611;       // VCROSS: also the "#" operator

// The language's own built-in rows (POINTS).
extern const builtintables langbuiltins;

// Applies the function at operand-stack position p to the operands above it;
// leaves the result at p.
void faops(int16_t p);
// Whether the built-in of a code has its worker (a code whose subsystem is
// not built yet answers "function not available--zero returned").
bool builtinavailable(int16_t code);
// What a matrix given to the scalar built-in of a code means, by its form
// row (built or not yet): nothing (the built-in takes none), one complex
// number per row of an n by 2 matrix (the complex functions), or one complex
// number (ABS of a two-element matrix).
enum class matrixmeaning { none, complexrows, complexnumber };
matrixmeaning matrixargument(int16_t code);
// The IN clause: the object becomes the current window or file name.
void inop(int16_t top, int16_t statement);

}  // namespace tavo
