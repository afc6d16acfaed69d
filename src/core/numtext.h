// Number text: blank stripping, the decimal reader, and the trimmed reader of
// file lines that data and token files share.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace tavo {

// Removes leading and trailing white space in place; returns s.
char *stripwhite(char *s);
// The number at the start of s (correctly rounded) and the count of
// characters used; 0 with used 0 for an exponent letter without digits.
double str2dbl(const char *s, int64_t *used);
// Converts the decimal text s[0..n) (digits, point, exponent) to the nearest
// double; overflow gives +-HUGE, and a non-zero value too small even for a
// subnormal gives 0 (reported through the flags).
double decimaltodouble(const char *s, size_t n, bool *overflow, bool *underflow);
// The next line of a file with leading blanks and trailing blanks removed (at
// most len-1 characters; a long line of numbers is cut after a separator);
// its length, -1 at end of file.
int filetrimline(char *buf, int len, FILE *f);
// The same from text in memory, from text[*pos] on; *pos moves past the line.
int texttrimline(char *buf, int len, std::string_view text, size_t *pos);
// The next line of a file whole, trimmed as filetrimline trims it (leading
// blanks, tabs and carriage returns skipped, carriage returns dropped,
// trailing blanks cut): its length, -1 at end of file. A line longer than
// max characters (max >= 1) is read to its end, but only its first max - 1
// and its last are kept, and the length returned is max + 1, so that the
// caller can refuse it and still see how it ends (a continuation).
int64_t filetrimwholeline(std::string &line, FILE *f, size_t max);

}  // namespace tavo
