// Errors, warnings and output routing: the router (capture, PRINT listing,
// terminal plus log), terminal-only output, and the error and warning family.
#include "core/output.h"

#include <cstdlib>
#include <vector>

#include "core/exitsig.h"
#include "core/fptrap.h"
#include "core/memory.h"
#include "core/symtab.h"

namespace tavo {

int16_t strtypesw = 0;          // set by strval while it captures; cleared by error
std::string *strvalbuf = nullptr;  // capture target of strval
char *outfilename = nullptr;    // set by PRINT while its listing is open
FILE *printfile = nullptr;      // the listing of PRINT
FILE *logfile = nullptr;        // set by the start-up, closed by the shutdown
bool environment = false;       // set by the command loop once it catches abandons

std::string vformat(const char *fmt, va_list args) {
    va_list copy;
    va_copy(copy, args);
    char small[512];
    int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0) return std::string();
    if (size_t(n) < sizeof small) return std::string(small, size_t(n));
    std::vector<char> big(size_t(n) + 1);
    std::vsnprintf(big.data(), big.size(), fmt, args);
    return std::string(big.data(), size_t(n));
}

int vourprint(const char *fmt, va_list args) {
    std::string text = vformat(fmt, args);
    if (strtypesw && strvalbuf) {
        strvalbuf->append(text);
    } else if (outfilename) {
        if (printfile) std::fwrite(text.data(), 1, text.size(), printfile);
    } else {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        if (logfile) std::fwrite(text.data(), 1, text.size(), logfile);
    }
    return int(text.size());
}

int ourprint(const char *fmt, ...) {
    va_list a;
    va_start(a, fmt);
    int n = vourprint(fmt, a);
    va_end(a);
    return n;
}

int vconsoleprint(const char *fmt, va_list args) {
    int n = std::vfprintf(stdout, fmt, args);
    std::fflush(stdout);
    return n;
}

int consoleprint(const char *fmt, ...) {
    va_list a;
    va_start(a, fmt);
    int n = vconsoleprint(fmt, a);
    va_end(a);
    return n;
}

void logprint(const char *fmt, ...) {
    if (!logfile) return;
    va_list a;
    va_start(a, fmt);
    std::vfprintf(logfile, fmt, a);
    va_end(a);
}

bool closelisting() {
    if (!printfile) return true;
    bool ok = !std::ferror(printfile);
    if (std::fclose(printfile) != 0) ok = false;
    printfile = nullptr;
    return ok;
}

void endredirection() {
    strtypesw = 0;
    if (outfilename) {
        if (printfile) std::fclose(printfile);
        printfile = nullptr;
        xfree(outfilename);
        outfilename = nullptr;
    }
}

// Ends the statement after an error message: a throw once the command loop
// exists, else the start-up failure message and exit with status -1.
[[noreturn]] static void leave(int code) {
    if (environment) throw abandonstmt{code};
    consoleprint("%%%%error: setjmp not initialized: exiting...\n");
    ourexit(-1);
}

void error(const char *fmt, ...) {
    // a block on trial is evaluated again one element at a time, and this
    // error then comes with its message after the reports that precede it
    if (mathtrial) {
        mathtrialhit = mathtrialerror = true;
        leave(-1);
    }
    endredirection();
    if (fmt) {
        ourprint("##Error: ");
        va_list a;
        va_start(a, fmt);
        vourprint(fmt, a);
        va_end(a);
    }
    ourprint("\n");
    leave(-1);
}

void syntaxerr(int16_t code, const char *fmt, ...) {
    endredirection();
    ourprint("##Syntax Error[%hd]: ", code);
    va_list a;
    va_start(a, fmt);
    vourprint(fmt, a);
    va_end(a);
    error(nullptr);
}

void valerr(const char *name) { error("%s: argument out of range", name); }
void typeerr(const char *name) { error("%s: an expression is of the wrong type", name); }
void shapeerr(const char *name) { error("Incorrect row/col shape of an argument of %s\n", name); }

void abandon(int code) {
    if (!environment) ourexit(-1);
    throw abandonstmt{code};
}

void warning(const char *fmt, ...) {
    // a block on trial is evaluated again one element at a time, with its
    // warnings
    if (mathtrial) {
        mathtrialhit = true;
        return;
    }
    int16_t w = symtab ? symtabfind("WARNSW") : -1;
    if (w < 1 || symtab[w].val.rval == 0.0) return;
    ourprint("Warning: ");
    va_list a;
    va_start(a, fmt);
    vourprint(fmt, a);
    va_end(a);
    ourprint("\n");
}

void valwarn(const char *name) { warning("function: %s. argument out of range", name); }

}  // namespace tavo
