// TYPE and PRINT output: dispatch by type, the matrix layout under MFORMAT,
// string matrices, class listings, TYPE FILE and TYPE DIR.
#include "session/typeout.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "console/commands/help.h"
#include "console/lineio.h"
#include "core/derivnames.h"
#include "core/exitsig.h"
#include "core/format.h"
#include "core/output.h"
#include "core/paths.h"
#include "core/pending.h"
#include "core/registry.h"
#include "session/startup.h"
#include "core/strarray.h"
#include "core/symtab.h"
#include "core/temps.h"
#include "lang/fctprint.h"
#include "lang/parser.h"

namespace tavo {

double cutoffv = 0;  // set by typematrix before each matrix, read by cut

// Class names: CONSTANT entries with these names list a class of objects.
static constexpr const char *classes[] = {"SYMBOLS", "CONSTANTS", "SCALARS",  "FUNCTIONS", "MATRICES",
                                          "INITIALS", "STRINGS",  "WINDOWS",  "CURVES",    "TITLES",
                                          "CONSETS",  "AXES",     "STRINGMATRICES"};

// Type names by type code, as the full listing shows them.
static constexpr const char *types[] = {"",          "UNKNOWN", "CONSTANT", "OPERATOR", "SCALAR",  "FUNCTION",
                                        "MATRIX",    "INITIAL", "SUBMATRIX", "STRING",  "TEMPSTRING", "WINDOW",
                                        "CURVE",     "TITLE",   "CONSET",   "SURFACE", "STRINGMATRIX"};

constexpr int16_t DRAWKIND = 30;  // kind of a curve drawn by DRAW (the others are axes)
constexpr int FILELINE = 80;      // TYPE FILE shows lines in pieces of FILELINE - 1 characters
constexpr int DEFINITIONSIZE = 1000;  // room for the text of a definition

const char *typesname(int16_t t) {
    return t >= 0 && t < int16_t(std::size(types)) ? types[t] : "";
}

// The value of a numeric setting, or dflt when it is missing or not numeric.
static double setting(const char *name, double dflt) {
    int16_t s = symtabfind(name);
    if (s <= 0 || (symtab[s].type != SCALAR && symtab[s].type != CONSTANT)) return dflt;
    return symtab[s].val.rval;
}

static bool namesw() { return setting("NAMESW", 1) != 0; }

// LINELEN as a line length: below 25 counts as 25.
static int linelen() {
    double l = setting("LINELEN", 80);
    if (!(l >= 25)) return 25;
    return l > 32767 ? 32767 : int(l);
}

// A path made by buildfilename, as a string.
static std::string takepath(char *p) {
    std::string s(p);
    xfree(p);
    return s;
}

double cut(double x) { return std::fabs(x) < cutoffv ? 0 : x; }

void removeblanks(std::string &s) {
    size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) {
        s.clear();
        return;
    }
    s.erase(s.find_last_not_of(' ') + 1);
    s.erase(0, b);
}

void toosmall(std::string &buf, int width) {
    if (width <= 0) buf.clear();
    else if (width < 3) buf.assign(size_t(width), '*');
    else {
        size_t before = size_t(width - 3) / 2;
        buf = std::string(before, ' ') + "***" + std::string(size_t(width) - 3 - before, ' ');
    }
}

// The alignment position of a formatted number under amf: 2 the first "." or
// "E", 3 the first "E", 4 the leading blanks and a "-"; otherwise (and when
// the character is missing) its length.
static int alignpos(const std::string &t) {
    size_t p;
    switch (amf) {
        case 2:
            p = t.find_first_of(".E");
            break;
        case 3:
            p = t.find('E');
            break;
        case 4:
            p = t.find_first_not_of(' ');
            if (p == std::string::npos) p = t.size();
            else if (t[p] == '-') ++p;
            break;
        default:
            p = t.size();
            break;
    }
    return int(p == std::string::npos ? t.size() : p);
}

// Places a formatted number in a field of the given width so that its
// alignment position falls at lead (amf 2 to 4), right-aligned (amf 1) or
// left-aligned; false, with buf unchanged, when it does not fit.
static bool place(std::string &buf, int width, int lead) {
    int len = int(buf.size());
    if (amf >= 2 && amf <= 4) {
        int pad = lead - alignpos(buf);
        if (pad < 0 || pad + len > width) return false;
        buf.insert(0, size_t(pad), ' ');
        buf.append(size_t(width - pad - len), ' ');
    } else {
        if (len > width) return false;
        buf.insert(amf == 1 ? 0 : buf.size(), size_t(width - len), ' ');
    }
    return true;
}

