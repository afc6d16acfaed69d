// Line input: the terminal line reader that serves the input streams, and the
// trimmed and raw readers of file lines.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace tavo {

extern const char *prompt;  // "* ", "> " or ": "; set by the command loop and the input streams

// The next piece of a terminal line (at most len-1 characters); its length.
// At end of input a batch run ends (status batchstatus, or BATCHFAILED when
// a statement runs: it is cut short); at the terminal the user is asked
// whether to exit, and "no" gives an empty line.
int ourgetline(char *buf, int len);
// True while a terminal line is only partly served by ourgetline.
bool ourlinepending();
// Drops the rest of a partly served terminal line (recovery after an
// abandoned statement: the rest of a long line is no statement of its own).
void ourdropline();
// The rest of the pending terminal line, or the next whole one, at any length.
// At end of input as ourgetline; a run whose statement it cuts short ends
// with BATCHFAILED.
std::string ourgetwholeline();
// The same for a reader inside a statement that answers the end of input
// itself (KREAD, KSREAD, data typed for READ): false, with line empty, when
// a batch run's input has ended. At the terminal as ourgetwholeline.
bool ourgetinputline(std::string &line);
// The next trimmed line of a file (standard input: the terminal); its length,
// -1 at end of file.
int fdgetline(char *buf, int len, FILE *f);
// The same whole, at any length up to max characters; a longer line gives
// max + 1 and only its first max - 1 characters and its last
// (filetrimwholeline).
int64_t fdgetwholeline(std::string &line, FILE *f, size_t max);
// The next raw line of a file; its length, -1 at end of file. A read that a
// signal interrupts (a pipe whose writer is slow) polls the flags and reads
// on (polledgetc).
int fgetline(char *buf, int len, FILE *f);

}  // namespace tavo
