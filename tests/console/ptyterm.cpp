// Test driver for the interactive program: a pseudo-terminal, a job-control
// parent for the program, and a minimal terminal model of the screen.
#include "ptyterm.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tmpdir.h"

// Session forks a child that leads the terminal's session and runs jobshell; that forks again for
// the program, while the test keeps the master end. Only pump appends to out, and expect, until,
// drain, waitexit and programpid call it in loops with a deadline. expect searches out from pos
// and moves pos past each match, whereas screen replays the whole of out through a new Screen. The
// program's status travels through jobshell's own exit code to waitexit.
extern char **environ;

namespace ptytest {

void Screen::feed(const std::string &bytes) {
    for (char ch : bytes) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == '\r') {
            col = 0;
            wrapnext = false;
        } else if (c == '\n') {
            ++row;
            if (row >= rows.size()) rows.resize(row + 1);
            wrapnext = false;
        } else if (c == '\b') {
            if (!wrapnext && col > 0) --col;
            else if (wrapnext && col > 0) --col;
            wrapnext = false;
        } else if (c == 7) {
            ++bells;
        } else if (c >= 32 && c < 127) {
            // The wrap is delayed: at width 80 the 80th character fills column 79 and only sets
            // wrapnext, and the 81st opens the next row. A carriage return in between stays on the
            // full row.
            if (wrapnext) {
                ++row;
                if (row >= rows.size()) rows.resize(row + 1);
                col = 0;
                wrapnext = false;
            }
            std::string &r = rows[row];
            // A line feed keeps the column, so a row can begin with the cursor beyond its end; the
            // gap is filled with blanks.
            if (r.size() <= col) r.resize(col + 1, ' ');
            r[col] = char(c);
            if (col + 1 == width) wrapnext = true;
            else ++col;
        }
    }
}

std::string Screen::current() const {
    std::string r = rows[row];
    while (!r.empty() && r.back() == ' ') r.pop_back();
    return r;
}

static void mkdirs(const std::string &p) { std::filesystem::create_directories(p); }

// The job-control parent, run in the child of forkpty (the session leader,
// with the terminal as its controlling terminal). Only system calls from here.
[[noreturn]] static void jobshell(const char *path, char *const argv[], char *const envp[], const char *dir) {
    // Once the child has the foreground, this process is in the background, where tcsetpgrp would
    // stop it with SIGTTOU.
    signal(SIGTTOU, SIG_IGN);
    signal(SIGTTIN, SIG_IGN);
    pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        tcsetpgrp(0, getpid());
        // Ignored signals stay ignored across execve, so the program would otherwise inherit the
        // parent's setting.
        signal(SIGTTOU, SIG_DFL);
        signal(SIGTTIN, SIG_DFL);
        if (chdir(dir) != 0) _exit(126);
        execve(path, argv, envp);
        _exit(127);
    }
    // Parent and child both set the group and the foreground, because either may run first after
    // the fork.
    setpgid(child, child);
    tcsetpgrp(0, child);
    char msg[128];
    int m = std::snprintf(msg, sizeof msg, "[pid %d]\r\n", int(child));
    if (write(1, msg, size_t(m)) < 0) _exit(124);
    for (;;) {
        int st = 0;
        if (waitpid(child, &st, WUNTRACED) < 0) {
            if (errno == EINTR) continue;
            _exit(125);
        }
        // The parent takes the terminal back before it reads: with SIGTTIN ignored, a read from
        // the background fails instead of waiting.
        tcsetpgrp(0, getpgrp());
        struct termios t;
        tcgetattr(0, &t);
        int icanon = (t.c_lflag & ICANON) != 0, echo = (t.c_lflag & ECHO) != 0;
        if (WIFSTOPPED(st)) {
            int n = std::snprintf(msg, sizeof msg, "[stopped icanon=%d echo=%d]\r\n", icanon, echo);
            if (write(1, msg, size_t(n)) < 0) _exit(124);
            char line[64];
            if (read(0, line, sizeof line) < 0) _exit(124);
            // The foreground is handed over before SIGCONT, or the program could wake in the
            // background and be stopped again when it sets the terminal's mode.
            tcsetpgrp(0, child);
            kill(-child, SIGCONT);
            continue;
        }
        // A death by signal is reported as 128 plus its number: SIGQUIT, 3, gives 131.
        int code = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        int n = std::snprintf(msg, sizeof msg, "[exited %d icanon=%d echo=%d]\r\n", code, icanon, echo);
        if (write(1, msg, size_t(n)) < 0) _exit(124);
        _exit(code);
    }
}

