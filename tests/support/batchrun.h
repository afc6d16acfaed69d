// Test support: the real program in batch mode, its standard input a pipe
// that stays open, in a fresh working folder that is also its home.
#pragma once
#include <sys/types.h>

#include <initializer_list>
#include <string>

namespace tavotest {

// A change to the program's environment: the variable set to value, or
// removed when value is null.
struct envsetting {
    const char *name, *value;
};

// The CPU milliseconds within which the program must answer a signal sent
// while a statement runs: a second, and three in the sanitizer build, whose
// code runs many times slower.
int signalanswerms();

class BatchRun {
  public:
    // inchild, when given, runs in the child just before the program starts,
    // in its working folder dir (a limit to set, a user to become); only
    // calls that are safe after fork.
    explicit BatchRun(std::initializer_list<envsetting> env = {}, void (*inchild)(const char *dir) = nullptr);
    ~BatchRun();
    BatchRun(const BatchRun &) = delete;
    BatchRun &operator=(const BatchRun &) = delete;
    // Closes the program's standard input: the end of input ends the run.
    void endinput();
    void type(const std::string &text);
    // Reads the output until it holds text (at start or after); false after
    // ms milliseconds.
    bool expect(const std::string &text, int ms = 20000, size_t start = 0);
    // Waits until the program has spent cpu seconds of CPU time more than
    // when called: once a statement's echo is seen, reading its line takes
    // far less, so the statement then runs (a pause on the clock let a
    // loaded machine hold the program back inside the read). False when the
    // output holds done first (the statement ended) or after a minute.
    bool busy(double cpu, const std::string &done);
    // The exit status, or -1 when the program has not ended after ms.
    int waitexit(int ms = 20000);
    std::string log() const;
    // The program's working folder (also its home).
    const std::string &folder() const { return dir; }
    pid_t pid = -1;
    std::string output;

  private:
    // Reads what is there within ms; false when the output is closed.
    bool pump(int ms);
    std::string dir;
    int to = -1, from = -1, status = -1;
};

}  // namespace tavotest
