// Editing files: the path of EDIT FILE, the question about a missing file,
// and starting the editor without a shell (the desktop's opener in the
// background, or the terminal editor in the foreground).
#include "console/commands/edit.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "console/alerts.h"
#include "console/children.h"
#include "console/lineedit.h"
#include "core/memory.h"
#include "core/output.h"
#include "core/paths.h"
#include "core/symtab.h"

extern char **environ;

namespace tavo {

static std::string lastfilename;  // path of the file edited last
static bool edfi = false;         // a file has been edited in this run

// The desktop's opener, started when a graphics display exists.
static const char *const OPENER = "xdg-open";
// The terminal editor when neither VISUAL nor EDITOR names one.
static const char *const DEFAULTEDITOR = "vi";

static int waitchild(pid_t pid) {
    int st = 0;
    while (waitpid(pid, &st, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return st;
}

// Starts the opener on path in a session of its own, detached from the
// terminal, and does not wait for it: it is a child of this program, reaped
// when it ends (it was once left to an intermediate process, and then to a
// first process that never reaped it). What it and the programs it starts
// print (a terminal emulator's or an editor's messages) goes nowhere: it
// once printed over the prompt; EditFile.TheOpenerIsReapedAndPrintsNothing).
// 0 when the opener started, -1 when it could not be.
static int startopener(const std::string &path) {
    std::fflush(stdout);
    childio io(true, true);
    std::string prog = OPENER, arg = path;
    char *argv[] = {prog.data(), arg.data(), nullptr};
    pid_t p;
    if (posix_spawnp(&p, OPENER, io.actions(), io.attributes(), argv, environ) != 0) return -1;
    watchchild(p);
    return 0;
}

// The words of an editor setting such as "emacs -nw", split at blanks.
static std::vector<std::string> editorwords() {
    const char *e = std::getenv("VISUAL");
    if (!e || !*e) e = std::getenv("EDITOR");
    if (!e || !*e) e = DEFAULTEDITOR;
    std::vector<std::string> words;
    std::string w;
    for (const char *p = e;; ++p) {
        if (*p == 0 || std::isspace(static_cast<unsigned char>(*p))) {
            if (!w.empty()) words.push_back(w);
            w.clear();
            if (*p == 0) break;
        } else {
            w.push_back(*p);
        }
    }
    if (words.empty()) words.push_back(DEFAULTEDITOR);
    return words;
}

// Runs the terminal editor on path and waits for it. The terminal is handed
// back to its normal mode meanwhile, and the interrupt and quit keys reach
// only the editor. 0 when the editor ran, -1 when it could not be started.
static int runeditor(const std::string &path) {
    std::vector<std::string> words = editorwords();
    words.push_back(path);
    std::vector<char *> argv;
    for (auto &w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    bool charmode = gl_charmode();
    if (charmode) gl_cleanup();
    std::fflush(stdout);
    struct sigaction ignore, oldint, oldquit;
    std::memset(&ignore, 0, sizeof ignore);
    sigemptyset(&ignore.sa_mask);
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &oldint);
    sigaction(SIGQUIT, &ignore, &oldquit);
    // in a batch run the editor gets no standard input: it took the job's
    // next line, which then never ran
    childio io;
    pid_t pid;
    int rc = posix_spawnp(&pid, argv[0], io.actions(), io.attributes(), argv.data(), environ);
    if (rc == 0) waitchild(pid);
    sigaction(SIGINT, &oldint, nullptr);
    sigaction(SIGQUIT, &oldquit, nullptr);
    if (charmode) gl_init();
    return rc == 0 ? 0 : -1;
}

void forgetedits() {
    lastfilename.clear();
    edfi = false;
}

int MacFileEdit(const char *path) {
    struct stat st;
    if (stat(path, &st) != 0) {
        int a = UIAlert("Edit", "file %s does not exist.", '*', "return to top level", 'C', "create file", 0, nullptr,
                        path);
        if (a != 0) return 0;
        FILE *f = std::fopen(path, "a");  // a file that cannot be made is the editor's to report
        if (f) std::fclose(f);
    }
    const char *display = std::getenv("DISPLAY");
    if (display && *display) return startopener(pathargument(path));
    return runeditor(pathargument(path));
}

void fileedit(int16_t s) {
    int16_t d = symtabfind("DOFILEDIR");
    std::string dodir;
    if (d > 0 && symtab[d].type == STRING && symtab[d].val.ptr) dodir = static_cast<const char *>(symtab[d].val.ptr);
    if (dodir.empty()) dodir = filedirstr;
    std::string path;
    if (s) {
        const symentry &e = symtab[s];
        std::string name = ((e.type == STRING || e.type == TEMPSTRING) && e.val.ptr)
                               ? static_cast<const char *>(e.val.ptr)
                               : e.name;
        std::string dir = filedirstr;
        const char *ext = nullptr;
        size_t dot = name.find('.');
        if (dot == std::string::npos) {
            dir = dodir;
            ext = "do";
        } else if (dot + 1 == name.size()) {
            name.pop_back();
        } else if (name.size() == dot + 3 && std::tolower(static_cast<unsigned char>(name[dot + 1])) == 'd' &&
                   std::tolower(static_cast<unsigned char>(name[dot + 2])) == 'o') {
            dir = dodir;
        }
        std::unique_ptr<char, decltype(&xfree)> p(buildfilename(name.c_str(), dir.c_str(), ext), &xfree);
        path = p.get();
        edfi = true;
    } else if (edfi) {
        path = lastfilename;
    } else {
        std::unique_ptr<char, decltype(&xfree)> p(buildfilename("TEMP", dodir.c_str(), "do"), &xfree);
        path = p.get();
        edfi = true;
        ourprint("No file name given, editing TEMP.do\n");
    }
    lastfilename = path;
    if (MacFileEdit(path.c_str()) < 0) error("EDIT: cannot start the text editor for %s", path.c_str());
}

}  // namespace tavo
