// Test support: workspace set-up and a statement runner with captured output.
#include "testenv.h"

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/exitsig.h"
#include "core/hooks.h"
#include "core/memory.h"
#include "core/output.h"
#include "core/pending.h"
#include "session/cmdloop.h"
#include "session/signals.h"
#include "session/startup.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "console/lineedit.h"
#include "graphs/colors.h"
#include "tmpdir.h"
#include "lang/instream.h"
#include "lang/parser.h"

namespace tavotest {

// The standard input the test binary started with, kept as it loads.
static const int launchstdin = dup(0);

// The working folder the test binary started in, taken as it loads.
static const std::string launchfolder = [] {
    char cwd[4096];
    return std::string(getcwd(cwd, sizeof cwd) ? cwd : ".");
}();

const std::string &startfolder() { return launchfolder; }

// An exit inside a case: a failure, and the statement abandoned.
static void exitinacase(int status) {
    ADD_FAILURE() << "the program ended with status " << status << " inside the case";
    throw tavo::abandonstmt{-2};
}

void realexit() { tavo::shutdownhook = tavo::orderlyshutdown; }

void workspace() {
    // the state the command loop makes before a statement, whatever an
    // earlier case of the same process left: no signal pending, no half-set
    // global, the report counters and budget of a new statement, no current
    // window, and a working folder that exists (a case that removed its
    // scratch folder while in it leaves the next one in the start folder)
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd) && chdir(launchfolder.c_str()) != 0) ADD_FAILURE() << "no working folder";
    tavo::sigint_pending = 0;
    tavo::sigterm_pending = 0;
    tavo::initworkspace(TAVO_BINDIR);
    tavo::environment = true;
    tavo::echodofilesw = 0;
    tavo::recover();
    tavo::resetstatement();
    tavo::winidx = 0;
    tavo::shutdownhook = exitinacase;
}

namespace {

// Before each case of a binary that uses this support, the settings of the
// process that a case may change are put back as a process of its own has
// them, so that the case meets what it meets when run alone; the statement's
// own state is workspace()'s. A case sets what it needs after this, in its
// SetUp or body.
class freshprocess : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo &) override {
        // the start folder (a case that failed in its scratch folder stays
        // there)
        if (chdir(launchfolder.c_str()) != 0) ADD_FAILURE() << "cannot return to " << launchfolder;
        // the standard input it started with (feedstdin replaces it for
        // the rest of the process)
        if (launchstdin >= 0) dup2(launchstdin, 0);
        // not in batch mode (a case that set it sent the help browser and
        // the questions of every later case down the batch paths)
        tavo::batchmode = false;
        // no line offered for editing at the next prompt (EDIT of a
        // function offers its definition; a case that read no line after
        // it gave the definition to the next case's question)
        tavo::gl_preload(nullptr);
        // no device's colours: the standard table answers (a case that
        // opened the screen device left its colour enquiries installed)
        tavo::restorecolortable();
    }
};

const bool listening = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new freshprocess);
    return true;
}();

}  // namespace

void plaindefaultwindow() {
    tavo::diskusehook = [](int16_t, const char *, int) { return 0; };
}

std::vector<int> tempcounts;

std::vector<std::map<std::string, std::string>> tokenfilefields() {
    std::ifstream in(TAVO_SOURCEDIR "data/TOKEN.FIL");
    EXPECT_TRUE(in.good());
    std::vector<std::map<std::string, std::string>> lines;
    std::string text;
    std::getline(in, text);
    while (std::getline(in, text)) {
        if (text.empty() || text[0] == '/') continue;
        std::map<std::string, std::string> f;
        std::istringstream words(text);
        for (std::string w; words >> w;) {
            const size_t colon = w.find(':');
            if (colon != std::string::npos) f[w.substr(0, colon)] = w.substr(colon + 1);
        }
        lines.push_back(std::move(f));
    }
    return lines;
}

void ScratchFolder::SetUp() {
    std::string tmpl = tmppattern(prefix_);
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    folder = tmpl;
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    saved = cwd;
    ASSERT_EQ(chdir(folder.c_str()), 0);
}

void ScratchFolder::TearDown() {
    ASSERT_EQ(chdir(saved.c_str()), 0);
    std::string cmd = "rm -rf '" + folder + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
}

