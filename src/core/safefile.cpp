// Replacing a user's file whole or not at all, and the list of temporaries
// that an exit or the terminate backstop removes.
#include "core/safefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

namespace tavo {

// The temporaries being written, for removal by a signal handler: each slot
// points at the name held by a replacefile (set by begin, cleared by commit
// and discard). One write at a time is the rule; a few slots spare a nested
// writer (a PLOT whose error report is being saved) the loss of its entry.
constexpr int TEMPSLOTS = 4;
static const char *volatile pendingnames[TEMPSLOTS];

void droppendingtemps() {
    for (int k = 0; k < TEMPSLOTS; ++k) {
        const char *name = pendingnames[k];
        pendingnames[k] = nullptr;
        if (name) unlink(name);
    }
}

// The file that path names, through a symbolic link: replacing the link by a
// file would cut it from the file it named.
static std::string realtarget(const std::string &path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : path;
}

bool replacefile::begin(const std::string &path) {
    discard();
    target = realtarget(path);
    struct stat st;
    existed = stat(target.c_str(), &st) == 0;
    if (existed && !S_ISREG(st.st_mode)) {
        // a device or a pipe (PLOT IN "/dev/stdout") is written as it is:
        // nothing may be renamed over it, and there is no old file to keep
        int d = open(target.c_str(), O_WRONLY | O_CLOEXEC);
        if (d < 0) return false;
        temp = target;
        fd = d;
        direct = true;
        return true;
    }
    mode_t mode;
    if (existed) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    std::string name = target + ".XXXXXX";
    int d = mkstemp(name.data());
    if (d < 0) return false;
    if (fchmod(d, mode) != 0) {
        int saved = errno;
        close(d);
        unlink(name.c_str());
        errno = saved;
        return false;
    }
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

// The temporary is no longer the list's to remove.
static void unlist(int &slot) {
    if (slot >= 0) pendingnames[slot] = nullptr;
    slot = -1;
}

bool replacefile::commit() {
    if (temp.empty()) return false;
    bool ok = true;
    if (fd >= 0) ok = close(fd) == 0;
    fd = -1;
    if (ok && !direct) ok = rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        int saved = errno;
        discard();
        errno = saved;
        return false;
    }
    unlist(slot);
    temp.clear();
    direct = false;
    return true;
}

void replacefile::discard() {
    if (fd >= 0) close(fd);
    fd = -1;
    if (direct) {
        direct = false;
        temp.clear();
        return;
    }
    // a temporary that the exit removed already is not looked for again
    if (!temp.empty() && (slot < 0 || pendingnames[slot])) unlink(temp.c_str());
    unlist(slot);
    temp.clear();
}

}  // namespace tavo
