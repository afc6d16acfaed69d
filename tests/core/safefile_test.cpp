// The safe file writer on the files a user may have where a file is written:
// modes, symbolic links to files that exist and to files that do not yet,
// hard links, pipes, another user's files, write-protected files and
// folders that refuse new files, and a copy in place that fails part-way.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <set>
#include <string>

#include <dirent.h>

#include "core/output.h"
#include "core/safefile.h"
#include "testenv.h"
#include "tmpdir.h"

namespace {

using tavotest::filetext;

void put(const std::string &path, const std::string &text) {
    std::FILE *f = std::fopen(path.c_str(), "w");
    ASSERT_TRUE(f) << path;
    std::fputs(text.c_str(), f);
    std::fclose(f);
}

// Writes text through a replacefile and commits it; false when begin or
// commit failed (why then holds the failure's message).
bool replacewith(const std::string &path, const std::string &text, std::string *why = nullptr) {
    tavo::replacefile out;
    bool ok = out.begin(path);
    if (ok) ok = write(out.fd, text.data(), text.size()) == ssize_t(text.size()) && out.commit();
    if (!ok && why) *why = out.message("SAVE", path, "save file ");
    return ok;
}

std::set<std::string> filesin(const std::string &dir) {
    std::set<std::string> names;
    if (DIR *d = opendir(dir.c_str())) {
        while (dirent *e = readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") names.insert(n);
        }
        closedir(d);
    }
    return names;
}

struct stat statof(const std::string &path) {
    struct stat st {};
    lstat(path.c_str(), &st);
    return st;
}

constexpr uid_t NOBODY = 65534;

// Runs fn in a child process whose file permissions bind (root's powers over
// them dropped: they do not stop root) and gives its exit status; a child
// that cannot drop them exits with 77.
int withpermissions(const std::function<int()> &fn) {
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        if (!tavotest::withoutfilepowers()) _exit(77);
        _exit(fn());
    }
    int st = 0;
    waitpid(pid, &st, 0);
    return WIFEXITED(st) ? WEXITSTATUS(st) : 100 + WTERMSIG(st);
}

class SafeFile : public testing::Test {
protected:
    tavotest::tempfolder scratch{"tavosafe"};
    std::string dir = scratch.path;
    void SetUp() override { ASSERT_FALSE(dir.empty()); }
};

// Each kind of file where the new contents may go: the kind that it is stays
// (a file keeps its mode, a link stays a link to the file that takes the
// contents, the second name of a hard link sees them too), and no temporary
// is left beside it. A dangling link made a plain file in the link's place
// and never the file it named; mode 0640 became 0644 with a faulty writer.
TEST_F(SafeFile, KindsOfFileKeepTheirKind) {
    struct {
        const char *id;
        std::function<void(const std::string &)> make;  // in the folder, writing goes to "f"
        std::function<void(const std::string &)> check;
    } cases[] = {
        {"mode 0640",
         [](const std::string &d) {
             put(d + "/f", "old");
             chmod((d + "/f").c_str(), 0640);
         },
         [](const std::string &d) {
             EXPECT_EQ(statof(d + "/f").st_mode & 07777, 0640u);
             EXPECT_EQ(filetext(d + "/f"), "new");
         }},
        {"link to a file",
         [](const std::string &d) {
             put(d + "/t", "old");
             ASSERT_EQ(symlink("t", (d + "/f").c_str()), 0);
         },
         [](const std::string &d) {
             EXPECT_TRUE(S_ISLNK(statof(d + "/f").st_mode));
             EXPECT_EQ(filetext(d + "/t"), "new");
         }},
        {"dangling link",
         [](const std::string &d) {
             mkdir((d + "/sub").c_str(), 0755);
             ASSERT_EQ(symlink("sub/t", (d + "/f").c_str()), 0);
         },
         [](const std::string &d) {
             EXPECT_TRUE(S_ISLNK(statof(d + "/f").st_mode));
             EXPECT_TRUE(S_ISREG(statof(d + "/sub/t").st_mode));
             EXPECT_EQ(filetext(d + "/sub/t"), "new");
         }},
        {"chain of links, the last dangling",
         [](const std::string &d) {
             ASSERT_EQ(symlink((d + "/g").c_str(), (d + "/f").c_str()), 0);
             ASSERT_EQ(symlink("t", (d + "/g").c_str()), 0);
         },
         [](const std::string &d) {
             EXPECT_TRUE(S_ISLNK(statof(d + "/f").st_mode));
             EXPECT_TRUE(S_ISLNK(statof(d + "/g").st_mode));
             EXPECT_EQ(filetext(d + "/t"), "new");
         }},
        {"second hard link",
         [](const std::string &d) {
             put(d + "/f", "old");
             ASSERT_EQ(link((d + "/f").c_str(), (d + "/g").c_str()), 0);
         },
         [](const std::string &d) {
             EXPECT_EQ(filetext(d + "/g"), "new");
             EXPECT_EQ(statof(d + "/f").st_ino, statof(d + "/g").st_ino);
             EXPECT_EQ(statof(d + "/f").st_nlink, 2u);
         }},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        tavotest::tempfolder t("tavosafe");
        c.make(t.path);
        std::string why;
        ASSERT_TRUE(replacewith(t.path + "/f", "new", &why)) << why;
        c.check(t.path);
        // no temporary (the file's name and a suffix) left
        for (const std::string &n : filesin(t.path)) EXPECT_EQ(n.find('.'), std::string::npos) << n;
    }
}

