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

std::string gl_buf;               // the line being edited, without its end
int gl_pos = 0;                   // cursor position in the line; moved by gl_fixup
std::string gl_prompt;            // prompt of the line being edited
int gl_extent = 0;                // characters an edit changed, limits the redraw
int gl_inside = 0;                // gl_getline is running; read by the key wait and the display
static std::string gl_killbuf;    // text last killed
static int gl_overwrite = 0;      // overwrite mode, kept from line to line
static std::string gl_preloadtext;  // initial contents of the next line

static bool ourisspace(int c) { return (c >= 9 && c <= 13) || c == ' '; }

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
    // a text offered by gl_preload is selected whole until the first key:
    // a character or a deletion replaces it, any other key keeps it (a
    // GETSTRINGS field's "Bob" and xy gave "Bobxy")
    bool selected = !gl_buf.empty();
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
        if (selected) {
            selected = false;
            bool printable = c >= 32 && c <= 126;
            if (printable || c == 8 || c == 127 || c == KEYDELETE) {
                gl_buf.clear();
                gl_fixup(gl_prompt, 0, 0);
                if (!printable) continue;
            }
        }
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
                if (!gl_specialkey(c)) gl_bell();
                break;
        }
    }
}

}  // namespace tavo
