// Replacing a user's file whole or not at all (by rename, or by a copy into
// the file itself with the old contents kept aside), and the list of
// temporaries that an exit or the terminate backstop removes.
#include "core/safefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "core/output.h"

namespace tavo {

// The temporaries being written, for removal by a signal handler: each slot
// points at the name held by a replacefile (set by begin, cleared by commit
// and discard). One write at a time is the rule; a few slots spare a nested
// writer (a PLOT whose error report is being saved) the loss of its entry.
constexpr int TEMPSLOTS = 4;
static const char *volatile pendingnames[TEMPSLOTS];

// Symbolic links followed to the file they name before the chain counts as a
// loop (the system's own bound on a path's links).
constexpr int MAXLINKHOPS = 40;

void droppendingtemps() {
    for (int k = 0; k < TEMPSLOTS; ++k) {
        const char *name = pendingnames[k];
        pendingnames[k] = nullptr;
        if (name) unlink(name);
    }
}

// The folder of a path ("." for a bare name).
static std::string folderof(const std::string &path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The path that the symbolic link at path names, taken from the link's
// folder when it is relative; false when path is no link (or cannot be read).
static bool linktarget(const std::string &path, std::string *to) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
    std::vector<char> buf(size_t(st.st_size > 0 ? st.st_size : 255) + 2);
    ssize_t n = readlink(path.c_str(), buf.data(), buf.size() - 1);
    if (n <= 0) return false;
    std::string t(buf.data(), size_t(n));
    *to = t[0] == '/' ? t : folderof(path) + "/" + t;
    return true;
}

// The end of a chain of symbolic links whose last one names a file that does
// not exist yet: that file is the one to make. realpath fails on such a
// chain, and the writer once replaced the link itself by a plain file.
static std::string linkend(std::string path) {
    for (int hop = 0; hop < MAXLINKHOPS && linktarget(path, &path); ++hop) {
    }
    return path;
}

// The descriptor number that a link names when it is an entry of a
// process's table of open files (/dev/fd/N, /dev/stdout, /proc/self/fd/N:
// its folder is /proc/PID/fd, or a thread's under /proc/PID/task), and that
// process; -1 for any other path.
static int descriptorlink(const std::string &link, pid_t *owner) {
    std::unique_ptr<char, decltype(&std::free)> real(realpath(folderof(link).c_str(), nullptr), &std::free);
    if (!real) return -1;
    const char *f = real.get();
    unsigned long pid = 0, tid = 0;
    int used = 0;
    bool table = (std::sscanf(f, "/proc/%lu/fd%n", &pid, &used) == 1 && f[used] == 0) ||
                 (std::sscanf(f, "/proc/%lu/task/%lu/fd%n", &pid, &tid, &used) == 2 && f[used] == 0);
    std::string name = link.substr(link.rfind('/') + 1);
    if (!table || name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    *owner = pid_t(pid);
    return std::atoi(name.c_str());
}

// A descriptor to write to when the regular file at path (whose status is
// st) is one of the program's own outputs: standard output or error, the
// log, or any file reached through a link to an open descriptor (/dev/stdout,
// /dev/fd/N, /proc/self/fd/N). Such a file is written where its writer
// stands, as a terminal or a pipe is: a temporary renamed over it left the
// program writing its transcript into the old file, unlinked, and the
// listing alone in the new one (SafeFile.OwnOutputIsWrittenInPlace). Gives
// a descriptor of its own (a duplicate, which shares the position of the
// program's writes; a link into another process's table is opened to
// append), -1 when the file is none of these, -2 (errno set) when it is one
// that cannot be opened.
static int ownoutput(const std::string &path, const struct stat &st) {
    std::string hop = path, next;
    for (int k = 0; k < MAXLINKHOPS && linktarget(hop, &next); ++k, hop = next) {
        pid_t owner = 0;
        int n = descriptorlink(hop, &owner);
        if (n < 0) continue;
        int d = owner == getpid() ? fcntl(n, F_DUPFD_CLOEXEC, 0)
                                  : open(hop.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY);
        return d >= 0 ? d : -2;
    }
    int ours[3] = {1, 2, logfile ? fileno(logfile) : -1};
    for (int n : ours) {
        struct stat os;
        if (n >= 0 && fstat(n, &os) == 0 && os.st_dev == st.st_dev && os.st_ino == st.st_ino) {
            int d = fcntl(n, F_DUPFD_CLOEXEC, 0);
            return d >= 0 ? d : -2;
        }
    }
    return -1;
}

// The folder for temporaries outside the file's own: $TMPDIR, else /tmp.
static std::string tempfolder() {
    const char *t = std::getenv("TMPDIR");
    return t && *t ? t : "/tmp";
}

static mode_t newfilemode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool replacefile::fail(failkind k, int err) {
    failure = k;
    why = std::strerror(err);
    errno = err;
    return false;
}

// The suffix that mkostemp fills in.
constexpr size_t TEMPSUFFIX = 7;  // ".XXXXXX"

// The name of the temporary beside target: its name and a suffix, the name
// cut at its end so that the whole fits the folder's longest name. A file
// named with 249 to 255 characters was refused as "File name too long",
// though the folder takes it: the temporary beside it was 7 characters
// longer (SafeFile.LongNamesAreWritten). A name that is itself too long is
// left whole, to fail as it is.
static std::string besidename(const std::string &target, const std::string &folder) {
    size_t slash = target.rfind('/');
    size_t base = slash == std::string::npos ? target.size() : target.size() - slash - 1;
    long most = pathconf(folder.c_str(), _PC_NAME_MAX);
    size_t limit = most > long(TEMPSUFFIX) ? size_t(most) : 255;
    size_t cut = base <= limit && base + TEMPSUFFIX > limit ? base + TEMPSUFFIX - limit : 0;
    return target.substr(0, target.size() - cut) + ".XXXXXX";
}

// Makes the temporary in folder: beside the file (named after it) or in the
// temporary folder; listed for removal at an exit.
bool replacefile::maketemp(const std::string &folder, bool beside) {
    std::string name = beside ? besidename(target, folder) : folder + "/tavoXXXXXX";
    int d = mkostemp(name.data(), O_CLOEXEC);
    if (d < 0) return false;
    temp = name;
    fd = d;
    for (int k = 0; k < TEMPSLOTS; ++k)
        if (!pendingnames[k]) {
            slot = k;
            pendingnames[k] = temp.c_str();
            break;
        }
    return true;
}

bool replacefile::begin(const std::string &path) {
    discard();
    failure = NOFAILURE;
    why.clear();
    writeerr = 0;
    cutcopy = false;
    how = RENAME;
    existed = false;
    target = path;
    struct stat st;
    if (stat(path.c_str(), &st) == 0) {
        existed = true;
        if (S_ISDIR(st.st_mode)) return fail(CANNOTOPEN, EISDIR);
        if (!S_ISREG(st.st_mode)) {
            // a device or a pipe: nothing may be renamed over it, and there
            // is no old file to keep. A pipe is opened without waiting: a
            // pipe that no program reads would hold the statement for ever.
            bool pipe = S_ISFIFO(st.st_mode);
            int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY;
            int d = open(path.c_str(), pipe ? flags | O_NONBLOCK : flags);
            if (d < 0 && pipe && errno == ENXIO) {
                failure = CANNOTOPEN;
                why = "it is a pipe that no program reads";
                return false;
            }
            if (d < 0) return fail(CANNOTOPEN, errno);
            if (pipe) {
                fcntl(d, F_SETFL, fcntl(d, F_GETFL) & ~O_NONBLOCK);
                // a reader that goes away fails the write with EPIPE, as a
                // full disk fails it, where the signal ended the session
                // with its work (SafeFile.PipeWhoseReaderGoesAway)
                sigset_t pipeset;
                sigemptyset(&pipeset);
                sigaddset(&pipeset, SIGPIPE);
                pipeheld = sigprocmask(SIG_BLOCK, &pipeset, nullptr) == 0;
            }
            temp = path;
            fd = d;
            how = DIRECT;
            return true;
        }
        int own = ownoutput(path, st);
        if (own == -2) return fail(CANNOTOPEN, errno);
        if (own >= 0) {
            // made whole in the temporary folder, then written out at commit
            outfd = own;
            how = OWNOUTPUT;
            if (maketemp(tempfolder(), false)) return true;
            int err = errno;
            discard();
            return fail(CANNOTOPEN, err);
        }
        // the file that a symbolic link names is replaced, not the link
        std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
        if (real) target = real.get();
        if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
            if (errno == EACCES || errno == EPERM) return fail(WRITEPROTECTED, errno);
            return fail(CANNOTOPEN, errno);
        }
        // a new file would leave the other links with the old contents
        if (st.st_nlink > 1) how = INPLACE;
    } else if (errno == ENOENT) {
        target = linkend(path);
    } else {
        return fail(CANNOTOPEN, errno);
    }
    std::string folder = folderof(target);
    if (maketemp(folder, true)) {
        if (existed) {
            // a new file that cannot keep the old one's owner and group (a
            // root's RESAVE of another user's file made it root's) is not
            // renamed over it: its contents are copied in
            if (how == RENAME && fchown(fd, st.st_uid, st.st_gid) != 0) how = INPLACE;
            if (how == RENAME && fchmod(fd, st.st_mode & 07777) != 0) how = INPLACE;
        } else if (fchmod(fd, newfilemode()) != 0) {
            int err = errno;
            discard();
            return fail(CANNOTOPEN, err);
        }
        return true;
    }
    int err = errno;
    // the folder refuses new files: a file that exists and may be written
    // takes the new contents in place, made whole in the temporary folder
    if (existed && maketemp(tempfolder(), false)) {
        how = INPLACE;
        return true;
    }
    if (err != EACCES && err != EPERM && err != EROFS) return fail(CANNOTOPEN, err);
    failure = FOLDERREFUSES;
    why = "the folder " + folder + " does not accept new files (" + std::strerror(err) + ")";
    errno = err;
    return false;
}

void replacefile::writefailed(int err) {
    if (!writeerr) writeerr = err ? err : EIO;
}

// The temporary is no longer the list's to remove.
static void unlist(int &slot) {
    if (slot >= 0) pendingnames[slot] = nullptr;
    slot = -1;
}

// Copies the whole of from into to, from the start of each, or, when
// where it stands is set, into to where its writes stand now (a descriptor
// that the program's own writes share); false (errno set) when a read or a
// write fails.
static bool copyall(int from, int to, bool wherestands = false) {
    char buf[65536];
    off_t at = 0;
    for (;;) {
        ssize_t n = pread(from, buf, sizeof buf, at);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        for (ssize_t done = 0; done < n;) {
            ssize_t w = wherestands ? write(to, buf + done, size_t(n - done))
                                    : pwrite(to, buf + done, size_t(n - done), at + done);
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                if (w == 0) errno = EIO;
                return false;
            }
            done += w;
        }
        at += n;
    }
}

