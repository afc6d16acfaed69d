// A user's file is replaced whole or not at all (SAVE, RESAVE, PLOT over a
// full disk, a terminate signal or an interrupt during a PLOT), a run cut
// short by a terminate signal never ends with status 0, and the reading and
// filling loops that grow with their arguments answer Ctrl-C.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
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

// The writers of user files, each over a file it wrote before: SAVE (whose
// question is answered), RESAVE, SAVEALL, RESAVEALL, PLOT on each device,
// PRINT and PRINT with APPENDSW. The statements run with FILEDIR at the
// folder under test (given as "<D>", also in the messages); file is the
// file that each writes.
struct writerrow {
    const char *id, *statements, *file, *stmt;
    const char *failure;  // its message after a failed write, "%s" the cause
};
const writerrow writerrows[] = {
    {"SAVE", "SAVE BIG IN WS\nR\n", "WS.SAV", "SAVE",
     "SAVE: writing <D>WS.SAV failed: %s; the file is kept as it was"},
    {"RESAVE", "RESAVE BIG IN WS\n", "WS.SAV", "SAVE",
     "SAVE: writing <D>WS.SAV failed: %s; the file is kept as it was"},
    {"SAVEALL", "SAVEALL IN ALL\nR\n", "ALL.SAV", "SAVE",
     "SAVE: writing <D>ALL.SAV failed: %s; the file is kept as it was"},
    {"RESAVEALL", "RESAVEALL IN ALL\n", "ALL.SAV", "SAVE",
     "SAVE: writing <D>ALL.SAV failed: %s; the file is kept as it was"},
    {"PLOT PSL", "PLOTDEV = \"PSL\"\nPLOT IN \"p\"\nR\n", "p.ps", "PLOT", "ERROR writing into PostScript file: %s"},
    {"PLOT PSCL", "PLOTDEV = \"PSCL\"\nPLOT IN \"c\"\nR\n", "c.ps", "PLOT", "ERROR writing into PostScript file: %s"},
    {"PLOT LJ2L", "PLOTDEV = \"LJ2L\"\nPLOT IN \"l\"\nR\n", "l.lj", "PLOT", "error writing Laserjet output file: %s"},
    {"PRINT", "PRINT BIG IN \"old\"\n", "old.lst", "PRINT",
     "PRINT: writing <D>old.lst failed: %s; the file is kept as it was"},
    {"PRINT appending", "APPENDSW = 1\nPRINT BIG IN \"old\"\nAPPENDSW = 0\n", "old.lst", "PRINT",
     "PRINT: writing <D>old.lst failed: %s; the file is kept as it was"},
};

