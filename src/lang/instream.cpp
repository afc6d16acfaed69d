// Input streams and line refill: the stream stack, the refill of the current
// line with continuation lines and FOR replays, echo and key polling.
#include "lang/instream.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "console/alerts.h"
#include "console/lineedit.h"
#include "console/lineio.h"
#include "core/exitsig.h"
#include "core/memory.h"
#include "core/output.h"
#include "core/symtab.h"
#include "core/temps.h"

namespace tavo {

char *cmdline = nullptr;     // allocated by initinstreams, grown by fillbuf
int32_t cmdlen = 0;
char *pcurchar = nullptr;    // advanced by ggchar and the tokenizer
FILE *filep = stdin;         // switched by push and pop
instream *cinstream = nullptr;
int16_t gextendsw = 0;       // set by IF and FOR while they scan ahead
int16_t eofsw = 0;           // set at the end of a do-file or by the loop-ending statement
int32_t flen = 0;
int16_t forvar = -1;         // FOR state, set by forop, replayed by fillbuf
int16_t formtx = 0;
int32_t forpos = 0;
int32_t mtxsize = 0;
forrange forrng{};
char *forbody = nullptr;
char *cmdcopy = nullptr;     // kept by fillbuf, read by EDIT
int32_t clen = 0;
char *prevcmd = nullptr;
int32_t plen = 0;
int16_t echodofilesw = 0;    // from ECHODO (start-up, assignment, USE)
int16_t dostepsw = 0;        // from DOSTEP
int16_t stopsw = 0;          // set by Q, cleared before each statement
int16_t rptstate = 0;        // toggled by R, cleared before each statement
int16_t reportsw = 0;        // the parser's report switch
char *streamname = nullptr;  // set by doop after it pushes a do-file, freed by popinstream
int32_t streamline = 0;      // counted by fillbuf, saved and restored with the stream
int16_t usedef = 0;          // set by USE after it pushes a definition

// The span open at the read position (openspan): what it is, null when none,
// and the line it opened on (of the do-file or of standard input).
static const char *openwhat = nullptr;
static int64_t openline = 0;

openspan::openspan(const char *what) : savedwhat(openwhat), savedline(openline) {
    openwhat = what;
    openline = streamname ? streamline : filep == stdin ? gl_inputline() : 0;
}

openspan::~openspan() {
    openwhat = savedwhat;
    openline = savedline;
}

// The stream being read ends inside the open span.
[[noreturn]] static void unclosed() {
    if (streamname)
        syntaxerr(26, "%s opened on line %lld of %s is not closed", openwhat, static_cast<long long>(openline),
                  streamname);
    if (filep == stdin)
        syntaxerr(26, "%s opened on line %lld of the input is not closed", openwhat, static_cast<long long>(openline));
    syntaxerr(26, "%s opened in the text being run is not closed", openwhat);
}

void initinstreams() {
    cmdlen = 200;
    cmdline = allocchar(cmdlen + 1);
    pcurchar = cmdline;
    clen = plen = 200;
    cmdcopy = allocchar(clen + 1);
    prevcmd = allocchar(plen + 1);
    cinstream = nullptr;
    filep = stdin;
    forvar = -1;
    gextendsw = 0;
    streamname = nullptr;
    streamline = 0;
    usedef = 0;
}

void emptyline() {
    cmdline[0] = 0;
    pcurchar = cmdline;
}

void pushinstream(FILE *f, const char *text) {
    // the copy of the line is made first, so that a failure of either
    // allocation leaves nothing behind
    std::unique_ptr<char, decltype(&xfree)> linecopy(newcopystr(cmdline), &xfree);
    auto *s = static_cast<instream *>(xalloc(1, sizeof(instream)));
    s->line = linecopy.release();
    s->offset = int32_t(pcurchar - cmdline);
    s->file = filep;
    s->forpos = forpos;
    s->forvar = forvar;
    s->formtx = formtx;
    s->mtxsize = mtxsize;
    s->range = forrng;
    s->forbody = forbody;
    s->name = streamname;
    s->lineno = streamline;
    s->usedef = usedef;
    s->dodepth = cinstream ? cinstream->dodepth : int16_t(0);
    s->next = cinstream;
    cinstream = s;
    if (f) {
        filep = f;
        cmdline[0] = 0;
    } else {
        int32_t n = int32_t(std::strlen(text));
        if (n + 2 > cmdlen) {
            char *bigger = allocchar(n + 3);
            xfree(cmdline);
            cmdline = bigger;
            cmdlen = n + 2;
        }
        std::memcpy(cmdline, text, size_t(n));
        cmdline[n] = '\r';
        cmdline[n + 1] = 0;
        filep = nullptr;
    }
    pcurchar = cmdline;
    forvar = -1;
    forbody = nullptr;
    streamname = nullptr;
    streamline = 0;
    usedef = 0;
    eofsw = 0;
}

void popinstream() {
    instream *s = cinstream;
    if (!s) return;
    if (filep && filep != stdin) std::fclose(filep);
    filep = s->file;
    forpos = s->forpos;
    formtx = s->formtx;
    mtxsize = s->mtxsize;
    forrng = s->range;
    forvar = s->forvar;
    if (forbody) xfree(forbody);
    forbody = s->forbody;
    if (streamname) xfree(streamname);
    streamname = s->name;
    streamline = s->lineno;
    usedef = s->usedef;
    int32_t n = int32_t(std::strlen(s->line));
    if (n + 1 > cmdlen) {
        xfree(cmdline);
        cmdline = allocchar(n + 1);
        cmdlen = n;
    }
    std::memcpy(cmdline, s->line, size_t(n) + 1);
    pcurchar = cmdline + s->offset;
    eofsw = 0;
    cinstream = s->next;
    xfree(s->line);
    xfree(s);
}

int ggchar() {
    if (*pcurchar == 0) fillbuf();
    return static_cast<unsigned char>(*pcurchar++);
}

int echar() {
    if (*pcurchar == 0) fillbuf();
    return static_cast<unsigned char>(*pcurchar);
}

double rangelast(double last, double b, bool bycount) {
    return bycount || (std::fabs(b) >= 1 && std::fabs(last - b) <= 1e-9) ? b : last;
}

// Replays the FOR body for the next element; false when the loop is over.
// A matrix is read afresh at each pass (the body may change it); a range
// was fixed when the loop began.
static bool nextforelement() {
    // each pass is a safe point: the terminate signal took up to 0.9 s
    tavopollflags();
    ++forpos;
    harray *mat = nullptr;
    int64_t n = mtxsize;
    if (formtx != 0) {
        symentry &m = symtab[formtx];
        mat = (m.type == MATRIX) ? static_cast<harray *>(m.val.ptr) : nullptr;
        n = mat ? hcount(mat) : 0;
    }
    if (forpos <= n) {
        int32_t len = int32_t(std::strlen(forbody));
        if (len + 1 > cmdlen) {
            xfree(cmdline);
            cmdline = allocchar(len + 1);
            cmdlen = len;
        }
        std::memcpy(cmdline, forbody, size_t(len) + 1);
        pcurchar = cmdline;
        // the body may have turned the variable into something else
        if (symtab[forvar].type != SCALAR) error("for-loop variable must be a scalar");
        if (mat) {
            symtab[forvar].val.rval = hslots(mat)[forpos];
        } else {
            forrng.value += forrng.step;
            symtab[forvar].val.rval =
                forpos == forrng.count ? rangelast(forrng.value, forrng.end, forrng.bycount) : forrng.value;
        }
        return true;
    }
    freet(formtx);
    return false;
}

void fillbuf() {
    const char *savedprompt = prompt;
    for (;;) {
        // the text being run has ended (the FOR body's pass too)
        if (openwhat && (forvar > 0 || !filep)) unclosed();
        if (forvar > 0 && nextforelement()) return;
        if (filep && (eofsw != 1 || !cinstream)) break;
        popinstream();
        if (*pcurchar) return;
    }
    // waiting at the terminal for the next statement: a terminate signal or
    // the end of input there cuts nothing short (the flag that the do-file
    // just ended had left set gave a terminate signal at this prompt the
    // status 2; Signals.EndOfInputInsideAStatement)
    if (filep == stdin && !cinstream && gextendsw != 1 && !openwhat) stmtrunning = 0;
    // read one logical line
    int32_t start;
    if (gextendsw == 1) {
        start = int32_t(pcurchar - cmdline);
    } else {
        start = 0;
        flen = 0;
    }
    if (filep != stdin && dostepsw) ourpause(0);
    int32_t dest = start;
    bool toolong = false, continuing = false;
    std::string piece;
    // a batch run's input that ends after a continued line cuts its
    // statement short: the statement was dropped and the run ended with 0
    // (e2e hardening/continuedatend), also when empty lines came between
    // (e2e hardening/continuedthenempty)
    auto endsafter = [&] {
        std::string ahead;
        if (continuing && filep == stdin && batchmode && !ourlinepending() && !gl_peekline(ahead)) {
            prompt = savedprompt;
            error("the input ended after a line continued by \\; the statement was not run");
        }
    };
    for (;;) {
        // a batch run's input ends inside the span (the terminal asks first
        // whether to exit)
        if (openwhat && filep == stdin && batchmode && !ourlinepending() && !gl_peekline(piece)) unclosed();
        // a physical line whole: it was once read 200 characters at a time,
        // and the rest of a longer line ran as statements of its own
        int64_t n = fdgetwholeline(piece, filep, size_t(MAXLOGICALLINE));
        if (n >= 0 && filep != stdin) ++streamline;
        if (n >= 0) {
            if (cinstream) {
                if (echodofilesw > 0) {
                    if (echodofilesw != 2) consoleprint("%s%s\n", prompt, piece.c_str());
                    if (echodofilesw != 1) logprint("%s%s\n", prompt, piece.c_str());
                }
            } else {
                logprint("%s\n", piece.c_str());
            }
        }
        if (n == 0) {
            endsafter();
            continue;
        }
        if (n < 0) {
            if (openwhat) unclosed();
            eofsw = 1;
            piece.clear();
        }
        bool continued = !piece.empty() && piece.back() == '\\';
        if (continued) piece.pop_back();
        // a logical line too long is read to its end all the same, so that
        // none of it is left to run
        if (n > MAXLOGICALLINE || int64_t(dest) + int64_t(piece.size()) + 2 > MAXLOGICALLINE) toolong = true;
        if (!toolong) {
            int32_t need = dest + int32_t(piece.size()) + 2;
            if (need > cmdlen) {
                // by half again, so that many continuation lines cost no
                // more than one long line
                ptrdiff_t off = pcurchar - cmdline;
                int32_t grown = need + need / 2;
                cmdline = static_cast<char *>(xxrealloc(cmdline, size_t(grown) + 1, 0));
                cmdlen = grown;
                pcurchar = cmdline + off;
            }
            std::memcpy(cmdline + dest, piece.data(), piece.size());
            dest += int32_t(piece.size());
        }
        if (continued) {
            continuing = true;
            endsafter();
            prompt = ": ";
            continue;
        }
        break;
    }
    prompt = savedprompt;
    if (toolong) {
        cmdline[start] = 0;
        pcurchar = cmdline + start;
        error("input line too long: at most %d characters", int(MAXLOGICALLINE));
    }
    cmdline[dest] = '\r';
    cmdline[dest + 1] = 0;
    flen += (dest - start) + 1;
    pcurchar = cmdline + start;
    int32_t len = int32_t(std::strlen(cmdline));
    acopystr(&prevcmd, &plen, cmdcopy, int32_t(std::strlen(cmdcopy)));
    acopystr(&cmdcopy, &clen, cmdline, len);
}

int chkkeyqorr(int16_t *sw, int16_t on, int16_t off) {
    // R is taken only where it switches reports, and says so: it was taken
    // without a word, and a line typed meanwhile that began with r lost it
    // (Terminal.QAndRTypedAloneDuringAStatement); elsewhere it waits typed
    int k = sw ? Readkey(0) : gl_pollkey("Q");
    if (k == 'Q' || k == 'q') {
        stopsw = 1;
    } else if (k == 'R' || k == 'r') {
        rptstate = int16_t(!rptstate);
        *sw = rptstate ? on : off;
        consoleprint("reports switched %s by the R key\n", rptstate ? "on" : "off");
    }
    return k;
}

bool keyqpressed() {
    chkkeyqorr(nullptr, 1, 0);
    return stopsw != 0;
}

}  // namespace tavo
