// Data input: the number scanner of data files (separators, quoted text and
// comments skipped), READ and READON with its remembered files, KREAD and
// KSREAD from the console.
#include "session/dataread.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "console/alerts.h"
#include "console/lineio.h"
#include "core/exitsig.h"
#include "core/mathfns.h"
#include "core/memory.h"
#include "core/numtext.h"
#include "core/operand.h"
#include "core/output.h"
#include "core/paths.h"
#include "core/strbuiltins.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "graphs/views/graphs.h"
#include "lang/control.h"
#include "lang/instream.h"

namespace tavo {

namespace {

constexpr int CTRLZ = 26;   // ends data typed at the console
constexpr int ESCAPE = 27;  // ends KREAD input early

// The kinds of words the scan skips among numbers, each with its warning
// (warnreading): a word apart (NA, "."), whose numbers after it moved up a
// place; a word run together with digits ("V1" of a heading, "1:" of a
// listing's row), whose digits were read as numbers; and the exponent letter
// D of "1.5D+03", whose exponent was read as a number of its own.
enum wordkind { WORDAPART, WORDDIGITS, WORDEXPONENT, WORDKINDS };

// Words of one kind: how many, the first and its line.
struct wordtally {
    int64_t n = 0;
    std::string first;
    int64_t line = 0;
    bool oneline = true;  // all on the line of the first
    void add(const wordtally &t) {
        if (t.n == 0) return;
        if (n == 0) first = t.first, line = t.line, oneline = t.oneline;
        else oneline = oneline && t.oneline && t.line == line;
        n += t.n;
    }
};

// The source of a data file's characters: a file, or the lines typed at the
// console ("CON"), each followed by a line end. Console data end at a
// Control-Z, an empty line or the end of input. It also keeps what the user
// must hear of the reading: the words skipped among numbers, the lines
// whose count of numbers differs from the columns taken, and a quote left
// open (tallied by noteskipped, endline and endlines).
struct datareader {
    FILE *fp = nullptr;             // null for the console
    std::string line;               // console: the line being read
    size_t linepos = 0;
    bool consoleended = false;
    std::array<int, 3> pushed{EOF, EOF, EOF};  // characters put back, the last on top
    int npushed = 0;
    bool eof = false;               // a read found the end of the data

    // A word is a token the scan skips: a run of characters other than
    // blanks, commas, semicolons and brackets (NA, Solar.R, ".", "?", "-").
    // One on a line among numbers, or a line of them after the first
    // numbers, was read past without a word, and every number after it moved
    // up a place (R's NA, SAS's "."); one run together with a number's
    // digits had those digits read as a number (wordkind).
    int64_t lineno = 1;             // the line being scanned, from 1
    std::string run;                // the start of the token being skipped
    bool inrun = false;
    bool runafternumber = false;    // the token began right where a number ended
    bool afternumber = false;       // the character taken last ended a number
    std::string lastnumber;         // the text of the number read last, as written
    std::string *shownword = nullptr;  // a word shown in a warning, waiting for the digits after it
    bool seennumbers = false;       // a number came before this line
    int64_t linenumbers = 0;        // numbers read on this line
    wordtally linewords[WORDKINDS];  // words skipped on this line (up to the last number read)
    int64_t linetokens = 0;         // all words skipped on this line
    wordtally words[WORDKINDS];     // words skipped among numbers
    // Lines of words after the first numbers are words among numbers when a
    // later line holds numbers (a footer after the data is none).
    wordtally pendingwords[WORDKINDS];
    // NUL bytes: a UTF-16 file holds one beside each character, so that
    // every digit was read apart from the next (one warning says so)
    int64_t nuls = 0;
    int64_t nulline = 0;

    // The lines that hold other than cols numbers (cols 0: not checked),
    // among the lines up to lastline, the line of the last number read. A
    // line's count is held back until a later line holds numbers, since a
    // short last line is told as the zeros that fill its row.
    int64_t cols = 0;
    int64_t lastline = INT64_MAX;
    int64_t pendingline = 0;        // the last line of numbers, not yet tallied
    int64_t pendingcount = 0;
    int64_t shapelines = 0;         // lines of another count
    int64_t shapefirst = 0;         // the first of them and its count
    int64_t shapecount = 0;
    bool shapesame = true;          // all of them hold shapecount numbers

