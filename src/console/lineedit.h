// Terminal line input: the line editor (emacs keys, history with incremental
// search, insert and overwrite, kill buffer, horizontal scrolling), the
// terminal's character mode and type-ahead, single keys, and the plain line
// reader used when standard input or output is not a terminal.
#pragma once
#include <string>

namespace tavo {

extern bool batchmode;  // standard input or output is not a terminal; set by gl_init

// Puts the terminal into character mode without echo (its interrupt, quit and
// suspend characters keep sending their signals). Decides batch mode: when
// standard input or output is not a terminal nothing is changed.
void gl_init();
// Gives the terminal its saved mode back.
void gl_cleanup();
// True while the terminal is in the editor's character mode.
bool gl_charmode();
// Reads one line after showing the prompt; returns the line without its end,
// or null at end of input (at the terminal also Ctrl-D on an empty line). The
// text stays valid until the next call. May throw abandonstmt when the
// interrupt dialogue answers "top level" while it waits.
char *gl_getline(const char *prompt);
// Adds a line to the history: blank lines and a repeat of the line stored
// last are not stored; the ring keeps the newest 99 lines.
void gl_histadd(const char *line);
// The next line edited at the terminal starts with this text, the cursor at
// its end (nothing in batch mode).
void gl_preload(const char *text);
// One key for callers outside the editor: waits when wait is true; -1 for
// none, end of input or a byte outside 1..127. A safe point for the signal
// flags.
int gl_wgetc(bool wait);
// While a line is being edited: starts a new terminal line and draws the
// prompt and the line again.
void gl_redraw();
// True once standard input has reached its end.
bool gl_inputended();
// Batch mode: the next line of standard input, without its end, left in
// place: the next gl_getline or key reads it still. False at the end of input.
bool gl_peekline(std::string &line);
// Batch mode: takes the line that gl_peekline showed.
void gl_takeline();
// Async-signal-safe terminal restore and re-arm, for the signal handlers; the
// re-arm also asks the editor to redraw its line.
void gl_restore_signalsafe();
void gl_rearm_signalsafe();

}  // namespace tavo
