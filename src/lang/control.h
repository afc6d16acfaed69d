// Control statements: IF, DO and FOR working on the text of the input
// streams, matrix IF-ELSE, ON and POINTS, and two helpers of the settings.
#pragma once
#include <cstdint>
#include <cstdio>

#include "core/memory.h"

namespace tavo {

void ifop(int16_t cond);
int16_t scanmatch();
void elseop();
// DO: an index below 1 runs text as statements; otherwise the object: a
// string variable's text, a string literal naming a file, or a name.do.
void doop(int16_t s, const char *text);
void forop();
void copycol(const harray *src, harray *dst, int32_t scol, int32_t dcol);
int16_t onop(int16_t count, int16_t mode);
int16_t convertc(double v);
double minmax(double sign, const harray *m);
// Opens a file; with retry 2 a failed open is retried with the last path
// component, then the whole path, in lower case.
FILE *ulfopen(const char *path, const char *mode, int retry);

}  // namespace tavo