// Temporaries in use (entries named by a single blank).
static int livetemps() {
    int n = 0;
    for (int s = 1; s < tavo::SYMTABSIZE; ++s)
        if (tavo::symtab[s].name[0] == ' ' && tavo::symtab[s].name[1] == 0) ++n;
    return n;
}

std::string run(const std::string &text) {
    tempcounts.clear();
    testing::internal::CaptureStdout();
    // ABORT after the text returns to top level, so that nothing reads the
    // terminal once the text is used up
    tavo::pushinstream(nullptr, (text + "\nABORT").c_str());
    // line ends become statement ends, so that the text stream holds every
    // statement on one line
    for (char *p = tavo::cmdline; *p; ++p)
        if (*p == '\n') *p = '\r';
    for (;;) {
        try {
            tavo::resetstatement();
            tavo::polishparser();
            tempcounts.push_back(livetemps());
        } catch (const tavo::abandonstmt &) {
            tavo::recover();
            break;
        }
    }
    return testing::internal::GetCapturedStdout();
}

void feedstdin(const std::string &text) {
    std::string name = tmppattern("tavoin");
    int fd = mkstemp(name.data());
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, text.data(), text.size()), ssize_t(text.size()));
    lseek(fd, 0, SEEK_SET);
    dup2(fd, 0);
    close(fd);
    unlink(name.c_str());
}

// True while thread tid of this process sleeps (waits in a system call).
static bool asleep(pid_t tid) {
    std::ifstream f("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string stat;
    std::getline(f, stat);
    size_t paren = stat.rfind(')');
    return paren != std::string::npos && paren + 2 < stat.size() && stat[paren + 2] == 'S';
}

typist::typist(const std::string &keys, const std::string &before) {
    EXPECT_EQ(pipe(fds), 0);
    EXPECT_EQ(write(fds[1], before.data(), before.size()), ssize_t(before.size()));
    savedin = dup(0);
    dup2(fds[0], 0);
    pid_t reader = pid_t(syscall(SYS_gettid));
    worker = std::thread([this, keys, reader] {
        // each key once the reader has taken everything before it and has
        // slept for a while (a few looks 5 ms apart, all asleep); none once
        // the reader is done
        auto waiting = [&] {
            for (int calm = 0; calm < 4 && !done;) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                int held = 0;
                ioctl(fds[0], FIONREAD, &held);
                calm = (held == 0 && asleep(reader)) ? calm + 1 : 0;
            }
        };
        for (size_t i = 0; i < keys.size();) {
            // a key's escape sequence is sent at once, as the terminal does
            size_t n = 1;
            if (keys[i] == '\x1b' && i + 1 < keys.size()) {
                n = 2;
                if (keys[i + 1] == '[' || keys[i + 1] == 'O')
                    while (i + n < keys.size() && !(keys[i + n - 1] >= '@' && keys[i + n - 1] <= '~' && n > 2)) ++n;
            }
            waiting();
            EXPECT_EQ(write(fds[1], keys.data() + i, n), ssize_t(n));
            i += n;
        }
        waiting();
        close(fds[1]);
    });
}

typist::~typist() {
    done = true;
    worker.join();
    dup2(savedin, 0);
    close(savedin);
    close(fds[0]);
}

std::string typedlater(const std::string &keys, const std::function<void()> &fn, const std::string &before) {
    typist t(keys, before);
    testing::internal::CaptureStdout();
    fn();
    return testing::internal::GetCapturedStdout();
}

std::string withinput(const std::string &keys, const std::function<void()> &fn) {
    feedstdin(keys);
    testing::internal::CaptureStdout();
    fn();
    return testing::internal::GetCapturedStdout();
}

keptenv::keptenv(std::initializer_list<const char *> names) {
    for (const char *n : names) {
        const char *v = std::getenv(n);
        vars.push_back({n, v ? v : "", v != nullptr});
    }
}

keptenv::~keptenv() {
    for (const saved &v : vars) {
        if (v.set) setenv(v.name.c_str(), v.value.c_str(), 1);
        else unsetenv(v.name.c_str());
    }
}

