// Terminal line input: the terminal mode, line reading with editing and
// history, single keys, and the plain reader used when input is not a terminal.
#pragma once

namespace tavo {

extern bool batchmode;  // standard input or output is not a terminal

void gl_init();      // character mode without echo (nothing in batch mode)
void gl_cleanup();   // restores the saved terminal mode
// Reads one line after showing the prompt; returns the line without its end,
// or null at end of input. The text stays valid until the next call.
char *gl_getline(const char *prompt);
void gl_histadd(const char *line);
// One key: waits when wait is true; -1 for none, end of input, NUL or a byte
// above 127.
int gl_wgetc(bool wait);
void gl_redraw();
// True once standard input has reached its end.
bool gl_inputended();
// Async-signal-safe terminal restore and re-arm, for the signal handlers.
void gl_restore_signalsafe();
void gl_rearm_signalsafe();

}  // namespace tavo
