// Signals and shutdown: the handlers only set the flags of core/exitsig.h;
// the orderly shutdown and the interrupt dialogue are installed as hooks.
#pragma once

namespace tavo {

// Gives the terminal back, closes the graphics and the log, restores the
// floating-point environment (the shutdown hook of ourexit).
void orderlyshutdown(int status);
// Asks whether to quit, then whether to resume or return to top level; the
// latter throws abandonstmt{6} (the interrupt hook of tavopoll). Interrupts
// that come while it asks open no second dialogue: the question shown waits on.
void interruptdialogue();
// The log's descriptor, for the line that the terminate backstop writes when
// it ends a run that a SIGTERM did not end within a second (-1: none).
void backstoplog(int fd);
// Puts the terminal into the editor's mode.
void startuphook();
void installsignals();

}  // namespace tavo
