// Programs started by this one: the spooler and the terminal editor, waited
// for, and the desktop's opener of EDIT FILE, which runs on beside the
// program and is reaped when it ends, so that none is left a zombie.
#pragma once
#include <spawn.h>
#include <sys/types.h>

#include <csignal>
#include <string>

namespace tavo {

// Set by the handler of SIGCHLD when a child ended; cleared by reapchildren.
extern volatile sig_atomic_t childended;

// Watches child pid: it is reaped once it ends. The first call installs the
// handler of SIGCHLD, which only sets childended.
void watchchild(pid_t pid);
// Reaps the watched children that have ended (the key wait calls it when
// childended is set); the others run on.
void reapchildren();

// A file's path as another program receives it on its command line: a
// relative one begins with "./", so that no name is read as an option or a
// command (PRINT FILE "-P" gave lpr the option -P; with vi, EDIT FILE
// "+!touch marker;" ran the shell command).
std::string pathargument(const std::string &path);

// What a started program gets of this one, for posix_spawn: standard input
// only when it is a terminal, else /dev/null (in a batch run the spooler and
// the editor took the job's next line, which then never ran); with quiet,
// standard output and error go to /dev/null too; with ownsession, a session
// of its own. The signals that this program catches or ignores (the
// interrupt and quit keys, SIGXFSZ) are at their defaults in the child.
class childio {
public:
    explicit childio(bool quiet = false, bool ownsession = false);
    ~childio();
    childio(const childio &) = delete;
    childio &operator=(const childio &) = delete;
    posix_spawn_file_actions_t *actions() { return &fa; }
    posix_spawnattr_t *attributes() { return &attr; }

private:
    posix_spawn_file_actions_t fa;
    posix_spawnattr_t attr;
};

}  // namespace tavo