// A pipe is never renamed over: without a reader it is refused at once
// (waiting for one held the statement for ever); with one, the reader gets
// the contents and the pipe stays.
TEST_F(SafeFile, PipeIsWrittenAsItIs) {
    std::string fifo = dir + "/p";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    std::string why;
    EXPECT_FALSE(replacewith(fifo, "new", &why));
    EXPECT_EQ(why, "save file " + fifo + " cannot be opened: it is a pipe that no program reads");
    int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(replacewith(fifo, "new", &why)) << why;
    char buf[8] = {};
    EXPECT_EQ(read(reader, buf, sizeof buf), 3);
    EXPECT_STREQ(buf, "new");
    close(reader);
    EXPECT_TRUE(S_ISFIFO(statof(fifo).st_mode));
    EXPECT_EQ(filesin(dir), std::set<std::string>{"p"});
}

// A pipe whose reader goes away fails the write as a full disk does, with
// the system's words, and the program goes on: the broken pipe's signal,
// whose own action ends a process, ended the session with its work. The
// signal is unblocked again once the pipe is closed, and none is left
// pending.
TEST_F(SafeFile, PipeWhoseReaderGoesAway) {
    std::string fifo = dir + "/p";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    tavo::replacefile out;
    ASSERT_TRUE(out.begin(fifo));
    close(reader);
    const std::string text(4096, 'x');
    ssize_t n = write(out.fd, text.data(), text.size());
    ASSERT_EQ(n, -1);
    EXPECT_EQ(errno, EPIPE);
    out.writefailed(errno);
    EXPECT_FALSE(out.commit());
    EXPECT_EQ(out.message("PRINT", "p", "PRINT: listing "),
              "PRINT: writing p failed: Broken pipe; what was written is incomplete");
    sigset_t now;
    ASSERT_EQ(sigprocmask(SIG_BLOCK, nullptr, &now), 0);
    EXPECT_FALSE(sigismember(&now, SIGPIPE));
    ASSERT_EQ(sigpending(&now), 0);
    EXPECT_FALSE(sigismember(&now, SIGPIPE));
    EXPECT_TRUE(S_ISFIFO(statof(fifo).st_mode));
}