std::string replaced(std::string text, const std::string &from, const std::string &to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Writes the old files of writerrows into the folder d (small ones) and
// makes the large objects that the rows then write: BIG, and a plot of
// 10^5 points in W.
void writeoldfiles(tavotest::BatchRun &r, const std::string &d) {
    r.type("FILEDIR = \"" + d + "\"\nKEEP = LIST(1, 2, 3)\nSAVE KEEP IN WS\nSAVEALL IN ALL\nPRINT KEEP IN \"old\"\n"
           "DRAW LIST(1, 2, 3)\nPLOTDEV = \"PSL\"\nPLOT IN \"p\"\nPLOTDEV = \"PSCL\"\nPLOT IN \"c\"\n"
           "PLOTDEV = \"LJ2L\"\nPLOT IN \"l\"\n"
           "BIG = SHAPE(400, 400, 1.5)\nX = 1:100000\nDRAW X &' X\nTYPE \"written\"\n");
    ASSERT_TRUE(r.expect("\"written\"\n", 60000)) << r.output;
    ASSERT_EQ(r.output.find("##"), std::string::npos) << r.output;
}

// A disk that fills: a small tmpfs mounted on a folder, in a mount
// namespace of the test process's own (so that nothing is left mounted
// should the test die). Where that cannot be done (no privilege), why says so.
struct fulldisk {
    tavotest::tempfolder where{"tavofull"};
    bool mounted = false;
    std::string why;
    fulldisk() {
        static bool own = unshare(CLONE_NEWNS) == 0 && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        if (!own) why = std::string("no mount namespace of its own: ") + std::strerror(errno);
        else if (mount("tavofull", where.path.c_str(), "tmpfs", 0, "size=512k,mode=0777") != 0)
            why = std::string("no tmpfs: ") + std::strerror(errno);
        else mounted = true;
    }
    ~fulldisk() {
        if (mounted) umount2(where.path.c_str(), MNT_DETACH);
    }
};

// The child of a run under a file-size limit: 256 KB, and SIGXFSZ at its
// default action, as a shell's ulimit -f leaves it. The program must not
// die of the signal (it did, status 153, and the session was lost).
void filesizelimit(const char *) {
    signal(SIGXFSZ, SIG_DFL);
    struct rlimit lim {};
    getrlimit(RLIMIT_FSIZE, &lim);
    lim.rlim_cur = 256 * 1024;
    setrlimit(RLIMIT_FSIZE, &lim);
}

// Each writer whose write fails part-way (a full disk, a file-size limit)
// says so, naming the cause, leaves its old file as it was and no temporary
// beside it, and the session goes on; the run ends with status 2. Over a
// full disk PRINT had emptied the old listing and left a cut one, and under
// the file-size limit the first large write ended the program.
TEST(Hardening, WritersUnderFaults) {
    struct {
        const char *id, *cause;
        bool disk;
    } faults[] = {{"file-size limit", "File too large", false}, {"full disk", "No space left on device", true}};
    for (auto &fault : faults) {
        SCOPED_TRACE(fault.id);
        std::unique_ptr<fulldisk> disk;
        if (fault.disk) {
            disk = std::make_unique<fulldisk>();
            if (!disk->mounted) {
                std::cout << "[  SKIPPED ] the full disk: " << disk->why << "\n";
                continue;
            }
        }
        tavotest::BatchRun r({}, fault.disk ? nullptr : filesizelimit);
        std::string d = (fault.disk ? disk->where.path : r.folder()) + "/";
        writeoldfiles(r, d);
        for (const writerrow &w : writerrows) {
            SCOPED_TRACE(w.id);
            std::string path = d + w.file;
            std::string before = tavotest::filetext(path);
            ASSERT_FALSE(before.empty());
            std::set<std::string> files = filesin(d);
            size_t from = r.output.size();
            r.type(std::string(w.statements) + "TYPE \"after\"\n");
            ASSERT_TRUE(r.expect("\"after\"\n", 60000, from)) << r.output;
            std::string message = replaced(replaced(w.failure, "<D>", d), "%s", fault.cause);
            EXPECT_NE(r.output.find(message, from), std::string::npos) << message << "\n" << r.output.substr(from);
            EXPECT_EQ(r.output.find("PLOT file is", from), std::string::npos);
            EXPECT_TRUE(tavotest::filetext(path) == before);
            EXPECT_EQ(filesin(d), files);
        }
        r.type("DELETE KEEP\nUSE WS\nTYPE KEEP\n");
        EXPECT_TRUE(r.expect("  3:          3")) << r.output;
        if (!fault.disk) {
            // the log: its writes fail once it passes the limit, which is told once
            size_t from = r.output.size();
            r.type("TYPE BIG\nTYPE BIG\nTYPE \"logged\"\n");
            ASSERT_TRUE(r.expect("\"logged\"\n", 60000, from));
            std::string told = "Warning: the log tavo.log can no longer be written: File too large\n";
            size_t at = r.output.find(told, from);
            EXPECT_NE(at, std::string::npos) << r.output.substr(r.output.size() - 300);
            EXPECT_EQ(r.output.find(told, at + 1), std::string::npos);
        }
        r.endinput();
        EXPECT_EQ(r.waitexit(), tavo::BATCHFAILED) << r.output;
    }
}

// The child of a run whose file permissions bind (root's powers over them
// dropped: they do not stop root); its temporary folder is its own
// working folder.
void withpermissions(const char *dir) {
    setenv("TMPDIR", dir, 1);
    if (!tavotest::withoutfilepowers()) _exit(97);
}

// The writers over files that are not theirs to replace by another file:
// - a second hard link sees the new contents (a new file split the two);
// - a write-protected file is refused by name and kept (the rename replaced
//   it without a word, as PLOT and PRINT never did);
// - in a folder that refuses new files, a file the user may write takes the
//   new contents in place (it was refused as "cannot be opened", naming the
//   file and not the cause), and a new file is refused naming the folder.
TEST(Hardening, WritersOverOtherFiles) {
    struct {
        const char *id;
        bool permissions;  // run with the permissions binding
        const char *sub;   // the folder of the files, in the run's folder
    } cases[] = {{"hard link", false, ""}, {"write-protected file", true, ""}, {"folder refusing new files", true, "ro"}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        tavotest::BatchRun r({}, c.permissions ? withpermissions : nullptr);
        std::string d = r.folder() + "/";
        if (*c.sub) {
            d += std::string(c.sub) + "/";
            ASSERT_EQ(mkdir(d.c_str(), 0700), 0);
        }
        writeoldfiles(r, d);
        if (*c.sub) chmod(d.c_str(), 0500);
        struct reopen {
            std::string d;
            ~reopen() { chmod(d.c_str(), 0700); }
        } back{d};
        for (const writerrow &w : writerrows) {
            SCOPED_TRACE(w.id);
            std::string path = d + w.file, second = r.folder() + "/second";
            std::string before = tavotest::filetext(path);
            bool hardlink = std::string(c.id) == "hard link", protectedfile = std::string(c.id) == "write-protected file";
            if (hardlink) {
                ASSERT_EQ(link(path.c_str(), second.c_str()), 0);
            }
            if (protectedfile) chmod(path.c_str(), 0444);
            std::set<std::string> files = filesin(d);
            size_t from = r.output.size();
            // each row writes contents of its own
            r.type("BIG(1, 1) = BIG(1, 1) + 1\n" + std::string(w.statements) + "TYPE \"after\"\n");
            ASSERT_TRUE(r.expect("\"after\"\n", 60000, from)) << r.output;
            std::string after = tavotest::filetext(path);
            EXPECT_EQ(filesin(d), files);
            if (protectedfile) {
                std::string message = std::string(w.stmt) + ": " + path + " is write-protected; nothing was written";
                EXPECT_NE(r.output.find(message, from), std::string::npos) << message << "\n" << r.output.substr(from);
                EXPECT_TRUE(after == before);
                chmod(path.c_str(), 0644);
                continue;
            }
            EXPECT_EQ(r.output.find("##Error", from), std::string::npos) << r.output.substr(from);
            EXPECT_TRUE(after != before);
            if (hardlink) {
                struct stat st {};
                stat(path.c_str(), &st);
                EXPECT_EQ(st.st_nlink, 2u);
                EXPECT_TRUE(tavotest::filetext(second) == after);
                unlink(second.c_str());
            }
        }
        if (*c.sub) {
            size_t at = r.output.size();
            r.type("SAVE KEEP IN NEWONE\nTYPE \"after\"\n");
            ASSERT_TRUE(r.expect("\"after\"\n", 20000, at)) << r.output;
            std::string message = "SAVE: the folder " + d.substr(0, d.size() - 1) +
                                  " does not accept new files (Permission denied); nothing was written";
            EXPECT_NE(r.output.find(message, at), std::string::npos) << message << "\n" << r.output.substr(at);
        }
        size_t from = r.output.size();
        r.type("USE WS\nTYPE \"used\"\n");
        EXPECT_TRUE(r.expect("\"used\"\n", 20000, from)) << r.output;
        EXPECT_EQ(r.output.find("##Error", from), std::string::npos) << r.output.substr(from);
        r.endinput();
        EXPECT_EQ(r.waitexit(), std::string(c.id) == "hard link" ? 0 : tavo::BATCHFAILED) << r.output;
    }
}

// The child of a run whose standard output is a regular file, transcript.txt
// in its folder (its standard error stays the test's pipe), and of one
// whose standard error goes there too (2>&1).
void outputtofile(const char *dir) {
    int d = open((std::string(dir) + "/transcript.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (d < 0 || dup2(d, 1) < 0) _exit(96);
    close(d);
}
void bothtofile(const char *dir) {
    outputtofile(dir);
    if (dup2(1, 2) < 0) _exit(96);
}

// Each writer into its file linked to the program's own output, a regular
// file: the new contents go into the transcript where the writer ran,
// between the lines before and after it, and the transcript and the link
// stay what they were. The writer followed the link to the transcript, a
// file of one link, and renamed a temporary over it: the transcript held
// the new contents alone, and the program's later output went to the old
// file, unlinked; with APPENDSW = 1 the new listing was the transcript so
// far and the text after it.
TEST(Hardening, WritersIntoTheirOwnOutput) {
    struct {
        const char *id, *link;
        void (*redirect)(const char *);
    } cases[] = {
        {"link to /dev/stdout with the output a regular file", "/dev/stdout", outputtofile},
        {"link to /dev/stderr under 2>&1", "/dev/stderr", bothtofile},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        tavotest::BatchRun r({}, c.redirect);
        const std::string d = r.folder() + "/", transcript = d + "transcript.txt";
        std::string input = "FILEDIR = \"" + d + "\"\nBIG = SHAPE(3, 3, 1.5)\nDRAW LIST(1, 2, 3)\n";
        for (const writerrow &w : writerrows) {
            // (some rows write the same file)
            ASSERT_TRUE(symlink(c.link, (d + w.file).c_str()) == 0 || errno == EEXIST) << w.file;
            input += std::string("TYPE \"before ") + w.id + "\"\n" + w.statements + "TYPE \"after " + w.id + "\"\n";
        }
        // the banner is written before the input is read
        for (int k = 0; k < 2000 && tavotest::filetext(transcript).empty(); ++k) usleep(10000);
        struct stat before {};
        ASSERT_EQ(stat(transcript.c_str(), &before), 0);
        r.type(input);
        r.endinput();
        EXPECT_EQ(r.waitexit(60000), 0) << tavotest::filetext(transcript) << r.output;
        const std::string text = tavotest::filetext(transcript);
        // the banner first, and once (no listing made of the transcript so far)
        const size_t banner = text.find("TAVO Mathematical Modeling System");
        EXPECT_LT(banner, 16u) << text;
        EXPECT_EQ(text.find("TAVO Mathematical Modeling System", banner + 1), std::string::npos) << text;
        EXPECT_EQ(text.find("##Error"), std::string::npos) << text;
        for (const writerrow &w : writerrows) {
            SCOPED_TRACE(w.id);
            const std::string stmt = w.stmt;
            const char *mark = stmt == "PRINT" ? "BIG"
                               : stmt == "SAVE" ? "BIG"
                               : std::string(w.file).find(".ps") != std::string::npos ? "%!PS"
                                                                                    : "\x1b";
            size_t at = text.find(std::string("     before ") + w.id + "\n");
            size_t end = text.find(std::string("     after ") + w.id + "\n");
            ASSERT_NE(at, std::string::npos) << text;
            ASSERT_NE(end, std::string::npos) << text;
            ASSERT_LT(at, end);
            EXPECT_NE(text.substr(at, end - at).find(mark), std::string::npos) << text.substr(at, end - at);
            struct stat st {};
            EXPECT_EQ(lstat((d + w.file).c_str(), &st), 0);
            EXPECT_TRUE(S_ISLNK(st.st_mode));
        }
        struct stat after {};
        ASSERT_EQ(stat(transcript.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_nlink, 1u);
    }
}

// A run cut by a signal: its name, the signal, and the answers typed to
// the interrupt's questions.
struct cutcase {
    const char *id;
    int sig;
    const char *answers;
};

// A PLOT cut short by a terminate signal or by an interrupt's "top level"
// leaves the old plot as it was and no temporary: it once left a file cut
// mid-path (the signal) or a shorter plot that looked whole (the interrupt),
// and the run ended with status 0.
TEST(Hardening, CutPlotLeavesTheOldFile) {
    const cutcase cases[] = {{"terminate", SIGTERM, ""}, {"interrupt", SIGINT, "n\nt\n"}};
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

// A long RESAVE cut short by an interrupt's "top level" or a terminate
// signal leaves the old file as it was and no temporary, and the interrupt
// says so: the question came 1.8 s after the Ctrl-C, once the new file had
// replaced the old one, and "top level" then told the command aborted.
TEST(Hardening, CutResaveKeepsTheOldFile) {
    const cutcase cases[] = {{"interrupt", SIGINT, "n\nt\n"}, {"terminate", SIGTERM, ""}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        tavotest::BatchRun r;
        r.type("KEEP = LIST(1, 2, 3)\nSAVE KEEP IN WS\nBIG = 0 ^^ 12000000\nTYPE \"made\"\n");
        ASSERT_TRUE(r.expect("\"made\"\n", 60000)) << r.output;
        std::string path = r.folder() + "/WS.SAV";
        std::string before = tavotest::filetext(path);
        ASSERT_FALSE(before.empty());
        std::set<std::string> files = filesin(r.folder());
        size_t from = r.output.size();
        r.type("RESAVE BIG IN WS\n");
        ASSERT_TRUE(r.expect("* RESAVE BIG IN WS", 20000, from)) << r.output;
        // the save of 96 MB runs for more than a second; one that ends
        // before it has spent a fifth of a second measures nothing on this
        // machine, while one still running then must not replace the file:
        // the old writer went on deaf to the signal and renamed the new file
        // over the old
        if (!r.busy(0.2, "creating save file"))
            GTEST_SKIP() << "the save ended before the signal: too short on this machine";
        kill(r.pid, c.sig);
        r.type(std::string(c.answers) + "TYPE \"after the save\"\n");
        if (c.sig == SIGINT) {
            ASSERT_TRUE(r.expect("\"after the save\"\n", 60000, from)) << r.output;
            EXPECT_NE(r.output.find("Command in progress aborted.", from), std::string::npos) << r.output.substr(from);
            EXPECT_NE(r.output.find("SAVE: WS.SAV kept, nothing written\n", from), std::string::npos)
                << r.output.substr(from);
            r.endinput();
        }
        EXPECT_EQ(r.waitexit(60000), tavo::BATCHFAILED) << r.output.substr(from);
        EXPECT_EQ(r.output.find("creating save file", from), std::string::npos) << r.output.substr(from);
        EXPECT_TRUE(tavotest::filetext(path) == before);
        EXPECT_EQ(filesin(r.folder()), files);
    }
}

// A statement cut short while it waits (in the open of a pipe that no
// program writes, in SAVE's question, in a write into a pipe that no
// program reads) or while it writes a listing ends the run with status 2
// and leaves the old file: a terminate signal in the open gave "diskuse:
// file cannot be opened." and in the question "save not performed", both
// with status 0; an interrupt in the open printed "file cannot be opened"
// before its question. A PRINT into a pipe whose reader never reads did not
// end on a terminate signal, nor on "y" to the interrupt's question: the
// exit wrote the listing's buffered text into the pipe, the backstop
// disarmed (RESAVE into such a pipe ended with 2 at once).
TEST(Hardening, CutWhileWaitingOrWriting) {
    struct {
        const char *id, *setup, *statement;
        int sig;
        const char *answers;  // to the interrupt's questions
        bool waits;           // the statement waits (asleep) rather than computes
        const char *stalled;  // a pipe that the test opens and never reads, or null
    } cases[] = {
        {"USE of a pipe, terminate", "", "USE \"F.SAV\"\n", SIGTERM, "", true, nullptr},
        {"USE of a pipe, interrupt", "", "USE \"F.SAV\"\n", SIGINT, "n\nt\n", true, nullptr},
        {"SAVE's question, terminate", "X = 1\nSAVE X IN WS\n", "SAVE X IN WS\n", SIGTERM, "", true, nullptr},
        {"PRINT, terminate", "X = 1\nPRINT X IN \"old\"\nB = SHAPE(1500, 1500, 1.5)\n", "PRINT B IN \"old\"\n",
         SIGTERM, "", false, nullptr},
        {"RESAVE into a pipe never read, terminate", "B = SHAPE(300, 300, 1.5)\n", "RESAVE B IN \"P\"\n", SIGTERM, "",
         true, "P.SAV"},
        {"PRINT into a pipe never read, terminate", "B = SHAPE(300, 300, 1.5)\n", "PRINT B IN \"big\"\n", SIGTERM, "",
         true, "big.lst"},
        {"PRINT into a pipe never read, quit", "B = SHAPE(300, 300, 1.5)\n", "PRINT B IN \"big\"\n", SIGINT, "y\n",
         true, "big.lst"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        tavotest::BatchRun r;
        ASSERT_EQ(mkfifo((r.folder() + "/F.SAV").c_str(), 0644), 0);
        int reader = -1;
        if (c.stalled) {
            std::string pipe = r.folder() + "/" + c.stalled;
            ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
            reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
            ASSERT_GE(reader, 0);
        }
        struct closer {
            int fd;
            ~closer() {
                if (fd >= 0) close(fd);
            }
        } keep{reader};
        r.type(std::string(c.setup) + "TYPE \"ready\"\n");
        ASSERT_TRUE(r.expect("\"ready\"\n")) << r.output;
        std::set<std::string> files = filesin(r.folder());
        std::string ws = tavotest::filetext(r.folder() + "/WS.SAV"), old = tavotest::filetext(r.folder() + "/old.lst");
        size_t from = r.output.size();
        r.type(c.statement);
        ASSERT_TRUE(r.expect(std::string("* ") + c.statement, 20000, from)) << r.output;
        if (c.waits) {
            // asleep in the open, the read or the write, after the statement's echo
            for (int k = 0; k < 2000 && tavotest::processstate(r.pid) != 'S'; ++k) usleep(10000);
        } else {
            ASSERT_TRUE(r.busy(0.2, "* TYPE")) << r.output;
        }
        kill(r.pid, c.sig);
        if (c.sig == SIGINT) {
            ASSERT_TRUE(r.expect("Do you really want to quit TAVO?", 20000, from)) << r.output;
            r.type(std::string(c.answers) + "TYPE \"after\"\n");
            if (c.answers[0] != 'y') {
                ASSERT_TRUE(r.expect("\"after\"\n", 20000, from)) << r.output;
            }
            r.endinput();
        }
        // a run that does not end is cut by the backstop's clock after 30
        // seconds (status 143) or never: the bound only ends the test
        int status = r.waitexit(60000);
        EXPECT_TRUE(status == tavo::BATCHFAILED || (!c.waits && status == 128 + SIGTERM)) << status << r.output;
        EXPECT_EQ(r.output.find("cannot be opened", from), std::string::npos) << r.output.substr(from);
        EXPECT_EQ(r.output.find("save not performed", from), std::string::npos) << r.output.substr(from);
        if (c.answers[0] == 'y') {
            EXPECT_EQ(r.output.find("     after\n", from), std::string::npos) << r.output.substr(from);
        }
        EXPECT_TRUE(tavotest::filetext(r.folder() + "/WS.SAV") == ws);
        EXPECT_TRUE(tavotest::filetext(r.folder() + "/old.lst") == old);
        EXPECT_EQ(filesin(r.folder()), files);
    }
}

// PRINT with APPENDSW = 1 into a pipe that a program reads, a link to
// /dev/stdout and a link to /dev/zero: the listing is written to each as it
// is, and the statement ends. The writer read each target for the old
// listing to copy: the pipe and /dev/stdout (a pipe here) never ended, deaf
// to Ctrl-C, and /dev/zero was copied for ever.
TEST(Hardening, AppendToPipesAndDevices) {
    tavotest::BatchRun r;
    std::string d = r.folder() + "/";
    ASSERT_EQ(mkfifo((d + "q.lst").c_str(), 0644), 0);
    ASSERT_EQ(symlink("/dev/stdout", (d + "o.lst").c_str()), 0);
    ASSERT_EQ(symlink("/dev/zero", (d + "z.lst").c_str()), 0);
    // the pipe's reader, open before the PRINT: it reads what came once the
    // statements are done (the listing is far below the pipe's capacity)
    int reader = open((d + "q.lst").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    r.type("APPENDSW = 1\nX = 7\nPRINT X IN \"q\"\nPRINT \"through stdout\" IN \"o\"\nPRINT X IN \"z\"\n"
           "APPENDSW = 0\nTYPE \"after\"\n");
    // a hang would hold here; the bound is only a backstop
    ASSERT_TRUE(r.expect("\"after\"\n", 60000)) << r.output;
    char buf[256] = {};
    ssize_t n = read(reader, buf, sizeof buf - 1);
    close(reader);
    EXPECT_GT(n, 0);
    EXPECT_NE(std::string(buf).find("X = 7"), std::string::npos) << buf;
    EXPECT_NE(r.output.find("     through stdout\n"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("##Error"), std::string::npos) << r.output;
    // the links and the pipe stay what they were
    struct stat st {};
    EXPECT_EQ(lstat((d + "q.lst").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(lstat((d + "z.lst").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(filesin(d), (std::set<std::string>{"q.lst", "o.lst", "z.lst"}));
    r.endinput();
    EXPECT_EQ(r.waitexit(), 0) << r.output;
}

// PLOT IN a named pipe asks whether to overwrite it, as over any file that
// exists, without opening it to see: the open waited for a writer for ever.
// Answered "overwrite", a pipe that no program reads is refused by name,
// and one that a program reads gets the plot (as SAVE and PRINT do).
TEST(Hardening, PlotIntoANamedPipe) {
    tavotest::BatchRun r;
    const std::string q = r.folder() + "/q.ps";
    ASSERT_EQ(mkfifo(q.c_str(), 0644), 0);
    r.type("PLOTDEV = \"PSL\"\nDRAW LIST(1, 2, 3)\nPLOT IN \"q\"\nR\nTYPE \"unread\"\n");
    // a hang would hold here; the bound is only a backstop
    ASSERT_TRUE(r.expect("\"unread\"\n", 60000)) << r.output;
    EXPECT_NE(r.output.find("##Plot: file q.ps already exists."), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("##Error: PLOT: file q.ps cannot be opened: it is a pipe that no program reads"),
              std::string::npos)
        << r.output;
    int reader = open(q.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    size_t from = r.output.size();
    r.type("PLOT IN \"q\"\nR\nTYPE \"read\"\n");
    // the plot is read as it comes, so that the pipe never fills
    std::string plot;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!r.expect("\"read\"\n", 20, from) && std::chrono::steady_clock::now() < end) {
        char buf[4096];
        ssize_t n = read(reader, buf, sizeof buf);
        if (n > 0) plot.append(buf, size_t(n));
    }
    for (;;) {
        char buf[4096];
        ssize_t n = read(reader, buf, sizeof buf);
        if (n <= 0) break;
        plot.append(buf, size_t(n));
    }
    close(reader);
    EXPECT_NE(r.output.find("PLOT file is q.ps", from), std::string::npos) << r.output.substr(from);
    EXPECT_EQ(plot.rfind("%!PS", 0), 0u) << plot.substr(0, 40);
    EXPECT_NE(plot.find("%%EOF"), std::string::npos);
    struct stat st {};
    EXPECT_EQ(lstat(q.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    r.endinput();
    EXPECT_EQ(r.waitexit(), tavo::BATCHFAILED) << r.output;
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
// safe point, and a hangup (a closed terminal, a dropped connection) remove
// the temporary of a file being replaced: the old file stands, and no part
// of the new one is left (a hangup left it beside the file). A hangup that
// the caller ignores (nohup) stays ignored.
TEST(HardeningDeathTest, SignalsThatEndTheRunRemoveTheTemporary) {
    struct {
        const char *id;
        int sig;
        bool ignored;  // SIGHUP ignored before the handlers are installed
    } cases[] = {{"terminate backstop", SIGTERM, false}, {"hangup", SIGHUP, false}, {"ignored hangup", SIGHUP, true}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        tavotest::tempfolder scratch("tavoreplace");
        const std::string dir = scratch.path;
        ASSERT_FALSE(dir.empty());
        std::string path = dir + "/WS.SAV";
        std::FILE *f = std::fopen(path.c_str(), "w");
        ASSERT_TRUE(f);
        std::fputs("old", f);
        std::fclose(f);
        auto run = [&] {
            // as the caller leaves it: ignored (nohup), or at its default
            signal(SIGHUP, c.ignored ? SIG_IGN : SIG_DFL);
            tavo::installsignals();
            tavo::replacefile out;
            if (!out.begin(path)) _exit(4);
            if (write(out.fd, "new, cut", 8) != 8) _exit(5);
            kill(getpid(), c.sig);
            auto start = std::chrono::steady_clock::now();
            while (std::chrono::steady_clock::now() - start < std::chrono::seconds(c.ignored ? 0 : 30)) {
            }
            // the ignored hangup: the write goes on and is put in place
            if (c.ignored && out.commit()) _exit(0);
            _exit(3);
        };
        if (c.ignored) {
            EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
            EXPECT_EQ(tavotest::filetext(path), "new, cut");
        } else {
            EXPECT_EXIT(run(), testing::KilledBySignal(c.sig), "");
            EXPECT_EQ(tavotest::filetext(path), "old");
        }
        EXPECT_EQ(filesin(dir), std::set<std::string>{"WS.SAV"});
    }
}

// A hangup during a long RESAVE or PRINT ends the program as the signal does
// (status 129 in a shell) and leaves the old file as it was, with no
// temporary beside it: the temporary was left.
TEST(Hardening, HangupLeavesTheOldFile) {
    struct {
        const char *id, *statement, *file, *done;
    } cases[] = {
        {"RESAVE", "RESAVE BIG IN WS", "WS.SAV", "creating save file"},
        {"PRINT", "PRINT BIG IN \"old\"", "old.lst", "* TYPE"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        tavotest::BatchRun r;
        r.type("KEEP = LIST(1, 2, 3)\nSAVE KEEP IN WS\nPRINT KEEP IN \"old\"\nBIG = 0 ^^ 12000000\n"
               "TYPE \"made\"\n");
        ASSERT_TRUE(r.expect("\"made\"\n", 60000)) << r.output;
        std::string path = r.folder() + "/" + c.file;
        std::string before = tavotest::filetext(path);
        ASSERT_FALSE(before.empty());
        std::set<std::string> files = filesin(r.folder());
        size_t from = r.output.size();
        r.type(std::string(c.statement) + "\nTYPE \"after\"\n");
        ASSERT_TRUE(r.expect(std::string("* ") + c.statement, 20000, from)) << r.output;
        if (!r.busy(0.2, c.done)) GTEST_SKIP() << "the write ended before the signal: too short on this machine";
        kill(r.pid, SIGHUP);
        EXPECT_EQ(r.waitexit(60000), 128 + SIGHUP) << r.output.substr(from);
        EXPECT_TRUE(tavotest::filetext(path) == before);
        EXPECT_EQ(filesin(r.folder()), files);
    }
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
