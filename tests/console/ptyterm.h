// Test driver for the interactive program: runs build/bin/tavo on a
// pseudo-terminal under a small job-control parent, types keys, waits for
// text, and reads the screen through a minimal terminal model.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ptytest {

// What the screen shows after a stream of terminal output: printable
// characters, carriage return, line feed, backspace and the bell, on rows of
// a fixed width (other bytes are ignored). Rows are kept without a limit.
struct Screen {
    std::vector<std::string> rows;
    size_t row = 0, col = 0;
    bool wrapnext = false;
    int bells = 0;
    size_t width;
    explicit Screen(size_t w = 80) : rows(1), width(w) {}
    void feed(const std::string &bytes);
    // The row the cursor is on, without trailing blanks.
    std::string current() const;
};

struct Options {
    std::vector<std::string> args;                            // after argv[0]
    std::vector<std::pair<std::string, std::string>> env;     // added variables
    std::vector<std::pair<std::string, std::string>> files;   // work/NAME, text
    int cols = 80;                                            // the terminal's size
    int rows = 24;
};

// One run of the program in a fresh folder T (T/home is HOME, T/work the
// working folder), on a pseudo-terminal of 80 by 24 (or the options' size),
// which resize changes as a terminal window's resize does. Its parent on the terminal
// acts as a job-control shell: it announces "[pid N]"; when the program stops it prints
// "[stopped icanon=I echo=E]" with the terminal's mode, waits for a line
// ("fg"), and continues it; when it ends it prints
// "[exited S icanon=I echo=E]".
class Session {
public:
    explicit Session(const Options &o = Options());
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    void type(const std::string &keys);
    // The terminal window is resized: the program gets SIGWINCH.
    void resize(int cols, int rows);
    // Waits until text appears in the output after the previous match; true
    // when it did (the search then continues behind it).
    bool expect(const std::string &text, int ms = 15000);
    // Waits until the program's parent reports its end; its exit status, or
    // -1 after the timeout.
    int waitexit(int ms = 15000);
    // Reads output until the condition holds; false after the timeout.
    bool until(const std::function<bool()> &cond, int ms = 15000);
    // Reads whatever output arrives within ms.
    void drain(int ms);
    // The program's process id (its parent announces it as "[pid N]").
    int programpid();
    // True while the program's terminal is in character mode (no canonical
    // input, no echo).
    bool charmode();
    // Everything received so far, and the screen it draws (at the width the
    // terminal has now).
    const std::string &output() const { return out; }
    Screen screen() const;
    int cols = 80;
    // The output after the last match, for failure messages.
    std::string rest() const { return out.substr(pos); }
    size_t position() const { return pos; }
    std::string readfile(const std::string &rel) const;  // relative to T/work
    std::string root;   // T
    std::string work;   // T/work
    int pid = -1;       // the job-control parent

private:
    bool pump(int ms);  // reads once; false when the terminal closed
    int master = -1;
    std::string out;
    size_t pos = 0;
    bool closed = false;
    int status = -1;
};

}  // namespace ptytest
