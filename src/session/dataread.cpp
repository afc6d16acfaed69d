// Data input: the number scanner of data files (separators, quoted text and
// comments skipped), READ and READON with its remembered files, KREAD and
// KSREAD from the console.
#include "session/dataread.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "console/alerts.h"
#include "console/lineio.h"
#include "core/mathfns.h"
#include "core/memory.h"
#include "core/numtext.h"
#include "core/operand.h"
#include "core/output.h"
#include "core/paths.h"
#include "core/strbuiltins.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "lang/control.h"
#include "lang/instream.h"

namespace tavo {

namespace {

constexpr int CTRLZ = 26;   // ends data typed at the console
constexpr int ESCAPE = 27;  // ends KREAD input early

// The source of a data file's characters: a file, or the lines typed at the
// console ("CON"), each followed by a line end. Console data end at a
// Control-Z, an empty line or the end of input. It also keeps count of the
// words skipped on lines that hold numbers (noteskipped, endline, endlines).
struct datareader {
    FILE *fp = nullptr;             // null for the console
    std::string line;               // console: the line being read
    size_t linepos = 0;
    bool consoleended = false;
    std::array<int, 2> pushed{EOF, EOF};  // characters put back, the last on top
    int npushed = 0;
    bool eof = false;               // a read found the end of the data

    // A word is a run of letters, "_" and "." with a letter in it that the
    // scan skips (NA, N, Solar.R). One on a line among numbers was read past
    // without a word, and every number after it moved up a place (R's NA).
    int64_t lineno = 1;             // the line being scanned, from 1
    std::string run;                // the run of word characters skipped last
    int linenumbers = 0;            // numbers read on this line
    int linewords = 0;              // words skipped on this line
    std::string lineword;           // the first of them
    int64_t words = 0;              // words skipped on lines among numbers
    std::string firstword;          // the first of those, and its line
    int64_t firstline = 0;

    int readraw() {
        if (fp) return std::fgetc(fp);
        while (!consoleended && linepos >= line.size()) {
            line = ourgetwholeline();
            if (line.empty()) {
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
        if (npushed < 2) pushed[size_t(npushed++)] = c;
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
    // The run of word characters skipped last has ended.
    void endrun() {
        bool letter = false;
        for (char ch : run) letter = letter || std::isalpha(static_cast<unsigned char>(ch));
        if (letter && linewords++ == 0) lineword = run;
        run.clear();
    }
    // A character the scan skipped outside quotes and comments.
    void noteskipped(int c) {
        if (std::isalpha(c) || c == '_' || (c == '.' && !run.empty())) {
            run.push_back(char(c));
            return;
        }
        endrun();
        if (c == '\n') endline();
    }
    // The line's words count when it held a number; the scan goes on at the
    // next line (also for a line end inside quotes or ending a comment).
    void endline() {
        endlines();
        ++lineno;
    }
    // The words of the line scanned last are counted (at the end of the
    // reading too, which may stop inside a line).
    void endlines() {
        endrun();
        if (linenumbers > 0 && linewords > 0) {
            if (words == 0) {
                firstword = lineword;
                firstline = lineno;
            }
            words += linewords;
        }
        linenumbers = linewords = 0;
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
    for (;;) {
        int c = r.take();
        if (c == EOF) {
            r.eof = true;
            r.endlines();
            return 2;
        }
        if (c == '"') {
            r.noteskipped(c);
            for (;;) {
                int d = r.take();
                if (d == EOF) {
                    r.eof = true;
                    r.endlines();
                    return 2;
                }
                if (d == '\n') r.endline();
                if (d == '"') {
                    if (r.peek() != '"') break;
                    r.take();
                }
            }
        } else if (c == '/') {
            r.noteskipped(c);
            int d;
            while ((d = r.take()) != '\n')
                if (d == EOF) {
                    r.eof = true;
                    r.endlines();
                    return 2;
                }
            r.endline();
        } else if (c == '+' || c == '-') {
            r.noteskipped(c);
            if (numberahead(r)) {
                sign = c == '-' ? -1.0 : 1.0;
                break;
            }
        } else if (isdigitc(c) || c == '.') {
            r.unget(c);
            if (numberahead(r)) break;
            r.noteskipped(r.take());
        } else {
            r.noteskipped(c);
        }
    }
    r.endrun();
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
        std::string exp = "e";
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
    if (zero) {
        *x = 0.0;
        return 0;
    }
    bool over = false;
    double v = decimaltodouble(text.data(), text.size(), &over, nullptr);
    if (over) {
        double arg = 0;
        v = TavoMathErr(OVERFLOW_ERR, "READ", &arg, nullptr, MAXPOSV);
    }
    *x = sign * v;
    return 0;
}

// The path named by a READ or READON argument: a string's text, or a bare
// name with the default extension "dat"; "CON" (or "con") is the console.
std::string datapath(int16_t a, const char *who) {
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
// begin there is not kept. Sets *ended when the end of the data was met.
// Only the numbers read are held while reading: the zeros that complete a row
// are the zero-filled record's own, so READ(D, 1, 1E9) of a short file
// touches no more memory than the file holds.
harray *readrows(datareader &r, int64_t rows, int64_t cols, bool *ended) {
    std::vector<double> v;
    int64_t nrows = 0;
    *ended = false;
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

// The words that the reading skipped on lines among numbers, once for the
// READ or READON: the numbers after each were taken a place early without
// a word (R's airquality, its NA skipped, read as 146 rows for 153).
void warnwords(datareader &r, const char *who) {
    r.endlines();
    if (r.words == 1)
        warning("%s: the word %s on line %lld stands among numbers and was skipped: the numbers after it moved up a "
                "place (HELP missing)",
                who, r.firstword.c_str(), static_cast<long long>(r.firstline));
    else if (r.words > 1)
        warning("%s: %lld words that stand among numbers were skipped, the first %s on line %lld: the numbers after "
                "each moved up a place (HELP missing)",
                who, static_cast<long long>(r.words), r.firstword.c_str(), static_cast<long long>(r.firstline));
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
    bool ended;
    harrayptr m(readrows(rd, int64_t(r), int64_t(c), &ended));
    warnwords(rd, "READ");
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
    if (kept) {
        if (std::fseek(f.fp, kept->offset, SEEK_SET) == 0) startline = kept->line;
        else std::rewind(f.fp);
    }
    if (!f.fp) ourprint("Type <CONTROL>Z after last number\n");
    promptguard g;
    prompt = "  ";
    datareader rd;
    rd.fp = f.fp;
    rd.lineno = startline;
    bool ended;
    harrayptr m(readrows(rd, int64_t(r), int64_t(c), &ended));
    warnwords(rd, "READON");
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
                kept->offset = rd.position();
                kept->line = rd.lineno;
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
            std::string line = ourgetwholeline();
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
        line = ourgetwholeline();
        while (!line.empty() && line.back() == '\\') line += ourgetwholeline();
    }
    logprint("%s\n", line.c_str());
    return newcopystr(line.c_str());
}

}  // namespace tavo
