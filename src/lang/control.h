// Control statements: IF, DO and FOR working on the text of the input
// streams, matrix IF-ELSE, ON and POINTS, and two helpers of the settings.
#pragma once
#include <cstdint>
#include <cstdio>

#include "core/memory.h"
#include "lang/instream.h"

namespace tavo {

void ifop(int16_t cond);
// Skips tokens to the end of the current branch and leaves the read position
// at the token that ends it: ELSE (TELSE), a THEN of no IF of its own
// (TTHEN), a closing bracket (TCLOSE), the end of the statement (TEND), or,
// when atcomma is set (a branch inside an argument list), a comma of the
// branch's own depth (TCOMMA).
int16_t scanmatch(bool atcomma = false);
void elseop();
// DO: an index below 1 runs text as statements; otherwise the object: a
// string variable's text, a string literal naming a file, or a name.do.
void doop(int16_t s, const char *text);
void forop();
// The range of a FOR header whose body's brace follows it at once (FOR J =
// a:b { ... }), handed over by the range operator in place of the matrix it
// would build, with the operand 0 standing for it: forop then steps through
// the range.
void holdforrange(const forrange &r);
int16_t onop(int16_t count, int16_t mode);
// The values of the functions fns[0..nf-1] at the rows of the matrix operand
// points, one row per point and one column per function: a new MATRIX
// temporary (the point-values hook of the workers).
int16_t pointvalues(const int16_t *fns, int nf, int16_t points);
int16_t convertc(double v);
// Opens a file; with retry 2 a failed open is retried with the last path
// component, then the whole path, in lower case.
FILE *ulfopen(const char *path, const char *mode, int retry);

}  // namespace tavo
