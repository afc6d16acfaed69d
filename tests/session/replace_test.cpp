// A user's file is replaced whole or not at all (SAVE, RESAVE, PLOT over a
// full disk, a terminate signal or an interrupt during a PLOT), a run cut
// short by a terminate signal never ends with status 0, and the reading and
// filling loops that grow with their arguments answer Ctrl-C.
#include <gtest/gtest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "core/exitsig.h"
#include "core/safefile.h"
#include "session/signals.h"
#include "batchrun.h"
#include "testenv.h"
#include "tmpdir.h"

namespace {

// The names in a folder, but the log files.
std::set<std::string> filesin(const std::string &dir) {
    std::set<std::string> names;
    if (DIR *d = opendir(dir.c_str())) {
        while (dirent *e = readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != ".." && n.rfind("tavo", 0) != 0) names.insert(n);
        }
        closedir(d);
    }
    return names;
}

// While it lives, the processes started get a file-size limit of 256 KB,
// a full disk as a writer meets it: a write beyond the limit fails (EFBIG)
// with SIGXFSZ ignored.
struct fullfiles {
    struct rlimit old {};
    void (*oldhandler)(int) = nullptr;
    fullfiles() {
        getrlimit(RLIMIT_FSIZE, &old);
        struct rlimit lim = old;
        lim.rlim_cur = 512 * 512;
        setrlimit(RLIMIT_FSIZE, &lim);
        oldhandler = signal(SIGXFSZ, SIG_IGN);
    }
    ~fullfiles() {
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, oldhandler);
    }
};

