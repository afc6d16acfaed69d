// Exit and signal flags: the one orderly way out (ourexit), and the flags that
// the signal handlers set and safe points poll (tavopoll). The handlers and the
// interrupt dialogue are the session's (core/session/signals.h).
#pragma once
#include <csignal>
#include <cstdio>

namespace tavo {

extern volatile sig_atomic_t sigint_pending;   // set by SIGINT, cleared by tavopoll
extern volatile sig_atomic_t sigterm_pending;  // set by SIGTERM, acted on by tavopoll
extern FILE *suspendedlog;  // the log while the help browser keeps it closed; shutdown closes it

// Runs the shutdown hook, then ends the program with status.
[[noreturn]] void ourexit(int status);

// Safe point: acts on pending signals. A pending terminate ends the program
// in order; a pending interrupt runs the interrupt dialogue (the interrupt
// hook), whose "top level" abandons the statement with code 6.
void tavopoll();

}  // namespace tavo
