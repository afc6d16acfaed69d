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

// Ends string capture and PRINT redirection, as every error and ourexit do
// first: a listing still open is cut short, its buffered text dropped and
// the old listing kept.
void endredirection();
// Opens the listing of PRINT at path (a copy of the old listing when
// append): a temporary that takes the listing's place when closelisting
// succeeds; an error when it cannot be made (the old listing untouched).
// Sets printfile and outfilename.
void openlisting(const char *path, bool append);
// Closes the PRINT listing and puts it in place: "" when all went well,
// else the message (a write failed on a full disk: the old listing is kept).
// The redirection itself ends with endredirection.
std::string closelisting();
// Flushes the log (the command loop, as each statement ends). The first
// time a write to it fails (a full disk) the terminal is told once, and a
// batch run's status becomes BATCHFAILED.
void flushlog();

}  // namespace tavo
