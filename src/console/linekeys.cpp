// The line editor's keys: the terminal's modes, the type-ahead and the wait
// for input, keys sent as escape sequences, single keys and the key poll for
// a running statement, and the plain line reader that serves batch runs.
#include "console/linestate.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

#include "console/children.h"
#include "console/lineedit.h"
#include "console/winevents.h"
#include "core/exitsig.h"

namespace tavo {

// The rest of a key's escape sequence comes at once: after ESC and within
// a sequence a byte is waited for this long. ESC typed alone is known by the
// silence after it.
constexpr int SEQMS = 100;
// A read of a byte that made no key: none came in time (gl_getc_within).
constexpr int NOBYTE = -3;

// --- type-ahead ----------------------------------------------------------------------

static bool typeahead() { return gl.charbufidx < gl.charbuf.size(); }

// The oldest type-ahead byte (0..255); -1 when there is none.
static int gl_getbufc() {
    if (!typeahead()) return -1;
    int c = static_cast<unsigned char>(gl.charbuf[gl.charbufidx++]);
    if (gl.charbufidx == gl.charbuf.size()) {
        gl.charbuf.clear();
        gl.charbufidx = 0;
    }
    return c;
}

// Puts a byte back in front of the type-ahead.
static void gl_ungetc(int c) { gl.charbuf.insert(gl.charbufidx, 1, char(c)); }

// Moves the bytes waiting on the terminal into the type-ahead, so that a mode
// switch loses nothing typed. The buffer grows to whatever is waiting.
// Returns the number of bytes waiting (0 when none).
static int gl_savebuf() {
    int waiting = 0;
    if (ioctl(0, FIONREAD, &waiting) != 0 || waiting <= 0) return 0;
    std::string chunk(size_t(waiting), '\0');
    ssize_t n = read(0, chunk.data(), chunk.size());
    if (n > 0) gl.charbuf.append(chunk.data(), size_t(n));
    return waiting;
}

keysaside::keysaside() : active(!batchmode) {
    if (!active) return;
    ++gl.asides;
    gl_savebuf();
    held = gl.charbuf.substr(gl.charbufidx);
    gl.charbuf.clear();
    gl.charbufidx = 0;
}

keysaside::~keysaside() {
    if (!active) return;
    --gl.asides;
    gl.charbuf = held + gl.charbuf.substr(gl.charbufidx);
    gl.charbufidx = 0;
}


// Waits until the terminal has input and moves it into the type-ahead. The
// interrupt and terminate flags are acted on while waiting (tavopoll, which
// may throw or end the program), a line interrupted by a stop is redrawn,
// and one on a resized terminal laid out again. The signals are blocked
// between the test of the flags and the wait, which unblocks them
// atomically, so that none is missed. False at end of input.
static bool gl_fillterminal() {
    gl_flush();
    for (;;) {
        if (gl.redrawpending) {
            gl.redrawpending = 0;
            if (gl.inside) {
                _gl_redraw();
                gl_flush();
            }
        }
        if (gl.winchpending) {
            gl.winchpending = 0;
            gl_refit();
        }
        if (childended) reapchildren();
        tavopoll();
        // the interrupt's question, asked in tavopoll, may have read keys
        // typed with its answer: they are the editor's next keys, not a
        // reason to wait for another (a burst "67" Return after Ctrl-C and
        // "n" left 7 and Return waiting until a further key came)
        if (typeahead()) return true;
        sigset_t block, old;
        sigemptyset(&block);
        sigaddset(&block, SIGINT);
        sigaddset(&block, SIGTERM);
        sigaddset(&block, SIGTSTP);
        sigaddset(&block, SIGCONT);
        sigaddset(&block, SIGWINCH);
        sigaddset(&block, SIGCHLD);
        sigprocmask(SIG_BLOCK, &block, &old);
        if (sigint_pending || sigterm_pending || gl.redrawpending || gl.winchpending || childended) {
            sigprocmask(SIG_SETMASK, &old, nullptr);
            continue;
        }
        // while graphs are shown the window's events are served meanwhile
        int r = waitinput(&old);
        int e = errno;
        sigprocmask(SIG_SETMASK, &old, nullptr);
        if (r == 0) {
            if (e == EINTR || e == EAGAIN) continue;
            gl.inputended = true;
            return false;
        }
        if (r == 2) {
            std::string keys;
            if (!servewindow(keys)) continue;
            gl.charbuf += keys;
            return true;
        }
        char chunk[4096];
        ssize_t n = read(0, chunk, sizeof chunk);
        if (n > 0) {
            gl.charbuf.append(chunk, size_t(n));
            return true;
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        gl.inputended = true;
        return false;
    }
}

// One key for the editor: 1..127; -1 at end of input or on a read error; -2
// for a byte that is no key (NUL or above 127).
static int gl_getc() {
    if (!typeahead() && !gl_fillterminal()) return -1;
    int c = gl_getbufc();
    if (c < 1 || c > 127) return -2;
    return c;
}

// The next byte of a key's escape sequence, waiting at most ms milliseconds
// for the terminal: NOBYTE when none came, else as gl_getc. Signals and
// window events wait for the next gl_getc.
static int gl_getc_within(int ms) {
    if (!typeahead()) {
        gl_flush();
        for (;;) {
            pollfd p = {0, POLLIN, 0};
            int r = poll(&p, 1, ms);
            if (r < 0 && errno == EINTR) continue;
            if (r <= 0) return NOBYTE;
            char chunk[256];
            ssize_t n = read(0, chunk, sizeof chunk);
            if (n > 0) {
                gl.charbuf.append(chunk, size_t(n));
                break;
            }
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            gl.inputended = true;
            return -1;
        }
    }
    int c = gl_getbufc();
    if (c < 1 || c > 127) return -2;
    return c;
}

// --- keys sent as escape sequences ---------------------------------------------

// The cursor keys and Home and End by the final byte of their sequence
// (ESC [ or, in the terminal's application mode, ESC O); 0 for another.
static int cursorkey(int final) {
    switch (final) {
    case 'A': return KEYUP;
    case 'B': return KEYDOWN;
    case 'C': return KEYRIGHT;
    case 'D': return KEYLEFT;
    case 'H': return KEYHOME;
    case 'F': return KEYEND;
    default: return 0;
    }
}

// The key of a sequence ESC [ parameters final.
static int csikey(const std::string &params, int final) {
    if (int k = cursorkey(final)) return k;
    if (final != '~' && final != '$' && final != '^' && final != '@') return KEYOTHER;  // $ ^ @: rxvt's forms
    // the key's number; modifiers, if any, follow a ";"
    switch (std::atoi(params.c_str())) {
    case 1:
    case 7: return KEYHOME;
    case 2: return KEYINSERT;
    case 3: return KEYDELETE;
    case 4:
    case 8: return KEYEND;
    case 5: return KEYPGUP;
    case 6: return KEYPGDN;
    default: return KEYOTHER;
    }
}

// The key of a sequence ESC O final: the cursor keys in the terminal's
// application mode, the numeric keypad in its own.
static int ss3key(int final) {
    if (int k = cursorkey(final)) return k;
    if (final == 'M') return '\r';
    if (final == 'X') return '=';
    if (final >= 'j' && final <= 'y') return "*+,-./0123456789"[final - 'j'];
    return KEYOTHER;
}

// Reads the key that begins with c. ESC followed at once by "[" or "O" starts
// a key's escape sequence, which is read whole (parameter, intermediate and
// final bytes) and given as the key's code (KEYOTHER for a function key or a
// sequence not known here); a key is never taken apart into characters that
// land in the line (F1 once typed a "P", Home in the application mode an
// "H"). Any other ESC is 27, and a byte that came with it is left unread for
// the caller (ESC once took the next key with it; Terminal.EditingKeys,
// Terminal.EscapeAloneAndKeysThatDoNothing). next(ms) gives the next
// byte within ms (NOBYTE: none came; -1 end of input; -2 no key), unget puts
// one back.
template <class Next, class Unget>
static int decodekey(int c, Next next, Unget unget) {
    if (c != 27) return c;
    int intro = next(SEQMS);
    if (intro != '[' && intro != 'O') {
        if (intro >= 1) unget(intro);
        return 27;
    }
    int b = next(SEQMS);
    if (intro == '[' && b == '[') {  // the Linux console's F1 to F5: ESC [ [ A to E
        next(SEQMS);
        return KEYOTHER;
    }
    std::string params;
    for (int n = 0; n < 32; ++n) {
        if (b < 0) return KEYOTHER;  // cut short: what came is dropped
        if (b >= '0' && b <= '?') {
            params.push_back(char(b));
        } else if ((b >= '@' && b <= '~') || b == '$') {
            return intro == '[' ? csikey(params, b) : ss3key(b);
        } else if (b < ' ' || b > '/') {
            unget(b);  // a control key ends a broken sequence and is read on its own
            return KEYOTHER;
        }
        b = next(SEQMS);
    }
    return KEYOTHER;
}

// One key for the editor: as gl_getc, with escape sequences read whole.
int gl_getkey() { return decodekey(gl_getc(), gl_getc_within, gl_ungetc); }

// Batch mode: the signal flags are acted on where standard input is read,
// but only between lines. A line partly read belongs to the reader that
// began it: the interrupt's questions would read its rest as a line of
// their own, so a pending interrupt waits until the line is whole and is
// then answered by the statement's safe points or at the next line's start
// (a terminate is acted on at once, since it reads nothing). At a line's
// start the flags are tested with the signals held back, and the wait for
// input lets them in atomically, so that an interrupt that comes between
// the test and the read is not left pending while the read waits. False
// when the flags were acted on (a question may have left a line aside).
static bool batchwait() {
    sigset_t block, old;
    sigemptyset(&block);
    sigaddset(&block, SIGINT);
    sigaddset(&block, SIGTERM);
    sigprocmask(SIG_BLOCK, &block, &old);
    if (sigterm_pending || (sigint_pending && gl.atlinestart)) {
        sigprocmask(SIG_SETMASK, &old, nullptr);
        tavopoll();
        return false;
    }
    if (gl.atlinestart) {
        pollfd p = {0, POLLIN, 0};
        int r = ppoll(&p, 1, nullptr, &old);
        int e = errno;
        sigprocmask(SIG_SETMASK, &old, nullptr);
        return r > 0 || e != EINTR;  // on EINTR the flags are tested again; the read reports the rest
    }
    sigprocmask(SIG_SETMASK, &old, nullptr);
    return true;
}

// Batch mode: one byte straight from standard input; -1 at its end. The
// line set aside by a question comes first: the interrupt's questions,
// asked while the read waited, may have looked at the next line and left it
// there for the prompt (a read that went on past it once gave "TYPE 5"
// after the T of the line behind it, "TTYPE 5" and "YPE 6", and at the end
// of input dropped it; Signals.BatchInterruptWhileReading).
static int readbyte() {
    for (;;) {
        if (gl.batchaheadpos < gl.batchahead.size())
            return static_cast<unsigned char>(gl.batchahead[gl.batchaheadpos++]);
        if (!batchwait()) continue;
        unsigned char c;
        ssize_t n = read(0, &c, 1);
        if (n == 1) {
            if (gl.atlinestart) ++gl.linesbegun;
            gl.atlinestart = c == '\n';
            return c;
        }
        if (n < 0 && errno == EINTR) continue;
        gl.inputended = true;
        return -1;
    }
}

int64_t gl_inputline() { return gl.linesbegun; }

bool gl_inputended() { return gl.inputended && gl.batchaheadpos >= gl.batchahead.size(); }

bool gl_peekline(std::string &line) {
    std::string raw;
    int c;
    while ((c = readbyte()) >= 0) {
        raw.push_back(char(c));
        if (c == '\n') break;
    }
    gl.batchahead = raw + gl.batchahead.substr(gl.batchaheadpos);
    gl.batchaheadpos = 0;
    line = raw;
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return !raw.empty();
}

void gl_takeline() {
    int c;
    while ((c = readbyte()) >= 0 && c != '\n') {
    }
}

// The line is read into gl.buf, which the editor's caller reads as it would
// an edited line.
char *batchline(const char *prompt) {
    gl.buf.clear();
    int c;
    bool any = false;
    while ((c = readbyte()) >= 0) {
        any = true;
        if (c == '\n') break;
        gl.buf.push_back(char(c));
    }
    if (!any) return nullptr;
    if (!gl.buf.empty() && gl.buf.back() == '\r') gl.buf.pop_back();
    std::string echo = std::string(prompt) + gl.buf + "\n";
    std::fwrite(echo.data(), 1, echo.size(), stdout);
    std::fflush(stdout);
    return gl.buf.data();
}

// --- terminal modes ----------------------------------------------------------------------

// A special character of the terminal as a key; -1 when disabled.
static int specialkey(cc_t c) { return (c == _POSIX_VDISABLE || c > 127) ? -1 : int(c); }

static bool gl_char_init() {
    gl_savebuf();
    struct termios t;
    if (tcgetattr(0, &t) != 0) return false;
    gl.oldtty = t;
    gl.intrc = specialkey(t.c_cc[VINTR]);
    gl.quitc = specialkey(t.c_cc[VQUIT]);
    gl.suspc = specialkey(t.c_cc[VSUSP]);
    gl.dsuspc = -1;  // this terminal has no delayed-suspend character
    gl.newtty = gl.oldtty;
    gl.newtty.c_lflag &= ~tcflag_t(ICANON | ECHO);
    // The interrupt, quit and suspend keys leave what was typed ahead in
    // place: lines pasted while a statement ran are no less kept when it is
    // interrupted than when it ends (the driver once dropped those it still
    // held, and kept those the program had read;
    // Terminal.TypeAheadAndInterruptDuringAListing).
    gl.newtty.c_lflag |= ISIG | NOFLSH;
    // Ctrl-S and Ctrl-Q are editing keys (forward search), not flow control.
    gl.newtty.c_iflag &= ~tcflag_t(IXON);
    gl.newtty.c_cc[VMIN] = 1;
    gl.newtty.c_cc[VTIME] = 0;
    if (tcsetattr(0, TCSANOW, &gl.newtty) != 0) return false;
    gl.armed = 1;
    return true;
}

static void gl_char_cleanup() {
    gl_savebuf();
    gl.armed = 0;
    tcsetattr(0, TCSANOW, &gl.oldtty);
}

void gl_init() {
    batchmode = !isatty(0) || !isatty(1);
    if (batchmode || gl.armed) return;
    if (!gl_char_init()) batchmode = true;
}

void gl_cleanup() {
    if (gl.armed) gl_char_cleanup();
}

bool gl_charmode() { return gl.armed != 0; }

void gl_restore_signalsafe() {
    if (gl.armed) tcsetattr(0, TCSANOW, &gl.oldtty);
}

void gl_rearm_signalsafe() {
    if (gl.armed) {
        tcsetattr(0, TCSANOW, &gl.newtty);
        gl.redrawpending = 1;
    }
}

static void gl_winch(int) { gl.winchpending = 1; }

// Follows the terminal's resizes from the first line edited on: the handler
// only notes them, and the key wait lays the line out again (gl_refit).
void gl_watchwidth() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    struct sigaction sa;
    std::memset(&sa, 0, sizeof sa);
    sigemptyset(&sa.sa_mask);
    sa.sa_handler = gl_winch;
    sa.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &sa, nullptr);
}