// Signals that could end the program in the middle of a copy into the file
// itself are held until it is done (the terminate backstop's timer among
// them), so that the file holds the old or the new contents, not a mixture.
struct holdsignals {
    sigset_t old;
    holdsignals() {
        sigset_t s;
        sigemptyset(&s);
        for (int sig : {SIGINT, SIGTERM, SIGALRM, SIGHUP, SIGQUIT}) sigaddset(&s, sig);
        sigprocmask(SIG_BLOCK, &s, &old);
    }
    ~holdsignals() { sigprocmask(SIG_SETMASK, &old, nullptr); }
};

// Copies the whole new contents into the file itself. The old contents go
// first to an unnamed file of the temporary folder, and are copied back
// should the copy fail (a full disk), so that the file is left as it was.
// false with errno set when it failed.
bool replacefile::copyover() {
    int out = open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (out < 0) return false;
    std::string name = tempfolder() + "/tavoXXXXXX";
    int keep = mkostemp(name.data(), O_CLOEXEC);
    if (keep >= 0) unlink(name.c_str());
    struct stat old, now;
    bool ok = keep >= 0 && fstat(out, &old) == 0 && fstat(fd, &now) == 0 && copyall(out, keep);
    if (ok) {
        holdsignals hold;
        ok = copyall(fd, out) && ftruncate(out, now.st_size) == 0 && (fdatasync(out) == 0 || errno == EINVAL);
        if (!ok) {
            int saved = errno;
            if (copyall(keep, out)) {
                int r = ftruncate(out, old.st_size);
                (void)r;
            }
            errno = saved;
        }
    }
    int saved = errno;
    if (keep >= 0) close(keep);
    if (close(out) != 0 && ok) {
        saved = errno;
        ok = false;
    }
    errno = saved;
    return ok;
}

