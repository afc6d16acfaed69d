// Terminal alerts: one-key questions, pausing, and the terminal's size.
#pragma once

namespace tavo {

// Asks a question answered by one key. Returns 1 for key 1 (the default,
// shown last), 0 for key 2, -1 for key 3. A key of '*' accepts any key;
// '\n' stands for the Return key. Labels 2 and 3 may be null.
int UIAlert(const char *title, const char *format, char key1, const char *label1, char key2, const char *label2,
            char key3, const char *label3, ...) __attribute__((format(printf, 2, 9)));
// One key: mode 1 waits for it; -1 for none.
int Readkey(int mode);
// Waits for a key, first asking for it when flag is set.
int ourpause(int flag);
// The pause that only lets a person look at what a do-file did (after VIEW,
// before each line of a do-file run step by step): ourpause(0) at the
// terminal. In batch mode nobody is looking and standard input holds the
// lines of later prompts (the 3D view's ">> ", KREAD, statements), so nothing
// is read; returns -1 then.
int dofilepause();
int UIScreenHeight();
int UIScreenWidth();

}  // namespace tavo
