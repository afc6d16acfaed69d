// Terminal line input: the line editor with its history, search, kill buffer
// and one-row display, the terminal modes and type-ahead, and the plain reader
// that serves batch runs.
#include "console/lineedit.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <optional>
#include <string>

#include "console/children.h"
#include "console/winevents.h"
#include "core/exitsig.h"

namespace tavo {

bool batchmode = false;  // decided by gl_init, read by the line readers

// Display geometry: the line takes the terminal's width, measured at the
// start of each line and again when the terminal is resized (a line laid out
// for 80 columns wrapped on a narrower terminal, and Ctrl-L then drew a
// second copy), and scrolls a long line by a third of it (27 characters on
// 80 columns; Terminal.TheLineTakesTheTerminalsWidth). A terminal narrower
// than GL_MINTERMW columns is laid out as that many. The line itself has no limit but memory: a statement is read
// whole, whatever its length (a pasted line was once cut at 1023
// characters, and what remained of it ran).
constexpr int GL_DEFTERMW = 80;
constexpr int GL_MINTERMW = 21;
// Cursor value that means "end of the line" without ringing the bell.
constexpr int GL_ATEND = INT_MAX;
// Widest prompt shown, at most half the width; a longer one (a long search
// text) shows its tail, so that the line keeps room to scroll.
constexpr size_t GL_MAXPROMPT = 40;
constexpr int HIST_SIZE = 100;
// The rest of a key's escape sequence comes at once: after ESC and within
// a sequence a byte is waited for this long. ESC typed alone is known by the
// silence after it.
constexpr int SEQMS = 100;
// A read of a byte that made no key: none came in time (gl_getc_within).
constexpr int NOBYTE = -3;

// --- line and display --------------------------------------------------------
static std::string gl_buf;        // the line being edited, without its end
static int gl_cnt = 0;            // characters the display shows as the line
static int gl_pos = 0;            // cursor position in the line
static std::string gl_killbuf;    // text last killed
static std::string gl_prompt;     // prompt of the line being edited
static std::string last_prompt;   // prompt last drawn
static int gl_termw = GL_DEFTERMW;  // the terminal's width
static int gl_scroll = 27;        // scroll step, a third of the width
static int gl_width = GL_DEFTERMW;  // columns for the line after the prompt
static int gl_shift = 0;          // first character shown
static int off_left = 0;          // text hidden on the left
static int off_right = 0;         // text hidden on the right
static int gl_extent = 0;         // characters an edit changed, limits the redraw
static int gl_overwrite = 0;      // overwrite mode, kept from line to line
static int gl_inside = 0;         // gl_getline is running
static std::string gl_out;        // output not yet written
static std::string gl_preloadtext;  // initial contents of the next line

// --- history -------------------------------------------------------------------
// Slot hist_last holds "" (the next line); a slot never filled holds none.
static std::string hist_buf[HIST_SIZE];
static bool hist_filled[HIST_SIZE] = {true};
static int hist_last = 0;         // slot the next line goes to
static int hist_pos = 0;          // slot shown
static std::string hist_prevline; // the line stored last

// --- incremental search ------------------------------------------------------------
static std::string search_string;
static std::string search_prompt;  // the search text and "? "
static int gl_search_mode = 0;
static int search_forw_flg = 0;    // the last search went forward
static int search_last = 0;        // slot of the last match of a repeated search key

// --- type-ahead and terminal -----------------------------------------------------
static std::string gl_charbuf;     // bytes taken from the terminal, not yet used
static size_t gl_charbufidx = 0;   // next unused byte of gl_charbuf
static bool inputended = false;    // standard input reached its end
static struct termios old_tty;     // the terminal's mode as found
static struct termios new_tty;     // character mode without echo
static volatile sig_atomic_t armed = 0;          // new_tty is set
static volatile sig_atomic_t redrawpending = 0;  // the terminal was taken back after a stop
static volatile sig_atomic_t winchpending = 0;   // the terminal was resized (SIGWINCH)
static int gl_intrc = -1, gl_quitc = -1, gl_suspc = -1, gl_dsuspc = -1;

// --- output ----------------------------------------------------------------------

static void gl_flush() {
    size_t done = 0;
    while (done < gl_out.size()) {
        ssize_t n = write(1, gl_out.data() + done, gl_out.size() - done);
        if (n > 0) {
            done += size_t(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;  // the terminal is gone: the output is dropped
        }
    }
    gl_out.clear();
}

static void gl_putc(char c) {
    gl_out.push_back(c);
    if (c == '\n') gl_out.push_back('\r');
}

static void gl_puts(const std::string &s) {
    for (char c : s) gl_putc(c);
}

static void gl_bell() { gl_putc('\007'); }

static bool ourisspace(int c) { return (c >= 9 && c <= 13) || c == ' '; }

// --- type-ahead ----------------------------------------------------------------------

static bool typeahead() { return gl_charbufidx < gl_charbuf.size(); }

// The oldest type-ahead byte (0..255); -1 when there is none.
static int gl_getbufc() {
    if (!typeahead()) return -1;
    int c = static_cast<unsigned char>(gl_charbuf[gl_charbufidx++]);
    if (gl_charbufidx == gl_charbuf.size()) {
        gl_charbuf.clear();
        gl_charbufidx = 0;
    }
    return c;
}

// Puts a byte back in front of the type-ahead.
static void gl_ungetc(int c) { gl_charbuf.insert(gl_charbufidx, 1, char(c)); }

// Moves the bytes waiting on the terminal into the type-ahead, so that a mode
// switch loses nothing typed. The buffer grows to whatever is waiting.
// Returns the number of bytes waiting (0 when none).
static int gl_savebuf() {
    int waiting = 0;
    if (ioctl(0, FIONREAD, &waiting) != 0 || waiting <= 0) return 0;
    std::string chunk(size_t(waiting), '\0');
    ssize_t n = read(0, chunk.data(), chunk.size());
    if (n > 0) gl_charbuf.append(chunk.data(), size_t(n));
    return waiting;
}

static int asides = 0;  // keysaside objects alive

keysaside::keysaside() : active(!batchmode) {
    if (!active) return;
    ++asides;
    gl_savebuf();
    held = gl_charbuf.substr(gl_charbufidx);
    gl_charbuf.clear();
    gl_charbufidx = 0;
}

keysaside::~keysaside() {
    if (!active) return;
    --asides;
    gl_charbuf = held + gl_charbuf.substr(gl_charbufidx);
    gl_charbufidx = 0;
}

static void _gl_redraw();
static void gl_refit();

// Waits until the terminal has input and moves it into the type-ahead. The
// interrupt and terminate flags are acted on while waiting (tavopoll, which
// may throw or end the program), a line interrupted by a stop is redrawn,
// and one on a resized terminal laid out again. The signals are blocked
// between the test of the flags and the wait, which unblocks them
// atomically, so that none is missed. False at end of input.
static bool gl_fillterminal() {
    gl_flush();
    for (;;) {
        if (redrawpending) {
            redrawpending = 0;
            if (gl_inside) {
                _gl_redraw();
                gl_flush();
            }
        }
        if (winchpending) {
            winchpending = 0;
            gl_refit();
        }
        if (childended) reapchildren();
        tavopoll();
        sigset_t block, old;
        sigemptyset(&block);
        sigaddset(&block, SIGINT);
        sigaddset(&block, SIGTERM);
        sigaddset(&block, SIGTSTP);
        sigaddset(&block, SIGCONT);
        sigaddset(&block, SIGWINCH);
        sigaddset(&block, SIGCHLD);
        sigprocmask(SIG_BLOCK, &block, &old);
        if (sigint_pending || sigterm_pending || redrawpending || winchpending || childended) {
            sigprocmask(SIG_SETMASK, &old, nullptr);
            continue;
        }
        // while graphs are shown the window's events are served meanwhile
        int r = waitinput(&old);
        int e = errno;
        sigprocmask(SIG_SETMASK, &old, nullptr);
        if (r == 0) {
            if (e == EINTR || e == EAGAIN) continue;
            inputended = true;
            return false;
        }
        if (r == 2) {
            std::string keys;
            if (!servewindow(keys)) continue;
            gl_charbuf += keys;
            return true;
        }
        char chunk[4096];
        ssize_t n = read(0, chunk, sizeof chunk);
        if (n > 0) {
            gl_charbuf.append(chunk, size_t(n));
            return true;
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        inputended = true;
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
                gl_charbuf.append(chunk, size_t(n));
                break;
            }
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            inputended = true;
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
static int gl_getkey() { return decodekey(gl_getc(), gl_getc_within, gl_ungetc); }

// Batch mode: a line that a question looked at and left for the prompt it
// was meant for; readbyte gives its bytes before reading on.
static std::string batchahead;
static size_t batchaheadpos = 0;

// Batch mode: one byte straight from standard input; -1 at its end. An
// interrupted read polls the signal flags and tries again.
static int readbyte() {
    if (batchaheadpos < batchahead.size()) return static_cast<unsigned char>(batchahead[batchaheadpos++]);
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

bool gl_inputended() { return inputended && batchaheadpos >= batchahead.size(); }

bool gl_peekline(std::string &line) {
    std::string raw;
    int c;
    while ((c = readbyte()) >= 0) {
        raw.push_back(char(c));
        if (c == '\n') break;
    }
    batchahead = raw + batchahead.substr(batchaheadpos);
    batchaheadpos = 0;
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

// --- terminal modes ----------------------------------------------------------------------

// A special character of the terminal as a key; -1 when disabled.
static int specialkey(cc_t c) { return (c == _POSIX_VDISABLE || c > 127) ? -1 : int(c); }

static bool gl_char_init() {
    gl_savebuf();
    struct termios t;
    if (tcgetattr(0, &t) != 0) return false;
    old_tty = t;
    gl_intrc = specialkey(t.c_cc[VINTR]);
    gl_quitc = specialkey(t.c_cc[VQUIT]);
    gl_suspc = specialkey(t.c_cc[VSUSP]);
    gl_dsuspc = -1;  // this terminal has no delayed-suspend character
    new_tty = old_tty;
    new_tty.c_lflag &= ~tcflag_t(ICANON | ECHO);
    // The interrupt, quit and suspend keys leave what was typed ahead in
    // place: lines pasted while a statement ran are no less kept when it is
    // interrupted than when it ends (the driver once dropped those it still
    // held, and kept those the program had read;
    // Terminal.TypeAheadAndInterruptDuringAListing).
    new_tty.c_lflag |= ISIG | NOFLSH;
    // Ctrl-S and Ctrl-Q are editing keys (forward search), not flow control.
    new_tty.c_iflag &= ~tcflag_t(IXON);
    new_tty.c_cc[VMIN] = 1;
    new_tty.c_cc[VTIME] = 0;
    if (tcsetattr(0, TCSANOW, &new_tty) != 0) return false;
    armed = 1;
    return true;
}

static void gl_char_cleanup() {
    gl_savebuf();
    armed = 0;
    tcsetattr(0, TCSANOW, &old_tty);
}

void gl_init() {
    batchmode = !isatty(0) || !isatty(1);
    if (batchmode || armed) return;
    if (!gl_char_init()) batchmode = true;
}

void gl_cleanup() {
    if (armed) gl_char_cleanup();
}

bool gl_charmode() { return armed != 0; }

void gl_restore_signalsafe() {
    if (armed) tcsetattr(0, TCSANOW, &old_tty);
}

void gl_rearm_signalsafe() {
    if (armed) {
        tcsetattr(0, TCSANOW, &new_tty);
        redrawpending = 1;
    }
}

// --- display ----------------------------------------------------------------------------

// The text drawn for a prompt: the prompt itself, or "$" and its tail.
static std::string shownprompt(const std::string &p) {
    size_t most = std::min(GL_MAXPROMPT, size_t(gl_termw / 2));
    if (p.size() <= most) return p;
    return "$" + p.substr(p.size() - (most - 1));
}

static int promptwidth(const std::string &p) { return int(shownprompt(p).size()); }

// The one routine that writes the line. change: the first position whose text
// changed (-1: only move the cursor; -2: start a fresh line); cursor: the new
// cursor position (GL_ATEND: the end of the line, without the bell). Only the
// changed part is rewritten (or gl_extent characters of it), a shortened tail
// is erased with blanks, and the cursor moves with backspaces and the line's
// own characters, so any terminal that knows carriage return and backspace
// will do. A line wider than the terminal scrolls by gl_scroll characters and
// shows "$" where text is hidden.
static void gl_fixup(const std::string &prompt, int change, int cursor) {
    if (change == -2) {
        gl_pos = gl_cnt = gl_shift = off_left = off_right = 0;
        gl_putc('\r');
        gl_puts(shownprompt(prompt));
        last_prompt = prompt;
        gl_width = gl_termw - promptwidth(prompt);
        change = 0;
    } else if (prompt != last_prompt) {
        int oldw = promptwidth(last_prompt), neww = promptwidth(prompt);
        gl_cnt += oldw - neww;  // so that the old tail is erased in full
        last_prompt = prompt;
        gl_putc('\r');
        gl_puts(shownprompt(prompt));
        gl_pos = gl_shift;
        gl_width = gl_termw - neww;
        change = 0;
    }
    int pad = off_right ? gl_width - 1 : gl_cnt - gl_shift;
    int backup = gl_pos - gl_shift;
    if (change >= 0) {
        gl_cnt = int(gl_buf.size());
        if (change > gl_cnt) change = gl_cnt;
    }
    if (cursor > gl_cnt) {
        if (cursor != GL_ATEND) gl_bell();
        cursor = gl_cnt;
    }
    if (cursor < 0) {
        gl_bell();
        cursor = 0;
    }
    int extra = (off_right || (off_left && cursor < gl_shift + gl_width - gl_scroll / 2)) ? 2 : 0;
    int newshift = cursor + extra + gl_scroll - gl_width;
    newshift = newshift > 0 ? newshift / gl_scroll * gl_scroll : 0;
    bool redraw = false;
    int left = 0, right = 0, bound = 0;
    if (newshift != gl_shift) {
        gl_shift = newshift;
        off_left = gl_shift != 0;
        off_right = gl_shift + gl_width - 1 < gl_cnt;
        left = gl_shift;
        right = bound = off_right ? gl_shift + gl_width - 2 : gl_cnt;
        redraw = true;
    } else if (change >= 0) {
        if (change < gl_shift + off_left) {
            left = gl_shift;
        } else {
            left = change;
            backup = gl_pos - change;
        }
        off_right = gl_shift + gl_width - 1 < gl_cnt;
        right = bound = off_right ? gl_shift + gl_width - 2 : gl_cnt;
        if (gl_extent && left + gl_extent < right) right = left + gl_extent;
        redraw = true;
    }
    pad -= off_right ? gl_width - 1 : gl_cnt - gl_shift;
    if (pad < 0) pad = 0;
    int at = gl_pos;  // the line position the terminal's cursor stands at
    if (redraw) {
        for (int i = 0; i < backup; ++i) gl_putc('\b');
        int from = left;
        if (left == gl_shift && off_left) {
            gl_putc('$');
            ++from;
        }
        for (int i = from; i < right; ++i) gl_putc(gl_buf[size_t(i)]);
        at = right;
        if (off_right && right == bound) {
            gl_putc('$');
            ++at;
        } else {
            for (int i = 0; i < pad; ++i) gl_putc(' ');
            at += pad;
        }
    }
    for (int i = at; i > cursor; --i) gl_putc('\b');
    for (int i = at; i < cursor; ++i) gl_putc(gl_buf[size_t(i)]);
    gl_pos = cursor;
}

static const std::string &currentprompt() { return gl_search_mode ? search_prompt : gl_prompt; }

// A new terminal line with the prompt and the line drawn again.
static void _gl_redraw() {
    if (!armed) return;
    gl_putc('\n');
    gl_fixup(currentprompt(), -2, gl_pos);
}

void gl_redraw() {
    if (!gl_inside) return;
    _gl_redraw();
    gl_flush();
}

// Takes the terminal's width (as the terminal driver reports it; 80 when it
// does not), and the scroll step with it.
static void gl_measure() {
    struct winsize ws;
    int w = GL_DEFTERMW;
    if ((ioctl(1, TIOCGWINSZ, &ws) == 0 || ioctl(0, TIOCGWINSZ, &ws) == 0) && ws.ws_col >= 1 && ws.ws_col <= 1024)
        w = ws.ws_col;
    gl_termw = std::max(w, GL_MINTERMW);
    gl_scroll = (gl_termw + 1) / 3;
}

static void gl_winch(int) { winchpending = 1; }

// Follows the terminal's resizes from the first line edited on: the handler
// only notes them, and the key wait lays the line out again (gl_refit).
static void gl_watchwidth() {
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

// The terminal was resized: the line being edited is drawn again in place,
// over what its row showed, for the new width.
static void gl_refit() {
    int old = gl_termw;
    gl_measure();
    if (!gl_inside || !armed || gl_termw == old) return;
    gl_putc('\r');
    gl_puts(std::string(size_t(gl_termw - 1), ' '));
    gl_fixup(currentprompt(), -2, gl_pos);
    gl_flush();
}

// --- editing -------------------------------------------------------------------------

static void gl_addchar(int c) {
    if (gl_overwrite && gl_pos < int(gl_buf.size())) {
        gl_buf[size_t(gl_pos)] = char(c);
        gl_extent = 1;
    } else {
        gl_buf.insert(size_t(gl_pos), 1, char(c));
    }
    gl_fixup(gl_prompt, gl_pos, gl_pos + 1);
}

// Blanks up to the next column that is a multiple of 8, counting the prompt.
static void gl_tab() {
    int n = 8 - (promptwidth(gl_prompt) + gl_pos) % 8;
    gl_buf.insert(size_t(gl_pos), size_t(n), ' ');
    gl_fixup(gl_prompt, gl_pos, gl_pos + n);
}

static void gl_yank() {
    int len = int(gl_killbuf.size());
    int cnt = int(gl_buf.size());
    if (len == 0) {
        gl_bell();
        return;
    }
    if (gl_overwrite) {
        int replaced = cnt - gl_pos < len ? cnt - gl_pos : len;
        gl_buf.replace(size_t(gl_pos), size_t(replaced), gl_killbuf);
        gl_extent = len;
    } else {
        gl_buf.insert(size_t(gl_pos), gl_killbuf);
    }
    gl_fixup(gl_prompt, gl_pos, gl_pos + len);
}

static void gl_transpose() {
    if (gl_pos > 0 && gl_pos < int(gl_buf.size())) {
        std::swap(gl_buf[size_t(gl_pos - 1)], gl_buf[size_t(gl_pos)]);
        gl_extent = 2;
        gl_fixup(gl_prompt, gl_pos - 1, gl_pos);
    } else {
        gl_bell();
    }
}

// Deletes the character before the cursor (loc -1) or under it (loc 0).
static void gl_del(int loc) {
    int cnt = int(gl_buf.size());
    if ((loc == -1 && gl_pos > 0) || (loc == 0 && gl_pos < cnt)) {
        int at = gl_pos + loc;
        gl_buf.erase(size_t(at), 1);
        gl_fixup(gl_prompt, at, at);
    } else {
        gl_bell();
    }
}

// Kills from pos to the end of the line into the kill buffer.
static void gl_kill(int pos) {
    if (pos < int(gl_buf.size())) {
        gl_killbuf = gl_buf.substr(size_t(pos));
        gl_buf.resize(size_t(pos));
        gl_fixup(gl_prompt, pos, pos);
    } else {
        gl_bell();
    }
}

static void gl_word(int direction) {
    int pos = gl_pos, cnt = int(gl_buf.size());
    auto blank = [](char c) { return ourisspace(static_cast<unsigned char>(c)); };
    if (direction > 0) {
        while (pos < cnt && !blank(gl_buf[size_t(pos)])) ++pos;
        while (pos < cnt && blank(gl_buf[size_t(pos)])) ++pos;
    } else {
        if (pos > 0) --pos;
        while (pos > 0 && blank(gl_buf[size_t(pos)])) --pos;
        while (pos > 0 && !blank(gl_buf[size_t(pos)])) --pos;
        if (pos < cnt && blank(gl_buf[size_t(pos)])) ++pos;
    }
    gl_fixup(gl_prompt, -1, pos);
}

// Finishes the line: the cursor goes to the end, but no closer than 5 columns
// to the right edge, so that the newline cannot wrap.
static void gl_newline() {
    int to = int(gl_buf.size());
    int limit = gl_shift + gl_width - 5;
    if (to > limit) to = limit;
    gl_fixup(gl_prompt, -1, to);
    gl_putc('\n');
}

// --- history ---------------------------------------------------------------------------

void gl_histadd(const char *line) {
    const char *p = line;
    while (*p == ' ' || *p == '\t' || *p == '\n') ++p;
    if (*p) {
        size_t len = std::strlen(line);
        if (len > 0 && line[len - 1] == '\n') --len;
        if (!(len == hist_prevline.size() && std::memcmp(line, hist_prevline.data(), len) == 0)) {
            try {
                std::string copy(line, len);
                hist_prevline = copy;
                hist_buf[hist_last] = std::move(copy);
                hist_filled[hist_last] = true;
                hist_last = (hist_last + 1) % HIST_SIZE;
                std::string().swap(hist_buf[hist_last]);  // releases the oldest line
                hist_filled[hist_last] = true;
            } catch (const std::bad_alloc &) {
                // The line is not stored; the line, the ring and the
                // workspace stay as they were.
                if (!batchmode) {
                    gl_bell();
                    gl_flush();
                }
            }
        }
    }
    hist_pos = hist_last;
}

static const std::string &nohistory() {
    static const std::string empty;
    gl_bell();
    return empty;
}

static const std::string &hist_prev() {
    int target = (hist_pos + HIST_SIZE - 1) % HIST_SIZE;
    if (!hist_filled[hist_pos] || target == hist_last) return nohistory();
    hist_pos = target;
    if (!hist_filled[hist_pos]) return nohistory();
    return hist_buf[hist_pos];
}

static const std::string &hist_next() {
    if (hist_pos == hist_last) return nohistory();
    hist_pos = (hist_pos + 1) % HIST_SIZE;
    if (!hist_filled[hist_pos]) return nohistory();
    return hist_buf[hist_pos];
}

static void hist_recall(const std::string &line) {
    gl_buf = line;
    gl_fixup(gl_prompt, 0, GL_ATEND);
}

// --- incremental search ---------------------------------------------------------------------

// Walks the history backward (or forward) from hist_pos to the next line that
// holds the search text; record: the match was found by a repeated search key.
static void search_walk(bool forward, bool record) {
    for (;;) {
        const std::string &line = forward ? hist_next() : hist_prev();
        if (line.empty()) {
            gl_buf.clear();
            gl_fixup(search_prompt, 0, 0);
            return;
        }
        size_t loc = line.find(search_string);
        if (loc != std::string::npos) {
            gl_buf = line;
            gl_fixup(search_prompt, 0, int(loc));
            if (record) search_last = hist_pos;
            return;
        }
    }
}

// Ctrl-R (backward) and Ctrl-S (forward): start a search, or find the next match.
static void search_key(bool forward) {
    search_forw_flg = forward;
    if (!gl_search_mode) {
        hist_pos = search_last = hist_last;
        search_string.clear();
        search_prompt = "? ";
        gl_search_mode = 1;
        gl_buf.clear();
        gl_fixup(search_prompt, 0, 0);
    } else if (!search_string.empty()) {
        search_walk(forward, true);
    } else {
        gl_bell();
    }
}

// A printable key extends the search text; c < 0 (Backspace) removes its last
// character. Then the line shown is searched, else the history.
static void search_addchar(int c) {
    if (c >= 0) {
        search_string.push_back(char(c));
    } else {
        if (search_string.empty()) {
            gl_bell();
            hist_pos = hist_last;
        } else {
            search_string.pop_back();
        }
        if (search_string.empty()) {
            gl_buf.clear();
            hist_pos = hist_last;
        } else {
            gl_buf = hist_filled[search_last] ? hist_buf[search_last] : std::string();
            hist_pos = search_last;
        }
    }
    search_prompt = search_string + "? ";
    if (search_string.empty()) {
        gl_fixup(search_prompt, 0, 0);
        return;
    }
    size_t loc = gl_buf.find(search_string);
    if (loc != std::string::npos) gl_fixup(search_prompt, 0, int(loc));
    else search_walk(search_forw_flg != 0, false);
}

static void search_term() {
    gl_search_mode = 0;
    if (gl_buf.empty()) hist_pos = hist_last;
    gl_fixup(gl_prompt, 0, gl_pos);
}

// --- one line ----------------------------------------------------------------------------

void gl_preload(const char *text) {
    gl_preloadtext.clear();
    if (batchmode || !text) return;
    std::string t = text;
    while (!t.empty() && ourisspace(static_cast<unsigned char>(t.back()))) t.pop_back();
    for (char &c : t) {
        if (c < 32 || c > 126) c = ' ';
    }
    gl_preloadtext = t;
}

// Sends a terminal special character's signal to the process group, as the
// driver would have done.
static void gl_specialkey(int c) {
    int sig = 0;
    if (c == gl_intrc) sig = SIGINT;
    if (c == gl_quitc) sig = SIGQUIT;
    if (c == gl_suspc || c == gl_dsuspc) sig = SIGTSTP;
    gl_flush();
    kill(0, sig);
    if (sig == SIGINT) {
        tavopoll();  // the dialogue redraws the line when it resumes
    } else {
        redrawpending = 0;
        _gl_redraw();
    }
}

// Clears gl_inside however gl_getline is left (a return, or an abandon thrown
// by the interrupt dialogue).
namespace {
struct insideguard {
    insideguard() { gl_inside = 1; }
    ~insideguard() {
        gl_inside = 0;
        gl_search_mode = 0;
        gl_flush();
    }
};
}  // namespace

static char *batchline(const char *prompt) {
    gl_buf.clear();
    int c;
    bool any = false;
    while ((c = readbyte()) >= 0) {
        any = true;
        if (c == '\n') break;
        gl_buf.push_back(char(c));
    }
    if (!any) return nullptr;
    if (!gl_buf.empty() && gl_buf.back() == '\r') gl_buf.pop_back();
    std::string echo = std::string(prompt) + gl_buf + "\n";
    std::fwrite(echo.data(), 1, echo.size(), stdout);
    std::fflush(stdout);
    return gl_buf.data();
}

char *gl_getline(const char *prompt) {
    if (!prompt) prompt = "";
    if (batchmode) return batchline(prompt);
    std::fflush(stdout);
    gl_watchwidth();
    gl_measure();
    insideguard inside;
    gl_prompt = prompt;
    gl_buf = gl_preloadtext;
    gl_preloadtext.clear();
    gl_search_mode = 0;
    gl_fixup(gl_prompt, -2, GL_ATEND);
    constexpr int NOKEY = INT_MIN;
    int next = NOKEY;  // a key read after ESC that was no part of it
    for (;;) {
        int c = next != NOKEY ? next : gl_getkey();
        next = NOKEY;
        if (c == -1) {
            gl_buf.clear();
            gl_putc('\n');
            return nullptr;
        }
        if (c == -2) {
            gl_bell();
            continue;
        }
        gl_extent = 0;
        if (c >= 32 && c <= 126) {
            if (gl_search_mode) search_addchar(c);
            else gl_addchar(c);
            continue;
        }
        if (gl_search_mode) {
            if (c == 27 || c == 14 || c == 16 || c == KEYUP || c == KEYDOWN) {
                search_term();
                continue;
            }
            if (c == 8 || c == 127) {
                search_addchar(-1);
                continue;
            }
            if (c != 18 && c != 19) search_term();
        }
        switch (c) {
            case 1:
            case KEYHOME: gl_fixup(gl_prompt, -1, 0); break;
            case 2:
            case KEYLEFT: gl_fixup(gl_prompt, -1, gl_pos - 1); break;
            case 4:
                if (gl_buf.empty()) {
                    gl_putc('\n');
                    return nullptr;
                }
                gl_del(0);
                break;
            case 5:
            case KEYEND: gl_fixup(gl_prompt, -1, int(gl_buf.size())); break;
            case 6:
            case KEYRIGHT: gl_fixup(gl_prompt, -1, gl_pos + 1); break;
            case 8:
            case 127: gl_del(-1); break;
            case 9: gl_tab(); break;
            case 10:
            case 13:
                gl_newline();
                return gl_buf.data();
            case 11: gl_kill(gl_pos); break;
            case 12: _gl_redraw(); break;
            case 14:
            case KEYDOWN: hist_recall(hist_next()); break;
            case 15:
            case KEYINSERT: gl_overwrite = !gl_overwrite; break;
            case 16:
            case KEYUP: hist_recall(hist_prev()); break;
            case 18: search_key(false); break;
            case 19: search_key(true); break;
            case 20: gl_transpose(); break;
            case 21: gl_kill(0); break;
            case 25: gl_yank(); break;
            case KEYDELETE: gl_del(0); break;
            case 27: {
                // ESC then f or b moves by words; any other key is refused
                // with the bell and then taken as typed
                int k = gl_getkey();
                if (k == 'f' || k == 'F') gl_word(1);
                else if (k == 'b' || k == 'B') gl_word(-1);
                else {
                    if (k > 0) gl_bell();
                    next = k;
                }
                break;
            }
            default:
                // the page keys, the function keys and any other sequence
                // do nothing to the line
                if (c == gl_intrc || c == gl_quitc || c == gl_suspc || c == gl_dsuspc) gl_specialkey(c);
                else gl_bell();
                break;
        }
    }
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
        auto unget = [](int c) { batchahead.insert(batchaheadpos, 1, char(c)); };
        int k = decodekey(next(0), next, unget);
        return k < 0 ? -1 : k;
    }
    // a caller that shows a question sets the keys aside before it does
    std::optional<keysaside> typedbefore;
    if (asides == 0) typedbefore.emplace();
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
            if (n == 1) gl_charbuf.push_back(c);
            else if (n == 0 || (errno != EINTR && errno != EAGAIN)) inputended = true;
        }
    }
    size_t held = gl_charbuf.size() - gl_charbufidx;
    if (held == 0) return -1;
    int last = static_cast<unsigned char>(gl_charbuf.back());
    char before = held > 1 ? gl_charbuf[gl_charbuf.size() - 2] : '\n';
    if ((before != '\n' && before != '\r') || last == 0 || last > 127 || !std::strchr(keys, std::toupper(last)))
        return -1;
    gl_charbuf.pop_back();
    if (gl_charbufidx == gl_charbuf.size()) {
        gl_charbuf.clear();
        gl_charbufidx = 0;
    }
    return last;
}

void gl_giveback(const std::string &line) {
    if (batchmode) return;
    gl_charbuf.insert(gl_charbufidx, line + "\r");
}

}  // namespace tavo
