// TYPE and PRINT output: the text form of one workspace object (values,
// definitions, matrix layout, string matrices, class listings, files, folders).
#pragma once
#include <cstdint>
#include <string>

#include "core/memory.h"

namespace tavo {

extern double cutoffv;  // threshold of cut; set by the matrix layout from CUTOFF

// Writes object s to routed output as TYPE and PRINT show it; a pending FILE
// or DIR (filedirsw) lists the file or the file names that s names. Errors:
// "bad type in symbol table" for an entry of no printable type, "filename %s
// is illegal ls argument" for a folder that cannot be read, and those of the
// number formatter.
void typeout(int16_t s);

// STRVAL: the text that TYPE shows for s, without its final line ends and
// with quotes doubled; a new string.
char *strval(int16_t s);

// x, or 0 when its magnitude is below cutoffv.
double cut(double x);
// The width of column j of m under NFORMAT and MFORMAT; lead receives the
// column's alignment position.
int colcount(const harray *m, int64_t j, int &lead);
// The text of x in a column of the given width whose alignment position is
// lead (MFORMAT's alignment): its text under NFORMAT when that fits, else
// its shorter form with the most digits that fits (fancynshorter), else
// asterisks.
std::string mline(double x, int width, int lead);
// A field of width positions for a number that does not fit: "*", "**", or
// "***" centred (extra blank after).
void toosmall(std::string &buf, int width);
// Removes leading and trailing blanks.
void removeblanks(std::string &s);
// The name of a type code in listings ("" outside 0..16).
const char *typesname(int16_t t);

}  // namespace tavo
