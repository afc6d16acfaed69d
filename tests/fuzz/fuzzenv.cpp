// The fuzz targets' shared harness: scratch folder, fresh workspaces, the
// statement runner and the time budget.
#include "fuzzenv.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "console/lineedit.h"
#include "core/exitsig.h"
#include "core/hooks.h"
#include "core/memory.h"
#include "core/output.h"
#include "core/pending.h"
#include "core/settings.h"
#include "session/cmdloop.h"
#include "session/registries.h"
#include "session/startup.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "lang/instream.h"
#include "lang/parser.h"
#include "lang/statements.h"

namespace tavofuzz {

namespace {

// The time one input may take before the interrupt comes; a loop that does
// not reach a safe point then shows as libFuzzer's timeout. The budget is a
// timer of its own with a signal of its own: libFuzzer's timeout is the
// process's real-time alarm (SIGALRM), which a handler or setting of ours
// would silence.
constexpr int INPUTBUDGETMS = 1000;
timer_t budgettimer;
// The largest block that xalloc hands out here: a statement may ask for
// gigabytes, which is no fault, but would be libFuzzer's out-of-memory.
constexpr int64_t FUZZALLOCLIMIT = int64_t(256) << 20;

// Names that reach outside the scratch folder (files by any path, renames),
// wait for a person or for a long time, or read without end (a do-file or
// data file named /dev/zero). They become ordinary unknown names.
const char *const blocked[] = {
    "DO",    "USE",    "SAVE",   "RESAVE", "SAVEALL", "RESAVEALL", "PRINT", "FILE",  "DIR",    "EDIT",
    "HELP",  "PAUSE",  "READ",   "READON", "KREAD",   "KSREAD",    "RENAME", "RUN",  "SRUN",   "FILEDIR",
    "DOFILEDIR", "CLEAR",
};

void onbudget(int) { tavo::sigint_pending = 1; }

// The interrupt dialogue answered "return to top level".
void toplevel() {
    tavo::sigint_pending = 0;
    throw tavo::abandonstmt{6};
}

// An exit (EXIT, the end of standard input) abandons the statement instead.
void noexit(int) { throw tavo::abandonstmt{-2}; }

void budget(int ms) {
    struct itimerspec t = {};
    t.it_value.tv_sec = ms / 1000;
    t.it_value.tv_nsec = long(ms % 1000) * 1000000;
    timer_settime(budgettimer, 0, &t, nullptr);
}

// What the last input left in the scratch folder goes (plot files, the
// file under test), so that each input meets the same folder.
void clearscratch() {
    std::error_code ec;
    std::vector<std::filesystem::path> left;
    for (const auto &e : std::filesystem::directory_iterator(".", ec))
        if (e.path().filename() != "stdin.txt") left.push_back(e.path());
    for (const auto &p : left) std::filesystem::remove_all(p, ec);
}

// PLOT's file stays in the scratch folder: a name with a path in it is
// refused before the statement's own handler opens anything.
tavo::stmthandler plothandler = nullptr;
void scratchplot() {
    int16_t w = tavo::winidx;
    if (w > 0 && (tavo::symtab[w].type == tavo::STRING || tavo::symtab[w].type == tavo::TEMPSTRING) &&
        tavo::symtab[w].val.ptr && std::strchr(static_cast<const char *>(tavo::symtab[w].val.ptr), '/'))
        tavo::error("PLOT: no paths in the fuzz harness");
    plothandler();
}

// The statement rows again, PLOT's through scratchplot.
void guardplot() {
    static std::vector<tavo::stmtrow> rows;
    rows.clear();
    for (std::span<const tavo::stmtrow> t : tavo::statementtables())
        for (const tavo::stmtrow &r : t) rows.push_back(r);
    for (tavo::stmtrow &r : rows)
        if (r.pcase == tavo::PPLOT) plothandler = r.fn, r.fn = scratchplot;
    tavo::clearstatements();
    tavo::registerstatements(rows);
}

}  // namespace

void setup() {
    const char *tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/tavofuzzXXXXXX";
    const char *dir = mkdtemp(tmpl.data());
    if (!dir || chdir(dir) != 0) std::abort();
    setenv("HOME", dir, 1);
    // the folder goes when the run ends without a finding
    static std::string scratch = dir;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
    });
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    close(null);
    // answers for whatever asks: line ends
    std::FILE *in = std::fopen("stdin.txt", "w");
    for (int k = 0; k < 4096; ++k) std::fputc('\n', in);
    std::fclose(in);
    int fd = open("stdin.txt", O_RDONLY);
    dup2(fd, 0);
    close(fd);
    tavo::batchmode = true;  // as in a batch run: plain lines, no terminal modes
    setenv("TAVO_GRAPHICS", "headless", 1);  // the screen device without a display
    struct sigaction sa = {};
    sa.sa_handler = onbudget;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGRTMIN, &sa, nullptr);
    struct sigevent ev = {};
    ev.sigev_notify = SIGEV_SIGNAL;
    ev.sigev_signo = SIGRTMIN;
    if (timer_create(CLOCK_MONOTONIC, &ev, &budgettimer) != 0) std::abort();
}