Session::Session(const Options &o) {
    std::string tmpl = tavotest::tmppattern("tavopty.");
    if (!mkdtemp(tmpl.data())) std::abort();
    root = tmpl;
    work = root + "/work";
    mkdirs(root + "/home");
    mkdirs(work);
    for (auto &f : o.files) {
        std::ofstream(work + "/" + f.first, std::ios::binary) << f.second;
    }
    std::string program = std::string(TAVO_BINDIR) + "tavo";
    std::vector<std::string> args{program};
    args.insert(args.end(), o.args.begin(), o.args.end());
    std::vector<std::string> env;
    static const char *const dropped[] = {"HOME=", "TERM=", "DISPLAY=", "EDITOR=", "VISUAL=", "COLUMNS=", "LINES="};
    for (char **e = environ; *e; ++e) {
        bool drop = false;
        // The names include the equals sign, so "TERM=" drops TERM but leaves TERMINFO alone.
        for (const char *d : dropped) drop = drop || std::strncmp(*e, d, std::strlen(d)) == 0;
        // a variable the options set is theirs alone (a second copy after
        // the inherited one went unseen: getenv finds the first)
        for (auto &v : o.env) drop = drop || std::strncmp(*e, (v.first + "=").c_str(), v.first.size() + 1) == 0;
        if (!drop) env.push_back(*e);
    }
    env.push_back("HOME=" + root + "/home");
    // Screen knows no escape sequences: it skips the ESC byte, but printable bytes after it would
    // land in the row as text.
    env.push_back("TERM=dumb");
    for (auto &v : o.env) env.push_back(v.first + "=" + v.second);
    // These arrays point into the strings of args and env, which must not change from here until
    // execve has used them.
    std::vector<char *> argv, envp;
    for (auto &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto &e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    struct winsize ws;
    std::memset(&ws, 0, sizeof ws);
    ws.ws_row = static_cast<unsigned short>(o.rows);
    ws.ws_col = static_cast<unsigned short>(o.cols);
    cols = o.cols;
    pid = forkpty(&master, nullptr, nullptr, &ws);
    if (pid < 0) std::abort();
    if (pid == 0) jobshell(program.c_str(), argv.data(), envp.data(), work.c_str());
    // Without O_NONBLOCK the read loop in pump would hang once the output ran dry, and type could
    // block on a full buffer while the program waits for its output to be read.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
}

Session::~Session() {
    if (master >= 0) close(master);
    // A status of 0 or more means waitexit has already reaped the parent, so its process id must
    // not be signalled again.
    if (status < 0 && pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

bool Session::pump(int ms) {
    if (closed) return false;
    struct pollfd p;
    p.fd = master;
    p.events = POLLIN;
    p.revents = 0;
    int r = poll(&p, 1, ms);
    // A timeout counts as success; false is kept for a closed terminal, so callers must watch
    // their own deadline.
    if (r <= 0) return true;
    char buf[8192];
    for (;;) {
        ssize_t n = read(master, buf, sizeof buf);
        if (n > 0) {
            out.append(buf, size_t(n));
            continue;
        }
        if (n < 0 && errno == EAGAIN) return true;
        if (n < 0 && errno == EINTR) continue;
        closed = true;  // EIO: every descriptor of the terminal's other side is closed
        return false;
    }
}

void Session::type(const std::string &keys) {
    size_t done = 0;
    while (done < keys.size()) {
        ssize_t n = write(master, keys.data() + done, keys.size() - done);
        if (n > 0) {
            done += size_t(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            pump(10);  // let the program read, so that the terminal's buffer drains
        } else {
            return;
        }
    }
}

void Session::resize(int c, int r) {
    struct winsize ws;
    std::memset(&ws, 0, sizeof ws);
    ws.ws_row = static_cast<unsigned short>(r);
    ws.ws_col = static_cast<unsigned short>(c);
    ioctl(master, TIOCSWINSZ, &ws);  // the terminal's foreground job gets SIGWINCH
    cols = c;
}

bool Session::expect(const std::string &text, int ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        // The search covers all text kept since pos, so a match split between two reads is still
        // found.
        size_t at = out.find(text, pos);
        if (at != std::string::npos) {
            pos = at + text.size();
            return true;
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        // The last read may bring the text and the close together, so the text is looked for once
        // more; if it is there, the next round records the match.
        if (!pump(int(left.count() < 50 ? left.count() : 50)) && out.find(text, pos) == std::string::npos) return false;
    }
}

bool Session::until(const std::function<bool()> &cond, int ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!cond()) {
        if (std::chrono::steady_clock::now() > end || !pump(20)) return cond();
    }
    return true;
}

void Session::drain(int ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end && pump(10)) {
    }
}

int Session::waitexit(int ms) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (status < 0 && std::chrono::steady_clock::now() < end) {
        // Output must be read while waiting, since a full terminal buffer would block the program
        // or its parent before it could exit.
        pump(20);
        int st = 0;
        pid_t r = waitpid(pid, &st, WNOHANG);
        if (r == pid) status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    }
    pump(20);
    return status;
}

int Session::programpid() {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(15000);
    size_t at;
    // The search starts at the beginning of out and leaves pos alone, so a call does not disturb
    // expect. Waiting for the bracket keeps a number cut by a read, such as 12 of 1234, from being
    // taken.
    while ((at = out.find("[pid ")) == std::string::npos || out.find(']', at) == std::string::npos) {
        if (std::chrono::steady_clock::now() > end || !pump(50)) return -1;
    }
    return std::atoi(out.c_str() + at + 5);
}

bool Session::charmode() {
    struct termios t;
    // On a pseudo-terminal the master reports the modes that the program set on its own side.
    if (tcgetattr(master, &t) != 0) return false;
    return (t.c_lflag & (ICANON | ECHO)) == 0;
}

Screen Session::screen() const {
    // All output is laid out again at the present width, so after a resize earlier rows may wrap
    // differently than in a previous call.
    Screen s(size_t(cols > 0 ? cols : 80));
    s.feed(out);
    return s;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string Session::readfile(const std::string &rel) const {
    std::ifstream f(work + "/" + rel, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

}  // namespace ptytest
