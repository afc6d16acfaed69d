// Exit and signal flags: the one orderly way out (ourexit), and the flags that
// the signal handlers set and safe points poll (tavopoll). The handlers and the
// interrupt dialogue are the session's (session/signals.h).
#pragma once
#include <csignal>
#include <cstdio>

namespace tavo {

extern volatile sig_atomic_t sigint_pending;   // set by SIGINT, cleared by tavopoll
extern volatile sig_atomic_t sigterm_pending;  // set by SIGTERM, acted on by tavopoll
extern FILE *suspendedlog;  // the log while the help browser keeps it closed; shutdown closes it

// The exit status of a batch run (standard input not a terminal) at the end
// of its input: 0 while every statement has ended normally, BATCHFAILED once
// one ended in an error or was abandoned by an interrupt. A status of its
// own, apart from the start-up failures (1, 3), the segmentation fault (5)
// and the errors before the command loop (-1).
constexpr int BATCHFAILED = 2;
extern int batchstatus;  // set by the command loop, read at the end of batch input
extern bool batchmode;   // standard input or output is not a terminal; set by the line editor's gl_init
// A statement runs, or a do-file has statements queued: a terminate signal
// then ends the run with BATCHFAILED, since the run is cut short; waiting at
// the prompt for the next statement, it ends it with the status the run has
// earned (exitstatus).
extern volatile sig_atomic_t stmtrunning;

// The status of an orderly end at the prompt, by EXIT or at the end of
// input: in batch mode batchstatus (a script must see that a statement
// failed), at the terminal 0.
int exitstatus();
// The status of a run that ends now, by a terminate signal, "y" to the
// interrupt's quit question or the end of input: BATCHFAILED when it cuts a
// statement (or a do-file) short, else exitstatus(). A terminate signal at
// the prompt after an error ended a batch run with 0
// (Signals.EndOfInputInsideAStatement).
int endstatus();

// Runs the shutdown hook, then ends the program with status.
[[noreturn]] void ourexit(int status);

// Safe point: acts on pending signals. A pending terminate ends the program
// in order (status endstatus()); a pending
// interrupt runs the interrupt dialogue (the interrupt hook), whose "top
// level" abandons the statement with code 6.
void tavopoll();
// The same for long element loops: only a test of the flags unless one is set.
inline void tavopollflags() {
    if (sigint_pending || sigterm_pending) tavopoll();
}
// fgetc for readers of files that may never end (/dev/zero, a FIFO kept open):
// polls the flags before each character and after a read that a signal
// interrupted, and reads on when the poll returns (the interrupt's "resume").
int polledgetc(FILE *f);
// fread of n bytes for readers of files that may be slow to come (a pipe
// whose writer has not written yet, a slow network mount): a read that a
// signal interrupted polls the flags (the interrupt's question, or the
// orderly end) and reads on when the poll returns. Gives the bytes read,
// fewer only at the end of the file or on a read error (ferror set).
size_t polledread(void *b, size_t n, FILE *f);

}  // namespace tavo
