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
constexpr int GL_MINTERMW = 21;
// Widest prompt shown, at most half the width; a longer one (a long search
// text) shows its tail, so that the line keeps room to scroll.
constexpr size_t GL_MAXPROMPT = 40;

// --- output ----------------------------------------------------------------------

void gl_flush() {
    size_t done = 0;
    while (done < gl.out.size()) {
        ssize_t n = write(1, gl.out.data() + done, gl.out.size() - done);
        if (n > 0) {
            done += size_t(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;  // the terminal is gone: the output is dropped
        }
    }
    gl.out.clear();
}

void gl_putc(char c) {
    gl.out.push_back(c);
    if (c == '\n') gl.out.push_back('\r');
}

void gl_puts(const std::string &s) {
    for (char c : s) gl_putc(c);
}

void gl_bell() { gl_putc('\007'); }


// --- display ----------------------------------------------------------------------------

// The text drawn for a prompt: the prompt itself, or "$" and its tail.
static std::string shownprompt(const std::string &p) {
    size_t most = std::min(GL_MAXPROMPT, size_t(gl.termw / 2));
    if (p.size() <= most) return p;
    return "$" + p.substr(p.size() - (most - 1));
}

int promptwidth(const std::string &p) { return int(shownprompt(p).size()); }

// The one routine that writes the line. change: the first position whose text
// changed (-1: only move the cursor; -2: start a fresh line); cursor: the new
// cursor position (GL_ATEND: the end of the line, without the bell). Only the
// changed part is rewritten (or gl.extent characters of it), a shortened tail
// is erased with blanks, and the cursor moves with backspaces and the line's
// own characters, so any terminal that knows carriage return and backspace
// will do. A line wider than the terminal scrolls by gl.scroll characters and
// shows "$" where text is hidden.
void gl_fixup(const std::string &prompt, int change, int cursor) {
    if (change == -2) {
        gl.pos = gl.cnt = gl.shift = gl.offleft = gl.offright = 0;
        gl_putc('\r');
        gl_puts(shownprompt(prompt));
        gl.lastprompt = prompt;
        gl.width = gl.termw - promptwidth(prompt);
        change = 0;
    } else if (prompt != gl.lastprompt) {
        int oldw = promptwidth(gl.lastprompt), neww = promptwidth(prompt);
        gl.cnt += oldw - neww;  // so that the old tail is erased in full
        gl.lastprompt = prompt;
        gl_putc('\r');
        gl_puts(shownprompt(prompt));
        gl.pos = gl.shift;
        gl.width = gl.termw - neww;
        change = 0;
    }
    int pad = gl.offright ? gl.width - 1 : gl.cnt - gl.shift;
    int backup = gl.pos - gl.shift;
    if (change >= 0) {
        gl.cnt = int(gl.buf.size());
        if (change > gl.cnt) change = gl.cnt;
    }
    if (cursor > gl.cnt) {
        if (cursor != GL_ATEND) gl_bell();
        cursor = gl.cnt;
    }
    if (cursor < 0) {
        gl_bell();
        cursor = 0;
    }
    int extra = (gl.offright || (gl.offleft && cursor < gl.shift + gl.width - gl.scroll / 2)) ? 2 : 0;
    int newshift = cursor + extra + gl.scroll - gl.width;
    newshift = newshift > 0 ? newshift / gl.scroll * gl.scroll : 0;
    bool redraw = false;
    int left = 0, right = 0, bound = 0;
    if (newshift != gl.shift) {
        gl.shift = newshift;
        gl.offleft = gl.shift != 0;
        gl.offright = gl.shift + gl.width - 1 < gl.cnt;
        left = gl.shift;
        right = bound = gl.offright ? gl.shift + gl.width - 2 : gl.cnt;
        redraw = true;
    } else if (change >= 0) {
        if (change < gl.shift + gl.offleft) {
            left = gl.shift;
        } else {
            left = change;
            backup = gl.pos - change;
        }
        gl.offright = gl.shift + gl.width - 1 < gl.cnt;
        right = bound = gl.offright ? gl.shift + gl.width - 2 : gl.cnt;
        if (gl.extent && left + gl.extent < right) right = left + gl.extent;
        redraw = true;
    }
    pad -= gl.offright ? gl.width - 1 : gl.cnt - gl.shift;
    if (pad < 0) pad = 0;
    int at = gl.pos;  // the line position the terminal's cursor stands at
    if (redraw) {
        for (int i = 0; i < backup; ++i) gl_putc('\b');
        int from = left;
        if (left == gl.shift && gl.offleft) {
            gl_putc('$');
            ++from;
        }
        for (int i = from; i < right; ++i) gl_putc(gl.buf[size_t(i)]);
        at = right;
        if (gl.offright && right == bound) {
            gl_putc('$');
            ++at;
        } else {
            for (int i = 0; i < pad; ++i) gl_putc(' ');
            at += pad;
        }
    }
    for (int i = at; i > cursor; --i) gl_putc('\b');
    for (int i = at; i < cursor; ++i) gl_putc(gl.buf[size_t(i)]);
    gl.pos = cursor;
}

// A new terminal line with the prompt and the line drawn again.
void _gl_redraw() {
    if (!gl_charmode()) return;
    gl_putc('\n');
    gl_fixup(currentprompt(), -2, gl.pos);
}

void gl_redraw() {
    if (!gl.inside) return;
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
    gl.termw = std::max(w, GL_MINTERMW);
    gl.scroll = (gl.termw + 1) / 3;
}

// The terminal was resized: the line being edited is drawn again in place,
// over what its row showed, for the new width.
void gl_refit() {
    int old = gl.termw;
    gl_measure();
    if (!gl.inside || !gl_charmode() || gl.termw == old) return;
    gl_putc('\r');
    gl_puts(std::string(size_t(gl.termw - 1), ' '));
    gl_fixup(currentprompt(), -2, gl.pos);
    gl_flush();
}

// Finishes the line: the cursor goes to the end, but no closer than 5 columns
// to the right edge, so that the newline cannot wrap.
void gl_newline() {
    int to = int(gl.buf.size());
    int limit = gl.shift + gl.width - 5;
    if (to > limit) to = limit;
    gl_fixup(gl.prompt, -1, to);
    gl_putc('\n');
}

}  // namespace tavo
