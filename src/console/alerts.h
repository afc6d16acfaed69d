// Terminal alerts: one-key questions, pausing, and the terminal's size.
#pragma once
#include <span>

namespace tavo {

// One answer of a question: its key ('*' any key, '\n' the Return key) and
// its label.
struct alertanswer {
    char key;
    const char *label;
};

// A question in a batch run, after its prompt: the answer is the next line
// of standard input, taken when it holds one key that answers (blanks around
// it do not count; an empty line is the Return key) or one answer's label,
// case aside; the line is then echoed. Answers are tried in their order, the
// default last. Any other line is no answer: it is refused with a message
// and left for the prompt it was meant for, and the default is taken, as it
// is at the end of input. Returns the answer's position in answers.
int batchanswer(std::span<const alertanswer> answers);
// Asks a question answered by one key. Returns 1 for key 1 (the default,
// shown last), 0 for key 2, -1 for key 3. A key of '*' accepts any key;
// '\n' stands for the Return key. Labels 2 and 3 may be null. At the
// terminal only a key typed after the question shows answers (what was
// typed before waits for the next prompt), and another key asks again; a
// batch run takes the answer as batchanswer does.
int UIAlert(const char *title, const char *format, char key1, const char *label1, char key2, const char *label2,
            char key3, const char *label3, ...) __attribute__((format(printf, 2, 9)));
// Shows again the question that waits for its key, if any: after the
// interrupt's questions, asked while it waited, it is no longer the last
// thing on the screen.
void UIAlertRedraw();
// One key. Mode 1 waits for it: only a key typed after the question or
// pause was shown answers (gl_wgetc, keysaside); keys sent as escape
// sequences come whole, as the codes
// KEYHOME and the others of console/lineedit.h. Mode 0 is the poll of a
// running statement: Q or R typed alone, taken, else -1 with nothing taken
// (gl_pollkey), so that lines typed meanwhile wait for the next prompt.
int Readkey(int mode);
// The pause that only lets a person look (PAUSE, after VIEW in a do-file,
// before each line of a do-file run step by step, a screenful of help):
// waits for a key, first asking for it when flag is set. In batch mode nobody
// is looking and standard input holds the lines of later prompts (the 3D
// view's ">> ", KREAD, statements), so nothing is read; returns -1 then.
int ourpause(int flag);
int UIScreenHeight();
int UIScreenWidth();

}  // namespace tavo