// The first of the forms of x (its text under NFORMAT, then its shorter
// forms; blanks removed under lmf 2) that fits accepts; fits may lay the
// form out. None when it accepts none.
template <typename Fits>
static std::optional<std::string> firstform(double x, Fits fits) {
    std::string t = fancyn(x);
    if (lmf == 2) removeblanks(t);
    if (fits(t)) return t;
    for (std::string &f : fancynshorter(x)) {
        if (lmf == 2) removeblanks(f);
        if (fits(f)) return f;
    }
    return std::nullopt;
}

int colcount(const harray *m, int64_t j, int &lead) {
    int maxpos = 0, maxrest = 0;
    for (int64_t i = 1; i <= m->rows; ++i) {
        tavopollflags();
        double x = cut(hel(m, i, j));
        std::optional<std::string> t;
        // in a column of fixed width a number too long for it is measured as
        // the shorter form that it will be shown in
        if (lmf == 0) t = firstform(x, [](const std::string &f) { return int(f.size()) <= smf; });
        if (!t) t = firstform(x, [](const std::string &) { return true; });
        int p = alignpos(*t);
        maxpos = std::max(maxpos, p);
        maxrest = std::max(maxrest, int(t->size()) - p);
    }
    lead = maxpos;
    return lmf != 0 ? maxpos + maxrest : smf;
}

std::string mline(double x, int width, int lead) {
    std::optional<std::string> t = firstform(x, [&](std::string &f) { return place(f, width, lead); });
    if (t) return *t;
    std::string stars;
    toosmall(stars, width);
    return stars;
}

// The columns from..to (1-based) that share one line of output.
struct colpart {
    int64_t from, to;
};

// Groups the columns of the given widths into parts that fit a line: first
// the space of a first part, then that of continuation parts. A column too
// wide for any line stands alone in its part.
static std::vector<colpart> groupcolumns(const std::vector<int> &width, int64_t n, int first, int cont) {
    std::vector<colpart> parts;
    int64_t from = 1, count = 0;
    int64_t used = 0, space = first;
    auto close = [&](int64_t to) {
        parts.push_back({from, to});
        from = to + 1;
        count = 0;
        used = 0;
        space = cont;
    };
    for (int64_t j = 1; j <= n; ++j) {
        if (count > 0 && (used + width[size_t(j)] > space || (cmf > 0 && count >= cmf))) close(j - 1);
        ++count;
        used += width[size_t(j)];
        if (j == n) {
            // the end-of-column blanks do not fit: the last column goes on
            if (used + ecb > space && count > 1) {
                close(j - 1);
                count = 1;
                used = width[size_t(j)];
            }
        } else {
            used += icb;
            if (used > space) close(j);
        }
    }
    if (count > 0) parts.push_back({from, n});
    return parts;
}

// The matrix layout: columns measured under NFORMAT and MFORMAT, grouped into
// parts that fit LINELEN, each row written part by part.
static void typematrix(int16_t s, bool names) {
    const harray *m = static_cast<const harray *>(symtab[s].val.ptr);
    int32_t rows = m ? m->rows : 0, cols = m ? m->cols : 0;
    if (names) ourprint("\n   %s: a  %d by %d matrix\n\n", symtab[s].name, int(rows), int(cols));
    if (rows == 0) {
        // nothing to lay out: no column is measured (0 by 6E8 would take
        // gigabytes for widths that no row uses)
        ourprint("\n");
        return;
    }
    int len = linelen();
    double cutoff = setting("CUTOFF", 0);
    cutoffv = 0;
    if (cutoff != 0) {
        double big = 0;
        for (int64_t k = 1; k <= int64_t(rows) * cols; ++k) big = std::max(big, std::fabs(hslots(m)[k]));
        cutoffv = cutoff * big;
    }
    std::vector<int> width(size_t(cols) + 1), lead(size_t(cols) + 1);
    for (int64_t j = 1; j <= cols; ++j) width[size_t(j)] = colcount(m, j, lead[size_t(j)]);
    if (lmf == 3 && cols > 0) {
        int w = *std::max_element(width.begin() + 1, width.end());
        int l = *std::max_element(lead.begin() + 1, lead.end());
        std::fill(width.begin() + 1, width.end(), w);
        std::fill(lead.begin() + 1, lead.end(), l);
    }
    int rw = (rmf != 0 && names) ? 5 : 0;
    std::vector<colpart> parts = groupcolumns(width, cols, len - rw, len - wmf - rw);
    std::string indent(size_t(std::max(0, wmf + rw)), ' ');
    char num[32];
    for (int64_t i = 1; i <= rows && cols > 0; ++i) {
        // a listing of millions of rows answers Ctrl-C as a computation does
        // (Terminal.TypeAheadAndInterruptDuringAListing)
        tavopollflags();
        for (size_t p = 0; p < parts.size(); ++p) {
            std::string line;
            if (p > 0) {
                line = indent;
            } else if (rw) {
                std::snprintf(num, sizeof num, "%3d: ", int(i));
                line = num;
            }
            for (int64_t j = parts[p].from; j <= parts[p].to; ++j) {
                if (j > parts[p].from) line += gmf;
                line += mline(cut(hel(m, i, j)), width[size_t(j)], lead[size_t(j)]);
            }
            if (parts[p].to == cols && !tmf.empty()) line += tmf;
            line += '\n';
            ourprint("%s", line.c_str());
        }
    }
    ourprint("\n");
}

