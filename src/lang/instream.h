// Input streams and line refill: the current line buffer, the stack of input
// streams (terminal, do-files, texts, FOR bodies), refill and key polling.
#pragma once
#include <cstdint>
#include <cstdio>
#include <type_traits>

#include "console/lineio.h"

namespace tavo {

// A range that a FOR steps through without building it (FOR J = a:b { }):
// element 1 is first, each later one the element before plus step, as the
// built range holds them, and the last of the count elements is the range's
// end where the built range keeps it (rangelast). A range of a billion
// elements once took 8 GB and minutes before the first pass, deaf to signals.
struct forrange {
    double first;
    double step;
    double end;
    double value;     // the running sum at element forpos (set by forop and fillbuf)
    int32_t count;
    int16_t bycount;  // a:b:!n: the last element is the end itself
};
static_assert(std::is_trivially_copyable_v<forrange>);

// One pushed input stream: the reading state of the stream below it.
struct instream {
    char *line;        // saved copy of cmdline
    int32_t offset;    // saved read offset
    FILE *file;        // saved filep
    int32_t forpos;
    int16_t forvar;
    int16_t formtx;
    int32_t mtxsize;
    forrange range;
    char *forbody;     // saved FOR body, owned while saved
    char *name;        // saved streamname, owned while saved
    int32_t lineno;    // saved streamline
    int16_t usedef;    // saved usedef
    int16_t dodepth;   // DO statements that this stream and those below it run in (set by pushinstream and doop)
    instream *next;    // outer stream, null for the terminal
};
static_assert(std::is_trivially_copyable_v<instream>);

extern char *cmdline;        // the current line, ended by CR and NUL
extern int32_t cmdlen;       // usable size of cmdline
extern char *pcurchar;       // read position in cmdline
extern FILE *filep;          // file of the current stream: stdin, a do-file or null
extern instream *cinstream;  // top of the stream stack, null for the terminal
extern int16_t gextendsw;    // IF and FOR read ahead: refills append
extern int16_t eofsw;        // the current do-file is finished
extern int32_t flen;         // length assembled in cmdline since the last replacing refill
extern int16_t forvar;       // loop variable of the running FOR body, -1 when none
extern int16_t formtx;       // matrix whose elements the loop variable takes; 0: forrng
extern int32_t forpos;       // element in use, 1-based
extern int32_t mtxsize;      // number of elements of formtx (of forrng)
extern forrange forrng;      // the range the loop variable steps through when formtx is 0
extern char *forbody;        // the loop body, ended by CR
extern char *cmdcopy;        // copy of the line most recently read
extern int32_t clen;
extern char *prevcmd;        // copy of the line read before it
extern int32_t plen;
extern int16_t echodofilesw; // ECHODO
extern int16_t dostepsw;     // DOSTEP
extern int16_t stopsw;       // Q pressed
extern int16_t rptstate;     // R toggled
extern int16_t reportsw;     // report switch toggled by R between statements
extern char *streamname;     // path of the do-file being read; null for standard input and texts
extern int32_t streamline;   // lines read from the do-file being read
// The name whose definition, read from a workspace file by USE, is the text
// being run; 0 for every other stream. An error in it ends that stream alone.
extern int16_t usedef;

// Longest logical line (a line with its continuations, and the lines IF and
// FOR append), and longest string literal: a longer one is refused whole with
// "input line too long", and nothing of it runs. Lines are read whole up to
// it, from the terminal, a pipe and a do-file alike.
constexpr int32_t MAXLOGICALLINE = 1 << 22;

// While it lives, the statement reads on past the end of the line for the
// end of a bracket, quote or comment that opened on the line read last (what
// names it: "the brace {"). Should the do-file, the text being run or a
// batch run's input end first, the statement is abandoned with a syntax
// error that names it and where it opened: the stream's end once let it
// read on in the lines of the file or input that called it, and the end of
// input ended the run without a word and with status 0.
class openspan {
public:
    explicit openspan(const char *what);
    ~openspan();
    openspan(const openspan &) = delete;
    openspan &operator=(const openspan &) = delete;

private:
    const char *savedwhat;
    int64_t savedline;
};

void initinstreams();
void pushinstream(FILE *f, const char *text);
void popinstream();
int ggchar();
int echar();
void fillbuf();
// The Q and R keys typed alone while a statement runs: Q sets stopsw; R,
// only where a report switch sw is given, toggles rptstate, sets sw to on or
// off and says so. Returns the key taken, -1 when none.
int chkkeyqorr(int16_t *sw, int16_t on, int16_t off);
// Polls the Q and R keys; true when Q has been pressed (the key hook of the
// workers).
bool keyqpressed();
// Empties the current line (nothing left to read on it).
void emptyline();
// The last element of a range whose running sums end at last: the range's
// end b itself for a count (a:b:!n), or where last lies within 1e-9 of an
// end of magnitude 1 or more (1:2:0.1 ends at 2 exactly, not at 2 + 2e-16).
double rangelast(double last, double b, bool bycount);

}  // namespace tavo
