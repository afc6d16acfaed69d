// Child processes that run on beside the program (the desktop's opener of
// EDIT FILE): each is reaped when it ends, so that none is left a zombie.
#pragma once
#include <sys/types.h>

#include <csignal>

namespace tavo {

// Set by the handler of SIGCHLD when a child ended; cleared by reapchildren.
extern volatile sig_atomic_t childended;

// Watches child pid: it is reaped once it ends. The first call installs the
// handler of SIGCHLD, which only sets childended.
void watchchild(pid_t pid);
// Reaps the watched children that have ended (the key wait calls it when
// childended is set); the others run on.
void reapchildren();

}  // namespace tavo