// Frees the copy of a cell that a string-matrix listing holds.
struct cellcopy {
    char *p = nullptr;
    ~cellcopy() { StrFree(p); }
};

static void typestringmatrix(int16_t s, bool names) {
    auto *a = static_cast<StringArray *>(symtab[s].val.ptr);
    uint32_t rows = a ? a->rows : 0, cols = a ? a->cols : 0;
    if (names) ourprint("\n   %s: a  %u by %u string matrix\n\n", symtab[s].name, rows, cols);
    cellcopy cell;
    // an empty string matrix has no cells to list: 2^28 by 0 lists no rows
    // (a line for each would run for hours)
    for (uint32_t i = 1; i <= rows && cols > 0; ++i) {
        tavopollflags();
        ourprint("  %u: ", i);
        for (uint32_t j = 1; j <= cols; ++j) {
            if (StringArrayStrGet(a, i, j, &cell.p) && cell.p) ourprint("%s ", cell.p);
            else ourprint("(null) ");
        }
        ourprint("\n");
    }
    ourprint("\n");
}

static bool isclassname(const char *name) {
    for (const char *c : classes)
        if (std::strcmp(c, name) == 0) return true;
    return false;
}

// True for a curve drawn by DRAW: its record begins with the kind DRAW.
static bool isdrawcurve(const symentry &e) {
    if (e.type != CURVE || !e.val.ptr) return false;
    int16_t kind;
    std::memcpy(&kind, e.val.ptr, sizeof kind);
    return kind == DRAWKIND;
}

// TYPE of a class name: the objects of the class value c (0: all user
// objects, t: the objects of type t, -t: those of type t that are not DRAW
// curves).
static void typeclass(int16_t s) {
    ourprint("currently defined %s\n", symtab[s].name);
    double cv = symtab[s].val.rval;
    int c = (cv >= -32768 && cv <= 32767) ? int(cv) : 32767;
    bool any = false;
    for (int16_t i = 1; i < SYMTABSIZE; ++i) {
        const symentry &e = symtab[i];
        int16_t t = e.type;
        if (t <= 0 || t == UNKNOWN || t == OPERATOR || e.name[0] == '@') continue;
        if (t == CONSTANT && e.name[0] == '#') continue;
        // the unnamed intermediate results of the statement are no objects
        if (istemp(i)) continue;
        if (c == 0 ? t == CONSTANT : c > 0 ? t != c : (t != -c || isdrawcurve(e))) continue;
        any = true;
        if ((t == FUNCTION || t == INITIAL) && e.name[0] == '.') ourprint("%s", fixname(i).c_str());
        else ourprint("%s", e.name);
        if (t == MATRIX && e.val.ptr) {
            auto *m = static_cast<const harray *>(e.val.ptr);
            ourprint(" %ld by %ld", long(m->rows), long(m->cols));
        } else if (t == STRINGMATRIX && e.val.ptr) {
            auto *a = static_cast<const StringArray *>(e.val.ptr);
            ourprint(" %ld by %ld", long(a->rows), long(a->cols));
        } else if (const objtyperow *r = objtypeof(t); r && r->listing) {
            r->listing(i);
        }
        if (c == 0) ourprint(", %s", typesname(t));
        ourprint("\n");
    }
    if (!any) ourprint("   none\n");
}

// TYPE FILE: the file's lines, longer ones in pieces of 79 characters.
static void typefile(const std::string &path) {
    std::unique_ptr<FILE, int (*)(FILE *)> f(fopenfile(path.c_str(), "r"), &std::fclose);
    if (!f) {
        ourprint(" file: %s not found\n", path.c_str());
        return;
    }
    ourprint("     file: %s\n", path.c_str());
    char buf[FILELINE];
    int n;
    while ((n = fgetline(buf, FILELINE, f.get())) >= 0) {
        tavopollflags();
        // a piece that fills the buffer exactly up to the line end must not
        // leave that line end behind as an extra empty line
        if (n == FILELINE - 1) {
            int c = polledgetc(f.get());
            if (c != '\n' && c != EOF) std::ungetc(c, f.get());
        }
        ourprint("%s\n", buf);
    }
    if (std::ferror(f.get())) error("TYPE FILE: error reading %s: %s", path.c_str(), std::strerror(errno));
}

