// Exit and signals: the one orderly way out (ourexit), and the signal handlers,
// which only set flags that safe points poll (tavopoll).
#pragma once
#include <csignal>
#include <cstdio>

namespace tavo {

extern volatile sig_atomic_t sigint_pending;   // set by SIGINT, cleared by tavopoll
extern volatile sig_atomic_t sigterm_pending;  // set by SIGTERM, acted on by tavopoll
extern FILE *suspendedlog;  // the log while the help browser keeps it closed; shutdown closes it

[[noreturn]] void ourexit(int status);
void shutdownhook(int status);
void startuphook();
void installsignals();

// Safe point: acts on pending signals. A pending interrupt asks the
// interrupt questions; "top level" abandons the statement with code 6.
// A pending terminate ends the program in order.
void tavopoll();

}  // namespace tavo
