// Test support: a workspace built from the program's own data files, and a
// way to run statements and see what they print.
#pragma once
#include <gtest/gtest.h>
#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace tavotest {

// Builds a fresh workspace (token table and INIT.SAV from the build's program
// folder); errors then abandon statements instead of ending the program. The
// rest of the state is as the command loop leaves it before a statement,
// whatever an earlier case of the same process did: no signal pending, the
// half-set globals reset, the report counters and budget of a new
// statement, no current window, a working folder that exists. (Before each
// case, in every binary linked with this support, the settings of the
// process that cases change are put back as a new process has them: the
// working folder, standard input, batch mode, the line offered for editing
// and the colour table.)
void workspace();
// From workspace() on, an exit of the program (the end of input answered
// with yes, a failed start-up) fails the case and abandons the statement
// instead of ending the test binary, whose later cases would then never
// run. A death test that expects the program's exit puts its own way out
// back first with realexit().
void realexit();
// The working folder the test binary started in.
const std::string &startfolder();
// Until the next workspace(), the window W is made with the built-in defaults
// when first needed, not read from the delivered DW.SAV: for cases about the
// drawing rules, whose numbers assume that plain window.
void plaindefaultwindow();
// Runs the statements of text (lines separated by "\n" or "\r") as a do-file
// would, returning everything printed. An error is printed as the command loop
// would and ends the run, as it ends a do-file.
std::string run(const std::string &text);
// Standard input from a text (answers to questions, keys), as in batch mode.
void feedstdin(const std::string &text);
// Runs fn with keys as standard input; returns what it printed.
std::string withinput(const std::string &keys, const std::function<void()> &fn);
// While it lives, standard input is a pipe on which the keys come as a
// person types them: one at a time (a key's escape sequence at once), each
// once this thread has read what came before and waits for more (asleep),
// then the end of input; before is on the pipe from the start. A question
// takes only keys typed after it is asked.
class typist {
public:
    explicit typist(const std::string &keys, const std::string &before = "");
    ~typist();
    typist(const typist &) = delete;
    typist &operator=(const typist &) = delete;

private:
    int fds[2] = {-1, -1};
    int savedin = -1;
    std::atomic<bool> done{false};
    std::thread worker;
};
// Runs fn with a typist's keys as standard input; returns what fn printed.
std::string typedlater(const std::string &keys, const std::function<void()> &fn, const std::string &before = "");
// While it lives, the environment variables named keep their values: each
// is put back (or unset again) when it goes, also when the case fails
// part-way, so that the next case of the process meets the environment it
// meets alone (an unset DISPLAY left the private Xvfb of a later case
// unreachable).
class keptenv {
public:
    keptenv(std::initializer_list<const char *> names);
    ~keptenv();
    keptenv(const keptenv &) = delete;
    keptenv &operator=(const keptenv &) = delete;

private:
    struct saved {
        std::string name, value;
        bool set;
    };
    std::vector<saved> vars;
};
// Seconds of CPU time: used by this thread so far, or by the process pid (a
// child of the test, running or ended and not yet waited for; -1 when it is
// gone). A limit on how long a statement may take is put on its CPU time,
// which a loaded machine does not stretch as it stretches the clock.
// For a child about to run the program: where it runs as root, drops the
// capabilities that pass over file permissions (reading, writing, searching
// and owning), so that a write-protected file or a folder closed to new
// files stops it as it stops a user; it stays root, so that the folders it
// made stay its own. True when the permissions now bind (also for a user
// who is not root); only calls safe after fork.
bool withoutfilepowers();
double cpuseconds();
double cpuseconds(pid_t pid);
// The state letter of the process pid from /proc (R running, S asleep, Z
// ended, ...; 0 when it is gone).
char processstate(pid_t pid);
// The whole contents of a file ("" when it cannot be read).
std::string filetext(const std::string &path);
// The value of a workspace name as rows of numbers (a scalar is 1 by 1);
// anything else fails the test and gives no rows.
std::vector<std::vector<double>> rowsof(const char *name);
// A case of an error: statements that end with an error printing message.
struct messagecase {
    const char *id, *statements, *message;
};
// Runs each case (in a fresh workspace when fresh is set) and expects its
// message among what it prints.
void expectmessages(const std::vector<messagecase> &cases, bool fresh = false);
// The lines of the source copy of TOKEN.FIL that are no comments, after its
// title line, each as its key:value fields ("name" -> "SIN", "argd" -> "1,22").
std::vector<std::map<std::string, std::string>> tokenfilefields();
// A test in a fresh scratch folder (under $TMPDIR, its name from prefix),
// which is the working folder while the test runs and is removed after it.
class ScratchFolder : public testing::Test {
  protected:
    explicit ScratchFolder(const char *prefix = "tavotest") : prefix_(prefix) {}
    void SetUp() override;
    void TearDown() override;
    std::string folder, saved;

  private:
    std::string prefix_;
};
// The temporaries in use after each statement of the last run.
extern std::vector<int> tempcounts;
// Runs call, which returns a temporary matrix made from operands it makes
// itself, with each allocation failing in turn (the first, the second, ...
// until the call makes fewer): every run must end with the allocator's
// message, or give exactly the matrix that the call gives without failures.
// Temporaries are freed after each run; leaks show in the sanitizer build.
void expectallocationfailures(const std::function<int16_t()> &call);

}  // namespace tavotest
