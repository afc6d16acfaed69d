// Test support: the real program in batch mode.
#include "batchrun.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "testenv.h"
#include "tmpdir.h"

namespace tavotest {

// AddressSanitizer slows the program down, so such builds get three times the wait.
int signalanswerms() {
#ifdef __SANITIZE_ADDRESS__
    return 3000;
#else
    return 1000;
#endif
}

// The child sets up its directory, environment, pipes and signals, then runs inchild just before
// the exec. Exit status 99 means chdir failed, 98 that the exec did.
BatchRun::BatchRun(std::initializer_list<envsetting> env, void (*inchild)(const char *dir)) {
    std::string tmpl = tavotest::tmppattern("tavorun");
    dir = mkdtemp(tmpl.data());
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) std::abort();
    pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(99);
        setenv("HOME", dir.c_str(), 1);
        for (const envsetting &e : env) {
            if (e.value) setenv(e.name, e.value, 1);
            else unsetenv(e.name);
        }
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(out[1], 2);
        // While the child held this write end itself, endinput could not give it an end of file.
        close(in[1]);
        close(out[0]);
        // the program starts as from a shell, whatever the test's own caller
        // ignores or blocks (a run under nohup ignores the hangup)
        for (int sig : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE}) signal(sig, SIG_DFL);
        // A blocked signal mask survives exec, as ignored signals do.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        if (inchild) inchild(dir.c_str());
        execl(TAVO_BINDIR "tavo", TAVO_BINDIR "tavo", static_cast<char *>(nullptr));
        _exit(98);
    }
    close(in[0]);
    // With this copy open, read would never report the end of output after the child exits.
    close(out[1]);
    to = in[1];
    from = out[0];
}

BatchRun::~BatchRun() {
    // Once waitexit has reaped the child, status is no longer negative and the pid may belong to
    // another process.
    if (pid > 0 && status < 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    if (to >= 0) close(to);
    close(from);
    std::string cmd = "rm -rf " + dir;
    if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << cmd;
}

void BatchRun::endinput() {
    close(to);
    to = -1;
}

void BatchRun::type(const std::string &text) {
    ASSERT_EQ(write(to, text.data(), text.size()), ssize_t(text.size()));
}

bool BatchRun::expect(const std::string &text, int ms, size_t start) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (output.find(text, start) == std::string::npos) {
        if (std::chrono::steady_clock::now() > end || !pump(50)) return output.find(text, start) != std::string::npos;
    }
    return true;
}

// True once the child has used cpu more seconds of processor time; false if done shows up in new
// output first. A silent round lasts about 50 ms, the poll inside expect, so 6000 rounds give up
// after some five minutes.
bool BatchRun::busy(double cpu, const std::string &done) {
    const size_t start = output.size();
    const double first = cpuseconds(pid);
    for (int k = 0; k < 6000; ++k) {
        const double now = cpuseconds(pid);
        if (first < 0 || now < 0) return false;
        if (now - first >= cpu) return true;
        if (expect(done, 10, start)) return false;
    }
    return false;
}

int BatchRun::waitexit(int ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        int st;
        // Reading while waiting keeps the child from blocking on a full pipe.
        pump(20);
        if (waitpid(pid, &st, WNOHANG) == pid) {
            while (pump(0)) {
            }
            // As in a shell, death by SIGKILL (9) gives 137.
            status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
            return status;
        }
    }
    return -1;
}

std::string BatchRun::log() const { return filetext(dir + "/tavo.log"); }

// False means end of output or a read error; a timeout returns true, so callers keep their own
// deadline.
bool BatchRun::pump(int ms) {
    struct pollfd p = {from, POLLIN, 0};
    if (poll(&p, 1, ms) <= 0) return true;
    char buf[4096];
    ssize_t n = read(from, buf, sizeof buf);
    if (n <= 0) return false;
    output.append(buf, size_t(n));
    return true;
}

}  // namespace tavotest