// A regular file that is one of the program's own outputs is written where
// the program's writes to it stand, after what it wrote there before, and
// stays the file it was: standard output (named through /dev/stdout,
// /dev/fd/1, /proc/self/fd/1, a link to it by its path, a second hard link),
// standard error under 2>&1, the log (its buffered lines first), any other
// open descriptor named through /dev/fd, and one of another process (opened
// to append). A temporary was renamed over the file: the program's later
// output went to the old file, unlinked, and the file held the new contents
// alone. Each case runs in a child whose descriptors are set so; the
// temporaries go to the case's folder.
TEST_F(SafeFile, OwnOutputIsWrittenInPlace) {
    struct {
        const char *id;
        const char *target;  // what "f" links to: "out" and "log" are the case's files
        bool hardlink;       // "f" a second hard link of "out" instead
        bool stderrtoo;      // descriptor 2 is "out" too (2>&1)
        const char *file;    // the file that takes the new contents
        const char *expected;
    } cases[] = {
        {"link to /dev/stdout with the output a regular file", "/dev/stdout", false, false, "out",
         "before\nnew\nafter\n"},
        {"link to /dev/fd/1", "/dev/fd/1", false, false, "out", "before\nnew\nafter\n"},
        {"link to /proc/self/fd/1", "/proc/self/fd/1", false, false, "out", "before\nnew\nafter\n"},
        {"link to /dev/stderr under 2>&1", "/dev/stderr", false, true, "out", "before\nnew\nafter\n"},
        {"link to the output by its path", "out", false, false, "out", "before\nnew\nafter\n"},
        {"second hard link of the output", nullptr, true, false, "out", "before\nnew\nafter\n"},
        {"link to the log", "log", false, false, "log", "logged\nnew\nafter\n"},
        {"link to /dev/fd/5, another open file", "/dev/fd/5", false, false, "other", "x\nnew\n"},
        // the test's own table, not the writer's: the file is opened to append
        {"link into another process's table", "<test>", false, false, "kept", "y\nnew\n"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(c.id);
        tavotest::tempfolder t("tavosafe");
        const std::string d = t.path, out = d + "/out", f = d + "/f";
        put(out, "");
        put(d + "/other", "");
        put(d + "/kept", "y\n");
        int kept = open((d + "/kept").c_str(), O_WRONLY);
        ASSERT_GE(kept, 0);
        if (c.hardlink) {
            ASSERT_EQ(link(out.c_str(), f.c_str()), 0);
        } else {
            std::string to = std::string(c.target) == "<test>"
                                 ? "/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(kept)
                             : c.target[0] == '/' ? c.target
                                                  : d + "/" + c.target;
            ASSERT_EQ(symlink(to.c_str(), f.c_str()), 0);
        }
        const ino_t before = statof(out).st_ino;
        std::fflush(nullptr);
        pid_t pid = fork();
        if (pid == 0) {
            setenv("TMPDIR", d.c_str(), 1);
            int o = open(out.c_str(), O_WRONLY);
            int x = open((d + "/other").c_str(), O_WRONLY);
            if (o < 0 || x < 0 || dup2(o, 1) < 0 || (c.stderrtoo && dup2(o, 2) < 0) || dup2(x, 5) < 0) _exit(3);
            tavo::logfile = std::fopen((d + "/log").c_str(), "w+");
            if (!tavo::logfile) _exit(3);
            // written, not yet flushed: the log's buffered line
            std::fputs("logged\n", tavo::logfile);
            if (write(1, "before\n", 7) != 7 || write(5, "x\n", 2) != 2) _exit(3);
            if (!replacewith(f, "new\n")) _exit(4);
            if (write(1, "after\n", 6) != 6) _exit(3);
            std::fputs("after\n", tavo::logfile);
            std::fclose(tavo::logfile);
            _exit(0);
        }
        int st = 0;
        waitpid(pid, &st, 0);
        close(kept);
        ASSERT_TRUE(WIFEXITED(st)) << st;
        ASSERT_EQ(WEXITSTATUS(st), 0);
        const std::string taker = d + "/" + c.file;
        EXPECT_EQ(filetext(taker), c.expected);
        // the same file, and the link still a link; no temporary left
        EXPECT_EQ(statof(out).st_ino, before);
        if (!c.hardlink) {
            EXPECT_TRUE(S_ISLNK(statof(f).st_mode));
        }
        EXPECT_EQ(filesin(d), (std::set<std::string>{"f", "kept", "log", "other", "out"}));
    }
}

// Names of 249 to 255 characters, the longest the folder takes, are written
// new and written over, with no temporary left: they were refused as "File
// name too long", the temporary beside them being 7 characters longer. A
// name longer than the folder takes is refused with the system's words.
TEST_F(SafeFile, LongNamesAreWritten) {
    for (size_t n : {size_t(248), size_t(249), size_t(252), size_t(255)}) {
        SCOPED_TRACE(n);
        tavotest::tempfolder t("tavosafe");
        std::string path = t.path + "/" + std::string(n, 'a');
        std::string why;
        ASSERT_TRUE(replacewith(path, "first", &why)) << why;
        EXPECT_EQ(filetext(path), "first");
        ASSERT_TRUE(replacewith(path, "second", &why)) << why;
        EXPECT_EQ(filetext(path), "second");
        EXPECT_EQ(filesin(t.path), std::set<std::string>{std::string(n, 'a')});
    }
    std::string why;
    EXPECT_FALSE(replacewith(dir + "/" + std::string(256, 'a'), "new", &why));
    EXPECT_NE(why.find("File name too long"), std::string::npos) << why;
    EXPECT_EQ(filesin(dir), std::set<std::string>{});
}

// A write that failed, or a copy in place cut by a file-size limit, leaves
// the old contents and no temporary.
TEST_F(SafeFile, FailureLeavesTheOldFile) {
    std::string path = dir + "/f";
    put(path, "old");
    {
        tavo::replacefile out;
        ASSERT_TRUE(out.begin(path));
        out.writefailed(ENOSPC);
        EXPECT_FALSE(out.commit());
        EXPECT_EQ(out.message("SAVE", "f", "save file "),
                  "SAVE: writing f failed: No space left on device; the file is kept as it was");
    }
    EXPECT_EQ(filetext(path), "old");
    EXPECT_EQ(filesin(dir), std::set<std::string>{"f"});
    // in place (a second link), the limit set once the new contents are
    // whole: the copy into the file fails part-way and the old contents
    // are put back
    ASSERT_EQ(link(path.c_str(), (dir + "/g").c_str()), 0);
    std::string big(200000, 'x');
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        signal(SIGXFSZ, SIG_IGN);
        tavo::replacefile out;
        if (!out.begin(path) || write(out.fd, big.data(), big.size()) != ssize_t(big.size())) _exit(3);
        struct rlimit lim {};
        getrlimit(RLIMIT_FSIZE, &lim);
        lim.rlim_cur = 100000;
        setrlimit(RLIMIT_FSIZE, &lim);
        _exit(out.commit() ? 4 : out.cause() == "File too large" ? 0 : 5);
    }
    int st = 0;
    waitpid(pid, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    EXPECT_EQ(filetext(dir + "/g"), "old");
    EXPECT_EQ(filesin(dir), (std::set<std::string>{"f", "g"}));
}

// Files the user may not replace: a write-protected one is refused (the
// rename replaced it without a word), one in a folder that refuses new
// files is written in place, and a new file there is refused naming the
// folder. Run with the permissions binding, as they do not stop root.
TEST_F(SafeFile, PermissionsBind) {
    std::string prot = dir + "/prot", closed = dir + "/closed", temps = dir + "/temps";
    put(prot, "old");
    chmod(prot.c_str(), 0444);
    mkdir(temps.c_str(), 0700);
    mkdir(closed.c_str(), 0700);
    put(closed + "/f", "old");
    chmod(closed.c_str(), 0500);
    int rc = withpermissions([&] {
        setenv("TMPDIR", temps.c_str(), 1);
        std::string m;
        if (replacewith(prot, "new", &m) || m != "SAVE: " + prot + " is write-protected; nothing was written")
            return 1;
        if (!replacewith(closed + "/f", "new", &m)) return 2;
        if (replacewith(closed + "/g", "new", &m) ||
            m != "SAVE: the folder " + closed + " does not accept new files (Permission denied); nothing was written")
            return 3;
        return 0;
    });
    chmod(closed.c_str(), 0700);
    if (rc == 77) GTEST_SKIP() << "cannot drop the powers over file permissions";
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(filetext(prot), "old");
    EXPECT_EQ(filetext(closed + "/f"), "new");
    EXPECT_EQ(filesin(closed), std::set<std::string>{"f"});
    // nothing left in the temporary folder
    EXPECT_EQ(filesin(temps), std::set<std::string>{});
}

// Root replacing another user's file keeps its owner, group and mode: a
// RESAVE by root of a mode-600 file made it root's, and the owner could no
// longer read it.
TEST_F(SafeFile, OwnerIsKept) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can write a file that another user owns and keeps private";
    std::string path = dir + "/f";
    put(path, "old");
    chmod(path.c_str(), 0600);
    ASSERT_EQ(chown(path.c_str(), NOBODY, NOBODY), 0);
    std::string why;
    ASSERT_TRUE(replacewith(path, "new", &why)) << why;
    struct stat st = statof(path);
    EXPECT_EQ(st.st_uid, NOBODY);
    EXPECT_EQ(st.st_gid, gid_t(NOBODY));
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(filetext(path), "new");
}

}  // namespace
