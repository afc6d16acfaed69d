// The line editor's history: the ring of the lines entered last, recalled
// one by one or found by an incremental search for a text.
#include "console/linestate.h"

#include <cstring>
#include <new>
#include <string>
#include <utility>

#include "console/lineedit.h"

namespace tavo {

constexpr int HIST_SIZE = 100;

// --- history ---------------------------------------------------------------------------
// Slot hist_last holds "" (the next line); a slot never filled holds none.
static std::string hist_buf[HIST_SIZE];
static bool hist_filled[HIST_SIZE] = {true};
static int hist_last = 0;         // slot the next line goes to
static int hist_pos = 0;          // slot shown
static std::string hist_prevline; // the line stored last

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

const std::string &hist_prev() {
    int target = (hist_pos + HIST_SIZE - 1) % HIST_SIZE;
    if (!hist_filled[hist_pos] || target == hist_last) return nohistory();
    hist_pos = target;
    if (!hist_filled[hist_pos]) return nohistory();
    return hist_buf[hist_pos];
}

const std::string &hist_next() {
    if (hist_pos == hist_last) return nohistory();
    hist_pos = (hist_pos + 1) % HIST_SIZE;
    if (!hist_filled[hist_pos]) return nohistory();
    return hist_buf[hist_pos];
}

void hist_recall(const std::string &line) {
    gl_buf = line;
    gl_fixup(gl_prompt, 0, GL_ATEND);
}

// --- incremental search ---------------------------------------------------------------------
static std::string search_string;
static std::string search_prompt;  // the search text and "? "
int gl_search_mode = 0;            // a search is under way; set here, cleared by the editor too
static int search_forw_flg = 0;    // the last search went forward
static int search_last = 0;        // slot of the last match of a repeated search key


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
void search_key(bool forward) {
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
void search_addchar(int c) {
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

void search_term() {
    gl_search_mode = 0;
    if (gl_buf.empty()) hist_pos = hist_last;
    gl_fixup(gl_prompt, 0, gl_pos);
}

const std::string &currentprompt() { return gl_search_mode ? search_prompt : gl_prompt; }

}  // namespace tavo
