// Test support: starting and stopping a private Xvfb for one test process.
#include "xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace tavotest {

static pid_t xvfbpid = -1;  // the server started by startxvfb
// DISPLAY as it was before startxvfb pointed it at the server, put back by
// stopxvfb: a later case (or the program it starts) must not reach for a
// server that is gone
static std::string displaybefore;
static bool displaywasset = false;

void stopxvfb() {
    if (xvfbpid <= 0) return;
    kill(xvfbpid, SIGTERM);
    waitpid(xvfbpid, nullptr, 0);
    xvfbpid = -1;
    if (displaywasset) setenv("DISPLAY", displaybefore.c_str(), 1);
    else unsetenv("DISPLAY");
}

static bool onpath(const char *prog) {
    const char *path = std::getenv("PATH");
    std::string p = path ? path : "/usr/bin:/bin";
    size_t i = 0;
    while (i <= p.size()) {
        size_t j = p.find(':', i);
        if (j == std::string::npos) j = p.size();
        std::string f = p.substr(i, j - i) + "/" + prog;
        if (access(f.c_str(), X_OK) == 0) return true;
        i = j + 1;
    }
    return false;
}

bool startxvfb(std::string *why, const char *screen) {
    if (xvfbpid > 0) return true;
    if (!onpath("Xvfb")) {
        *why = "Xvfb is not installed: the X11 window is not tested here";
        return false;
    }
    int fds[2];
    if (pipe(fds) != 0) {
        *why = "no pipe for Xvfb";
        return false;
    }
    pid_t pid = fork();
    if (pid == 0) {
        // the server writes its display number into the pipe when it is ready
        dup2(fds[1], 3);
        int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 2), dup2(null, 1);
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", screen, "-nolisten", "tcp", "-noreset",
               static_cast<char *>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        *why = "cannot start Xvfb";
        return false;
    }
    xvfbpid = pid;
    std::atexit(stopxvfb);
    std::string num;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 10000) > 0) {
        char c;
        if (read(fds[0], &c, 1) != 1) break;
        if (c == '\n') break;
        num += c;
    }
    close(fds[0]);
    if (num.empty()) {
        stopxvfb();
        *why = "Xvfb did not start: the X11 window is not tested here";
        return false;
    }
    const char *before = std::getenv("DISPLAY");
    displaywasset = before != nullptr;
    displaybefore = before ? before : "";
    setenv("DISPLAY", (":" + num).c_str(), 1);
    return true;
}

}  // namespace tavotest