// Closes a device or a pipe; a broken pipe's signal raised by its writes is
// taken and SIGPIPE unblocked again.
void replacefile::closedirect() {
    if (fd >= 0) close(fd);
    fd = -1;
    if (!pipeheld) return;
    pipeheld = false;
    sigset_t pipeset, pending;
    sigemptyset(&pipeset);
    sigaddset(&pipeset, SIGPIPE);
    if (sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE)) {
        const struct timespec now = {0, 0};
        sigtimedwait(&pipeset, nullptr, &now);
    }
    sigprocmask(SIG_UNBLOCK, &pipeset, nullptr);
}

bool replacefile::commit() {
    if (temp.empty()) return false;
    if (writeerr) {
        int err = writeerr;
        discard();
        return fail(WRITEFAILED, err);
    }
    bool ok = true;
    if (how == DIRECT) {
        ok = fd < 0 || close(fd) == 0;
        fd = -1;
        closedirect();
    } else if (how == OWNOUTPUT) {
        // what the program wrote before stands before the new contents
        std::fflush(stdout);
        if (logfile) std::fflush(logfile);
        ok = fd >= 0 && copyall(fd, outfd, true);
        cutcopy = !ok;
    } else if (how == RENAME) {
        // on the disk before it takes the name: a crash must not leave an
        // empty file where the old one was
        if (fd >= 0) ok = (fdatasync(fd) == 0 || errno == EINVAL) && close(fd) == 0;
        fd = -1;
        if (ok) ok = rename(temp.c_str(), target.c_str()) == 0;
    } else {
        ok = fd >= 0 && copyover();
    }
    if (!ok) {
        int err = errno;
        discard();
        return fail(WRITEFAILED, err);
    }
    if (how == INPLACE || how == OWNOUTPUT) {
        close(fd);
        fd = -1;
        unlink(temp.c_str());
    }
    closeout();
    unlist(slot);
    temp.clear();
    return true;
}

void replacefile::closeout() {
    if (outfd >= 0) close(outfd);
    outfd = -1;
}

void replacefile::discard() {
    closeout();
    if (how == DIRECT) {
        closedirect();
        temp.clear();
        return;
    }
    if (fd >= 0) close(fd);
    fd = -1;
    // a temporary that the exit removed already is not looked for again
    if (!temp.empty() && (slot < 0 || pendingnames[slot])) unlink(temp.c_str());
    unlist(slot);
    temp.clear();
}

std::string replacefile::message(const char *stmt, const std::string &shown, const char *opening) const {
    std::string s = stmt;
    switch (failure) {
        case WRITEPROTECTED: return s + ": " + shown + " is write-protected; nothing was written";
        case FOLDERREFUSES: return s + ": " + why + "; nothing was written";
        case CANNOTOPEN: return opening + shown + " cannot be opened: " + why;
        case WRITEFAILED:
            return s + ": writing " + shown + " failed: " + why + "; " +
                   (how == DIRECT || cutcopy ? "what was written is incomplete"
                    : existed     ? "the file is kept as it was"
                                  : "no file was made");
        case NOFAILURE: break;
    }
    return s + ": " + shown;
}

}  // namespace tavo
