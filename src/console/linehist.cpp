// The line editor's history: the ring of the lines entered last, recalled
// one by one or found by an incremental search for a text.
#include "console/linestate.h"

#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "console/lineedit.h"

namespace tavo {

// --- history ---------------------------------------------------------------------------

void gl_histadd(const char *line) {
    const char *p = line;
    while (*p == ' ' || *p == '\t' || *p == '\n') ++p;
    if (*p) {
        size_t len = std::strlen(line);
        if (len > 0 && line[len - 1] == '\n') --len;
        if (!(len == gl.histprevline.size() && std::memcmp(line, gl.histprevline.data(), len) == 0)) {
            try {
                std::string copy(line, len);
                gl.histprevline = copy;
                gl.histbuf[gl.histlast] = std::move(copy);
                gl.histfilled[gl.histlast] = true;
                gl.histlast = (gl.histlast + 1) % HIST_SIZE;
                std::string().swap(gl.histbuf[gl.histlast]);  // releases the oldest line
                gl.histfilled[gl.histlast] = true;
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
    gl.histpos = gl.histlast;
}

static const std::string &nohistory() {
    static const std::string empty;
    gl_bell();
    return empty;
}

const std::string &hist_prev() {
    int target = (gl.histpos + HIST_SIZE - 1) % HIST_SIZE;
    if (!gl.histfilled[gl.histpos] || target == gl.histlast) return nohistory();
    gl.histpos = target;
    if (!gl.histfilled[gl.histpos]) return nohistory();
    return gl.histbuf[gl.histpos];
}

const std::string &hist_next() {
    if (gl.histpos == gl.histlast) return nohistory();
    gl.histpos = (gl.histpos + 1) % HIST_SIZE;
    if (!gl.histfilled[gl.histpos]) return nohistory();
    return gl.histbuf[gl.histpos];
}

void hist_recall(const std::string &line) {
    gl.buf = line;
    gl_fixup(gl.prompt, 0, GL_ATEND);
}

// --- incremental search ---------------------------------------------------------------------

// Walks the history backward (or forward) from gl.histpos to the next line that
// holds the search text; record: the match was found by a repeated search key.
static void search_walk(bool forward, bool record) {
    for (;;) {
        const std::string &line = forward ? hist_next() : hist_prev();
        if (line.empty()) {
            gl.buf.clear();
            gl_fixup(gl.searchprompt, 0, 0);
            return;
        }
        size_t loc = line.find(gl.searchstring);
        if (loc != std::string::npos) {
            gl.buf = line;
            gl_fixup(gl.searchprompt, 0, int(loc));
            if (record) gl.searchlast = gl.histpos;
            return;
        }
    }
}

// Ctrl-R (backward) and Ctrl-S (forward): start a search, or find the next match.
void search_key(bool forward) {
    gl.searchforward = forward;
    if (!gl.searchmode) {
        gl.histpos = gl.searchlast = gl.histlast;
        gl.searchstring.clear();
        gl.searchprompt = "? ";
        gl.searchmode = 1;
        gl.buf.clear();
        gl_fixup(gl.searchprompt, 0, 0);
    } else if (!gl.searchstring.empty()) {
        search_walk(forward, true);
    } else {
        gl_bell();
    }
}

// A printable key extends the search text; c < 0 (Backspace) removes its last
// character. Then the line shown is searched, else the history.
void search_addchar(int c) {
    if (c >= 0) {
        gl.searchstring.push_back(char(c));
    } else {
        if (gl.searchstring.empty()) {
            gl_bell();
            gl.histpos = gl.histlast;
        } else {
            gl.searchstring.pop_back();
        }
        if (gl.searchstring.empty()) {
            gl.buf.clear();
            gl.histpos = gl.histlast;
        } else {
            gl.buf = gl.histfilled[gl.searchlast] ? gl.histbuf[gl.searchlast] : std::string();
            gl.histpos = gl.searchlast;
        }
    }
    gl.searchprompt = gl.searchstring + "? ";
    if (gl.searchstring.empty()) {
        gl_fixup(gl.searchprompt, 0, 0);
        return;
    }
    size_t loc = gl.buf.find(gl.searchstring);
    if (loc != std::string::npos) gl_fixup(gl.searchprompt, 0, int(loc));
    else search_walk(gl.searchforward != 0, false);
}

void search_term() {
    gl.searchmode = 0;
    if (gl.buf.empty()) gl.histpos = gl.histlast;
    gl_fixup(gl.prompt, 0, gl.pos);
}

const std::string &currentprompt() { return gl.searchmode ? gl.searchprompt : gl.prompt; }

}  // namespace tavo