    int64_t quoteline = 0;          // line of a quote the data ended inside
    bool pastread = false;          // scanning past the last number read

    const char *who = "READ";       // the reader, and its file, for a read error
    const std::string *path = nullptr;

    int readraw() {
        if (fp) {
            // an endless file (/dev/zero, a FIFO) answers Ctrl-C
            int c = polledgetc(fp);
            // a read that fails is no end of the file
            if (c == EOF && std::ferror(fp))
                error("%s: error reading %s: %s", who, path ? path->c_str() : "", std::strerror(errno));
            return c;
        }
        while (!consoleended && linepos >= line.size()) {
            // the end of input ends the data as Control-Z does (it ended
            // the run, the matrix never assigned)
            if (!ourgetinputline(line) || line.empty()) {
                consoleended = true;
                break;
            }
            line += '\n';
            linepos = 0;
        }
        if (consoleended) return EOF;
        int c = static_cast<unsigned char>(line[linepos++]);
        if (c == CTRLZ) {
            consoleended = true;
            return EOF;
        }
        return c;
    }
    int take() { return npushed > 0 ? pushed[size_t(--npushed)] : readraw(); }
    void unget(int c) {
        if (npushed < int(pushed.size())) pushed[size_t(npushed++)] = c;
    }
    // At the start of a file: the byte-order mark of UTF-8 is no text (it
    // was told as a word among numbers, "the numbers after it moved up a
    // place": bom.dat of tests/e2e/workspace/readtext.do); other first bytes
    // are put back to be read.
    void skipbom() {
        static constexpr int MARK[3] = {0xEF, 0xBB, 0xBF};
        int got[3];
        int n = 0;
        while (n < 3 && (got[n] = readraw()) == MARK[n]) ++n;
        if (n == 3) return;
        for (int k = n; k >= 0; --k) unget(got[k]);
    }
    int peek() {
        int c = take();
        unget(c);
        return c;
    }
    // File position of the first character not yet taken.
    long position() const {
        long pos = std::ftell(fp);
        for (int k = 0; k < npushed; ++k)
            if (pushed[size_t(k)] != EOF) --pos;
        return pos;
    }
    // The token skipped last has ended, beside the number that starts
    // next (bynumber) or at a separator. A token run together with a number
    // on either side is shown with the number's digits ("V1", "1:"), the
    // number after it added when it has been read (shownword).
    void endrun(bool bynumber = false) {
        if (inrun) ++linetokens;
        if (inrun && !pastread) {
            const bool letterd = run == "D" || run == "d";
            const wordkind k = runafternumber && bynumber && letterd ? WORDEXPONENT
                               : runafternumber || bynumber         ? WORDDIGITS
                                                                    : WORDAPART;
            wordtally &t = linewords[k];
            if (t.n++ == 0) {
                t.first = (runafternumber ? lastnumber : std::string()) + run;
                if (bynumber) shownword = &t.first;
            }
        }
        run.clear();
        inrun = false;
    }
    // A character the scan skipped outside quotes and comments.
    void noteskipped(int c) {
        const bool after = afternumber;
        afternumber = false;
        if (c == 0 && nuls++ == 0) nulline = lineno;
        if (c != EOF && c != 0 && !std::isspace(c) && !std::strchr(",;()[]{}", c)) {
            constexpr size_t WORDSHOWN = 40;  // characters of a word the warning shows
            if (!inrun) runafternumber = after;
            if (run.size() < WORDSHOWN) run.push_back(c < 32 || c == 127 ? '?' : char(c));
            else if (run.size() == WORDSHOWN) run += "...";
            inrun = true;
            return;
        }
        endrun();
        if (lineend(c)) endline();
    }
    // True when c ends a line: a line feed, or a carriage return not followed
    // by one (the lone CR of old Macintosh files; of CR LF the LF ends it).
    // A file of lone CRs was one line, "1 line of the file holds 9 numbers",
    // and a comment in it hid the rest of the file (mac.dat of
    // tests/e2e/workspace/readtext.do).
    bool lineend(int c) { return c == '\n' || (c == '\r' && peek() != '\n'); }
    // The line's words and count of numbers are tallied; the scan goes on at
    // the next line (also for a line end inside quotes or ending a comment).
    void endline() {
        endlines();
        ++lineno;
    }
    // The line scanned last is tallied (at the end of the reading too, which
    // may stop inside a line).
    void endlines() {
        endrun();
        for (wordtally &t : linewords) t.line = lineno;
        if (lineno <= lastline && linenumbers > 0) {
            // the lines of words before this one stand among numbers
            for (int k = 0; k < WORDKINDS; ++k) {
                words[k].add(pendingwords[k]);
                pendingwords[k] = wordtally();
                words[k].add(linewords[k]);
            }
        } else if (lineno <= lastline && seennumbers) {
            for (int k = 0; k < WORDKINDS; ++k) pendingwords[k].add(linewords[k]);
        }
        // a line with words has its own warning: its count of numbers is
        // no sign of the columns
        if (linenumbers > 0 && linetokens == 0 && cols > 0 && lineno <= lastline) {
            tallyshape();
            pendingline = lineno;
            pendingcount = linenumbers;
        }
        if (linenumbers > 0) seennumbers = true;
        linenumbers = linetokens = 0;
        for (wordtally &t : linewords) t = wordtally();
        shownword = nullptr;
    }
    // The line held back is tallied when it holds other than cols numbers.
    void tallyshape() {
        if (pendingline == 0 || pendingcount == cols) return;
        if (shapelines++ == 0) {
            shapefirst = pendingline;
            shapecount = pendingcount;
        } else if (pendingcount != shapecount) {
            shapesame = false;
        }
        pendingline = 0;
    }
};

bool isdigitc(int c) { return c >= '0' && c <= '9'; }

// True when the characters ahead start a number: a digit, or "." followed by
// a digit, "e" or "E". Nothing is taken.
bool numberahead(datareader &r) {
    int c = r.peek();
    if (isdigitc(c)) return true;
    if (c != '.') return false;
    r.take();
    int d = r.peek();
    r.unget(c);
    return isdigitc(d) || d == 'e' || d == 'E';
}

// The next number of the data: 0 with *x set, or 2 at the end of the data.
// Blanks, quoted text ("" inside stands for one quote), "/" comments to the
// end of the line, signs not directly before a number and every other
// character that cannot start a number are skipped. The character that ends
// the number is left to be read again. The digits are converted as a whole
// by decimaltodouble, so the result is the double nearest to the decimal
// number (0.3 reads as the double nearest 0.3, not 3 times 0.1); a number too
// large for a double is the math error "overflow" and reads as MAXPOS.
int getnumber(datareader &r, double *x) {
    if (r.eof) return 2;
    double sign = 1.0;
    std::string signtext;  // the sign as written
    for (;;) {
        int c = r.take();
        if (c == EOF) {
            r.eof = true;
            r.endlines();
            return 2;
        }
        if (c == '"') {
            r.endrun();
            r.afternumber = false;
            int64_t opened = r.lineno;
            for (;;) {
                int d = r.take();
                if (d == EOF) {
                    r.eof = true;
                    r.quoteline = opened;
                    r.endlines();
                    return 2;
                }
                if (r.lineend(d)) r.endline();
                if (d == '"') {
                    if (r.peek() != '"') break;
                    r.take();
                }
            }
        } else if (c == '/') {
            r.endrun();
            r.afternumber = false;
            int d;
            while (!r.lineend(d = r.take()))
                if (d == EOF) {
                    r.eof = true;
                    r.endlines();
                    return 2;
                }
            r.endline();
        } else if (c == '+' || c == '-') {
            if (numberahead(r)) {
                sign = c == '-' ? -1.0 : 1.0;
                signtext = char(c);
                break;
            }
            r.noteskipped(c);
        } else if (isdigitc(c) || c == '.') {
            r.unget(c);
            if (numberahead(r)) break;
            r.noteskipped(r.take());
        } else {
            r.noteskipped(c);
        }
    }
    r.endrun(true);
    r.afternumber = false;
    ++r.linenumbers;
    std::string text;
    bool digits = false;
    int c = r.take();
    while (isdigitc(c)) {
        text.push_back(char(c));
        digits = true;
        c = r.take();
    }
    if (c == '.') {
        text.push_back('.');
        c = r.take();
        while (isdigitc(c)) {
            text.push_back(char(c));
            digits = true;
            c = r.take();
        }
    }
    bool zero = !digits;
    if (c == 'e' || c == 'E') {
        std::string exp(1, char(c));
        c = r.take();
        if (c == '+' || c == '-') {
            exp.push_back(char(c));
            c = r.take();
        }
        if (!isdigitc(c)) zero = true;  // an exponent letter without digits
        while (isdigitc(c)) {
            exp.push_back(char(c));
            c = r.take();
        }
        text += exp;
    }
    if (c == EOF) r.eof = true;
    else r.unget(c);
    r.lastnumber = signtext + text;
    if (r.shownword) *r.shownword += r.lastnumber;
    r.shownword = nullptr;
    r.afternumber = true;
    if (zero) {
        *x = 0.0;
        return 0;
    }
    bool over = false;
    double v = decimaltodouble(text.data(), text.size(), &over, nullptr);
    // the report names the built-in that read the number, the number as
    // written and its line (READON's said "in READ" and "arg = 0"); a number
    // past the rows read is only counted (READON looking for the end of its
    // line reported the number on the next line, and again when it read it;
    // huge.dat of tests/e2e/workspace/readtext.do)
    if (over && !r.pastread) {
        const std::string name = std::string(r.who) + ": number " + r.lastnumber + " on line " +
                                 std::to_string(r.lineno);
        v = TavoMathErr(OVERFLOW_ERR, name.c_str(), nullptr, nullptr, MAXPOSV);
    }
    *x = sign * v;
    return 0;
}

std::string lowered(const char *s) {
    std::string out(s);
    for (char &ch : out) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

// The path named by a READ or READON argument: a string's text, or a bare
// name with the default extension "dat"; "CON" (or "con") is the console.
std::string datapath(int16_t a, const char *who) {
    // a bare name that is a colour or another constant is no file name
    // (READ(orange, 35, 3) meant "orange.dat")
    if (a > 0 && !istemp(a) && symtab[a].type == CONSTANT)
        error("%s: %s is a %s, not a file name: quote the file name, %s(\"%s.dat\")", who, symtab[a].name,
              iscolorname(symtab[a].name) ? "colour" : "constant", who, lowered(symtab[a].name).c_str());
    if (a <= 0 || (istemp(a) && !stringck(a)) || symtab[a].type == CONSTANT) typeerr(who);
    bool isstring = stringck(a);
    std::string name = isstring ? (symtab[a].val.ptr ? static_cast<const char *>(symtab[a].val.ptr) : "")
                                : symtab[a].name;
    if (name == "CON" || name == "con") return "CON";
    std::unique_ptr<char, decltype(&xfree)> p(buildfilename(name.c_str(), filedirstr, isstring ? nullptr : "dat"),
                                             &xfree);
    return p.get();
}

// A file opened for reading (none for the console), closed on the way out.
struct datafile {
    FILE *fp = nullptr;
    datafile() = default;
    datafile(const datafile &) = delete;
    datafile &operator=(const datafile &) = delete;
    ~datafile() {
        if (fp) std::fclose(fp);
    }
};

void opendata(datafile &f, const std::string &path, const char *who) {
    if (path == "CON") return;
    f.fp = ulfopen(path.c_str(), "r", 2);
    if (!f.fp) error("%s: couldn't open input file %.199s\n", who, path.c_str());
}

// The value of an optional argument truncated to an integer (def when absent).
double intarg(int16_t s, double def) { return s ? std::trunc(getscalar(s)) : def; }

// Reads up to rows rows of cols numbers, row by row. At the end of the data
// the current row is completed with zeros and reading stops; a row that would
// begin there is not kept. Sets *ended when the end of the data was met, and
// *filled to the count of zeros that completed the last row.
// Only the numbers read are held while reading: the zeros that complete a row
// are the zero-filled record's own, so READ(D, 1, 1E9) of a short file
// touches no more memory than the file holds.
harray *readrows(datareader &r, int64_t rows, int64_t cols, bool *ended, int64_t *filled) {
    std::vector<double> v;
    int64_t nrows = 0;
    *ended = false;
    *filled = 0;
    while (nrows < rows) {
        double x;
        if (getnumber(r, &x) == 2) {
            *ended = true;
            break;
        }
        if ((nrows + 1) * cols > XALLOCMAX) error("Too many elements requested in 'xalloc()'");
        v.push_back(x);
        for (int64_t j = 1; j < cols; ++j) {
            if (getnumber(r, &x) == 2) {
                *ended = true;
                *filled = cols - j;
                break;
            }
            v.push_back(x);
        }
        ++nrows;
        if (*ended) break;
    }
    harray *m = allocharray(nrows, cols);
    if (!v.empty()) std::memcpy(hslots(m) + 1, v.data(), v.size() * sizeof(double));
    return m;
}

// After the rows asked for were read: the rest of the line of the last
// number is scanned so that its count of numbers is known, and for READ
// (wholefile) the numbers left in the rest of the file are counted. The
// words and lines met past the last number read are no longer tallied.
int64_t scanrest(datareader &r, bool wholefile) {
    r.lastline = r.lineno;
    r.pastread = true;  // words after the last number read moved no number read
    int64_t left = 0;
    double x;
    while (wholefile || r.lineno == r.lastline) {
        tavopollflags();
        int64_t line = r.lineno;
        if (getnumber(r, &x) == 2) break;
        if (!wholefile && r.lineno != line) break;
        ++left;
    }
    r.endlines();
    r.quoteline = 0;  // a quote past the rows read ended no row
    return left;
}

const char *plural(int64_t n, const char *one, const char *many) { return n == 1 ? one : many; }

// The warnings of the words skipped among numbers, one for each kind
// (wordkind): what became of the numbers near them.
void warnwords(const wordtally *words, const char *who) {
    const wordtally &apart = words[WORDAPART], &digits = words[WORDDIGITS], &expo = words[WORDEXPONENT];
    if (apart.n == 1)
        warning("%s: the word \"%s\" on line %lld stands among numbers and was skipped: the numbers after it moved "
                "up a place (HELP missing)",
                who, apart.first.c_str(), static_cast<long long>(apart.line));
    else if (apart.n > 1)
        warning("%s: %lld words that stand among numbers were skipped, the first \"%s\" on line %lld: the numbers "
                "after each moved up a place (HELP missing)",
                who, static_cast<long long>(apart.n), apart.first.c_str(), static_cast<long long>(apart.line));
    if (digits.n == 1)
        warning("%s: the digits in the word \"%s\" on line %lld were read as a number: quote the word or drop it "
                "(HELP missing)",
                who, digits.first.c_str(), static_cast<long long>(digits.line));
    else if (digits.n > 1 && digits.oneline)
        warning("%s: the digits in the %lld words on line %lld were read as numbers, the first \"%s\": quote the "
                "words or drop the line (HELP missing)",
                who, static_cast<long long>(digits.n), static_cast<long long>(digits.line), digits.first.c_str());
    else if (digits.n > 1)
        warning("%s: the digits in %lld words were read as numbers, the first \"%s\" on line %lld: quote the words "
                "or drop them (HELP missing)",
                who, static_cast<long long>(digits.n), digits.first.c_str(), static_cast<long long>(digits.line));
    if (expo.n == 1)
        warning("%s: the exponent of \"%s\" on line %lld was read as a number of its own: write E for D (HELP "
                "missing)",
                who, expo.first.c_str(), static_cast<long long>(expo.line));
    else if (expo.n > 1)
        warning("%s: the exponents of %lld numbers written with D were read as numbers of their own, the first "
                "\"%s\" on line %lld: write E for D (HELP missing)",
                who, static_cast<long long>(expo.n), expo.first.c_str(), static_cast<long long>(expo.line));
}

// What the user must hear of a READ or READON, once each for the statement:
// a quote left open, the words skipped among numbers (the numbers after each
// were taken a place early: R's airquality, its NA skipped, read as 146 rows
// for 153), words run together with digits (a heading V1 V2 above the data
// gave a first row 1 2), the exponent letter D (1.5D+03 read as 1.5 and 3),
// NUL bytes (UTF-16 text, every digit read as a number), lines whose count
// of numbers is not the columns taken (the rows then mix the file's lines),
// the zeros that completed the last row, and the numbers left in the file.
// Each warning says what the reading did (readtext.do and readwords.do in
// tests/e2e/workspace; WarningsSayWhatBecameOfTheDigits in
// tests/session/dataread_test.cpp).
void warnreading(datareader &r, const char *who, int64_t filled, int64_t nrows, int64_t left) {
    r.endlines();
    // a short last line is told as the zeros that filled its row
    if (filled == 0 || r.pendingcount > r.cols) r.tallyshape();
    if (r.quoteline > 0)
        warning("%s: a quote opened on line %lld is not closed: the rest of the file was not read", who,
                static_cast<long long>(r.quoteline));
    // the words of UTF-16 text are its NUL bytes: they are the one story
    if (r.nuls > 0)
        warning("%s: the file holds NUL bytes, the first on line %lld, as UTF-16 text does (two bytes to a "
                "character): each digit was read as a number of its own; save the file as ASCII or UTF-8 text",
                who, static_cast<long long>(r.nulline));
    else
        warnwords(r.words, who);
    if (r.nuls > 0) {
        // the lines' counts are those of the bytes read apart
    } else if (r.shapelines > 0 && r.shapesame) {
        warning("%s: %lld %s of the file %s %lld %s and %s took %lld %s, so the rows do not follow the lines (the "
                "first line %lld)",
                who, static_cast<long long>(r.shapelines), plural(r.shapelines, "line", "lines"),
                plural(r.shapelines, "holds", "hold"), static_cast<long long>(r.shapecount),
                plural(r.shapecount, "number", "numbers"), who, static_cast<long long>(r.cols),
                plural(r.cols, "column", "columns"), static_cast<long long>(r.shapefirst));
    } else if (r.shapelines > 0) {
        warning("%s: %lld lines of the file hold other than %lld %s, so the rows do not follow the lines (the first "
                "line %lld, of %lld %s)",
                who, static_cast<long long>(r.shapelines), static_cast<long long>(r.cols),
                plural(r.cols, "number", "numbers"), static_cast<long long>(r.shapefirst),
                static_cast<long long>(r.shapecount), plural(r.shapecount, "number", "numbers"));
    }
    if (filled > 0)
        warning("%s: the file ended inside row %lld: its last %lld %s filled with 0", who,
                static_cast<long long>(nrows), static_cast<long long>(filled),
                plural(filled, "element was", "elements were"));
    if (left > 0)
        warning("%s: %lld %s of the file %s left unread after row %lld (HELP READ)", who, static_cast<long long>(left),
                plural(left, "number", "numbers"), plural(left, "was", "were"), static_cast<long long>(nrows));
}

// READON's memory: the files it continues reading and where.
struct readonslot {
    std::string name;  // empty: free
    long offset;
    int64_t line;      // the line of the file at offset, from 1
};
constexpr int NREADONSLOTS = 3;
readonslot finfo[NREADONSLOTS];  // set and read by mreadon only

readonslot *findslot(const std::string &path) {
    for (readonslot &s : finfo)
        if (!s.name.empty() && s.name == path) return &s;
    return nullptr;
}

// Restores the console prompt when the reading ends, also by an error.
struct promptguard {
    const char *saved = prompt;
    promptguard() = default;
    promptguard(const promptguard &) = delete;
    promptguard &operator=(const promptguard &) = delete;
    ~promptguard() { prompt = saved; }
};

// A row or column count of KREAD: below 1 (NaN too) gives 0, no rows; a
// count past what a matrix holds is refused (40000 rows were taken as 32767).
int64_t countarg(int16_t s, int64_t def) {
    if (!s) return def;
    double v = std::trunc(getscalar(s));
    if (!(v >= 1)) return 0;
    if (v > 2147483647.0) error("KREAD: rows*cols exceeds 2^^31-1 (implementation limit)");
    return int64_t(v);
}

}  // namespace

int16_t matrixread(int16_t name, int16_t rows, int16_t cols) {
    std::string path = datapath(name, "READ");
    datafile f;
    opendata(f, path, "READ");
    double r = intarg(rows, 1000), c = intarg(cols, 1);
    if (!(r >= 1)) error("READ: bad row argument");
    if (!(c >= 1)) error("READ: bad col argument");
    if (r * c > 2147483647.0) error("READ: rows*cols exceeds 2^^31-1 (implementation limit)");
    if (!f.fp) ourprint("Type <CONTROL>Z after last number\n");
    promptguard g;
    prompt = "  ";
    datareader rd;
    rd.fp = f.fp;
    rd.path = &path;
    if (cols) rd.cols = int64_t(c);
    if (rd.fp) rd.skipbom();
    bool ended;
    int64_t filled;
    harrayptr m(readrows(rd, int64_t(r), int64_t(c), &ended, &filled));
    int64_t left = ended || !f.fp ? 0 : scanrest(rd, true);
    warnreading(rd, "READ", filled, m->rows, left);
    return putmatrix(0, 0, m.release());
}

int16_t mreadon(int16_t name, int16_t rows, int16_t cols) {
    std::string path = datapath(name, "READON");
    double r = intarg(rows, 1000), c = intarg(cols, 1);
    if (r < 0) {
        // forgetting needs no file: a file that is gone can be forgotten too
        if (readonslot *s = findslot(path)) s->name.clear();
        return putmatrix(0, 0, allocharray(0, 0));
    }
    datafile f;
    opendata(f, path, "READON");
    if (!(c >= 1) || !(r >= 0)) error("bad row or column argument in READON");
    if (r * c > 2147483647.0) error("READON: rows*cols exceeds 2^^31-1 (implementation limit)");
    if (r == 0) return putmatrix(0, 0, allocharray(0, hdimension(c)));
    readonslot *kept = f.fp ? findslot(path) : nullptr;
    int64_t startline = 1;
    bool continuing = false;  // after the numbers of an earlier call
    if (kept) {
        if (std::fseek(f.fp, kept->offset, SEEK_SET) == 0) {
            startline = kept->line;
            continuing = true;
        } else {
            std::rewind(f.fp);
        }
    }
    if (!f.fp) ourprint("Type <CONTROL>Z after last number\n");
    promptguard g;
    prompt = "  ";
    datareader rd;
    rd.fp = f.fp;
    rd.who = "READON";
    rd.path = &path;
    rd.lineno = startline;
    rd.seennumbers = continuing;
    if (cols) rd.cols = int64_t(c);
    if (rd.fp && !continuing) rd.skipbom();
    bool ended;
    int64_t filled;
    harrayptr m(readrows(rd, int64_t(r), int64_t(c), &ended, &filled));
    // where the next READON goes on, before the rest of the line is scanned
    long offset = f.fp && !ended ? rd.position() : 0;
    int64_t offsetline = rd.lineno;
    if (f.fp && !ended) scanrest(rd, false);
    warnreading(rd, "READON", filled, m->rows, 0);
    if (f.fp) {
        if (ended) {
            if (kept) kept->name.clear();
        } else {
            if (!kept)
                for (readonslot &s : finfo)
                    if (s.name.empty()) {
                        kept = &s;
                        break;
                    }
            if (kept) {
                kept->name = path;
                kept->offset = offset;
                kept->line = offsetline;
            } else {
                warning("TOO MANY OPEN READON FILES");
            }
        }
    }
    return putmatrix(0, 0, m.release());
}

double kread(int16_t first, int16_t second, int16_t third, int16_t *result) {
    bool matrixmode = true;
    int64_t rows = 1, cols = 1;
    std::string firstprompt = "  ";
    if (first == 0 && second == 0 && third == 0) {
        matrixmode = false;
        ourprint("  Type in number and <Enter>\n");
    } else if (stringck(first)) {
        firstprompt = symtab[first].val.ptr ? static_cast<const char *>(symtab[first].val.ptr) : "";
        rows = countarg(second, 1);
        cols = countarg(third, 1);
    } else if (first != 0 && scalarck(first)) {
        rows = countarg(first, 1);
        cols = countarg(second, 1);
        ourprint("  Type in numbers for KREAD.  End lines with <Enter>\n");
    } else {
        typeerr("KREAD");
    }
    if (matrixmode && (rows < 1 || cols < 1)) {
        std::fflush(stdout);
        ourpause(0);
        if (!result) return MAXPOSV;
        *result = putmatrix(0, 0, allocharray(0, 0));
        return 0.0;
    }
    if (rows * cols > 2147483647) error("KREAD: rows*cols exceeds 2^^31-1 (implementation limit)");
    int64_t need = rows * cols;
    std::vector<double> v;
    bool escaped = false;
    {
        promptguard g;
        prompt = firstprompt.c_str();
        while (!escaped && int64_t(v.size()) < need) {
            std::string line;
            // a batch run's input that ends before the numbers are whole is
            // no value: it ended the run with status 0 and the variable never
            // set, and a scalar KREAD has no number to give either
            bool ended = !ourgetinputline(line);
            if (ended && !matrixmode) error("KREAD: the input ended before a number was typed");
            if (ended)
                error("KREAD: the input ended after %lld of the %lld numbers asked for",
                      static_cast<long long>(v.size()), static_cast<long long>(need));
            prompt = "  ";
            if (line.empty()) {
                if (!matrixmode) return MAXPOSV;
                continue;
            }
            logprint("%s\n", line.c_str());
            size_t i = 0;
            while (i < line.size()) {
                int c = static_cast<unsigned char>(line[i]);
                if (c == ESCAPE) {
                    escaped = true;
                    break;
                }
                if (!(c == '.' || isdigitc(c) || c == '+' || c == '-')) {
                    ++i;
                    continue;
                }
                int64_t used = 0;
                double x = str2dbl(line.c_str() + i, &used);
                if (used <= 0) error("KREAD: syntactically illegal number typed");
                if (!matrixmode) return x;
                v.push_back(x);
                if (int64_t(v.size()) == need) break;
                i += size_t(used);
            }
        }
    }
    if (!matrixmode) return MAXPOSV;  // Escape before any number
    if (!result) return v.empty() ? MAXPOSV : v[0];
    // after an Escape a partly typed row is completed with zeros
    int64_t nrows = (int64_t(v.size()) + cols - 1) / cols;
    harray *m = v.empty() ? allocharray(0, 0) : allocharray(nrows, cols);
    if (!v.empty()) std::memcpy(hslots(m) + 1, v.data(), v.size() * sizeof(double));
    *result = putmatrix(0, 0, m);
    return 0.0;
}

char *ksread() {
    std::string line;
    {
        promptguard g;
        prompt = "  ";
        std::string more;
        bool any = ourgetinputline(line);
        while (any && !line.empty() && line.back() == '\\' && (any = ourgetinputline(more))) line += more;
        // a line cut by the end of input is no line typed (the run ended
        // with 0 and the variable never set)
        if (!any) error("KSREAD: the input ended before the line was typed");
    }
    logprint("%s\n", line.c_str());
    return newcopystr(line.c_str());
}

}  // namespace tavo
