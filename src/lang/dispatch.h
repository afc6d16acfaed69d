// Matrix and string built-in dispatch: every function application f(a1..an)
// that the parser reduces: subscripts, user functions, INITIALs, scalar
// built-ins and built-ins with matrix or string results.
#pragma once
#include <cstdint>
#include <cstdio>

namespace tavo {

// Applies the function at operand-stack position p to the operands above it;
// leaves the result at p.
void faops(int16_t p);
// Whether the built-in of a code has its worker (a code whose subsystem is
// not built yet answers "function not available--zero returned").
bool builtinavailable(int16_t code);
// The IN clause: the object becomes the current window or file name.
void inop(int16_t top, int16_t statement);

}  // namespace tavo
