// Terminal alerts: the bracketed one-key question, pause, and the window size
// read from the terminal driver.
#include "console/alerts.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "console/lineedit.h"
#include "core/numtext.h"
#include "core/output.h"

namespace tavo {

// The prompt text of an answer key.
static const char *keytext(char key, char *one) {
    if (key == '\n') return "<Enter>";
    one[0] = key;
    one[1] = 0;
    return one;
}

static bool matches(char key, int typed) {
    if (key == '*') return true;
    if (key == '\n') return typed == '\r' || typed == '\n';
    if (key == 0) return typed == 0;
    // a key sent as an escape sequence (its code above 127) answers only "*"
    return typed >= 0 && typed <= 127 && std::toupper(static_cast<unsigned char>(key)) == std::toupper(typed);
}

// Alert text goes to the terminal and the log, never into a string being
// captured or a PRINT listing: the user must see the question to answer it.
static void alertprint(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
static void alertprint(const char *fmt, ...) {
    va_list a;
    va_start(a, fmt);
    std::string text = vformat(fmt, a);
    va_end(a);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    if (logfile) std::fwrite(text.data(), 1, text.size(), logfile);
}

static bool samewords(const char *label, const std::string &text) {
    if (std::strlen(label) != text.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(label[i])) != std::toupper(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

int batchanswer(std::span<const alertanswer> answers) {
    std::string line;
    bool any = gl_peekline(line);
    if (any) {
        std::string t = line;  // without the blanks around it
        t.resize(std::strlen(stripwhite(t.data())));
        int typed = -1;  // the key a one-key line stands for
        if (t.empty()) typed = '\r';
        else if (t.size() == 1 && static_cast<unsigned char>(t[0]) <= 127) typed = t[0];
        for (size_t i = 0; i < answers.size(); ++i) {
            if ((typed > 0 && matches(answers[i].key, typed)) || samewords(answers[i].label, t)) {
                gl_takeline();
                std::fwrite(t.data(), 1, t.size(), stdout);
                alertprint("\n");
                return int(i);
            }
        }
    }
    alertprint("\n");
    const alertanswer &fallback = answers.back();
    char key[2];
    const char *taken = keytext(fallback.key, key);
    if (any && line.empty()) alertprint("an empty line is no answer; taking %s:%s\n", taken, fallback.label);
    else if (any) alertprint("the line %s is no answer; taking %s:%s\n", line.c_str(), taken, fallback.label);
    return int(answers.size()) - 1;
}

// The question on the screen that waits for its key: its text and key list,
// shown again when the interrupt's questions, asked while it waited, have
// taken the screen (the user was left with "RESUME]: " and no word of what
// the next key would answer; Terminal.InterruptWhileWaitingKeepsTheLine).
// Set while UIAlert waits; a question asked inside it puts the outer one
// back when it ends.
static const std::string *waitingalert = nullptr;

void UIAlertRedraw() {
    if (waitingalert) alertprint("\n%s", waitingalert->c_str());
}

int UIAlert(const char *title, const char *format, char key1, const char *label1, char key2, const char *label2,
            char key3, const char *label3, ...) {
    // The message is sized to its text: a file name in it is never cut.
    va_list a;
    va_start(a, label3);
    std::string msg = vformat(format, a);
    va_end(a);
    keysaside typedbefore;  // before the question shows: no key typed before answers
    char t1[2], t2[2], t3[2];
    std::string keys = "  [";
    if (label3) keys = keys + keytext(key3, t3) + ":" + label3 + ", ";
    if (label2) keys = keys + keytext(key2, t2) + ":" + label2 + ", ";
    keys = keys + keytext(key1, t1) + ":" + label1 + "]: ";
    const std::string shown = (title ? "##" + std::string(title) + ": " : std::string()) + msg + keys;
    struct waiting {
        const std::string *outer = waitingalert;
        explicit waiting(const std::string *q) { waitingalert = q; }
        ~waiting() { waitingalert = outer; }
    } asking(&shown);
    alertprint("\n%s", shown.c_str());
    for (;;) {
        if (batchmode) {
            // keys 3, 2 and 1 in the order they are decided
            alertanswer answers[3];
            int results[3];
            size_t n = 0;
            if (label3) answers[n] = {key3, label3}, results[n++] = -1;
            if (label2) answers[n] = {key2, label2}, results[n++] = 0;
            answers[n] = {key1, label1}, results[n++] = 1;
            return results[batchanswer(std::span<const alertanswer>(answers, n))];
        }
        int k = Readkey(1);
        if (k > 0 && k <= 127) {
            char c = char(k);
            ssize_t r = write(1, &c, 1);
            (void)r;
        }
        alertprint("\n");
        if (label3 && matches(key3, k)) return -1;
        if (label2 && matches(key2, k)) return 0;
        if (matches(key1, k)) return 1;
        if (k < 0 && gl_inputended()) return 1;  // no more input: take the default
        alertprint("%s", keys.c_str());
    }
}

// Rows and columns of the terminal window, or 24 and 80.
static void screensize(int &rows, int &cols) {
    rows = 24;
    cols = 80;
    int fd = open("/dev/tty", O_RDWR);
    if (fd < 0) return;
    struct winsize ws;
    if (ioctl(fd, TIOCGWINSZ, &ws) == 0) {
        if (ws.ws_row >= 1 && ws.ws_row <= 255) rows = ws.ws_row;
        if (ws.ws_col >= 1 && ws.ws_col <= 1024) cols = ws.ws_col;
    }
    close(fd);
}

int UIScreenHeight() {
    int r, c;
    screensize(r, c);
    return r;
}

int UIScreenWidth() {
    int r, c;
    screensize(r, c);
    return c;
}

int Readkey(int mode) { return mode == 1 ? gl_wgetc() : gl_pollkey("QR"); }

int ourpause(int flag) {
    if (batchmode) return -1;
    keysaside typedbefore;
    if (flag) consoleprint("\n{Hit any key to continue.}\n");
    return Readkey(1);
}

}  // namespace tavo