// TYPE DIR: the names that match the pattern (a folder: its entries), sorted,
// found by reading the folder itself.
static void typedir(const std::string &pattern) {
    ourprint("     files of the form: %s\n", pattern.c_str());
    std::string dir, prefix, base;
    struct stat st;
    if (!pattern.empty() && ::stat(pattern.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        dir = pattern;
        base = "*";
    } else {
        size_t slash = pattern.rfind('/');
        if (slash == std::string::npos) {
            dir = ".";
            base = pattern;
        } else {
            dir = slash == 0 ? "/" : pattern.substr(0, slash);
            prefix = pattern.substr(0, slash + 1);
            base = pattern.substr(slash + 1);
        }
    }
    std::unique_ptr<DIR, int (*)(DIR *)> d(base.empty() ? nullptr : ::opendir(dir.c_str()), &::closedir);
    if (!d) error("filename %s is illegal ls argument\n", pattern.c_str());
    std::vector<std::string> names;
    while (const dirent *ent = ::readdir(d.get())) {
        if (::fnmatch(base.c_str(), ent->d_name, FNM_PERIOD) == 0) names.push_back(prefix + ent->d_name);
    }
    d.reset();
    std::sort(names.begin(), names.end());
    for (const std::string &n : names) {
        tavopollflags();
        ourprint("     %s\n", n.c_str());
    }
}

// The definition text of a user function or initial value.
static void typedefinition(int16_t s) {
    std::vector<char> buf(DEFINITIONSIZE);
    fcttype(s, buf.data(), int16_t(buf.size()));
    ourprint("%s\n", buf.data());
}

void typeout(int16_t s) {
    if (s < 0) {
        // a computed scalar of the result stack: its value, as an unnamed scalar
        ourprint("%s\n", fancyn(resultstack[-s]).c_str());
        return;
    }
    if (s == 0 || s >= SYMTABSIZE) return;
    symentry &e = symtab[s];
    if (filedirsw == 1 || filedirsw == 2) {
        const char *name = (e.type == TEMPSTRING && istemp(s) && e.val.ptr) ? static_cast<const char *>(e.val.ptr)
                                                                           : e.name;
        std::string path = takepath(buildfilename(name, filedirstr, nullptr));
        if (filedirsw == 1) typefile(path);
        else typedir(path);
        return;
    }
    if (e.type < 0) {
        helpop(s);  // a built-in: its help text
        return;
    }
    bool names = namesw();
    switch (e.type) {
        case UNKNOWN:
            if (e.name[0] == '.') typedefinition(deepdiff(s, 0));
            else ourprint("   value = unknown\n");
            break;
        case FUNCTION:
        case INITIAL:
            typedefinition(s);
            break;
        case CONSTANT:
            if (isclassname(e.name)) {
                typeclass(s);
                break;
            }
            {
                std::string v = fancyn(e.val.rval);
                if (e.name[0] != '0') ourprint("    %s = ", e.name);
                ourprint("%s\n", v.c_str());
            }
            break;
        case SCALAR: {
            std::string v = fancyn(e.val.rval);
            if (names) ourprint("  %s = ", e.name);
            ourprint("%s\n", v.c_str());
            break;
        }
        case STRING:
            if (names) ourprint("     %s = ", e.name);
            ourprint("%s\n", e.val.ptr ? static_cast<const char *>(e.val.ptr) : "");
            break;
        case TEMPSTRING:
            ourprint("     %s\n", e.val.ptr ? static_cast<const char *>(e.val.ptr) : "");
            break;
        case MATRIX:
            typematrix(s, names);
            break;
        case STRINGMATRIX:
            typestringmatrix(s, names);
            break;
        default: {
            // a subsystem's object lists itself
            const objtyperow *r = objtypeof(e.type);
            if (r && r->typeout) {
                r->typeout(s);
                break;
            }
            symtabprint(s);
            error("bad type in symbol table");
        }
    }
}

char *strval(int16_t s) {
    std::string captured;
    {
        // the capture ends however typeout ends, so that no pointer to the
        // buffer outlives it
        struct captureguard {
            ~captureguard() {
                strtypesw = 0;
                strvalbuf = nullptr;
            }
        } guard;
        strvalbuf = &captured;
        strtypesw = 1;
        typeout(s);
    }
    while (!captured.empty() && captured.back() == '\n') captured.pop_back();
    std::string out;
    for (char c : captured) {
        out.push_back(c);
        if (c == '\'') out.push_back('\'');
    }
    return newcopystr(out.c_str());
}

}  // namespace tavo
