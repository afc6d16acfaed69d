// Operand access and argument checking: testing and reading operands given as
// symbol indices, and checking a built-in's arguments against its descriptor.
#pragma once
#include <cstdint>

#include "core/memory.h"

namespace tavo {

extern double slot[8];   // slots 1..7 of the scalar built-in call in hand; filled by builtineval
extern int16_t numargs;  // number of actual arguments of that call; set by its caller

// Argument kinds of a built-in's descriptor (negative in the descriptor: optional).
enum : int8_t {
    KSCALAR = 4, KFUNCTION = 5, KMATRIX = 6, KSTRING = 9, KWINDOW = 11, KCURVE = 12, KTITLE = 13, KCONSET = 14,
    KSTRINGMATRIX = 16, KANY = 20, KSCALARORMATRIX = 22, KSCALARUNKNOWNFORMAL = 24, KFUNCTIONORMATRIX = 25,
    KCONSETORMATRIX = 26, KMATRIXORSTRINGMATRIX = 27, KSTRINGORSTRINGMATRIX = 28,
};

// The name of operand s in messages: its own, or "a computed value" for a
// temporary (whose name is blank) and for a value on the result stack.
const char *operandname(int16_t s);
// 1 when the entry can serve as a scalar (CONSTANT, SCALAR, FUNCTION, INITIAL).
int scalarck(int16_t s);
// The value of a scalar-like entry, or element (1, 1) of a MATRIX; anything
// else (an empty matrix included) is the error "%s is not a scalar type as
// expected" (a temporary named "a computed value").
double getscalar(int16_t s);
// The matrix record of a MATRIX entry, or of a new 1-by-1 temporary made for a
// scalar-like entry (its index goes to *tmp, else 0; the caller releases it).
harray *getmatrix(int16_t s, int16_t *tmp);
// The value of a scalar-like entry or a computed scalar (s < 0); an
// undefined one, or a named entry that is no scalar, is the error "scalar %s
// has not yet been defined"; a temporary that is no scalar "a computed value
// is not a scalar type as expected".
double svalue(int16_t operand);
// Refuses a FUNCTION or INITIAL entry used as a value before its first
// evaluation (its value is still UNDEFINED) with "scalar %s has not yet been
// defined"; any other operand passes.
void evaluatedck(int16_t s);
// The record of a MATRIX entry ("%s is not a matrix" otherwise).
harray *mvalue(int16_t s);
// True when operand s is given and is the scalar 0: the stand-in of a built-in
// for an optional matrix argument left out before a later one.
bool zeroscalar(int16_t s);
// The record of a MATRIX or STRINGMATRIX: both start with 32-bit rows and cols.
void *smvalue(int16_t s);
// Checks the arguments at polstack[pos+1 ..] (their number is *nargs) against
// the descriptor of the built-in at polstack[pos].
void argtypecheck(int16_t pos);
// The first part of it, their number only: "function %s takes %hd
// arguments; %hd are mandatory" (for a call in a function body, whose
// arguments have no types yet).
void argcountcheck(int16_t pos);

}  // namespace tavo
