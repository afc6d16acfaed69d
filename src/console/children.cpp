// Programs started by this one: how they are started (their arguments and
// standard input), the handler that notes that one ended, and the reaping of
// those that did.
#include "console/children.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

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

std::string pathargument(const std::string &path) {
    if (path.empty() || path[0] == '/' || path.rfind("./", 0) == 0 || path.rfind("../", 0) == 0) return path;
    return "./" + path;
}

childio::childio(bool quiet, bool ownsession) {
    posix_spawn_file_actions_init(&fa);
    if (quiet || !isatty(0)) posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    if (quiet) {
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&fa, 1, 2);
    }
    posix_spawnattr_init(&attr);
    sigset_t defaults, empty;
    sigemptyset(&defaults);
    for (int sig : {SIGINT, SIGQUIT, SIGXFSZ}) sigaddset(&defaults, sig);
    sigemptyset(&empty);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setsigmask(&attr, &empty);
    short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
    if (ownsession) flags |= POSIX_SPAWN_SETSID;
    posix_spawnattr_setflags(&attr, flags);
}

childio::~childio() {
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&fa);
}

}  // namespace tavo