bool gl_specialkey(int c) {
    if (c < 0 || (c != gl.intrc && c != gl.quitc && c != gl.suspc && c != gl.dsuspc)) return false;
    int sig = 0;
    if (c == gl.intrc) sig = SIGINT;
    if (c == gl.quitc) sig = SIGQUIT;
    if (c == gl.suspc || c == gl.dsuspc) sig = SIGTSTP;
    gl_flush();
    kill(0, sig);
    if (sig == SIGINT) {
        tavopoll();  // the dialogue redraws the line when it resumes
    } else {
        gl.redrawpending = 0;
        _gl_redraw();
    }
    return true;
}

// --- single keys ------------------------------------------------------------------------

// The keyboard poll (a key without waiting) asks the terminal at most once
// every KEYPOLLNS nanoseconds: the ODE integrator polls at every accepted
// step, and the system call of each poll took about a tenth of its time.
// A key is still seen within this time, below what a person can tell after
// pressing Q or R; the signal flags are looked at every time.
constexpr long KEYPOLLNS = 20'000'000;

// True when the terminal is due to be asked again (and notes the time).
static bool terminaldue() {
    static struct timespec last = {0, 0};
    static bool asked = false;
    struct timespec now;
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) != 0) return true;
    long long since = static_cast<long long>(now.tv_sec - last.tv_sec) * 1'000'000'000LL + (now.tv_nsec - last.tv_nsec);
    if (asked && since >= 0 && since < KEYPOLLNS) return false;
    last = now;
    asked = true;
    return true;
}

