// Terminal line input: the line editor (emacs keys, history with incremental
// search, insert and overwrite, kill buffer, horizontal scrolling), the
// terminal's character mode and type-ahead, single keys, and the plain line
// reader used when standard input or output is not a terminal.
#pragma once
#include <cstdint>
#include <string>

#include "core/exitsig.h"  // batchmode, which gl_init decides

namespace tavo {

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
// Keys that the terminal sends as escape sequences, read whole: 256 plus the
// PC's scan code of the key (the help's page prompt knows Home, Page Up and
// End by these codes). KEYOTHER is any other sequence: a function key, or
// one this reader does not know.
constexpr int KEYOTHER = 256, KEYHOME = 327, KEYUP = 328, KEYPGUP = 329, KEYLEFT = 331, KEYRIGHT = 333,
              KEYEND = 335, KEYDOWN = 336, KEYPGDN = 337, KEYINSERT = 338, KEYDELETE = 339;
// While it lives, what was typed at the terminal before it was made is set
// aside, and keys are read only from what is typed later; then what was set
// aside goes back in front of what is left, in its order, however the wait
// ends. Made before a question or a pause is shown: a key typed before is
// no answer (a key typed during a long listing once answered the quit
// question that the interrupt brought), and lines typed ahead wait whole for
// the next prompt (Alert.KeysTypedBeforeTheQuestionWait). Nothing in batch
// mode.
class keysaside {
public:
    keysaside();
    ~keysaside();
    keysaside(const keysaside &) = delete;
    keysaside &operator=(const keysaside &) = delete;

private:
    bool active;
    std::string held;
};
// One key for callers outside the editor (a question's answer, a pause):
// waits for it. At the terminal only a key typed after the question was
// shown (a keysaside made), or else after the call, answers. A character
// 1..127, a key code above, or -1 at the end of input or for a byte outside
// 1..127. A safe point for the signal flags.
int gl_wgetc();
// A key for a running statement, without waiting: when what was typed last
// (the type-ahead after its last line end, with what waits on the terminal)
// is one key of keys (a letter in either case) typed alone, it is taken and
// returned; otherwise -1, and nothing typed is taken, so that lines typed or
// pasted meanwhile run in order at the next prompt (each poll once took a
// character of them; Terminal.TypeAheadDuringALongLoop). The terminal is asked
// at most every few milliseconds unless everytime is set. A safe point for
// the signal flags; -1 in batch mode.
int gl_pollkey(const char *keys, bool everytime = false);
// Puts a line that was read back in front of the type-ahead, with its end:
// the next prompt reads it again as if typed (nothing in batch mode).
void gl_giveback(const std::string &line);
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
// Batch mode: the number of the last line of standard input read (or looked
// at by gl_peekline), counted from 1; 0 before the first.
int64_t gl_inputline();
// Async-signal-safe terminal restore and re-arm, for the signal handlers; the
// re-arm also asks the editor to redraw its line.
void gl_restore_signalsafe();
void gl_rearm_signalsafe();

}  // namespace tavo
