// Errors, warnings and output routing: the router (capture, PRINT listing,
// terminal plus log), terminal-only output, and the error and warning family.
#include "core/output.h"

#include <fcntl.h>
#include <stdio_ext.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/exitsig.h"
#include "core/fptrap.h"
#include "core/memory.h"
#include "core/safefile.h"
#include "core/symtab.h"

namespace tavo {

int16_t strtypesw = 0;          // set by strval while it captures; cleared by error
std::string *strvalbuf = nullptr;  // capture target of strval
char *outfilename = nullptr;    // set by PRINT while its listing is open
FILE *printfile = nullptr;      // the listing of PRINT
FILE *logfile = nullptr;        // set by the start-up, closed by the shutdown
bool environment = false;       // set by the command loop once it catches abandons

// The listing of a redirected PRINT, written into a temporary that replaces
// the old listing only once it is whole: a PRINT that failed on a full disk
// had already emptied the old listing and left a cut one in its place
// (Hardening.WritersUnderFaults).
static replacefile listing;  // begun by openlisting, committed by closelisting, discarded by endredirection
static int logerr = 0;            // the first failed write to the log (errno), set by vourprint and flushlog
static bool logreported = false;  // the log's failure has been told, by flushlog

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
        // A listing whose write failed takes no more text: it is reported as
        // failed, and a pipe that no program reads would hold each later
        // write for ever. A write that a signal interrupted acts on it at
        // once: a terminate signal during PRINT into such a pipe went unheard
        // (Hardening.CutWhileWaitingOrWriting).
        if (printfile && !listing.failedwrite() &&
            std::fwrite(text.data(), 1, text.size(), printfile) != text.size()) {
            int err = errno;
            listing.writefailed(err);
            if (err == EINTR) tavopollflags();
        }
    } else {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        if (logfile && std::fwrite(text.data(), 1, text.size(), logfile) != text.size() && !logerr) logerr = errno;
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

// Copies the old listing at path into the listing's temporary (APPENDSW),
// polling the flags at each block: an interrupt's "top level" or a
// terminate signal during a long copy abandons the statement, and the
// temporary goes with it (the old listing stays as it was). An error when a
// read or a write fails.
static void copyoldlisting(const char *path) {
    int old = ::open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (old < 0) return;
    // the listing and the descriptor are let go however the copy ends
    struct copyguard {
        int fd;
        bool done = false;
        ~copyguard() {
            ::close(fd);
            if (!done) listing.discard();
        }
    } guard{old};
    char buf[65536];
    for (;;) {
        tavopollflags();
        ssize_t n = ::read(old, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0 && errno == EINTR) continue;
        int err = n < 0 ? errno : 0;
        for (ssize_t done = 0; !err && done < n;) {
            ssize_t w = ::write(listing.fd, buf + done, size_t(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) err = w < 0 ? errno : ENOSPC;
            else done += w;
        }
        if (err) {
            listing.writefailed(err);
            listing.commit();
            error("%s", listing.message("PRINT", path, "PRINT: listing ").c_str());
        }
    }
    guard.done = true;
}

void openlisting(const char *path, bool append) {
    if (!listing.begin(path)) error("%s", listing.message("PRINT", path, "PRINT: listing ").c_str());
    // APPENDSW's listing is a copy of the old one with the new text after
    // it, so that a failure leaves the old one whole too. A pipe or a device
    // (a link to /dev/stdout or /dev/zero) has no old listing: the text is
    // written to it as it is. Reading it for one hung deaf to Ctrl-C: a pipe
    // that only the listing writes never ends, and /dev/zero was copied for
    // ever (Hardening.AppendToPipesAndDevices).
    if (append && !listing.device()) copyoldlisting(path);
    int d = ::dup(listing.fd);
    printfile = d >= 0 ? fdopen(d, "w") : nullptr;
    if (!printfile) {
        if (d >= 0) ::close(d);
        listing.discard();
        error("PRINT: listing %s cannot be opened: %s", path, std::strerror(errno));
    }
    outfilename = newcopystr(path);
}

std::string closelisting() {
    if (!printfile) return "";
    errno = 0;
    if (std::fflush(printfile) != 0 || std::ferror(printfile)) listing.writefailed(errno);
    if (std::fclose(printfile) != 0) listing.writefailed(errno);
    printfile = nullptr;
    if (!listing.pending() || listing.commit()) return "";
    return listing.message("PRINT", outfilename ? outfilename : "", "PRINT: listing ");
}

void endredirection() {
    strtypesw = 0;
    if (outfilename) {
        // the text still buffered belongs to a listing cut short: it is
        // dropped, not written (into a pipe that no program reads, the
        // program's exit waited for ever)
        if (printfile) {
            __fpurge(printfile);
            std::fclose(printfile);
        }
        printfile = nullptr;
        // a listing cut short by an error leaves the old one as it was
        listing.discard();
        xfree(outfilename);
        outfilename = nullptr;
    }
}

void flushlog() {
    if (!logfile) return;
    errno = 0;
    if (std::fflush(logfile) == 0 && !std::ferror(logfile)) return;
    if (!logerr) logerr = errno ? errno : EIO;
    if (logreported) return;
    logreported = true;
    consoleprint("Warning: the log tavo.log can no longer be written: %s\n", std::strerror(logerr));
    batchstatus = BATCHFAILED;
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