int gl_wgetc() {
    tavopoll();
    if (batchmode) {
        auto next = [](int) {
            int c = readbyte();
            return c < 0 ? -1 : (c < 1 || c > 127) ? -2 : c;
        };
        auto unget = [](int c) { gl.batchahead.insert(gl.batchaheadpos, 1, char(c)); };
        int k = decodekey(next(0), next, unget);
        return k < 0 ? -1 : k;
    }
    // a caller that shows a question sets the keys aside before it does
    std::optional<keysaside> typedbefore;
    if (gl.asides == 0) typedbefore.emplace();
    int k = gl_getkey();
    return k < 0 ? -1 : k;
}

int gl_pollkey(const char *keys, bool everytime) {
    tavopoll();
    if (batchmode || (!everytime && !terminaldue())) return -1;
    if (gl_savebuf() == 0 && everytime) {
        // the end of input reads as readable with nothing waiting
        pollfd p = {0, POLLIN, 0};
        char c;
        if (poll(&p, 1, 0) > 0) {
            ssize_t n = read(0, &c, 1);
            if (n == 1) gl.charbuf.push_back(c);
            else if (n == 0 || (errno != EINTR && errno != EAGAIN)) gl.inputended = true;
        }
    }
    size_t held = gl.charbuf.size() - gl.charbufidx;
    if (held == 0) return -1;
    int last = static_cast<unsigned char>(gl.charbuf.back());
    char before = held > 1 ? gl.charbuf[gl.charbuf.size() - 2] : '\n';
    if ((before != '\n' && before != '\r') || last == 0 || last > 127 || !std::strchr(keys, std::toupper(last)))
        return -1;
    gl.charbuf.pop_back();
    if (gl.charbufidx == gl.charbuf.size()) {
        gl.charbuf.clear();
        gl.charbufidx = 0;
    }
    return last;
}

void gl_giveback(const std::string &line) {
    if (batchmode) return;
    gl.charbuf.insert(gl.charbufidx, line + "\r");
}

}  // namespace tavo
