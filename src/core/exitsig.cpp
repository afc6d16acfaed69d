// Exit and signal flags: ourexit and the poll that turns the flags that the
// signal handlers set into the interrupt dialogue or the exit.
#include "core/exitsig.h"

#include <cerrno>
#include <cstdlib>

#include "core/hooks.h"
#include "core/output.h"
#include "core/safefile.h"

namespace tavo {

volatile sig_atomic_t sigint_pending = 0;   // SIGINT seen, dialogue not yet held
volatile sig_atomic_t sigterm_pending = 0;  // SIGTERM seen
FILE *suspendedlog = nullptr;               // set and cleared by the help browser
int batchstatus = 0;                        // set by the command loop, read at the end of batch input
volatile sig_atomic_t stmtrunning = 0;      // set by the parser and the command loop, read by tavopoll
bool batchmode = false;                     // decided by gl_init, read by the line readers and endstatus

int exitstatus() { return batchmode ? batchstatus : 0; }

int endstatus() { return stmtrunning ? BATCHFAILED : exitstatus(); }

void ourexit(int status) {
    // a PRINT cut short keeps its old listing, and its buffered text is not
    // written by the exit (Hardening.CutWhileWaitingOrWriting)
    endredirection();
    shutdownhook(status);
    // a file being replaced stays as it was: its temporary goes
    droppendingtemps();
    std::exit(status);
}

void tavopoll() {
    if (sigterm_pending) {
        sigterm_pending = 0;
        // a run cut short by the signal never reads as a success, nor one
        // whose statements failed before it came
        ourexit(endstatus());
    }
    if (sigint_pending) interrupthook();
}

int polledgetc(FILE *f) {
    for (;;) {
        tavopollflags();
        int c = std::fgetc(f);
        if (c != EOF || !std::ferror(f) || errno != EINTR) return c;
        std::clearerr(f);
    }
}

size_t polledread(void *b, size_t n, FILE *f) {
    size_t got = 0;
    for (;;) {
        got += std::fread(static_cast<char *>(b) + got, 1, n - got, f);
        if (got == n || !std::ferror(f) || errno != EINTR) return got;
        std::clearerr(f);
        tavopollflags();
    }
}

}  // namespace tavo
