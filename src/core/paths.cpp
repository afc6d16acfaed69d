// Paths: the program's folder, FILEDIR, file names; and the pending clauses
// that every kind of statement reads.
#include "core/paths.h"

#include <sys/stat.h>

#include <cerrno>

#include <cstring>
#include <string>

#include "core/exitsig.h"
#include "core/memory.h"
#include "core/output.h"
#include "core/pending.h"
#include "core/symtab.h"

namespace tavo {

char *tavopath = nullptr;     // set once by the start-up
const char *filedirstr = "";  // set from FILEDIR by start-up, assignment and USE
int16_t filedirsw = 0;        // set by FILE and DIR, cleared by the statements that use it and by the recovery
int16_t winidx = 0;           // set by IN clauses, reset before each statement

static std::string filedirbuf;  // owns the text filedirstr points to

void setfiledirstr(const char *text) {
    while (*text == ' ') ++text;
    filedirbuf = text;
    filedirstr = filedirbuf.c_str();
}

char *buildfilename(const char *name, const char *dir, const char *ext) {
    std::string r;
    bool usedir = dir && *dir && name[0] != '/' && name[0] != '.';
    if (usedir) {
        r = dir;
        if (r.back() != '/') r += '/';
    }
    r += name;
    // a "." anywhere in the name (beyond a leading ./ or ../) means it has an extension
    const char *rest = name;
    while (rest[0] == '.' && (rest[1] == '/' || (rest[1] == '.' && rest[2] == '/'))) rest += rest[1] == '/' ? 2 : 3;
    if (ext && !std::strchr(rest, '.')) {
        r += '.';
        r += ext;
    }
    return newcopystr(r.c_str());
}

std::string operandfilename(int16_t s, const char *who) {
    if (s > 0 && (symtab[s].type == STRING || symtab[s].type == TEMPSTRING)) {
        const char *t = static_cast<const char *>(symtab[s].val.ptr);
        if (!t || !*t) error("%s needs a name or a string: \"\" names no file", who);
        return t;
    }
    if (s <= 0 || istemp(s)) error("%s needs a name or a string, not an expression", who);
    return symtab[s].name;
}

FILE *fopenfile(const char *path, const char *mode) {
    FILE *f;
    while (!(f = std::fopen(path, mode)) && errno == EINTR) tavopollflags();
    struct stat st;
    if (f && ::fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(f);
        errno = EISDIR;
        return nullptr;
    }
    return f;
}

}  // namespace tavo
