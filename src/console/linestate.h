// The line editor's own interface between its four files: the line being
// edited (lineedit.cpp), the display (linedraw.cpp), the keys (linekeys.cpp)
// and the history (linehist.cpp). Nothing outside src/console includes it.
#pragma once
#include <termios.h>

#include <climits>
#include <csignal>
#include <cstdint>
#include <string>

namespace tavo {

// The terminal's width until it is measured (linedraw.cpp).
constexpr int GL_DEFTERMW = 80;
// Lines the history keeps, the next (empty) one included (linehist.cpp).
constexpr int HIST_SIZE = 100;

// The line editor's whole state, one record for its four files. Each group
// of fields belongs to the file named above it, which sets them; the others
// only read them, except where a field says otherwise.
struct lineeditor {
    // --- the line being edited (lineedit.cpp) ---
    std::string buf;          // the line, without its end; the history's recall and search replace it
    int pos = 0;              // cursor position in buf; moved by gl_fixup
    std::string prompt;       // prompt of the line being edited
    int extent = 0;           // characters an edit changed, limits the redraw of gl_fixup
    int inside = 0;           // gl_getline is running; read by the key wait and the display
    std::string killbuf;      // text last killed (Ctrl-K, Ctrl-U), given back by Ctrl-Y
    int overwrite = 0;        // overwrite mode (Insert, Ctrl-O), kept from line to line
    std::string preloadtext;  // text gl_preload offers as the next line, selected whole

    // --- display (linedraw.cpp) ---
    int cnt = 0;                // characters the display shows as the line
    std::string lastprompt;     // prompt last drawn
    int termw = GL_DEFTERMW;    // the terminal's width
    int scroll = 27;            // scroll step, a third of the width
    int width = GL_DEFTERMW;    // columns for the line after the prompt
    int shift = 0;              // first character of buf shown
    int offleft = 0;            // text hidden on the left
    int offright = 0;           // text hidden on the right
    std::string out;            // terminal output not yet written (gl_flush)

    // --- keys and terminal modes (linekeys.cpp) ---
    std::string charbuf;        // type-ahead: bytes taken from the terminal, not yet used
    size_t charbufidx = 0;      // next unused byte of charbuf
    bool inputended = false;    // standard input reached its end
    struct termios oldtty {};   // the terminal's mode as found
    struct termios newtty {};   // character mode without echo
    // Set by the signal handlers and the signal-safe restore and re-arm: so
    // only these are volatile sig_atomic_t.
    volatile sig_atomic_t armed = 0;          // newtty is set
    volatile sig_atomic_t redrawpending = 0;  // the terminal was taken back after a stop
    volatile sig_atomic_t winchpending = 0;   // the terminal was resized (SIGWINCH)
    int intrc = -1, quitc = -1, suspc = -1, dsuspc = -1;  // the terminal's signal keys; -1 disabled
    int asides = 0;             // keysaside objects alive
    // Batch mode: a line that a question looked at and left for the prompt
    // it was meant for; readbyte gives its bytes before reading on.
    std::string batchahead;
    size_t batchaheadpos = 0;
    // Batch mode: lines of standard input whose first byte has been read,
    // and whether the next byte begins a line.
    int64_t linesbegun = 0;
    bool atlinestart = true;

    // --- history and its search (linehist.cpp) ---
    // Slot histlast holds "" (the next line); a slot never filled holds none.
    std::string histbuf[HIST_SIZE];
    bool histfilled[HIST_SIZE] = {true};
    int histlast = 0;           // slot the next line goes to
    int histpos = 0;            // slot shown
    std::string histprevline;   // the line stored last
    std::string searchstring;   // the text searched for
    std::string searchprompt;   // the search text and "? "
    int searchmode = 0;         // a search is under way; set there, cleared by the editor too
    int searchforward = 0;      // the last search went forward
    int searchlast = 0;         // slot of the last match of a repeated search key
};

// The one line editor (defined in lineedit.cpp).
extern lineeditor gl;

// --- display (linedraw.cpp) ------------------------------------------------------
// Cursor value that means "end of the line" without ringing the bell.
constexpr int GL_ATEND = INT_MAX;
// Output to the terminal goes through a buffer that gl_flush writes; a line
// end is written as "\n\r".
void gl_flush();
void gl_putc(char c);
void gl_puts(const std::string &s);
void gl_bell();
// Columns the prompt takes when drawn.
int promptwidth(const std::string &p);
// The one routine that writes the line (its head tells the arguments).
void gl_fixup(const std::string &prompt, int change, int cursor);
// A new terminal line with the prompt and the line drawn again.
void _gl_redraw();
// Takes the terminal's width; and lays the line out again after a resize.
void gl_measure();
void gl_refit();
// Finishes the line with its end.
void gl_newline();

// --- keys (linekeys.cpp) -----------------------------------------------------------
// One key for the editor: 1..127, a key code of lineedit.h, -1 at end of
// input, -2 for a byte that is no key. May act on the signal flags.
int gl_getkey();
// Batch mode: the next line of standard input echoed after the prompt;
// null at its end.
char *batchline(const char *prompt);
// Starts following the terminal's resizes (once).
void gl_watchwidth();
// When c is the terminal's interrupt, quit or suspend character: sends its
// signal as the driver would have, and true; else false.
bool gl_specialkey(int c);

// --- history (linehist.cpp) --------------------------------------------------------
// The prompt shown: the search's while it runs, else gl.prompt.
const std::string &currentprompt();
// The line before or after the one shown (an empty line and the bell past
// either end), and the line shown replaced by one.
const std::string &hist_prev();
const std::string &hist_next();
void hist_recall(const std::string &line);
// Ctrl-R (backward) or Ctrl-S (forward); a key added to the search text (c <
// 0: Backspace); the end of the search, the line found kept for editing.
void search_key(bool forward);
void search_addchar(int c);
void search_term();

}  // namespace tavo
