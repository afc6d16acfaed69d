// Control statements: DO of files and texts, the colour-number conversion,
// the matrix minimum and maximum, and the case-tolerant file opening.
#include "lang/control.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "console/lineio.h"
#include "core/cmplx.h"
#include "core/derivnames.h"
#include "core/exitsig.h"
#include "core/hooks.h"
#include "core/nodes.h"
#include "core/operand.h"
#include "core/output.h"
#include "core/paths.h"
#include "core/registry.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "lang/call.h"
#include "lang/instream.h"
#include "lang/parser.h"
#include "lang/process.h"
#include "lang/scalardispatch.h"
#include "lang/tokenizer.h"
#include "lang/treeval.h"

namespace tavo {

FILE *ulfopen(const char *path, const char *mode, int retry) {
    FILE *f = fopenfile(path, mode);
    if (f || retry != 2) return f;
    std::string copy(path);
    if (copy.size() > 199) return nullptr;
    size_t slash = copy.rfind('/');
    if (slash != std::string::npos) {
        for (size_t i = slash; i < copy.size(); ++i) copy[i] = char(std::tolower(static_cast<unsigned char>(copy[i])));
        f = fopenfile(copy.c_str(), mode);
        if (f) return f;
    }
    for (char &c : copy) c = char(std::tolower(static_cast<unsigned char>(c)));
    return fopenfile(copy.c_str(), mode);
}

// DO statements nest at most this deep: a text or a file that does itself
// (U = "DO U", then DO U) grew without bound, by about 130 MB a second, and a
// do-file that does itself ran out of open files with a message naming a
// file that exists (tests/e2e/hardening/deepdo.do).
constexpr int16_t DOMAXDEPTH = 200;

// Refuses a DO file that cannot be opened at path. A quoted name (literal)
// and a name with a point are taken as written, without ".do": when the file
// with ".do" added exists, the message says how to name it (DO
// "/tmp/a/my.proj/job" for job.do said only that the file could not be
// opened).
[[noreturn]] static void refusedo(const char *path, const char *literal) {
    const std::string withdo = std::string(path) + ".do";
    if (FILE *g = ulfopen(withdo.c_str(), "r", 2)) {
        std::fclose(g);
        const char *base = std::strrchr(path, '/');
        base = base ? base + 1 : path;
        if (literal)
            error("couldn't open DO file %.199s (a quoted name is taken as written, without .do: write \"%s.do\")",
                  path, literal);
        error("couldn't open DO file %.199s (a name with a point gets no .do: write \"%s.do\")", path, base);
    }
    error("couldn't open DO file %.199s", path);
}

// The stream just pushed runs in one more DO.
static void deeperdo() { ++cinstream->dodepth; }

void doop(int16_t s, const char *text) {
    if (s < 1) {
        pushinstream(nullptr, text);
        return;
    }
    if (cinstream && cinstream->dodepth >= DOMAXDEPTH) error("DO nested more than %d deep", int(DOMAXDEPTH));
    symentry &e = symtab[s];
    if (std::strcmp(e.name, "KLINE") == 0 || std::strcmp(e.name, "kline") == 0) {
        ourprint("  ");
        // the whole line typed, whatever its length (160 characters were
        // taken, and the rest ran as the next statement)
        std::string line = ourgetwholeline();
        if (line.size() > size_t(MAXLOGICALLINE)) error("input line too long: at most %d characters", int(MAXLOGICALLINE));
        logprint("%s\n", line.c_str());
        pushinstream(nullptr, line.c_str());
        deeperdo();
        return;
    }
    if (e.type == STRING) {
        std::string t = e.val.ptr ? static_cast<const char *>(e.val.ptr) : "";
        pushinstream(nullptr, t.c_str());
        deeperdo();
        return;
    }
    int16_t dd = symtabfind("DOFILEDIR");
    const char *dir = (dd > 0 && symtab[dd].type == STRING && symtab[dd].val.ptr &&
                       *static_cast<const char *>(symtab[dd].val.ptr))
                          ? static_cast<const char *>(symtab[dd].val.ptr)
                          : filedirstr;
    std::unique_ptr<char, decltype(&xfree)> path(nullptr, &xfree);
    if (e.type == TEMPSTRING) path.reset(buildfilename(static_cast<const char *>(e.val.ptr), dir, nullptr));
    else path.reset(buildfilename(e.name, dir, "do"));
    FILE *f = ulfopen(path.get(), "r", 2);
    if (!f) refusedo(path.get(), e.type == TEMPSTRING ? static_cast<const char *>(e.val.ptr) : nullptr);
    int16_t tail = symtabfind("TAILDOSW");
    if (tail > 0 && symtab[tail].type == SCALAR && symtab[tail].val.rval == 1.0) {
        popinstream();
        symtab[tail].val.rval = 0.0;
    }
    pushinstream(f, nullptr);
    deeperdo();
    streamname = newcopystr(path.get());
    freet(s);
}

// Offset of the read position in the current line.
static int32_t readoffset() { return int32_t(pcurchar - cmdline); }
static void setreadoffset(int32_t off) { pcurchar = cmdline + off; }

// Skips tokens up to the bracket that matches the one just read.
static void skipbracketed() {
    openspan span(tokchar == '{' ? "the brace {" : tokchar == '[' ? "the bracket [" : "the parenthesis (");
    int depth = 1;
    while (depth > 0) {
        int16_t c = gettoknoidx();
        if (c == TOPEN) ++depth;
        else if (c == TCLOSE) --depth;
    }
}

int16_t scanmatch(bool atcomma) {
    int ifs = 0, thens = 0;
    for (;;) {
        int16_t c = gettoknoidx();
        switch (c) {
            case TIF:
                ++ifs;
                break;
            case TTHEN:
                if (ifs || thens) {
                    --ifs;
                    ++thens;
                    break;
                }
                setreadoffset(readoffset() - 4);
                return c;
            case TELSE:
                if (thens) {
                    --thens;
                    break;
                }
                setreadoffset(readoffset() - 4);
                return c;
            case TOPEN:
                skipbracketed();
                break;
            case TCOMMA:
                if (!atcomma) break;
                setreadoffset(tokcharpos);
                return c;
            case TCLOSE:
            case TEND:
                setreadoffset(tokcharpos);
                return c;
            default:
                break;
        }
    }
}

// Whether the IF being reduced stands inside an open bracket of its
// statement (an argument list, a parenthesis): its branches then end at a
// comma of their own depth. MAX(IF 1 THEN 1 ELSE 6, 2) took ", 2" into the
// ELSE part it removed, and gave 1.
static bool ifinbrackets() {
    for (int16_t k = 1; k <= opindex; ++k)
        if (opstack[k] == TOPEN || opstack[k] == TCALL) return true;
    return false;
}

// Whether the text at p, after blanks and /* */ comments, ends a branch:
// the end of the statement (";" or the line's end), ELSE, a closing bracket
// of an enclosing pair, or (inside brackets) a comma.
static bool endsbranch(const char *p, bool atcomma) {
    for (;;) {
        while (*p == ' ' || *p == '\t') ++p;
        if (p[0] == '/' && p[1] == '*') {
            const char *e = std::strstr(p + 2, "*/");
            if (!e) return true;  // a comment running on past the line
            p = e + 2;
            continue;
        }
        break;
    }
    switch (*p) {
        case 0: case '\r': case '\n': case 26: case ';': case ')': case ']': case '}':
            return true;
        case ',':
            return atcomma;
        default:
            break;
    }
    static constexpr char kw[] = "ELSE";
    for (int k = 0; k < 4; ++k)
        if (std::toupper(static_cast<unsigned char>(p[k])) != kw[k]) return false;
    const unsigned char after = static_cast<unsigned char>(p[4]);
    return !(std::isalnum(after) || after == '_' || after == '.' || after == '\'');
}

// When the branch at the read position is enclosed whole by a bracket pair,
// steps over the opening bracket and blanks its matching closing bracket, so
// that a braced branch runs as plain statements. A bracket that encloses a
// part only stays: IF 1 THEN (4+2)/2 lost its parenthesis and gave 5.
static void unbracketbranch(bool atcomma) {
    while (*pcurchar == ' ' || *pcurchar == '\t') ++pcurchar;
    char c = *pcurchar;
    if (c != '{' && c != '[' && c != '(') return;
    int depth = 1;
    for (char *p = pcurchar + 1; *p; ++p) {
        if (*p == '"') {
            for (++p; *p && *p != '"'; ++p) {
            }
            if (!*p) return;
            continue;
        }
        if (*p == '{' || *p == '[' || *p == '(') ++depth;
        if (*p == '}' || *p == ']' || *p == ')') {
            if (--depth == 0) {
                if (!endsbranch(p + 1, atcomma)) return;
                *p = ' ';
                ++pcurchar;
                return;
            }
        }
    }
}

void ifop(int16_t cond) {
    int16_t t = symtab[cond].type;
    if (t == MATRIX) return;
    if (!(t == CONSTANT || t == SCALAR || t == FUNCTION)) error("IF-THEN-ELSE: bad conditional expression");
    evaluatedck(cond);  // a FUNCTION never evaluated has no value yet
    double v = symtab[cond].val.rval;
    gextendsw = 1;
    pop();
    freet(cond);
    const bool atcomma = ifinbrackets();
    if (*pcurchar == '\r') ggchar();
    if (*pcurchar == 0) echar();  // bring in the next line: the THEN part starts there
    int32_t thenstart = readoffset();
    int16_t stop = scanmatch(atcomma);
    int32_t elsekw = -1;
    if (stop == TELSE) {
        elsekw = readoffset();
        gettoknoidx();
    }
    if (v == 0) {
        int32_t at = readoffset();
        if (stop == TELSE) scanmatch(atcomma);
        setreadoffset(at);
    } else {
        if (stop == TELSE) {
            scanmatch(atcomma);
            int32_t end = readoffset();
            std::memmove(cmdline + elsekw, cmdline + end, std::strlen(cmdline + end) + 1);
        }
        setreadoffset(thenstart);
    }
    unbracketbranch(atcomma);
    gextendsw = 0;
}

void elseop() {
    int16_t se = pop(), st = pop(), sc = pop();
    int16_t tc, tt, te;
    harray *c = getmatrix(sc, &tc);
    harray *a = getmatrix(st, &tt);
    harray *b = getmatrix(se, &te);
    harray *r = allocharray(c->rows, c->cols);
    for (int32_t i = 1; i <= c->rows; ++i)
        for (int32_t j = 1; j <= c->cols; ++j) hel(r, i, j) = hel(c, i, j) != 0 ? harrayelem(a, i, j) : harrayelem(b, i, j);
    freet(tc);
    freet(tt);
    freet(te);
    freet(sc);
    freet(st);
    freet(se);
    pushoperand(putmatrix(0, 0, r));
    --matifx;
    if (opindex > 0 && opstack[opindex] == TTHEN) --opindex;  // this ELSE completes its THEN
}

static forrange heldrange{};  // set by holdforrange, taken by forop
static bool rangeheld = false;

void holdforrange(const forrange &r) {
    heldrange = r;
    rangeheld = true;
}

void forop() {
    if (polindex != 1) syntaxerr(22, "incorrect FOR statement");
    gextendsw = 1;
    int32_t open;
    if (toknum == TOPEN && tokchar == '{') {
        open = tokcharpos;
    } else {
        int16_t c = gettoknoidx();
        if (c != TOPEN) error("FOR-body does not begin with '{'");
        open = tokcharpos;
    }
    skipbracketed();
    int32_t close = tokcharpos;
    gextendsw = 0;
    std::string body(cmdline + open + 1, size_t(close - open - 1));
    body.push_back('\r');
    setreadoffset(close + 1);
    int16_t vals = pop(), var = pop();
    const bool stepped = vals == 0 && rangeheld;
    rangeheld = false;
    int16_t tmp = 0;
    harray *m = stepped ? nullptr : getmatrix(vals, &tmp);
    int16_t mtx = stepped ? int16_t(0) : tmp ? tmp : vals;
    if (symtab[var].type == UNKNOWN) {
        symtab[var].type = SCALAR;
        symtab[var].val.rval = 0;
    }
    if (var <= 0 || symtab[var].type != SCALAR) {
        freet(tmp);
        error("for-loop variable must be a scalar");
    }
    std::string text = body.substr(0, body.size() - 1);
    pushinstream(nullptr, text.c_str());
    forbody = newcopystr(body.c_str());
    forvar = var;
    formtx = mtx;
    forpos = 1;
    if (stepped) {
        forrng = heldrange;
        forrng.value = forrng.first;
        mtxsize = forrng.count;
        symtab[var].val.rval = mtxsize == 1 ? rangelast(forrng.first, forrng.end, forrng.bycount) : forrng.first;
        return;
    }
    mtxsize = int32_t(hcount(m));
    if (mtxsize > 0) symtab[var].val.rval = hslots(m)[1];
    else emptyline();
}

// Whether function f can be evaluated at points of c coordinates.
static bool evaluableat(int16_t f, int32_t c) {
    int16_t t = symtab[f].type;
    if (t == FUNCTION) return ufargs(f) >= c;
    if (t < 0 && t >= -400) {
        const signed char *d = symtab[f].val.argd;
        if (d[0] == -100) return true;
        if (d[0] < c) return false;
        for (int k = c + 1; k <= d[0] && k <= 7; ++k)
            if (d[k] > 0) return false;
        return true;
    }
    return false;
}

// The end of ON and POINTS: the promotion of the point matrix released; the
// result's first element pushed (mode 3), or the result a temporary that
// replaces the function on the operand stack (mode 0) or whose index is
// returned (modes 1 and 2).
static int16_t onresult(harrayptr res, int16_t mode, int16_t top, int16_t first, int16_t tmp) {
    freet(tmp);
    if (mode == 3) {
        pushresult(res->rows > 0 && res->cols > 0 ? hslots(res.get())[1] : 0.0);
        return 0;
    }
    int16_t result = putmatrix(0, 0, res.release());
    if (mode == 0) {
        freet(top);
        polindex = first;
        polstack[first] = result;
    }
    return result;
}

// ON (mode 0) or POINTS (mode 1) of a built-in's complex form over a
// two-column point matrix, each row one complex number: the values, after
// the points in mode 1.
static harray *complexpoints(const complexrow &row, const harray *pts, int16_t mode) {
    const int64_t r = pts->rows, c = mode == 1 ? 4 : 2;
    harrayptr res = newharrayraw(r, c);
    for (int64_t k = 1; k <= r; ++k) {
        if ((k & 4095) == 0) tavopollflags();
        const cmplx z = cmplx(hel(pts, k, 1), hel(pts, k, 2));
        if (mode == 1) {
            hel(res.get(), k, 1) = z.re;
            hel(res.get(), k, 2) = z.im;
        }
        const cmplx v = complexvalue(row, z, czero, czero, 0.0);
        hel(res.get(), k, c - 1) = v.re;
        hel(res.get(), k, c) = v.im;
    }
    return res.release();
}

namespace {

// A user function whose body is one call of a scalar built-in on its formal
// arguments and defined numbers (FUNCTION Q(P) = CHISQI(P, 5)): the
// built-in's code and, for each argument of the call, the point's
// coordinate that it takes (1 to c) or 0 for a number, with the numbers.
struct builtincall {
    int16_t code;
    int16_t n;
    int16_t coord[argdefaults::SLOTS];
    double value[argdefaults::SLOTS];
};

// Whether the body node of a user function of c formal arguments is such a
// call, read into bc. Not when an argument is an expression, a matrix or an
// undefined name, nor a call of a name passed as an argument: those keep
// the tree's evaluation and its errors.
bool builtincallof(int16_t body, int16_t c, builtincall &bc) {
    if (body <= 0 || trinodes[body].op != TCALL) return false;
    const int16_t callee = trinodes[body].right, chain = trinodes[body].left;
    if (callee < 1 || callee > FORMALBASE) return false;
    const int16_t t = symtab[callee].type;
    if (!(t < 0 && t >= -399) || !scalarrowof(t)) return false;
    const int n = chainlength(chain);
    if (n > argdefaults::SLOTS) return false;
    bc.code = t;
    bc.n = int16_t(n);
    for (int j = 0; j < n; ++j) {
        const int16_t a = chainarg(chain, j + 1);
        bc.coord[j] = 0;
        bc.value[j] = 0;
        if (a > FORMALBASE && a - FORMALBASE <= c) {
            bc.coord[j] = int16_t(a - FORMALBASE);
        } else if (a >= 1 && a < FORMALBASE && (symtab[a].type == CONSTANT || symtab[a].type == SCALAR) &&
                   symtab[a].val.rval != UNDEFINED) {
            bc.value[j] = symtab[a].val.rval;
        } else {
            return false;
        }
    }
    return true;
}

// Points at a time of a call read by builtincallof, between two polls of
// the signal flags.
constexpr int64_t CALLSTAGE = 1024;

// The values of the call bc at the r points of pts into column col of res
// (cols columns), the built-in evaluated as the tree would call it, its
// arguments on the result stack from base + 1 on: through the built-in's
// element blocks where it has them, else one point at a time; the last
// value, as the tree's evaluation leaves it, goes to the function f.
void builtincallvalues(const builtincall &bc, int16_t f, const harray *pts, int64_t r, int64_t c, harray *res,
                       int64_t col, int64_t cols, int16_t base) {
    std::vector<double> args(size_t(CALLSTAGE * bc.n));
    for (int64_t i0 = 0; i0 < r; i0 += CALLSTAGE) {
        tavopollflags();
        const int64_t nk = std::min(CALLSTAGE, r - i0);
        for (int j = 0; j < bc.n; ++j) {
            double *a = args.data() + j;
            if (bc.coord[j]) {
                const double *from = hslots(pts) + i0 * c + bc.coord[j];
                for (int64_t i = 0; i < nk; ++i) a[i * bc.n] = from[i * c];
            } else {
                for (int64_t i = 0; i < nk; ++i) a[i * bc.n] = bc.value[j];
            }
        }
        double *out = &hel(res, i0 + 1, col);
        if (builtinelements(bc.code, args.data(), nk, bc.n, out, cols, int16_t(base + 1))) continue;
        for (int64_t i = 0; i < nk; ++i) {
            for (int j = 0; j < bc.n; ++j) resultstack[base + 1 + j] = args[size_t(i * bc.n + j)];
            ridx = int16_t(base + bc.n);
            numargs = bc.n;
            out[i * cols] = builtineval(bc.code, int16_t(base + 1));
        }
    }
    symtab[f].val.rval = hel(res, r, col);
}

}  // namespace

int16_t onop(int16_t count, int16_t mode) {
    int16_t nf = int16_t(count - 1);
    if (nf > 200) error("onop: too many functions");
    if (mode == 1 && nf < 1) error("POINTS: not enough arguments");
    // ON at the start of a statement has no functions before it
    if (polindex - nf < 0) syntaxerr(4, "illegal token pairing");
    int16_t top = polstack[polindex];
    int16_t first = int16_t(polindex - nf);
    for (int16_t k = first; k < polindex; ++k) {
        int16_t f = polstack[k];
        if (f > 0 && symtab[f].type == UNKNOWN && symtab[f].name[0] == '.') polstack[k] = deepdiff(f, 0);
    }
    int16_t tmp;
    harray *pts = getmatrix(top, &tmp);
    int32_t r = pts->rows, c = pts->cols;
    // one built-in with a complex form over a two-column point matrix: the
    // rows are complex numbers
    const complexrow *crow = nullptr;
    if (nf == 1 && c == 2 && (mode == 0 || mode == 1) && polstack[first] > 0 && symtab[polstack[first]].type < 0) {
        crow = complexrowof(symtab[polstack[first]].type);
        if (crow && !crow->points) crow = nullptr;
    }
    if (crow) return onresult(harrayptr(complexpoints(*crow, pts, mode)), mode, top, first, tmp);
    int64_t cols = (mode == 0 || mode == 3) ? 1 : (mode == 1 ? int64_t(c) + nf : nf);
    // functions that form a system of differential equations are integrated
    // through the points (one column of output times)
    std::vector<int32_t> odecols(size_t(nf) + 1);
    harrayptr sol(odepointshook(&polstack[first], nf, top, odecols.data()));
    // Without a solution every element is written below.
    harrayptr res(sol ? allocharray(r, cols) : allocharrayraw(r, cols));
    if (mode == 1)
        for (int32_t i = 1; i <= r; ++i)
            for (int32_t j = 1; j <= c; ++j) hel(res.get(), i, j) = hel(pts, i, j);
    if (sol) {
        for (int16_t k = 0; k < nf && k < cols; ++k) {
            int64_t col = mode == 1 ? k + 2 : k + 1;
            int32_t from = odecols[size_t(k)];
            for (int32_t i = 1; i <= r; ++i) hel(res.get(), i, col) = from > 0 ? hel(sol.get(), i, from) : 0;
        }
        nf = 0;  // nothing left to evaluate
    }
    // each function takes the c coordinates, checked before they are
    // pushed: SIN ON a 5-by-200 matrix said "expression too complicated"
    // (e2e control/onargs)
    for (int16_t k = 0; k < nf; ++k) {
        int16_t f = polstack[first + k];
        if (f < 1 || !evaluableat(f, c))
            error("non-scalar result or incorrect # of arguments for function %s", f > 0 ? symtab[f].name : "?");
    }
    pushargs(int16_t(c));
    int16_t base = ridx;
    if (base + c >= STACKSIZE) error("expression too complicated: more than %d values pending", STACKSIZE - 1);
    for (int16_t k = 0; k < nf; ++k) {
        int16_t f = polstack[first + k];
        int64_t col = mode == 1 ? int64_t(c) + k + 1 : k + 1;
        pushoperand(f);
        int16_t p = polindex;
        // the point's coordinates stand on the result stack at base+1..base+c,
        // the same places for every point
        for (int32_t j = 1; j <= c; ++j) pushoperand(int16_t(-(base + j)));
        int16_t t = symtab[f].type;
        if (t == FUNCTION && ufargs(f) != c) {
            ourprint("##Error: incorrect # of args(%d) supplied for %s\n", int(c), symtab[f].name);
            error("Bad user-defined function call");
        }
        int16_t body = t == FUNCTION ? int16_t(-trinodes[-symtab[f].link].right) : 0;
        // A built-in with a block loop or an element kernel runs over the
        // points in blocks, with the same values and reports; so does a
        // user function that is one call of such a built-in, and one that
        // calls another built-in calls it without the tree's evaluation.
        bool blocks = t < 0 && r > 0 &&
                      builtinelements(t, hslots(pts) + 1, r, int16_t(c), &hel(res.get(), 1, col), cols,
                                      int16_t(base + 1));
        builtincall bc;
        if (t == FUNCTION && r > 0 && builtincallof(body, int16_t(c), bc) && base + bc.n < STACKSIZE) {
            builtincallvalues(bc, f, pts, r, c, res.get(), col, cols, base);
            blocks = true;
        }
        for (int32_t i = 1; i <= r && !blocks; ++i) {
            for (int32_t j = 1; j <= c; ++j) resultstack[base + j] = hel(pts, i, j);
            ridx = int16_t(base + c);
            double v;
            if (t < 0) {
                numargs = int16_t(c);
                v = builtineval(t, int16_t(base + 1));
            } else {
                v = treeval(body, p);
                symtab[f].val.rval = v;
            }
            hel(res.get(), i, col) = v;
        }
        ridx = base;
        polindex = int16_t(p - 1);
    }
    popargs();
    return onresult(std::move(res), mode, top, first, tmp);
}

int16_t convertc(double v) {
    struct named {
        const char *name;
        int16_t number;
    };
    static const named order[] = {{"GREY", 8},   {"RED", 4},   {"GREEN", 2},       {"BLUE", 1},  {"WHITE", 15},
                                  {"BLACK", 0},  {"YELLOW", 14}, {"ORANGE", 12},   {"VIOLET", 5}, {"PINK", 12},
                                  {"CHARTREUSE", 10}, {"AQUA", 9}, {"BROWN", 6},   {"ROSE", 12}, {"TURQUOISE", 11}};
    int32_t c = int32_t(v);
    for (const named &n : order) {
        int16_t s = symtabfind(n.name);
        if (s > 0 && int32_t(symtab[s].val.rval) == c) return n.number;
    }
    return 15;
}

int16_t pointvalues(const int16_t *fns, int nf, int16_t points) {
    int16_t saved = polindex;
    for (int k = 0; k < nf; ++k) pushoperand(fns[k]);
    pushoperand(points);
    int16_t v = onop(int16_t(nf + 1), 2);
    polindex = saved;
    return v;
}

}  // namespace tavo
