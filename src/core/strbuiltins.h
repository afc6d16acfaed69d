// String built-ins: the binary string operators and the string-valued
// built-in functions.
#pragma once
#include <cstdint>
#include <cstddef>

namespace tavo {

size_t strlenTAVO(const char *s);
int stringck(int16_t s);
// Applies a string operator; pushes the result's index on the operand stack.
void strops(int16_t op, int16_t a, int16_t b);

// String-valued built-ins: each returns a new string owned by the caller.
char *strdate();
char *strtime();
char *substring(int16_t s, int16_t m);
char *ascii(int16_t s);
char *ourstrrev(int16_t s);
char *strdblank(int16_t s);
char *ourrename(int16_t a, int16_t b);
// RUN and SRUN: nothing is run; an empty matrix or string matrix temporary.
int16_t ourrun(int16_t s);
int16_t oursrun(int16_t s);

}  // namespace tavo
