// Errors, warnings and output routing: every text the system shows goes through
// these routines; errors abandon the statement by throwing abandonstmt.
#pragma once
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

#define TAVO_PRINTF(f, a) __attribute__((format(printf, f, a)))

namespace tavo {

// Thrown to abandon a statement; only the command loop catches it.
// code -1: error or stop, -2: quiet abandon, 6: return to top level.
struct abandonstmt {
    int code;
};

extern int16_t strtypesw;         // string capture on; set by strval, cleared by error
extern std::string *strvalbuf;    // capture buffer, owned by the capturing caller
extern char *outfilename;         // non-null while PRINT output is redirected
extern FILE *printfile;           // listing of a redirected PRINT
extern FILE *logfile;             // "tavo.log" while open; set at start-up, closed at exit
extern bool environment;          // the command loop is set up and catches abandonstmt

int ourprint(const char *fmt, ...) TAVO_PRINTF(1, 2);
// Formats into a std::string of exactly the needed size.
std::string vformat(const char *fmt, va_list args) TAVO_PRINTF(1, 0);
int vourprint(const char *fmt, va_list args) TAVO_PRINTF(1, 0);
int consoleprint(const char *fmt, ...) TAVO_PRINTF(1, 2);
int vconsoleprint(const char *fmt, va_list args) TAVO_PRINTF(1, 0);
// Writes raw text to the log only (input echo), while the log is open.
void logprint(const char *fmt, ...) TAVO_PRINTF(1, 2);

[[noreturn]] void error(const char *fmt, ...) TAVO_PRINTF(1, 2);
[[noreturn]] void syntaxerr(int16_t code, const char *fmt, ...) TAVO_PRINTF(2, 3);
[[noreturn]] void valerr(const char *name);
[[noreturn]] void typeerr(const char *name);
[[noreturn]] void shapeerr(const char *name);
// Abandons the statement with a code and no message (EDIT, quiet abandon).
[[noreturn]] void abandon(int code);

void warning(const char *fmt, ...) TAVO_PRINTF(1, 2);
void valwarn(const char *name);

// Ends string capture and PRINT redirection, as every error does first.
void endredirection();
// Closes the PRINT listing; false when a write to it or its close failed
// (a full disk). The redirection itself ends with endredirection.
bool closelisting();

}  // namespace tavo
