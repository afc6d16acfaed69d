// Line input: the terminal line reader that serves the input streams, and the
// trimmed and raw readers of file lines.
#include "console/lineio.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/alerts.h"
#include "console/lineedit.h"
#include "core/exitsig.h"
#include "core/numtext.h"
#include "core/output.h"

namespace tavo {

const char *prompt = "* ";  // set by the command loop and the parser

// The pending terminal line and the position of its next piece.
static std::string pendingline;
static size_t pendingpos = 0;
static bool linepending = false;

bool ourlinepending() { return linepending; }

void ourdropline() {
    linepending = false;
    pendingline.clear();
    pendingpos = 0;
}

// Reads the next terminal line into the pending line; false when end of
// input was answered by not exiting (no line is then pending), or, for a
// reader inside a statement (inside), when a batch run's input has ended:
// that reader reports it as its own error. An end of input that cuts a
// statement short ends the run as a failure, as the terminate signal does:
// a batch run whose KREAD got one of its three numbers ended with 0 and X
// never set (Signals.EndOfInputInsideAStatement).
static bool fetchline(bool inside) {
    for (;;) {
        char *line = gl_getline(prompt);
        if (line) {
            logprint("%s", prompt);
            pendingline = line;
            break;
        }
        if (batchmode && inside) return false;
        if (batchmode) ourexit(endstatus());
        int a = UIAlert(nullptr, "EOF encountered; Do you really want to exit TAVO?", '*', "YES", 'n', "NO", 0,
                        nullptr);
        if (a == 1) ourexit(endstatus());
        return false;
    }
    std::vector<char> v(pendingline.begin(), pendingline.end());
    v.push_back(0);
    stripwhite(v.data());
    pendingline = v.data();
    gl_histadd(pendingline.c_str());
    pendingpos = 0;
    linepending = true;
    return true;
}

int ourgetline(char *buf, int len) {
    if (!linepending && !fetchline(false)) {
        buf[0] = 0;
        return 0;
    }
    size_t n = 0;
    while (n + 1 < size_t(len) && pendingpos < pendingline.size()) buf[n++] = pendingline[pendingpos++];
    if (pendingpos >= pendingline.size()) linepending = false;
    buf[n] = 0;
    return int(n);
}

std::string ourgetwholeline() {
    if (!linepending && !fetchline(false)) return std::string();
    std::string rest = pendingline.substr(pendingpos);
    linepending = false;
    return rest;
}

bool ourgetinputline(std::string &line) {
    line.clear();
    if (!linepending && !fetchline(true)) return !batchmode;  // at the terminal: "no" to exiting
    line = pendingline.substr(pendingpos);
    linepending = false;
    return true;
}

int fdgetline(char *buf, int len, FILE *f) { return f == stdin ? ourgetline(buf, len) : filetrimline(buf, len, f); }

int64_t fdgetwholeline(std::string &line, FILE *f, size_t max) {
    if (f != stdin) return filetrimwholeline(line, f, max);
    line = ourgetwholeline();
    if (line.size() <= max) return int64_t(line.size());
    const char last = line.back();
    line.resize(max);
    line.back() = last;
    return int64_t(max) + 1;
}

int fgetline(char *buf, int len, FILE *f) {
    int c = polledgetc(f);
    if (c == EOF) {
        buf[0] = 0;
        return -1;
    }
    int n = 0;
    while (c != EOF && c != '\n') {
        buf[n++] = char(c);
        if (n >= len - 1) break;
        c = polledgetc(f);
    }
    buf[n] = 0;
    return n;
}

}  // namespace tavo
