// The line editor's display: one terminal row for the prompt and the line,
// laid out at the terminal's width, scrolled sideways, drawn by one routine.
#include "console/linestate.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "console/lineedit.h"

namespace tavo {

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
// Widest prompt shown, at most half the width; a longer one (a long search
// text) shows its tail, so that the line keeps room to scroll.
constexpr size_t GL_MAXPROMPT = 40;

static int gl_cnt = 0;            // characters the display shows as the line
static std::string last_prompt;   // prompt last drawn
static int gl_termw = GL_DEFTERMW;  // the terminal's width
static int gl_scroll = 27;        // scroll step, a third of the width
static int gl_width = GL_DEFTERMW;  // columns for the line after the prompt
static int gl_shift = 0;          // first character shown
static int off_left = 0;          // text hidden on the left
static int off_right = 0;         // text hidden on the right
static std::string gl_out;        // output not yet written

// --- output ----------------------------------------------------------------------

void gl_flush() {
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

void gl_putc(char c) {
    gl_out.push_back(c);
    if (c == '\n') gl_out.push_back('\r');
}

void gl_puts(const std::string &s) {
    for (char c : s) gl_putc(c);
}

void gl_bell() { gl_putc('\007'); }


// --- display ----------------------------------------------------------------------------

// The text drawn for a prompt: the prompt itself, or "$" and its tail.
static std::string shownprompt(const std::string &p) {
    size_t most = std::min(GL_MAXPROMPT, size_t(gl_termw / 2));
    if (p.size() <= most) return p;
    return "$" + p.substr(p.size() - (most - 1));
}

int promptwidth(const std::string &p) { return int(shownprompt(p).size()); }

// The one routine that writes the line. change: the first position whose text
// changed (-1: only move the cursor; -2: start a fresh line); cursor: the new
// cursor position (GL_ATEND: the end of the line, without the bell). Only the
// changed part is rewritten (or gl_extent characters of it), a shortened tail
// is erased with blanks, and the cursor moves with backspaces and the line's
// own characters, so any terminal that knows carriage return and backspace
// will do. A line wider than the terminal scrolls by gl_scroll characters and
// shows "$" where text is hidden.
void gl_fixup(const std::string &prompt, int change, int cursor) {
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

// A new terminal line with the prompt and the line drawn again.
void _gl_redraw() {
    if (!gl_charmode()) return;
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
void gl_measure() {
    struct winsize ws;
    int w = GL_DEFTERMW;
    if ((ioctl(1, TIOCGWINSZ, &ws) == 0 || ioctl(0, TIOCGWINSZ, &ws) == 0) && ws.ws_col >= 1 && ws.ws_col <= 1024)
        w = ws.ws_col;
    gl_termw = std::max(w, GL_MINTERMW);
    gl_scroll = (gl_termw + 1) / 3;
}

// The terminal was resized: the line being edited is drawn again in place,
// over what its row showed, for the new width.
void gl_refit() {
    int old = gl_termw;
    gl_measure();
    if (!gl_inside || !gl_charmode() || gl_termw == old) return;
    gl_putc('\r');
    gl_puts(std::string(size_t(gl_termw - 1), ' '));
    gl_fixup(currentprompt(), -2, gl_pos);
    gl_flush();
}

// Finishes the line: the cursor goes to the end, but no closer than 5 columns
// to the right edge, so that the newline cannot wrap.
void gl_newline() {
    int to = int(gl_buf.size());
    int limit = gl_shift + gl_width - 5;
    if (to > limit) to = limit;
    gl_fixup(gl_prompt, -1, to);
    gl_putc('\n');
}

}  // namespace tavo
