// Terminal line input: character mode with a small line reader (insert,
// erase, kill line) and, when input is not a terminal, plain line reading
// that echoes the prompt and the line as a transcript.
#include "console/lineedit.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "core/exitsig.h"

namespace tavo {

bool batchmode = false;  // decided by gl_init

static struct termios savedmode;     // terminal mode before gl_init
static struct termios charmode;      // character mode without echo
static volatile sig_atomic_t armed = 0;  // character mode is set
static std::string linebuf;          // the line being edited or last read
static std::string curprompt;        // prompt of the line being edited
static bool inputended = false;      // a read met the end of standard input

void gl_init() {
    batchmode = !isatty(0) || !isatty(1);
    if (batchmode) return;
    if (tcgetattr(0, &savedmode) != 0) {
        batchmode = true;
        return;
    }
    charmode = savedmode;
    charmode.c_lflag &= ~tcflag_t(ICANON | ECHO);
    charmode.c_lflag |= ISIG;
    charmode.c_cc[VMIN] = 1;
    charmode.c_cc[VTIME] = 0;
    tcsetattr(0, TCSANOW, &charmode);
    armed = 1;
}

void gl_cleanup() {
    if (armed) {
        tcsetattr(0, TCSANOW, &savedmode);
        armed = 0;
    }
}

void gl_restore_signalsafe() {
    if (armed) tcsetattr(0, TCSANOW, &savedmode);
}

void gl_rearm_signalsafe() {
    if (armed) tcsetattr(0, TCSANOW, &charmode);
}

// Reads one byte from standard input; -1 at end of input. An interrupted read
// polls the signal flags and tries again.
static int readbyte() {
    for (;;) {
        unsigned char c;
        ssize_t n = read(0, &c, 1);
        if (n == 1) return c;
        if (n < 0 && errno == EINTR) {
            tavopoll();
            continue;
        }
        inputended = true;
        return -1;
    }
}

bool gl_inputended() { return inputended; }

static void writeout(const std::string &s) {
    std::fwrite(s.data(), 1, s.size(), stdout);
    std::fflush(stdout);
}

char *gl_getline(const char *prompt) {
    curprompt = prompt ? prompt : "";
    linebuf.clear();
    if (batchmode) {
        int c;
        bool any = false;
        while ((c = readbyte()) >= 0) {
            any = true;
            if (c == '\n') break;
            linebuf.push_back(char(c));
        }
        if (!any) return nullptr;
        if (!linebuf.empty() && linebuf.back() == '\r') linebuf.pop_back();
        writeout(curprompt + linebuf + "\n");
        return linebuf.data();
    }
    writeout(curprompt);
    for (;;) {
        int c = readbyte();
        if (c < 0 || (c == 4 && linebuf.empty())) {
            writeout("\n");
            return nullptr;
        }
        if (c == '\r' || c == '\n') {
            writeout("\n");
            return linebuf.data();
        }
        if (c == 127 || c == 8) {
            if (!linebuf.empty()) {
                linebuf.pop_back();
                writeout("\b \b");
            }
        } else if (c == 21) {
            while (!linebuf.empty()) {
                linebuf.pop_back();
                writeout("\b \b");
            }
        } else if (c >= 32 && c < 127) {
            linebuf.push_back(char(c));
            writeout(std::string(1, char(c)));
        }
    }
}

void gl_histadd(const char *) {}

int gl_wgetc(bool wait) {
    if (!wait) {
        if (batchmode) return -1;
        int pending = 0;
        if (ioctl(0, FIONREAD, &pending) != 0 || pending <= 0) return -1;
    }
    int c = readbyte();
    if (c < 1 || c > 127) return -1;
    return c;
}

void gl_redraw() {
    if (!batchmode) writeout("\n" + curprompt + linebuf);
}

}  // namespace tavo
