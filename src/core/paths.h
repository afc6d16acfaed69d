// Paths: the program's folder, the file directory FILEDIR, and file names
// built from a name, a folder and an extension.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace tavo {

extern char *tavopath;          // the program's folder, ending in "/"; set by the start-up
extern const char *filedirstr;  // FILEDIR's text after its leading blanks

// Keeps the text of FILEDIR after its leading blanks as the file directory.
void setfiledirstr(const char *text);
// dir + "/" + name + "." + ext, each part only where it applies; the caller
// frees the result.
char *buildfilename(const char *name, const char *dir, const char *ext);
// The file name an operand gives (an IN clause, USE's operand): a string's
// text, or a name. An expression (IN A + B, IN M(1), whose temporary's name
// is a blank) or an empty string names no file: the error "WHO needs a name
// or a string" (it wrote " .SAV" and the hidden ".SAV").
std::string operandfilename(int16_t s, const char *who);
// fopen for the readers of files: a folder is no file and is not opened
// (null with errno EISDIR), where fopen opens it and its first read fails,
// which the readers took for an empty file. An open that a signal
// interrupts (a pipe waiting for a writer) acts on the signal (tavopoll) and
// is tried again: it was reported as a file that cannot be opened.
FILE *fopenfile(const char *path, const char *mode);

}  // namespace tavo