// A write that fails part-way leaves the file it was to replace as it was,
// and says so; a file that did not exist is not made. SAVE and RESAVE over
// a full disk cut WS.SAV to 262,144 bytes and lost KEEP; PLOT removed the old
// plot first.
TEST(Hardening, FailedWriteKeepsTheOldFile) {
    struct {
        const char *id, *setup, *write, *message, *file;
    } cases[] = {
        {"save", "KEEP = LIST(1, 2, 3)\nSAVE KEEP IN WS\nBIG = SHAPE(400, 400, 1.5)\n", "SAVE BIG IN WS\nR\n",
         "##Error: SAVE: writing WS.SAV failed: the file is kept as it was", "WS.SAV"},
        {"resave", "KEEP = LIST(1, 2, 3)\nSAVE KEEP IN WS\nBIG = SHAPE(400, 400, 1.5)\n", "RESAVE BIG IN WS\n",
         "##Error: SAVE: writing WS.SAV failed: the file is kept as it was", "WS.SAV"},
        {"save a new file", "BIG = SHAPE(400, 400, 1.5)\n", "SAVE BIG IN NEW\n",
         "##Error: SAVE: writing NEW.SAV failed: no file was made", "NEW.SAV"},
        {"plot", "PLOTDEV = \"PSL\"\nDRAW LIST(1, 2, 3)\nPLOT IN \"big\"\nX = 1:100000\nDRAW X &' X\n",
         "PLOT IN \"big\"\nR\n", "PLOT: big.ps kept, nothing written", "big.ps"},
        {"plot a new file", "PLOTDEV = \"PSL\"\nX = 1:100000\nDRAW X &' X\n", "PLOT IN \"new\"\n",
         "PLOT: nothing written to new.ps", "new.ps"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        std::unique_ptr<fullfiles> limit = std::make_unique<fullfiles>();
        tavotest::BatchRun r;
        limit.reset();
        r.type(std::string(c.setup) + "TYPE \"written\"\n");
        ASSERT_TRUE(r.expect("\"written\"\n")) << r.output;
        std::string path = r.folder() + "/" + c.file;
        std::string before = tavotest::filetext(path);
        std::set<std::string> files = filesin(r.folder());
        r.type(std::string(c.write) + "TYPE \"after\"\n");
        ASSERT_TRUE(r.expect("\"after\"\n")) << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
        // the old file whole, no temporary left beside it
        EXPECT_EQ(tavotest::filetext(path), before);
        EXPECT_EQ(filesin(r.folder()), files);
        if (std::string(c.file) == "WS.SAV") {
            r.type("DELETE KEEP\nUSE WS\nTYPE KEEP\n");
            EXPECT_TRUE(r.expect("  3:          3")) << r.output;
        }
        r.endinput();
        EXPECT_EQ(r.waitexit(), tavo::BATCHFAILED) << r.output;
    }
}

// A PLOT cut short by a terminate signal or by an interrupt's "top level"
// leaves the old plot as it was and no temporary: it once left a file cut
// mid-path (the signal) or a shorter plot that looked whole (the interrupt),
// and the run ended with status 0.
TEST(Hardening, CutPlotLeavesTheOldFile) {
    struct {
        const char *id;
        int sig;
        const char *answers;
    } cases[] = {{"terminate", SIGTERM, ""}, {"interrupt", SIGINT, "n\nt\n"}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        tavotest::BatchRun r;
        r.type("PLOTDEV = \"PSL\"\nDRAW LIST(1, 2, 3)\nPLOT IN \"big\"\nX = 1:6000000\nDRAW X &' X\n"
               "TYPE \"drawn\"\n");
        ASSERT_TRUE(r.expect("\"drawn\"\n", 60000)) << r.output;
        std::string path = r.folder() + "/big.ps";
        std::string before = tavotest::filetext(path);
        ASSERT_NE(before.find("%%EOF"), std::string::npos);
        std::set<std::string> files = filesin(r.folder());
        r.type("PLOT IN \"big\"\nR\n");
        size_t from = r.output.size();
        ASSERT_TRUE(r.expect("keep existing file]: R", 20000, from)) << r.output;
        r.busy(0.2, "PLOT file is");
        kill(r.pid, c.sig);
        r.type(std::string(c.answers) + "TYPE \"after the plot\"\n");
        if (c.sig == SIGINT) {
            ASSERT_TRUE(r.expect("\"after the plot\"\n", 20000, from)) << r.output;
            if (r.output.find("PLOT file is", from) != std::string::npos)
                GTEST_SKIP() << "the plot ended before the signal: too short on this machine";
            EXPECT_NE(r.output.find("PLOT: big.ps kept, nothing written", from), std::string::npos) << r.output;
            r.endinput();
        }
        EXPECT_EQ(r.waitexit(), tavo::BATCHFAILED) << r.output;
        if (r.output.find("PLOT file is", from) != std::string::npos)
            GTEST_SKIP() << "the plot ended before the signal: too short on this machine";
        EXPECT_EQ(tavotest::filetext(path), before);
        EXPECT_EQ(filesin(r.folder()), files);
    }
}

// A terminate signal that finds the program waiting for its next statement
// ends the run with 0; one that cuts a statement short ends it with 2 (the
// statement cases are Signals.BatchTerminateDuringAStatementEndsTheRun and
// Signals/TerminateLongStatement).
TEST(Hardening, TerminateAtThePromptEndsWithZero) {
    tavotest::BatchRun r;
    r.type("X = 1\nTYPE \"ready\"\n");
    ASSERT_TRUE(r.expect("\"ready\"\n")) << r.output;
    // asleep after its last output: waiting in the read of the next
    // statement (a fixed pause let a loaded machine hold the program back
    // before it got there)
    for (int k = 0; k < 2000 && tavotest::processstate(r.pid) != 'S'; ++k) usleep(10000);
    ASSERT_EQ(tavotest::processstate(r.pid), 'S') << r.output;
    kill(r.pid, SIGTERM);
    EXPECT_EQ(r.waitexit(), 0) << r.output;
}

// The terminate backstop, which ends a run whose statement never reaches a
// safe point, removes the temporary of a file being replaced: the old file
// stands, and no part of the new one is left.
TEST(HardeningDeathTest, BackstopRemovesTheTemporary) {
    tavotest::tempfolder scratch("tavoreplace");
    const std::string dir = scratch.path;
    ASSERT_FALSE(dir.empty());
    std::string path = dir + "/WS.SAV";
    std::FILE *f = std::fopen(path.c_str(), "w");
    ASSERT_TRUE(f);
    std::fputs("old", f);
    std::fclose(f);
    EXPECT_EXIT(
        {
            tavo::installsignals();
            tavo::replacefile out;
            if (!out.begin(path)) _exit(4);
            if (write(out.fd, "new, cut", 8) != 8) _exit(5);
            kill(getpid(), SIGTERM);
            auto start = std::chrono::steady_clock::now();
            while (std::chrono::steady_clock::now() - start < std::chrono::seconds(30)) {
            }
            _exit(3);
        },
        testing::KilledBySignal(SIGTERM), "");
    EXPECT_EQ(tavotest::filetext(path), "old");
    EXPECT_EQ(filesin(dir), std::set<std::string>{"WS.SAV"});
}

// Ctrl-C during a statement whose loop grows with its argument brings the
// interrupt's question; "top level" abandons the statement and the next one
// runs. Reading an endless file, as data or as a do-file, and filling 10^8
// histogram buckets (16 to 22 s) once ran on deaf to it.
struct deafloop {
    const char *id, *statement;
};
const deafloop deafloops[] = {
    {"ReadOfAnEndlessFile", "R = READ(\"/dev/./zero\", 10, 3)"},
    {"ReadonOfAnEndlessFile", "R = READON(\"/dev/./zero\", 10, 3)"},
    {"DoOfAnEndlessFile", "DO \"/dev/./zero\""},
    {"HistoOfManyBuckets", "H = HISTO(LIST(1, 0, 1), 1E8)"},
};

void PrintTo(const deafloop &c, std::ostream *os) { *os << c.statement; }

class InterruptLongLoop : public testing::TestWithParam<deafloop> {};

TEST_P(InterruptLongLoop, BringsTheQuestion) {
    const deafloop &c = GetParam();
    tavotest::BatchRun r;
    std::string statement = c.statement;
    r.type(statement + "\n");
    ASSERT_TRUE(r.expect("* " + statement)) << r.output;
    ASSERT_TRUE(r.busy(0.2, "after the statement")) << r.output;
    size_t from = r.output.size();
    kill(r.pid, SIGINT);
    // generous bounds: the outcome is checked, not the time
    ASSERT_TRUE(r.expect("Do you really want to quit TAVO?", 20000, from)) << r.output;
    r.type("n\nt\nTYPE \"after the statement\"\n");
    ASSERT_TRUE(r.expect("Command in progress aborted.", 20000, from)) << r.output;
    ASSERT_TRUE(r.expect("\"after the statement\"\n", 20000, from)) << r.output;
    r.endinput();
    EXPECT_EQ(r.waitexit(), tavo::BATCHFAILED) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Hardening, InterruptLongLoop, testing::ValuesIn(deafloops),
                         [](const testing::TestParamInfo<deafloop> &i) { return std::string(i.param.id); });

}  // namespace