void freshworkspace(bool guarded) {
    // what the last input left on view goes, and the display is opened as
    // the program's start-up opens it: VIEW meets the state a run begins in
    try {
        tavo::unviewhook();
    } catch (const tavo::abandonstmt &) {
        tavo::recover();
    }
    clearscratch();
    tavo::initworkspace(TAVO_BINDIR);
    try {
        const tavo::symentry &d = tavo::symtab[tavo::displayidx];
        const char *name =
            tavo::displayidx > 0 && d.type == tavo::STRING ? static_cast<const char *>(d.val.ptr) : nullptr;
        tavo::maxcoloridx = tavo::displayhook(name, 0, 1);
    } catch (const tavo::abandonstmt &) {
        tavo::recover();
    }
    tavo::environment = true;
    tavo::echodofilesw = 0;
    tavo::interrupthook = toplevel;
    tavo::shutdownhook = noexit;
    tavo::xalloclimit = FUZZALLOCLIMIT;
    if (guarded) guardplot();
    for (const char *name : blocked) {
        if (!guarded) break;
        int16_t s = tavo::symtabfind(name);
        if (s > 0) {
            tavo::freevalue(tavo::symtab[s]);
            tavo::markdeleted(s);
            tavo::symtab[s].type = tavo::UNKNOWN;
        }
    }
    lseek(0, 0, SEEK_SET);
}

void runstatements(const std::string &text) {
    tavo::sigint_pending = 0;
    budget(INPUTBUDGETMS);
    // one line after another, as typed at the prompt: an error abandons the
    // rest of its line only, an interrupt the whole input
    bool interrupted = false;
    for (size_t at = 0; at <= text.size() && !interrupted;) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        tavo::pushinstream(nullptr, (line + "\rABORT").c_str());
        for (;;) {
            try {
                tavo::resetstatement();
                tavo::polishparser();
            } catch (const tavo::abandonstmt &e) {
                interrupted = e.code == 6;
                tavo::recover();
                break;
            } catch (const std::bad_alloc &) {
                tavo::endredirection();
                tavo::recover();
                break;
            }
        }
    }
    budget(0);
    tavo::sigint_pending = 0;
}

std::string typeeverything() {
    std::string names;
    for (int16_t s = 1; s < tavo::SYMTABSIZE; ++s) {
        const tavo::symentry &e = tavo::symtab[s];
        char c = e.name[0];
        if (e.type <= tavo::UNKNOWN || e.type == tavo::OPERATOR || e.type == tavo::CONSTANT || c == 0 || c == '@' ||
            c == ' ' || c == '#')
            continue;
        names += names.empty() ? "TYPE " : ", ";
        names += e.name;
    }
    return names;
}

void writefile(const char *name, const uint8_t *data, size_t size) {
    std::FILE *f = std::fopen(name, "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

}  // namespace tavofuzz