double cpuseconds() {
    struct timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The fields of /proc/pid/stat from the third (the state) on: those after
// the command name in parentheses, which may hold spaces ("" when the
// process is gone).
static std::string statfields(pid_t pid) {
    const std::string stat = filetext("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = stat.rfind(')');
    return close == std::string::npos || close + 2 >= stat.size() ? "" : stat.substr(close + 2);
}

char processstate(pid_t pid) {
    const std::string fields = statfields(pid);
    return fields.empty() ? 0 : fields[0];
}

bool withoutfilepowers() {
    if (geteuid() != 0) return true;
    __user_cap_header_struct head{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[2] = {};
    if (syscall(SYS_capget, &head, caps) != 0) return false;
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        // from the bounding set too: a program that root starts would get
        // them back
        if (prctl(PR_CAPBSET_DROP, cap, 0, 0, 0) != 0) return false;
        caps[cap / 32].effective &= ~(1u << (cap % 32));
        caps[cap / 32].permitted &= ~(1u << (cap % 32));
        caps[cap / 32].inheritable &= ~(1u << (cap % 32));
    }
    return syscall(SYS_capset, &head, caps) == 0;
}

double cpuseconds(pid_t pid) {
    // fields 14 and 15: user and system time in ticks
    std::istringstream in(statfields(pid));
    std::string field;
    unsigned long long user = 0, system = 0;
    for (int k = 3; k <= 15 && in >> field; ++k) {
        if (k == 14) user = std::stoull(field);
        if (k == 15) system = std::stoull(field);
    }
    if (!in) return -1;
    return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

std::string filetext(const std::string &path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

std::vector<std::vector<double>> rowsof(const char *name) {
    using namespace tavo;
    int16_t s = symtabfind(name);
    EXPECT_GT(s, 0) << name;
    if (s <= 0) return {};
    if (symtab[s].type == SCALAR) return {{symtab[s].val.rval}};
    EXPECT_EQ(symtab[s].type, MATRIX) << name;
    if (symtab[s].type != MATRIX) return {};
    auto *m = static_cast<harray *>(symtab[s].val.ptr);
    std::vector<std::vector<double>> rows(size_t(m->rows), std::vector<double>(size_t(m->cols)));
    for (int i = 1; i <= m->rows; ++i)
        for (int j = 1; j <= m->cols; ++j) rows[size_t(i - 1)][size_t(j - 1)] = hel(m, i, j);
    return rows;
}

void expectmessages(const std::vector<messagecase> &cases, bool fresh) {
    for (const messagecase &c : cases) {
        SCOPED_TRACE(c.id);
        if (fresh) workspace();
        std::string out = run(c.statements);
        EXPECT_NE(out.find(c.message), std::string::npos) << out;
    }
}

// Shape and elements equal exactly (-0 and +0 told apart, NaN equal to NaN).
static bool samematrix(const tavo::harray *a, const tavo::harray *b) {
    if (a->rows != b->rows || a->cols != b->cols) return false;
    for (int64_t k = 1; k <= tavo::hcount(a); ++k) {
        const double x = tavo::hslots(a)[k], y = tavo::hslots(b)[k];
        if (!((x == y && std::signbit(x) == std::signbit(y)) || (std::isnan(x) && std::isnan(y)))) return false;
    }
    return true;
}

void expectallocationfailures(const std::function<int16_t()> &call) {
    tavo::harrayptr want(tavo::copyharray(tavo::matrixof(call())));
    tavo::freealltemps();
    for (int64_t n = 1;; ++n) {
        SCOPED_TRACE(n);
        bool failed = false;
        int16_t r = 0;
        testing::internal::CaptureStdout();
        // the operands are made under the same count: a failure there is as
        // clean as one in the call
        tavo::failalloc_after = n;
        try {
            r = call();
        } catch (const tavo::abandonstmt &) {
            failed = true;
        }
        const std::string out = testing::internal::GetCapturedStdout();
        const bool reached = tavo::failalloc_after == 0;
        tavo::failalloc_after = 0;
        if (failed) EXPECT_EQ(out.rfind("##Error: allocator failed", 0), 0u) << out;
        else EXPECT_TRUE(samematrix(tavo::matrixof(r), want.get()));
        tavo::freealltemps();
        if (!reached) break;  // the call made fewer than n allocations
        ASSERT_LT(n, 200);
    }
}

}  // namespace tavotest
