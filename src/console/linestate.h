// The line editor's own interface between its four files: the line being
// edited (lineedit.cpp), the display (linedraw.cpp), the keys (linekeys.cpp)
// and the history (linehist.cpp). Nothing outside src/console includes it.
#pragma once
#include <climits>
#include <string>

namespace tavo {

// --- the line being edited (lineedit.cpp) --------------------------------------
extern std::string gl_buf;     // the line, without its end
extern int gl_pos;             // cursor position in the line; moved by gl_fixup
extern std::string gl_prompt;  // prompt of the line
extern int gl_extent;          // characters an edit changed, limits the redraw
extern int gl_inside;          // gl_getline is running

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
extern int gl_search_mode;  // an incremental search is under way
// The prompt shown: the search's while it runs, else gl_prompt.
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
