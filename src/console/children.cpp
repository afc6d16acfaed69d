// Child processes that run on beside the program: the handler that notes
// that one ended, and the reaping of those that did.
#include "console/children.h"

#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace tavo {

volatile sig_atomic_t childended = 0;  // set by the SIGCHLD handler, cleared by reapchildren

static std::vector<pid_t> watched;  // the children not yet reaped

static void sigchld_handler(int) { childended = 1; }

void watchchild(pid_t pid) {
    static bool installed = false;
    if (!installed) {
        // installed with the first child, not at start-up; other children
        // (the terminal editor) are waited for by their starters
        installed = true;
        struct sigaction sa;
        std::memset(&sa, 0, sizeof sa);
        sigemptyset(&sa.sa_mask);
        sa.sa_handler = sigchld_handler;
        sa.sa_flags = SA_RESTART | SA_NOCLDSTOP;
        sigaction(SIGCHLD, &sa, nullptr);
    }
    watched.push_back(pid);
    childended = 1;  // it may have ended already
}

void reapchildren() {
    childended = 0;
    watched.erase(std::remove_if(watched.begin(), watched.end(),
                                 [](pid_t p) {
                                     int st;
                                     pid_t r;
                                     while ((r = waitpid(p, &st, WNOHANG)) < 0 && errno == EINTR) {
                                     }
                                     return r != 0;  // ended and reaped, or no child of ours
                                 }),
                  watched.end());
}

}  // namespace tavo
