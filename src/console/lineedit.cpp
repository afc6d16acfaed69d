// Terminal line input: the line editor's loop over the keys, and the edits
// they make to the line (insert and overwrite, deletions, the kill buffer,
// words); its keys, display and history live beside it (linekeys.cpp,
// linedraw.cpp, linehist.cpp).
#include "console/lineedit.h"

#include <climits>
#include <cstdio>
#include <string>
#include <utility>

#include "console/linestate.h"

namespace tavo {

lineeditor gl;  // the line editor's state: each field's file sets it (linestate.h)

static bool ourisspace(int c) { return (c >= 9 && c <= 13) || c == ' '; }

// --- editing -------------------------------------------------------------------------

static void gl_addchar(int c) {
    if (gl.overwrite && gl.pos < int(gl.buf.size())) {
        gl.buf[size_t(gl.pos)] = char(c);
        gl.extent = 1;
    } else {
        gl.buf.insert(size_t(gl.pos), 1, char(c));
    }
    gl_fixup(gl.prompt, gl.pos, gl.pos + 1);
}

// Blanks up to the next column that is a multiple of 8, counting the prompt.
static void gl_tab() {
    int n = 8 - (promptwidth(gl.prompt) + gl.pos) % 8;
    gl.buf.insert(size_t(gl.pos), size_t(n), ' ');
    gl_fixup(gl.prompt, gl.pos, gl.pos + n);
}

static void gl_yank() {
    int len = int(gl.killbuf.size());
    int cnt = int(gl.buf.size());
    if (len == 0) {
        gl_bell();
        return;
    }
    if (gl.overwrite) {
        int replaced = cnt - gl.pos < len ? cnt - gl.pos : len;
        gl.buf.replace(size_t(gl.pos), size_t(replaced), gl.killbuf);
        gl.extent = len;
    } else {
        gl.buf.insert(size_t(gl.pos), gl.killbuf);
    }
    gl_fixup(gl.prompt, gl.pos, gl.pos + len);
}

static void gl_transpose() {
    if (gl.pos > 0 && gl.pos < int(gl.buf.size())) {
        std::swap(gl.buf[size_t(gl.pos - 1)], gl.buf[size_t(gl.pos)]);
        gl.extent = 2;
        gl_fixup(gl.prompt, gl.pos - 1, gl.pos);
    } else {
        gl_bell();
    }
}

// Deletes the character before the cursor (loc -1) or under it (loc 0).
static void gl_del(int loc) {
    int cnt = int(gl.buf.size());
    if ((loc == -1 && gl.pos > 0) || (loc == 0 && gl.pos < cnt)) {
        int at = gl.pos + loc;
        gl.buf.erase(size_t(at), 1);
        gl_fixup(gl.prompt, at, at);
    } else {
        gl_bell();
    }
}

// Kills from pos to the end of the line into the kill buffer.
static void gl_kill(int pos) {
    if (pos < int(gl.buf.size())) {
        gl.killbuf = gl.buf.substr(size_t(pos));
        gl.buf.resize(size_t(pos));
        gl_fixup(gl.prompt, pos, pos);
    } else {
        gl_bell();
    }
}

static void gl_word(int direction) {
    int pos = gl.pos, cnt = int(gl.buf.size());
    auto blank = [](char c) { return ourisspace(static_cast<unsigned char>(c)); };
    if (direction > 0) {
        while (pos < cnt && !blank(gl.buf[size_t(pos)])) ++pos;
        while (pos < cnt && blank(gl.buf[size_t(pos)])) ++pos;
    } else {
        if (pos > 0) --pos;
        while (pos > 0 && blank(gl.buf[size_t(pos)])) --pos;
        while (pos > 0 && !blank(gl.buf[size_t(pos)])) --pos;
        if (pos < cnt && blank(gl.buf[size_t(pos)])) ++pos;
    }
    gl_fixup(gl.prompt, -1, pos);
}

// --- one line ----------------------------------------------------------------------------

void gl_preload(const char *text) {
    gl.preloadtext.clear();
    if (batchmode || !text) return;
    std::string t = text;
    while (!t.empty() && ourisspace(static_cast<unsigned char>(t.back()))) t.pop_back();
    for (char &c : t) {
        if (c < 32 || c > 126) c = ' ';
    }
    gl.preloadtext = t;
}

// Clears gl.inside however gl_getline is left (a return, or an abandon thrown
// by the interrupt dialogue).
namespace {
struct insideguard {
    insideguard() { gl.inside = 1; }
    ~insideguard() {
        gl.inside = 0;
        gl.searchmode = 0;
        gl_flush();
    }
};
}  // namespace

char *gl_getline(const char *prompt) {
    if (!prompt) prompt = "";
    if (batchmode) return batchline(prompt);
    std::fflush(stdout);
    gl_watchwidth();
    gl_measure();
    insideguard inside;
    gl.prompt = prompt;
    gl.buf = gl.preloadtext;
    gl.preloadtext.clear();
    gl.searchmode = 0;
    gl_fixup(gl.prompt, -2, GL_ATEND);
    // a text offered by gl_preload is selected whole until the first key:
    // a character or a deletion replaces it, any other key keeps it (a
    // GETSTRINGS field's "Bob" and xy gave "Bobxy")
    bool selected = !gl.buf.empty();
    constexpr int NOKEY = INT_MIN;
    int next = NOKEY;  // a key read after ESC that was no part of it
    for (;;) {
        int c = next != NOKEY ? next : gl_getkey();
        next = NOKEY;
        if (c == -1) {
            gl.buf.clear();
            gl_putc('\n');
            return nullptr;
        }
        if (c == -2) {
            gl_bell();
            continue;
        }
        gl.extent = 0;
        if (selected) {
            selected = false;
            bool printable = c >= 32 && c <= 126;
            if (printable || c == 8 || c == 127 || c == KEYDELETE) {
                gl.buf.clear();
                gl_fixup(gl.prompt, 0, 0);
                if (!printable) continue;
            }
        }
        if (c >= 32 && c <= 126) {
            if (gl.searchmode) search_addchar(c);
            else gl_addchar(c);
            continue;
        }
        if (gl.searchmode) {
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
            case KEYHOME: gl_fixup(gl.prompt, -1, 0); break;
            case 2:
            case KEYLEFT: gl_fixup(gl.prompt, -1, gl.pos - 1); break;
            case 4:
                if (gl.buf.empty()) {
                    gl_putc('\n');
                    return nullptr;
                }
                gl_del(0);
                break;
            case 5:
            case KEYEND: gl_fixup(gl.prompt, -1, int(gl.buf.size())); break;
            case 6:
            case KEYRIGHT: gl_fixup(gl.prompt, -1, gl.pos + 1); break;
            case 8:
            case 127: gl_del(-1); break;
            case 9: gl_tab(); break;
            case 10:
            case 13:
                gl_newline();
                return gl.buf.data();
            case 11: gl_kill(gl.pos); break;
            case 12: _gl_redraw(); break;
            case 14:
            case KEYDOWN: hist_recall(hist_next()); break;
            case 15:
            case KEYINSERT: gl.overwrite = !gl.overwrite; break;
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
                if (!gl_specialkey(c)) gl_bell();
                break;
        }
    }
}

}  // namespace tavo
