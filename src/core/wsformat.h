// Workspace-file items: big-endian integers and doubles, text items, matrix
// and string-matrix items, read with every count and length checked.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/memory.h"
#include "core/strarray.h"

namespace tavo {

// Largest element count accepted from a file for one matrix item.
constexpr int64_t WSMAXELEMENTS = XALLOCMAX - 1;

void putbytes(FILE *f, const unsigned char *b, size_t n);
void put16(FILE *f, int16_t v);
void put32(FILE *f, int32_t v);
void putdouble(FILE *f, double v);
void savename(FILE *f, const char *text);   // null: length 0
void saveharray(FILE *f, const harray *m);  // null: absent
void StringArraySave(FILE *f, StringArray *a);

// A number read from a file that is not finite (a NaN, an infinity: the file
// was written by another program, or damaged) is taken by the rule of the
// built-ins' results, an infinity as the largest double with its sign, a NaN
// as 0, and counted in wsnonfinite, which USE clears before each record and
// reports after it under the object's name. Bad data in one object should
// not cost the rest of the file, so it is repaired, not refused.
extern int64_t wsnonfinite;  // counted by wsvalue, cleared and read by USE
double wsvalue(double v);

// Readers: a truncated or inconsistent file is the error
// "USE: bad or truncated workspace file". Numbers come through wsvalue.
[[noreturn]] void badwsfile();
void getbytes(FILE *f, unsigned char *b, size_t n);
int16_t get16(FILE *f);
int32_t get32(FILE *f);
double getdouble(FILE *f);
// Returns 0 at a clean end of file (no byte left), else reads an int16.
bool tryget16(FILE *f, int16_t *v);
char *usename(FILE *f);  // new string, or null for length 0
harray *useharray(FILE *f);
StringArray *StringArrayUse(FILE *f);
// A name item that the symbol table can hold as a named object: not empty,
// not a deleted or temporary entry's mark, printable, not too long.
std::string usedname(FILE *f);
// A matrix item that must be present.
harray *requiredharray(FILE *f);

}  // namespace tavo
