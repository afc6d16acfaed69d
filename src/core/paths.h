// Paths: the program's folder, the file directory FILEDIR, and file names
// built from a name, a folder and an extension.
#pragma once

#include <cstdio>

namespace tavo {

extern char *tavopath;          // the program's folder, ending in "/"; set by the start-up
extern const char *filedirstr;  // FILEDIR's text after its leading blanks

// Keeps the text of FILEDIR after its leading blanks as the file directory.
void setfiledirstr(const char *text);
// dir + "/" + name + "." + ext, each part only where it applies; the caller
// frees the result.
char *buildfilename(const char *name, const char *dir, const char *ext);
// fopen for the readers of files: a folder is no file and is not opened
// (null with errno EISDIR), where fopen opens it and its first read fails,
// which the readers took for an empty file.
FILE *fopenfile(const char *path, const char *mode);

}  // namespace tavo
